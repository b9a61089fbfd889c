#pragma once
// The shell's file operation, marked while it runs so that other parts of
// the program can tell their own file changes from the user's.

#include "platform/files/ShellFileOperation.h"

// SHFileOperation with the shell-busy flag set; its result (0 = success).
int ShellFileOperation(LPSHFILEOPSTRUCT request);
// True only while ShellFileOperation runs.
bool IsShellOperationRunning();
