/*
 * Declares the dialog that edits one TOggEncoderOptions record through plain dialog values: three
 * combo box indexes, a mode, a slider position and the quality text. The caller keeps ownership of
 * the record and has to keep it alive as long as the dialog may use it.
 */
#pragma once
// The Ogg Vorbis encoder's settings: constant, average or quality-driven
// bit rate, the bit rates from a fixed table, and the quality. The caller's
// record changes only on OK.

#include "platform/base/CString.h"
#include "platform/mfc/CSliderCtrl.h"
#include "ui/dialogs/CTessoDlg.h"
#include "ui/encoders/EncoderOptions.h"

class COggVorbisOptionsDlg : public CTessoDlg {
 public:
  static constexpr UINT kTemplateId = 1054;
  enum : int {
    kQualitySlider = 513,
    kConstantRadio = 4078,
    kAverageRadio = 4079,
    kVariableRadio = 4080,
    kQualityText = 4081,
    kBitRateCombo = 4082,
    kMinimumCombo = 4083,
    kMaximumCombo = 4084,
    kQualityGroup = 4085,
    kBitRatesGroup = 4086,
    kQualityLabel = 4087,
    kBitRateUnit = 4091,
    kMinimumUnit = 4092,
    kMaximumUnit = 4093,
    kBitRateLabel = 4094,
    kMinimumLabel = 4095,
    kMaximumLabel = 4096,
    kResetButton = 5143,
  };
  enum : int { kModeConstant = 0, kModeAverage = 1, kModeVariable = 2 };
  static constexpr int kRateCount = 8;
  // Equals kRateCount, one past the last table index 7, so test for it before using an index on
  // kBitRates.
  static constexpr int kNoneIndex = 8;
  static const int kBitRates[kRateCount];

  COggVorbisOptionsDlg(TOggEncoderOptions* record, CWnd* parent);

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  void OnOK() override;

  // The dialog values.
  int m_nominalIndex = 0;
  int m_minimumIndex = 0;
  int m_maximumIndex = 0;
  CString m_qualityText;
  int m_sliderPos = 0;
  int m_mode = 0;

 private:
  void TakeRecord(const TOggEncoderOptions& record);
  void ApplyMode(int mode);
  void ApplyNoneRule();
  void Enable(std::initializer_list<int> ids, bool enable);
  void OnReset();

  TOggEncoderOptions* m_record;
  CSliderCtrl m_slider;
};
