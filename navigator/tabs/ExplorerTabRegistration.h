#pragma once
// Puts the photo explorer tab above the main window's lists for the
// program's run.

void RegisterExplorerTab();
void UnregisterExplorerTab();
