/*
 * Playback reports travel to the controls and slider moves travel back as seeks, with
 * m_updatingSlider keeping the first from setting off the second. OnDeckStarted, OnDeckStopped and
 * OnDeckPosition just post messages; WindowProc picks these up on the window's thread, where
 * ShowPlayState and FollowSong touch the controls. OnInitDialog starts the listening once the
 * window exists, and Unregister ends it, from WM_DESTROY or the destructor, whichever comes first.
 * The monitor is asked for by the layout callback or by OnInitDialog, both through CreateMonitor.
 */
#include "video/preview/CVideoPreviewDlg.h"

#include <algorithm>
#include <mutex>

#include "playback/service/IPlaybackController.h"
#include "video/targets/IVideoMainWindow.h"
#include "platform/user/ResourceTable.h"
#include "platform/gdi/Gdi.h"
#include "platform/user/User.h"
#include "playback/midi/CMidiSong.h"
#include "playback/player/CPlaylistPlayer.h"
#include "playback/setup/CTessoSetup.h"
#include "playback/setup/SongSlot.h"
#include "skin/controls/fader/CRV_Fader.h"
#include "skin/core/listeners/CRV_Sender.h"
#include "video/targets/CVideoTargetManager.h"

namespace {

using lumira::user::ResourceTable;

constexpr const char* kMonitorName = "IDC_VIDEO_MONITOR";

struct VideoPreviewNamedControl {
  const char* name;
  UINT id;
};
constexpr VideoPreviewNamedControl kVideoPreviewControls[] = {
    {kMonitorName, CVideoPreviewDlg::kMonitorId},     {"IDC_SLIDER_POS", CVideoPreviewDlg::kSliderId},
    {"IDC_BTN_VOLUME", CVideoPreviewDlg::kVolumeId},  {"IDC_BTN_REWIND", CVideoPreviewDlg::kRewindId},
    {"IDC_BTN_STOP", CVideoPreviewDlg::kStopId},      {"IDC_BTN_START", CVideoPreviewDlg::kStartId},
    {"IDC_BTN_FORWARD", CVideoPreviewDlg::kForwardId}, {"IDC_BTN_FULLSCREEN", CVideoPreviewDlg::kFullscreenId},
};

// Posting lets the click handler return before the main window acts. The button commands fit in 16
// bits, so the high word of wParam is 0, as for a menu choice. Without a main window the click
// does nothing.
void MainWindowCommand(UINT command) {
  IVideoMainWindow* window = video::MainWindow();
  if (window && window->GetSafeHwnd()) window->PostMessage(WM_COMMAND, command, 0);
}

}  // namespace

CVideoPreviewDlg::CVideoPreviewDlg(CWnd* parent) : CRVTessoDialog(kTemplateId, parent) {
  // The navigator's topic makes the page from its template by number.
  SetHelpName("VideoPreview");
  CRV_BeautyDialogDesigner::RegisterListener(static_cast<CRV_BeautyDialogDesignerListener*>(this), 0);
}

CVideoPreviewDlg::~CVideoPreviewDlg() {
  // The listeners go before the windows are torn down. If the page still has a window,
  // DestroyWindow below brings WM_DESTROY to this class's WindowProc, where Unregister runs again
  // and returns at once because m_listening is false.
  Unregister();
  CRV_BeautyDialogDesigner::UnregisterListener(static_cast<CRV_BeautyDialogDesignerListener*>(this));
  if (m_monitor.GetSafeHwnd()) m_monitor.DestroyWindow();
  if (GetSafeHwnd()) DestroyWindow();
}

BOOL CVideoPreviewDlg::CreatePage(CWnd* parent) {
  return CDialog::Create(kTemplateId, parent);
}

void CVideoPreviewDlg::RegisterControls() {
  for (const VideoPreviewNamedControl& control : kVideoPreviewControls)
    RegisterControl(control.name, static_cast<int>(control.id), nullptr, this);
}

CPlaylistPlayer* CVideoPreviewDlg::Player() const {
  IPlaybackController* controller = playback::GetController();
  return controller ? dynamic_cast<CPlaylistPlayer*>(controller->GetPlaylistPlayer()) : nullptr;
}

BOOL CVideoPreviewDlg::OnInitDialog() {
  CRVTessoDialog::OnInitDialog();
  // Without a layout the template's control marks the monitor's place.
  if (!m_monitor.GetSafeHwnd()) {
    RECT place{0, 0, 1, 1};
    // The template control's rectangle must be read before CreateMonitor destroys that control.
    // Without such a control the monitor starts as one pixel in the corner.
    if (CWnd* item = GetDlgItem(static_cast<int>(kMonitorId))) {
      item->GetWindowRect(&place);
      ScreenToClient(&place);
    }
    CreateMonitor(place);
  }
  if (CRV_Fader* slider = GetFaderItem(static_cast<int>(kSliderId))) {
    slider->CRV_FaderListenerAccu::RegisterListener(static_cast<CRV_FaderListener*>(this), 0);
    slider->SetRange(0, kSliderRange, 0);
    slider->SetValue(0, false, true);
  }
  if (IPlaybackController* controller = playback::GetController()) controller->AddListener(this);
  // Cleared before the player is listened to: a true left here would make OnDeckPosition drop
  // every report.
  m_followPosted = false;
  if (CPlaylistPlayer* player = Player()) player->AddListener(this);
  m_listening = true;
  m_monitor.Repaint();
  m_monitor.SetBackground(1, GetBackgroundColorRef());
  GetWindowRect(&m_initialRect);
  return TRUE;
}

void CVideoPreviewDlg::Unregister() {
  if (!m_listening) return;
  m_listening = false;
  if (CPlaylistPlayer* player = Player()) player->RemoveListener(this);
  if (IPlaybackController* controller = playback::GetController()) controller->RemoveListener(this);
  // The slider can be looked up only while the page has a window, which may be gone by the time
  // the destructor calls.
  if (CRV_Fader* slider = GetSafeHwnd() ? GetFaderItem(static_cast<int>(kSliderId)) : nullptr)
    slider->CRV_FaderListenerAccu::UnregisterListener(static_cast<CRV_FaderListener*>(this));
}

bool CVideoPreviewDlg::CreateMonitor(const RECT& position) {
  if (m_monitor.GetSafeHwnd()) {
    m_monitor.MoveWindow(&position, TRUE);
    return true;
  }
  // The monitor takes over the placeholder's id, so the placeholder goes first; otherwise two
  // children would answer to kMonitorId.
  if (CWnd* placeholder = GetDlgItem(static_cast<int>(kMonitorId))) placeholder->DestroyWindow();
  if (!m_monitor.CreateEx(0, AfxRegisterWndClass(0), "", WS_CHILD | WS_VISIBLE, position, this, kMonitorId))
    return false;
  m_monitor.Attach(this, 1);
  m_monitor.ShowWindow(SW_SHOW);
  return true;
}

void CVideoPreviewDlg::OnCreateUnknownWindow(const CRV_Sender&, const std::string& name, const std::string&,
                                             const RECT& position, bool, CWnd** window, int* id,
                                             CRVControlTemplateCacheEntry*) {
  if (name != kMonitorName || !CreateMonitor(position)) return;
  if (window) *window = &m_monitor;
  if (id) *id = static_cast<int>(kMonitorId);
}

void CVideoPreviewDlg::OnDestroyUnknownObject(const CRV_Sender&, const std::string& name, const RECT&, bool) {
  if (name == kMonitorName && m_monitor.GetSafeHwnd()) m_monitor.DestroyWindow();
}

// The proportional height is capped first and raised to the opening height last, so the opening
// height wins over the cap. With an opening of 320 by 240 and a width of 400, the proportional
// height is 300: out of 1000 available it stays 300, out of 500 the cap makes it 225 and the floor
// lifts it to 240.
int CVideoPreviewDlg::PreferredHeight(const RECT& opening, int width, int availableHeight) {
  const int openingWidth = opening.right - opening.left;
  const int openingHeight = opening.bottom - opening.top;
  if (openingWidth == 0 || width == 0) return 0;
  int height = static_cast<int>(static_cast<long long>(width) * openingHeight / openingWidth);
  height = std::min(height, static_cast<int>(availableHeight * 0.45));
  return std::max(height, openingHeight);
}

int CVideoPreviewDlg::GetPreferredHeight(int width, int availableHeight) const {
  return PreferredHeight(m_initialRect, width, availableHeight);
}

// ---- the player's reports, on the pump's thread ---------------------------------

void CVideoPreviewDlg::OnDeckStarted(int deck) {
  if (GetSafeHwnd()) PostMessage(kPlayStateMessage, 1, deck);
}

void CVideoPreviewDlg::OnDeckStopped(int deck) {
  if (GetSafeHwnd()) PostMessage(kPlayStateMessage, 0, deck);
}

void CVideoPreviewDlg::OnDeckPosition(int, LONGLONG) {
  // The exchange tests and sets the flag in one step, so further reports post nothing until
  // WindowProc clears it.
  if (!GetSafeHwnd() || m_followPosted.exchange(true)) return;
  // After a failed post no message will come to clear the flag, and the slider would stop
  // following.
  if (!PostMessage(kFollowMessage, 0, 0)) m_followPosted = false;
}

// ---- on the GUI thread ---------------------------------------------------------------

void CVideoPreviewDlg::ShowPlayState(bool started, int deck) {
  // A stop counts only from the deck that started last. When deck 0 plays, deck 1 starts and deck
  // 0 then stops, m_playingDeck is 1 and the start button stays checked.
  if (started) {
    m_playingDeck = deck;
    m_startChecked = true;
  } else if (deck == m_playingDeck) {
    m_startChecked = false;
  }
  CheckUniButtonItem(static_cast<int>(kStartId), m_startChecked ? TRUE : FALSE, TRUE);
}

void CVideoPreviewDlg::FollowSong() {
  // While this is set OnFaderPosChanged ignores changes; otherwise moving the slider along with
  // the song would seek in that song.
  m_updatingSlider = true;
  CPlaylistPlayer* player = Player();
  CTessoSetup* setup = player ? player->GetCurrentSetup() : nullptr;
  CRV_Fader* slider = GetFaderItem(static_cast<int>(kSliderId));
  if (setup && slider) {
    const LONGLONG position = setup->GetSongPosition();
    const LONGLONG start = setup->GetPlayStart();
    const LONGLONG end = setup->GetPlayEnd();
    // A slider without a range gets one from the song's length in tenths of a second: 180000 ms
    // gives 0 to 1800.
    if (slider->GetMinimum() == slider->GetMaximum())
      slider->SetRange(0, static_cast<long>(setup->GetPlayDurationMs() / 100), 0);
    if (end > start) {
      // With a play range from 10000 to 50000, position 20000 gives a share of 0.25, which is 50
      // on a slider from 0 to 200. The test above keeps the divisor positive.
      const double share = static_cast<double>(position - start) / static_cast<double>(end - start);
      const long value =
          static_cast<long>(share * (slider->GetMaximum() - slider->GetMinimum()) + slider->GetMinimum());
      slider->SetValue(value, true, true);
    }
  }
  m_updatingSlider = false;
}

void CVideoPreviewDlg::OnFaderPosChanged(const CRV_Sender& sender, long value, int) {
  if (m_updatingSlider || sender.GetExtra() != kSliderId) return;
  CPlaylistPlayer* player = Player();
  if (!player) return;
  // The song that plays may forbid jumps.
  for (int deck = 0; deck < CPlaylistPlayer::kDecks; ++deck) {
    CTessoSetup* setup = player->GetDeck(deck);
    const int state = setup ? setup->HasSongContent() : 0;
    // The first deck found in a playing state decides; if its header has kNoSeekFlag, the move is
    // dropped. With no deck playing the seek goes ahead.
    if (state != CMidiSong::kPlaying && state != CMidiSong::kPlayingRefresh && state != CMidiSong::kSpecialStart)
      continue;
    if (songslot::GetInt(setup->GetHeaderBlock(), songslot::kHeaderFlags) & kNoSeekFlag) return;
    break;
  }
  CRV_Fader* slider = GetFaderItem(static_cast<int>(kSliderId));
  const long maximum = slider ? slider->GetMaximum() : 0;
  if (maximum <= 0) return;
  // The ranges set by this page start at 0, so value over maximum is the share: 50 of 200 gives 25
  // percent.
  const float percent = static_cast<float>(value) * 100.0f / static_cast<float>(maximum);
  CTessoSetup* current = player->GetCurrentSetup();
  IPlaybackController* controller = playback::GetController();
  if (!current || !controller) return;
  // Held until the function returns, so that it covers the seek.
  const auto hold = controller->HoldSetupLock();
  current->SetPositionByPercent(percent);
}

BOOL CVideoPreviewDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  // The buttons act on their click; a press says nothing yet.
  if (HIWORD(wParam) == BN_CLICKED) {
    switch (LOWORD(wParam)) {
      case kVolumeId:
        MainWindowCommand(kVolumeCommand);
        return TRUE;
      case kRewindId:
        MainWindowCommand(kPreviousCommand);
        return TRUE;
      case kStopId:
        MainWindowCommand(kStopCommand);
        return TRUE;
      // The button's check does not change here; ShowPlayState sets it when the player reports
      // that a deck started or stopped.
      case kStartId:
        MainWindowCommand(kPlayCommand);
        return TRUE;
      case kForwardId:
        MainWindowCommand(kNextCommand);
        return TRUE;
      case kFullscreenId:
        if (IVideoMainWindow* window = video::MainWindow(); window && window->GetSafeHwnd())
          window->ShowVideoMonitor(1, 1);
        return TRUE;
      default:
        break;
    }
  }
  return CRVTessoDialog::OnCommand(wParam, lParam);
}

// While a song setup's video plays in the monitor, its rectangle stays out
// of the erase, so that the running picture does not flicker.
void CVideoPreviewDlg::EraseBackground(HDC dc) {
  IPlaybackController* controller = playback::GetController();
  if (!m_monitor.GetSafeHwnd() || !controller || controller->GetSetupMask() == 0) return;
  // When another window is the primary video target, the monitor's area is erased with the rest of
  // the page.
  if (CVideoTargetManager::GetInstance()->GetPrimaryWindow() != m_monitor.GetSafeHwnd()) return;
  RECT monitor{};
  m_monitor.GetWindowRect(&monitor);
  ScreenToClient(&monitor);
  ExcludeClipRect(dc, monitor.left, monitor.top, monitor.right, monitor.bottom);
}

LRESULT CVideoPreviewDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case kFollowMessage:
      // Cleared before FollowSong reads the position, so a report that arrives meanwhile can post
      // a new message and the newest position is not lost.
      m_followPosted = false;
      FollowSong();
      return 0;
    case kPlayStateMessage:
      ShowPlayState(wParam != 0, static_cast<int>(lParam));
      return 0;
    case WM_ERASEBKGND:
      EraseBackground(reinterpret_cast<HDC>(wParam));
      break;
    case WM_DESTROY:
      // At WM_DESTROY the child windows still exist, so the slider can still be found to take the
      // listener off.
      Unregister();
      if (m_monitor.GetSafeHwnd()) m_monitor.DestroyWindow();
      break;
    default:
      break;
  }
  return CRVTessoDialog::WindowProc(message, wParam, lParam);
}
