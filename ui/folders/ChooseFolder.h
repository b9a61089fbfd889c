#pragma once
// The program's pickers for a folder or a file, for pages and dialogs that
// only need the answer.

#include "platform/base/CString.h"

class CWnd;

// The folder picker, starting at `folder`; true with the chosen folder in
// `folder` on OK. A `freeSpaceText` ("... %d MB") shows the chosen drive's
// free space; null or empty shows none.
bool ChooseFolder(CWnd* parent, const char* title, const char* freeSpaceText, CString& folder);

// The open dialog for `filter` ("EXE Files|*.exe||"), starting at `file`;
// true with the chosen file in `file` on OK.
bool ChooseFile(CWnd* parent, const char* filter, CString& file);
