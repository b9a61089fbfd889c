#pragma once
// Where the photo commands keep their edits: written into the photo itself
// ("Setup"/"DestructiveVuvoFX" on, the default) or in a side file beside it.
// One answer for the engine, the file manager and the main window, read
// from the user's settings each time, so that a change in the options
// dialog or by the switch command takes effect at once.

bool EditsKeptBesideThePhotos();
