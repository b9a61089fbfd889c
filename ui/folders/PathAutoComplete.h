#pragma once
// Folder completion for any edit field: while the user types at the end of
// the text, the first folder that matches is appended and selected, by the
// folder picker's rules. It stands in for the shell's auto-completion,
// which this system does not have; the flags are accepted as given.

#include "platform/base/WinTypes.h"

constexpr DWORD SHACF_FILESYS_ONLY = 0x00000010;
constexpr DWORD SHACF_AUTOSUGGEST_FORCE_ON = 0x10000000;
constexpr DWORD SHACF_AUTOAPPEND_FORCE_ON = 0x40000000;

// FALSE for a null or dead window; the completion ends with the window.
BOOL EnableAutoComplete(HWND edit, DWORD flags);
