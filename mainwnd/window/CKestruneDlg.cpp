#include "mainwnd/window/CKestruneDlg.h"
#include "mainwnd/window/CMasterEQDlg.h"
#include "video/transport/ITransportBar.h"
#include "mainwnd/window/SetupTimeDisplay.h"
#include "playback/service/IPlaybackServices.h"
#include "mainwnd/window/CMasterDropTarget.h"

#include "app/shortcuts/CRoutableCmd.h"
#include "app/shortcuts/CKeyToCommandMap.h"
#include "platform/base/CRT.h"
#include "platform/files/FileApi.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/skinlists/CSkinImageListMgr.h"
#include "app/startup/CDelayedInitialization.h"
#include "app/startup/IApplicationCalls.h"
#include "app/startup/IDelayedStartServices.h"
#include "app/sync/CSynchronizerRegistry.h"
#include "browser/database/CDBBaseListbox.h"
#include "browser/explorer/CExplorerListBox.h"
#include "browser/explorer/ExplorerPaths.h"
#include "browser/explorer/ExplorerStartFolder.h"
#include "browser/explorer/WorkHistory.h"
#include "browser/items/CYVTessoItem.h"
#include "browser/stores/CBrowseFileInfo.h"
#include "browser/stores/CBrowseHistoryList.h"
#include "mainwnd/window/CNavigatorSelection.h"
#include "mainwnd/window/IExplorerTab.h"
#include "mainwnd/window/ICameraImportDialog.h"
#include "mediadb/filters/CDatabaseFilter.h"
#include "browser/lists/CTessoBaseListbox.h"
#include "foundation/text/ProgramText.h"
#include "browser/stores/CFavoritenList.h"
#include "files/manager/FileChangeNotification.h"
#include "foundation/config/CConfigurationManager.h"
#include "foundation/ini/CRVIniFile.h"
#include "foundation/usage/CCRMDataManager.h"
#include "mainwnd/controller/CTessoMain.h"
#include "app/skin/MenuSkin.h"
#include "app/skin/SkinSystemColours.h"
#include "app/skin/SurfaceIni.h"
#include "mainwnd/window/CHelpWizardCtrl.h"
#include "ui/tooltip/CTessoToolTip.h"
#include "mainwnd/window/IFileInfoPages.h"
#include "app/mode/IMainWindowHost.h"
#include "mainwnd/window/MainWindowCounters.h"
#include "mainwnd/window/MainWindowPlacement.h"
#include "mainwnd/window/MissingResourceException.h"
#include "platform/kernel/Errors.h"
#include "platform/kernel/Modules.h"
#include "platform/mfc/CWinApp.h"
#include "mediadb/scan/MediascanProgress.h"
#include "skin/controls/button/CRV_UniButton.h"
#include "skin/treelist/CRV_RVTLCBaseListbox.h"
#include "thumbs/thumbnail/CThumbSizeUnit.h"
#include "ui/progress/CProgressMessageDlg.h"
#include "ui/info/InfoMessageBox.h"
#include "ui/tooltip/ToolTipLinkBitmaps.h"

namespace {

std::atomic<CKestruneDlg*> g_mainDlg{nullptr};
// The rendering thread that answered the handshake: a later window of the
// same run does not ask again.
std::atomic<DWORD> g_handshakenEngine{0};

constexpr UINT kEngineHandshake = 1347;
constexpr DWORD kEngineHandshakeWaitMs = 20000;

// The child windows whose places the main window keeps.
constexpr int kChildWindows[3] = {664, 2978, 2990};

}  // namespace

CKestruneDlg::CKestruneDlg(UINT templateId, CWnd* parent) : CRVTessoDialog(templateId, parent) {
  m_icon = LoadIcon(GetModuleHandle(nullptr), MAKEINTRESOURCE(kWindowIcon));
  m_dragCursor = LoadCursor(GetModuleHandle(nullptr), MAKEINTRESOURCE(kDragCursor));
  if (!m_icon || !m_dragCursor)
    throw new CMissingResourceException(ProgramText(kMissingResourceText, "Could not find a required resource.").GetString());
  m_rememberWindowState = true;
  CRV_BeautyDialogDesigner::RegisterListener(static_cast<CRV_BeautyDialogDesignerListener*>(&m_designerHooks), 0);
  m_designerHooks.SetActiveListSource(
      [this] { return dynamic_cast<CTessoBaseListbox*>(GetListbox(GetActiveListIdOrExplorer())); });
  RegisterCommands();
  MainWindowCounters& counters = MainWindowCounters::Instance();
  counters.showDestinationNavigator.Load();
  if (counters.showDestinationNavigator)
    ++counters.playlistOpen;
  else
    ++counters.playlistClose;
}

CKestruneDlg::~CKestruneDlg() {
  CRV_BeautyDialogDesigner::UnregisterListener(static_cast<CRV_BeautyDialogDesignerListener*>(&m_designerHooks));
  ClearMainDlg();
  CListenerAccu<IKestruneDlg>::RemoveAllListeners();
}

void CKestruneDlg::ClearMainDlg() {
  CKestruneDlg* self = this;
  g_mainDlg.compare_exchange_strong(self, nullptr);
  if (CWinApp* app = AfxGetApp(); app && app->m_pMainWnd == this) app->m_pMainWnd = nullptr;
}

CKestruneDlg* CKestruneDlg::GetMainDlg() { return g_mainDlg.load(); }

// Lent only while the window is up: a panel's tip asked for during the
// teardown finds none.
IDialogKeyHandler* CKestruneDlg::GetTooltipHandler() { return m_ready ? &m_keys : nullptr; }

void CKestruneDlg::HandshakeWithRenderingEngine(IMainWindowHost* host) {
  const DWORD engine = host ? host->GetRenderingThreadId() : 0;
  if (!engine || g_handshakenEngine.load() == engine) return;
  Announce("Load video output devices");
  HANDLE ready = CreateEvent(nullptr, FALSE, FALSE, nullptr);
  if (!ready) return;
  if (!PostThreadMessage(engine, kEngineHandshake, reinterpret_cast<WPARAM>(ready), 0)) {
    CloseHandle(ready);
    return;
  }
  g_handshakenEngine = engine;
  if (WaitForSingleObject(ready, kEngineHandshakeWaitMs) == WAIT_OBJECT_0) {
    OutputDebugString("main window: the rendering engine answered the handshake\n");
    CloseHandle(ready);
  } else {
    // The engine may still set the event: it stays open, so that its handle
    // never names another object.
    OutputDebugString("main window: the rendering engine did not answer within 20 s\n");
  }
}

void CKestruneDlg::Announce(const char* text) {
  if (IMainWindowHost* host = GetMainWindowHost()) host->SetSplashText(text);
}

BOOL CKestruneDlg::OnInitDialog() {
  IMainWindowHost* host = GetMainWindowHost();
  Announce("Show program");
  ApplySkinSystemColours();
  SetSkinMenuLook("MAINMENU");
  CRVTessoDialog::OnInitDialog();
  PlaceOnScreen();

  m_splitterFrame.Create(this, RECT{0, 0, 1, 1}, 0, 4, 1);
  if (m_splitterFrame.GetSafeHwnd()) {
    m_listArea.Create(&m_splitterFrame, kListArea);
    m_listArea.EnablePicturePanel();
    m_listArea.SetBackgroundColor(GetSurfaceColor("LISTBOX_2950", "BackgroundColor", RGB(47, 51, 59)));
  }
  {
    CRVIniFile user;
    GetConfigurationManager()->GetUserSettings(user);
    m_listBackground = user.GetInt("MainScreenListboxBg", "Main", -1);
  }
  CSkinImageListMgr::GetInstance()->SetSkinFolder(GetMainSkinPath());
  g_mainDlg = this;
  // The application's main window from here on: dialogs and boxes without
  // a parent of their own belong to it, the questions of workers are shown
  // through it, and the database's new-file events come to it.
  if (CWinApp* app = AfxGetApp()) app->m_pMainWnd = this;
  m_browserServices.Register();
  m_zipCommands.Register();
  m_progressService.Register();
  m_filesListServices.Register();
  m_listHost.Register();
  m_dropTarget = new CMasterDropTarget(*this);
  m_dropTarget->AddRef();
  m_presence.Register();
  LoadToolTipLinkBitmaps();

  Announce("Load graphical user interface");
  Announce("Show graphical user interface");
  // The explorer lists with the program's setting for commentary files.
  CExplorerListBox::SetHideAudioComments(HidesCommentaryFiles());
  CTessoMain* controller = CTessoMain::GetInstance();
  if (controller) controller->SetActiveListId(2950);
  SendMessage(WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(m_icon));
  SendMessage(WM_SETICON, ICON_SMALL, 0);
  if (host) SetWindowText(host->GetCaption());
  for (int setup = 0; setup < 2; ++setup) RefreshSetupDisplays(setup, 0);
  UpdateStatusBar();
  m_ready = true;
  if (IPlaybackServices* playback = GetPlaybackServices())
    if (IPlayEngine* engine = playback->GetPlayEngine()) engine->SetOwnerWindow(GetSafeHwnd());

  if (controller && GetListbox(controller->GetActiveListId()))
    ActivateList(controller->GetActiveListId(), 0, false);
  else
    ActivateNextList();

  Announce("Init shortcuts");
  InitShortcuts();
  Announce("Show graphical user interface");
  Announce("Initial favorites");
  GetFavoritenList().Load();
  Announce("init transport bar");
  if (host) host->SetTransportBarSetting(host->GetSettingInt("GUI", "_TransportBar", 0));
  if (host) host->CloseSplash();

  m_splitterFrame.LoadState();
  LayoutMainArea();
  EnableDialogHelp(true);
  GetSynchronizerRegistry().SetTarget(m_hWnd, kInvokeMessage);
  SetFileChangeTarget(m_hWnd);
  m_cameraEvents.Attach(m_hWnd);
  RegisterPeerMessages();
  HandshakeWithRenderingEngine(host);
  // From here a later start's path can be opened in the explorer list.
  Announce("Start content check");
  if (host) host->StartInstanceReceiver();
  m_initialised = true;
  m_presence.SetInitialized(true);
  m_commandTarget.Register();
  CListenerAccu<IKestruneDlg>::ForEachLocked([this](IKestruneDlg* listener) { listener->OnMainWindowReady(this); });
  // The display timer runs only while the thumbnails' size moves towards
  // its target: an idle window must not wake twenty times a second.
  if (!CThumbSizeUnit::Instance().IsAnimationDone()) m_displayTimer = SetTimer(kDisplayTimer, kDisplayPeriod);
  m_housekeepingTimer = SetTimer(kHousekeepingTimer, kHousekeepingPeriod);
  ReadOemTextOfSkin();
  DeliverPendingClose();
  return 0;
}

void CKestruneDlg::GetWindowStateKey(CString& section, CString& key) const {
  section = "Windows";
  key = "MainDialog";
}

void CKestruneDlg::PlaceOnScreen() {
  CRect now;
  GetWindowRect(&now);
  const SIZE screen{GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  const RECT saved = m_windowState.m_rect;
  const RECT chosen = ChooseMainWindowRect(saved, screen, SIZE{now.Width(), now.Height()});
  // A remembered place that still shows was taken by the dialog base,
  // together with a maximised state.
  if (CRect(chosen) == CRect(saved)) return;
  SetWindowPos(nullptr, chosen.left, chosen.top, chosen.right - chosen.left, chosen.bottom - chosen.top,
               SWP_NOZORDER | SWP_NOACTIVATE);
}

void CKestruneDlg::RequestClose() {
  std::lock_guard guard(m_closeLock);
  m_closeFromOutside = true;
  if (m_initialised && m_hWnd)
    PostMessage(WM_CLOSE, 0, 0);
  else
    m_closePending = true;
}

void CKestruneDlg::DeliverPendingClose() {
  std::lock_guard guard(m_closeLock);
  if (m_closePending) PostMessage(WM_CLOSE, 0, 0);
  m_closePending = false;
}

BOOL CKestruneDlg::PreTranslateMessage(MSG* message) {
  // Typing in a text field never fires a shortcut (Backspace deletes, a
  // letter is typed).
  const bool key = message && (message->message == WM_KEYDOWN || message->message == WM_KEYUP ||
                               message->message == WM_SYSKEYDOWN || message->message == WM_SYSKEYUP);
  // The skin author's design keys come before the shortcuts, which take
  // every key the window gets.
  if (message && message->message == WM_KEYDOWN && OnDesignerKey(static_cast<UINT>(message->wParam))) return TRUE;
  if (message && !(key && IsTextInputFocused()) && m_keys.PreTranslateMessage(*message)) return TRUE;
  if (message && message->message == WM_MOUSEWHEEL && RouteMouseWheel(*message)) return TRUE;
  return CRVTessoDialog::PreTranslateMessage(message);
}

// The wheel reaches the focus window; the user means the window under the
// cursor, else the active list.
bool CKestruneDlg::RouteMouseWheel(const MSG& message) {
  const POINT screen{static_cast<short>(LOWORD(message.lParam)), static_cast<short>(HIWORD(message.lParam))};
  if (HWND under = ::WindowFromPoint(screen)) {
    POINT client = screen;
    ::ScreenToClient(under, &client);
    const LPARAM at = MAKELPARAM(static_cast<WORD>(client.x), static_cast<WORD>(client.y));
    if (::SendMessage(under, WM_MOUSEWHEEL, message.wParam, at) == 0) return true;
    if (under == GetVideoMonitor()) return ::SendMessage(under, WM_MOUSEWHEEL, message.wParam, message.lParam) == 0;
  }
  CTessoMain* controller = CTessoMain::GetInstance();
  CRV_RVTLCBaseListbox* active = controller ? GetListbox(controller->GetActiveListId()) : nullptr;
  if (!active || !active->GetSafeHwnd()) return false;
  return active->SendMessage(WM_MOUSEWHEEL, message.wParam, message.lParam) == 0;
}

LRESULT CKestruneDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  bool handled = false;
  LRESULT result = 0;
  if (message >= WM_USER) {
    result = OnRegisteredMessage(message, wParam, lParam, handled);
    if (!handled) result = OnPrivateMessage(message, wParam, lParam, handled);
  } else {
    result = OnStandardMessage(message, wParam, lParam, handled);
  }
  if (handled) return result;
  return CRVTessoDialog::WindowProc(message, wParam, lParam);
}

// How long the user waited from the program's start to its window.
void CKestruneDlg::CountElapsedTime() {
  LONG runSeconds = 0, cpuSeconds = 0;
  if (CCRMDataManager::GetRunTimes(runSeconds, cpuSeconds))
    ++MainWindowCounters::Instance().StartUpCounter(static_cast<int>(runSeconds));
}

// Once the window stands: the scan jobs a previous run left go on (and the
// copies of an import it was killed in are recorded), the
// first window takes the command line's request and welcomes a new user.
void CKestruneDlg::ProcessFirstVisibleTick() {
  CountElapsedTime();
  ResumeUnfinishedScan();
  if (ICameraImportDialog* import = GetCameraImportDialog()) import->RecordInterruptedImports();
  // A "/k" start opens the import window over the standing main window.
  if (TakeImportAtStart()) PostMessage(WM_COMMAND, kCameraImportCommand, 0);
  // The work that can wait runs a few seconds later on a thread of its own
  // (it deletes itself), once per run of the program.
  CTessoMain* controller = CTessoMain::GetInstance();
  // The later questions of the start keep quiet when one was asked here.
  bool prompted = false;
  if (controller && controller->IsFirstPass()) {
    ProcessStartupRequests();
    if (AskAboutSeveralUsers()) return;
    prompted = ShowStartupIniNotice() || ShowFirstStartDialog();
    OutputDebugString("main window: the start-up requests are done\n");
  }
  // "Always on top" as the last window left it.
  if (IMainWindowHost* host = GetMainWindowHost(); host && host->GetSettingInt("Setup", "TopMost", 0) != 0)
    if (!IsAlwaysOnTop()) ToggleAlwaysOnTop();
  if (GetDelayedStartServices() && controller && controller->IsFirstPass()) new CDelayedInitialization(prompted ? 1 : 0);
}

bool CKestruneDlg::IsAlbumMode() const { return false; }

void CKestruneDlg::SwitchMode(int mode) {
  IMainWindowHost* host = GetMainWindowHost();
  if (!host || mode == host->GetCurrentMode()) return;
  host->SetNextMode(mode);
  CRVTessoDialog::OnOK();
}

void CKestruneDlg::StoreListState() {
  for (int id = kFirstListId; id <= kLastListId; ++id)
    if (auto* list = dynamic_cast<CTessoBaseListbox*>(GetListbox(id))) list->SaveListState(nullptr, "");
}

CRV_RVTLCBaseListbox* CKestruneDlg::ActivateList(int, int, bool) { return nullptr; }

void CKestruneDlg::CountPlaylistTab() { ++MainWindowCounters::Instance().tabPlaylists; }

// The explorer tab and the camera view hold the lists of the base window;
// neither is part of the program yet.
CRV_RVTLCBaseListbox* CKestruneDlg::GetListbox(int) { return nullptr; }

bool CKestruneDlg::ApplyBrowseInfo(int listId, void* state) {
  if (!state) return false;
  auto* explorer = dynamic_cast<CExplorerListBox*>(GetListbox(CNavigatorSelection::kExplorer));
  // GetFilter hands out an untyped state: which kind it is follows from
  // the list that made it.
  if (listId == CNavigatorSelection::kCategories || listId == CNavigatorSelection::kCalendar) {
    auto* filter = static_cast<CDatabaseFilter*>(state);
    const bool shown = explorer && explorer->ShowDatabaseFilter(filter, TRUE);
    filter->Release();
    return shown;
  }
  auto* entry = static_cast<CBrowseFileInfo*>(state);
  const bool shown = explorer && BrowseTo(entry);
  entry->Release();
  return shown;
}

int CKestruneDlg::BrowseTo(CBrowseFileInfo* entry) {
  if (!GetSafeHwnd()) return 0;
  KillTimer(kBrowseRetryTimer);
  auto* explorer = dynamic_cast<CExplorerListBox*>(GetListbox(CNavigatorSelection::kExplorer));
  if (!explorer) explorer = dynamic_cast<CExplorerListBox*>(ActivateList(CNavigatorSelection::kExplorer, 0, false));
  if (!explorer || !entry) {
    if (explorer) explorer->Refresh();
    SetTimer(kBrowseRetryTimer, kBrowseRetryMs, nullptr);
    return 0;
  }
  if (!explorer->BrowseTo(entry)) return 0;
  SetInfoText(kExplorerPathText, entry->GetDisplayText());
  return 1;
}

void CKestruneDlg::OnBrowseRetryTimer() {
  KillTimer(kBrowseRetryTimer);
  auto* explorer = dynamic_cast<CExplorerListBox*>(GetListbox(CNavigatorSelection::kExplorer));
  CBrowseHistoryList* history = GetBrowseHistory();
  if (!explorer || !history) {
    if (auto* database = dynamic_cast<CDBBaseListbox*>(GetListbox(2954))) database->Refill();
    return;
  }
  CBrowseFileInfo* entry = history->FindLastNotOfList(CNavigatorSelection::kCategories);
  if (!entry || !explorer->BrowseTo(entry)) explorer->NavigateTo(CExplorerStartFolder::Get(), nullptr);
  SetInfoText(kExplorerPathText, explorer->GetDisplayPath().GetString());
}

void CKestruneDlg::OnExplorerFolderChanged(CExplorerListBox* list) {
  const char* path = list ? list->GetCurrentPathText() : nullptr;
  // Only a folder on a drive is work: no drive list, no database view, no
  // place of the network that went away.
  if (!path || !*path || !IsRealExplorerPath(path) || IsUPnPPath(path)) return;
  const DWORD attributes = GetFileAttributes(path);
  if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY)) return;
  SyncFolderList(path, CNavigatorSelection::kExplorer);
}

bool CKestruneDlg::SyncFolderList(const char* folder, int listId) {
  if (listId != CNavigatorSelection::kExplorer || !folder || !*folder) return false;
  CBrowseHistoryList* work = GetWorkHistoryList();
  if (!work || !work->AddPath(folder, listId, nullptr)) return false;
  if (auto* tree = dynamic_cast<CExplorerListBox*>(GetListbox(CNavigatorSelection::kDesktopTree)))
    tree->RefreshWorkHistoryNode();
  return true;
}

bool CKestruneDlg::SyncFolderListOfFile(const std::string& file, int listId) {
  const size_t slash = file.find_last_of('\\');
  // The folder with its closing backslash, as the explorer names places.
  return slash != std::string::npos && SyncFolderList(file.substr(0, slash + 1).c_str(), listId);
}

int CKestruneDlg::GetExplorerListId() {
  CRV_RVTLCBaseListbox* list = GetExplorerList();
  return list && list->GetSafeHwnd() ? list->GetDlgCtrlID() : 0;
}

void CKestruneDlg::OnSizeHook(UINT, int, int) { LayoutMainArea(); }

// The skinned dialog keeps no place of its own while maximised.
bool CKestruneDlg::OnMoveHook(int, int) { return !IsZoomed(m_hWnd); }

void CKestruneDlg::LayoutMainArea() {
  CWnd* area = GetDlgItem(kMainArea);
  if (!area || !m_splitterFrame.GetSafeHwnd()) return;
  RECT rect;
  area->GetWindowRect(&rect);
  ScreenToClient(&rect);
  area->ShowWindow(SW_HIDE);
  m_splitterFrame.MoveWindow(&rect, TRUE);
  // The second pane holds the destination navigator, shown only in album
  // mode.
  m_splitterFrame.SetPaneWindows(GetMainPane(), GetDestinationPane());
  m_splitterFrame.SetCollapsed(!IsAlbumMode());
  InvalidateRect(&rect, FALSE);
}

CWnd* CKestruneDlg::GetMainPane() { return m_listArea.GetSafeHwnd() ? &m_listArea : nullptr; }

void CKestruneDlg::InitShortcuts() {
  m_keys.InitShortcuts(m_hWnd);
  m_keys.SetHistoryName([this](bool back) {
    CBrowseHistoryList* history = GetBrowseHistory();
    const char* place = history ? history->PeekText(back ? TRUE : FALSE) : nullptr;
    return std::string(place ? place : "");
  });
}

std::string CKestruneDlg::GetKeysTextOfCommand(const char* commandName) {
  if (!commandName) return {};
  CKeyToCommandMap& map = m_keys.GetKeyToCommandMap();
  for (size_t i = 0; i < map.GetCommandCount(); ++i)
    if (const CRoutableCmd* command = map.GetCommand(i); command && _stricmp(command->GetName(), commandName) == 0)
      return m_keys.GetKeysText(command);
  return {};
}

// The transport bar that shows the setups is the video monitor's or the
// full-screen view's; until one is shown the texts stay with the window.
// The bar reads the setup's position itself.
void CKestruneDlg::SetPositionValue(int setup, int, bool) {
  if (ITransportBar* bar = FindTransportBar(); bar && (setup == 0 || setup == 1)) bar->UpdatePosition(setup, TRUE);
}

void CKestruneDlg::SetElapsedTimeText(int setup, const char* text, bool force) {
  if (setup != 0 && setup != 1) return;
  m_elapsedTimes[setup] = text ? text : "";
  if (ITransportBar* bar = FindTransportBar())
    bar->SetTimeText(setup, m_elapsedTimes[setup].c_str(), force ? TRUE : FALSE);
}

// The elapsed time is the setup's clock; without a player there is no setup
// and nothing to show.
void CKestruneDlg::OnSetupChanged(int, int setup) {
  if (setup != 0 && setup != 1) return;
  SetPositionValue(setup, 0, false);
}

// Title, times, position and play state come from the setup's song.
void CKestruneDlg::ShowCurrentItemInfo() {
  IFileInfoPages* pages = GetFileInfoPages();
  if (!pages || !pages->HasPages()) return;
  CTessoMain* controller = CTessoMain::HasInstance() ? CTessoMain::GetInstance() : nullptr;
  CYVTessoItem* item = nullptr;
  for (int listId : {controller ? controller->GetActiveListId() : 0, 2950, 2954}) {
    CRV_RVTLCBaseListbox* list = listId ? GetListbox(listId) : nullptr;
    if (list && (item = dynamic_cast<CYVTessoItem*>(list->GetCaretItem()))) break;
  }
  pages->ShowItemInAll(item);
  pages->ShowFileInAll(item ? item->GetFileInfo(FALSE) : nullptr);
}

SIZE CKestruneDlg::GetThumbnailSizeAlt() const {
  const int side = CThumbSizeUnit::Instance().GetCurrentSize();
  return SIZE{side, side};
}

UINT CKestruneDlg::SelectListTab(UINT commandId) {
  UINT previous = 0;
  for (UINT id : kListTabs) {
    CRV_UniButton* button = GetUniButtonItem(static_cast<int>(id));
    if (!button) continue;
    if (!previous && id != commandId && IsUniButtonItemChecked(static_cast<int>(id))) previous = id;
    CheckUniButtonItem(static_cast<int>(id), id == commandId, TRUE);
  }
  return previous ? previous : kListTabs[0];
}

void CKestruneDlg::SelectViewButton(UINT commandId) {
  SelectListTab(commandId);
  if (commandId == kExplorerListTab && !IsExplorerTabInMode(0)) {
    ActivateList(2950, 0, true);
  } else if (commandId == kDatabaseListTab && !IsExplorerTabInMode(1)) {
    ActivateList(2954, 7, true);
    ++MainWindowCounters::Instance().databaseTab;
  }
}

void CKestruneDlg::SwitchView(int mode) {
  if (mode < 0 || mode > 6) return;
  const int listId = m_listArea.GetCurrentListId();
  if (listId != 2950 && listId != 2954) return;
  auto* list = dynamic_cast<CTessoBaseListbox*>(m_listArea.GetList(listId));
  if (!list) return;
  if (listId == 2954 && mode >= 2 && mode <= 4) {
    InfoMessageBox(ProgramText(kNoMiniatureViewText, "Database structures cannot be shown in the miniature view."), 0,
                   MB_OK | MB_ICONINFORMATION, -1, this, nullptr);
    return;
  }
  const int previous = list->GetViewType();
  if (previous == mode) return;
  list->SetViewType(mode);
  // The strip view stands under the picture panel: the area lays out anew.
  if (mode == 4 || previous == 4) m_listArea.Relayout();
  if (mode == 4 && listId == 2950) ShowStripPhoto(*list);
}

void CKestruneDlg::SetInfoText(int id, const char* text) {
  if (id != kListLabel && id != kTitleLabel) return;
  if (CWnd* label = GetDlgItem(kTitleLabel)) {
    label->SetWindowText(text ? text : "");
    label->Invalidate();
  }
}

CString CKestruneDlg::GetInfoText(int) { return CString(); }

CWindowPosAndState* CKestruneDlg::GetWindowPosAndState(int id) {
  for (int i = 0; i < 3; ++i)
    if (kChildWindows[i] == id) return &m_childPositions[i];
  return nullptr;
}

bool CKestruneDlg::GetBitmapWndPlacement(int id, RECT& rect) {
  const CWindowPosAndState* place = GetWindowPosAndState(id);
  if (!place || place->m_rect.IsRectEmpty()) return false;
  rect = place->m_rect;
  return true;
}

void CKestruneDlg::SetBitmapWndPlacement(int id, const RECT& rect) {
  if (CWindowPosAndState* place = GetWindowPosAndState(id)) place->m_rect = rect;
}

const char* CKestruneDlg::GetListLabel(int listId) {
  switch (listId) {
    case 2950:
      return "Explorer:";
    case 2951:
      return "Playlist:";
    case 2954:
      return "Media-DB:";
    case 2955:
      return "Camera:";
    case 2956:
      return "Categories:";
    case 2957:
      return "Desktop:";
    case 2958:
      return "Calendar:";
    case 2959:
      return "Album:";
    case 2961:
      return "Jobs";
    case 2962:
      return "WebRadioExplorer";
    case 2963:
      return "PlaylistList";
    case 2964:
      return "Podcast";
    case 2965:
      return "Podcast subcription";
    case 2966:
      return "Webradio records";
    default:
      return nullptr;
  }
}

void CKestruneDlg::SetActiveListLabel(int listId) {
  CTessoMain* controller = CTessoMain::GetInstance();
  if (controller && !controller->AreSetupsEmpty()) return;
  const char* label = GetListLabel(listId);
  if (!label) return;
  if (CWnd* item = GetDlgItem(kListLabel)) item->SetWindowText(label);
}

CWnd* CKestruneDlg::GetPreviewPanel() {
  IExplorerTab* tab = GetMainTab();
  CWnd* window = tab ? tab->GetWindow() : nullptr;
  return window && window->GetSafeHwnd() ? window->GetDlgItem(kPreviewPanelId) : nullptr;
}

void CKestruneDlg::UpdateListButtonsFromActive() {
  CTessoMain* controller = CTessoMain::HasInstance() ? CTessoMain::GetInstance() : nullptr;
  auto* list = controller ? dynamic_cast<CTessoBaseListbox*>(GetListbox(controller->GetActiveListId())) : nullptr;
  if (!list) return UpdateExplorerTab();
  std::vector<int> states(CTessoBaseListbox::CommandStateIds().size(), 0);
  list->GetCommandStates(states.data(), 0);
  UpdateListButtons(states);
}

void CKestruneDlg::UpdateExplorerTab() {
  if (IExplorerTab* tab = GetMainTab()) tab->Refresh();
}

void CKestruneDlg::UpdateListButtons(const std::vector<int>& states) {
  const auto follow = [&](int id, size_t field) {
    CWnd* button = GetDlgItem(id);
    if (!button || field >= states.size()) return;
    button->EnableWindow(OffersButtonWork(id) && states[field] == 0 ? TRUE : FALSE);
  };
  follow(kBurnButtonId, kBurnSelectedState);
  follow(kExportButtonId, kExportSelectedState);
  UpdateExplorerTab();
}

bool CKestruneDlg::ReadOemText(const char* skinFolder, const char* installText, OemText& oem) {
  oem = OemText{};
  CRVIniFile surface;
  const CString path = CString(skinFolder ? skinFolder : "") + "Surface.ini";
  if (!surface.CRVIniFileOpen(path) || !surface.IsOpen()) return false;
  if (surface.GetInt("About", "OEMText", 0) != 1) return false;
  if (!installText || !*installText) return false;
  oem.x = surface.GetInt("About", "OEMx", 0);
  oem.y = surface.GetInt("About", "OEMy", 0);
  // A font without face and size was not given at all.
  if (!surface.GetFont("About", "OEMFont", oem.font) || (!oem.font.lfFaceName[0] && oem.font.lfHeight == 0))
    return false;
  if (oem.font.lfCharSet == 0) oem.font.lfCharSet = DEFAULT_CHARSET;
  oem.boundRight = surface.GetString("About", "OEMBoundx", "right").CompareNoCase("right") == 0;
  oem.boundTop = surface.GetString("About", "OEMBoundy", "top").CompareNoCase("top") == 0;
  const CString colour = surface.GetString("About", "OEMColor", "0,0,0");
  int parts[3] = {0, 0, 0};
  const char* at = colour.GetString();
  for (int i = 0; i < 3 && at && *at; ++i) {
    parts[i] = std::clamp(static_cast<int>(std::strtol(at, nullptr, 10)), 0, 255);
    at = std::strchr(at, ',');
    if (at) ++at;
  }
  oem.colour = RGB(parts[0], parts[1], parts[2]);
  oem.text = installText;
  oem.present = true;
  return true;
}

void CKestruneDlg::PaintOemText() {
  HDC dc = ::GetDC(m_hWnd);
  if (!dc) return;
  HFONT font = CreateFontIndirect(&m_oem.font);
  HGDIOBJ previous = font ? SelectObject(dc, font) : nullptr;
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, m_oem.colour);
  SetTextAlign(dc, TA_LEFT | TA_TOP);
  RECT window{};
  GetWindowRect(&window);
  ScreenToClient(&window);
  const int x = m_oem.boundRight ? window.right - m_oem.x : window.left + m_oem.x;
  const int y = m_oem.boundTop ? window.top + m_oem.y : window.bottom - m_oem.y;
  TextOut(dc, x, y, m_oem.text.c_str(), static_cast<int>(m_oem.text.size()));
  if (previous) SelectObject(dc, previous);
  if (font) DeleteObject(font);
  ::ReleaseDC(m_hWnd, dc);
}

void CKestruneDlg::ReadOemTextOfSkin() {
  // The OEM text is a value of the installation.
  const CString text = ApplicationCalls().GetInstallSetting("OEM", "Text", "");
  ReadOemText(GetMainSkinPath(), text, m_oem);
}
