#pragma once
// The LAME encoder's settings: sample rate, bit rate, average and maximum
// rate, channel mode, the content flags, the bit-rate kind and the
// variable-rate quality. Bit rate and sample rate are kept consistent
// while the user chooses them; the caller's area changes only on OK.

#include "platform/mfc/CSliderCtrl.h"
#include "ui/encoders/CMP3EncOptionsDlg.h"

class CLameOptionsDlg : public CMP3EncOptionsDlg {
 public:
  static constexpr UINT kTemplateId = 770;
  static constexpr int kAreaBytes = 52;
  enum : int {
    kBitRateCombo = 4300,
    kSampleRateCombo = 4301,
    kModeCombo = 4302,
    kPrivateCheck = 4303,
    kCopyrightCheck = 4304,
    kOriginalCheck = 4305,
    kCrcCheck = 4306,
    kConstantRadio = 4308,
    kVariableRadio = 4309,
    kAverageRadio = 4200,
    kQualitySlider = 4310,
    kAverageCombo = 4311,
    kNoReservoirCheck = 4312,
    kHeaderCheck = 4313,
    kQualityLabel = 4314,
    kAverageLabel = 4315,
    kMaximumLabel = 4316,
    kMaximumCombo = 4317,
    kHighLabel = 4318,
    kLowLabel = 4319,
    kVersionText = 5119,
    kResetButton = 5143,
  };

  CLameOptionsDlg(BYTE* area, CWnd* parent);

  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnOK() override;

  // The working copy (tests).
  const BYTE* GetCopy() const { return m_copy; }

 private:
  void ShowCopy();
  void ReadControls();
  void Reselect();
  void ApplyEnableRule();
  void OnSampleRate();
  void OnBitRate();
  void OnAverage();
  void OnMaximum();
  void BitRateSteps(int bitIndex, int averageIndex, int maximumIndex);
  void OnReset();
  int Selected(int combo) const;
  DWORD SelectedData(int combo) const;
  int Kind() const;
  void CheckKind(int radio);

  BYTE* m_area;
  BYTE m_copy[kAreaBytes] = {};
  CSliderCtrl m_slider;
};

// Runs the dialog modally on the area; 1.
int ShowLameOptionsDialog(HWND parent, BYTE* area);
