/*
 * Turns the grouped list into a photo album once SetPlaylist links it to a model; while m_playlist
 * is null, the overrides that test it fall back to CGroupedSortBase. The model decides the entries
 * and their order. Drops and the music dialog gather records in a CFileInfoArray and pass them on
 * through InsertFiles, paste hands over record by record, and moves and deletions go to the model
 * by row index. This relies on a row's place among the top rows being its entry's index, so a
 * linked list must not be sorted or grouped.
 */
#include "browser/lists/CPlaylistBox.h"

#include <algorithm>
#include <set>
#include <typeinfo>
#include <vector>

#include "browser/items/CYVDatabaseFolderItem.h"
#include "browser/items/CYVPlaylistItem.h"
#include "browser/lists/IFilesListServices.h"
#include "browser/lists/IPlaylistBoxModel.h"
#include "browser/stores/CFileDialogEx.h"
#include "browser/work/CYVListboxAsyncWork.h"
#include "files/arrays/CFileInfoArray.h"
#include "files/manager/CTavikQZ.h"
#include "files/manager/ManagerServices.h"
#include "files/model/CFileInfo.h"
#include "files/model/MediaFilePath.h"
#include "files/model/MediaTypes.h"
#include "foundation/text/ProgramText.h"
#include "foundation/usage/CCRMInt.h"
#include "foundation/usage/NamedUsageCounter.h"
#include "platform/base/WinTypes.h"
#include "platform/mfc/Mfc.h"
#include "platform/user/User.h"
#include "skin/core/menus/CRV_Menu.h"
#include "skin/treelist/CRV_RVTLCDropContainer.h"
#include "skin/treelist/CRV_RVTLCView.h"
#include "ui/clipboard/CClipboardItem.h"
#include "ui/clipboard/CClipboardManager.h"
#include "ui/clipboard/ClipboardFormats.h"
#include "ui/dialogs/IDialogApplication.h"
#include "ui/info/CMultiReq.h"
#include "ui/info/InfoMessageBox.h"
#include "ui/menus/CRVTessoMenu.h"
#include "ui/menus/IRVTessoMenuListener.h"
#include "ui/progress/CProgressMessageDlg.h"

namespace {

// The group headers' picture keeps its magenta out.
constexpr COLORREF kHeaderColourKey = RGB(255, 0, 255);
constexpr DWORD kCdTrackType = 2;
// The menu the context menu is built in; the album menu goes on top of it.
constexpr UINT kPopupMenuId = 2712;
// Fields of the command-availability record a linked list decides.
constexpr int kTakeGiven[] = {18, 19, 25, 26, 40};
// These fields take the caller's default state while the album has no entries. With entries they
// keep what the base decided, except 34, which is then enabled.
constexpr int kEmptyGiven[] = {0, 1, 3, 4, 5, 6, 14, 15, 22, 23, 30, 32, 33, 34, 50};
// Field 34 is enabled while the album has entries; 41 is never offered.
constexpr int kEntriesField = 34, kShowFilesField = 41;

// Null for a null item as well as for an item that is no file row, so callers can pass the result
// of a sibling search unchecked.
CFileInfo* PlaylistBoxRecordOf(CRV_RVTLCViewItem* item) {
  auto* row = dynamic_cast<CYVTessoItem*>(item);
  return row ? row->GetFileInfo(TRUE) : nullptr;
}

bool TakesDropsFrom(UINT source) {
  switch (source) {
    case CPlaylistBox::kExplorerList:
    case CPlaylistBox::kAlbumList:
    case CPlaylistBox::kDatabaseList:
    case CPlaylistBox::kOtherDropList:
    case CPlaylistBox::kDatabaseTreeList:
    case CPlaylistBox::kFacesList:
    case CPlaylistBox::kCameraList:
      return true;
    default:
      return false;
  }
}

// Camera rows pass the hover test in OnDragOver, but OnDrop stops for them before any record is
// read.
bool CarriesRecords(UINT source) { return TakesDropsFrom(source) && source != CPlaylistBox::kCameraList; }

bool IsDatabaseSource(UINT source) {
  return source == CPlaylistBox::kDatabaseList || source == CPlaylistBox::kDatabaseTreeList;
}

bool LoadListMenu(CRV_Menu& menu, UINT resourceId) {
  IFilesListServices* services = GetFilesListServices();
  return services && services->LoadMenu(menu, resourceId);
}

int MenuItemCount(const CMenu& menu) {
  return menu.GetSafeHmenu() ? static_cast<int>(::GetMenuItemCount(menu.GetSafeHmenu())) : 0;
}

// The record of a dropped or chosen path, from the file-system manager,
// added to `array`; false when the manager gives none.
bool AddRecordOfPath(CFileInfoArray& array, const char* path) {
  CTavikQZ* manager = GetTavikQZ();
  if (!manager || !path || !*path) return false;
  // The reference taken here keeps the record alive during the read. After the release, the
  // array's own reference keeps it, or it goes away if the read failed.
  auto* record = new CFileInfo;
  record->AddRef();
  const bool read = manager->GetFileInfo(path, record, FALSE, nullptr, FALSE, FALSE) == 1;
  if (read) array.Add(record);
  record->Release();
  return read;
}

// A copy for the array, which holds one reference on it.
void AddCopy(CFileInfoArray& array, CFileInfo* record) {
  auto* copy = new CFileInfo(*record);
  array.Add(copy);
}

}  // namespace

// The negative font height asks for a character height of 12 instead of a cell height, and 400 is
// the normal weight.
CPlaylistBox::CPlaylistBox() : CGroupedSortBase("GroupItemexplorerBG.bmp", &kHeaderColourKey, 10, 5, -12, 400) {}

// The model was given a pointer to this list, so the link is cut here too. If OnDestroy has
// already done it, SetPlaylist finds no change and returns.
CPlaylistBox::~CPlaylistBox() { SetPlaylist(nullptr); }

void CPlaylistBox::OnDestroy() {
  SetPlaylist(nullptr);
  CGroupedSortBase::OnDestroy();
}

// ---------------------------------------------------------------- the model

void CPlaylistBox::SetPlaylist(IPlaylistBoxModel* playlist) {
  if (playlist == m_playlist) return;
  IPlaylistBoxModel* old = m_playlist;
  // Cleared before the old model is told, so that anything it calls back meets a list without a
  // model.
  m_playlist = nullptr;
  if (old) old->SetListbox(nullptr);
  if (!playlist) return;
  m_playlist = playlist;
  // The order is the model's: no groups come between its rows.
  SetGrouped(FALSE);
  // The album's rows get their thumbnails from eight idle workers, each
  // over an empty album row; a list with work of its own keeps it, and
  // without workers the list runs without background work.
  if (!GetAsyncWork())
    InstallItemAsyncWork(this, new CYVListboxAsyncWork(this),
                         [] { return new CYVPlaylistItem(static_cast<CFileInfo*>(nullptr)); });
  // Comes last, when grouping is off and the background work is in place, so the model receives a
  // list that is ready to be filled.
  playlist->SetListbox(this);
}

const char* CPlaylistBox::GetPlaylistTitle() { return m_playlist ? m_playlist->GetOwnTitle() : nullptr; }

CYVPlaylistItem* CPlaylistBox::CreatePlaylistItem(int position, CFileInfo* record) {
  auto* item = new CYVPlaylistItem(record);
  item->AddRef();  // the list's reference
  // The position is forced into the list: with five rows, -1 becomes 0 and 99 becomes 5, which
  // appends. If the insert fails, the release gives back the reference taken above and the caller
  // gets null.
  if (!InsertItemAt(item, nullptr, std::clamp(position, 0, std::max(0, GetItemCount())))) {
    item->Release();
    return nullptr;
  }
  return item;
}

CYVPlaylistItem* CPlaylistBox::CreatePlaylistItem(CFileInfo* record) {
  return CreatePlaylistItem(GetItemCount(), record);
}

void CPlaylistBox::SetPositionOfSlot(int position, int slot) {
  if (m_playlist) m_playlist->SetPosition(position, slot);
}

CRV_RVTLCViewItem* CPlaylistBox::PlaylistItemAt(int index) {
  if (index < 0) return nullptr;
  // Walks the siblings from the top, so the cost grows with the index; an index past the end runs
  // off the chain and gives null.
  CRV_RVTLCViewItem* item = GetFirstChildItem(nullptr);
  for (int i = 0; item && i < index; ++i) item = GetNextSiblingItem(item);
  return item;
}

int CPlaylistBox::IndexOfItem(CRV_RVTLCViewItem* item) {
  // A null item matches no row and gives -1, which is how GetCurrentIndex reports that there is no
  // caret.
  int index = 0;
  for (CRV_RVTLCViewItem* i = GetFirstChildItem(nullptr); i; i = GetNextSiblingItem(i), ++index)
    if (i == item) return index;
  return -1;
}

void CPlaylistBox::RemoveItemAt(int index, BOOL selectNext) {
  CRV_RVTLCViewItem* item = PlaylistItemAt(index);
  if (!item) return;
  CRV_RVTLCViewItem* next = nullptr;
  if (selectNext) {
    // The neighbour is chosen while the row still has siblings: the one behind it, or the one in
    // front when the last row goes. This method removes the row alone and does not tell the model.
    next = GetNextSiblingItem(item);
    if (!next) next = GetPrevSiblingItem(item);
  }
  DeleteItem(item);
  if (next) {
    SelectItem(next, true, false);
    SetCaret(next);
  }
}

void CPlaylistBox::SetCurrentIndex(int index) {
  CRV_RVTLCViewItem* item = PlaylistItemAt(index);
  if (!item) return;
  SelectItem(item, true, false);
  SetCaret(item);
  EnsureItemVisible(item);
}

int CPlaylistBox::GetCurrentIndex() { return IndexOfItem(GetCaretItem()); }

// ---------------------------------------------------------------- insertion

int CPlaylistBox::InsertFiles(const CFileInfoArray& files, int position) {
  // 3 is the answer both for an empty array and for a list without a model; otherwise the model's
  // own answer is passed on.
  if (files.GetCount() == 0) return 3;
  int flags = kPictureFlags;
  if (files.ContainsAudio()) {
    // An array with a CD track in it is copied into the album without asking; other sound files
    // depend on the answer below, and pictures alone raise no question.
    if (files.ContainsType(kCdTrackType)) {
      flags = kSoundCopyFlags;
    } else {
      const CString question = ProgramText(kCopyIntoAlbumQuestion,
                                           "Would you like to copy the file into the album folder, so that all of the "
                                           "files remain together at one save location?");
      // Under its own id, as the album's own additions ask it: one "do not
      // show again" answers it for both.
      flags = InfoMessageBox(question, kCopyIntoAlbumQuestion, MB_YESNO | MB_ICONQUESTION, -1, this, nullptr) == IDYES
                  ? kSoundCopyFlags
                  : kPictureFlags;
    }
  }
  return m_playlist ? m_playlist->InsertFileArray(files, position, flags) : 3;
}

void CPlaylistBox::DeleteSelection() {
  if (!m_playlist) return;
  CWnd* control = GetControlWindow();
  if (control && !control->IsWindowEnabled()) return;
  std::vector<int> selected;
  std::set<CRV_RVTLCViewItem*> rows;
  CRV_RVTLCViewItem* last = nullptr;
  int lastIndex = -1;
  for (CRV_RVTLCViewItem* i = GetFirstSelectedItem(); i; i = GetNextSelectedItem(i)) {
    const int index = IndexOfItem(i);
    if (index < 0) continue;
    selected.push_back(index);
    rows.insert(i);
    // The last selected row is found by its index, so nothing depends on the order in which the
    // selection is walked.
    if (index > lastIndex) {
      lastIndex = index;
      last = i;
    }
  }
  if (selected.empty()) return;
  CRV_RVTLCViewItem* after = last ? GetNextSiblingItem(last) : nullptr;
  while (after && rows.count(after)) after = GetNextSiblingItem(after);
  CFileInfo* remembered = PlaylistBoxRecordOf(after);
  // The path is kept instead of the row, since the removals below go through the model and a row
  // pointer might not outlast them. With rows A to E and B and D selected, E is remembered,
  // indexes 3 and 1 are removed, and E becomes the selection.
  CString rememberedPath = remembered ? CString(remembered->GetPath()) : CString();
  // From the back, so that the indexes still to remove stay valid.
  std::sort(selected.begin(), selected.end());
  for (auto i = selected.rbegin(); i != selected.rend(); ++i) m_playlist->RemoveEntry(*i, FALSE);
  CRV_RVTLCViewItem* current = nullptr;
  if (!rememberedPath.IsEmpty()) current = FindItemByPath(rememberedPath, nullptr);
  // Used when the selection reached the end of the list or the remembered path is not found.
  if (!current) current = GetLastItem();
  if (current) {
    SelectItem(current, true, false);
    SetCaret(current);
  }
  ++NamedUsageCounter(kUsageCategory, kDeleteCounter);
  m_playlist->SetModified(TRUE);
}

void CPlaylistBox::AddMusic() {
  if (!m_playlist) return;
  CString filter;
  BuildFileFilterString(filter, 0);
  // The dialog's filter string has to end in two bars.
  filter += "||";
  constexpr DWORD kFlags = 0x21004;
  CFileDialogEx dialog(TRUE, nullptr, nullptr, kFlags, filter, this);
  dialog.SetViewMode(CFileDialogEx::kThumbnailView);
  dialog.SetWindowRect(RECT{100, 100, 800, 600});
  // Songs are added one by one, mostly from one folder: each dialog starts
  // where the last one found its file.
  static CString lastFolder;
  // The dialog gets a pointer into the static string, so that string must not change until DoModal
  // has returned.
  if (!lastFolder.IsEmpty()) dialog.m_ofn.lpstrInitialDir = lastFolder.GetString();
  if (dialog.DoModal() != IDOK) return;
  const CString chosen = dialog.GetPathName();
  // Keeps the closing backslash: C:\Music\a.mp3 leaves C:\Music\. Without a backslash the search
  // gives -1, the folder becomes empty, and the next dialog gets no starting folder.
  lastFolder = chosen.Left(chosen.ReverseFind('\\') + 1);
  CFileInfoArray files;
  if (!AddRecordOfPath(files, dialog.GetPathName())) return;
  InsertFiles(files, m_playlist->GetEntryCount());
}

void CPlaylistBox::ShowButtonMenu(CWnd* button) {
  CRVTessoMenu menu(kPopupMenuId, nullptr);
  if (!LoadListMenu(menu, kButtonMenuId)) return;
  int states[CFilesListbox::kCommandCount];
  GetCommandStates(states, kCommandEnabled);
  PrepareMenu(&menu, states);
  // Without a button the rectangle stays at zero and the menu opens at the screen's top left
  // corner.
  RECT rect{0, 0, 0, 0};
  if (button && button->GetSafeHwnd()) button->GetWindowRect(&rect);
  CWnd* owner = GetParent();
  // TPM_RETURNCMD makes the call return the chosen command instead of posting it; 0 means the menu
  // was closed without a choice.
  const UINT command = MenuItemCount(menu) > 0
                           ? static_cast<UINT>(menu.TrackPopupMenu(TPM_RETURNCMD, rect.left, rect.bottom, owner))
                           : 0;
  if (command == 0) return;
  // The command goes to the parent window, or to the main window if the list has no usable parent.
  CWnd* target = owner && owner->GetSafeHwnd() ? owner : AfxGetMainWnd();
  if (target && target->GetSafeHwnd()) target->SendMessage(WM_COMMAND, MAKEWPARAM(command, 0), 0);
}

// ---------------------------------------------------------------- drops from lists

template <typename Each>
bool CPlaylistBox::CollectWithProgress(int count, Each each) {
  // Runs each(0) to each(count - 1) and returns false on cancel alone. What was gathered before a
  // cancel stays in the caller's array, so callers must check the result before inserting. With no
  // message box the work still runs, but cannot be cancelled.
  m_progressSteps = 0;
  CProgressMessageDlg* box =
      ShowProgressMessage(count == 1 ? kProgressOneItem : kProgressSeveralItems, 0, TRUE);
  if (box) {
    IDialogApplication* application = GetDialogApplication();
    const CString product = application ? application->GetProductName() : CString("Lumira");
    CString text;
    text.Format(ProgramText(kAddsEntriesText, "%s adds entries to the album.").GetString(), product.GetString());
    box->SetText(text.GetString());
  }
  const int interval = ProgressInterval(count);
  bool cancelled = false;
  for (int i = 0; i < count; ++i) {
    each(i);
    // The box is served at every interval-th item, not for each one. With 200 items and an
    // interval of 10, the first step comes at i = 9 and shows 10 * 100 / 200 = 5 percent. A count
    // of 0 never gets here, so the division cannot meet it.
    if ((i + 1) % interval == 0) {
      ++m_progressSteps;
      if (box) {
        box->SetPos((i + 1) * 100 / count);
        // Lets the click on the cancel button be handled; without it the check below would find
        // nothing while the loop keeps the thread busy.
        box->PumpMessages();
        if (box->IsCancelled()) {
          cancelled = true;
          break;
        }
      }
    }
  }
  CloseProgressMessage();
  return !cancelled;
}

int CPlaylistBox::OnDragOver(CRV_RVTLCDropContainer* container) {
  if (!m_playlist) return CGroupedSortBase::OnDragOver(container);
  const UINT source = container ? container->GetSourceId() : 0;
  if (source == kCategoryList) return CGroupedSortBase::OnDragOver(container);
  if (!container || !TakesDropsFrom(source) || !GetView()) return kNoDropIcon;
  const POINT point = ScreenToControl(container->GetDropPoint());
  CRV_RVTLCViewItem* item = HitTest(point.x, point.y);
  // Below the rows the last one is highlighted, as the files will follow it.
  if (!item) item = GetLastItem();
  GetView()->HighlightDropTarget(item);
  auto* first = dynamic_cast<CYVTessoItem*>(container->GetFirstItem());
  return first ? static_cast<int>(first->GetTypeIconId(TRUE)) : kNoDropIcon;
}

int CPlaylistBox::OnDrop(CRV_RVTLCDropContainer* container) {
  if (GetView()) GetView()->HighlightDropTarget(nullptr);
  if (!m_playlist || !container) return 0;
  const UINT source = container->GetSourceId();
  const POINT point = ScreenToControl(container->GetDropPoint());
  CRV_RVTLCViewItem* under = GetView() ? HitTest(point.x, point.y) : nullptr;
  const int last = GetItemCount() - 1;
  // The index of the row in front of the target: a drop on row 3 gives 2, and one on the first row
  // gives -1.
  int position = (under ? IndexOfItem(under) : last) - 1;
  if (source == GetControlId()) {
    // Each row is found again by its record, as every move reorders them.
    std::vector<CFileInfo*> dragged;
    // Rows that are not among this list's top rows have no entry to move and are left out.
    for (CRV_RVTLCViewItem* i = container->GetFirstItem(); i; i = container->GetNextItem(i))
      if (IndexOfItem(i) >= 0) dragged.push_back(PlaylistBoxRecordOf(i));
    for (CFileInfo* record : dragged) {
      int from = 0;
      CRV_RVTLCViewItem* row = GetFirstChildItem(nullptr);
      for (; row && PlaylistBoxRecordOf(row) != record; row = GetNextSiblingItem(row)) ++from;
      if (!row) continue;
      // With rows A to E, dropping A and B on E gives position 3: A moves down 3 places, then B,
      // now in front, moves 3 as well, leaving C, D, A, B, E. A row from further down lands one
      // place behind position, which then advances so that the next one follows it.
      if (from < position) {
        m_playlist->MoveEntryDown(from, position - from);
      } else if (from > position) {
        m_playlist->MoveEntryUp(from, from - position - 1);
        ++position;
      }
    }
    return 0;
  }
  if (!CarriesRecords(source)) return 0;
  // Unless the drag starts with a folder row, each database record must be reachable first. One
  // that is not gives up the whole drop before anything is collected.
  if (IsDatabaseSource(source) && !dynamic_cast<CYVDatabaseFolderItem*>(container->GetFirstItem())) {
    CTavikQZ* manager = GetTavikQZ();
    for (CRV_RVTLCViewItem* i = container->GetFirstItem(); i; i = container->GetNextItem(i)) {
      CFileInfo* record = PlaylistBoxRecordOf(i);
      if (record && (!manager || manager->EnsureFileAccessible(record, TRUE) != 1)) return 0;
    }
  }
  std::vector<CFileInfo*> records;
  for (CRV_RVTLCViewItem* i = container->GetFirstItem(); i; i = container->GetNextItem(i))
    if (CFileInfo* record = PlaylistBoxRecordOf(i)) records.push_back(record);
  CFileInfoArray files;
  const bool complete = CollectWithProgress(static_cast<int>(records.size()), [&](int i) {
    CFileInfo* record = records[static_cast<size_t>(i)];
    // Records with this flag are left out, and the rest are still added.
    if (!(record->GetPlayFlags() & kNotLocalPlayFlag)) AddCopy(files, record);
  });
  // Let go below the rows, the files follow the last one.
  if (complete) InsertFiles(files, under ? position : last);
  return 0;
}

// ---------------------------------------------------------------- drops from other programs

HRESULT CPlaylistBox::OnDragEnterData(DWORD keyState, IDropData* data, DWORD* effect) {
  if (!m_playlist) return CGroupedSortBase::OnDragEnterData(keyState, data, effect);
  // Data that is not a file list gives null; the loop then does not run and the answer stays at no
  // drop.
  auto* files = dynamic_cast<CDroppedFiles*>(data);
  DWORD answer = DROPEFFECT_NONE;
  for (int i = 0; files && i < files->GetSize(); ++i)
    if (IsMediaFilePath(files->GetAt(i))) {
      answer = DROPEFFECT_COPY;
      break;
    }
  SetDropEffect(answer);
  if (effect) *effect = answer;
  return S_OK;
}

HRESULT CPlaylistBox::OnDragOverData(DWORD keyState, int x, int y, DWORD* effect, IDropData* data) {
  if (!m_playlist) return CGroupedSortBase::OnDragOverData(keyState, x, y, effect, data);
  // Repeats the answer worked out on entering, so the paths are not checked again at each mouse
  // move.
  if (effect) *effect = GetDropEffect();
  if (CRV_RVTLCView* view = GetView()) {
    const POINT point = ScreenToControl(POINT{x, y});
    view->HighlightDropTarget(HitTest(point.x, point.y));
  }
  return S_OK;
}

void CPlaylistBox::OnDropData(IDropData* data, POINT lastPoint) {
  if (!m_playlist) {
    CGroupedSortBase::OnDropData(data, lastPoint);
    return;
  }
  if (GetView()) GetView()->HighlightDropTarget(nullptr);
  auto* dropped = dynamic_cast<CDroppedFiles*>(data);
  if (!dropped) return;
  const POINT point = ScreenToControl(lastPoint);
  CRV_RVTLCViewItem* under = GetView() ? HitTest(point.x, point.y) : nullptr;
  // The row the files are to follow: a drop on row 2 gives 1, and one below five rows gives 4, the
  // last.
  const int position = (under ? IndexOfItem(under) : GetItemCount()) - 1;
  std::vector<CString> paths;
  for (int i = 0; i < dropped->GetSize(); ++i)
    if (IsMediaFilePath(dropped->GetAt(i))) paths.push_back(dropped->GetAt(i));
  CFileInfoArray files;
  const bool complete = CollectWithProgress(static_cast<int>(paths.size()), [&](int i) {
    // A path whose record cannot be read is passed over, and the others still go in.
    AddRecordOfPath(files, paths[static_cast<size_t>(i)]);
  });
  if (complete) InsertFiles(files, position);
}

// ---------------------------------------------------------------- sorting, columns

void CPlaylistBox::SetSortColumn(int column, bool descending) {
  // Sorting the rows alone would break the match between row index and model entry that removal
  // and moving rely on. SortItems refuses for the same reason.
  if (m_playlist) return;
  CGroupedSortBase::SetSortColumn(column, descending);
}

void CPlaylistBox::SortItems(CRV_RVTLCViewItem* parent) {
  if (m_playlist) return;
  CGroupedSortBase::SortItems(parent);
}

void CPlaylistBox::OnHeaderClick(int column) {
  if (!m_playlist) {
    CGroupedSortBase::OnHeaderClick(column);
    return;
  }
  InfoMessageBox(ProgramText(kNotAvailableText, "This function is not available in Photo Album."), 0,
                 MB_OK | MB_ICONINFORMATION, -1, this, nullptr);
}

void CPlaylistBox::OnControlSize() {
  CGroupedSortBase::OnControlSize();
  LayoutPlaylistColumns();
}

void CPlaylistBox::LayoutPlaylistColumns() {
  // Derived lists (the explorer) keep their own columns.
  if (typeid(*this) != typeid(CPlaylistBox) || GetViewType() != kDetail || !GetView()) return;
  // A client width of 340 gives widths of 0, 300 and 40. The lower bound keeps a control narrower
  // than 40 from asking for a negative width.
  SetColumnWidths(0, std::max(0, ClientWidth() - 40), 40);
}

int CPlaylistBox::ClientWidth() {
  RECT client{0, 0, 0, 0};
  if (CWnd* control = GetControlWindow()) control->GetClientRect(&client);
  return static_cast<int>(client.right - client.left);
}

void CPlaylistBox::SetColumnWidths(int first, int second, int third) {
  CRV_RVTLCView* view = GetView();
  if (!view) return;
  const int widths[] = {first, second, third};
  const int columns = view->GetColumnCount();
  for (int i = 0; i < 3 && i < columns; ++i) {
    HDITEM column{};
    // With this mask just the width is written, and the column's other properties stay as they
    // are.
    column.mask = HDI_WIDTH;
    column.cxy = widths[i];
    view->SetColumn(i, &column);
  }
}

int CPlaylistBox::AttachView(CRV_RVTLCView* view, UINT controlId, CWnd* parent) {
  const int result = CGroupedSortBase::AttachView(view, controlId, parent);
  // Derived lists (the explorer) keep their own view.
  if (!view || typeid(*this) != typeid(CPlaylistBox) || !GetControlWindow()) return result;
  SetViewStyle(3);
  // Starting widths share the space evenly: 340 gives 150, 150 and 40. A later size change in the
  // detail view replaces them through LayoutPlaylistColumns.
  const int half = std::max(0, ClientWidth() - 40) / 2;
  SetColumnWidths(half, half, 40);
  return result;
}

void CPlaylistBox::UpdateSortMenu(CRV_Menu* menu) {
  if (!m_playlist || !menu) {
    CGroupedSortBase::UpdateSortMenu(menu);
    return;
  }
  const int count = MenuItemCount(*menu);
  for (int i = 0; i < count; ++i) {
    const UINT id = menu->GetMenuItemID(i);
    // GetMenuItemID gives 0 for a separator and -1 for an item that opens a submenu; neither can
    // be addressed by command.
    if (id != 0 && id != static_cast<UINT>(-1)) menu->CheckMenuItem(id, MF_BYCOMMAND | MF_UNCHECKED);
  }
  menu->DeleteMenu(kManualOrderCommand, MF_BYCOMMAND);
  menu->DeleteMenu(kGroupCommand, MF_BYCOMMAND);
  menu->RemoveRedundantSeparators();
}

// ---------------------------------------------------------------- paste, menus, states

BOOL CPlaylistBox::Paste() {
  if (!m_playlist) return CGroupedSortBase::Paste();
  CClipboardManager clipboard;
  clipboard.ReadClipboard(GetSafeHwnd());
  const int current = GetCurrentIndex();
  // Pasting starts at the caret row, or at the end when there is none.
  int position = current >= 0 ? current : m_playlist->GetEntryCount();
  CMultiReq request;
  BOOL any = FALSE;
  for (int i = 0; i < clipboard.GetCount(); ++i) {
    CClipboardItem* item = clipboard.GetItem(i);
    // Playlist entries carry effects of another album; they are not taken.
    if (!item || item->GetFormat() != CF_TESSO_QZFILEINFO) continue;
    // The model's entry keeps a reference on the record.
    auto* record = new CFileInfo(item->GetEntry());
    record->AddRef();
    const int before = m_playlist->GetEntryCount();
    const int answer = m_playlist->InsertRecord(record, position, kPasteFlags, &request);
    record->Release();
    // An answer of 2 ends the paste; entries that went in before it stay.
    if (answer == 2) break;
    // Advances by what the album really gained, so a record that added nothing leaves no gap.
    // Starting at 2, two records that each add one entry go in at 2 and 3.
    position += m_playlist->GetEntryCount() - before;
    any = TRUE;
  }
  return any;
}

void CPlaylistBox::GetCommandStates(int* states, int defaultState) {
  // The base fills the record first, since the lines below overwrite single fields of it.
  CGroupedSortBase::GetCommandStates(states, defaultState);
  if (!m_playlist || !states) return;
  for (int field : kTakeGiven) states[field] = defaultState;
  states[kShowFilesField] = kCommandRemoved;
  if (m_playlist->GetEntryCount() > 0) {
    states[kEntriesField] = kCommandEnabled;
  } else {
    for (int field : kEmptyGiven) states[field] = defaultState;
  }
}

void CPlaylistBox::BuildContextMenu(CRV_Menu* menu, void* submenus, int x, int y, int defaultState) {
  if (!m_playlist || !menu) {
    CGroupedSortBase::BuildContextMenu(menu, submenus, x, y, defaultState);
    return;
  }
  // The album menu lives as long as the context menu; the popup owns it
  // once it is inserted.
  CRV_Menu album;
  if (LoadListMenu(album, kAlbumMenuId) && MenuItemCount(album) > 0) {
    // Only an entry that has a video linked to it can lose it.
    if (!m_playlist->HasLinkedVideo(GetCurrentIndex())) album.DeleteMenu(kUnlinkVideoCommand, MF_BYCOMMAND);
    const CString title = ProgramText(kAlbumMenuTitle, "Photo album");
    // Detach gives up the handle, so the local object's destructor does not destroy a menu that
    // now belongs to the popup.
    menu->InsertMenu(0, MF_BYPOSITION | MF_POPUP, reinterpret_cast<UINT_PTR>(album.Detach()), title);
  }
  AppendShortcutsToMenu(menu);
  menu->DeleteMenu(kNewCommand, MF_BYCOMMAND);
}

void CPlaylistBox::ExecuteMenuCommand(UINT commandId) {
  if (m_playlist && commandId == kAddMusicCommand) {
    AddMusic();
    return;
  }
  if (m_playlist && commandId == kMenuButtonCommand) {
    // The command brings no button along, so null is passed and the menu opens at the screen's
    // corner.
    ShowButtonMenu(nullptr);
    return;
  }
  CGroupedSortBase::ExecuteMenuCommand(commandId);
}

LRESULT CPlaylistBox::OnDeleteKeyPressed(const tagsTLCNSelection* record) {
  if (!m_playlist) return CGroupedSortBase::OnDeleteKeyPressed(record);
  DeleteSelection();
  // The key counts as handled even when DeleteSelection found nothing to remove.
  return 1;
}
