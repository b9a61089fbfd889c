/*
 * Reads and writes single conversion settings, numbers or text, through a short-lived setting
 * object per call, bound to the user settings by its flag. Nothing is cached here, so each read
 * loads again and each write saves at once.
 */
#include "audio/convert/ConversionSettings.h"

#include "foundation/settings/CRegCString.h"
#include "foundation/settings/CRegInt.h"

int ReadConversionSetting(const char* section, const char* key, int fallback) {
  CRegInt setting(section, key, fallback, CTessoDRBase::FLAG_USER_SETTINGS);
  setting.Load();
  return setting.GetValue();
}

void WriteConversionSetting(const char* section, const char* key, int value) {
  CRegInt setting(section, key, value, CTessoDRBase::FLAG_USER_SETTINGS);
  setting = value;
  setting.Save();
}

CString ReadConversionText(const char* section, const char* key, const char* fallback) {
  CRegCString setting(section, key, fallback, CTessoDRBase::FLAG_USER_SETTINGS);
  setting.Load();
  return CString(setting.GetString());
}

void WriteConversionText(const char* section, const char* key, const char* value) {
  CRegCString setting(section, key, "", CTessoDRBase::FLAG_USER_SETTINGS);
  // A null text is stored as an empty one.
  setting = value ? value : "";
  setting.Save();
}
