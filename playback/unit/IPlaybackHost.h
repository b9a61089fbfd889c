#pragma once
// What the play engine and its output units need of the program: the
// chosen output device per unit, the stored output gains and volume, the
// main window for the cooperative level, the troubleshooting log and the
// way messages and sound-device errors reach the user. The program's host
// reads them from the application object; the default one stands for a
// program without settings (the default device until another is chosen,
// unity gains, messages to the debug log).

#include <string>

#include "platform/base/WinTypes.h"

class IDirectSound;

class IPlaybackHost {
 public:
  virtual ~IPlaybackHost();

  // The device chosen for `unit`: a zero GUID is the default device.
  virtual void GetOutputDevice(int unit, GUID& guid, std::string& name);
  // The device actually opened (the default one after a fallback).
  virtual void SetOutputDevice(int unit, const GUID& guid, const std::string& name);
  virtual float GetLeftGain() { return 1.0f; }
  virtual float GetRightGain() { return 1.0f; }
  virtual BOOL GetGainBypass() { return FALSE; }
  // 0.0 (silence) to 1.0.
  virtual float GetOutputVolume() { return m_volume; }
  virtual void StoreOutputVolume(float volume) { m_volume = volume; }
  virtual HWND GetMainWindow() { return nullptr; }
  // Empty while troubleshooting logging is off.
  virtual std::string GetTroubleshootingLog() { return {}; }
  virtual int ShowMessage(const char* text, UINT type);
  virtual void ShowError(HRESULT result);
  virtual HRESULT CreateDevice(const GUID* guid, IDirectSound** device);

 private:
  float m_volume = 1.0f;
  GUID m_device{};
  std::string m_deviceName;
};
