// Drag and drop on the explorer: drags from the program's own lists (which
// the main window hands to the list under the point) and files dragged in
// from other programs. Either way files are copied or moved into a folder of
// the listing; a drag within a local folder listing onto a file reorders the
// listing by hand instead.

#include <string>
#include <vector>

#include "browser/explorer/CExplorerListBox.h"
#include "browser/explorer/ExplorerDropRules.h"
#include "browser/items/CYVDesktopItem.h"
#include "browser/items/CYVFileItem.h"
#include "files/model/CFileInfo.h"
#include "files/model/MediaFilePath.h"
#include "files/model/MediaTypes.h"
#include "files/ops/CMediaFileOperation.h"
#include "platform/files/ShellPath.h"
#include "platform/user/User.h"
#include "skin/treelist/CRV_RVTLCView.h"
#include "ui/lists/CTessoDropContainer.h"

namespace {

using explorer_drop::Transfer;

CFileInfo* ExplorerListBoxDropRecordOf(CRV_RVTLCViewItem* item) {
  CYVTessoItem* row = AsTessoRow(item);
  return row ? row->GetFileInfo(TRUE) : nullptr;
}

// True only for rows that have a record, so callers may use the record of a folder row without a
// null check.
bool IsFolderRow(CRV_RVTLCViewItem* item) {
  CYVTessoItem* row = AsTessoRow(item);
  return row && ExplorerListBoxDropRecordOf(item) && row->IsFolder();
}

bool IsDetached(CRV_RVTLCViewItem* item) {
  CYVTessoItem* row = AsTessoRow(item);
  return row && row->IsDetachedEntry();
}

// The high bit of GetKeyState tells that the key is down; the low bit is the toggle state and is
// masked out.
bool KeyHeld(int key) { return (::GetKeyState(key) & 0x8000) != 0; }

// An empty path stays empty instead of becoming a lone backslash, so IsEmpty still tells that
// there is no folder. "D:\Set" becomes "D:\Set\", while "D:\" is unchanged.
CString ExplorerListBoxDropWithBackslash(CString path) {
  if (!path.IsEmpty() && path[path.GetLength() - 1] != '\\') path += '\\';
  return path;
}

// Whether `ancestor` holds `item` somewhere below it.
bool IsBelow(CRV_RVTLCBaseListbox& list, CRV_RVTLCViewItem* item, CRV_RVTLCViewItem* ancestor) {
  // Starts at the parent, so an item does not count as below itself.
  for (CRV_RVTLCViewItem* p = list.GetParentItem(item); p; p = list.GetParentItem(p))
    if (p == ancestor) return true;
  return false;
}

// Null for an empty list.
CRV_RVTLCViewItem* LastTopLevel(CRV_RVTLCBaseListbox& list) {
  CRV_RVTLCViewItem* last = nullptr;
  for (CRV_RVTLCViewItem* i = list.GetFirstChildItem(nullptr); i; i = list.GetNextSiblingItem(i)) last = i;
  return last;
}

// Only rows of this list's own listing are put in order; the container may
// carry rows of another list.
bool IsTopLevelRow(CRV_RVTLCBaseListbox& list, CRV_RVTLCViewItem* item) {
  for (CRV_RVTLCViewItem* i = list.GetFirstChildItem(nullptr); i; i = list.GetNextSiblingItem(i))
    if (i == item) return true;
  return false;
}

// Queues every dragged file into one batch per kind of transfer and runs
// them; a batch holds one kind only.
class TransferBatch {
 public:
  // Transfer::None matches neither branch, so such a file is left out without an error.
  void Add(Transfer transfer, CFileInfo* record, const char* folder) {
    if (transfer == Transfer::Move)
      m_moves.AddMoveFileInfo(record, folder, TRUE);
    else if (transfer == Transfer::Copy)
      m_copies.AddCopyFileInfo(record, folder, TRUE);
  }
  void Add(Transfer transfer, const char* path, const char* folder) {
    if (transfer == Transfer::Move)
      m_moves.AddMove(path, folder, TRUE);
    else if (transfer == Transfer::Copy)
      m_copies.AddCopy(path, folder, TRUE);
  }
  void Execute() {
    // With confirmation, write protection, side files, caches and database.
    constexpr DWORD kRunBatch = 4;
    // Nothing touches the disk before this point: the Add calls just queue. All moves run before
    // the copies.
    m_moves.Execute(kRunBatch);
    m_copies.Execute(kRunBatch);
  }

 private:
  CMediaFileOperation m_moves, m_copies;
};

}  // namespace

// Answers where files dropped on this item would go: into a folder row itself, for a file row into
// the folder that holds it, and off any record into the folder on show. A tree shows no single
// folder, so there the answer is empty, which OnDrop takes as a refusal.
CString CExplorerListBox::DropTargetFolder(CRV_RVTLCViewItem* item) {
  if (CFileInfo* record = ExplorerListBoxDropRecordOf(item)) {
    if (AsTessoRow(item)->IsFolder()) return ExplorerListBoxDropWithBackslash(record->GetPath());
    CString folder;
    record->GetFolder(folder);
    return folder;
  }
  if (IsTreeMode()) return CString();
  return ExplorerListBoxDropWithBackslash(GetCurrentPath());
}

// Decides whether a drop lands before or after an item. For a row from 100 to 200, x = 149 is left
// and x = 150 is not. Without an item, a view or a rectangle the answer is false, which callers
// treat as after.
bool CExplorerListBox::LiesLeftOfMiddle(CRV_RVTLCViewItem* item, POINT point) {
  RECT rect{};
  if (!item || !GetView() || !GetView()->GetItemRect(item, &rect)) return false;
  return point.x < (rect.left + rect.right) / 2;
}

// Strips the drag down to what must really travel. Parent directory entries go, and so does
// anything below another dragged item: dragging D:\Set together with D:\Set\a.jpg leaves D:\Set
// alone, so the file is not transferred twice.
CRV_RVTLCDropContainer* CExplorerListBox::CreateDropContainer(const tagsTLCNSelection* record) {
  auto* container = new CTessoDropContainer(this, record);
  // The items are copied out first, because removing one while walking the container would disturb
  // the walk. The copy also lets a folder already removed still count as an ancestor of what lies
  // below it.
  std::vector<CRV_RVTLCViewItem*> dragged;
  for (CRV_RVTLCViewItem* i = container->GetFirstItem(); i; i = container->GetNextItem(i)) dragged.push_back(i);
  for (CRV_RVTLCViewItem* item : dragged) {
    CYVTessoItem* row = AsTessoRow(item);
    bool drop = row && row->IsParentDirEntry();
    // A file whose folder goes along travels inside that folder.
    for (CRV_RVTLCViewItem* other : dragged)
      if (!drop && other != item && IsBelow(*this, item, other)) drop = true;
    if (drop) container->RemoveItem(item);
  }
  if (container->GetCount() == 0) {
    // The container starts without a reference, so one is taken just to have Release delete it.
    container->AddRef();
    container->Release();  // deletes it
    return nullptr;
  }
  // Unreferenced, as the toolkit takes the first reference.
  return container;
}

// Gives feedback while the drag hovers: it places the highlight or insertion mark and returns the
// icon to show, kNoDropIcon standing for a refusal. No file is touched here, and the base class is
// called on every path.
int CExplorerListBox::OnDragOver(CRV_RVTLCDropContainer* container) {
  int answer = kNoDropIcon;
  const UINT source = container ? container->GetSourceId() : 0;
  const bool takes = source == explorer_drop::kExplorerList || source == explorer_drop::kPlaylistList ||
                     source == explorer_drop::kSecondList || source == explorer_drop::kCameraList ||
                     source == explorer_drop::kDesktopTree;
  // Categories dragged from the category list answer through that list
  // once it is there; until then they are not taken here.
  if (!container || !takes || !GetView()) {
    CPlaylistBox::OnDragOver(container);
    return answer;
  }
  const POINT point = ScreenToControl(container->GetDropPoint());
  CRV_RVTLCViewItem* item = HitTest(point.x, point.y);
  if (IsDetached(item)) {
    CPlaylistBox::OnDragOver(container);
    return answer;
  }
  CRV_RVTLCView* view = GetView();
  // Clears what the previous position left behind; the branches below set at most one of the two.
  view->HighlightDropTarget(nullptr);
  view->SetInsertionMark(nullptr, nullptr);
  const bool onRecord = ExplorerListBoxDropRecordOf(item) != nullptr;
  const bool onFolder = IsFolderRow(item);
  const bool local = IsLocalFolderView();
  // A folder row wins over reordering: even in a local listing a drop on it means a transfer into
  // it. An insertion mark appears just for explorer rows over a local folder listing.
  if (onFolder) {
    view->HighlightDropTarget(item);
  } else if (local && source == explorer_drop::kExplorerList) {
    if (onRecord) {
      if (LiesLeftOfMiddle(item, point))
        view->SetInsertionMark(GetPrevSiblingItem(item), item);
      else
        view->SetInsertionMark(item, GetNextSiblingItem(item));
    } else {
      // Off the rows the mark stands behind the last one, where ReorderByHand would put the
      // dragged rows.
      view->SetInsertionMark(LastTopLevel(*this), nullptr);
    }
  }
  const bool fromExplorerOrTree = source == explorer_drop::kExplorerList || source == explorer_drop::kDesktopTree;
  // Outside a local folder listing a file row is no target for explorer or tree drags; a folder
  // row still is.
  bool refused = onRecord && !onFolder && fromExplorerOrTree && !local;
  // Off any row the target is the folder on show, so this list's own rows are refused there. The
  // desktop tree refuses every drag there.
  if (!onRecord && (source == GetControlId() || GetControlId() == explorer_drop::kDesktopTree)) refused = true;
  // The first dragged item alone decides the icon; if it is not a CYVDesktopItem, the answer stays
  // kNoDropIcon.
  auto* first = dynamic_cast<CYVDesktopItem*>(container->GetFirstItem());
  if (!refused && first) {
    CFileInfo* record = first->GetFileInfo(TRUE);
    const CString target = DropTargetFolder(item);
    const bool move = record && explorer_drop::ShowsMove(source, record->GetPath(), target, KeyHeld(VK_CONTROL));
    answer = static_cast<int>(first->GetTypeIconId(move ? FALSE : TRUE));
  }
  CPlaylistBox::OnDragOver(container);
  return answer;
}

// One of three things happens: a detached row refuses the drop, an explorer drag that is not over
// a folder row in a local folder listing reorders by hand, and the rest is a transfer of files.
// The result is 0 in all cases but the refusal by a detached row.
int CExplorerListBox::OnDrop(CRV_RVTLCDropContainer* container) {
  const UINT source = container ? container->GetSourceId() : 0;
  int result = 0;
  if (container && explorer_drop::IsTransferSource(source) && GetView()) {
    const POINT point = ScreenToControl(container->GetDropPoint());
    CRV_RVTLCViewItem* item = HitTest(point.x, point.y);
    const bool onRecord = ExplorerListBoxDropRecordOf(item) != nullptr;
    const bool onFolder = IsFolderRow(item);
    if (IsDetached(item)) {
      result = kNoDropIcon;
    } else if (IsLocalFolderView() && source == explorer_drop::kExplorerList && !onFolder) {
      ReorderByHand(container, onRecord ? item : nullptr, point);
    } else {
      const bool fromExplorerOrTree = source == explorer_drop::kExplorerList || source == explorer_drop::kDesktopTree;
      const CString target = DropTargetFolder(item);
      // A file row refuses explorer and tree drags, while a drag from one of the other lists goes
      // into the folder of that file.
      bool refused = target.IsEmpty() || (onRecord && !onFolder && fromExplorerOrTree);
      if (!onRecord && (source == GetControlId() || GetControlId() == explorer_drop::kDesktopTree)) refused = true;
      if (!refused) {
        // Read once before the loop, so letting go of a key halfway does not split the drop into
        // different transfers.
        const bool shift = KeyHeld(VK_SHIFT), control = KeyHeld(VK_CONTROL);
        TransferBatch batch;
        for (CRV_RVTLCViewItem* i = container->GetFirstItem(); i; i = container->GetNextItem(i)) {
          auto* file = dynamic_cast<CYVFileItem*>(i);
          // Parent directory entries and rows that are not files are passed over.
          CFileInfo* record = file && !file->IsParentDirEntry() ? file->GetFileInfo(TRUE) : nullptr;
          if (!record) continue;
          const bool sameRoot = ::PathIsSameRoot(record->GetPath(), target) != FALSE;
          batch.Add(explorer_drop::InternalDropChoice(source, sameRoot, shift, control), record, target);
        }
        batch.Execute();
      }
    }
  }
  // Runs after refused drops too, so no mark stays on screen.
  if (GetView()) {
    GetView()->SetInsertionMark(nullptr, nullptr);
    GetView()->HighlightDropTarget(nullptr);
  }
  return result;
}

// Moves the dragged rows to the drop point and renumbers from there on. With A1 B2 C3 D4 and D
// dropped before B, base is 1; the rows behind the point become B3, C4 and D5, then D gets 2,
// which gives A1 D2 B3 C4. Rows before the point keep their numbers.
void CExplorerListBox::ReorderByHand(CRV_RVTLCDropContainer* container, CRV_RVTLCViewItem* item, POINT point) {
  // Must be read before the switch, after which the sort column no longer tells how the list was
  // sorted.
  const bool wasManual = GetSortColumn() == kManualOrderColumn;
  SwitchToManualOrder();
  if (!wasManual) {
    // The switch numbers the rows as they were shown from 0 and only the
    // rows the drop renumbers would be stored: the rows before the drop
    // point would come back in another order. Every row is stored, from 1.
    for (CRV_RVTLCViewItem* i = GetFirstChildItem(nullptr); i; i = GetNextSiblingItem(i))
      if (CFileInfo* record = ExplorerListBoxDropRecordOf(i)) record->SetManualSortIndex(record->GetManualSortIndex() + 1, TRUE);
  }
  // The row after which the dragged rows go; null for the top.
  CRV_RVTLCViewItem* after =
      item ? (LiesLeftOfMiddle(item, point) ? GetPrevSiblingItem(item) : item) : LastTopLevel(*this);
  std::vector<CRV_RVTLCViewItem*> dragged;
  // Keeps rows that have a record, which the renumbering below uses unchecked, and that stand at
  // the top level of this list.
  for (CRV_RVTLCViewItem* i = container->GetFirstItem(); i; i = container->GetNextItem(i))
    if (ExplorerListBoxDropRecordOf(i) && IsTopLevelRow(*this, i)) dragged.push_back(i);
  auto isDragged = [&](CRV_RVTLCViewItem* i) {
    for (CRV_RVTLCViewItem* d : dragged)
      if (d == i) return true;
    return false;
  };
  const CFileInfo* afterRecord = ExplorerListBoxDropRecordOf(after);
  // A drop at the very top has no row before it, so the dragged rows start at 1.
  const LONG base = afterRecord ? afterRecord->GetManualSortIndex() : 0;
  // Leaves a number for each item in the container. If some were filtered out above, gaps remain,
  // which do not matter to the order.
  LONG next = base + container->GetCount();
  CRV_RVTLCViewItem* first = after ? GetNextSiblingItem(after) : GetFirstChildItem(nullptr);
  // The rows behind the insertion point make room for the dragged ones.
  CRV_RVTLCViewItem* anchor = nullptr;
  for (CRV_RVTLCViewItem* i = first; i; i = GetNextSiblingItem(i)) {
    // The anchor is the first row behind the point that stays in place. A dragged row will not do,
    // since it is itself taken out below. If no such row is left, the anchor is null and the
    // dragged rows go to the end.
    if (!anchor && !isDragged(i)) anchor = i;
    if (CFileInfo* record = ExplorerListBoxDropRecordOf(i)) record->SetManualSortIndex(++next, TRUE);
  }
  LONG index = base;
  for (CRV_RVTLCViewItem* i : dragged) {
    // Overwrites the number a dragged row may have received in the loop above.
    ExplorerListBoxDropRecordOf(i)->SetManualSortIndex(++index, TRUE);
    RemoveItem(i, true);
    // Each row goes in front of the same anchor, so the dragged rows keep their order among
    // themselves.
    CRV_RVTLCBaseListbox::InsertItemBefore(i, nullptr, anchor);
  }
  RedrawItem(nullptr);
}

// Sets m_dropMode, on which OnDragOverData and OnDropData rely. The first media file decides for
// the whole drag by whether it shares the root of the folder on show. For listings other than a
// local folder, or a drag without media files, the answer of the base class stands.
HRESULT CExplorerListBox::OnDragEnterData(DWORD keyState, IDropData* data, DWORD* effect) {
  const HRESULT result = CPlaylistBox::OnDragEnterData(keyState, data, effect);
  auto* files = dynamic_cast<CDroppedFiles*>(data);
  if (!files || !IsLocalFolderView()) return result;
  const CString current = GetCurrentPath();
  for (int i = 0; i < files->GetSize(); ++i) {
    if (!IsMediaFilePath(files->GetAt(i))) continue;
    m_dropMode = ::PathIsSameRoot(files->GetAt(i), current) ? explorer_drop::kSameRoot : explorer_drop::kOtherRoot;
    const auto choice = explorer_drop::ShellDragChoice(m_dropMode, keyState);
    const DWORD chosen = choice.transfer == Transfer::Move   ? DROPEFFECT_MOVE
                         : choice.transfer == Transfer::Copy ? DROPEFFECT_COPY
                                                             : DROPEFFECT_NONE;
    // The list takes the drag whatever the keys; they choose the effect.
    SetDropEffect(DROPEFFECT_COPY | DROPEFFECT_MOVE);
    if (effect) *effect = chosen;
    break;
  }
  return result;
}

// Works the effect out anew on each move, as Shift or Control may change during the drag, and then
// shows the target under the point.
HRESULT CExplorerListBox::OnDragOverData(DWORD keyState, int x, int y, DWORD* effect, IDropData* data) {
  const HRESULT base = CPlaylistBox::OnDragOverData(keyState, x, y, effect, data);
  if (FAILED(base)) {
    if (effect) *effect = DROPEFFECT_NONE;
    return base;
  }
  const auto choice = explorer_drop::ShellDragChoice(m_dropMode, keyState);
  if (effect)
    *effect = choice.transfer == Transfer::Move   ? DROPEFFECT_MOVE
              : choice.transfer == Transfer::Copy ? DROPEFFECT_COPY
                                                  : DROPEFFECT_NONE;
  if (CRV_RVTLCView* view = GetView()) {
    view->HighlightDropTarget(nullptr);
    view->SetInsertionMark(nullptr, nullptr);
    const POINT point = ScreenToControl(POINT{x, y});
    CRV_RVTLCViewItem* item = HitTest(point.x, point.y);
    // A folder row is selected as well as highlighted; over a file row the mark shows the nearer
    // side.
    if (IsFolderRow(item)) {
      SelectItem(item, true, false);
      view->HighlightDropTarget(item);
    } else if (ExplorerListBoxDropRecordOf(item)) {
      if (LiesLeftOfMiddle(item, point))
        view->SetInsertionMark(GetPrevSiblingItem(item), item);
      else
        view->SetInsertionMark(item, GetNextSiblingItem(item));
    }
  }
  // The effect has been written by now, so the caller gets it even along with the failure.
  return choice.fails ? E_FAIL : S_OK;
}

// Transfers the media files among those dropped. Unlike OnDrop, one choice holds for all of them,
// made from m_dropMode and the keys held at the moment of the drop.
void CExplorerListBox::OnDropData(IDropData* data, POINT lastPoint) {
  CPlaylistBox::OnDropData(data, lastPoint);
  auto* files = dynamic_cast<CDroppedFiles*>(data);
  if (!files || !IsLocalFolderView()) return;
  const POINT point = ScreenToControl(lastPoint);
  CRV_RVTLCViewItem* item = GetView() ? HitTest(point.x, point.y) : nullptr;
  // A drop on a file row counts like one on empty space: both go into the folder on show.
  const CString target = IsFolderRow(item) ? ExplorerListBoxDropWithBackslash(ExplorerListBoxDropRecordOf(item)->GetPath()) : ExplorerListBoxDropWithBackslash(GetCurrentPath());
  const Transfer transfer = explorer_drop::ShellDropChoice(m_dropMode, KeyHeld(VK_SHIFT), KeyHeld(VK_CONTROL));
  if (transfer == Transfer::None) return;
  TransferBatch batch;
  for (int i = 0; i < files->GetSize(); ++i) {
    if (IsMediaFilePath(files->GetAt(i))) batch.Add(transfer, files->GetAt(i), target);
  }
  batch.Execute();
}
