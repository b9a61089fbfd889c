#pragma once
// The program's folder picker behind the places that ask for a folder
// without knowing the dialog: the options pages and the database's scan
// and listing pages.

// Registers the picker for the run; Unregister before the pickers' users go.
void RegisterFolderPickers();
void UnregisterFolderPickers();
