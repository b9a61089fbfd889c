#pragma once
// Puts the browser's source navigator (database side) into the main
// window's navigator pane for the program's run.

void RegisterSourceNavigator();
void UnregisterSourceNavigator();
