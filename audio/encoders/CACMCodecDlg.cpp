/*
 * Lets the user pick a codec and format and writes the choice into the ACM area of an encoder
 * settings record. The constructor reads the source format from the area and builds the codec list
 * from it; OnInitDialog fills the codec combo and restores the last choice from the settings
 * store. CodecStep refills the format list whenever the codec changes, so a line in that list is
 * an index into the formats of the selected codec. OnOK relies on this to turn the two selected
 * lines back into a format.
 */
#include "audio/encoders/CACMCodecDlg.h"

#include <cstring>

#include "audio/encoders/CEncsSetProc.h"
#include "audio/encoders/TEncoderSettings.h"
#include "platform/user/Controls.h"
#include "platform/user/ResourceTable.h"
#include "platform/user/User.h"

namespace {

using lumira::user::ResourceTable;
using C = CACMCodecDlg;

}  // namespace

CACMCodecDlg::CACMCodecDlg(BYTE* area, CWnd* parent) : CTessoDlg(kTemplateId, parent), m_area(area) {
  SetHelpName("CodecACM");
  // Without an area the source stays zeroed, which is not PCM, so no codec is offered. Clearing
  // cbSize matters because just the fixed part is copied and OnOK may write this record out as the
  // destination.
  if (m_area) std::memcpy(&m_source, m_area + acm_area::kSource, sizeof m_source);
  m_source.cbSize = 0;
  m_codecs = GetACMCodecs(m_source);
}

BOOL CACMCodecDlg::OnInitDialog() {
  CTessoDlg::OnInitDialog();
  // The item data ties a combo line to its index in m_codecs, with -1 for the uncompressed entry.
  const auto add = [this](const char* name, int data) {
    const LRESULT at = SendDlgItemMessage(kCodecCombo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name));
    SendDlgItemMessage(kCodecCombo, CB_SETITEMDATA, static_cast<WPARAM>(at), data);
  };
  add("Uncompressed", -1);
  for (size_t i = 0; i < m_codecs.size(); ++i) add(m_codecs[i].name.c_str(), static_cast<int>(i));
  CEncsSetProc& store = CEncsSetProc::Get();
  int codec = store.m_acmCodec;
  if (codec < 0) {
    codec = 0;
    store.m_acmCodec = 0;
  }
  // A remembered codec that is gone is the uncompressed entry.
  if (codec > static_cast<int>(m_codecs.size())) codec = 0;
  SendDlgItemMessage(kCodecCombo, CB_SETCURSEL, static_cast<WPARAM>(codec), 0);
  CodecStep(codec - 1);
  if (store.m_acmFormat >= 0 &&
      store.m_acmFormat < static_cast<int>(SendDlgItemMessage(kFormatList, LB_GETCOUNT, 0, 0)))
    SendDlgItemMessage(kFormatList, LB_SETCURSEL, static_cast<WPARAM>(store.m_acmFormat), 0);
  return TRUE;
}

// Shows one codec's formats and texts. An entry outside m_codecs, such as -1, stands for
// uncompressed and lists the source format as its single line, or nothing when the source has no
// rate or sample size.
void CACMCodecDlg::CodecStep(int entry) {
  SendDlgItemMessage(kFormatList, LB_RESETCONTENT, 0, 0);
  for (int id : {kSampleRateLabel, kSampleRateCombo})
    if (CWnd* item = GetDlgItem(id)) item->ShowWindow(SW_HIDE);
  if (CWnd* item = GetDlgItem(kDriverText)) item->ShowWindow(SW_SHOW);
  if (entry < 0 || entry >= static_cast<int>(m_codecs.size())) {
    SetDlgItemText(kDriverText, "");
    SetDlgItemText(kFeatureText, "");
    if (m_source.nSamplesPerSec && m_source.wBitsPerSample) {
      CString line;
      line.Format("%d Hz; %d Bit; %s", static_cast<int>(m_source.nSamplesPerSec), m_source.wBitsPerSample,
                  m_source.nChannels == 1 ? "Mono" : "Stereo");
      SendDlgItemMessage(kFormatList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.GetString()));
      SendDlgItemMessage(kFormatList, LB_SETCURSEL, 0, 0);
    }
    return;
  }
  const TACMCodec& codec = m_codecs[static_cast<size_t>(entry)];
  for (const TACMCodecFormat& format : codec.formats)
    SendDlgItemMessage(kFormatList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(format.name.c_str()));
  SendDlgItemMessage(kFormatList, LB_SETCURSEL, 0, 0);
  // The blank line in the description separates the driver text from the feature text. Without
  // one, the whole description goes to the driver text.
  const size_t split = codec.description.find("\n\n");
  SetDlgItemText(kDriverText, codec.description.substr(0, split).c_str());
  SetDlgItemText(kFeatureText, split == std::string::npos ? "" : codec.description.substr(split + 2).c_str());
}

void CACMCodecDlg::OnReset() {
  CEncsSetProc& store = CEncsSetProc::Get();
  store.m_acmCodec = 0;
  store.m_acmFormat = 0;
  SendDlgItemMessage(kCodecCombo, CB_SETCURSEL, 0, 0);
  // CB_SETCURSEL sends no CBN_SELCHANGE, so the format list has to be refilled explicitly.
  CodecStep(-1);
  SendDlgItemMessage(kFormatList, LB_SETCURSEL, 0, 0);
}

BOOL CACMCodecDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam);
  const int code = HIWORD(wParam);
  if (id == kCodecCombo && (code == CBN_SELCHANGE || code == CBN_SELENDOK)) {
    const int at = static_cast<int>(SendDlgItemMessage(kCodecCombo, CB_GETCURSEL, 0, 0));
    CodecStep(at < 0 ? -1 : static_cast<int>(SendDlgItemMessage(kCodecCombo, CB_GETITEMDATA, at, 0)));
    return TRUE;
  }
  if (id == kResetButton && code == BN_CLICKED) {
    OnReset();
    return TRUE;
  }
  return CTessoDlg::OnCommand(wParam, lParam);
}

void CACMCodecDlg::OnOK() {
  CEncsSetProc& store = CEncsSetProc::Get();
  const int codecLine = static_cast<int>(SendDlgItemMessage(kCodecCombo, CB_GETCURSEL, 0, 0));
  const int formatLine = static_cast<int>(SendDlgItemMessage(kFormatList, LB_GETCURSEL, 0, 0));
  store.m_acmCodec = codecLine;
  store.m_acmFormat = formatLine;
  const int entry = codecLine < 0 ? -1 : static_cast<int>(SendDlgItemMessage(kCodecCombo, CB_GETITEMDATA, codecLine, 0));
  if (m_area) {
    SetAreaInt(m_area, acm_area::kDriver, 0);
    BYTE* destination = m_area + acm_area::kDestination;
    // Clears the whole destination first, so no extra bytes of an earlier, longer format remain
    // behind the new one.
    std::memset(destination, 0, acm_area::kDestinationSize);
    // Both lines are checked against the lists. With no codec or no format selected, the source
    // format is stored and the area is marked uncompressed.
    if (entry >= 0 && entry < static_cast<int>(m_codecs.size()) && formatLine >= 0 &&
        formatLine < static_cast<int>(m_codecs[static_cast<size_t>(entry)].formats.size())) {
      const WAVEFORMATEX& chosen = m_codecs[static_cast<size_t>(entry)].formats[static_cast<size_t>(formatLine)].format;
      std::memcpy(destination, &chosen, sizeof chosen);
      m_area[acm_area::kUncompressed] = 0;
      // Converts bytes to bits per second: 16000 becomes 128000.
      SetCurrentACMBitRate(chosen.nAvgBytesPerSec * 8);
    } else {
      std::memcpy(destination, &m_source, sizeof m_source);
      m_area[acm_area::kUncompressed] = 1;
    }
  }
  CTessoDlg::OnOK();
}

int ShowACMCodecDialog(HWND, BYTE* area) {
  if (!area) return 1;
  CACMCodecDlg dialog(area, nullptr);
  dialog.DoModal();
  return 1;
}
