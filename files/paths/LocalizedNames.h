#pragma once
// Folder names as the desktop shows them. The user folders (documents,
// pictures, music, videos, desktop, templates, public) are created in the
// user's language, so their localized name is the folder's own name; other
// folders have none. Names are looked up once per folder (case ignored) and
// kept in a process-wide cache until FreeLocalizedNames.

#include "platform/base/WinTypes.h"

class CString;
class CTessoPath;

// Creates the cache when missing; TRUE when it exists. Called once on the
// main thread before other threads ask for names.
BOOL InitLocalizedNames();
// Drops the cache (application exit).
void FreeLocalizedNames();
// The localized name of one folder (drive form); FALSE for folders without
// one, URLs and UNC paths.
BOOL GetLocalizedName(LPCSTR folder, CString& out);
// The path with every folder that has a localized name replaced by it, each
// component followed by "\"; FALSE and an empty `out` when no folder of the
// path has one.
BOOL GetLocalizedPath(LPCSTR path, CString& out);
// GetLocalizedName for a path object; `out` is set to the name.
BOOL GetLocalizedNameOfPath(const CTessoPath& path, CTessoPath& out);
