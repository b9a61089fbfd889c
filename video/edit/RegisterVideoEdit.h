#pragma once
// Makes the clip trimmer the main window's "Cut video...".

void RegisterVideoEdit();
