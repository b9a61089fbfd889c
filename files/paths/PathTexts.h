#pragma once
// Path texts in fixed buffers of at most 260 bytes, changed in place:
// character cleaning, extension and folder replacement, unique and numbered
// names, comparisons. Paths are split and joined with the C run-time path
// splitter and builder; multi-byte characters are stepped over whole.

#include <cstddef>

#include "platform/base/WinTypes.h"

class CString;

// Drops control characters and '?', replaces '"' '*' '/' ':' '<' '>' '|'
// by harmless ones, and drops one blank or dot before each backslash and at
// the end; a drive colon in second place stays.
void MakeValidPath(char* path);
// Cleans the file title only (same table) and cuts it to 60 characters.
void MakeValidFileName(char* path);
void ReplaceExtension(char* path, const char* extension);
// Drive and folder, the folder keeping its trailing backslash.
void RemoveFileName(char* path);
// File title and extension.
void StripDirectory(char* path);
// Removes every trailing `ch`; returns the last character examined.
char* TrimTrailingChar(char* text, char ch);
void RemoveTrailingBackslashes(char* path);
BOOL EndsWithBackslash(const char* path);
int GetFileNameOffset(const char* path);
// 1 when `path` (with a backslash appended) begins with `folder`, ignoring
// case: a folder text with a trailing backslash matches itself and all below.
BOOL IsInFolder(const char* folder, const char* path);
void TruncateToParentFolder(char* path);
void ReduceToLastComponent(char* path);
void ReplaceDirectory(char* path, const char* folder);
void SplitFolderAndName(const char* path, char* folder, char* name);
// "photo.jpg" becomes "photo ( 1).jpg", "photo ( 2).jpg", ... until free.
void MakeUniqueFileName(char* path);
void MakeNumberedFileName(char* out, const char* drive, const char* folder, const char* baseName,
                          const char* extension, int& counter, int digits, BOOL unique);
void CombinePath(char* out, const char* folder, const char* name);
BOOL FileExists(const char* pathOrPattern);
BOOL IsSamePath(const char* a, const char* b);
// As IsSamePath with case counting: names that differ in case alone may be
// two files on a Linux volume.
BOOL IsSamePathSpelling(const char* a, const char* b);
BOOL IsSameFolder(const char* a, const char* b);
BOOL IsCompleteFilePath(const char* path);
// The folder part of `path` (its drive and folders, up to the last
// backslash) is a folder that exists. Paths of any length are taken whole.
BOOL FolderOfPathExists(const char* path);
// Creates the folder part of `path` when it is missing: one level, its
// parent must exist.
void CreateFolderOfPath(const char* path);
// Always terminates `destination` (size > 0).
void SafeCopy(char* destination, const char* source, size_t size);
void CopyTextMultiByte(char* destination, const char* source);

// Styles: 1 "YYYY:MM:DD hh:mm:ss", 2 the localised date, 3 the localised
// date and time, 4 "YYYYMMDDhhmmss". 0 when size < 64 or the style is unknown.
BOOL FormatSystemTime(const SYSTEMTIME& time, char* buffer, size_t size, int style);
BOOL FormatSystemTimeToCString(const SYSTEMTIME& time, CString& out, int style);
// The file time as it stands (no conversion to local time).
BOOL FormatFileTime(const FILETIME& time, char* buffer, size_t size, int style);
BOOL FormatFileTimeToCString(const FILETIME& time, CString& out, int style);
