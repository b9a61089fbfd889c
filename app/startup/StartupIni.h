#pragma once
// The start-up ini: a file given on the command line in place of a document.
// It carries settings merged into the program's and the user's settings, the
// command line to run instead (which may begin with a placeholder for one of
// the user's folders) and a text shown at start. The file on disk is never
// changed: the decoded text lives in a memory-only copy in the ini cache.

#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

class CRVIniFile;

// The identification number that [Startup] StartUpID carries, in hex.
constexpr DWORD kStartupIniId = 0x4C53A1E7;
// Added to [Startup] textid in the memory copy.
constexpr UINT kStartupTextIdBase = 35300;

// The command line to run for the program's first argument: the argument
// itself when it names no ini file, the ini's command line when it is a
// start-up ini, else empty.
CString ProcessStartupIni(LPCSTR name);
// "<MYPICTURES>x" and its kin become the folder, a backslash and "x"; a
// placeholder that is not known or a folder that cannot be had empties it.
void ReplaceShellFolderPlaceholder(CString& text);
// Decodes \n, \t, \\ and \xHHH (three characters, hex digits up to the first
// other one). A backslash before any other character, or at the end, is
// kept as it stands.
void DecodeEscapes(CString& text);
// Opens `file` on the memory copy of the start-up ini given at start; leaves
// it unopened when none was given.
void OpenStartupIni(CRVIniFile& file);
// The start-up ini's path; empty when none was given.
CString GetStartupIniPath();
