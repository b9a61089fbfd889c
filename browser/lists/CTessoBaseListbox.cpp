/*
 * Supplies what the browser's list boxes share: creating the view, restoring and saving its state,
 * ordering rows, and adjusting menus and colours. A list is an invisible window of its own that
 * drives a separate view, so most methods fetch the view first and do little or nothing without
 * one. For that reason a create method or AttachView has to run before LoadListState, which sets
 * up sort, columns, tile size and view type on the attached view, while SaveListState writes the
 * same keys back. Each list enters a process-wide registry in its constructor and leaves it in its
 * destructor, and the free functions near the end walk that registry to pass on path, drive and
 * colour changes. Everything, the registry included, is used without locks, so it belongs to the
 * GUI thread.
 */
#include "browser/lists/IFilesListServices.h"
#include "browser/lists/CTessoBaseListbox.h"

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "app/skinlists/CSkinImageListMgr.h"
#include "app/startup/IApplicationCalls.h"
#include "browser/items/CYVTessoItem.h"
#include "browser/lists/IBrowserListHost.h"
#include "browser/lists/IListboxAsyncWork.h"
#include "files/model/CFileInfo.h"
#include "foundation/config/CConfigurationManager.h"
#include "foundation/ini/CRVIniFile.h"
#include "foundation/usage/CCRMInt.h"
#include "platform/files/FoldCase.h"
#include "platform/mfc/CColorDialog.h"
#include "platform/mfc/CImageList.h"
#include "platform/mfc/CMenu.h"
#include "platform/mfc/CWinThread.h"
#include "skin/core/menus/CRV_Menu.h"
#include "skin/treelist/CRVTreeListCtrl.h"
#include "skin/treelist/CRV_RVTLCDropContainer.h"
#include "ui/dialogs/IDialogApplication.h"
#include "ui/lists/CTessoRVTLCView.h"
#include "ui/progress/CProgressMessageDlg.h"

namespace {

constexpr UINT kTessoBaseListboxUsageCategory = 9;
constexpr int kCaptionHeight = 17;

// Ties a view type, which is the row's index, to the style number given to the view, whether names
// are shown (1 or 0), the menu command to check and the usage counter. GetViewType does the
// reverse mapping in a switch of its own, so a new row needs a case there too.
struct ViewTypeRow {
  int style;
  int captions;
  UINT command;
  const char* counter;
};
// How long the mouse rests on a row before its tip shows, in ms.
constexpr int kTipDelay = 500;
// Check-mark mode 2: state icons only on checked, greyed or hovered tiles.
constexpr int kStateIconsWhereNeeded = 2;
// By view type 0 to 6.
constexpr ViewTypeRow kViewTypes[] = {
    {1, 1, 34252, "View_ListSimple_Start"}, {3, 1, 34254, "View_Detail_Start"},
    {4, 1, 34253, "View_Thumbnail_Start"},  {4, 0, 35241, "View_ThumbnailWOT_Start"},
    {6, 0, 35234, "View_Strip_Start"},      {2, 1, 35296, "View_DetailFixed_Start"},
    {5, 1, 34252, "View_List_Start"},
};

// Links a sort column to its menu command and usage counter. Column numbers are not contiguous, so
// rows are found by searching, not by index.
struct SortRow {
  int column;
  UINT command;
  const char* counter;  // null: none
};
// A column outside this table can still be sorted by, but then no menu entry is checked and no use
// is counted.
constexpr SortRow kSortColumns[] = {
    {1, 34277, "Sort_Name_Start"},       {2, 35238, nullptr},
    {5, 35249, "Sort_DateCreate_Start"}, {8, 35056, "Sort_Path_Start"},
    {10, 34280, "Sort_Size_Start"},      {11, 34279, "Sort_DateModify_Start"},
    {12, 34278, "Sort_Type_Start"},      {33, 35237, "Sort_Manual_Start"},
    {34, 32647, "Sort_Rating_Start"},
};

constexpr UINT kSortDescendingText = 62437;
constexpr UINT kBlockForOthers = 32669, kAuthorizeForAll = 32670;
// Their places in the command-availability record.
constexpr size_t kBlockForOthersField = 43, kAuthorizeForAllField = 44;

// Built on the first call, so a list constructed during static initialisation still finds a ready
// registry. The pointers are not owned.
std::vector<CTessoBaseListbox*>& RegistryEntries() {
  static std::vector<CTessoBaseListbox*> entries;
  return entries;
}

// The colour shared by the main lists; kNoColour means that none has been chosen.
COLORREF g_listColour = CTessoBaseListbox::kNoColour;
// Touched on the GUI thread only, as the lists are.
bool g_selectMode = false;

// The fifteen usage counters, made on first use.
CCRMInt* UsageCounter(const char* name) {
  // A null name is normal, as sort column 2 has no counter, so callers test the result before they
  // count.
  if (!name) return nullptr;
  // The unique_ptr keeps a counter at its address while the vector grows, so pointers handed out
  // earlier stay valid.
  static std::vector<std::unique_ptr<CCRMInt>> counters;
  for (auto& c : counters)
    if (c->GetName() == name) return c.get();
  counters.push_back(std::make_unique<CCRMInt>(kTessoBaseListboxUsageCategory, name));
  return counters.back().get();
}

}  // namespace

// Asking about a name not met before creates its counter, so even a query adds an entry.
UINT GetListUsageCount(const char* name) {
  const CCRMInt* counter = UsageCounter(name);
  return counter ? counter->GetCount() : 0;
}

namespace {

// The folder is joined to the file name as it stands, so it has to come with its trailing
// separator. An empty result means there is no skin folder, and callers then skip the skin.
std::string SkinSurfacePath() {
  const std::string folder = ApplicationCalls().GetSkinFolderPath();
  return folder.empty() ? std::string() : folder + "Surface.ini";
}

std::string UserSettingsPath() {
  CConfigurationManager* configuration = GetConfigurationManager();
  return configuration ? std::string(configuration->GetUserSettingsPath().GetFullPath().GetString()) : std::string();
}

// Both ends of the range count as main lists.
bool IsMainListId(UINT id) {
  return id >= CTessoBaseListbox::kFirstMainListId && id <= CTessoBaseListbox::kLastMainListId;
}

// Clamps before narrowing: 250 + 15 gives 255, where a bare cast of 265 would wrap round to 9.
BYTE Shifted(int channel, int by) { return static_cast<BYTE>(std::clamp(channel + by, 0, 255)); }

}  // namespace

// False when there is no configuration manager or the file did not open. A caller may also ignore
// the result and test IsOpen on the file, as LoadListState does.
bool CTessoBaseListbox::OpenUserSettings(CRVIniFile& file) {
  CConfigurationManager* configuration = GetConfigurationManager();
  if (!configuration) return false;
  configuration->GetUserSettings(file);
  return file.IsOpen();
}

// ---------------------------------------------------------------- life

CTessoBaseListbox::CTessoBaseListbox() {
  // The base method is named outright: the list starts out sorted by name, ascending, until
  // LoadListState replaces that.
  CRV_RVTLCBaseListbox::SetSortColumnEx(kSortName, false, false);
  RegistryEntries().push_back(this);
  // Name comparisons follow the user's collation.
  std::setlocale(LC_COLLATE, "");
}

// The order matters: the window goes first while the members its messages use still exist, then
// the rows, then the registry entry so that no broadcast finds a dying list, and the owned view
// last.
CTessoBaseListbox::~CTessoBaseListbox() {
  // A window still alive detaches the view on its way out; no reference is
  // taken for the messages of a window that dies with the object.
  m_inDestructor = true;
  if (GetSafeHwnd()) DestroyWindow();
  // Rows are counted; the toolkit would delete them outright.
  DeleteAllItems();
  auto& entries = RegistryEntries();
  entries.erase(std::remove(entries.begin(), entries.end(), this), entries.end());
  CloseProgressMessage();
  DestroyToolTip();
  DetachAsyncWork();
  // Queued rows hold a reference each, which has to be given back before the queue is emptied.
  for (CYVTessoItem* queued : m_redrawQueue) queued->Release();
  m_redrawQueue.clear();
  delete m_ownView;
  m_ownView = nullptr;
}

ULONG CTessoBaseListbox::AddRef() { return CRvDragDrop::AddRef(); }
ULONG CTessoBaseListbox::Release() { return CRvDragDrop::Release(); }

const std::vector<CTessoBaseListbox*>& CTessoBaseListbox::Registry() { return RegistryEntries(); }

// The reference taken here is given back in PostNcDestroy. Both test m_inDestructor, which is set
// once and not cleared, so the pair stays balanced; dropping a reference during destruction could
// otherwise start a second delete.
void CTessoBaseListbox::OnDestroy() {
  // Window messages may still arrive until PostNcDestroy.
  if (!m_inDestructor) AddRef();
  StopTimer(m_delayTimerId, kDelayTimer);
  StopTimer(m_redrawTimerId, kRedrawTimer);
  DestroyToolTip();
  DetachAsyncWork();
  if (HWND registered = GetRegisteredWindow()) {
    // Revoking drops the registration's reference; ours keeps the list.
    AddRef();
    Revoke(registered);
    Release();
  }
  CRV_RVTLCBaseListbox::OnDestroy();
}

void CTessoBaseListbox::PostNcDestroy() {
  CRV_RVTLCBaseListbox::PostNcDestroy();
  // This may be the last reference, so nothing may touch the object after it.
  if (!m_inDestructor) Release();
}

// The stored id is cleared even when the window is already gone, so a second call does nothing.
// The timer is killed by its fixed number in `which`; `id` only tells whether it runs.
void CTessoBaseListbox::StopTimer(UINT_PTR& id, UINT_PTR which) {
  if (id && GetSafeHwnd()) KillTimer(which);
  id = 0;
}

void CTessoBaseListbox::DetachAsyncWork() {
  if (!m_asyncWork) return;
  IListboxAsyncWork* work = m_asyncWork;
  // Cleared before the calls below, so anything that comes back into the list during Detach finds
  // no worker and cannot release it twice.
  m_asyncWork = nullptr;
  work->Detach();
  work->Release();
}

// Takes a reference that DetachAsyncWork later releases. The new worker is counted before the old
// one is dropped, so passing the one already held cannot destroy it in between. Null simply
// detaches.
void CTessoBaseListbox::SetAsyncWork(IListboxAsyncWork* work) {
  if (work) work->AddRef();
  DetachAsyncWork();
  m_asyncWork = work;
}

// The database event is answered here and does not reach the base class.
LRESULT CTessoBaseListbox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kDatabaseEventMessage) return OnDatabaseEvent(wParam, lParam);
  return CRV_RVTLCBaseListbox::WindowProc(message, wParam, lParam);
}

// Null when no view is attached or when it is of another class, so callers have to test it.
CTessoRVTLCView* CTessoBaseListbox::TessoView() { return dynamic_cast<CTessoRVTLCView*>(GetView()); }

// ---------------------------------------------------------------- creation

int CTessoBaseListbox::LoadSkinImages(CWnd* parent, UINT id, const RECT& rect, const char* section,
                                      const char* iniPath) {
  // Returns 0 on success, as the other create methods do, and 1 when the path, the file, the
  // section or a needed image name is missing.
  if (!iniPath || !*iniPath || !section) return 1;
  CRVIniFile ini;
  if (!ini.CRVIniFileOpen(iniPath)) return 1;
  CString names[4];
  const char* keys[4] = {"defaultImage", "pressedImage", "hiliteImage", "headerImage"};
  for (int i = 0; i < 4; ++i) names[i] = ini.GetString(section, keys[i], "");
  // The first three pictures are required; a missing headerImage is merely passed on as null.
  for (int i = 0; i < 3; ++i)
    if (names[i].IsEmpty()) return 1;
  return CreateFromSkin(parent, id, rect, section, names[0], names[1], names[2],
                        names[3].IsEmpty() ? nullptr : names[3].GetString(), iniPath);
}

// The picture names are ignored here, as the view reads its look from the section by itself. In
// effect LoadSkinImages uses them only to check that the section is complete. Without a path the
// current skin's Surface.ini is used.
int CTessoBaseListbox::CreateFromSkin(CWnd* parent, UINT id, const RECT& rect, const char* section,
                                      const char* /*defaultImage*/, const char* /*pressedImage*/,
                                      const char* /*hiliteImage*/, const char* /*headerImage*/, const char* iniPath) {
  // The list's own window is made once and reused when a further view is created.
  if (!GetSafeHwnd() && !CreateBoxWindow(parent, id)) return 1;
  auto* view = new CTessoRVTLCView;
  const std::string skin = iniPath && *iniPath ? std::string(iniPath) : SkinSurfacePath();
  // The view reads its colours, font and scroll bars from the section.
  const int result = view->Create(parent, rect.left, rect.top, rect.right, rect.bottom, 1, 1, 1, section,
                                  skin.empty() ? nullptr : skin.c_str());
  // On failure only the new view is dropped; m_ownView and the attached view stay as they were.
  if (result != 0) {
    delete view;
    return result;
  }
  delete m_ownView;
  m_ownView = view;
  AttachView(view, id, parent);
  SetFocusState(true);
  view->SetNameColumnLayout(static_cast<int>(rect.right - rect.left));
  SetClippingParent(parent);
  return 0;
}

// The plain variant without a skin: the caller's three flags go to the view, no section or ini
// path is given, and no clipping parent is set. The name column is laid out from the width of
// `rect` before the view is created.
int CTessoBaseListbox::CreateWithView(CWnd* parent, UINT id, const RECT& rect, int flag1, int flag2, int flag3) {
  if (!GetSafeHwnd() && !CreateBoxWindow(parent, id)) return 1;
  auto* view = new CTessoRVTLCView;
  view->SetNameColumnLayout(static_cast<int>(rect.right - rect.left));
  const int result =
      view->Create(parent, rect.left, rect.top, rect.right, rect.bottom, flag1, flag2, flag3, nullptr, nullptr);
  if (result != 0) {
    delete view;
    return result;
  }
  delete m_ownView;
  m_ownView = view;
  AttachView(view, id, parent);
  SetFocusState(true);
  return 0;
}

// The drop target moves with the view: the old control's window is revoked and the new one
// registered. Attaching the same view again leaves the registration, the arrow and the hover
// setting alone, and a null view ends with nothing registered.
int CTessoBaseListbox::AttachView(CRV_RVTLCView* view, UINT controlId, CWnd* parent) {
  CRV_RVTLCView* old = GetView();
  if (old && old != view && GetRegisteredWindow()) {
    // Revoking drops the registration's reference; keep the list alive.
    AddRef();
    Revoke(GetRegisteredWindow());
    Release();
  }
  const int result = CRV_RVTLCBaseListbox::AttachView(view, controlId, parent);
  if (view && view != old) {
    // The sort outlives a change of view, so the new header is told about it: 1 draws the arrow
    // for descending, 2 for ascending.
    SetSortArrowForColumn(GetSortColumn(), IsSortDescending() ? 1 : 2);
    if (CWnd* control = ControlWindow()) Register(control->GetSafeHwnd());
    // Tips and hover information follow the row the mouse rests on.
    if (auto* control = dynamic_cast<CRVTreeListCtrl*>(view->GetControl())) control->SetHoverNotify(TRUE, kTipDelay);
  }
  return result;
}

// ---------------------------------------------------------------- list state

void CTessoBaseListbox::LoadListState(const char* section, const char* prefix) {
  // Without a section the control id names it: id 2950 gives "LISTBOX_2950". The name is kept, so
  // that SaveListState can later be called with null. The user's file is read under StateKey(),
  // the skin's under the plain section name.
  if (section) {
    m_stateSection = section;
  } else {
    char name[32];
    std::snprintf(name, sizeof name, "LISTBOX_%ld", static_cast<long>(GetControlId()));
    m_stateSection = name;
  }
  if (prefix) m_statePrefix = prefix;
  if (m_stateSection.empty()) return;
  const std::string key = StateKey();
  CRVIniFile user;
  OpenUserSettings(user);
  CRVIniFile skin;
  const std::string skinPath = SkinSurfacePath();
  if (!skinPath.empty()) skin.CRVIniFileOpen(skinPath.c_str());

  int column = user.IsOpen() ? user.GetInt(key.c_str(), "SortColumn", kSortNotSet) : kSortNotSet;
  int reverse = user.IsOpen() ? user.GetInt(key.c_str(), "SortReverse", 0) : 0;
  // Column and direction come from the same source: when the user has no stored column, the skin's
  // direction replaces any stored one too.
  if (column == kSortNotSet) {
    column = skin.IsOpen() ? skin.GetInt(m_stateSection.c_str(), "SortColumn", kSortName) : kSortName;
    reverse = skin.IsOpen() ? skin.GetInt(m_stateSection.c_str(), "SortReverse", 0) : 0;
  }
  for (const SortRow& row : kSortColumns)
    if (row.column == column)
      if (CCRMInt* counter = UsageCounter(row.counter)) ++*counter;
  // The sort is set before the column layout is loaded and the view type chosen.
  SetSortColumn(column, reverse != 0);

  if (CRV_RVTLCView* view = GetView()) {
    // A load that finds no layout empties the header; the details view
    // would then show neither titles nor rows.
    if (!LoadColumnLayout(key.c_str(), m_stateSection.c_str())) {
      // Falls back to a layout made from the control's client width; with no control window that
      // width is 0.
      RECT client{0, 0, 0, 0};
      if (CWnd* control = ControlWindow()) control->GetClientRect(&client);
      view->SetNameColumnLayout(static_cast<int>(client.right - client.left));
    }
  }

  int thumbsize = 100;
  if (user.IsOpen()) thumbsize = user.GetInt("Setup", "Thumbsize", 100);
  // The list's own size wins over the general "Thumbsize", which in turn defaults to 100. The key
  // is spelled "BigIconsisze" here and in SaveListState; changing one alone would lose the stored
  // sizes.
  const int tile = user.IsOpen() ? user.GetInt(key.c_str(), "BigIconsisze", thumbsize) : thumbsize;
  m_tileWidth = m_tileHeight = tile;

  int type = user.IsOpen() ? user.GetInt(key.c_str(), "Viewmode", kNoViewType) : kNoViewType;
  // kNoViewType doubles as "nothing stored". A list saved while its style matched no type
  // therefore comes back with the skin's type, or as thumbnails.
  if (type == kNoViewType)
    type = skin.IsOpen() ? skin.GetInt(m_stateSection.c_str(), "Viewmode", kThumbnail) : kThumbnail;
  // The number comes from an ini file and may be anything, so it is checked before it indexes the
  // table.
  if (CountsViewTypeUsage() && type >= 0 && type < kNoViewType)
    if (CCRMInt* counter = UsageCounter(kViewTypes[type].counter)) ++*counter;
  SetViewType(type);

  if (CTessoRVTLCView* view = TessoView(); view && skin.IsOpen()) {
    // This setting is looked up under the control id even when the caller gave the state another
    // section name.
    char own[32];
    std::snprintf(own, sizeof own, "LISTBOX_%ld", static_cast<long>(GetControlId()));
    const CString value = skin.GetString(own, "SetAlternatingColor", "");
    std::string text(value.GetString());
    size_t start = 0;
    // Only a token that is exactly "0" has an effect, switching off the flag at its position.
    // "1,0,1" clears flag 1 and leaves 0 and 2 as they were; an empty value changes nothing, and
    // tokens beyond kModeCount are not read.
    for (int index = 0; index < CTessoRVTLCView::kModeCount && start <= text.size(); ++index) {
      const size_t comma = text.find(',', start);
      const std::string token = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
      if (token == "0") view->SetModeFlag(index, false);
      if (comma == std::string::npos) break;
      start = comma + 1;
    }
  }
}

// The user's layout is tried first and the skin's second; a non-zero result from the view counts
// as found. False leaves it to the caller to lay out the columns, as LoadListState does.
bool CTessoBaseListbox::LoadColumnLayout(const char* userSection, const char* skinSection) {
  CRV_RVTLCView* view = GetView();
  if (!view) return false;
  const std::string userPath = UserSettingsPath();
  if (!userPath.empty() && view->LoadColumnLayoutFromIni(userPath.c_str(), userSection, nullptr) != 0) return true;
  const std::string skinPath = SkinSurfacePath();
  return !skinPath.empty() && view->LoadColumnLayoutFromIni(skinPath.c_str(), skinSection, nullptr) != 0;
}

bool CTessoBaseListbox::WriteColumnLayout(CRVIniFile& file, const char* section) {
  CRV_RVTLCView* view = GetView();
  // An empty layout is not written, so one stored earlier is not overwritten with blanks.
  if (!view || view->ColumnData().empty()) return false;
  file.WriteString(section, "ColData", view->ColumnData().c_str());
  file.WriteString(section, "ColWidths", view->ColumnWidths().c_str());
  file.WriteString(section, "ColNames", view->ColumnNames().c_str());
  return true;
}

void CTessoBaseListbox::SaveListState(const char* section, const char* prefix) {
  // Null arguments keep the names given to LoadListState. With no section known, nothing is saved.
  if (section) m_stateSection = section;
  if (prefix) m_statePrefix = prefix;
  if (m_stateSection.empty()) return;
  const std::string key = StateKey();
  CRVIniFile user;
  if (!OpenUserSettings(user)) return;
  user.WriteInt(key.c_str(), "SortColumn", GetSortColumn());
  user.WriteInt(key.c_str(), "SortReverse", IsSortDescending() ? 1 : 0);
  // The view has to capture the header's present state first, since WriteColumnLayout writes the
  // strings the view holds.
  if (CRV_RVTLCView* view = GetView(); view && view->CaptureColumnLayout()) WriteColumnLayout(user, key.c_str());
  user.WriteInt(key.c_str(), "Viewmode", GetViewType());
  // The width alone is stored, because loading gives both sides the same value.
  user.WriteInt(key.c_str(), "BigIconsisze", m_tileWidth);
  user.Flush();
}

// ---------------------------------------------------------------- view types and sorting

int CTessoBaseListbox::SetViewStyle(int style) { return GetView() ? GetView()->SetViewStyle(style) : 0; }

// A type outside the table leaves the style alone and turns the names on, but the parent is still
// told. The style has to be set before the sizes below, as GetTileSize finds the current type by
// asking the view.
void CTessoBaseListbox::SetViewType(int type) {
  int captions = 1;
  if (type >= 0 && type < kNoViewType) {
    captions = kViewTypes[type].captions;
    SetViewStyle(kViewTypes[type].style);
  }
  if (CTessoRVTLCView* view = TessoView()) {
    // The strip's cells are squares of its height, so it keeps no caption
    // lines; the tile views keep theirs, with or without the names, as the
    // band under each tile where its marks and the rating popup stand.
    view->SetCaptionHeight(type == kStrip ? 0 : kCaptionHeight);
    if (type == kThumbnail || type == kThumbnailWOT) {
      view->SetTileSize(m_tileWidth, m_tileHeight);
    } else if (type == kStrip) {
      view->SetSquareCell(GetTileSize().cy);
    }
  }
  // The two thumbnail types share style 4, and this flag is all that lets GetViewType tell them
  // apart.
  m_showText = captions;
  // A new style moves the rows, so the caret row is scrolled back into sight, though only if it is
  // selected.
  if (CRV_RVTLCViewItem* caret = GetCaretItem(); caret && GetView() && GetView()->IsItemSelected(caret))
    EnsureItemVisible(caret);
  // Posted rather than sent, so the parent reacts after this call has returned. It gets the
  // control id, not the type, and has to ask the list for that.
  if (CWnd* parent = GetParent(); parent && parent->GetSafeHwnd())
    parent->PostMessage(kViewTypeChangedMessage, static_cast<WPARAM>(GetControlId()), 0);
}

// Works from the view's real style, so it stays right when SetViewStyle was called directly.
// Styles 0 and 8 have no row in kViewTypes and count as the simple list and as thumbnails. Without
// a view the answer is kListSimple.
int CTessoBaseListbox::GetViewType() {
  CRV_RVTLCView* view = GetView();
  if (!view) return kListSimple;
  switch (view->GetViewStyle()) {
    case 0:
    case 1:
      return kListSimple;
    case 2:
      return kDetailFixed;
    case 3:
      return kDetail;
    case 4:
    case 8:
      return m_showText ? kThumbnail : kThumbnailWOT;
    case 5:
      return kList;
    case 6:
      return kStrip;
    default:
      return kNoViewType;
  }
}

void CTessoBaseListbox::UpdateViewMenu(CRV_Menu* menu) {
  const int type = GetViewType();
  if (!menu || type < 0 || type >= kNoViewType) return;
  // kListSimple and kList share command 34252, so either of them checks the same entry.
  menu->CheckMenuItem(kViewTypes[type].command, MF_BYCOMMAND | MF_CHECKED);
}

// The size is remembered even when the current type cannot use it, so the next change to a
// thumbnail type picks it up.
void CTessoBaseListbox::SetTileSize(int width, int height) {
  m_tileWidth = width;
  m_tileHeight = height;
  const int type = GetViewType();
  if (type == kStrip || type == kList) return;
  if (CRV_RVTLCView* view = GetView()) view->SetTileSize(width, height);
}

// In the strip the stored size is ignored and the side follows the control: a list part 101 high
// gives tiles of 100 by 100.
SIZE CTessoBaseListbox::GetTileSize() {
  if (GetViewType() == kStrip) {
    const int side = StripHeight() - 1;
    return SIZE{side, side};
  }
  return SIZE{m_tileWidth, m_tileHeight};
}

void CTessoBaseListbox::OnControlSize() {
  CRV_RVTLCBaseListbox::OnControlSize();
  // Only the strip depends on the height of the control, so the other types need nothing more when
  // it is resized.
  if (GetViewType() != kStrip || !GetView()) return;
  GetView()->SetSquareCell(StripHeight() - 2);
}

int CTessoBaseListbox::StripHeight() const {
  // The control keeps its sliders inside its own window, where a skinned
  // system's bars lie outside the client area: its list part, not its
  // client area, is what a tile must fit, or the horizontal slider cuts
  // the bottom off every square photo.
  RECT list{0, 0, 0, 0};
  if (CRVTreeListBaseV1_15* control = GetView() ? GetView()->GetControl() : nullptr;
      control && control->GetPartRect(TLCP_LIST, &list) && list.bottom > list.top)
    return static_cast<int>(list.bottom - list.top);
  // Reached when there is no view, or its control reports no list part or one without height.
  RECT client{0, 0, 0, 0};
  if (CWnd* window = ControlWindow()) window->GetClientRect(&client);
  return static_cast<int>(client.bottom - client.top);
}

void CTessoBaseListbox::SetSortColumn(int column, bool descending) {
  // The sort is always redone, even for the column already in force.
  if (column == GetSortColumn() && descending == IsSortDescending()) {
    SortItems(nullptr);
    SetSortArrowForColumn(column, descending ? 1 : 2);
    return;
  }
  SetSortColumnEx(column, descending, false);
}

// Turns a menu command into its column, 34280 into 10 for example; -1 says that it is not a sort
// command.
int CTessoBaseListbox::SortColumnOfCommand(UINT commandId) {
  for (const SortRow& row : kSortColumns)
    if (row.command == commandId) return row.column;
  return -1;
}

void CTessoBaseListbox::UpdateSortMenu(CRV_Menu* menu) {
  if (!menu) return;
  for (const SortRow& row : kSortColumns) {
    // Columns are unique in the table, so at most one entry is checked. With a column outside the
    // table only the separators are tidied.
    if (row.column != GetSortColumn()) continue;
    menu->CheckMenuItem(row.command, MF_BYCOMMAND | MF_CHECKED);
    if (IsSortDescending()) {
      CString own, format, text;
      menu->GetMenuString(row.command, own, MF_BYCOMMAND);
      // The text has to hold one %s for the entry's own caption; with the fallback, "Size" becomes
      // "Size sorted in descending order".
      if (!format.LoadString(kSortDescendingText)) format = "%s sorted in descending order";
      text.Format(format.GetString(), own.GetString());
      // ModifyMenu replaces the entry's flags along with its text, so the check mark set above is
      // read first and passed back in.
      const UINT state = menu->GetMenuState(row.command, MF_BYCOMMAND);
      menu->ModifyMenu(row.command, MF_BYCOMMAND | MF_STRING | (state & MF_CHECKED), row.command, text);
    }
    break;
  }
  menu->RemoveRedundantSeparators();
}

namespace {

// The skin's check-box pictures, null when the skin has none.
CImageList* SkinCheckBoxPictures() {
  // The list remains the skin's: FromHandle only wraps the handle, so callers must not delete the
  // result.
  CSkinImageListMgr* skinLists = CSkinImageListMgr::GetInstance();
  HIMAGELIST shared = skinLists ? skinLists->GetImageList(CSkinImageListMgr::kCheckboxes) : nullptr;
  return shared ? CImageList::FromHandle(shared) : nullptr;
}

// Tiles carry the icon at their top right, rows at their left middle. The
// pictures are loaded for every style while the view has none, so the
// first style's call sets the mode for all.
void ApplyCheckBoxIcons(CRV_RVTLCView& view, int mode, CImageList* list) {
  for (int style : {4, 6, 7, 8}) view.SetCheckBoxIcons(mode, list, style, 0, 1, 3);
  for (int style : {1, 0, 3, 2, 5}) view.SetCheckBoxIcons(mode, list, style, 0, 0, 1);
}

}  // namespace

// Turning the icons on fails with 0, changing nothing, when the skin has no pictures or no view is
// attached. A check-mark mode already in force is kept.
BOOL CTessoBaseListbox::SetImageList(BOOL on) {
  CImageList* list = on ? SkinCheckBoxPictures() : nullptr;
  if (on && !list) return 0;
  CRV_RVTLCView* view = GetView();
  if (!view) return 0;
  // The view shows state icons only in a check-mark mode; a list that has
  // none yet shows them where they matter (checked or hovered rows).
  const int mode = !list ? 0 : (view->CheckBoxMode() ? view->CheckBoxMode() : kStateIconsWhereNeeded);
  ApplyCheckBoxIcons(*view, mode, list);
  return 1;
}

// Succeeds only if the view reports the wanted mode afterwards. Mode 0 needs no pictures, so it
// can be set under a skin that has none.
BOOL CTessoBaseListbox::SetCheckBoxMode(int mode) {
  CRV_RVTLCView* view = GetView();
  CImageList* list = mode != 0 ? SkinCheckBoxPictures() : nullptr;
  if (!view || (mode != 0 && !list)) return 0;
  ApplyCheckBoxIcons(*view, mode, list);
  return view->CheckBoxMode() == mode ? 1 : 0;
}

// Compares in stages: folders against files, then the name column, then folder paths, then the
// column's sort key, and last the display name. The folder test turns its sign round when
// descending, so folders stay on top in both directions provided the sort itself negates the
// result for descending order.
int CTessoBaseListbox::CompareItems(CRV_RVTLCViewItem* a, CRV_RVTLCViewItem* b, int column, bool descending) {
  auto* first = dynamic_cast<CYVTessoItem*>(a);
  auto* second = dynamic_cast<CYVTessoItem*>(b);
  // Rows of another kind, alone or paired with a file row, are left to the base comparison.
  if (!first || !second) return CRV_RVTLCBaseListbox::CompareItems(a, b, column, descending);
  const bool folder1 = first->IsFolder() != 0, folder2 = second->IsFolder() != 0;
  if (folder1 && !folder2) return descending ? 1 : -1;
  if (folder2 && !folder1) return descending ? -1 : 1;
  // strcoll promises only the sign of its result, so it is reduced to -1, 0 or 1.
  auto sign = [](int value) { return value < 0 ? -1 : (value > 0 ? 1 : 0); };
  // Ignores case and follows the LC_COLLATE locale that the constructor sets.
  auto collate = [&](const char* x, const char* y) {
    return sign(std::strcoll(platform::FoldCase(x).c_str(), platform::FoldCase(y).c_str()));
  };
  // The name column is decided by the text shown in the row, for two folders as well as for two
  // files.
  if (column == kSortName) return collate(first->GetText().GetString(), second->GetText().GetString());
  if (folder1 && folder2) {
    CFileInfo* r1 = first->GetFileInfo(TRUE);
    CFileInfo* r2 = second->GetFileInfo(TRUE);
    if (r1 && r2) {
      int order = collate(r1->GetPath(), r2->GetPath());
      // Turned round in advance, by the same reasoning as the folder test, so that sorting
      // descending by size, say, still lists folders by ascending path. Only the path column lets
      // their order reverse.
      if (descending && column != kSortPath) order = -order;
      if (order) return order;
    }
  }
  // Room for 256 characters and the terminator, zeroed so that a key left unwritten reads as
  // empty.
  char key1[257] = {}, key2[257] = {};
  const bool has1 = first->GetSortKey(column, key1, sizeof key1) != 0;
  const bool has2 = second->GetSortKey(column, key2, sizeof key2) != 0;
  if (has1 && has2) {
    if (const int order = collate(key1, key2)) return order;
  } else if (has1) {
    return 1;
  } else if (has2) {
    return -1;
  }
  // Breaks ties: two files of the same size, for example, are ordered by display name, or by row
  // text when there is no record.
  auto name = [](CYVTessoItem* item) {
    CFileInfo* record = item->GetFileInfo(TRUE);
    return record ? CString(record->GetDisplayName()) : item->GetText();
  };
  return collate(name(first).GetString(), name(second).GetString());
}

// ---------------------------------------------------------------- menus

void CTessoBaseListbox::PrepareMenu(CRV_Menu* menu, int*) {
  if (menu) ConfigureMenuForList(*menu);
}

void CTessoBaseListbox::ConfigureMenuForList(CRV_Menu& menu) {
  // The services may take over the whole job by returning non-zero; the tidying and the shortcuts
  // below are then skipped.
  if (IFilesListServices* services = GetFilesListServices();
      services && services->ConfigureListMenu(menu, static_cast<int>(GetControlId())))
    return;
  menu.RemoveRedundantSeparators();
  AppendShortcutsToMenu(&menu);
}

void CTessoBaseListbox::AppendShortcutsToMenu(CRV_Menu* menu) {
  if (IBrowserListHost* host = GetBrowserListHost(); host && menu) host->AppendShortcutsToMenu(GetNotifyWnd(), menu);
}

// The index is the field number in the record, and an id of 0 marks a field that has no command
// here.
const std::vector<UINT>& CTessoBaseListbox::CommandStateIds() {
  // The fields of the command-availability record; the file list box
  // gives each its meaning.
  static const std::vector<UINT> ids = [] {
    std::vector<UINT> out(56, 0);
    out[kBlockForOthersField] = kBlockForOthers;
    out[kAuthorizeForAllField] = kAuthorizeForAll;
    return out;
  }();
  return ids;
}

// `states` has to hold as many ints as CommandStateIds has fields, 56. The two access commands are
// removed unless the profile mode is 1; the remaining fields get the default.
void CTessoBaseListbox::GetCommandStates(int* states, int defaultState) {
  if (!states) return;
  const std::vector<UINT>& ids = CommandStateIds();
  CConfigurationManager* configuration = GetConfigurationManager();
  const bool perUser = configuration && configuration->GetProfileMode() == 1;
  for (size_t i = 0; i < ids.size(); ++i) {
    const bool access = ids[i] == kBlockForOthers || ids[i] == kAuthorizeForAll;
    states[i] = access && !perUser ? kCommandRemoved : defaultState;
  }
}

void CTessoBaseListbox::EnableMenuCommand(CMenu* menu, UINT commandId, int state) {
  if (!menu) return;
  // The values 0, 1 and 2 equal MF_ENABLED, MF_GRAYED and MF_DISABLED and pass straight through. A
  // state that is neither one of these nor kCommandRemoved leaves the entry as it is.
  if (state >= 0 && state < 3) {
    menu->EnableMenuItem(commandId, MF_BYCOMMAND | static_cast<UINT>(state));
  } else if (state == kCommandRemoved) {
    menu->DeleteMenu(commandId, MF_BYCOMMAND);
  }
}

void CTessoBaseListbox::MakeActiveList() { SetActiveListId(static_cast<int>(GetControlId())); }

// ---------------------------------------------------------------- colours and media kinds

void CTessoBaseListbox::SetBackgroundColour(COLORREF colour) {
  CRV_RVTLCView* view = GetView();
  if (!view) return;
  const int r = GetRValue(colour), g = GetGValue(colour), b = GetBValue(colour);
  // Brightness is the plain average of the channels. RGB(200, 100, 80) averages 126 and counts as
  // dark, so the text turns white and the highlight becomes (215, 115, 95); a white background
  // gets black text and a highlight of 240 in each channel.
  const bool bright = (r + g + b) / 3 >= 128;
  view->SetColor(CRV_RVTLCView::kBackground, colour);
  const COLORREF text = bright ? RGB(0, 0, 0) : RGB(255, 255, 255);
  view->SetColor(CRV_RVTLCView::kText, text);
  view->SetColor(CRV_RVTLCView::kHighlightText, text);
  view->SetColor(CRV_RVTLCView::kComment, bright ? 0x373737 : 0xC8C8C8);
  const int by = bright ? -15 : 15;
  view->SetColor(CRV_RVTLCView::kHighlight, RGB(Shifted(r, by), Shifted(g, by), Shifted(b, by)) | 0xFF000000u);
}

COLORREF CTessoBaseListbox::GetBackgroundColour() {
  return GetView() ? GetView()->GetColor(CRV_RVTLCView::kBackground) : RGB(255, 255, 255);
}

// A list whose m_mediaKinds is empty accepts nothing, and neither is a null record accepted.
BOOL CTessoBaseListbox::AcceptsMediaKind(CFileInfo* record) {
  if (!record) return 0;
  const UINT kind = record->GetMediaClass();
  return std::find(m_mediaKinds.begin(), m_mediaKinds.end(), kind) != m_mediaKinds.end() ? 1 : 0;
}

// ---------------------------------------------------------------- background work

int CTessoBaseListbox::KickAsyncWork() { return m_asyncWork ? m_asyncWork->ScheduleVisibleItems(TRUE, TRUE) : 0; }

// Clears the pause mark first, so that a later ResumeAsyncWorkIfPaused does not schedule the same
// rows again.
int CTessoBaseListbox::RestartAsyncWork() {
  m_asyncPaused = 0;
  return KickAsyncWork();
}

void CTessoBaseListbox::ResumeAsyncWorkIfPaused() {
  // Does nothing unless IsViewVisible found the control hidden since the last restart.
  if (!m_asyncPaused) return;
  m_asyncPaused = 0;
  RestartAsyncWork();
}

BOOL CTessoBaseListbox::IsViewVisible() {
  CWnd* control = ControlWindow();
  const BOOL visible = control && control->IsWindowVisible();
  // The question has a side effect: a hidden or absent control marks the work as paused, which is
  // what lets ResumeAsyncWorkIfPaused start it again later.
  if (!visible) m_asyncPaused = 1;
  return visible;
}

// ---------------------------------------------------------------- progress and message box

CProgressMessageDlg* CTessoBaseListbox::ShowProgressMessage(UINT templateId, UINT stringId, BOOL cancellable) {
  if (IDialogApplication* application = GetDialogApplication()) application->CloseSplash();
  // The list box itself is an invisible window; the box sits on the rows.
  CWnd* parent = ControlWindow() ? ControlWindow() : this;
  // One dialog object serves all messages of the list; from the second call on only its window is
  // destroyed and built anew.
  if (!m_progressBox) {
    m_progressBox = new CProgressMessageDlg(templateId, parent);
  } else if (m_progressBox->GetSafeHwnd()) {
    m_progressBox->DestroyWindow();
  }
  // On null the object is kept for the next attempt. The box returned otherwise still belongs to
  // the list and is gone after CloseProgressMessage, so callers must not delete it.
  if (!m_progressBox->Create(templateId, parent)) return nullptr;
  m_progressBox->CenterWindow(parent);
  m_progressBox->ShowWindow(SW_SHOW);
  m_progressBox->ModifyStyle(WS_POPUP, WS_CHILD);
  if (cancellable) {
    m_progressBox->EnableCancel(TRUE);
    m_progressBox->ShowCancel(SW_SHOW);
  }
  m_progressBox->SetText("");
  if (stringId) m_progressBox->SetTextById(stringId);
  return m_progressBox;
}

// May be called at any time, also twice, as the pointer is cleared; the destructor relies on that.
void CTessoBaseListbox::CloseProgressMessage() {
  if (!m_progressBox) return;
  if (m_progressBox->GetSafeHwnd()) m_progressBox->DestroyWindow();
  delete m_progressBox;
  m_progressBox = nullptr;
}

// ---------------------------------------------------------------- free functions

void KickAllAsyncWork() {
  for (CTessoBaseListbox* list : std::vector<CTessoBaseListbox*>(CTessoBaseListbox::Registry())) list->KickAsyncWork();
}

namespace {

// A list may go away while another handles the change; walk a copy and
// skip lists that left the registry meanwhile.
template <typename Step>
void ForEachRegisteredList(Step step) {
  const std::vector<CTessoBaseListbox*> lists = CTessoBaseListbox::Registry();
  for (CTessoBaseListbox* list : lists) {
    // The registry is fetched afresh for each list, and a pointer from the copy is only compared
    // until it is found there. The reference then keeps the list alive should the step close it.
    const auto& now = CTessoBaseListbox::Registry();
    if (std::find(now.begin(), now.end(), list) == now.end()) continue;
    list->AddRef();
    step(list);
    list->Release();
  }
}

}  // namespace

void NotifyPathChangedAll(const char* oldPath, const char* newPath, int flags) {
  ForEachRegisteredList([&](CTessoBaseListbox* list) { list->SelectPath(oldPath, newPath, flags); });
}

void NotifyDriveChangedAll(const char* rootPath, int flag) {
  ForEachRegisteredList([&](CTessoBaseListbox* list) { list->OnDriveChanged(rootPath, flag); });
}

void LoadListBackgroundColour(const char* name) {
  CRVIniFile user;
  g_listColour = CTessoBaseListbox::kNoColour;
  if (!CTessoBaseListbox::OpenUserSettings(user)) return;
  const char* key = name && *name ? name : "Main";
  // A missing entry reads as -1, which becomes 0xFFFFFFFF as a colour.
  g_listColour = static_cast<COLORREF>(user.GetInt("MainScreenListboxBg", key, -1));
}

COLORREF GetListBackgroundColour() { return g_listColour; }

void SetListSelectMode(bool on) { g_selectMode = on; }

bool IsListSelectMode() { return g_selectMode; }

// The choice is remembered and saved even when it is kNoColour, but in that case the lists keep
// the colours they show and the result is 0.
int ApplyListBackgroundColour(const char* name, COLORREF colour) {
  g_listColour = colour;
  CRVIniFile user;
  if (CTessoBaseListbox::OpenUserSettings(user)) {
    user.WriteInt("MainScreenListboxBg", name && *name ? name : "Main", static_cast<INT>(colour));
    user.Flush();
  }
  if (colour == CTessoBaseListbox::kNoColour) return 0;
  const std::vector<CTessoBaseListbox*> lists = CTessoBaseListbox::Registry();
  for (CTessoBaseListbox* list : lists) {
    // Lists outside the main range keep their own background.
    if (!IsMainListId(list->GetControlId())) continue;
    list->AddRef();
    list->SetBackgroundColour(colour);
    list->Release();
  }
  return 1;
}

int ChooseListBackgroundColour(const char* name) {
  // The dialog opens on the current colour, or on black when none is set. Cancelling returns 0 and
  // changes nothing.
  CColorDialog dialog(g_listColour == CTessoBaseListbox::kNoColour ? 0 : g_listColour, CC_FULLOPEN);
  if (dialog.DoModal() != IDOK) return 0;
  ApplyListBackgroundColour(name, dialog.GetColor());
  return 1;
}

int GetActiveListId() {
  IBrowserListHost* host = GetBrowserListHost();
  // Until a host exists the initial id stands in, and SetActiveListId has no effect.
  return host ? host->GetActiveListId() : IBrowserListHost::kInitialActiveListId;
}

void SetActiveListId(int id) {
  if (IBrowserListHost* host = GetBrowserListHost()) host->SetActiveListId(id);
}

void CTessoBaseListbox::OnDropped(CRV_RVTLCDropContainer* container) {
  CRV_RVTLCBaseListbox::OnDropped(container);
  CWnd* main = AfxGetMainWnd();
  // The main window may be missing at start or shutdown, and a list that is itself the main window
  // must not send the drop to itself.
  if (!container || !main || !main->GetSafeHwnd() || main == this) return;
  container->AddRef();
  // Sent, not posted: the container travels as a bare pointer, so it has to be dealt with before
  // the reference taken above is dropped.
  main->SendMessage(kListDropMessage, 0, reinterpret_cast<LPARAM>(container));
  container->Release();
}
