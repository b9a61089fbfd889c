#include "navigator/tabs/CExplorerTab.h"

#include <algorithm>
#include <string>

#include "browser/explorer/CDriveListWnd.h"
#include "browser/explorer/CExplorerListBox.h"
#include "browser/explorer/ExplorerPaths.h"
#include "browser/items/CYVTessoItem.h"
#include "browser/lists/CGroupedSortBase.h"
#include "browser/lists/IBrowserListHost.h"
#include "browser/stores/CBFISimple.h"
#include "browser/stores/CBrowseHistoryList.h"
#include "browser/stores/IBrowseHistoryListener.h"
#include "foundation/text/ProgramText.h"
#include "app/skin/MenuSkin.h"
#include "mainwnd/window/CKestruneDlg.h"
#include "foundation/settings/CRegInt.h"
#include "navigator/tabs/HistoryMenu.h"
#include "platform/kernel/Errors.h"
#include "platform/user/User.h"
#include "skin/controls/button/CRV_UniButton.h"
#include "skin/controls/button/UniButtonFlags.h"
#include "skin/controls/label/CRV_Static.h"
#include "skin/core/menus/CRV_Menu.h"
#include "skin/treelist/CRV_RVTLCView.h"
#include "ui/info/InfoMessageBox.h"
#include "platform/files/ShownPath.h"

namespace {

struct ExplorerTabNamedControl {
  const char* name;
  UINT id;
};

constexpr ExplorerTabNamedControl kExplorerTabControls[] = {
    {"IDC_BROWSEHISTORY_BACK", CExplorerTab::kBack},
    {"IDC_BROWSEHISTORY_BACK_MENU", CExplorerTab::kBackMenu},
    {"IDC_BROWSEHISTORY_FOR", CExplorerTab::kForward},
    {"IDC_BROWSEHISTORY_FOR_MENU", CExplorerTab::kForwardMenu},
    {"IDC_EXPLORER_PARENT", CExplorerTab::kParent},
    {"IDC_DRIVELIST", CExplorerTab::kDriveList},
    {"IDC_EXPLORER_VIEW_MENU", CExplorerTab::kViewButton},
    {"IDC_COPY_ALL", CExplorerTab::kCopyAll},
    {"IDC_COPY_SEL", CExplorerTab::kCopySelection},
    {"IDC_COPY_RIP_ALL", CExplorerTab::kRipAll},
    {"IDC_COPY_RIP_SEL", CExplorerTab::kRipSelection},
    {"IDC_FILELIST_SORTMENU", CExplorerTab::kReverseSort},
    {"IDC_PATH_NAME", CExplorerTab::kPathName},
    {"IDC_EXPLORER_VIEW_MENU_DOWN", CExplorerTab::kViewMenu},
    {"IDC_EXPLORER_SORT_MENU_DOWN", CExplorerTab::kSortMenu},
    {"IDC_EXPLORER_CHANGE_TO_DRIVELIST", CExplorerTab::kDrives},
    {"IDC_BTN_TOGGLE_DST_NAVI", CMasterTab::kDestinationToggle},
};

// The list's views as the view menu offers them: command, view type.
struct ViewEntry {
  UINT command;
  int type;
  const char* text;
};
constexpr ViewEntry kExplorerTabViews[] = {
    {34254, 1, "Details"},
    {34253, 2, "Thumbnails"},
    {35241, 3, "Thumbnails without text"},
    {35234, 4, "Strip"},
};

constexpr DWORD kUserSettingsFlag = 4;
constexpr int kMenuTextLength = 79;
// The back and forward menus' resource: one item, "empty".
constexpr UINT kHistoryMenuId = 959, kHistoryPlaceholder = 34287, kEmptyHistoryItem = 65535;

}  // namespace

CExplorerTab::CExplorerTab(IBrowseHistoryListener& history, CWnd* parent, int mode, UINT templateId)
    : CMasterTab(templateId, parent), m_history(history), m_startMode(mode) {}

CExplorerTab::~CExplorerTab() {
  m_driveList.reset();
  SetExplorerList(nullptr);
}

void CExplorerTab::RegisterControls() {
  for (const ExplorerTabNamedControl& control : kExplorerTabControls) RegisterControl(control.name, static_cast<int>(control.id), nullptr, this);
}

BOOL CExplorerTab::OnInitDialog() {
  CMasterTab::OnInitDialog();
  // The splitter's look and the navigator's width come from the skin and
  // the user's settings under the frame's name.
  if (m_splitter.Create(this, SplitterPlace(), 0, 4, 0)) m_splitter.LoadState();
  // The lists' keys and drops reach the main window past the tab, as they
  // do from the main window's own splitter.
  m_splitter.SetForwardTarget(MainWindow());
  SetMode(GetStartMode());
  UpdateHistoryButtons();
  return TRUE;
}

bool CExplorerTab::OnExitSkinDialog() {
  if (m_splitter.GetSafeHwnd() && HasPanes()) m_splitter.SaveState();
  StoreMode(GetModeToStore());
  return true;
}

int CExplorerTab::LoadStoredMode() {
  CRegInt mode(kModeSection, kModeKey, 0, kUserSettingsFlag);
  mode.Load();
  return mode;
}

void CExplorerTab::StoreMode(int mode) {
  CRegInt stored(kModeSection, kModeKey, 0, kUserSettingsFlag);
  stored = mode;
  stored.Save();
}

void CExplorerTab::SetMode(int mode) { m_mode = mode == 0 ? 1 : mode; }

void CExplorerTab::SetExplorerList(CExplorerListBox* list) {
  if (list == m_list) return;
  if (m_list) m_list->ExplorerListeners::RemoveListener(this);
  m_list = list;
  if (m_list) {
    m_list->ExplorerListeners::AddListener(this);
    // The list shows its start folder before the tab follows it.
    OnDirectoryChanged(m_list, nullptr);
  }
  UpdateHistoryButtons();
}

int CExplorerTab::GetExplorerViewType() { return m_list ? m_list->GetViewType() : 7; }

CWnd* CExplorerTab::MainWindow() { return CKestruneDlg::GetMainDlg(); }

void CExplorerTab::UpdateHistoryButtons() {
  if (!GetSafeHwnd()) return;
  CBrowseHistoryList* history = m_history.GetBrowseHistory();
  const BOOL back = history && history->CanStep(TRUE);
  const BOOL forward = history && history->CanStep(FALSE);
  for (UINT id : {kBack, kBackMenu})
    if (CWnd* button = GetDlgItem(static_cast<int>(id))) button->EnableWindow(back);
  for (UINT id : {kForward, kForwardMenu})
    if (CWnd* button = GetDlgItem(static_cast<int>(id))) button->EnableWindow(forward);
}

void CExplorerTab::UpdateCopyButtons(bool copySelection, bool copyAll, bool ripSelection, bool ripAll) {
  if (!GetSafeHwnd()) return;
  if (m_list) {
    // A detached folder entry stands for no files of its own.
    const auto detachedFolder = [](CRV_RVTLCViewItem* item) {
      auto* row = dynamic_cast<CYVTessoItem*>(item);
      return row && row->IsFolder() && row->IsDetachedEntry();
    };
    bool any = false, onlyDetached = true;
    for (CRV_RVTLCViewItem* item : CGroupedSortBase::ListedRows(*m_list)) {
      // The way up is no content of the folder.
      if (auto* row = dynamic_cast<CYVTessoItem*>(item); row && row->IsParentDirEntry()) continue;
      any = true;
      if (!detachedFolder(item)) {
        onlyDetached = false;
        continue;
      }
      if (m_list->GetView() && m_list->GetView()->IsItemSelected(item)) copySelection = ripSelection = false;
    }
    if (!any || onlyDetached) copySelection = copyAll = ripSelection = ripAll = false;
  }
  const struct {
    UINT id;
    bool enabled;
  } buttons[] = {{kRipSelection, ripSelection}, {kRipAll, ripAll}, {kCopySelection, copySelection}, {kCopyAll, copyAll}};
  for (const auto& button : buttons)
    if (CWnd* control = GetDlgItem(static_cast<int>(button.id))) control->EnableWindow(button.enabled ? TRUE : FALSE);
}

bool CExplorerTab::ChangeFolder(const char* path) {
  if (!m_list || !path || !*path) return false;
  if (m_list->NavigateTo(path, nullptr)) return true;
  InfoMessageBox(ProgramText(kNotReadyText, "Drive or folder not ready, not available or protected."), 0,
                 MB_OK | MB_ICONEXCLAMATION, -1, this, nullptr);
  return false;
}

bool CExplorerTab::GoToHistoryEntry(CBrowseFileInfo* entry) {
  auto* simple = dynamic_cast<CBFISimple*>(entry);
  if (!m_list || !simple) return false;
  return ChangeFolder(simple->GetPath());
}

void CExplorerTab::SetLine(UINT id, const char* text) {
  if (!GetSafeHwnd()) return;
  if (CWnd* line = GetDlgItem(static_cast<int>(id))) {
    line->SetWindowText(text ? text : "");
    line->Invalidate();
  }
}

// The path line shows a folder's Linux form and takes a typed one back;
// the explorer's own places (the drive list, the work history) keep their
// names.
void CExplorerTab::SetPathText(const char* path) {
  const bool folder = path && ((path[0] && path[1] == ':') || (path[0] == '\\' && path[1] == '\\'));
  SetLine(kPathName, folder ? platform::ShownPath(path).c_str() : path);
}

CString CExplorerTab::GetPathText() const {
  CString text;
  if (CWnd* label = GetDlgItem(static_cast<int>(kPathName))) label->GetWindowText(text);
  return CString(platform::TypedDrivePath(text.GetString()).c_str());
}

void CExplorerTab::OnDirectoryChanged(CExplorerListBox* list, CBrowseFileInfo*) {
  if (list != m_list) return;
  const char* path = list->GetCurrentPathText();
  if (!path || !*path) return;
  // Every place the list shows joins the history; a step through the
  // history finds its entry current already and adds nothing.
  if (CBrowseHistoryList* history = m_history.GetBrowseHistory())
    history->AddPath(path, kExplorerListId, nullptr);
  // The drive list, the work history and the network root are shown by
  // their names, never by the pseudo paths that stand for them inside.
  SetPathText(list->GetDisplayPath());
  UpdateHistoryButtons();
}

void CExplorerTab::StepHistory(bool back) {
  CBrowseHistoryList* history = m_history.GetBrowseHistory();
  if (!history || !history->CanStep(back ? TRUE : FALSE)) return;
  CBrowseFileInfo* entry = history->Step(back ? TRUE : FALSE);
  if (!entry) return;
  BrowseTo(entry);
  UpdateHistoryButtons();
}

void CExplorerTab::BrowseTo(CBrowseFileInfo* entry) {
  // The listener may drop the history's hold on the entry while it goes.
  entry->AddRef();
  m_history.OnBrowseTo(entry);
  entry->Release();
}

POINT CExplorerTab::BelowControl(UINT id) {
  POINT point{0, 0};
  if (CWnd* control = GetDlgItem(static_cast<int>(id))) {
    RECT rect{};
    control->GetWindowRect(&rect);
    point = POINT{rect.left, rect.bottom};
  }
  return point;
}

bool CExplorerTab::BuildHistoryMenu(CRV_Menu& menu, bool back) {
  CBrowseHistoryList* history = m_history.GetBrowseHistory();
  if (!history || !menu.GetSafeHmenu()) return false;
  m_menuIndexes = historymenu::MenuIndexes(history->GetCount(), history->GetCurrentIndex(), back);
  if (m_menuIndexes.empty()) return false;
  menu.LoadFromResource(kHistoryMenuId, menu.GetFlags(), nullptr);
  ApplySkinToMenu("MAINMENU", menu);
  // The entries go where the resource's placeholder stands, or last.
  const UINT placeholder = menu.GetMenuState(kHistoryPlaceholder, MF_BYCOMMAND) != static_cast<UINT>(-1)
                               ? kHistoryPlaceholder
                               : kEmptyHistoryItem;
  const bool before = menu.GetMenuState(placeholder, MF_BYCOMMAND) != static_cast<UINT>(-1);
  for (size_t n = 0; n < m_menuIndexes.size(); ++n) {
    char text[kMenuTextLength + 1] = {};
    history->GetText(m_menuIndexes[n], text, sizeof text);
    const UINT command = historymenu::kFirstCommand + static_cast<UINT>(n);
    if (before)
      menu.InsertMenu(placeholder, MF_BYCOMMAND | MF_STRING, command, text);
    else
      menu.AppendMenu(MF_STRING, command, text);
  }
  // "empty" stood only for a history with nothing to list.
  for (UINT id : {kHistoryPlaceholder, kEmptyHistoryItem}) menu.DeleteMenu(id, MF_BYCOMMAND);
  if (IBrowserListHost* host = GetBrowserListHost()) host->AppendShortcutsToMenu(this, &menu);
  return true;
}

void CExplorerTab::ShowHistoryMenu(bool back) {
  CRV_Menu menu;  // a skinned menu makes its popup when it is made
  if (!BuildHistoryMenu(menu, back)) return;
  // Each menu opens under its own button; the forward menu under the back
  // button looked like the back menu.
  const POINT at = BelowControl(back ? kBackMenu : kForwardMenu);
  const int chosen = menu.TrackPopupMenu(TPM_RETURNCMD | TPM_LEFTBUTTON, at.x, at.y, this);
  if (chosen > 0) OnCommand(static_cast<WPARAM>(chosen), 0);
}

void CExplorerTab::OnParent() {
  if (!m_list) return;
  const CString before = m_list->GetCurrentPath();
  m_list->GoUp();
  // Nothing above: the history steps back instead.
  if (m_list->GetCurrentPath() == before) StepHistory(true);
  m_list->SetFocus();
  UpdateHistoryButtons();
}

void CExplorerTab::ToggleDriveList() {
  // The list reads every drive before it shows: the debug log tells a slow
  // read from a click that never came.
  if (m_driveList) {
    OutputDebugString("explorer: the drive list button closes the list\n");
    m_driveList.reset();
    return;
  }
  OutputDebugString("explorer: the drive list button opens the list\n");
  CWnd* field = GetDlgItem(static_cast<int>(kPathName));
  if (!field) return;
  RECT rect{};
  field->GetWindowRect(&rect);
  // As wide as field and button together, on whichever side a skin puts
  // the button.
  if (CWnd* button = GetDlgItem(static_cast<int>(kDriveList))) {
    RECT buttonRect{};
    button->GetWindowRect(&buttonRect);
    rect.left = std::min(rect.left, buttonRect.left);
    rect.right = std::max(rect.right, buttonRect.right);
  }
  const CString current = m_list ? m_list->GetCurrentPath() : CString();
  m_driveList = std::make_unique<CDriveListWnd>();
  const BOOL made =
      m_driveList->Create(rect.left, rect.top, rect.right, rect.bottom, this, current.IsEmpty() ? nullptr : current.GetString());
  OutputDebugString(made ? "explorer: the drive list is filled\n" : "explorer: the drive list could not be placed\n");
}

void CExplorerTab::OnDriveListAnswer(LPARAM answer) {
  if (!m_driveList) return;
  if (answer != CDriveListWnd::kClosedWithoutChoice) {
    const char* chosen = m_driveList->GetSelectedPath();
    const CString path = chosen ? chosen : "";
    // The list lets go of the mouse before the explorer changes folder.
    m_driveList.reset();
    if (!path.IsEmpty()) ChangeFolder(path);
    return;
  }
  m_driveList.reset();
}

LRESULT CExplorerTab::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kDriveListMessage) {
    OnDriveListAnswer(lParam);
    return 0;
  }
  if (message == WM_DESTROY) m_driveList.reset();
  if (message == WM_SIZE) {
    const LRESULT result = CMasterTab::WindowProc(message, wParam, lParam);
    Relayout();
    return result;
  }
  return CMasterTab::WindowProc(message, wParam, lParam);
}

BOOL CExplorerTab::PreTranslateMessage(MSG* message) {
  if (message && message->hwnd && m_splitter.GetSafeHwnd() && ::IsChild(m_splitter.GetSafeHwnd(), message->hwnd))
    return FALSE;
  return CMasterTab::PreTranslateMessage(message);
}

RECT CExplorerTab::SplitterPlace() {
  RECT client{0, 0, 0, 0};
  if (GetSafeHwnd()) GetClientRect(&client);
  RECT place = m_navigatorPlace;
  place.right = std::max(place.left, client.right);
  place.bottom = std::max(place.top, client.bottom);
  return place;
}

void CExplorerTab::SetPanes(CWnd* navigator, CWnd* lists) {
  m_navigatorSide = navigator;
  m_listSide = lists;
  if (m_splitter.GetSafeHwnd()) m_splitter.SetPaneWindows(navigator, lists);
  Relayout();
}

void CExplorerTab::Relayout() {
  if (!GetSafeHwnd() || !m_splitter.GetSafeHwnd()) return;
  const RECT place = SplitterPlace();
  RECT now{};
  m_splitter.GetWindowRect(&now);
  ScreenToClient(&now);
  // The main window lays its area out often: a list sized again to the
  // same place would keep its caret in view anew each time.
  if (!EqualRect(&now, &place)) m_splitter.MoveWindow(&place, TRUE);
}

void CExplorerTab::ShowViewMenu() {
  if (!m_list) return;
  // A skinned menu makes its popup when it is made: a second one would be
  // refused, and the menu never shown.
  CRV_Menu menu;
  if (!menu.GetSafeHmenu()) return;
  ApplySkinToMenu("MAINMENU", menu);
  const int current = m_list->GetViewType();
  for (const ViewEntry& view : kExplorerTabViews)
    menu.AppendMenu(MF_STRING | (view.type == current ? static_cast<UINT>(MF_CHECKED) : 0u), view.command, view.text);
  const POINT at = BelowControl(kViewMenu);
  const int chosen = menu.TrackPopupMenu(TPM_RETURNCMD | TPM_RIGHTBUTTON, at.x, at.y, this);
  for (const ViewEntry& view : kExplorerTabViews)
    if (static_cast<UINT>(chosen) == view.command) {
      // The main window refuses the miniature views on the database list.
      if (CKestruneDlg* main = CKestruneDlg::GetMainDlg()) main->SwitchView(view.type);
      else m_list->SetViewType(view.type);
    }
}

void CExplorerTab::ShowSortMenu() {
  if (!m_list) return;
  const POINT at = BelowControl(kSortMenu);
  m_list->ShowSortMenu(at.x, at.y, MainWindow());
}

void CExplorerTab::ReverseSort() {
  if (m_list) m_list->SetSortColumn(m_list->GetSortColumn(), !m_list->IsSortDescending());
}

void CExplorerTab::OnViewButton() { ShowViewMenu(); }

BOOL CExplorerTab::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(static_cast<DWORD>(wParam));
  if (IsUniButtonNotice(HIWORD(static_cast<DWORD>(wParam)))) return TRUE;
  if (id >= historymenu::kFirstCommand && id <= historymenu::kLastCommand) {
    const size_t item = id - historymenu::kFirstCommand;
    CBrowseHistoryList* history = m_history.GetBrowseHistory();
    if (history && item < m_menuIndexes.size())
      if (CBrowseFileInfo* entry = history->Select(m_menuIndexes[item])) BrowseTo(entry);
    UpdateHistoryButtons();
    return TRUE;
  }
  switch (id) {
    case kBack:
      StepHistory(true);
      return TRUE;
    case kForward:
      StepHistory(false);
      return TRUE;
    case kBackMenu:
      ShowHistoryMenu(true);
      return TRUE;
    case kForwardMenu:
      ShowHistoryMenu(false);
      return TRUE;
    case kParent:
      OnParent();
      return TRUE;
    case kDriveList:
      ToggleDriveList();
      return TRUE;
    case kDrives:
      if (m_list && m_list->GetSafeHwnd()) {
        m_list->NavigateTo(kDriveListPath, nullptr);
        m_list->SetFocus();
      }
      return TRUE;
    case kViewButton:
      OnViewButton();
      return TRUE;
    case kViewMenu:
      ShowViewMenu();
      return TRUE;
    case kSortMenu:
      ShowSortMenu();
      return TRUE;
    case kReverseSort:
      ReverseSort();
      return TRUE;
    default:
      break;
  }
  return CMasterTab::OnCommand(wParam, lParam);
}
