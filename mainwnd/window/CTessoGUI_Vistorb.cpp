/*
 * Runs the main window around three holders of lists: the list area for the explorer side, the
 * navigator pane for the topics and the destination panel for the album. Menu commands and topic
 * buttons that show a list end in ActivateList, which picks the holder by list id and lays the
 * window out again; GetListbox searches the same holders. The tab, when a factory makes one, may
 * take the first two holders into itself, and m_tabHostsPanes then stops this class from placing
 * them. Teardown needs the tab closed before the panes it held are cleared.
 */
#include "mainwnd/window/CTessoGUI_Vistorb.h"

#include <algorithm>
#include <atomic>

#include "app/mode/CAppModeMgr.h"
#include "app/weblinks/WebLinks.h"
#include "mainwnd/window/MainWindowCounters.h"
#include "browser/explorer/CExplorerListBox.h"
#include "browser/explorer/WorkHistory.h"
#include "browser/lists/CTessoBaseListbox.h"
#include "foundation/text/ProgramText.h"
#include "mainwnd/controller/CTessoMain.h"
#include "mainwnd/controller/IAlbumOperations.h"
#include "app/skin/SurfaceIni.h"
#include "mainwnd/window/IBurnCommands.h"
#include "video/fullscreen/IFullscreenView.h"
#include "app/mode/IMainWindowHost.h"
#include "mainwnd/window/INewsFeedPane.h"
#include "mainwnd/window/IOnlineCommands.h"
#include "mainwnd/window/IOnlineMenu.h"
#include "app/skin/MenuSkin.h"
#include "mainwnd/window/IPhotoPrintDialog.h"
#include "playback/player/IPictureView.h"
#include "mainwnd/window/IPictureExportCommand.h"
#include "mainwnd/window/PictureZoomStep.h"
#include "mainwnd/window/ISourceNavigator.h"
#include "skin/controls/button/CRV_UniButton.h"
#include "skin/core/menus/CRV_Menu.h"
#include "skin/treelist/CRV_RVTLCBaseListbox.h"
#include "thumbs/thumbnail/CExplorerThumbnailFit.h"
#include "thumbs/thumbnail/CThumbSizeUnit.h"
#include "ui/info/InfoMessageBox.h"

namespace {

// Both values live outside the class so that the free functions below can answer without a window
// object. The album flag is read from the settings in OnInitDialog and changed by SetAlbumMode.
std::atomic<bool> g_albumMode{false};
std::atomic<int> g_lastTopic{0};

constexpr int kExplorerList = 2950, kDatabaseList = 2954;
constexpr UINT kSinglePhotoText = 59711;
constexpr const char* kTopicSection = "Navigator";
constexpr const char* kTopicKey = "LastTopic";
// The album panel is shown again at the next start as the user left it.
constexpr const char* kAlbumModeSection = "GUI";
constexpr const char* kAlbumModeKey = "AlbumMode";
constexpr int kAlbumList = 2951, kList2961 = 2961, kOpenFileList = 2963;

// The navigator pane's topic buttons, in the order of the navigator's
// topics; a title without a number has no text of its own in the strings.
struct TopicTitle {
  UINT command;
  int listId;
  UINT textId;
  const char* text;
};
constexpr TopicTitle kTopics[] = {
    {CTessoGUI_Vistorb::kExplorerTopic, CNavigatorSelection::kDesktopTree, 0, "Explorer"},
    {CTessoGUI_Vistorb::kCategoriesTopic, CNavigatorSelection::kCategories, 62826, "Categories"},
    {CTessoGUI_Vistorb::kCalendarTopic, CNavigatorSelection::kCalendar, 62827, "Calendar"},
    {CTessoGUI_Vistorb::kFolderListTopic, CNavigatorSelection::kFolders, 0, "Folders"},
};

// True for the ids that ActivateList sends to the navigator pane: 2956 gives true, 2960 gives
// false and 2963 is true again.
bool IsNavigatorList(int listId) { return (listId >= 2956 && listId <= 2959) || listId == 2963; }

struct NamedControl {
  const char* name;
  int id;
  const char* className;
  const char* caption;
};

// The controls the layout file places; the template gives each a plain
// stand-in that the layout skins and moves.
constexpr NamedControl kControls[] = {
    {"IDC_MAIN_AREA", CKestruneDlg::kMainArea, "Static", ""},
    {"ID_EDIT_EXPORT", CTessoGUI_Vistorb::kExportButton, "Button", "Export"},
    {"IDC_CAMERA_WND", CTessoGUI_Vistorb::kCameraWindow, "Static", ""},
    {"ID_EDIT_PRINT", CTessoGUI_Vistorb::kPrintButton, "Button", "Print"},
    {"ID_EDIT_BURN", CTessoGUI_Vistorb::kBurnButton, "Button", "Burn"},
    {"ID_SLIDESHOWSTART", CTessoGUI_Vistorb::kSlideshowButton, "Button", "Slideshow"},
    {"ID_ONLINE_MENU", CTessoGUI_Vistorb::kOnlineButton, "Button", "Online"},
    {"ID_ONLINEPRINT_MENU", CTessoGUI_Vistorb::kOnlinePrintButton, "Button", "Print service"},
    {"ID_EASYMODE", CTessoGUI_Vistorb::kEasyModeButton, "Button", "Expert"},
    {"ID_ALBUM_MODE", CTessoGUI_Vistorb::kAlbumModeButton, "Button", "Album"},
    {"IDC_BURN_AUDIOCD", AlbumStatusRow::kAudioCdButton, "Button", "Audio CD"},
    {"IDC_BURN_DATACD", AlbumStatusRow::kDataCdButton, "Button", "Data CD"},
    {"IDC_BURN_DVD", AlbumStatusRow::kDataDvdButton, "Button", "DVD"},
    {"IDC_CAPACITY_METER", AlbumStatusRow::kMeter, "Static", ""},
    {"IDC_CAPACITY_SIZE", AlbumStatusRow::kSizeLabel, "Static", ""},
};

// The buttons whose subsystems are not registered stay disabled, so that
// none of them pretends to work.
constexpr int kCommandButtons[] = {CTessoGUI_Vistorb::kExportButton,  CTessoGUI_Vistorb::kPrintButton,
                                   CTessoGUI_Vistorb::kBurnButton,    CTessoGUI_Vistorb::kSlideshowButton,
                                   CTessoGUI_Vistorb::kOnlineButton,  CTessoGUI_Vistorb::kOnlinePrintButton,
                                   CTessoGUI_Vistorb::kEasyModeButton};

}  // namespace

bool IsAlbumModeOn() { return g_albumMode.load(); }

int GetLastNavigatorTopic() { return g_lastTopic.load(); }

// No window exists yet at this point: the constructor fills the command map and sets limits, and
// the handlers look up controls and lists when they run.
CTessoGUI_Vistorb::CTessoGUI_Vistorb(CWnd* parent) : CKestruneDlg(kTemplateId, parent) {
  m_featureFlags = 0x8001;
  CMainCommandMap& commands = GetCommandMap();
  commands.Add(kExplorerTopic, [this](UINT) { ShowExplorerTopic(); });
  commands.Add(kCategoriesTopic, [this](UINT) { ShowCategories(); });
  commands.Add(kCalendarTopic, [this](UINT) { ShowCalendar(); });
  commands.Add(kFolderListTopic, [this](UINT) { ShowFolderList(); });
  commands.Add(kDatabaseTopic, [this](UINT) { ShowTopic(kDatabaseList); });
  commands.Add(kAlbumTopic, [this](UINT) {
    // ActivateList makes the album panel only in album mode, so this command does not turn the
    // mode on by itself.
    ShowTopic(kAlbumList);
    UpdateStatusBar();
  });
  // The Expert button turns the other mode on; the button, the menus and
  // the navigator's topics follow the mode manager's notice.
  const auto switchMode = [](UINT) {
    CAppModeMgr* modes = CAppModeMgr::GetInstance();
    // Every mode other than expert turns into expert, so two presses end in easy mode whatever the
    // first mode was, unless the manager refuses one.
    modes->SetMode(modes->GetMode() == eAppModeExpert ? eAppModeEasy : eAppModeExpert);
    ++MainWindowCounters::Instance().easyModeSwitch;
  };
  commands.Add(kEasyModeButton, switchMode);
  commands.Add(kAdvancedModeItem, switchMode);
  // In the strip the shown picture zooms; elsewhere the thumbnails size.
  commands.Add(kLargerThumbs, [this](UINT) {
    if (!ZoomShownPicture(1)) StepThumbnailSize(1);
  });
  commands.Add(kSmallerThumbs, [this](UINT) {
    if (!ZoomShownPicture(-1)) StepThumbnailSize(-1);
  });
  commands.Add(kSmallThumbs, [this](UINT) { SetThumbnailSize(50); });
  commands.Add(kMediumThumbs, [this](UINT) { SetThumbnailSize(100); });
  commands.Add(kLargeThumbs, [this](UINT) { SetThumbnailSize(200); });
  commands.Add(kAlbumModeButton, [this](UINT) { OnAlbumToggle(); });
  commands.Add(kBurnAudioCd, [this](UINT) { SetStatusMode(AlbumCapacity::kAudioCd); });
  commands.Add(kBurnDataCd, [this](UINT) { SetStatusMode(AlbumCapacity::kDataCd); });
  commands.Add(kBurnDataDvd, [this](UINT) { SetStatusMode(AlbumCapacity::kDataDvd); });
  // These commands are added only if the online menu is registered when this object is built;
  // registering it later adds no handlers here.
  if (GetOnlineMenu()) {
    commands.Add(kOnlineButton, [this](UINT) { ShowOnlineMenu(); });
    const auto online = [this](UINT id) {
      // The menu is asked for again at each run, because the handler outlives the test above. The
      // news is refreshed even when no menu is left.
      if (IOnlineMenu* menu = GetOnlineMenu()) menu->RunCommand(id, this);
      RefreshNewsFeed();
    };
    commands.AddRange(IOnlineMenu::kFirstCommand, IOnlineMenu::kLastCommand, online);
    commands.AddRange(IOnlineMenu::kFirstCommunityCommand, IOnlineMenu::kLastCommunityCommand, online);
  }
  m_browseHistory.SetLimit(kBrowseHistoryLimit);
  m_workHistory.SetLimit(kWorkHistoryLimit);
  RegisterViewShareCommands();
}

// OnDestroyWindow clears m_listeningToModes, so the listener is removed here only when that step
// did not run. HasInstance is asked first so that GetInstance is not called without a manager.
CTessoGUI_Vistorb::~CTessoGUI_Vistorb() {
  if (m_listeningToModes && CAppModeMgr::HasInstance()) CAppModeMgr::GetInstance()->RemoveListener(this);
}

void CTessoGUI_Vistorb::RegisterControls() {
  for (const NamedControl& control : kControls) RegisterControl(control.name, control.id, nullptr, this);
}

// The order of steps matters. The navigator pane needs its window before ShowExplorerTab, which
// offers it to the tab, and the album flag must be read before CreateListboxes, which asks for the
// album list only in album mode. The topics come after both, as showing one lays out the whole
// area.
BOOL CTessoGUI_Vistorb::OnInitDialog() {
  CKestruneDlg::OnInitDialog();
  m_navigator.Create(this, kNavigatorPane);
  m_navigator.SetBackgroundColor(GetSurfaceColor("LISTBOX_2950", "BackgroundColor", RGB(47, 51, 59)));
  SetMainActivityCtrlFactory(this);
  m_workHistory.Load(kWorkHistorySection);
  SetWorkHistoryList(&m_workHistory);
  ShowExplorerTab();
  // Any stored number but 0 turns album mode on. Without a host the flag keeps the value it had,
  // which is false when the program starts.
  if (IMainWindowHost* host = GetMainWindowHost())
    g_albumMode = host->GetSettingInt(kAlbumModeSection, kAlbumModeKey, 0) != 0;
  CheckUniButtonItem(kAlbumModeButton, IsAlbumMode(), TRUE);
  m_statusRow.Attach(*this);
  UpdateStatusBar();
  CreateListboxes();
  // A registered navigator opens the topics its states name itself.
  if (m_navigator.HostNavigator()) {
    m_navigator.Reveal();
    LayoutMainArea();
  } else {
    CreateTopicButtons();
    RestoreTopic();
  }
  // The answers are taken once, after the lists are made; registering a subsystem later does not
  // enable its button here.
  for (int id : kCommandButtons)
    if (CWnd* button = GetDlgItem(id)) button->EnableWindow(OffersButtonWork(id) ? TRUE : FALSE);
  CAppModeMgr* modes = CAppModeMgr::GetInstance();
  // A listener hears of later changes only, so the present mode is shown by a direct call before
  // the window starts to listen.
  OnAppModeChanged(modes, modes->GetMode());
  modes->AddListener(this);
  m_listeningToModes = true;
  if (INewsFeedPaneFactory* news = GetNewsFeedPaneFactory()) {
    m_newsPane = news->MakePane();
    m_newsWindow = m_newsPane ? m_newsPane->Create(this) : nullptr;
    // The first layouts ran before the news window existed and skipped it, so one more is needed
    // to place it.
    LayoutMainArea();
  }
  // Startup content is asked for last, when the lists, the tab and the status row have been set
  // up.
  if (IAlbumOperations* albums = GetAlbumOperations()) albums->LoadStartupContent();
  // A nonzero result lets the dialog manager set the first focus itself.
  return 1;
}

// Undoes OnInitDialog while the windows still exist. What others hold of this object (the mode
// listener, the control factory, the work history) is withdrawn first, then the tab and the news
// pane go. The navigator and the album panel are released only after the base call, which still
// needs their lists.
void CTessoGUI_Vistorb::OnDestroyWindow() {
  m_statusRow.Detach();
  if (m_listeningToModes && CAppModeMgr::HasInstance()) CAppModeMgr::GetInstance()->RemoveListener(this);
  m_listeningToModes = false;
  // The shared factory and the history list below are cleared only while they still point here, so
  // a registration made by another object is left alone.
  if (GetMainActivityCtrlFactory() == this) SetMainActivityCtrlFactory(nullptr);
  if (GetWorkHistoryList() == &m_workHistory) {
    m_workHistory.Save(kWorkHistorySection);
    SetWorkHistoryList(nullptr);
  }
  // The tab may be the parent of the navigator and the list area. Closing it now moves them out;
  // otherwise their windows would go with it before the base has stored the lists' states.
  CloseExplorerTab();
  // The window is destroyed while m_newsPane still holds the object that made it; the reset comes
  // after.
  if (m_newsWindow && m_newsWindow->GetSafeHwnd()) m_newsWindow->DestroyWindow();
  m_newsWindow = nullptr;
  m_newsPane.reset();
  // The window can also be destroyed without the program ending, and the recent mix and audio
  // effects are not stored then.
  if (IsShuttingDown())
    if (IAlbumOperations* albums = GetAlbumOperations()) {
      albums->SaveRecentMix();
      albums->SaveRecentAudioFx();
    }
  // The base stores the lists' states first, the navigator's among them.
  CKestruneDlg::OnDestroyWindow();
  m_navigator.Clear();
  if (m_destination) {
    // The panel's window goes before the object that owns it is released, and a panel that has
    // already lost its handle is skipped.
    if (CWnd* panel = m_destination->GetWindow(); panel && panel->GetSafeHwnd()) panel->DestroyWindow();
    m_destination.reset();
  }
}

LRESULT CTessoGUI_Vistorb::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kOpenAddressMessage) {
    // The sender allocates the text with new[] and gives it away: it is freed here on every path,
    // also when the address is refused. The sender must neither free it nor use it after posting.
    std::unique_ptr<char[]> address(reinterpret_cast<char*>(lParam));
    // Only a web address opens; a file or a program named here does not.
    if (address && IsOpenableWebAddress(address.get())) OpenWithDesktop(address.get());
    return 0;
  }
  if (message == WM_TIMER && wParam == kDelayedOpenTimer) {
    OnDelayedOpenTimer();
    return 0;
  }
  if (message == kOpenPhotoTabMessage) {
    // The low word names the photo navigator's topic to open.
    if (!m_tab) ShowExplorerTab();
    // Topic 0 brings up the tab and nothing more. m_tab is tested again because ShowExplorerTab
    // leaves it null when there is no factory or the factory makes nothing.
    if (const int topic = LOWORD(static_cast<DWORD>(wParam)); topic && m_tab) m_tab->ShowOptimizeView(topic);
    return 0;
  }
  // A slider sends its own handle in lParam; the window's standard scroll bar sends zero there and
  // is left to the base.
  if (message == WM_HSCROLL && lParam) {
    OnSliderScroll(LOWORD(static_cast<DWORD>(wParam)), HIWORD(static_cast<DWORD>(wParam)),
                   ::GetDlgCtrlID(reinterpret_cast<HWND>(lParam)));
    return 0;
  }
  return CKestruneDlg::WindowProc(message, wParam, lParam);
}

BOOL CTessoGUI_Vistorb::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(static_cast<DWORD>(wParam));
  // A list's selection notification names the list's window; the same code
  // without a window is a command of that number.
  if (IsListSelectionNotification(wParam, lParam) && m_navigatorSelection.OnSelection(id)) {
    // The selection may have changed what the explorer shows, so the list's buttons are brought up
    // to date before the message ends.
    UpdateListButtonsFromActive();
    return TRUE;
  }
  // A zero high word marks a menu item or a button click; notifications with another code pass by.
  // If the window is in full screen without a view, or out of it without a tab, the command goes
  // on to the base.
  if (id == kOptimizeCommand && HIWORD(static_cast<DWORD>(wParam)) == 0) {
    // In full screen the view docks its own optimisation dialog.
    if (IFullscreenView* view = GetFullscreenView(); view && IsFullscreen()) {
      view->ToggleOptimize();
      return TRUE;
    }
    if (m_tab && !IsFullscreen()) {
      m_tab->ShowOptimizeView(0);
      return TRUE;
    }
  }
  return CKestruneDlg::OnCommand(wParam, lParam);
}

// Answers through `opened` whether a picture was opened for the tab. When `doOpen` is false or the
// pointer is null nothing is touched, so the caller must give `opened` a value beforehand.
void CTessoGUI_Vistorb::OpenSelectionForTab(bool doOpen, bool* opened) {
  if (!doOpen || !opened) return;
  if (IsFullscreen()) {
    *opened = false;
    // In full screen no item is opened; a running slideshow gets the view's own optimisation
    // dialog instead, and the answer stays false.
    if (IFullscreenView* view = GetFullscreenView(); view && GetRunningSlideshow()) view->ToggleOptimize();
    return;
  }
  CTessoMain* controller = CTessoMain::GetInstance();
  *opened = controller && OpenSelectedItem(controller->GetActiveListId(), 1) != 0;
  // A missing controller also counts as not opened and leads to the same message.
  if (!*opened)
    PostInfoMessageBox(ProgramText(kSinglePhotoText, "Please select a single photo for this function.").GetString(), 0,
                       MB_OK | MB_ICONINFORMATION, this, nullptr);
}

void CTessoGUI_Vistorb::OnAppModeChanged(CAppModeMgr*, eAppMode mode) {
  CheckUniButtonItem(kEasyModeButton, mode == eAppModeExpert, TRUE);
}

void CTessoGUI_Vistorb::SetAlbumMode(bool on) {
  // The exchange stores the new value and returns the old one in a single step. A call that
  // changes nothing ends here, so it neither writes the setting nor redraws.
  if (g_albumMode.exchange(on) == on) return;
  if (m_tab) m_tab->ShowDestinationState(on);
  if (IMainWindowHost* host = GetMainWindowHost()) host->WriteSettingInt(kAlbumModeSection, kAlbumModeKey, on ? 1 : 0);
  // The flag is already set at this point, and must be: ActivateList refuses to make the album
  // panel outside album mode.
  if (on) ActivateList(kAlbumList, 0, false);
  LayoutMainArea();
  // The panel is laid out in the main area before the tab's strip takes
  // the area's top: the strip is drawn again over what it showed there.
  RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
  if (CWnd* tab = m_tab ? m_tab->GetWindow() : nullptr; tab && tab->GetSafeHwnd())
    tab->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  if (IAlbumOperations* albums = GetAlbumOperations()) {
    albums->OnAlbumPanelShown(on);
    // Leaving album mode closes the album too, after the operations have been told that the panel
    // is hidden.
    if (!on) albums->CloseAlbum();
  }
}

void CTessoGUI_Vistorb::RefreshNewsFeed() {
  if (m_newsPane) m_newsPane->RefreshCounted();
}

void CTessoGUI_Vistorb::ShowOnlineMenu() {
  IOnlineMenu* online = GetOnlineMenu();
  CWnd* button = GetDlgItem(kOnlineButton);
  if (!online || !button) return;
  CRV_Menu menu(nullptr, CRV_Menu::RVMENU_OWNERDRAW);
  if (!menu.GetSafeHmenu()) return;
  ApplySkinToMenu("MAINMENU", menu);
  online->FillMenu(menu);
  RECT rect{};
  // The rectangle is in screen coordinates, as TrackPopupMenu expects, so the menu opens at the
  // button's lower left corner.
  button->GetWindowRect(&rect);
  // With TPM_RETURNCMD the menu returns the chosen id instead of sending it, and 0 when the user
  // dismisses it. The id is then sent as an ordinary command and takes the same way through
  // OnCommand as every other.
  const int chosen = menu.TrackPopupMenu(TPM_RETURNCMD | TPM_LEFTBUTTON, rect.left, rect.bottom, this);
  if (chosen > 0) SendMessage(WM_COMMAND, static_cast<WPARAM>(chosen), 0);
}

void CTessoGUI_Vistorb::OnAlbumToggle() {
  SetAlbumMode(!IsAlbumMode());
  // SetAlbumMode does not touch the button, so a caller that changes the mode must set the check
  // itself, as is done here.
  CheckUniButtonItem(kAlbumModeButton, IsAlbumMode(), TRUE);
}

void CTessoGUI_Vistorb::CreateNavigator() {
  // An existing panel is kept, so ActivateList can call this each time. The panel is a child of
  // the splitter frame and cannot be made before that has a window.
  if (m_destination || !m_splitterFrame.GetSafeHwnd()) return;
  IDestinationNavigatorFactory* factory = GetDestinationNavigatorFactory();
  if (!factory) return;
  Announce("Init destination navigator");
  m_destination = factory->Create(&m_splitterFrame);
}

// While the tab holds the panes, its window stands in for the main pane; once its handle is gone
// the base's answer counts again.
CWnd* CTessoGUI_Vistorb::GetMainPane() {
  CWnd* tab = m_tabHostsPanes && m_tab ? m_tab->GetWindow() : nullptr;
  return tab && tab->GetSafeHwnd() ? tab : CKestruneDlg::GetMainPane();
}

CWnd* CTessoGUI_Vistorb::GetDestinationPane() {
  CWnd* panel = m_destination ? m_destination->GetWindow() : nullptr;
  // A panel object whose window is missing counts as no panel.
  return panel && panel->GetSafeHwnd() ? panel : nullptr;
}

bool CTessoGUI_Vistorb::IsAlbumMode() const { return IsAlbumModeOn(); }

void CTessoGUI_Vistorb::CreateListboxes() {
  ActivateList(2950, 0, false);
  if (IsAlbumMode()) ActivateList(2951, 0, false);
}

// The explorer side (2950, 2954) lives in the list area, the navigator's
// lists (2956-2959, 2963) in the navigator pane and the album side (2951) in
// the destination navigator beside the browser.
CRV_RVTLCBaseListbox* CTessoGUI_Vistorb::ActivateList(int listId, int mode, bool force) {
  if (IsNavigatorList(listId)) return ShowInNavigator(listId, mode, force);
  if (listId == kAlbumList) {
    // The album panel is made when album mode first shows it.
    if (!IsAlbumMode()) return GetListbox(listId);
    CreateNavigator();
    CRV_RVTLCBaseListbox* list = m_destination ? m_destination->ActivateList(listId, mode, force ? 1 : 0) : nullptr;
    LayoutMainArea();
    return list;
  }
  // Ids with no holder here, such as 2953, are looked up but not made, and the layout stays as it
  // is.
  if (listId != kExplorerList && listId != kDatabaseList) return GetListbox(listId);
  CRV_RVTLCBaseListbox* list = m_listArea.GetSafeHwnd() ? m_listArea.ShowList(listId, mode, force) : nullptr;
  // If the database list can be neither shown nor found, the explorer list takes its place. The
  // test against 2950 ends the recursion: when 2950 itself fails, the result is null.
  if (!list && listId != 2950 && !m_listArea.GetList(listId)) return ActivateList(2950, 0, false);
  // The explorer list may have been made just now, so the tab is given the present pointer each
  // time.
  AttachTabToList();
  LayoutMainArea();
  return list;
}

CRV_RVTLCBaseListbox* CTessoGUI_Vistorb::ShowInNavigator(int listId, int mode, bool force) {
  if (!m_navigator.GetSafeHwnd()) return nullptr;
  ISourceNavigator* navigator = m_navigator.GetNavigator();
  CRV_RVTLCBaseListbox* list = nullptr;
  // Three cases are kept apart. A finished navigator shows the list itself; while one is still
  // being made GetNavigator is null but IsHosting is true, and nothing is shown; only without
  // hosting does the pane make a list of its own.
  if (navigator)
    list = navigator->ActivateList(listId, mode, force ? 1 : 0);
  else if (!m_navigator.IsHosting())
    list = m_navigator.ShowList(listId, mode, force);
  // A failed list does not reveal the pane. RestoreTopic therefore reveals it on its own, before
  // it opens the topic.
  if (!list) return nullptr;
  m_navigator.Reveal();
  LayoutMainArea();
  // A database list fills once it can be seen; a fill asked for while it
  // was hidden waits until now.
  if (auto* files = dynamic_cast<CTessoBaseListbox*>(list)) files->RestartAsyncWork();
  return list;
}

// The pane takes its width from the left of the list area.
void CTessoGUI_Vistorb::LayoutMainArea() {
  CKestruneDlg::LayoutMainArea();
  if (m_newsWindow && m_newsWindow->GetSafeHwnd())
    m_newsWindow->MoveWindow(kNewsLeft, kNewsTop, kNewsWidth, kNewsHeight, TRUE);
  // A tab that holds the panes lays them out itself, in the first pane.
  if (!m_splitterFrame.GetSafeHwnd() || m_tabHostsPanes) return;
  RECT area;
  m_splitterFrame.GetWindowRect(&area);
  // GetWindowRect gives screen coordinates, but MoveWindow counts from this window's client area.
  ScreenToClient(&area);
  // The tab's tools take the top of the area, the lists the rest.
  if (CWnd* tab = m_tab ? m_tab->GetWindow() : nullptr; tab && tab->GetSafeHwnd()) {
    // The strip is held to the height there is, so that a very low window does not leave a
    // negative height for the lists.
    const int height = std::min(m_tab->GetStripHeight(), static_cast<int>(area.bottom - area.top));
    tab->MoveWindow(area.left, area.top, area.right - area.left, height, TRUE);
    area.top += height;
    m_splitterFrame.MoveWindow(&area, TRUE);
  }
  if (!m_navigator.IsShown()) return;
  IMainWindowHost* host = GetMainWindowHost();
  const int setting = host ? host->GetSettingInt("GUI", "NavigatorWidth", CNavigatorPane::kDefaultWidth)
                           : CNavigatorPane::kDefaultWidth;
  // The optimise view's panels want their own width.
  const int optimizeWidth = m_tab && m_tab->IsOptimizeMode() ? m_tab->GetOptimizeColumnWidth() : 0;
  // The optimise width replaces the setting but passes the same limits. In an area 1000 wide a
  // setting of 260 stays, 50 becomes 120 and 700 becomes 500.
  const int width = CNavigatorPane::WidthFor(optimizeWidth > 0 ? optimizeWidth : setting, area.right - area.left);
  m_navigator.MoveWindow(area.left, area.top, width, area.bottom - area.top, TRUE);
  area.left += width;
  m_splitterFrame.MoveWindow(&area, TRUE);
}

void CTessoGUI_Vistorb::CreateTopicButtons() {
  for (const TopicTitle& topic : kTopics)
    m_navigator.AddTopicButton(topic.command, topic.listId,
                               topic.textId ? ProgramText(topic.textId, topic.text) : CString(topic.text));
}

// The pane shows from the start, with its buttons even when the topic's
// list cannot be made; a stored value that names no topic (the settings
// file is the user's) counts as none.
void CTessoGUI_Vistorb::RestoreTopic() {
  IMainWindowHost* host = GetMainWindowHost();
  // The stored value is a list id, not a command: 2956 leads to the categories command, while 0 or
  // 9 matches no topic and leaves the explorer topic.
  const int stored = host ? host->GetSettingInt(kTopicSection, kTopicKey, 0) : 0;
  UINT command = kExplorerTopic;
  // Set before the command is dispatched, so that ShowTopic finds the topic unchanged and does not
  // write it back.
  m_storedTopic = CNavigatorSelection::kDesktopTree;
  for (const TopicTitle& topic : kTopics)
    if (topic.listId == stored) command = topic.command, m_storedTopic = topic.listId;
  m_navigator.Reveal();
  // Going through the command map runs the same code as a click, so the explorer topic also brings
  // up the explorer list.
  GetCommandMap().Dispatch(command);
  LayoutMainArea();
}

void CTessoGUI_Vistorb::ShowTopic(int listId) {
  ActivateList(listId, 0, false);
  m_navigator.CheckTopic(listId);
  // The last topic is recorded even when ActivateList returned no list, and also when the
  // navigator keeps the states.
  g_lastTopic = listId;
  // The navigator keeps its topics' states itself. Without one, only a
  // change the user makes is written; opening the window is none.
  if (m_navigator.GetNavigator() || listId == m_storedTopic) return;
  m_storedTopic = listId;
  if (IMainWindowHost* host = GetMainWindowHost()) host->WriteSettingInt(kTopicSection, kTopicKey, listId);
}

void CTessoGUI_Vistorb::ShowExplorerTopic() {
  // The explorer list comes first: if the list area shows the database list 2954, showing the tree
  // alone would leave that in place.
  ActivateList(kExplorerList, 0, false);
  ShowTopic(CNavigatorSelection::kDesktopTree);
}

void CTessoGUI_Vistorb::ShowCategories() { ShowTopic(CNavigatorSelection::kCategories); }

void CTessoGUI_Vistorb::ShowCalendar() { ShowTopic(CNavigatorSelection::kCalendar); }

void CTessoGUI_Vistorb::ShowFolderList() { ShowTopic(CNavigatorSelection::kFolders); }

void CTessoGUI_Vistorb::ShowOpenFileList() { ShowTopic(kOpenFileList); }

void CTessoGUI_Vistorb::ShowList2961() { ShowTopic(kList2961); }

// The albums page opens its album itself; the window has nothing to add.
void CTessoGUI_Vistorb::OpenPlaylistList() {}

// Ids outside 2950 to 2967 give null at once. The album list has a single holder, so nothing else
// is asked for it. For the others the first holder that knows the id wins: the hosted navigator,
// the pane's own lists, the list area and last the base.
CRV_RVTLCBaseListbox* CTessoGUI_Vistorb::GetListbox(int listId) {
  if (listId < 2950 || listId > 2967) return nullptr;
  if (listId == kAlbumList) return m_destination ? m_destination->GetListbox(listId) : nullptr;
  if (ISourceNavigator* navigator = m_navigator.GetNavigator())
    if (CRV_RVTLCBaseListbox* list = navigator->GetListbox(listId)) return list;
  if (CRV_RVTLCBaseListbox* list = m_navigator.GetList(listId)) return list;
  if (CRV_RVTLCBaseListbox* list = m_listArea.GetList(listId)) return list;
  return CKestruneDlg::GetListbox(listId);
}

CRV_RVTLCBaseListbox* CTessoGUI_Vistorb::GetExplorerList() {
  // The album list stands in when there is no explorer list; it can be null as well, so callers
  // must test the result.
  if (CRV_RVTLCBaseListbox* list = GetListbox(2950)) return list;
  return GetListbox(2951);
}

// Moves the focus round the file lists. In album mode it goes from 2950 to 2951, and from 2951
// back to the list the list area names, or to 2950 if it names none. List 2953 keeps the focus and
// every other list leads to 2950.
void CTessoGUI_Vistorb::ActivateNextList() {
  CTessoMain* controller = CTessoMain::GetInstance();
  const int active = controller ? controller->GetActiveListId() : 2950;
  const int named = m_listArea.GetCurrentListId();
  int target = 2950;
  switch (active) {
    case 2950:
      target = IsAlbumMode() ? 2951 : (named ? named : 2950);
      break;
    case 2951:
      target = named && named != 2951 ? named : 2950;
      break;
    case 2953:
      target = 2953;
      break;
    default:
      target = 2950;
      break;
  }
  // A target that has not been made is replaced before it is activated, by 2950 where that exists
  // and else by 2951.
  if (!GetListbox(target)) target = GetListbox(2950) ? 2950 : 2951;
  CRV_RVTLCBaseListbox* list = ActivateList(target, 0, false);
  if (!list) return;
  list->SetFocus();
  // Code 1 with the list's window in lParam has the form of the list's own selection notification,
  // so OnCommand treats the change of focus like a selection in that list.
  SendMessage(WM_COMMAND, MAKEWPARAM(target, 1), reinterpret_cast<LPARAM>(list->GetSafeHwnd()));
}

void CTessoGUI_Vistorb::CountPlaylistTab() {
  CKestruneDlg::CountPlaylistTab();
  CRV_RVTLCBaseListbox* albums = GetListbox(kOpenFileList);
  CWnd* control = albums ? albums->GetControlWindow() : nullptr;
  // A list that can already be seen is left as it is; only a missing or hidden one is activated.
  if (!control || !control->IsWindowVisible()) ActivateList(kOpenFileList, 0, false);
}

void CTessoGUI_Vistorb::SetStatusMode(int burnType) {
  // The type must be stored first, because UpdateStatusBar measures the album against m_burnType.
  m_burnType = burnType;
  UpdateStatusBar();
}

void CTessoGUI_Vistorb::UpdateStatusBar() {
  if (m_destination) m_destination->UpdateAlbumInfo();
  // The checks are cleared before the album is asked for, so none stays set from an earlier album
  // when the summary fails and the method returns.
  m_statusRow.ClearChecks();
  IAlbumOperations* albums = GetAlbumOperations();
  int count = 0;
  INT64 bytes = 0, lengthMs = 0;
  CString title;
  if (!albums || !albums->GetAlbumSummary(count, bytes, lengthMs, title)) return;
  m_capacity = AlbumCapacity::Measure(m_burnType, lengthMs, bytes);
  m_statusRow.Show(m_burnType, m_capacity, true);
  SetStatusText(m_capacity.label);
  // HasInstance guards the call so that an update without a controller does not ask GetInstance
  // for one.
  CTessoMain* controller = CTessoMain::HasInstance() ? CTessoMain::GetInstance() : nullptr;
  if (ISetupPlaylist* album = controller ? controller->GetSetupPlaylist(CTessoMain::kAlbumList) : nullptr)
    ShowPlayModes(*album);
}

void CTessoGUI_Vistorb::StartSlideshowDialog() {
  CKestruneDlg::StartSlideshowDialog();
  UpdateStatusBar();
}

void CTessoGUI_Vistorb::UpdateSlideshowButton() {
  // The caption and the check both follow the running slideshow, so this has to be called after a
  // start or stop, not before.
  const bool running = GetRunningSlideshow() != nullptr;
  // The button that starts the slideshow is the one that stops it.
  if (CWnd* button = GetDlgItem(kSlideshowButton)) {
    button->SetWindowText(running ? ProgramText(kStopSlideshowText, "Stop") : ProgramText(kSlideshowText, "Slideshow"));
    button->Invalidate();
  }
  CheckUniButtonItem(kSlideshowButton, running ? TRUE : FALSE, TRUE);
}

bool CTessoGUI_Vistorb::OffersButtonWork(int id) const {
  CTessoMain* controller = CTessoMain::HasInstance() ? CTessoMain::GetInstance() : nullptr;
  switch (id) {
    case kPrintButton:
      return GetPhotoPrintDialog() != nullptr;
    case kBurnButton:
      return GetBurnCommands() != nullptr;
    case kExportButton:
      return GetPictureExportCommand() != nullptr;
    case kOnlineButton:
      return GetOnlineMenu() != nullptr;
    case kSlideshowButton:
      return controller && controller->GetSlideshowPlayer();
    case kOnlinePrintButton:
      // Without the order page the print window would open on the local
      // printer: the button would not do what it says.
      return OffersOnlineOrderPage();
    case kEasyModeButton:
      return true;
    // An id without a case gives false, so a button added to kCommandButtons stays disabled until
    // it gets a case here.
    default:
      return false;
  }
}

void CTessoGUI_Vistorb::ShowVideoMonitorFlag(bool on) {
  if (!on) {
    // The call is a toggle and would start a slideshow if none were running, hence the test.
    if (GetRunningSlideshow()) ToggleSlideshow();
  } else if (!IsTabShowingOutput()) {
    // The monitor takes over the engine's pictures from the photo on show:
    // what the user did to that photo is kept or dropped before it goes.
    CTessoMain* controller = CTessoMain::GetInstance();
    if (controller) {
      // A slideshow's film slide plays on into the monitor: stopped here,
      // it would never end for the slideshow, which then stood for good.
      if (!GetRunningSlideshow()) controller->StopLoadedVideos();
      controller->QueryDestructiveSave();
    }
  }
  // The base switches the monitor last, after the photo on show has been settled or the slideshow
  // stopped.
  CKestruneDlg::ShowVideoMonitorFlag(on);
}

// True only with the tab outside its optimise view and in mode 0 or 1, and with a hosted navigator
// whose preview topic is open. With the pane's own lists there is no such topic, so the answer is
// false.
bool CTessoGUI_Vistorb::IsPreviewOpen() {
  if (!m_tab || m_tab->IsOptimizeMode()) return false;
  const int mode = m_tab->GetMode();
  if (mode != 0 && mode != 1) return false;
  ISourceNavigator* navigator = m_navigator.GetNavigator();
  return navigator && navigator->IsPreviewTopicOpen();
}

HWND CTessoGUI_Vistorb::GetTabPreviewWindow() {
  IPictureView* view = GetPictureView();
  auto* explorer = dynamic_cast<CTessoBaseListbox*>(m_listArea.GetList(kExplorerList));
  // The cast gives null for a missing list, so that test has to come before the view type is read.
  // Outside the strip view no window is given.
  if (!m_tab || !view || !explorer || explorer->GetViewType() != CTessoBaseListbox::kStrip) return nullptr;
  return view->GetPreviewWindow();
}

bool CTessoGUI_Vistorb::IsTabShowingOutput() {
  IPictureView* view = GetPictureView();
  if (!view || !view->IsOutputShown() || !m_tab) return false;
  // Output that is switched on does not count by itself: the optimise view or the navigator's
  // preview must be open to hold it. ShowVideoMonitorFlag skips the question about the photo when
  // this is true.
  return m_tab->IsOptimizeMode() || IsPreviewOpen();
}

void CTessoGUI_Vistorb::ShowExplorerTab() {
  // An existing tab is kept, so callers may ask for it freely. They must still test m_tab
  // afterwards, since a missing factory leaves it null.
  if (m_tab) return;
  IExplorerTabFactory* factory = GetExplorerTabFactory();
  if (!factory) return;
  m_tab = factory->Create(this, *this);
  if (!m_tab) return;
  if (CWnd* tab = m_tab->GetWindow()) tab->ShowWindow(SW_SHOW);
  // Hosting needs the windows of both panes and the tab's consent. The result has to be stored
  // before the layout below, which then leaves the panes to the tab instead of placing them
  // itself.
  m_tabHostsPanes = m_navigator.GetSafeHwnd() && m_listArea.GetSafeHwnd() && m_tab->HostPanes(&m_navigator, &m_listArea);
  LayoutMainArea();
  m_tab->ShowDestinationState(IsAlbumMode());
  SelectListTab(kExplorerListTab);
  // During OnInitDialog the explorer list may not exist yet; ActivateList attaches it again once
  // it is made.
  AttachTabToList();
}

void CTessoGUI_Vistorb::AttachTabToList() {
  if (!m_tab) return;
  auto* list = dynamic_cast<CExplorerListBox*>(m_listArea.GetList(kExplorerList));
  // A null list is passed on too, so that the tab does not keep a pointer to an earlier one.
  m_tab->AttachExplorerList(list);
  if (list) SetInfoText(kExplorerPathText, list->GetDisplayPath().GetString());
}

bool CTessoGUI_Vistorb::IsExplorerTabInMode(int mode) {
  CWnd* tab = m_tab ? m_tab->GetWindow() : nullptr;
  return tab && tab->GetSafeHwnd() && tab->IsWindowVisible() && m_tab->GetMode() == mode;
}

bool CTessoGUI_Vistorb::CloseExplorerTab() {
  if (!m_tab) return false;
  // The tab lets go of the list first, since the list lives on after the tab.
  m_tab->AttachExplorerList(nullptr);
  if (m_tabHostsPanes) {
    // The navigator and the list area outlive the tab: they come back to
    // this window before the tab's splitter goes.
    m_tabHostsPanes = false;
    // The flag is already false here, which the next steps need: while it is set GetMainPane names
    // the tab's window and LayoutMainArea returns before placing the navigator.
    m_tab->HostPanes(nullptr, nullptr);
    if (m_navigator.GetSafeHwnd()) m_navigator.SetParent(this);
    LayoutMainArea();
  }
  // The window is destroyed through the tab object, so the object is released only afterwards.
  if (CWnd* tab = m_tab->GetWindow(); tab && tab->GetSafeHwnd()) tab->DestroyWindow();
  m_tab.reset();
  return true;
}

void CTessoGUI_Vistorb::OnBrowseTo(CBrowseFileInfo* entry) {
  if (!entry) return;
  // ActivateList comes first because it also attaches the explorer list to the tab, which then
  // goes to the entry.
  ActivateList(kExplorerList, 0, false);
  if (m_tab) m_tab->GoToHistoryEntry(entry);
}

void CTessoGUI_Vistorb::StepThumbnailSize(int steps) {
  CThumbSizeUnit& unit = CThumbSizeUnit::Instance();
  // One step is a tenth of the slider's way, held within its ends: from 0.95 a step up gives 1.05,
  // which becomes 1.0, and from 0.05 a step down gives 0.
  const double position = std::clamp(unit.GetSliderPos() + 0.1 * steps, 0.0, 1.0);
  unit.SetFromSliderPos(static_cast<float>(position));
  OnThumbSizeChanged();
}

void CTessoGUI_Vistorb::SetThumbnailSize(int size) {
  // The size goes into the shared unit first, because OnThumbSizeChanged reads it from there.
  CThumbSizeUnit::Instance().SetSize(size, nullptr);
  OnThumbSizeChanged();
}

void CTessoGUI_Vistorb::SwitchView(int mode) {
  // The base switches the list first; the call after it reads the list's new view type to decide
  // what the slider shows.
  CKestruneDlg::SwitchView(mode);
  OnExplorerViewChanged();
}

void CTessoGUI_Vistorb::OnExplorerViewChanged() {
  if (!m_tab) return;
  m_tab->OnViewChanged();
  // Out of the strip the slider shows the thumbnail size again.
  auto* list = dynamic_cast<CTessoBaseListbox*>(m_listArea.GetList(kExplorerList));
  if (!list || list->GetViewType() != CTessoBaseListbox::kStrip) m_tab->OnThumbSizeChanged();
}

void CTessoGUI_Vistorb::OnPictureZoomChanged(double factor) {
  if (m_tab) m_tab->ShowPictureZoom(picturezoom_step::SliderPosition(factor));
}

void CTessoGUI_Vistorb::SetInfoText(int id, const char* text) {
  if (id != kExplorerPathText) return CKestruneDlg::SetInfoText(id, text);
  // Without a tab the path is dropped, and GetInfoText then answers with an empty string.
  if (m_tab) m_tab->SetPathText(text);
}

CString CTessoGUI_Vistorb::GetInfoText(int id) {
  if (id != kExplorerPathText) return CKestruneDlg::GetInfoText(id);
  return m_tab ? m_tab->GetPathText() : CString();
}

void CTessoGUI_Vistorb::OnSliderScroll(UINT code, int position, int controlId) {
  if (controlId != kSizeSlider) {
    RouteSetupSlider(code, position, controlId);
    return;
  }
  // Only the two thumb codes carry a position in the message; for the others the high word says
  // nothing, so they are ignored.
  if (code != SB_THUMBPOSITION && code != SB_THUMBTRACK) return;
  const int at = std::clamp(position, 0, 1000);
  auto* list = dynamic_cast<CTessoBaseListbox*>(m_listArea.GetList(kExplorerList));
  // Without an explorer list the album list decides whether the slider zooms or sizes.
  if (!list) list = dynamic_cast<CTessoBaseListbox*>(GetListbox(kAlbumList));
  // Over the strip the slider zooms the picture above it, as it shows.
  if (list && list->GetViewType() == CTessoBaseListbox::kStrip) {
    const double factor = picturezoom_step::SliderFactor(at);
    // The slider's display follows only when the view accepts the factor, so without a view or
    // after a refusal it keeps its old value.
    if (IPictureView* view = GetPictureView(); view && view->SetPictureZoom(factor)) OnPictureZoomChanged(factor);
    return;
  }
  // The slider runs from 0 to 1000 and the unit from 0 to 1: position 250 becomes 0.25.
  CThumbSizeUnit::Instance().SetFromSliderPos(static_cast<float>(at) / 1000.0f);
  OnThumbSizeChanged();
  // Let go, the size settles on whole columns of the list's width.
  if (code == SB_THUMBPOSITION)
    if (auto* explorer = dynamic_cast<CExplorerListBox*>(list)) CExplorerThumbnailFit().FitToList(explorer);
}

void CTessoGUI_Vistorb::OnThumbSizeChanged() {
  // The size is read from the shared unit rather than passed in, so callers must set the unit
  // before they call. Tiles are square, and of the lists only the explorer list is resized here.
  const int side = CThumbSizeUnit::Instance().GetCurrentSize();
  if (auto* list = dynamic_cast<CTessoBaseListbox*>(m_listArea.GetList(kExplorerList))) {
    list->SetTileSize(side, side);
    list->Invalidate();
  }
  if (m_tab) m_tab->OnThumbSizeChanged();
}
