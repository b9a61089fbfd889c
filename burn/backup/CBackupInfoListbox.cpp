/*
 * Builds a tree of drive, folder and file rows from backup candidates and derives sizes, burn
 * lists and stored actions from it. FillFromDatabase takes pages from a reader thread and sends
 * the candidates through AddCandidate and InsertIntoTree to AddUnder, which hangs a row in the
 * tree and enters folders in m_folders. ArrangeTree has to follow once the rows stand, because it
 * checks and opens them and works out the folders' actions. Later changes of an action go down a
 * subtree first, then UpdateParentAction carries the result up. m_folders holds references of its
 * own, so it must be emptied together with the list.
 */
#include "burn/backup/CBackupInfoListbox.h"

#include <cstring>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/sync/CSynchronizerRegistry.h"
#include "burn/backup/BackupCandidateReader.h"
#include "burn/backup/BackupSettings.h"
#include "burn/backup/CBackupStatus.h"
#include "burn/backup/CYVBackupItem.h"
#include "files/arrays/CFileInfoArray.h"
#include "files/manager/CQuestionBox.h"
#include "files/manager/CTavikQZ.h"
#include "files/model/CFileInfo.h"
#include "files/model/MediaTypes.h"
#include "foundation/paths/CTessoPath.h"
#include "mediadb/handler/CDatabaseHandler.h"
#include "mediadb/handler/DbRef.h"
#include "platform/base/CRT.h"
#include "platform/files/FoldCase.h"
#include "platform/files/ShellPath.h"
#include "platform/kernel/Messages.h"
#include "skin/treelist/CRV_RVTLCView.h"
#include "ui/progress/CProgressMessageDlg.h"

namespace {

// The longest wait for the reader before the box hears the user again.
constexpr DWORD kWaitMilliseconds = 50;

// A folder's record ends in '\\'; a drive root ("C:\\") keeps it.
std::string PathOf(CYVBackupItem* item) {
  CFileInfo* record = item ? item->GetFileInfo(TRUE) : nullptr;
  std::string path = record && record->GetPath() ? record->GetPath() : "";
  // With the backslash cut, "C:\Photos\" and "C:\Photos" give the same folder key, and the length
  // can serve as an offset into the path of a file below.
  if (path.size() > 3 && path.back() == '\\') path.pop_back();
  return path;
}

// Keeps the box's position and pumps its messages; false once cancelled.
bool Advance(CProgressMessageDlg* box, int percent) {
  // Without a box there is nothing to cancel with, so the work simply goes on.
  if (!box) return true;
  box->SetPos(percent > 100 ? 100 : percent);
  box->PumpMessages();
  return !box->IsCancelled();
}

// Without a box to pump them, the messages wait here, so that the windows
// stay answered while the reader works.
void PumpWaitingMessages() {
  MSG message{};
  while (::PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) {
      // The program's own loop must still see it.
      ::PostQuitMessage(static_cast<int>(message.wParam));
      return;
    }
    ::TranslateMessage(&message);
    ::DispatchMessage(&message);
  }
}

// Folder rows are found again by their path whatever its case, as the
// tree compares paths.
std::string FolderKey(std::string_view path) { return platform::FoldCase(path); }

}  // namespace

CBackupInfoListbox::CBackupInfoListbox() { CBackupStatus::Database().EnsureOpen(); }

// In these walkers the cast gives null for a row of another class just as for no row, and a loop
// over them ends there.
CYVBackupItem* CBackupInfoListbox::First() { return dynamic_cast<CYVBackupItem*>(GetFirstChildItem(nullptr)); }
CYVBackupItem* CBackupInfoListbox::Next(CYVBackupItem* item) {
  return dynamic_cast<CYVBackupItem*>(GetNextItem(item));
}
CYVBackupItem* CBackupInfoListbox::FirstChild(CYVBackupItem* item) {
  // The null check matters: GetFirstChildItem(nullptr) gives the first top-level row, so a null
  // item would seem to have the drives as its children.
  return item ? dynamic_cast<CYVBackupItem*>(GetFirstChildItem(item)) : nullptr;
}
CYVBackupItem* CBackupInfoListbox::NextSibling(CYVBackupItem* item) {
  return dynamic_cast<CYVBackupItem*>(GetNextSiblingItem(item));
}
CYVBackupItem* CBackupInfoListbox::Parent(CYVBackupItem* item) {
  return dynamic_cast<CYVBackupItem*>(GetParentItem(item));
}

// Climbs until a row on the way up has a next sibling. For the last file of D:\A this is the row
// after D:\A, and null if neither A nor the drive has one.
CYVBackupItem* CBackupInfoListbox::NextAfterSubtree(CYVBackupItem* item) {
  for (CYVBackupItem* at = item; at; at = Parent(at))
    if (CYVBackupItem* sibling = NextSibling(at)) return sibling;
  return nullptr;
}

bool CBackupInfoListbox::AddUnder(CYVBackupItem* item, CYVBackupItem* parent) {
  // Appended as the parent's last child at once: a position counted from
  // the top would walk the whole tree for every row.
  const bool added = parent ? InsertItemBefore(item, parent, nullptr) : AddItem(item);
  if (!added) return false;
  // One reference stands for the row's place in the list; a folder takes a second one for
  // m_folders, which ForgetFolders gives back.
  item->AddRef();
  if (item->IsFolder()) {
    item->AddRef();
    auto [at, fresh] = m_folders.try_emplace(FolderKey(PathOf(item)), item);
    // A second folder row with the same key takes over the entry, and the reference to the earlier
    // row is released so that it does not leak.
    if (!fresh) {
      at->second->Release();
      at->second = item;
    }
  }
  return true;
}

// The map covers the whole tree, so a hit counts only if the row still hangs directly under the
// given parent.
CYVBackupItem* CBackupInfoListbox::FindChildFolder(CYVBackupItem* parent, std::string_view path) {
  const auto found = m_folders.find(FolderKey(path));
  // Every folder row is entered as it is added, so a miss means there is
  // none; a row taken out of the list has no parent any more.
  if (found != m_folders.end() && Parent(found->second) == parent) return found->second;
  return nullptr;
}

void CBackupInfoListbox::ForgetFolders() {
  for (auto& [key, folder] : m_folders) folder->Release();
  m_folders.clear();
}

CBackupInfoListbox::~CBackupInfoListbox() { ForgetFolders(); }

void CBackupInfoListbox::DeleteAllItems() {
  // The map has to go with the rows, or a later fill would find folders that are no longer in the
  // tree.
  ForgetFolders();
  CTessoBaseListbox::DeleteAllItems();
}

// False means that the reader did not start, that reading failed or that no row stands. A cancel
// is no failure: the rows placed so far are arranged and kept.
bool CBackupInfoListbox::FillFromDatabase() {
  DeleteAllItems();
  m_filling = true;
  BackupCandidateReader reader(BackupSettings::LoadProgram().limits);
  if (!reader.Start()) {
    m_filling = false;
    return false;
  }
  CProgressMessageDlg* box = ShowProgressMessage(kProgressTemplate, kSearchText, TRUE);
  // The rows are drawn once they stand: drawn after every page, the tree
  // would take most of the filling's time.
  CRV_RVTLCView* view = GetView();
  if (view) view->SetRedraw(false);
  bool cancelled = false;
  std::vector<BackupCandidateReader::Candidate> page;
  for (;;) {
    // Read before taking: the last page is handed over before the end is
    // told.
    const bool finished = reader.Finished();
    if (reader.TakePage(page)) {
      // After a cancel the pages are still taken but dropped, and the loop runs on until the
      // reader has finished.
      if (!cancelled)
        for (BackupCandidateReader::Candidate& candidate : page) AddCandidate(candidate.status, candidate.record.get());
      page.clear();
    } else if (finished) {
      break;
    } else {
      const HANDLE ready = reader.ReadyEvent();
      // Wakes for a new page, for user input or after the timeout. The result is not needed, since
      // the loop looks at all three again anyway.
      MsgWaitForMultipleObjects(1, &ready, FALSE, kWaitMilliseconds, QS_ALLINPUT);
    }
    // One page at most between two looks at the user's input; the
    // worker's questions are answered here too, also after a cancel, so
    // that it can end.
    const int rows = reader.RowCount();
    // Rows per percent, at least 1 so that the division below is defined. With 5000 rows the step
    // is 50 and 2500 rows read show 50; with 150 rows the step is 1 and Advance caps the position
    // at 100.
    const int step = rows / 100 > 1 ? rows / 100 : 1;
    if (!Advance(box, reader.RowsRead() / step) && !cancelled) {
      cancelled = true;
      reader.Stop();
    }
    if (!box) PumpWaitingMessages();
    DrainSynchronizers(0, 0, true);
  }
  // Drawing is switched on again and the box closed before the error is shown, as this way out
  // skips the end of the method.
  if (reader.Unreadable() || reader.QueryFailure()) {
    if (view) view->SetRedraw(true);
    if (box) CloseProgressMessage();
    if (reader.QueryFailure()) ShowDatabaseError(reader.QueryFailure(), nullptr, "backup");
    m_filling = false;
    return false;
  }
  const bool any = GetItemCount() > 0;
  ArrangeTree();
  m_filling = false;
  SetSortColumn(kSortPath, false);
  // Selects the first row still without an action. This can be a folder, because a folder whose
  // children differ has none.
  for (CYVBackupItem* item = First(); item; item = Next(item))
    if (item->GetAction() == CYVBackupItem::kNoAction) {
      SelectItem(item, true, false);
      break;
    }
  if (view) view->SetRedraw(true);
  if (box) CloseProgressMessage();
  return any;
}

bool CBackupInfoListbox::AddCandidate(CBackupStatus& status, CFileInfo* record) {
  auto* item = new CYVBackupItem(status, record);
  // Holds the row while it is being placed. Once placed it lives on by the references AddUnder
  // took, so this one can go in either case.
  item->AddRef();
  const bool placed = InsertIntoTree(item, nullptr) != 0;
  item->Release();
  return placed;
}

// A given parent must lie on the record's own path, because the length of its path is used as an
// offset into that path. With null the drive row is looked up or made. Folders made before a
// failure stay in the tree.
int CBackupInfoListbox::InsertIntoTree(CYVBackupItem* item, CYVBackupItem* parent) {
  CFileInfo* record = item ? item->GetFileInfo(TRUE) : nullptr;
  if (!record || !record->GetPath() || !*record->GetPath()) return 0;
  if (!parent) {
    // Drives are matched by their first letter alone, whatever its case.
    const char letter = static_cast<char>(toupper(static_cast<unsigned char>(record->GetPath()[0])));
    for (CYVBackupItem* top = First(); top; top = NextSibling(top)) {
      const std::string path = PathOf(top);
      if (!path.empty() && toupper(static_cast<unsigned char>(path[0])) == letter) {
        parent = top;
        break;
      }
    }
    if (!parent) {
      // Three characters are the drive root, such as "C:\".
      parent = CreateFolderItem(record->GetPath(), 3, nullptr);
      if (!parent) return 0;
      if (GetView()) GetView()->ExpandItem(parent, true, false);
    }
  }
  char canonical[MAX_PATH] = {};
  // Resolves "." and ".." first, since each part between backslashes becomes a folder row:
  // "C:\A\..\b.jpg" belongs under "C:\", not under a folder "..". The record keeps the resolved
  // path; if the call fails, the path stays as it was.
  if (PathCanonicalize(canonical, record->GetPath())) record->SetPath(canonical);
  const std::string path = record->GetPath();
  // Goes down one folder per pass. For "C:\Photos\Trip\a.jpg" the parent "C:\" has length 3 and
  // the next backslash is at 9, giving "C:\Photos"; then 14 gives "C:\Photos\Trip"; then none is
  // left and the file is added there.
  for (;;) {
    const size_t length = PathOf(parent).size();
    if (length == 0) return 0;
    size_t from = length;
    // A drive root already ends in the backslash, other folders do not, so it is stepped over only
    // where it is next.
    if (from < path.size() && path[from] == '\\') ++from;
    const size_t slash = from < path.size() ? path.find('\\', from) : std::string::npos;
    if (slash == std::string::npos) {
      if (!AddUnder(item, parent)) return 0;
      break;
    }
    CYVBackupItem* next = FindChildFolder(parent, std::string_view(path).substr(0, slash));
    if (!next) next = CreateFolderItem(path.c_str(), slash, parent);
    if (!next) return 0;
    parent = next;
  }
  // One missing file marks the folders above it and the drive as missing too.
  if (item->CheckExists(false) == CBackupStatus::kMissing)
    for (CYVBackupItem* above = Parent(item); above; above = Parent(above))
      above->SetExistence(CBackupStatus::kMissing);
  return 1;
}

CYVBackupItem* CBackupInfoListbox::CreateFolderItem(const char* path, size_t length, CYVBackupItem* parent) {
  std::string prefix(path, std::min<size_t>(length, std::min<size_t>(strlen(path), MAX_PATH)));
  if (!prefix.empty() && prefix.back() == '.') prefix.pop_back();
  auto* record = new CFileInfo;
  record->AddRef();
  // The folder's own record from the disk (its date and attributes); a
  // folder the disk no longer has still groups its files by its path.
  // The tree places rows by the path as the catalogue spells it.
  CTavikQZ* files = GetTavikQZ();
  if (!files || !files->ReadFileInfoFromDisk(CTessoPath(prefix.c_str()), record, TRUE, nullptr, nullptr) ||
      !record->IsFolder())
    record->SetType(FileTypeFolder);
  record->SetPath(prefix.c_str());
  auto* folder = new CYVBackupItem(record);
  record->Release();
  folder->AddRef();
  const bool added = AddUnder(folder, parent);
  folder->Release();
  // The caller gets no reference of its own; the row lives by those AddUnder took.
  return added ? folder : nullptr;
}

void CBackupInfoListbox::ArrangeTree() {
  // While this is 0, OnItemCheckChanged passes a check down to the children but neither unchecks
  // the rows above nor calls the base class.
  m_propagate = 0;
  for (CYVBackupItem* top = First(); top; top = NextSibling(top)) ArrangeSubtree(top);
  m_propagate = 1;
}

void CBackupInfoListbox::ArrangeSubtree(CYVBackupItem* item) {
  // Children come first, so that the actions of subfolders are there when this folder's own is
  // worked out.
  for (CYVBackupItem* child = FirstChild(item); child; child = NextSibling(child)) ArrangeSubtree(child);
  CYVBackupItem* first = FirstChild(item);
  CRV_RVTLCView* view = GetView();
  // The first child decides: a row without children or with a file in front is checked, one with a
  // folder in front is opened.
  if (!first || !first->IsFolder()) {
    if (view) view->SetItemChecked(item, true);
    // The folder's action comes from its rows once: asked for every row, a
    // folder of n files would be walked n times.
    if (first) UpdateParentAction(first);
    return;
  }
  if (view) view->ExpandItem(item, true, false);
  if (FirstChild(first)) UpdateParentAction(first);
}

// Works upwards from the item's parent; the item's own action is left as it is.
void CBackupInfoListbox::UpdateParentAction(CYVBackupItem* item) {
  for (CYVBackupItem* parent = Parent(item); parent; parent = Parent(parent)) {
    CYVBackupItem* first = FirstChild(parent);
    int action = first ? first->GetAction() : CYVBackupItem::kNoAction;
    bool anyFile = false;
    for (CYVBackupItem* child = first; child; child = NextSibling(child)) {
      // One child that differs is enough: burn now, burn now, remind later gives the folder no
      // action.
      if (child->GetAction() != action) action = CYVBackupItem::kNoAction;
      if (!child->IsFolder()) anyFile = true;
    }
    // A folder holding nothing but folders gets no action, and a shared "never" is not passed up
    // either.
    if (!anyFile || action == CYVBackupItem::kNever) action = CYVBackupItem::kNoAction;
    // The rows above depend on this one only through its action, so if that stays the same the
    // climb can stop.
    if (action == parent->GetAction()) return;
    parent->SetAction(action);
    RedrawItem(parent);
  }
}

void CBackupInfoListbox::SetActionRecursive(CYVBackupItem* item, int action) {
  if (!item) return;
  for (CYVBackupItem* child = FirstChild(item); child; child = NextSibling(child)) SetActionRecursive(child, action);
  item->SetAction(action);
  RedrawItem(item);
}

void CBackupInfoListbox::SetActionOfSelection(int action) {
  for (CRV_RVTLCViewItem* at = GetFirstSelectedItem(); at; at = GetNextSelectedItem(at))
    SetActionRecursive(dynamic_cast<CYVBackupItem*>(at), action);
  // A second pass, so that the parents are worked out after the whole selection has its new
  // action.
  for (CRV_RVTLCViewItem* at = GetFirstSelectedItem(); at; at = GetNextSelectedItem(at))
    if (auto* item = dynamic_cast<CYVBackupItem*>(at)) UpdateParentAction(item);
}

// Folder rows are counted along with the files.
int CBackupInfoListbox::CountItemsWithAction(int action) {
  int count = 0;
  for (CYVBackupItem* item = First(); item; item = Next(item))
    if (item->GetAction() == action) ++count;
  return count;
}

void CBackupInfoListbox::OnItemCheckChanged(CRV_RVTLCViewItem* item) {
  // Set while the rows above are being unchecked, so that a change reported for one of them does
  // not spread down to its other children.
  if (m_propagating) return;
  const int was = m_propagate;
  m_propagate = 0;
  CRV_RVTLCView* view = GetView();
  auto* row = dynamic_cast<CYVBackupItem*>(item);
  if (view && row) {
    const bool checked = view->IsItemChecked(row);
    // Unchecking a row unchecks everything above it, since those are no longer complete; checking
    // a row leaves them alone.
    if (was && !checked) {
      m_propagating = 1;
      for (CYVBackupItem* above = Parent(row); above; above = Parent(above)) view->SetItemChecked(above, false);
      m_propagating = 0;
    }
    for (CYVBackupItem* child = FirstChild(row); child; child = NextSibling(child))
      view->SetItemChecked(child, checked);
  }
  m_propagate = was;
  if (was) CTessoBaseListbox::OnItemCheckChanged(item);
}

void CBackupInfoListbox::OnSelectionChanged(int cause) {
  CTessoBaseListbox::OnSelectionChanged(cause);
  PostSelectionNotification();
}

// Not a pure query: with completeFolders it can change actions. A folder with one file marked burn
// now is then marked burn now throughout, and its own size is returned in place of the sum so far.
uint64_t CBackupInfoListbox::GetSubtreeSizeToBurn(CYVBackupItem* item, bool completeFolders) {
  uint64_t total = 0;
  for (CYVBackupItem* child = FirstChild(item); child; child = NextSibling(child)) {
    if (child->IsFolder()) {
      // Must run before the child's action is read, because it may set that action to burn now.
      const uint64_t below = GetSubtreeSizeToBurn(child, completeFolders);
      total += !completeFolders || child->GetAction() != CYVBackupItem::kBurnNow ? below : child->GetSize();
      continue;
    }
    if (child->GetAction() != CYVBackupItem::kBurnNow) continue;
    if (completeFolders) {
      // One file burned now takes its whole folder along.
      SetActionRecursive(item, CYVBackupItem::kBurnNow);
      return item->GetSize();
    }
    total += child->GetSize();
  }
  return total;
}

void CBackupInfoListbox::GetSizeToBurn(uint64_t& size, bool completeFolders) {
  size = 0;
  for (CYVBackupItem* top = First(); top; top = NextSibling(top)) size += GetSubtreeSizeToBurn(top, completeFolders);
}

// The size of a folder row itself is left out; it is the files below that are added up.
uint64_t CBackupInfoListbox::GetSubtreeSize(CYVBackupItem* item) {
  uint64_t total = 0;
  for (CYVBackupItem* child = FirstChild(item); child; child = NextSibling(child))
    total += child->IsFolder() ? GetSubtreeSize(child) : child->GetSize();
  return total;
}

void CBackupInfoListbox::GetSelectionSize(uint64_t& size, bool completeFolders) {
  size = 0;
  CYVBackupItem* item = First();
  while (item) {
    if (!GetView() || !GetView()->IsItemSelected(item)) {
      item = Next(item);
      continue;
    }
    if (!item->IsFolder()) {
      size += item->GetSize();
      item = Next(item);
      continue;
    }
    size += completeFolders ? item->GetSize() : GetSubtreeSize(item);
    // A selected folder already covers its subtree. With files of 3 and 4 MB in it, one of them
    // selected too, the sum stays 7 MB when folders are not taken complete.
    item = NextAfterSubtree(item);
  }
}

// False also when no progress box could be shown. After a cancel the records added so far remain
// in the array.
bool CBackupInfoListbox::CollectFilesToBurn(CFileInfoArray& files, bool completeFolders) {
  CProgressMessageDlg* box = ShowProgressMessage(kProgressTemplate, kCollectText, TRUE);
  if (!box) return false;
  int expected = CountItemsWithAction(CYVBackupItem::kBurnNow);
  if (expected < 1) expected = 1;
  std::set<CYVBackupItem*> foldersTaken;
  int qualifying = 0;
  bool cancelled = false;
  for (CYVBackupItem* item = First(); item && !cancelled; item = Next(item)) {
    if (item->GetAction() != CYVBackupItem::kBurnNow || item->CheckExists(true) != CBackupStatus::kPresent) continue;
    CYVBackupItem* take = nullptr;
    if (completeFolders)
      take = item->IsFolder() ? item : Parent(item);
    else if (!item->IsFolder())
      take = item;
    // Several marked files share a folder, so the set lets each folder into the array once.
    if (take && (!completeFolders || foldersTaken.insert(take).second))
      if (CFileInfo* record = take->GetFileInfo(TRUE)) files.Add(record);
    // Looks at the box at the 1st, 31st, 61st qualifying row and so on. With 60 expected, the 31st
    // gives 3100 / 60 = 51 percent.
    if (qualifying++ % 30 == 0 && !Advance(box, qualifying * 100 / expected)) cancelled = true;
  }
  CloseProgressMessage();
  return !cancelled;
}

void CBackupInfoListbox::StoreActions() {
  CProgressMessageDlg* box = ShowProgressMessage(kProgressTemplate, kStoreText, FALSE);
  int count = GetItemCount();
  if (count < 1) count = 1;
  int done = 0;
  for (CYVBackupItem* item = First(); item; item = Next(item)) {
    item->StoreAction();
    // The answer is ignored on purpose of completeness: the loop stores the action of every row.
    if (done++ % 10 == 0) Advance(box, done * 100 / count);
  }
  if (box) CloseProgressMessage();
}

void CBackupInfoListbox::TakeItemsFrom(CBackupInfoListbox& source) {
  // Parents come before their children, so each parent is placed again
  // before its rows are.
  std::vector<std::pair<CYVBackupItem*, CYVBackupItem*>> rows;
  for (CYVBackupItem* item = source.First(); item; item = source.Next(item)) {
    // Keeps the row alive through DeleteAllItems below. The parent is noted now, because the tree
    // that knows it is about to be emptied.
    item->AddRef();
    rows.emplace_back(item, source.Parent(item));
  }
  source.DeleteAllItems();
  for (auto& [item, parent] : rows) AddUnder(item, parent);
  for (auto& row : rows) row.first->Release();
  ArrangeTree();
}
