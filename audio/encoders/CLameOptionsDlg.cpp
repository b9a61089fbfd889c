/*
 * Edits the LAME settings in a private copy of the caller's area. ShowCopy moves the copy into the
 * controls, ReadControls takes back everything but the four rate combos, and OnOK adds those and
 * writes the copy to the caller. A choice in a rate combo goes through OnCommand to a handler that
 * adjusts the dependent rates in the copy, after which Reselect shows them. The bit rate, average
 * and maximum handlers all end in BitRateSteps, which keeps the three in rising order and moves
 * the sample rate to suit.
 */
#include "audio/encoders/CLameOptionsDlg.h"

#include <algorithm>
#include <cstring>

#include "audio/encoders/CEncsSetProc.h"
#include "audio/encoders/CLameMP3Encoder.h"
#include "audio/encoders/TEncoderSettings.h"
#include "platform/user/CommonControls.h"
#include "platform/user/Controls.h"
#include "platform/user/ResourceTable.h"
#include "platform/user/User.h"

namespace {

using lumira::user::ResourceTable;
namespace lame = lame_area;

constexpr DWORD kSampleRates[] = {8000, 11025, 12000, 16000, 22050, 24000, 32000, 44100, 48000};
constexpr DWORD kMpeg1[] = {32000,  40000,  48000,  56000,  64000,  80000,  96000, 112000,
                            128000, 144000, 160000, 192000, 224000, 256000, 320000};
constexpr DWORD kMpeg2[] = {8000, 16000, 24000, 32000, 40000, 48000, 56000, 64000, 80000, 96000, 112000, 160000};

// As many rates as the encoder's own table holds.
int RateCount() { return GetEncoderBitRateCount(kEncoderLame); }

// Gives the first entry not below `rate`, or the last entry if there is none, so the list must be
// in ascending order. For kMpeg2, 144000 becomes 160000 and 320000 also becomes 160000; for
// kMpeg1, 8000 becomes 32000.
template <size_t N>
DWORD Snap(DWORD rate, const DWORD (&list)[N]) {
  for (DWORD entry : list)
    if (entry >= rate) return entry;
  return list[N - 1];
}

}  // namespace

CLameOptionsDlg::CLameOptionsDlg(BYTE* area, CWnd* parent) : CMP3EncOptionsDlg(kTemplateId, parent), m_area(area) {
  SetHelpName("Lame_EncoderSettings");
  if (m_area) std::memcpy(m_copy, m_area, kAreaBytes);
}

// Returns -1 (CB_ERR) when nothing is selected; callers have to allow for that before using it as
// an index.
int CLameOptionsDlg::Selected(int combo) const {
  return static_cast<int>(const_cast<CLameOptionsDlg*>(this)->SendDlgItemMessage(combo, CB_GETCURSEL, 0, 0));
}

DWORD CLameOptionsDlg::SelectedData(int combo) const {
  const int index = Selected(combo);
  if (index < 0) return 0;
  return static_cast<DWORD>(const_cast<CLameOptionsDlg*>(this)->SendDlgItemMessage(combo, CB_GETITEMDATA, index, 0));
}

// The three radio buttons' numbers are not a range of their own.
void CLameOptionsDlg::CheckKind(int radio) {
  for (int id : {kConstantRadio, kVariableRadio, kAverageRadio})
    CheckDlgButton(id, id == radio ? BST_CHECKED : BST_UNCHECKED);
}

// The numbers are those CLameMP3Encoder::InitStream reads from the area: 1 for quality-based
// variable rate, 2 for average rate, and 0 for constant.
int CLameOptionsDlg::Kind() const {
  if (IsDlgButtonChecked(kVariableRadio) == BST_CHECKED) return 1;
  if (IsDlgButtonChecked(kAverageRadio) == BST_CHECKED) return 2;
  return 0;
}

BOOL CLameOptionsDlg::OnInitDialog() {
  CMP3EncOptionsDlg::OnInitDialog();
  m_slider.SubclassDlgItem(kQualitySlider, this);
  const auto add = [this](int combo, const CString& text, DWORD data) {
    // The data is attached at the index the combo returns, which stays right even if the combo
    // sorts its entries.
    const LRESULT at = SendDlgItemMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.GetString()));
    SendDlgItemMessage(combo, CB_SETITEMDATA, static_cast<WPARAM>(at), static_cast<LPARAM>(data));
  };
  for (DWORD rate : kSampleRates) {
    CString text;
    text.Format("%d Hz", static_cast<int>(rate));
    add(kSampleRateCombo, text, rate);
  }
  // The three combos get the same rates in the same sequence. BitRateSteps and its callers compare
  // their indices directly and use them in the encoder's table, so the lists must not diverge.
  for (int combo : {kBitRateCombo, kMaximumCombo, kAverageCombo})
    for (int i = 0; i < RateCount(); ++i) {
      CString text;
      text.Format("%d kBit", static_cast<int>(GetEncoderBitRateAt(kEncoderLame, i) / 1000));
      add(combo, text, GetEncoderBitRateAt(kEncoderLame, i));
    }
  // The position in this list is itself the stored mode, so the order must match the values that
  // InitStream tests.
  for (const char* mode : {"Mono", "Stereo", "Joint Stereo", "Dual channel"}) add(kModeCombo, CString(mode), 0);
  m_slider.SetRange(0, 9);
  CString version;
  version.Format("L.A.M.E. Version: %s", GetLameVersionText());
  SetDlgItemText(kVersionText, version);
  ShowCopy();
  return TRUE;
}

void CLameOptionsDlg::ShowCopy() {
  Reselect();
  SendDlgItemMessage(kModeCombo, CB_SETCURSEL, static_cast<WPARAM>(std::clamp(GetAreaInt(m_copy, lame::kMode), 0, 3)), 0);
  CheckDlgButton(kPrivateCheck, GetAreaInt(m_copy, lame::kPrivate) ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(kCopyrightCheck, GetAreaInt(m_copy, lame::kCopyright) ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(kOriginalCheck, GetAreaInt(m_copy, lame::kOriginal) ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(kCrcCheck, GetAreaInt(m_copy, lame::kCrc) ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(kHeaderCheck, GetAreaInt(m_copy, lame::kVbrHeader) ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(kNoReservoirCheck, GetAreaInt(m_copy, lame::kNoReservoir) ? BST_CHECKED : BST_UNCHECKED);
  const int kind = GetAreaInt(m_copy, lame::kVbrKind);
  CheckKind(kind == 1 ? kVariableRadio : kind == 2 ? kAverageRadio : kConstantRadio);
  m_slider.SetPos(std::clamp(GetAreaInt(m_copy, lame::kVbrQuality), 0, 9));
  // Has to follow CheckKind, since the rule reads the radio buttons and not the copy.
  ApplyEnableRule();
}

// The four rates are left out because their handlers keep them in the copy. A mode combo without a
// selection is stored as 0, mono.
void CLameOptionsDlg::ReadControls() {
  SetAreaInt(m_copy, lame::kMode, std::max(Selected(kModeCombo), 0));
  SetAreaInt(m_copy, lame::kPrivate, IsDlgButtonChecked(kPrivateCheck) == BST_CHECKED);
  SetAreaInt(m_copy, lame::kCopyright, IsDlgButtonChecked(kCopyrightCheck) == BST_CHECKED);
  SetAreaInt(m_copy, lame::kOriginal, IsDlgButtonChecked(kOriginalCheck) == BST_CHECKED);
  SetAreaInt(m_copy, lame::kCrc, IsDlgButtonChecked(kCrcCheck) == BST_CHECKED);
  SetAreaInt(m_copy, lame::kVbrHeader, IsDlgButtonChecked(kHeaderCheck) == BST_CHECKED);
  SetAreaInt(m_copy, lame::kNoReservoir, IsDlgButtonChecked(kNoReservoirCheck) == BST_CHECKED);
  SetAreaInt(m_copy, lame::kVbrKind, Kind());
  SetAreaInt(m_copy, lame::kVbrQuality, m_slider.GetPos());
}

// Matches on the item data, not the text. If no entry has the value, the combo keeps its present
// selection. CB_SETCURSEL sends no selection notification, so this does not set off the handlers
// again.
void CLameOptionsDlg::Reselect() {
  const auto select = [this](int combo, DWORD value) {
    const int count = static_cast<int>(SendDlgItemMessage(combo, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i)
      if (static_cast<DWORD>(SendDlgItemMessage(combo, CB_GETITEMDATA, i, 0)) == value) {
        SendDlgItemMessage(combo, CB_SETCURSEL, static_cast<WPARAM>(i), 0);
        return;
      }
  };
  select(kSampleRateCombo, static_cast<DWORD>(GetAreaInt(m_copy, lame::kSampleRate)));
  select(kBitRateCombo, static_cast<DWORD>(GetAreaInt(m_copy, lame::kBitRate)));
  select(kAverageCombo, static_cast<DWORD>(GetAreaInt(m_copy, lame::kAverageBitRate)));
  select(kMaximumCombo, static_cast<DWORD>(GetAreaInt(m_copy, lame::kMaxBitRate)));
}

// The average needs kind 2, the quality slider kind 1, and the maximum and header either of them.
// Disabled controls keep their values, which are still stored.
void CLameOptionsDlg::ApplyEnableRule() {
  const int kind = Kind();
  const auto enable = [this](std::initializer_list<int> ids, bool on) {
    for (int id : ids)
      if (CWnd* item = GetDlgItem(id)) item->EnableWindow(on ? TRUE : FALSE);
  };
  enable({kAverageLabel, kAverageCombo}, kind == 2);
  enable({kMaximumLabel, kMaximumCombo}, kind != 0);
  enable({kLowLabel, kHighLabel, kQualityLabel, kQualitySlider}, kind == 1);
  enable({kHeaderCheck}, kind != 0);
}

void CLameOptionsDlg::OnSampleRate() {
  ReadControls();
  const DWORD rate = SelectedData(kSampleRateCombo);
  if (std::find(std::begin(kSampleRates), std::end(kSampleRates), rate) == std::end(kSampleRates)) return;
  const DWORD bitRate = static_cast<DWORD>(GetAreaInt(m_copy, lame::kBitRate));
  // From 32000 Hz up the MPEG-1 list applies, below it the MPEG-2 list. Going to 22050 Hz with
  // 320000 bit/s lowers the bit rate to 160000.
  SetAreaInt(m_copy, lame::kBitRate, static_cast<int32_t>(rate >= 32000 ? Snap(bitRate, kMpeg1) : Snap(bitRate, kMpeg2)));
  SetAreaInt(m_copy, lame::kSampleRate, static_cast<int32_t>(rate));
  Reselect();
}

// Treats the bit rate as fixed and fits the rest to it. The indices are positions in the encoder's
// rate table, and a negative `bitIndex` changes no rate.
void CLameOptionsDlg::BitRateSteps(int bitIndex, int averageIndex, int maximumIndex) {
  ReadControls();
  if (bitIndex < 0) return;
  const DWORD a = GetEncoderBitRateAt(kEncoderLame, bitIndex);
  int32_t s = GetAreaInt(m_copy, lame::kSampleRate);
  const bool halfRate = s == 16000 || s == 22050 || s == 24000;
  const bool lowRate = s == 8000 || s == 11025 || s == 12000;
  // Low bit rates move the sample rate into the 16000 to 24000 range: 24000 bit/s turns 44100 Hz
  // into 22050, and 8000 bit/s turns 11025 Hz into 22050. Above 160000 bit/s it is doubled up to
  // at least 32000, so 11025 Hz becomes 44100. In between, 64000 bit/s leaves both 11025 and 22050
  // Hz alone. The test for s > 0 keeps a zero rate from looping forever.
  if (a <= 31999 || (a <= 160000 && halfRate)) {
    if (s >= 32000)
      s /= 2;
    else if (s <= 12000)
      s *= 2;
  } else if (a > 160000 || !lowRate) {
    while (s > 0 && s < 32000) s *= 2;
  }
  SetAreaInt(m_copy, lame::kSampleRate, s);
  // With bit rate index 5, average 3 and maximum 4, the average becomes 6 and then the maximum 7.
  // The average is settled first because the maximum is measured against it. A missing selection,
  // -1, is raised the same way, and the last table entry is the ceiling.
  if (averageIndex < bitIndex) averageIndex = std::min(bitIndex + 1, RateCount() - 1);
  if (maximumIndex < averageIndex) maximumIndex = std::min(averageIndex + 1, RateCount() - 1);
  SetAreaInt(m_copy, lame::kBitRate, static_cast<int32_t>(a));
  const auto rate = [](int index) { return static_cast<int32_t>(GetEncoderBitRateAt(kEncoderLame, index)); };
  if (averageIndex >= 0) SetAreaInt(m_copy, lame::kAverageBitRate, rate(averageIndex));
  if (maximumIndex >= 0) SetAreaInt(m_copy, lame::kMaxBitRate, rate(maximumIndex));
  Reselect();
}

void CLameOptionsDlg::OnBitRate() {
  BitRateSteps(Selected(kBitRateCombo), Selected(kAverageCombo), Selected(kMaximumCombo));
}

void CLameOptionsDlg::OnAverage() {
  const int average = Selected(kAverageCombo);
  int bit = Selected(kBitRateCombo);
  int maximum = Selected(kMaximumCombo);
  // The bit rate gives way here, or BitRateSteps would push the user's average back up. Average 4
  // with bit rate 6 lowers the bit rate to 3.
  if (average < bit) bit = std::max(average - 1, 0);
  if (maximum < average) maximum = std::min(average + 1, RateCount() - 1);
  BitRateSteps(bit, average, maximum);
}

void CLameOptionsDlg::OnMaximum() {
  const int maximum = Selected(kMaximumCombo);
  int average = Selected(kAverageCombo);
  int bit = Selected(kBitRateCombo);
  // Works downwards, so the average must be settled before the bit rate is compared with it:
  // maximum 3 with average 6 and bit rate 5 gives average 2 and bit rate 1.
  if (maximum < average) average = std::max(maximum - 1, 0);
  if (average < bit) bit = std::max(average - 1, 0);
  BitRateSteps(bit, average, maximum);
}

// The store forgets its settings for the current context at once, while the caller's area waits
// for OnOK. Cancelling therefore drops the defaults shown but does not undo the forgetting.
void CLameOptionsDlg::OnReset() {
  CEncsSetProc::Get().ForgetSettings(kEncoderLame);
  TEncoderSettings defaults;
  InitEncoderSettings(kEncoderLame, &defaults, false);
  std::memcpy(m_copy, defaults.area, kAreaBytes);
  ShowCopy();
}

BOOL CLameOptionsDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam);
  const int code = HIWORD(wParam);
  // One choice can send both notifications and so run a handler twice; the handlers must give the
  // same result when repeated.
  const bool chosen = code == CBN_SELENDOK || code == CBN_SELCHANGE;
  switch (id) {
    case kSampleRateCombo:
      if (chosen) OnSampleRate();
      return TRUE;
    case kBitRateCombo:
      if (chosen) OnBitRate();
      return TRUE;
    case kAverageCombo:
      if (chosen) OnAverage();
      return TRUE;
    case kMaximumCombo:
      if (chosen) OnMaximum();
      return TRUE;
    case kConstantRadio:
    case kVariableRadio:
    case kAverageRadio:
      if (code == BN_CLICKED) {
        // The buttons must be set before the rule is applied, because it asks them for the kind.
        CheckKind(id);
        ApplyEnableRule();
      }
      return TRUE;
    case kResetButton:
      if (code == BN_CLICKED) OnReset();
      return TRUE;
    default:
      return CMP3EncOptionsDlg::OnCommand(wParam, lParam);
  }
}

void CLameOptionsDlg::OnOK() {
  ReadControls();
  // A combo without a selection is skipped, since SelectedData would return 0 and overwrite the
  // rate held in the copy.
  for (auto [combo, offset] : {std::pair{kSampleRateCombo, int{lame::kSampleRate}}, std::pair{kBitRateCombo, int{lame::kBitRate}},
                               std::pair{kMaximumCombo, int{lame::kMaxBitRate}},
                               std::pair{kAverageCombo, int{lame::kAverageBitRate}}})
    if (Selected(combo) >= 0) SetAreaInt(m_copy, offset, static_cast<int32_t>(SelectedData(combo)));
  if (m_area) std::memcpy(m_area, m_copy, kAreaBytes);
  CMP3EncOptionsDlg::OnOK();
}

// The result is 1 however the dialog is closed, so it does not tell whether the area changed.
int ShowLameOptionsDialog(HWND, BYTE* area) {
  CLameOptionsDlg dialog(area, nullptr);
  dialog.DoModal();
  return 1;
}
