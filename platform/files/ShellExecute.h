#pragma once
// Opening a document or an address with the desktop's default program. The
// verb "open" runs xdg-open with the target as one argument: a path in
// drive form is turned back into its Linux path, anything else (an address)
// is passed as it stands. Other verbs and parameters have no counterpart
// here; the show mode is the desktop's to choose.

#include <string>

#include "platform/base/WinTypes.h"

constexpr INT_PTR SE_ERR_FNF = 2;
constexpr INT_PTR SE_ERR_NOASSOC = 31;

// A value above 32 on success, else an error value (SE_ERR_FNF when
// xdg-open is not there, SE_ERR_NOASSOC for another verb).
HINSTANCE ShellExecute(HWND owner, LPCSTR verb, LPCSTR file, LPCSTR parameters, LPCSTR folder, int show);
inline constexpr auto& ShellExecuteA = ShellExecute;
// The command ShellExecute would start for `verb` and `file`, as a user
// reads it (the program's full path, then the target in quotes); empty
// when it would start none.
std::string ShellExecuteCommand(LPCSTR verb, LPCSTR file);
