#include "audio/convert/ConversionSettings.h"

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
