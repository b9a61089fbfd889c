#include "video/fullscreen/FullscreenSettings.h"

#include "foundation/ini/CRVIniFile.h"
#include "foundation/settings/CRegInt.h"

namespace fullscreen_settings {

namespace {
constexpr char kFullscreenSettingsSection[] = "Fullscreen";
// "Setup" is the program's settings file, not the user's.
constexpr DWORD kFullscreenSettingsApplicationSettings = 0;
}  // namespace

int Get(const Key& key) {
  CRegInt setting(kFullscreenSettingsSection, key.name, key.defaultValue, CTessoDRBase::FLAG_USER_SETTINGS);
  setting.Load();
  return setting;
}

void Set(const Key& key, int value) {
  CRegInt setting(kFullscreenSettingsSection, key.name, key.defaultValue, CTessoDRBase::FLAG_USER_SETTINGS);
  setting = value;
  setting.Save();
}

int GetToolbarShownOnce() {
  CRegInt setting("Setup", "FullscreenToolbarShown", 0, kFullscreenSettingsApplicationSettings);
  setting.Load();
  return setting;
}

void SetToolbarShownOnce() {
  CRegInt setting("Setup", "FullscreenToolbarShown", 0, kFullscreenSettingsApplicationSettings);
  setting.Load();
  if (setting == 1) return;
  setting = 1;
  setting.Save();
  // Once per installation: on disk at once, so that a program that ends
  // abruptly still starts its next full screen with the bars hidden.
  CRVIniFile file;
  setting.GetSettingsFile(file);
  file.Flush();
}

}  // namespace fullscreen_settings
