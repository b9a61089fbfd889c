#pragma once
// Offers the search dialogs to the subsystems below: the main window's
// Database > Search, and the file-system manager's question where a
// missing file went.

void RegisterSearchServices();
void UnregisterSearchServices();
