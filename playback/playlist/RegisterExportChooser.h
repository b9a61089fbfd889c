#pragma once
// Makes the album's export dialog the main window's export chooser. Called
// by the program entry at start; `on` false withdraws it.

void RegisterExportChooser(bool on);
