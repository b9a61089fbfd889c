#pragma once
// The play engine's view of the program: the output device chosen for each
// unit and the output gains and volume from section "DSound", the main
// window, the troubleshooting log and the splash-safe message boxes.

#include <mutex>

#include "playback/unit/IPlaybackHost.h"

class CKestruneApp;

class CAppPlaybackHost : public IPlaybackHost {
 public:
  explicit CAppPlaybackHost(CKestruneApp& app) : m_app(app) {}

  void GetOutputDevice(int unit, GUID& guid, std::string& name) override;
  void SetOutputDevice(int unit, const GUID& guid, const std::string& name) override;
  float GetLeftGain() override;
  float GetRightGain() override;
  BOOL GetGainBypass() override;
  float GetOutputVolume() override;
  void StoreOutputVolume(float volume) override;
  HWND GetMainWindow() override;
  std::string GetTroubleshootingLog() override;
  int ShowMessage(const char* text, UINT type) override;
  void ShowError(HRESULT result) override;

 private:
  CKestruneApp& m_app;
};
