#pragma once
// The conversions' integer settings in the user settings file: the
// "ENCODE", "Convert" and "Options" keys that the manager, the encoder
// settings dialog and the progress window remember.

int ReadConversionSetting(const char* section, const char* key, int fallback);
void WriteConversionSetting(const char* section, const char* key, int value);
