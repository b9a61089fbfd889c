/*
 * Keeps one row per album file in step with the media database, and turns selection, deletion,
 * drops and menu choices into album operations. A refill and a single added path both end in
 * AddOrUpdateRecord, which matches rows by path; the refill then removes the rows it did not meet.
 * Both kinds of drop end in DropRecordsAt, where the row under the pointer decides the target. For
 * data from other programs, the verdict reached on entering the list is kept and governs the later
 * drag and drop calls. The list is registered with the playlist and the explorer from construction
 * until its window or the object itself goes.
 */
#include "navigator/pages/CPlayListsListbox.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "browser/explorer/CExplorerListBox.h"
#include "browser/items/CYVPlayListsListboxItem.h"
#include "browser/lists/IFilesListServices.h"
#include "files/arrays/CFileInfoArray.h"
#include "files/manager/CTavikQZ.h"
#include "files/manager/IDatabaseHandler.h"
#include "files/manager/ManagerServices.h"
#include "files/model/CFileInfo.h"
#include "files/ops/CMediaFileOperation.h"
#include "mainwnd/controller/CTessoMain.h"
#include "mainwnd/controller/IAlbumOperations.h"
#include "mainwnd/window/CKestruneDlg.h"
#include "mediadb/handler/AlbumFilesRead.h"
#include "mediadb/handler/CDatabaseHandler.h"
#include "mediadb/handler/DbRef.h"
#include "platform/kernel/Time.h"
#include "platform/user/User.h"
#include "playback/playlist/CSetupPlaylist.h"
#include "rvdba/mirror/RVDBMirrorFileOperation.h"
#include "rvdba/read/IRVDBDataSet.h"
#include "rvdba/read/IRVDBRead.h"
#include "rvdba/write/IRVDBWrite.h"
#include "skin/core/menus/CRV_Menu.h"
#include "skin/treelist/CRV_RVTLCDropContainer.h"
#include "skin/treelist/CRV_RVTLCView.h"

namespace {

constexpr const char* kPlaylistExtensions[] = {".alb", ".cue", ".m3x", ".m3u", ".plr", ".pls", ".plv"};
constexpr const char* kStateSection = "PLAYLIST_LIST";
constexpr int kDatabaseEvent = 7;
constexpr int kCountColumnWidth = 40;

// The extension with its dot, in lower case: "x\List.M3U" gives ".m3u". A dot before the last
// slash belongs to a folder, so "C:\a.b\song" (dot at 4, slash at 6) gives an empty string, which
// matches no known extension.
std::string LowerExtension(const char* path) {
  const std::string text = path ? path : "";
  const size_t dot = text.find_last_of('.');
  const size_t slash = text.find_last_of("\\/");
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
  std::string extension = text.substr(dot);
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return extension;
}

// A null item gives null, so a missed hit test or an empty selection can be passed in directly.
CFileInfo* RecordOfRow(CRV_RVTLCViewItem* item) {
  auto* row = dynamic_cast<CYVTessoItem*>(item);
  return row ? row->GetFileInfo(TRUE) : nullptr;
}

// HasInstance is asked first, so that GetInstance is called only when a controller exists.
CSetupPlaylist* AlbumPlaylist() {
  CTessoMain* controller = CTessoMain::HasInstance() ? CTessoMain::GetInstance() : nullptr;
  return controller ? dynamic_cast<CSetupPlaylist*>(controller->GetSetupPlaylist(CTessoMain::kAlbumList)) : nullptr;
}

}  // namespace

CPlayListsListbox::CPlayListsListbox() { Listen(); }

// StopListening runs again here for a list that never got OnDestroy; after an OnDestroy it finds
// both pointers null and does nothing.
CPlayListsListbox::~CPlayListsListbox() {
  StopListening();
  if (m_read) m_read->Release();
}

// Either source may be missing at this point; its pointer then stays null and the list simply does
// not follow it.
void CPlayListsListbox::Listen() {
  if (CSetupPlaylist* album = AlbumPlaylist()) {
    album->AddListener(this);
    m_album = album;
  }
  CKestruneDlg* window = CKestruneDlg::GetMainDlg();
  if (auto* explorer = window ? dynamic_cast<CExplorerListBox*>(window->GetListbox(2950)) : nullptr) {
    explorer->CExplorerListBox::ExplorerListeners::AddListener(this);
    m_explorer = explorer;
  }
}

// The remembered pointers are compared with the objects in place now before they are used, so a
// playlist or explorer list that has been replaced or has gone is not touched.
void CPlayListsListbox::StopListening() {
  if (m_album && AlbumPlaylist() == m_album) m_album->RemoveListener(this);
  m_album = nullptr;
  CKestruneDlg* window = CKestruneDlg::GetMainDlg();
  if (m_explorer && window && window->GetListbox(2950) == m_explorer)
    m_explorer->CExplorerListBox::ExplorerListeners::RemoveListener(this);
  m_explorer = nullptr;
}

void CPlayListsListbox::OnDestroy() {
  StopListening();
  CDBBaseListbox::OnDestroy();
}

bool CPlayListsListbox::IsPlaylistPath(const char* path) {
  const std::string extension = LowerExtension(path);
  return std::any_of(std::begin(kPlaylistExtensions), std::end(kPlaylistExtensions),
                     [&](const char* known) { return extension == known; });
}

bool CPlayListsListbox::TakesDropsFrom(UINT sourceId) {
  return sourceId == kExplorerListId || sourceId == kPlayListId || sourceId == kDatabaseListId;
}

int CPlayListsListbox::DropAnswer(UINT sourceId) {
  switch (sourceId) {
    case 2952:
    case 2955:
    case 2957:
    case kListId:
      return kNoDropIcon;
    default:
      return 0;
  }
}

// Reachability is decided first: Shift makes no difference for a file that cannot be reached.
CPlayListsListbox::DeleteKind CPlayListsListbox::DeleteKindOf(bool reachable, bool shift) {
  if (!reachable) return DeleteKind::kDatabaseOnly;
  return shift ? DeleteKind::kDirect : DeleteKind::kShell;
}

// ---------------------------------------------------------------- content

int CPlayListsListbox::AttachView(CRV_RVTLCView* view, UINT controlId, CWnd* parent) {
  const int result = CDBBaseListbox::AttachView(view, controlId, parent);
  if (!view || !GetControlWindow()) return result;
  SetViewStyle(3);
  RECT client{0, 0, 0, 0};
  GetControlWindow()->GetClientRect(&client);
  // The count column has a fixed width and the other two share the rest: 300 pixels give 130, 130
  // and 40. A list narrower than 40 gives 0 for both instead of a negative width.
  const int half = std::max(0, static_cast<int>(client.right - client.left) - kCountColumnWidth) / 2;
  const int widths[] = {half, half, kCountColumnWidth};
  for (int i = 0; i < 3 && i < view->GetColumnCount(); ++i) {
    HDITEM column{};
    column.mask = HDI_WIDTH;
    column.cxy = widths[i];
    view->SetColumn(i, &column);
  }
  // Loaded after the default widths are set, so that these cannot overwrite what the saved state
  // restores.
  LoadListState(kStateSection, nullptr);
  return result;
}

// Works by marking: all rows lose their seen flag, each album read sets it again, and the rows
// still without it are removed. Rows that stay are therefore not rebuilt. If the database cannot
// be opened, the list is left as it is.
void CPlayListsListbox::Refill() {
  CDatabaseHandler& handler = TheDatabaseHandler();
  if (!handler.EnsureOpen()) return;
  // The read is created once and run again by later refills. The watch is set only here, so the
  // window must exist at the first fill for change messages to arrive.
  if (!m_read) {
    m_read = CreateAlbumFilesRead();
    if (!m_read) return;
    if (GetSafeHwnd()) m_read->WatchEvent(kDatabaseEvent, GetSafeHwnd(), kDatabaseEventMessage);
    DeleteAllItems();
  }
  ClearSeenFlagsRecursive(nullptr);
  if (!DbFailed(m_read->Execute(-1))) {
    for (;;) {
      DbRef<rvdba::IRVDBDataSet> row;
      // A failed fetch and the end of the data both end the loop.
      if (DbFailed(m_read->Fetch(row.Put())) || !row) break;
      auto* record = new CFileInfo;
      record->AddRef();
      if (handler.LookUpFileInfoFromSet(record, row.get())) AddOrUpdateRecord(record);
      record->Release();
    }
  }
  RemoveUnseenItems(nullptr);
  SortItems(nullptr);
}

// The rows are found by their path, so that one file never has two rows.
void CPlayListsListbox::AddOrUpdateRecord(CFileInfo* record) {
  // A record without a path could not be found again, so it gets no row.
  if (!record || !*record->GetPath()) return;
  if (CRV_RVTLCViewItem* found = FindItemByPath(record->GetPath(), nullptr)) {
    auto* row = dynamic_cast<CYVTessoItem*>(found);
    // Marked even when nothing changed; otherwise the refill would remove the row of an unchanged
    // album.
    if (row) row->MarkSeen();
    CFileInfo* shown = RecordOfRow(found);
    // The write time decides whether the row is out of date. The new values are copied into the
    // record the row already holds, and equal times save the redraw.
    if (shown && CompareFileTime(shown->GetLastWriteTime(), record->GetLastWriteTime()) != 0) {
      shown->CopyFrom(*record);
      RedrawItem(found);
    }
    return;
  }
  auto* made = new CYVPlayListsListboxItem(record);
  made->AddRef();
  if (!AddItem(made)) {
    made->Release();
    return;
  }
  // A new row needs the mark too, or the refill that added it would remove it at its end.
  made->MarkSeen();
  SortItems(nullptr);
}

void CPlayListsListbox::AddOrUpdatePath(const char* path) {
  if (!path || !*path || !IsPlaylistPath(path)) return;
  CTavikQZ* manager = GetTavikQZ();
  if (!manager) return;
  // The list is filled from the catalogue, so an album file it learns of
  // goes into the catalogue here, in one write of its own; a later fill
  // would otherwise drop the row of an album saved in this session.
  DbRef<rvdba::IRVDBWrite> writer;
  IDatabaseHandler* database = GetDatabaseHandler();
  // A failed creation resets the writer, so the flag and the pointer passed to GetFileInfo below
  // agree: either a writer and false, or null and true. The row can be added in both cases.
  if (database && database->EnsureOpen() && DbFailed(rvdba::RVDBCreateWrite(writer.Put()))) writer.Reset();
  auto* record = new CFileInfo;
  record->AddRef();
  if (manager->GetFileInfo(path, record, !writer, writer.get(), 0, 1)) AddOrUpdateRecord(record);
  record->Release();
}

// The row has to exist before the base class can select it, as with an album just saved under a
// new name. For other kinds of file the first call does nothing.
int CPlayListsListbox::SelectPath(const char* oldPath, const char* newPath, int flags) {
  AddOrUpdatePath(newPath);
  return CDBBaseListbox::SelectPath(oldPath, newPath, flags);
}

void CPlayListsListbox::SelectAlbumByPath(const char* path) {
  if (!path || !*path) return;
  if (CRV_RVTLCViewItem* item = FindItemByPath(path, nullptr)) SelectItem(item, true, false);
}

// An album without a file has an empty path, which leaves the selection unchanged.
void CPlayListsListbox::OnPlaylistChanged(CSetupPlaylist* playlist) {
  if (playlist) SelectAlbumByPath(playlist->GetOwnFile().GetPath());
}

void CPlayListsListbox::OnDirectoryChanged(CExplorerListBox* list, CBrowseFileInfo*) {
  if (!list || list->GetControlId() != kExplorerListId) return;
  const CString path = list->GetCurrentPath();
  // Moving to anything but an album file clears the selection; an album file that has no row
  // leaves it as it was.
  if (IsPlaylistPath(path))
    SelectAlbumByPath(path);
  else
    SelectAll(false);
}

// ---------------------------------------------------------------- delete

bool CPlayListsListbox::IsShiftHeld() { return (GetKeyState(VK_SHIFT) & 0x8000) != 0; }

// Without a manager the file counts as unreachable, and DeleteKindOf then chooses the database
// alone.
bool CPlayListsListbox::IsReachable(CFileInfo* record) {
  CTavikQZ* manager = GetTavikQZ();
  return manager && manager->EnsureFileAccessible(record, TRUE) != 0;
}

void CPlayListsListbox::DeleteSelectedItems() {
  // Read once before the loop, so that releasing the key midway cannot mix two kinds of deletion
  // in one batch.
  const bool shift = IsShiftHeld();
  CMediaFileOperation batch;
  bool queued = false;
  for (CRV_RVTLCViewItem* item = GetFirstSelectedItem(); item; item = GetNextSelectedItem(item)) {
    CFileInfo* record = RecordOfRow(item);
    if (!record) continue;
    switch (DeleteKindOf(IsReachable(record), shift)) {
      case DeleteKind::kDatabaseOnly:
        // Unreachable files are dealt with at once in the database; the others are gathered and
        // run together after the loop.
        rvdba::RVDBMirrorFileOperation(record->GetPath(), nullptr, 0);
        break;
      case DeleteKind::kDirect:
        // The call stands before queued on purpose: the other way round, || would skip it after
        // the first success and only one file would be deleted.
        queued = batch.AddDelete(record->GetPath()) || queued;
        break;
      case DeleteKind::kShell:
        queued = batch.AddRecycle(record->GetPath()) || queued;
        break;
    }
  }
  if (queued) batch.Execute(4);
}

LRESULT CPlayListsListbox::OnDeleteKeyPressed(const tagsTLCNSelection*) {
  DeleteSelectedItems();
  return 1;
}

// ---------------------------------------------------------------- drops

void CPlayListsListbox::DropRecordsAt(const CFileInfoArray& records, POINT point) {
  if (records.GetCount() == 0) return;
  const POINT inside = ScreenToControl(point);
  // A point on no row, or on a row without a record, leaves album null, and the files go to the
  // album being assembled.
  CFileInfo* album = GetView() ? RecordOfRow(HitTest(inside.x, inside.y)) : nullptr;
  if (album) {
    DropFilesOnTarget(records, album->GetPath(), FALSE, FALSE, nullptr, FALSE, FALSE);
    ++m_dropInExisting;
  } else {
    DropFilesOnTarget(records, nullptr, FALSE, FALSE, nullptr, FALSE, FALSE);
    ++m_dropInNew;
  }
}

int CPlayListsListbox::OnDragOver(CRV_RVTLCDropContainer* container) {
  int answer = kNoDropIcon;
  if (container && TakesDropsFrom(container->GetSourceId()) && GetView()) {
    const POINT point = ScreenToControl(container->GetDropPoint());
    CRV_RVTLCViewItem* item = HitTest(point.x, point.y);
    // Over empty space the last row is highlighted, though a drop there counts as a drop on no
    // row. The base class is still called below, but its answer is not used.
    GetView()->HighlightDropTarget(item ? item : GetLastItem());
    if (auto* first = dynamic_cast<CYVTessoItem*>(container->GetFirstItem()))
      answer = static_cast<int>(first->GetTypeIconId(TRUE));
  }
  CDBBaseListbox::OnDragOver(container);
  return answer;
}

void CPlayListsListbox::OnDropped(CRV_RVTLCDropContainer* container) {
  // Cleared before any check, so that a refused drop leaves no highlight behind.
  if (GetView()) GetView()->HighlightDropTarget(nullptr);
  CKestruneDlg* window = CKestruneDlg::GetMainDlg();
  if (container && window && TakesDropsFrom(container->GetSourceId())) {
    // The source list is looked up by its id and asked for its selection; a list that is not a
    // CFilesListbox yields no records.
    if (auto* source = dynamic_cast<CFilesListbox*>(window->GetListbox(static_cast<int>(container->GetSourceId())))) {
      CFileInfoArray records;
      source->CollectSelectedFileInfos(records, FALSE, FALSE, TRUE, FALSE);
      DropRecordsAt(records, container->GetDropPoint());
    }
  }
  CDBBaseListbox::OnDropped(container);
}

HRESULT CPlayListsListbox::OnDragEnterData(DWORD keyState, IDropData* data, DWORD* effect) {
  const HRESULT result = CDBBaseListbox::OnDragEnterData(keyState, data, effect);
  m_acceptedDrag = false;
  auto* names = data && data->GetType() == 2 ? dynamic_cast<CRvDragDrop::CDroppedFiles*>(data) : nullptr;
  // One file of a known type is enough, and the search stops there: if the second of three is
  // known, the third is not looked at. OnDropData sorts out the rest.
  for (INT_PTR i = 0; names && !m_acceptedDrag && i < names->GetSize(); ++i) {
    CFileInfo record;
    record.SetPath(names->GetAt(i));
    m_acceptedDrag = RefreshFileType(record) != FALSE;
  }
  return result;
}

HRESULT CPlayListsListbox::OnDragOverData(DWORD keyState, int x, int y, DWORD* effect, IDropData* data) {
  CDBBaseListbox::OnDragOverData(keyState, x, y, effect, data);
  // Set after the base class call, so that this list's own verdict is the one the caller gets, in
  // effect as well as in the return value.
  SetDropEffect(m_acceptedDrag ? DROPEFFECT_MOVE : DROPEFFECT_NONE);
  if (effect) *effect = GetDropEffect();
  if (!m_acceptedDrag) return E_FAIL;
  if (CRV_RVTLCView* view = GetView()) {
    const POINT point = ScreenToControl(POINT{x, y});
    CRV_RVTLCViewItem* item = HitTest(point.x, point.y);
    view->HighlightDropTarget(item ? item : GetLastItem());
  }
  return S_OK;
}

void CPlayListsListbox::OnDropData(IDropData* data, POINT lastPoint) {
  if (GetView()) GetView()->HighlightDropTarget(nullptr);
  auto* names = data && data->GetType() == 2 ? dynamic_cast<CRvDragDrop::CDroppedFiles*>(data) : nullptr;
  CTavikQZ* manager = GetTavikQZ();
  if (!m_acceptedDrag || !names || !manager) return;
  CFileInfoArray records;
  for (INT_PTR i = 0; i < names->GetSize(); ++i) {
    auto* record = new CFileInfo;
    record->AddRef();
    record->SetPath(names->GetAt(i));
    // Each file is tested again, because the drag may have been accepted for just one of them;
    // files of unknown type or without file information are left out.
    if (RefreshFileType(*record) && manager->GetFileInfo(names->GetAt(i), record, TRUE, nullptr, 0, 1))
      records.Add(record);
    record->Release();
  }
  DropRecordsAt(records, lastPoint);
  // The source keeps its files whatever happened here.
  SetDropEffect(DROPEFFECT_NONE);
}

// ---------------------------------------------------------------- commands

bool CPlayListsListbox::LoadMenuResource(CRV_Menu& menu, UINT resourceId) {
  IFilesListServices* services = GetFilesListServices();
  if (!services || !services->LoadMenu(menu, resourceId)) return false;
  AppendShortcutsToMenu(&menu);
  // A menu that loads but has no items counts as a failure, so the callers do not show an empty
  // popup.
  return menu.GetMenuItemCount() > 0;
}

void CPlayListsListbox::BuildContextMenu(CRV_Menu* menu, void*, int, int, int) {
  if (!menu || !LoadMenuResource(*menu, kContextMenuId)) return;
  menu->RemoveRedundantSeparators();
}

void CPlayListsListbox::ShowContextMenu(int x, int y, CWnd* owner, int flags) {
  CRV_Menu menu;
  BuildContextMenu(&menu, nullptr, x, y, flags);
  // BuildContextMenu returns no result, so a failed load shows here as a missing handle or an
  // empty menu.
  if (!menu.GetSafeHmenu() || menu.GetMenuItemCount() <= 0) return;
  // With TPM_RETURNCMD the choice comes back as the result, 0 when the menu is dismissed, and no
  // WM_COMMAND is sent; the list carries the command out itself.
  const int chosen = menu.TrackPopupMenu(TPM_RETURNCMD | TPM_LEFTBUTTON, x, y, owner ? owner : GetParent());
  if (chosen > 0) ExecuteMenuCommand(static_cast<UINT>(chosen));
}

bool CPlayListsListbox::BuildSortMenu(CRV_Menu& menu) { return LoadMenuResource(menu, kSortMenuId); }

void CPlayListsListbox::ShowSortMenu(int x, int y, CWnd* owner) {
  CWnd* target = owner ? owner : GetParent();
  CRV_Menu menu;
  if (!target || !BuildSortMenu(menu)) return;
  const int chosen = menu.TrackPopupMenu(TPM_RETURNCMD | TPM_LEFTBUTTON, x, y, target);
  // The menu runs its own message loop, during which the target may be destroyed, so its handle is
  // checked again. The id alone in wParam looks like a menu command to the target.
  if (chosen > 0 && target->GetSafeHwnd()) target->SendMessage(WM_COMMAND, static_cast<WPARAM>(chosen), 0);
}

void CPlayListsListbox::ExecuteMenuCommand(UINT commandId) {
  IAlbumOperations* albums = GetAlbumOperations();
  switch (commandId) {
    case kNewCommand:
      if (albums) albums->CreateNewAlbum();
      return;
    case kSaveAsCommand:
    case kSaveEverythingCommand:
      if (albums) albums->SaveAlbumAs(commandId == kSaveEverythingCommand);
      return;
    case kRenameCommand:
      RenameSelected();
      return;
    case kPropertiesCommand:
      ShowFileInfoDialog();
      return;
    case kOpenCommand:
      // Only the first selected album is opened, however many are selected; a missing record or
      // missing album operations make this do nothing.
      if (CFileInfo* record = RecordOfRow(GetFirstSelectedItem()); record && albums)
        albums->LoadAlbumPath(record->GetPath());
      return;
    case kDeleteCommand:
      DeleteSelectedItems();
      return;
    case kSelectAllCommand:
      SelectAll(true);
      return;
    default:
      CDBBaseListbox::ExecuteMenuCommand(commandId);
      return;
  }
}
