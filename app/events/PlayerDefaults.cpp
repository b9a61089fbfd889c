/*
 * Creates or opens the player's key under the current user and overwrites four DWORD values there,
 * so changes made to them in between do not last beyond the next call.
 */
#include "app/events/PlayerDefaults.h"

#include "platform/registry/Registry.h"

void SetMpegPlayerDefaults() {
  HKEY key = nullptr;
  if (RegCreateKeyEx(HKEY_CURRENT_USER, "Software\\Ligos\\LSX-MPEG Player\\", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                     &key, nullptr) != ERROR_SUCCESS)
    return;
  const struct {
    const char* name;
    DWORD value;
  } values[] = {{"LIGOSSplitterOnly", 0}, {"MPEG2Only", 0}, {"Precision", 1}, {"UseOverlayMixer", 1}};
  for (const auto& v : values)
    RegSetValueEx(key, v.name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&v.value), sizeof v.value);
  RegCloseKey(key);
}
