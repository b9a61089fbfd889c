/*
 * Answers the play engine's questions from the program's settings and forwards its messages to the
 * user interface. The device of unit 0 belongs to the device manager whenever there is one; other
 * units, and unit 0 without a manager, use numbered keys in section "DSound". Getter and setter
 * choose between the two in the same way, so that a stored device is found again.
 */
#include "playback/service/CAppPlaybackHost.h"

#include <cstdio>
#include <cstring>

#include "app/core/CKestruneApp.h"
#include "app/core/SplashSafeMessageBox.h"
#include "audio/capture/CCaptureEngineProvider.h"
#include "audio/capture/CDSDeviceManager.h"
#include "playback/service/IPlaybackWindow.h"
#include "ui/info/ShowErrorForResult.h"

namespace {

// Unit 1 gives "DeviceGuid1" and "DeviceName1".
void UnitKey(char (&key)[32], const char* what, int unit) { std::snprintf(key, sizeof key, "%s%d", what, unit); }

}  // namespace

void CAppPlaybackHost::GetOutputDevice(int unit, GUID& guid, std::string& name) {
  // The first unit's device is the output choice of the device manager.
  if (CDSDeviceManager* devices = unit == 0 ? GetCaptureDeviceManager() : nullptr) {
    guid = devices->GetSelectedOutputGuid();
    name = devices->GetSelectedOutputName();
    return;
  }
  char key[32];
  UnitKey(key, "DeviceGuid", unit);
  DWORD size = sizeof guid;
  const GUID zero{};
  // A missing value or one of the wrong length yields the zero identifier, so a partly filled one
  // is not passed on.
  if (!m_app.GetSettingBinary("DSound", key, &zero, sizeof zero, &guid, &size) || size != sizeof guid) guid = GUID{};
  UnitKey(key, "DeviceName", unit);
  char text[256] = {};
  m_app.GetSettingToBuffer("DSound", key, "", text, sizeof text);
  name = text;
}

void CAppPlaybackHost::SetOutputDevice(int unit, const GUID& guid, const std::string& name) {
  if (CDSDeviceManager* devices = unit == 0 ? GetCaptureDeviceManager() : nullptr) {
    devices->GetSelectedOutputGuid() = guid;
    // Cut before the copy, since memcpy checks no length; the + 1 brings the terminating zero
    // along.
    const std::string kept = CDSDeviceManager::CutName(name.c_str(), CDSDeviceManager::kMaxName);
    std::memcpy(devices->GetSelectedOutputName(), kept.c_str(), kept.size() + 1);
    devices->SaveOutputSelection();
    return;
  }
  char key[32];
  UnitKey(key, "DeviceGuid", unit);
  m_app.WriteSettingBinary("DSound", key, &guid, sizeof guid);
  UnitKey(key, "DeviceName", unit);
  // 255 characters and the terminator just fill the 256-byte buffer that GetOutputDevice reads
  // into.
  m_app.WriteSettingString("DSound", key, name.substr(0, 255).c_str());
}

float CAppPlaybackHost::GetLeftGain() {
  // Both gains are 1.0 until a value has been stored.
  return static_cast<float>(m_app.GetSettingDouble("DSound", "MainVolLeft", 1.0));
}

float CAppPlaybackHost::GetRightGain() {
  return static_cast<float>(m_app.GetSettingDouble("DSound", "MainVolRight", 1.0));
}

BOOL CAppPlaybackHost::GetGainBypass() { return m_app.GetSettingInt("DSound", "IgnoreVolume", 0) != 0; }

float CAppPlaybackHost::GetOutputVolume() {
  return static_cast<float>(m_app.GetSettingDouble("DSound", "MonitorVolume", 1.0));
}

// Writes the key that GetOutputVolume reads, so the two must change together.
void CAppPlaybackHost::StoreOutputVolume(float volume) { m_app.WriteSettingDouble("DSound", "MonitorVolume", volume); }

HWND CAppPlaybackHost::GetMainWindow() {
  return playback::GetWindowHandle();
}

// An empty path means that logging is off.
std::string CAppPlaybackHost::GetTroubleshootingLog() { return m_app.IsLogEnabled() ? m_app.GetLogFilePath() : ""; }

int CAppPlaybackHost::ShowMessage(const char* text, UINT type) { return SplashSafeMessageBox(text, type, 0); }

void CAppPlaybackHost::ShowError(HRESULT result) {
  // The splash is closed first, because the error display is not the splash-safe box that
  // ShowMessage uses.
  CloseSplash();
  ShowErrorForResult(result);
}
