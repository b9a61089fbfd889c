#pragma once
// The conversions' settings in the user settings file: the "ENCODE",
// "Convert" and "Options" keys that the manager, the encoder settings
// dialog and the progress window remember.

#include "platform/base/CString.h"

int ReadConversionSetting(const char* section, const char* key, int fallback);
void WriteConversionSetting(const char* section, const char* key, int value);
CString ReadConversionText(const char* section, const char* key, const char* fallback);
void WriteConversionText(const char* section, const char* key, const char* value);
