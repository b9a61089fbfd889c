/*
 * Edits the Ogg Vorbis settings in one of three modes: constant, average or variable bit rate. The
 * combos work on indexes into kBitRates, and TakeRecord and OnOK convert between these and the
 * record's rates. Controls and members are synchronized through UpdateData, so handlers read the
 * controls first, adjust the members, then write them back. ApplyMode enables the controls of the
 * chosen mode and must run after the members have reached the controls. The caller's record
 * changes only in OnOK.
 */
#include "ui/encoders/COggVorbisOptionsDlg.h"

#include "platform/mfc/CComboBox.h"
#include "platform/mfc/DataExchange.h"
#include "platform/user/CommonControls.h"
#include "platform/user/Controls.h"
#include "platform/user/ResourceTable.h"
#include "platform/user/User.h"
#include "ui/options/OptionsText.h"

namespace {

using lumira::user::ResourceTable;

constexpr UINT kNoneText = 62079;

// Finds exact rates only; -1 for any other, which TakeRecord replaces with a fallback.
int IndexOf(int bitRate) {
  for (int i = 0; i < COggVorbisOptionsDlg::kRateCount; ++i)
    if (COggVorbisOptionsDlg::kBitRates[i] == bitRate) return i;
  return -1;
}

}  // namespace

// Must stay in ascending order, because ApplyNoneRule compares indexes in place of rates. The
// combos show each entry divided by 1000.
const int COggVorbisOptionsDlg::kBitRates[kRateCount] = {64000, 80000, 96000, 128000, 160000, 192000, 256000, 360000};

COggVorbisOptionsDlg::COggVorbisOptionsDlg(TOggEncoderOptions* record, CWnd* parent)
    : CTessoDlg(kTemplateId, parent), m_record(record) {
  SetHelpName("OGG_EncoderSettings");
}

// An unlisted nominal rate becomes the highest one, an unlisted limit becomes "None". Nominal
// 128000, minimum -1 and maximum 192000 give index 3, none and index 5, which is average mode
// unless the record says variable.
void COggVorbisOptionsDlg::TakeRecord(const TOggEncoderOptions& record) {
  m_nominalIndex = IndexOf(record.nominalBitRate);
  m_minimumIndex = IndexOf(record.minBitRate);
  m_maximumIndex = IndexOf(record.maxBitRate);
  if (m_nominalIndex < 0 || m_nominalIndex >= kRateCount) m_nominalIndex = kRateCount - 1;
  if (m_minimumIndex < 0 || m_minimumIndex > kNoneIndex) m_minimumIndex = kNoneIndex;
  if (m_maximumIndex < 0 || m_maximumIndex > kNoneIndex) m_maximumIndex = kNoneIndex;
  // The cast drops the fraction: a quality of 0.456 becomes position 45.
  m_sliderPos = static_cast<int>(record.quality * 100.0f);
  m_qualityText.Format("%d", m_sliderPos);
  if (record.variableBitRate)
    m_mode = kModeVariable;
  else
    m_mode = m_nominalIndex == m_minimumIndex && m_nominalIndex == m_maximumIndex ? kModeConstant : kModeAverage;
}

BOOL COggVorbisOptionsDlg::OnInitDialog() {
  CTessoDlg::OnInitDialog();
  const CString none = OptionsString(kNoneText, "None");
  for (int id : {kBitRateCombo, kMinimumCombo, kMaximumCombo}) {
    for (int rate : kBitRates) {
      CString text;
      text.Format("%d", rate / 1000);
      SendDlgItemMessage(id, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.GetString()));
    }
    // Added after the rates, so "None" sits just past the last of them. The nominal combo has no
    // such entry.
    if (id != kBitRateCombo) SendDlgItemMessage(id, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(none.GetString()));
  }
  if (m_record) TakeRecord(*m_record);
  // ApplyMode begins by reading the controls, so the record's values must be in them first.
  UpdateData(FALSE);
  ApplyMode(m_mode);
  return TRUE;
}

void COggVorbisOptionsDlg::DoDataExchange(CDataExchange* dx) {
  CTessoDlg::DoDataExchange(dx);
  DDX_Control(dx, kQualitySlider, m_slider);
  DDX_CBIndex(dx, kBitRateCombo, m_nominalIndex);
  DDX_CBIndex(dx, kMinimumCombo, m_minimumIndex);
  DDX_CBIndex(dx, kMaximumCombo, m_maximumIndex);
  DDX_Text(dx, kQualityText, m_qualityText);
  // Stores the position of the checked button within its group, counted from kConstantRadio, so
  // the buttons' order must match the mode values.
  DDX_Radio(dx, kConstantRadio, m_mode);
  // The slider's position is exchanged by hand. The range is set before the position, since a
  // trackbar keeps its position within its range.
  if (dx->m_bSaveAndValidate) {
    m_sliderPos = m_slider.GetPos();
  } else {
    m_slider.SetRange(0, 100);
    m_slider.SetPos(m_sliderPos);
  }
}

void COggVorbisOptionsDlg::Enable(std::initializer_list<int> ids, bool enable) {
  for (int id : ids)
    if (CWnd* item = GetDlgItem(id)) item->EnableWindow(enable ? TRUE : FALSE);
}

// Drops a limit that contradicts the nominal rate; an equal one stays. With nominal index 3
// (128000), a minimum at 5 (192000) or a maximum at 2 (96000) becomes "None".
void COggVorbisOptionsDlg::ApplyNoneRule() {
  if (m_minimumIndex > m_nominalIndex) m_minimumIndex = kNoneIndex;
  if (m_maximumIndex < m_nominalIndex) m_maximumIndex = kNoneIndex;
}

void COggVorbisOptionsDlg::ApplyMode(int mode) {
  UpdateData(TRUE);
  // Set after the read above, which fills m_mode from the radio buttons.
  m_mode = mode;
  const bool variable = mode == kModeVariable;
  const bool average = mode == kModeAverage;
  Enable({kBitRateCombo, kBitRateLabel, kBitRateUnit}, !variable);
  Enable({kMinimumCombo, kMaximumCombo, kBitRatesGroup, kMinimumLabel, kMaximumLabel, kMinimumUnit, kMaximumUnit},
         average);
  Enable({kQualitySlider, kQualityGroup, kQualityLabel, kQualityText}, variable);
  // Constant mode has one rate, so both limits follow the nominal one. TakeRecord later recognizes
  // the mode by these three equal indexes.
  if (mode == kModeConstant) m_minimumIndex = m_maximumIndex = m_nominalIndex;
  if (average) ApplyNoneRule();
  UpdateData(FALSE);
}

BOOL COggVorbisOptionsDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam);
  const int code = HIWORD(wParam);
  switch (id) {
    case kConstantRadio:
    case kAverageRadio:
    case kVariableRadio:
      // The radio ids must be consecutive and in the order of the mode values, as their distance
      // from the first is the mode.
      if (code == BN_CLICKED) ApplyMode(id - kConstantRadio);
      return TRUE;
    case kBitRateCombo:
    case kMinimumCombo:
    case kMaximumCombo:
      if (code == CBN_SELENDOK || code == CBN_SELCHANGE) {
        UpdateData(TRUE);
        if (m_mode == kModeConstant)
          m_minimumIndex = m_maximumIndex = m_nominalIndex;
        else
          ApplyNoneRule();
        UpdateData(FALSE);
      }
      return TRUE;
    case kResetButton:
      if (code == BN_CLICKED) OnReset();
      return TRUE;
    default:
      return CTessoDlg::OnCommand(wParam, lParam);
  }
}

BOOL COggVorbisOptionsDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  const auto* header = reinterpret_cast<const NMHDR*>(lParam);
  // The trackbar sends this while painting, so the number follows the slider as it moves. The text
  // is always derived from the position just read, and the result 0 leaves the drawing to the
  // control.
  if (header && static_cast<int>(header->idFrom) == kQualitySlider && header->code == NM_CUSTOMDRAW) {
    UpdateData(TRUE);
    m_qualityText.Format("%d", m_sliderPos);
    UpdateData(FALSE);
    if (result) *result = 0;
    return TRUE;
  }
  return CTessoDlg::OnNotify(wParam, lParam, result);
}

void COggVorbisOptionsDlg::OnReset() {
  m_nominalIndex = m_minimumIndex = m_maximumIndex = 0;
  m_qualityText.Empty();
  m_sliderPos = 0;
  m_mode = 0;
  IEncoderOptionsContext* context = GetEncoderOptionsContext();
  // Without a context the structure's own initial values serve as defaults.
  TakeRecord(context ? context->ResetOggOptions() : TOggEncoderOptions());
  UpdateData(FALSE);
  ApplyMode(m_mode);
}

void COggVorbisOptionsDlg::OnOK() {
  if (!UpdateData(TRUE)) return;
  if (m_record) {
    // Index 7 is the highest rate, the same fallback as in TakeRecord.
    m_record->nominalBitRate = kBitRates[m_nominalIndex >= 0 && m_nominalIndex < kRateCount ? m_nominalIndex : 7];
    // "None" is stored as -1, which IndexOf does not find, so it shows as "None" again on the next
    // opening.
    m_record->minBitRate = m_minimumIndex >= 0 && m_minimumIndex < kRateCount ? kBitRates[m_minimumIndex] : -1;
    m_record->maxBitRate = m_maximumIndex >= 0 && m_maximumIndex < kRateCount ? kBitRates[m_maximumIndex] : -1;
    // Turns the position back into a fraction: 45 becomes about 0.45.
    m_record->quality = static_cast<float>(m_sliderPos) * 0.01f;
    m_record->variableBitRate = m_mode == kModeVariable ? 1 : 0;
  }
  CTessoDlg::OnOK();
}
