#pragma once
// The audio-input panel: the capture device list and the recording mixer
// button. Choosing a device changes the stored choice at once and the
// device in use the next time the capture objects are made. The mixer is
// the desktop's (pavucontrol on its input page); the button is hidden when
// it is not installed.

#include "audio/capture/CDSCaptureEngine.h"
#include "ui/dialogs/CTessoDlg.h"

class CDSInputSettingsDlg : public CTessoDlg {
 public:
  static constexpr UINT kTemplateId = 1425;
  enum : int { kDeviceCombo = 1004, kMixerButton = 4593 };

  CDSInputSettingsDlg(UINT templateId, CWnd* parent);

  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  const char* GetIniFileName() const override { return "Dialogs\\DSInputSettings.ini"; }
  // The names through which a skin's layout file places the controls.
  void RegisterControls() override;

  void FillDeviceList();
  void OnSelChangeDevice();
  void ApplySelection();
  void OnMixerButton();
  // The mixer program, empty when none is installed.
  static std::string FindMixer();

 protected:
  CDSCaptureEngine* m_engine = nullptr;
  // The application object's selected capture GUID; null when cleared.
  GUID* m_slot = nullptr;
};
