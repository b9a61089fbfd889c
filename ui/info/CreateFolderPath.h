#pragma once
// Making sure a folder exists, with every missing folder above it. Unless
// quiet, a failure is reported to the user in an error box.

#include "foundation/paths/RvPath.h"
#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"
#include "platform/kernel/Synch.h"

class CWnd;

// `security` (may be null) is given to every folder made.
bool CreateFolderPath(const RvOSAL::RvPath& path, bool quiet, LPSECURITY_ATTRIBUTES security);
// The same for a path given as text, with or without its trailing separator.
bool CreateFolderPathFromString(const char* text, bool quiet, LPSECURITY_ATTRIBUTES security);
// 0 when the dialog has no item `id` (`text` unchanged), else 1 and the
// item's text.
int ReadDlgItemText(int id, CString& text, const CWnd* dialog);
