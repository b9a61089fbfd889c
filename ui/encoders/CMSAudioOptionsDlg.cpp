/*
 * Offers the codec formats of the encoder options context in one combo and stores the chosen one
 * in the caller's record on OK. Each combo item carries its index in m_formats as item data, and
 * selecting and storing both go through that index, so the combo's order need not match the
 * list's. The rights switches travel between the members and hidden check boxes, but OnOK does not
 * write them back. With a null record the dialog still works and stores nothing.
 */
#include "ui/encoders/CMSAudioOptionsDlg.h"

#include "platform/mfc/DataExchange.h"
#include "platform/user/Controls.h"
#include "platform/user/ResourceTable.h"
#include "platform/user/User.h"
#include "ui/options/OptionsText.h"

namespace {

using lumira::user::ResourceTable;

constexpr UINT kFormatText = 64408;

}  // namespace

CMSAudioOptionsDlg::CMSAudioOptionsDlg(TWMAEncoderOptions* record, CWnd* parent)
    : CTessoDlg(kTemplateId, parent), m_record(record) {
  SetHelpName("WMA_EncoderSettings");
  // Without a context the list stays empty, and so does the combo.
  if (IEncoderOptionsContext* context = GetEncoderOptionsContext()) m_formats = context->GetWMACodecFormats();
}

// Selects the item whose data is `formatIndex`; -1 or an index not in the combo clears the
// selection.
void CMSAudioOptionsDlg::Select(int formatIndex) {
  const int count = static_cast<int>(SendDlgItemMessage(kFormatCombo, CB_GETCOUNT, 0, 0));
  for (int item = 0; item < count; ++item) {
    if (static_cast<int>(SendDlgItemMessage(kFormatCombo, CB_GETITEMDATA, item, 0)) == formatIndex) {
      SendDlgItemMessage(kFormatCombo, CB_SETCURSEL, item, 0);
      return;
    }
  }
  SendDlgItemMessage(kFormatCombo, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
}

BOOL CMSAudioOptionsDlg::OnInitDialog() {
  CTessoDlg::OnInitDialog();
  // A replacement text must keep two %d and one %s in this order, as Format below fills them.
  // 128000, 44100 and 2 channels give "128 kBit, 44100 Hz, stereo" with this pattern.
  const CString pattern = OptionsString(kFormatText, "%d kBit, %d Hz, %s");
  int matching = -1;
  for (size_t i = 0; i < m_formats.size(); ++i) {
    const TWMACodecFormat& format = m_formats[i];
    CString text;
    text.Format(pattern, format.bitRate / 1000, format.sampleRate, format.channels == 2 ? "stereo" : "mono");
    const int item =
        static_cast<int>(SendDlgItemMessage(kFormatCombo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.GetString())));
    SendDlgItemMessage(kFormatCombo, CB_SETITEMDATA, item, static_cast<LPARAM>(i));
    // Bit rates are compared in whole kbit, the other two values exactly, and the first match
    // wins. A record of 128000 matches a format of 128016, as both give 128, and takes over the
    // exact 128016 below.
    if (m_record && matching < 0 && format.bitRate / 1000 == m_record->bitRate / 1000 &&
        format.sampleRate == m_record->sampleRate && format.channels == m_record->channels)
      matching = static_cast<int>(i);
  }
  Select(matching);
  if (m_record) {
    if (matching >= 0) {
      const TWMACodecFormat& format = m_formats[static_cast<size_t>(matching)];
      m_record->bitRate = format.bitRate;
      m_record->sampleRate = format.sampleRate;
      m_record->channels = format.channels;
    }
    m_useDrm = m_record->useDrm;
    m_allowReplay = m_record->allowReplay;
    m_allowTransfer = m_record->allowTransfer;
    m_allowCopy = m_record->allowCopy;
  }
  // Rights management does not exist here: the switches are neither shown
  // nor changed.
  for (int id : {kDrmGroup, kUseDrmCheck, kReplayCheck, kTransferCheck, kCopyCheck})
    if (CWnd* item = GetDlgItem(id)) item->ShowWindow(SW_HIDE);
  // The members must reach the check boxes before ApplyDrmRule, which reads the boxes back and
  // would otherwise overwrite them with unchecked states.
  UpdateData(FALSE);
  ApplyDrmRule();
  return TRUE;
}

void CMSAudioOptionsDlg::DoDataExchange(CDataExchange* dx) {
  CTessoDlg::DoDataExchange(dx);
  DDX_Check(dx, kUseDrmCheck, m_useDrm);
  DDX_Check(dx, kReplayCheck, m_allowReplay);
  DDX_Check(dx, kTransferCheck, m_allowTransfer);
  DDX_Check(dx, kCopyCheck, m_allowCopy);
}

// Reads the boxes into the members, then enables the three permissions only while the first switch
// is on.
void CMSAudioOptionsDlg::ApplyDrmRule() {
  UpdateData(TRUE);
  for (int id : {kReplayCheck, kTransferCheck, kCopyCheck})
    if (CWnd* item = GetDlgItem(id)) item->EnableWindow(m_useDrm ? TRUE : FALSE);
}

BOOL CMSAudioOptionsDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  switch (LOWORD(wParam)) {
    case kUseDrmCheck:
      if (HIWORD(wParam) == BN_CLICKED) ApplyDrmRule();
      return TRUE;
    case kResetButton:
      if (HIWORD(wParam) == BN_CLICKED) OnReset();
      return TRUE;
    default:
      return CTessoDlg::OnCommand(wParam, lParam);
  }
}

void CMSAudioOptionsDlg::OnReset() {
  // These values count only without a context; otherwise its defaults replace the whole structure.
  TWMAEncoderOptions defaults;
  defaults.bitRate = 128000;
  defaults.allowReplay = defaults.allowTransfer = defaults.allowCopy = 1;
  if (IEncoderOptionsContext* context = GetEncoderOptionsContext()) defaults = context->ResetWMAOptions();
  int matching = -1;
  for (size_t i = 0; i < m_formats.size() && matching < 0; ++i) {
    const TWMACodecFormat& format = m_formats[i];
    // Here the bit rate must be equal and the sample rate is compared in whole kHz: 44100 and
    // 44000 both give 44, while 48000 does not match.
    if (format.bitRate == defaults.bitRate && format.sampleRate / 1000 == defaults.sampleRate / 1000 &&
        format.channels == defaults.channels)
      matching = static_cast<int>(i);
  }
  Select(matching);
  m_useDrm = defaults.useDrm;
  m_allowReplay = defaults.allowReplay;
  m_allowTransfer = defaults.allowTransfer;
  m_allowCopy = defaults.allowCopy;
  // Only the dialog changes on a reset; the record waits for OK.
  UpdateData(FALSE);
  ApplyDrmRule();
}

void CMSAudioOptionsDlg::OnOK() {
  if (!UpdateData(TRUE)) return;
  if (m_record) {
    const int item = static_cast<int>(SendDlgItemMessage(kFormatCombo, CB_GETCURSEL, 0, 0));
    // No selection yields the list's size, one past its end, which the next step turns into the
    // last format.
    size_t index =
        item >= 0 ? static_cast<size_t>(SendDlgItemMessage(kFormatCombo, CB_GETITEMDATA, item, 0)) : m_formats.size();
    // For an empty list this subtraction wraps to a huge index, which the test for an empty list
    // keeps from being used.
    if (index >= m_formats.size()) index = m_formats.size() - 1;
    if (!m_formats.empty()) {
      m_record->bitRate = m_formats[index].bitRate;
      m_record->sampleRate = m_formats[index].sampleRate;
      m_record->channels = m_formats[index].channels;
    }
    // The hidden rights switches are not the user's to change here.
  }
  CTessoDlg::OnOK();
}
