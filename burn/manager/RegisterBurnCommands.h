#pragma once
// Makes the main window's burn commands run the burn jobs. Called once at
// start, before the main window is made.
void RegisterBurnCommands();
