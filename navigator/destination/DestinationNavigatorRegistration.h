#pragma once
// Puts the destination navigator (the album beside the browser) into the
// main window's splitter for the program's run.

void RegisterDestinationNavigator();
void UnregisterDestinationNavigator();
