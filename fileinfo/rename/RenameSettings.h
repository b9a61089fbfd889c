#pragma once
// The user settings, where the rename engine and its dialog keep the last
// mask, the window's place and the abbreviations.

class CRVIniFile;

// False when the program has no settings (no configuration manager).
bool OpenRenameUserSettings(CRVIniFile& settings);
