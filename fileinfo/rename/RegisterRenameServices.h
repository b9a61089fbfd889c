#pragma once
// Offers multi-rename to the subsystems below: the main window's "Multiple
// rename..." command and the batch converter's renaming of its outputs.

void RegisterRenameServices();
