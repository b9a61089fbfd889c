#pragma once
// The choice of the compression codec and one of its formats, or
// uncompressed PCM, for the ACM part of an encoder settings record. It
// lists only formats the encoder can write and preselects the codec and
// format chosen last (kept by the settings store). The record changes only
// on OK.

#include <vector>

#include "audio/encoders/ACMCodecs.h"
#include "ui/dialogs/CTessoDlg.h"

class CACMCodecDlg : public CTessoDlg {
 public:
  static constexpr UINT kTemplateId = 505;
  enum : int {
    kCodecCombo = 483,
    kFormatList = 565,
    kDriverText = 252,
    kFeatureText = 3,
    kIcon = 677,
    kSampleRateLabel = 3996,
    kSampleRateCombo = 4582,
    kResetButton = 5143,
  };

  // `area` is the ACM area of the record.
  CACMCodecDlg(BYTE* area, CWnd* parent);

  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnOK() override;

 private:
  void CodecStep(int entry);
  void OnReset();

  BYTE* m_area;
  WAVEFORMATEX m_source{};
  std::vector<TACMCodec> m_codecs;
};

// Runs the dialog modally on the ACM area; 1 whatever the result.
int ShowACMCodecDialog(HWND parent, BYTE* area);
