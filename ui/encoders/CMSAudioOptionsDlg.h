#pragma once
// The Windows Media Audio encoder's settings: one of the codec's formats
// (bit rate, sample rate, channels). Opening aligns the caller's record
// with the format it matches in whole kbit; otherwise the record changes
// only on OK. No rights management exists on this platform, so its group is
// hidden and the record's four switches pass through as they are.

#include <vector>

#include "ui/dialogs/CTessoDlg.h"
#include "ui/encoders/EncoderOptions.h"

class CMSAudioOptionsDlg : public CTessoDlg {
 public:
  static constexpr UINT kTemplateId = 762;
  enum : int {
    kFormatCombo = 4273,
    kUseDrmCheck = 4274,
    kReplayCheck = 4275,
    kTransferCheck = 4276,
    kCopyCheck = 4277,
    kDrmGroup = 4278,
    kResetButton = 5143,
  };

  CMSAudioOptionsDlg(TWMAEncoderOptions* record, CWnd* parent);

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnOK() override;

  const std::vector<TWMACodecFormat>& GetFormats() const { return m_formats; }

  // The dialog values.
  int m_useDrm = 0;
  int m_allowReplay = 0;
  int m_allowTransfer = 0;
  int m_allowCopy = 0;

 private:
  void ApplyDrmRule();
  void Select(int formatIndex);
  void OnReset();

  TWMAEncoderOptions* m_record;
  std::vector<TWMACodecFormat> m_formats;
};
