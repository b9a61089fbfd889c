#pragma once
// Gives the clipboard reader its file records: each pasted player file
// record becomes a CFileInfo. Called once at start by the program's entry.

void RegisterClipboardFileInfoSource();
