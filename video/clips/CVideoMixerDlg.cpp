/*
 * Lets the user pick a mix mode and set its levels, working directly on the caller's settings
 * block. The mode word decides which block fields the two sliders stand for, so FirstLevelField
 * and SecondLevelField are asked again at each redraw and each slider move. ChooseMode writes the
 * mode and refreshes the controls, OnLevelMoved writes a level, and OnOK or OnCancel settles the
 * result.
 */
#include "video/clips/CVideoMixerDlg.h"

#include <cstdio>

#include "effects/mix/LayerMix.h"
#include "engine/setup/IVideoArrangement.h"
#include "platform/kernel/Time.h"
#include "platform/user/CommonControls.h"
#include "platform/user/Controls.h"
#include "platform/user/ResourceTable.h"
#include "platform/user/User.h"
#include "video/clips/ClipSettings.h"
#include "playback/setup/CTessoSetup.h"

namespace {

using lumira::user::ResourceTable;

}  // namespace

const CVideoMixerDlg::ModeButton CVideoMixerDlg::kModes[10] = {
    {1366, layermix::kStandard}, {1372, layermix::kParametric}, {1367, layermix::kStamp},
    {1368, layermix::kBlueBox1}, {1371, layermix::kBlueBox2},   {1369, layermix::kBlackBox},
    {1370, layermix::kWhiteBox}, {1905, layermix::kGreenBox},   {1907, layermix::kGhost},
    {1908, layermix::kRelief},
};

CVideoMixerDlg::CVideoMixerDlg(CEffectBlock* settings, IVideoArrangement* song, CWnd* parent)
    : CTessoDlg(kTemplateId, parent), m_settings(settings), m_song(song) {
  SetHelpName("VideoMixer");
}

// Modes that share a field also share its level: a value set under kGhost is still there after
// switching to kRelief. A mode outside this list has no level and gives -1, which switches the
// slider off.
int CVideoMixerDlg::FirstLevelField(uint32_t mode) {
  switch (mode) {
    case layermix::kGhost:
    case layermix::kRelief:
      return clip::kGhostLevel;
    case layermix::kGreenBox:
    case layermix::kWhiteBox:
      return clip::kColourBoxLevel;
    case layermix::kParametric:
    case layermix::kStandard:
      return clip::kMixLevel;
    case layermix::kBlueBox1:
    case layermix::kBlueBox2:
      return clip::kBlueBoxLevel;
    case layermix::kBlackBox:
      return clip::kBlackBoxLevel;
    default:
      return -1;
  }
}

int CVideoMixerDlg::SecondLevelField(uint32_t mode) {
  return mode == layermix::kParametric ? clip::kMixLevel2 : -1;
}

BOOL CVideoMixerDlg::OnInitDialog() {
  const BOOL result = CTessoDlg::OnInitDialog();
  // The copy must be taken before the controls can write to the block, as OnCancel restores from
  // it.
  m_saved = *m_settings;
  // The range has to be set before ShowLevels, because a trackbar clamps positions to its range.
  // With the default 0 to 100, a level of 200 would show as 100.
  for (int bar : {kFirstBar, kSecondBar})
    if (CWnd* control = GetDlgItem(bar)) control->SendMessage(TBM_SETRANGE, TRUE, MAKELPARAM(0, 255));
  ShowLevels();
  CheckModes();
  return result;
}

// A value of -1 means the mode has no such level: both controls are disabled, the label reads
// "---" and the slider keeps its old position.
void CVideoMixerDlg::ShowLevel(int bar, int text, int value) {
  CWnd* track = GetDlgItem(bar);
  CWnd* label = GetDlgItem(text);
  const bool on = value != -1;
  if (track) track->EnableWindow(on);
  if (label) label->EnableWindow(on);
  char buffer[16] = "---";
  if (on) {
    std::snprintf(buffer, sizeof buffer, "%i", value);
    if (track) track->SendMessage(TBM_SETPOS, TRUE, value);
  }
  if (label) label->SetWindowText(buffer);
}

void CVideoMixerDlg::ShowLevels() {
  const auto mode = static_cast<uint32_t>((*m_settings)[clip::kMixMode]);
  const int first = FirstLevelField(mode), second = SecondLevelField(mode);
  ShowLevel(kFirstBar, kFirstText, first < 0 ? -1 : (*m_settings)[first]);
  ShowLevel(kSecondBar, kSecondText, second < 0 ? -1 : (*m_settings)[second]);
}

// Each button is tested by shared bits, not equality, so a mode word of 0 checks none of them.
void CVideoMixerDlg::CheckModes() {
  const auto mode = static_cast<uint32_t>((*m_settings)[clip::kMixMode]);
  for (const ModeButton& button : kModes)
    if (CWnd* control = GetDlgItem(button.id))
      control->SendMessage(BM_SETCHECK, (mode & button.mode) ? BST_CHECKED : BST_UNCHECKED, 0);
}

// The mode must be stored first, since both refresh calls read it back from the block.
void CVideoMixerDlg::ChooseMode(uint32_t mode) {
  (*m_settings)[clip::kMixMode] = static_cast<int32_t>(mode);
  ShowLevels();
  CheckModes();
}

// The position is asked from the trackbar because WM_VSCROLL carries it only for thumb messages,
// not for keys or clicks on the track. With kParametric the second slider writes kMixLevel2; in
// other modes its field is -1 and nothing is stored.
void CVideoMixerDlg::OnLevelMoved(int bar) {
  CWnd* track = GetDlgItem(bar);
  if (!track) return;
  const int position = static_cast<int>(track->SendMessage(TBM_GETPOS, 0, 0));
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%i", position);
  SetDlgItemText(bar == kFirstBar ? kFirstText : kSecondText, buffer);
  const auto mode = static_cast<uint32_t>((*m_settings)[clip::kMixMode]);
  const int field = bar == kFirstBar ? FirstLevelField(mode) : SecondLevelField(mode);
  if (field >= 0) (*m_settings)[field] = position;
}

BOOL CVideoMixerDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(static_cast<DWORD>(wParam));
  for (const ModeButton& button : kModes) {
    if (button.id != id) continue;
    ChooseMode(button.mode);
    return TRUE;
  }
  if (id == kSwapSources) {
    // The cast gives null for a null song or another kind of arrangement; the swap is then
    // skipped, but the wait and the refresh still run.
    if (auto* song = dynamic_cast<CTessoSetup*>(m_song)) song->SwapVideoSlots();
    // The engine exchanges them on its next frame.
    ::Sleep(200);
    CheckModes();
    return TRUE;
  }
  return CTessoDlg::OnCommand(wParam, lParam);
}

LRESULT CVideoMixerDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // A trackbar reports to its parent with its window handle in lParam; the window's own scroll bar
  // sends 0 there and is passed over.
  if (message == WM_VSCROLL && lParam) {
    const int id = ::GetDlgCtrlID(reinterpret_cast<HWND>(lParam));
    if (id == kFirstBar || id == kSecondBar) OnLevelMoved(id);
  }
  return CTessoDlg::WindowProc(message, wParam, lParam);
}

// The confirmed mode is written only here, so while the dialog is open it still holds the earlier
// choice.
void CVideoMixerDlg::OnOK() {
  (*m_settings)[clip::kConfirmedMixMode] = (*m_settings)[clip::kMixMode];
  CTessoDlg::OnOK();
}

void CVideoMixerDlg::OnCancel() {
  *m_settings = m_saved;
  CTessoDlg::OnCancel();
}
