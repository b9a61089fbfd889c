/*
 * Details of the disc in the chosen recorder are read and shown as text. Opening the dialog fills
 * the recorder list and shows entry 0; choosing another recorder or pressing reload runs ShowDisc
 * again with the list's current index. ShowDisc opens the disc, copies its data into a local
 * record, closes it and only then formats the fields through the static text helpers. The support
 * object comes from the caller and is told to unload when the window is destroyed.
 */
#include "burn/dialogs/CBurnDiscInfoDlg.h"

#include <memory>

#include "burn/dialogs/RecorderList.h"
#include "burn/support/CBurnRecorder.h"
#include "burn/support/CBurnSupport.h"
#include "burn/support/RecorderRecords.h"
#include "files/manager/CQuestionBox.h"
#include "platform/user/Controls.h"
#include "platform/user/ResourceTable.h"

namespace {

using lumira::user::ResourceTable;

struct Field {
  int id;
  const char* label;
};
constexpr Field kFields[] = {
    {CBurnDiscInfoDlg::kMedium, "Medium:"},           {CBurnDiscInfoDlg::kDisc, "Disc:"},
    {CBurnDiscInfoDlg::kDiscType, "Disc type:"},      {CBurnDiscInfoDlg::kFinalize, "Finalize:"},
    {CBurnDiscInfoDlg::kCapacity, "Capacity:"},       {CBurnDiscInfoDlg::kFreeSpace, "Free space:"},
    {CBurnDiscInfoDlg::kFirstTrack, "First track:"},  {CBurnDiscInfoDlg::kLastTrack, "Last track:"},
    {CBurnDiscInfoDlg::kSessions, "Sessions:"},
};

}  // namespace

CBurnDiscInfoDlg::CBurnDiscInfoDlg(CBurnSupport* support, CWnd* parent)
    : CTessoDlg(kTemplateId, parent), m_support(support) {
  SetHelpName("Burning_DiscInfo");
}

// Kinds 1 to 3 are the CDs, the same range ShowDisc tests before it adds a playing time. Kinds 6
// and 7 share one text, and 0 or an unknown kind falls to the default.
const char* CBurnDiscInfoDlg::MediumText(int mediaKind) {
  switch (mediaKind) {
    case 1: return "CD-ROM";
    case 2: return "CD-R";
    case 3: return "CD-RW";
    case 4: return "DVD-ROM";
    case 5: return "DVD-R";
    case 6:
    case 7: return "DVD-RW";
    case 8: return "DVD+R";
    case 9: return "DVD+RW";
    default: return "Not a blank CD";
  }
}

// Kinds count from 1 and the table from 0, so kind 3 reads texts[2], "Multi track". Kinds outside
// 1 to 9 give an empty text.
const char* CBurnDiscInfoDlg::DiscTypeText(int discKind) {
  static const char* const texts[] = {"Unwritten disc", "Single session", "Multi track",        "Multi session", "Bridge",
                                      "CD-I",           "Audio CD",       "Multi Track/Bridge", "XA"};
  return discKind >= 1 && discKind <= 9 ? texts[discKind - 1] : "";
}

const char* CBurnDiscInfoDlg::FinalizeText(int state) {
  switch (state) {
    case 0: return "Not finalized";
    case 1: return "Finalized";
    case 2: return "Completed";
    default: return "";
  }
}

// The playing time is minutes, seconds and leftover sectors, with 75 * 60 = 4500 sectors to the
// minute. For 359847 sectors that is 79 minutes, 4797 % 60 = 57 seconds and 72 sectors, shown as
// 79:57:72. A size of 0 bytes gets no playing time.
CString CBurnDiscInfoDlg::SizeText(LONGLONG bytes, int sectors, bool cd) {
  CString text;
  text.Format("%.1f MB", static_cast<double>(bytes) / 1048576.0);
  if (cd && bytes > 0) {
    CString audio;
    // 75 sectors a second of CD audio.
    audio.Format("%.2d:%.2d:%.2d", sectors / 4500, sectors / 75 % 60, sectors % 75);
    CString minutes;
    minutes.Format(ResourceText(62358, "(corresponds to %s minute[s] audio)").GetString(), audio.GetString());
    text += " " + minutes;
  }
  return text;
}

BOOL CBurnDiscInfoDlg::OnInitDialog() {
  CTessoDlg::OnInitDialog();
  // Without a filled recorder list there is nothing to show, so the dialog ends with -1.
  if (!FillRecorderList(*this, kRecorder, m_support)) {
    EndDialog(-1);
    return TRUE;
  }
  ShowDisc(0);
  return TRUE;
}

void CBurnDiscInfoDlg::ShowDisc(int index) {
  DiscInfoRecord record;
  CString disc;
  // The recorder lives only within this if statement and is gone before the fields are written.
  // CloseDisc is paired with a successful OpenDisc; when opening fails, the fields are still
  // rewritten, from the untouched record and an empty disc text.
  if (std::unique_ptr<CBurnRecorder> recorder = m_support ? m_support->CreateRecorder() : nullptr;
      recorder && recorder->OpenDisc(index)) {
    recorder->GetDiscInfo(record);
    recorder->GetMediaText(disc);
    recorder->CloseDisc();
  }
  m_selected = index;
  const bool cd = record.mediaKind >= 1 && record.mediaKind <= 3;
  SetDlgItemText(kDisc, disc);
  SetDlgItemText(kMedium, MediumText(record.mediaKind));
  SetDlgItemText(kDiscType, DiscTypeText(record.discKind));
  SetDlgItemText(kFinalize, FinalizeText(record.finalizeState));
  SetDlgItemText(kCapacity, SizeText(record.capacityBytes, record.capacitySectors, cd));
  SetDlgItemText(kFreeSpace, SizeText(record.freeBytes, record.freeSectors, cd));
  CString number;
  number.Format("%d", record.firstTrack);
  SetDlgItemText(kFirstTrack, number);
  number.Format("%d", record.lastTrack);
  SetDlgItemText(kLastTrack, number);
  number.Format("%d", record.sessions);
  SetDlgItemText(kSessions, number);
}

LRESULT CBurnDiscInfoDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COMMAND) {
    const int id = LOWORD(wParam);
    // Reload reacts to any notification, the recorder list only to a completed selection. With
    // nothing selected, CB_ERR falls back to recorder 0.
    if (id == kReload || (id == kRecorder && HIWORD(wParam) == CBN_SELENDOK)) {
      const LRESULT chosen = SendDlgItemMessage(kRecorder, CB_GETCURSEL);
      ShowDisc(chosen == CB_ERR ? 0 : static_cast<int>(chosen));
      return 0;
    }
  }
  // The message still goes on to the base class after the unloading.
  if (message == WM_DESTROY && m_support) m_support->UnloadSupport();
  return CTessoDlg::WindowProc(message, wParam, lParam);
}
