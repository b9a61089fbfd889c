/*
 * Builds the console form of the transport bar from skin sections and turns its buttons into
 * commands for the main window. The Build methods each create one group and first destroy this
 * group's own leftover windows, so they can run again on a skin change. State is put into the
 * controls right after they are created: play state, master volume and the equalizer's check.
 * Skipping and closing are posted as WM_COMMAND, while the main window is looked up anew each time
 * since it may not exist.
 */
#include "video/transport/CTransportBarKDTWnd.h"

#include "foundation/text/ProgramText.h"
#include "playback/service/IMasterSound.h"
#include "playback/service/IPlaybackServices.h"
#include "playback/service/IPlaybackWindow.h"
#include "video/targets/IVideoMainWindow.h"
#include "playback/service/CMasterEqualiser.h"
#include "platform/mfc/CWinThread.h"
#include "platform/user/User.h"
#include "skin/controls/button/UniButtonFlags.h"
#include "ui/dialogs/IDialogKeyHandler.h"
#include "ui/tooltip/CTessoToolTip.h"

namespace {

constexpr UINT kPositionText = 15204, kVolumeText = 15203;
constexpr unsigned kCaptionStyle = 128;
constexpr int kTransportBarKDTWndLabelHeight = 12;
constexpr int kVolumeDefault = 63;
constexpr UINT kTransportBarKDTWndEqTip = 62847;
// The main window's steps through its active list.
constexpr UINT kSelectPreviousCommand = 6559, kSelectNextCommand = 6560;

// A control that was never created has no window and is passed over, so this also serves the first
// build.
void Destroy(CWnd& control) {
  if (control.GetSafeHwnd()) control.DestroyWindow();
}

}  // namespace

// The windows are destroyed here, while the control objects that wrap them are still whole.
CTransportBarKDTWnd::~CTransportBarKDTWnd() {
  for (CWnd* control : {static_cast<CWnd*>(&m_close), static_cast<CWnd*>(&m_masterEq),
                        static_cast<CWnd*>(&m_positionStatic), static_cast<CWnd*>(&m_volumeStatic)})
    Destroy(*control);
}

// The console's buttons are read from the bar's name and "TRANSPORT"
// joined directly, unlike its other groups.
void CTransportBarKDTWnd::BuildTransport() {
  Destroy(m_close);
  const CString section = m_barName + "TRANSPORT";
  const char* s = section.GetString();
  CreateSkinButton(s, "Play", m_play, kPlayId, RVB_STATUS, 0, nullptr);
  CreateSkinButton(s, "Stop", m_stop, kStopId, RVB_FLG_NONE, 0, nullptr);
  CreateSkinButton(s, "Close", m_close, kCloseId, RVB_FLG_NONE, 0, nullptr);
  // The play state can be shown only now that the Play button exists.
  const int song = CurrentSong();
  UpdatePlayState(song);
}

// The console's title waits for the main window instead of deck 0's name.
void CTransportBarKDTWnd::BuildDisplays() { CreateDisplays(); }

void CTransportBarKDTWnd::BuildStatics() {
  // Both captions go before either is created again, or the old windows would stay beside the new
  // ones.
  Destroy(m_positionStatic);
  Destroy(m_volumeStatic);
  const CString section = Section("TRANSPORT_STATICS");
  const char* s = section.GetString();
  CreateLabel(s, "Position", m_positionStatic, -1, kCaptionStyle, kTransportBarKDTWndLabelHeight, kPositionText);
  CreateLabel(s, "Volume", m_volumeStatic, -1, kCaptionStyle, kTransportBarKDTWndLabelHeight, kVolumeText);
}

// The order matters at the end: the equalizer button must exist before its check is set, as
// SetEqualizerChecked ignores a missing one.
void CTransportBarKDTWnd::BuildMasterSection() {
  Destroy(m_masterEq);
  const CString section = Section("TRANSPORT_MASTERSECTION");
  const char* s = section.GetString();
  CreateSkinButton(s, "SkipBack", m_skipBack, kSkipBackId, RVB_FLG_NONE, 0, nullptr);
  CreateSkinButton(s, "SkipFor", m_skipFor, kSkipForId, RVB_FLG_NONE, 0, nullptr);
  CreateSkinButton(s, "MasterEQ", m_masterEq, kMasterEqId, RVB_STATUS, 0, nullptr);
  // The knob stands where the master volume is.
  IPlaybackServices* playback = GetPlaybackServices();
  IMasterSound* sound = playback ? playback->GetMasterSound() : nullptr;
  // The stored volume is converted to a fader position first. Without playback services or a
  // master sound the knob starts at its default, 63.
  const int volume = sound ? static_cast<int>(CMasterEqualiser::FaderOfVolume(sound->GetMonitorVolume())) : kVolumeDefault;
  CreateKnob(s, "MainVolume", m_mainVolume, kMainVolumeId, 0, kVolumeMaximum, kVolumeDefault, volume);
  // With no main window the equalizer counts as hidden and the button starts unchecked.
  IVideoMainWindow* main = video::MainWindow();
  SetEqualizerChecked(main && main->IsEqualizerShown() ? TRUE : FALSE);
}

// Harmless before the button is built: the state is then dropped, and BuildMasterSection asks for
// the current one itself.
void CTransportBarKDTWnd::SetEqualizerChecked(BOOL state) {
  if (m_masterEq.GetSafeHwnd()) m_masterEq.SetCheck(state, TRUE);
}

// The step is made by the main window, which owns the active list; the bar only posts the command,
// with the notification code 0 a menu would give. Without a main window the click does nothing.
void CTransportBarKDTWnd::OnSkipBack() {
  if (IVideoMainWindow* main = video::MainWindow(); main && main->GetSafeHwnd())
    main->PostMessage(WM_COMMAND, MAKEWPARAM(kSelectPreviousCommand, 0), 0);
}

void CTransportBarKDTWnd::OnSkipForward() {
  if (IVideoMainWindow* main = video::MainWindow(); main && main->GetSafeHwnd())
    main->PostMessage(WM_COMMAND, MAKEWPARAM(kSelectNextCommand, 0), 0);
}

// The default answer to Close, replaced by bars that have their own host to tell. The command
// toggles the console, so it must be posted once per click.
void CTransportBarKDTWnd::OnClose() {
  CWnd* owner = GetEmbeddingParent();
  // A bar without a living embedding parent falls back to the playback window's owner.
  if (!owner || !owner->GetSafeHwnd()) owner = playback::GetWindowOwner();
  if (owner && owner->GetSafeHwnd()) owner->PostMessage(WM_COMMAND, MAKEWPARAM(kToggleConsoleCommand, 0), 0);
}

// Gives the equalizer button a tip of its own and leaves the tips of the other controls to the
// base.
LRESULT CTransportBarKDTWnd::OnToolTipNeedText(int id, NMHDR* notification, LRESULT* result) {
  auto* info = reinterpret_cast<NMTTDISPINFO*>(notification);
  CTessoToolTip* tip = GetTessoToolTip();
  // idFrom holds a window handle only when TTF_IDISHWND is set, so the flag is tested before the
  // handle is used to look up the control's id.
  if (!tip || !info || !(info->uFlags & TTF_IDISHWND) ||
      ::GetDlgCtrlID(reinterpret_cast<HWND>(info->hdr.idFrom)) != static_cast<int>(kMasterEqId))
    return CTransportBarWnd::OnToolTipNeedText(id, notification, result);
  // The main window is passed as key handler only if it is one; otherwise the cast gives null.
  tip->ShowControlTooltip(kMasterEqId, this, dynamic_cast<IDialogKeyHandler*>(AfxGetMainWnd()),
                          ProgramText(kTransportBarKDTWndEqTip, "EQ"));
  return 0;
}

BOOL CTransportBarKDTWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  // Only the low word, the control's id, is compared. Close is caught before the base sees it and
  // goes through the virtual OnClose, so each kind of console closes in its own way.
  if (LOWORD(static_cast<DWORD>(wParam)) == kCloseId) {
    OnClose();
    return TRUE;
  }
  return CTransportBarWnd::OnCommand(wParam, lParam);
}
