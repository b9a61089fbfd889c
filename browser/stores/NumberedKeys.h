#pragma once
// Lists kept in the settings as numbered keys ("Path_0", "Path_1", ...)
// are read up to the first missing index. Before such a list is written
// again, every key of its names goes, also those behind a gap: a stale key
// left behind a gap would join the list once the new one closes the gap.

#include <initializer_list>

#include "platform/base/CString.h"

class CRVIniFile;

// "<name>_<index>".
CString NumberedKey(const char* name, int index);
// The user settings of the configuration manager; false without one.
bool OpenUserSettings(CRVIniFile& file);

void DeleteNumberedKeys(CRVIniFile& settings, const char* section, std::initializer_list<const char*> names);
