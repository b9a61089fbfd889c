// The video monitor's docked console and the displays that name the song
// the engine shows: the preset line, the link to the playing song and the
// switch of the video slots to the player's song.

#include <algorithm>
#include <cstdlib>
#include <string>

#include "engine/core/CEngineOverlays.h"
#include "engine/core/CVideoEngine.h"
#include "engine/thread/CVideoEngineThread.h"
#include "gfx/dib/CRV_DIB.h"
#include "playback/service/IPlaybackController.h"
#include "video/targets/IVideoMainWindow.h"
#include "platform/kernel/Errors.h"
#include "platform/user/User.h"
#include "playback/setup/CTessoSetup.h"
#include "skin/controls/button/CRV_UniButton.h"
#include "skin/controls/label/CRV_Static.h"
#include "video/monitor/CVideoMonitorDlg.h"
#include "video/transport/CTransportBarKDTVidMon.h"

namespace {

namespace vm = video_monitor;

constexpr char kConsoleSkinName[] = "VidMonAVConsole";
constexpr UINT kConsoleId = 3303;

IVideoMainWindow* ConsoleMain() {
  IVideoMainWindow* main = video::MainWindow();
  return main && main->GetSafeHwnd() ? main : nullptr;
}

IPlaybackController* ConsoleController() { return playback::GetController(); }

bool BothSongsEmpty() {
  IPlaybackController* controller = ConsoleController();
  return !controller || controller->AreSetupsEmpty();
}

// The decks play their films in their own player's window while one is
// marked and the engine's output is off.
bool DecksShowTheirVideo() {
  IPlaybackController* controller = ConsoleController();
  return controller && controller->GetSetupMask() != 0 && !video::IsEngineOutputOn();
}

}  // namespace

SIZE CVideoMonitorDlg::DeckFilmSize() {
  IPlaybackController* controller = ConsoleController();
  CTessoSetup* marked = DecksShowTheirVideo() ? controller->GetFirstMarkedSetup() : nullptr;
  // A deck that is loading is not waited for: the next layout asks again.
  if (!marked || marked->LockSetup(20) != WAIT_OBJECT_0) return SIZE{0, 0};
  int width = 0, height = 0;
  const BOOL known = marked->GetVideoFrameSize(width, height);
  marked->UnlockSetup();
  return known ? SIZE{width, height} : SIZE{0, 0};
}

ITransportBar* CVideoMonitorDlg::GetTransportBar() {
  return m_avConsole && m_avConsole->GetSafeHwnd() ? m_avConsole.get() : nullptr;
}

void CVideoMonitorDlg::ShowAVConsole(bool show) {
  if (CRV_UniButton* toggle = FindButton(kToggleAVConsoleId); toggle && show) toggle->SetCheck(TRUE, TRUE);
  if (!show) {
    if (m_avConsole && m_avConsole->GetSafeHwnd()) m_avConsole->SendMessage(WM_CLOSE, 0, 0);
    m_avConsole.reset();
    return;
  }
  if (!CWnd::GetSafeHwnd()) return;
  if (!m_avConsole) m_avConsole = std::make_unique<CTransportBarKDTVidMon>(this);
  if (!m_avConsole->GetSafeHwnd()) {
    if (!m_avConsole->CreateBar(this, kConsoleSkinName, kConsoleId)) {
      OutputDebugString("video monitor: the console could not be made\n");
      m_avConsole.reset();
      return;
    }
    m_avConsoleHeight = m_avConsole->GetBarHeight();
  }
  DockAVConsole();
  // The main window fills the console's displays for the song it shows.
  if (IVideoMainWindow* main = ConsoleMain())
    main->PostMessage(IPlaybackController::kRefreshSetupMessage, 0, static_cast<LPARAM>(CTransportBarWnd::CurrentSong()));
}

void CVideoMonitorDlg::DockAVConsole() { DockAVConsole(CWnd::GetSafeHwnd() && IsWindowVisible()); }

void CVideoMonitorDlg::DockAVConsole(bool shown) {
  if (!m_avConsole || !m_avConsole->GetSafeHwnd() || !CWnd::GetSafeHwnd()) return;
  // Shown first: a bar that comes takes its picture's size, which the
  // docking then overrides.
  const bool visible = m_avConsole->IsWindowVisible() != FALSE;
  if (shown != visible) m_avConsole->ShowWindow(shown ? SW_SHOWNOACTIVATE : SW_HIDE);
  RECT monitor;
  GetWindowRect(&monitor);
  // Past its pictures the console would have nothing to show.
  const CRV_DIB* picture = m_avConsole->GetImage(1);
  int width = monitor.right - monitor.left;
  if (picture && picture->GetWidth() > 0) width = std::min(width, picture->GetWidth());
  ::SetWindowPos(m_avConsole->GetSafeHwnd(), nullptr, monitor.left, monitor.bottom, width, m_avConsoleHeight,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

void CVideoMonitorDlg::FollowActiveSetup() {
  const bool exists = m_avConsole && m_avConsole->GetSafeHwnd();
  switch (vm::ConsoleAfterSetupChange(m_avConsoleWanted, exists, BothSongsEmpty(), IsWindowVisible() != FALSE)) {
    case vm::ConsoleStep::kShow:
      ShowAVConsole(true);
      break;
    case vm::ConsoleStep::kClose:
      ShowAVConsole(false);
      break;
    case vm::ConsoleStep::kKeep:
      break;
  }
}

std::string CVideoMonitorDlg::GetPresetInfoText() const {
  const PlacedLabel& info = m_sourceLabels[3];
  return info.label && info.label->GetSafeHwnd() ? std::string(info.label->GetText().GetString()) : std::string();
}

void CVideoMonitorDlg::SetPresetInfoText(const char* text) {
  const std::string shown = text ? text : "";
  if (const PlacedLabel& info = m_sourceLabels[3]; info.label && info.label->GetSafeHwnd() && GetPresetInfoText() != shown) {
    info.label->SetText(shown.c_str(), false);
    info.label->Invalidate();
  }
  // The checks that follow the song the engine shows.
  CVideoEngine* engine = CVideoEngineThread::GetEngine();
  if (!engine) return;
  const bool own = engine->IsOwnSetupActive();
  if (CRV_UniButton* global = FindButton(kSwitchGlobalId)) global->SetCheck(!own, TRUE);
  if (CRV_UniButton* tags = FindButton(kShowID3Id))
    tags->SetCheck((engine->GetOverlayFlags() & CEngineOverlays::kTags) != 0, TRUE);
  // The light and the button show the link: on while the engine shows the
  // player's song rather than its own arrangement.
  for (UINT id : {kSignalLinkToAudioId, kLinkToAudioId})
    if (CRV_UniButton* link = FindButton(id)) link->SetCheck(!own, TRUE);
}

std::string CVideoMonitorDlg::SetupName() {
  CVideoEngine* engine = CVideoEngineThread::GetEngine();
  if (!engine) return std::string();
  // A player's song (or a deck that shows its film itself) is named by its
  // deck; the engine's own arrangement by its preset.
  std::string name = engine->IsOwnSetupActive() && !DecksShowTheirVideo() ? engine->GetActiveSetupName() : std::string();
  if (!name.empty()) return name;
  const bool second = CTransportBarWnd::CurrentSong() == 1;
  if (DecksShowTheirVideo()) return second ? "Video B" : "Video A";
  return second ? "Playing setup B" : "Playing setup A";
}

std::string CVideoMonitorDlg::PresetTypeText() {
  CVideoEngine* engine = CVideoEngineThread::GetEngine();
  if (!engine) return std::string();
  IPlaybackController* controller = ConsoleController();
  const bool own = engine->IsOwnSetupActive();
  const bool second = !own && controller && controller->GetSetup(1) &&
                      engine->GetActiveSetup() == static_cast<IVideoArrangement*>(controller->GetSetup(1));
  return video_monitor::PresetTypeText(DecksShowTheirVideo(), controller ? controller->GetSetupMask() : 0, own, second,
                                       CVideoEngine::GetSourceModeName(engine->GetSourceMode()));
}

void CVideoMonitorDlg::RefreshSetupDisplays() {
  if (CVideoEngineThread::GetEngine()) SetPresetInfoText(SetupName().c_str());
}

void CVideoMonitorDlg::LinkToAudio() {
  CVideoEngine* engine = CVideoEngineThread::GetEngine();
  // Refused without a word while the decks show their films themselves.
  if (!engine || DecksShowTheirVideo()) return;
  if (engine->IsOwnSetupActive())
    engine->ConnectToPlayingSong(this);
  else
    engine->TakeOwnSetup();
  CVideoEngineThread::Wake();
  RefreshSetupDisplays();
}

void CVideoMonitorDlg::SwitchGlobal() {
  CVideoEngine* engine = CVideoEngineThread::GetEngine();
  if (!engine) return;
  auto* shown = dynamic_cast<CTessoSetup*>(engine->GetActiveSetup());
  CTessoSetup* current = CTransportBarWnd::Deck(CTransportBarWnd::CurrentSong());
  if (shown && current && shown != current) {
    current->CopyVideoSlots(*shown);
    engine->SetRedraw();
    CVideoEngineThread::Wake();
  }
  RefreshSourceDisplays();
}
