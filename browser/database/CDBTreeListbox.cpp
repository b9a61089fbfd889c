/*
 * Shows the folder trees that tree definitions read from the media database as rows of a list, and
 * applies drops, renames and menu commands to the files a folder stands for. A source's node tree
 * is filled first and then mirrored into rows; m_mirrors leads from a row back to its node, which
 * is how filters, drops and the rename editor learn what a folder means. Folders of the last level
 * get file rows, read when they are opened and again when a refresh finds them open. Hiding and
 * blocking work on a filter built from the selection, not on the rows. A row must leave m_mirrors
 * and m_fileFolders before it is deleted.
 */
#include "browser/database/CDBTreeListbox.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "browser/columnedit/CCEOnDBFolder.h"
#include "browser/columnedit/ColumnValue.h"
#include "browser/items/CYVDatabaseFolderItem.h"
#include "browser/items/CYVFileItem.h"
#include "browser/items/IBrowserMainWindow.h"
#include "browser/lists/DatabaseRowLimit.h"
#include "browser/lists/IFilesListServices.h"
#include "files/arrays/CFileInfoArray.h"
#include "files/manager/CTavikQZ.h"
#include "files/manager/IDatabaseHandler.h"
#include "files/model/CFileInfo.h"
#include "files/model/MediaTypes.h"
#include "foundation/config/CConfigurationManager.h"
#include "foundation/progress/IProgressDlg.h"
#include "foundation/text/ProgramText.h"
#include "mediadb/filters/CDatabaseFilter.h"
#include "mediadb/handler/CDatabaseHandler.h"
#include "mediadb/handler/DbRef.h"
#include "mediadb/navigation/CDBTreeDefinition.h"
#include "mediadb/navigation/CDBTreeLevel.h"
#include "mediadb/tags/CWriteContentInfo.h"
#include "platform/kernel/Errors.h"
#include "platform/mfc/CWaitCursor.h"
#include "platform/base/CRT.h"
#include "platform/mfc/Mfc.h"
#include "platform/user/User.h"
#include "rvdba/frame/RVDBColumns.h"
#include "rvdba/read/IRVDBDataSet.h"
#include "rvdba/read/IRVDBRead.h"
#include "rvdba/write/IRVDBWrite.h"
#include "skin/core/menus/CRV_Menu.h"
#include "skin/treelist/CRV_RVTLCView.h"
#include "ui/clipboard/CClipboardManager.h"
#include "ui/columnedit/CColumnEditDlg.h"
#include "ui/dragdrop/CRvDragDrop.h"
#include "ui/info/InfoMessageBox.h"
#include "ui/progress/CProgressMessageDlg.h"
#include "ui/progress/IMainWindowPresence.h"

namespace {

// The values Join passes on as `op`: selected siblings add up with kOr, and the folder around them
// narrows the result with kAnd.
constexpr int kAnd = 0, kOr = 1;

// Joins two filters (either may be null), taking over their references.
CDatabaseFilter* Join(CDatabaseFilter* first, CDatabaseFilter* second, int op) {
  // With one side null the other comes back unchanged together with its reference, so a caller can
  // start from null and join in a loop.
  if (!first) return second;
  if (!second) return first;
  // The two inputs are released after the joined filter has been built from them; from then on the
  // caller has one reference to look after instead of two.
  CDatabaseFilter* joined = CDatabaseFilter::CDatabaseFilterCombined(first, second, op);
  first->Release();
  second->Release();
  return joined;
}

// A file below a folder of the tree: a line of the tree like the folders,
// with the small icon of the list where the file lists show a thumbnail.
class CDBTreeFileRow final : public CYVFileItem {
 public:
  using CYVFileItem::CYVFileItem;
  SIZE GetIconSize() override { return GetMainSmallIconSize(); }
};

// Hands every file record the filter finds, up to `most`, to `take`; false
// when the database could not be read.
template <typename Take>
bool ForEachFilterRecord(CDatabaseFilter* filter, size_t most, Take take) {
  // Each part of the test below relies on the ones before it: the read exists after CreateRead,
  // and the columns have to be added before Execute. A null filter fails here, so it yields no
  // records instead of all files.
  auto* handler = dynamic_cast<CDatabaseHandler*>(GetDatabaseHandler());
  DbRef<rvdba::IRVDBRead> read;
  if (!filter || !handler || !handler->IsOpen() || !filter->CreateRead(read.Put()) || !read ||
      DbFailed(read->AddColumnOfInterest(CDatabaseHandler::GetFileInfoColumns(), 0)) || DbFailed(read->Execute(-1)))
    return false;
  // `taken` counts rows fetched, not records handed on: a row whose lookup fails still uses up one
  // of `most`.
  for (size_t taken = 0; taken < most; ++taken) {
    DbRef<rvdba::IRVDBDataSet> row;
    if (DbFailed(read->Fetch(row.Put())) || !row) break;
    auto* info = new CFileInfo;
    // This reference is given back right after `take` returns, so a `take` that keeps the record
    // needs a reference of its own.
    info->AddRef();
    if (handler->LookUpFileInfoFromSet(info, row.get())) take(info);
    info->Release();
  }
  return true;
}

}  // namespace

CDBTreeListbox::CDBTreeListbox() = default;

CDBTreeListbox::~CDBTreeListbox() = default;

int CDBTreeListbox::AttachView(CRV_RVTLCView* view, UINT controlId, CWnd* parent) {
  // The base attaches first because the loop below hands out this window's handle. A definition
  // added earlier was registered with the handle of that time and gets the current one here.
  const int result = CDBBaseListbox::AttachView(view, controlId, parent);
  // The queries tell this window when the rows they read change.
  for (auto& source : m_sources) source->definition->SetWatcher(GetSafeHwnd(), controlId);
  return result;
}

// With a null `folder` the nodes become top-level rows; otherwise they hang below `folder` and
// Refresh reads them while it is open. It can be called before or after AttachView, since both set
// the watcher. Nothing is read here.
void CDBTreeListbox::AddDefinition(CDBTreeDefinition* definition, CYVDatabaseFolderItem* folder) {
  if (!definition) return;
  definition->SetWatcher(GetSafeHwnd(), GetControlId());
  m_sources.push_back(std::unique_ptr<Source>(new Source{definition, folder, {}}));
}

int CDBTreeListbox::RequestTreeRefresh() {
  CWnd* control = GetControlWindow();
  if (!control || !control->IsWindowVisible()) {
    RequestRefresh(nullptr, 0);  // hidden: only noted
    return 1;
  }
  // A visible list passes the request to the base and is also refreshed at once, so the caller
  // sees the new rows on return and gets the result of Refresh.
  RequestRefresh(nullptr, 0);
  return Refresh();
}

// Returns 0 when a source that was read could not be filled. Sources skipped because their folder
// is closed do not count as failures, and neither does a call that comes before the main window
// has started.
BOOL CDBTreeListbox::Refresh() {
  // The trees fill once the main window has started (a program without a
  // main window, as the tests are, fills at once).
  if (GetProgressMainWindow() && !IsProgressMainWindowInitialized()) {
    // A non-zero m_startTimer keeps repeated calls from starting the timer again. OnTimer clears
    // it and calls Refresh once the main window is ready.
    if (!m_startTimer && GetSafeHwnd()) m_startTimer = SetTimer(kStartTimer, kStartRetry, nullptr);
    return 1;
  }
  CRV_RVTLCView* view = GetView();
  // Drawing stays off while rows come and go. There is no return between here and the matching
  // SetRedraw(true); one added in between would leave the list frozen.
  if (view) view->SetRedraw(false);
  InsertFixedFolders();
  BOOL all = 1;
  for (auto& source : m_sources) {
    // A folder's contents are read only while it is open.
    if (source->folder && !(view && view->IsExpanded(source->folder))) continue;
    if (!FillSource(*source)) all = 0;
  }
  if (view) view->SetRedraw(true);
  return all;
}

// Mirroring follows a failed Fill too: m_mirrors holds pointers to nodes of source.root, and the
// pass points each kept row at the node that now carries its caption.
BOOL CDBTreeListbox::FillSource(Source& source) {
  const BOOL filled = source.definition->Fill(source.root, m_showHidden);
  MirrorChildren(source, source.root, source.folder);
  return filled;
}

// The reference taken here stays with the list once the row is in, so callers must not release the
// returned pointer. When the insert fails the reference is given back and null is returned.
CYVDatabaseFolderItem* CDBTreeListbox::AddFolderItem(const char* caption, CRV_RVTLCViewItem* parent,
                                                     CRV_RVTLCViewItem* sibling) {
  auto* item = new CYVDatabaseFolderItem(caption);
  item->AddRef();
  if (!InsertItemBefore(item, parent, sibling)) {
    item->Release();
    return nullptr;
  }
  return item;
}

// Clears the bookkeeping of everything below `parentItem` but not of `parentItem` itself, which
// the caller erases. It walks the rows, so it has to run before they are deleted. An entry left
// behind would be keyed by a dead pointer, and a later row at the same address would inherit its
// node.
void CDBTreeListbox::ForgetRows(CRV_RVTLCViewItem* parentItem) {
  for (CRV_RVTLCViewItem* child = GetFirstChildItem(parentItem); child; child = GetNextSiblingItem(child)) {
    ForgetRows(child);
    m_mirrors.erase(child);
    m_fileFolders.erase(child);
  }
}

// Brings the folder rows below `parentItem` in line with the children of `node`. Rows whose
// caption still exists are kept instead of being rebuilt, so they stay the same items for the
// view. The present rows are sorted into kept and vanished, the vanished ones are deleted, and the
// missing ones are inserted.
void CDBTreeListbox::MirrorChildren(Source& source, const CDBTreeNode& node, CRV_RVTLCViewItem* parentItem) {
  // The rows there now, by caption.
  std::map<CString, CRV_RVTLCViewItem*> rows;
  std::vector<CRV_RVTLCViewItem*> vanished;
  for (CRV_RVTLCViewItem* child = GetFirstChildItem(parentItem); child; child = GetNextSiblingItem(child)) {
    // File rows are passed over as well; FillFileRows looks after those. Without the second test a
    // folder that carries a source would count as vanished, since no node has its caption.
    if (!dynamic_cast<CYVDatabaseFolderItem*>(child) || SourceOfFolder(child)) continue;  // fixed folders stay
    const CString text = child->GetText();
    // The caption is compared again for an exact match because rows.find below goes by the exact
    // text. A row kept on a looser match would never be paired with a node there.
    const bool wanted = node.Find(text) && node.Find(text)->Caption() == text;
    // Of two rows with the same caption the first is kept and the second is deleted.
    if (wanted && !rows.count(text))
      rows[text] = child;
    else
      vanished.push_back(child);
  }
  // Deletion waits until the walk above is over, because that walk asks each row for its next
  // sibling.
  for (CRV_RVTLCViewItem* row : vanished) {
    ForgetRows(row);
    m_mirrors.erase(row);
    m_fileFolders.erase(row);
    DeleteItem(row);
  }
  // Nodes come in caption order; a new row goes in front of the row of the
  // next node that has one.
  const auto& children = node.Children();
  // Runs parallel to `children`; a null entry marks a node that has no row yet.
  std::vector<CRV_RVTLCViewItem*> mirrored(children.size(), nullptr);
  for (size_t i = 0; i < children.size(); ++i) {
    auto found = rows.find(children[i]->Caption());
    if (found != rows.end()) mirrored[i] = found->second;
  }
  // The test lowers i before the body runs, so i goes from size - 1 down to 0, and an empty list
  // ends at once without the unsigned value wrapping. Going backwards means the later nodes
  // already have their rows when an earlier one needs a neighbour.
  for (size_t i = children.size(); i-- > 0;) {
    const CDBTreeNode& child = *children[i];
    CRV_RVTLCViewItem* row = mirrored[i];
    if (!row) {
      CRV_RVTLCViewItem* before = nullptr;
      // With nodes A, B, C and a row for C alone, i = 1 finds C and puts B in front of it, then i
      // = 0 finds B and puts A in front of that. The search goes past the next node when that
      // node's insert failed.
      for (size_t j = i + 1; j < children.size() && !before; ++j) before = mirrored[j];
      row = AddFolderItem(child.Caption(), parentItem, before);
      // A row that could not be inserted is left out together with everything below it; its entry
      // in `mirrored` stays null.
      if (!row) continue;
      mirrored[i] = row;
    }
    // The cast needs no check: kept rows passed the dynamic_cast above and new ones come from
    // AddFolderItem.
    auto* folder = static_cast<CYVDatabaseFolderItem*>(row);
    folder->SetHidden(child.IsHidden());
    // A folder of the last level opens to its files.
    folder->SetUserData(1);
    // Written for kept rows too, since the node behind a caption may be a different object after a
    // Fill. The pointer leads into source.root, so it must not be used beyond the next Fill
    // without this pass.
    m_mirrors[row] = Mirror{&source, &child};
    if (child.IsLastLevel()) {
      // The files read before are read again: one may have changed its value.
      if (m_fileFolders.count(row) && GetView() && GetView()->IsExpanded(row)) FillFileRows(row);
    } else {
      // Folders of the upper levels are mirrored all the way down whether they are open or not;
      // files are what waits for a folder to be opened.
      MirrorChildren(source, child, row);
    }
  }
}

// Sources without a folder are passed over, so a null item gives null and not the source whose
// nodes stand at the top.
CDBTreeListbox::Source* CDBTreeListbox::SourceOfFolder(CRV_RVTLCViewItem* item) {
  for (auto& source : m_sources)
    if (source->folder && source->folder == item) return source.get();
  return nullptr;
}

// Climbs to the nearest row that carries a source or mirrors a node, so a file row finds the
// definition of the folder around it. When the climb finds nothing, or `item` is null, a list with
// a single source answers with that one; with several the choice would be open and the result is
// null.
CDBTreeDefinition* CDBTreeListbox::FindDefinition(CRV_RVTLCViewItem* item) {
  for (CRV_RVTLCViewItem* i = item; i; i = GetParentItem(i)) {
    if (Source* source = SourceOfFolder(i)) return source->definition;
    auto mirror = m_mirrors.find(i);
    if (mirror != m_mirrors.end()) return mirror->second.source->definition;
  }
  return m_sources.size() == 1 ? m_sources.front()->definition : nullptr;
}

// ---------------------------------------------------------------- filters

CDatabaseFilter* CDBTreeListbox::FolderFilter(CRV_RVTLCViewItem* item) {
  // A mirrored folder gives the filter of its node, a source's folder that of the whole
  // definition, and other rows are left to GroupFolderFilter. Callers release the result or hand
  // it to Join, so each of these must return a reference of its own.
  auto mirror = m_mirrors.find(item);
  if (mirror != m_mirrors.end()) return mirror->second.source->definition->CreateFolderFilter(*mirror->second.node);
  if (Source* source = SourceOfFolder(item)) return source->definition->CreateFilter();
  return GroupFolderFilter(item);
}

// Builds one filter from the selected rows at or below `item` and puts a readable name for it into
// `caption`. Null means nothing is selected there. A null `item` stands for the whole list.
CDatabaseFilter* CDBTreeListbox::SelectionFilterBelow(CRV_RVTLCViewItem* item, CString& caption) {
  CRV_RVTLCView* view = GetView();
  // A selected row ends the descent: the filter of its folder covers what lies below, so further
  // selected rows down there add nothing. A selected file row is taken as the folder it stands in.
  if (item && view && view->IsItemSelected(item)) {
    auto* row = dynamic_cast<CYVTessoItem*>(item);
    CRV_RVTLCViewItem* folder = row && !row->IsFolder() ? GetParentItem(item) : item;
    caption = folder ? folder->GetText() : CString();
    return folder ? FolderFilter(folder) : nullptr;
  }
  CDatabaseFilter* combined = nullptr;
  int parts = 0;
  CString captions;
  for (CRV_RVTLCViewItem* child = GetFirstChildItem(item); child; child = GetNextSiblingItem(child)) {
    CString part;
    CDatabaseFilter* filter = SelectionFilterBelow(child, part);
    if (!filter) continue;
    // Join takes over both references, so neither `combined` nor `filter` may be released here.
    combined = Join(combined, filter, kOr);
    captions += (parts++ ? " / " : "") + part;
  }
  if (!combined) return nullptr;
  auto* row = dynamic_cast<CYVTessoItem*>(item);
  if (row && row->IsFolder()) {
    // The folder's own filter goes around the parts already joined with kOr, giving "folder and
    // (part or part)". Rows that are no folders, and the root, pass the parts up unchanged.
    combined = Join(FolderFilter(item), combined, kAnd);
    // With Rock selected below Music the name is "Music >> Rock"; with Rock and Pop selected it is
    // "Music >> (Rock / Pop)".
    caption = item->GetText() + (parts == 1 ? " >> " + captions : " >> (" + captions + ")");
  } else {
    caption = captions;
  }
  return combined;
}

CDatabaseFilter* CDBTreeListbox::GetSelectionFilter() {
  CString caption;
  CDatabaseFilter* filter = SelectionFilterBelow(nullptr, caption);
  if (!filter) return nullptr;
  // The filters of the rows of a single tree already carry its own.
  filter->SetName(caption);
  // SelectFromFilter goes by this kind when it decides whether a filter is one it can show.
  filter->SetKind(GetControlId());
  return filter;
}

// ---------------------------------------------------------------- drops

void CDBTreeListbox::ApplyFolderValues(CFileInfo* record, CYVDatabaseFolderItem* target, CWriteContentInfo* writer) {
  if (!record || !target || record->GetType() == FileTypeFolder) return;
  CDBTreeDefinition* definition = FindDefinition(target);
  // A record whose media class the definition does not accept is left as it is and nothing is
  // written.
  if (!definition || !definition->AcceptsMediaType(static_cast<int>(record->GetMediaClass()))) return;
  bool changed = false;
  // The walk goes from the target to the top, so a file takes the values of all mirrored folders
  // on the path: dropped on an album below a genre it gets both. Fixed folders have no node and
  // add no value.
  for (CRV_RVTLCViewItem* i = target; i; i = GetParentItem(i)) {
    auto mirror = m_mirrors.find(i);
    if (mirror == m_mirrors.end()) continue;
    const CDBTreeNode* node = mirror->second.node;
    const rvdba::CRVDBCol& column = definition->Levels()[node->Level()].columns;
    const CString& value = node->Caption();
    if (column == rvdba::RVDBF_C_Album)
      record->SetAlbum(value);
    else if (column == rvdba::RVDBF_C_Artist)
      record->SetArtist(value);
    else if (column == rvdba::RVDBF_C_Genre)
      record->SetGenre(value);
    else if (column == rvdba::RVDBF_C_Year)
      record->SetYear(value);
    else
      continue;
    // Reached when one of the four fields was set. Levels by other columns skip this line, so a
    // path made up of such levels leaves the file unwritten.
    changed = true;
  }
  // One write after the walk covers all the values collected. Without a writer they stay in the
  // record.
  if (changed && writer) writer->Write(record, TRUE);
}

// ---------------------------------------------------------------- view

int CDBTreeListbox::CompareItems(CRV_RVTLCViewItem* a, CRV_RVTLCViewItem* b, int column, bool descending) {
  // Column 1 is ordered by caption without regard to case; other columns and null items are left
  // to the base.
  if (column != 1 || !a || !b) return CDBBaseListbox::CompareItems(a, b, column, descending);
  const int order = a->GetText().CompareNoCase(b->GetText());
  return descending ? -order : order;
}

void CDBTreeListbox::OnDropped(CRV_RVTLCDropContainer* container) {
  // The extra reference keeps the container alive across the base call, because its source id and
  // drop point are still needed afterwards.
  if (container) container->AddRef();
  CDBBaseListbox::OnDropped(container);
  if (!container) return;
  // Found after the drop: its questions and progress may have let a refresh
  // rebuild the rows meanwhile.
  if (container->GetSourceId() == kDatabasePageListId) {
    const POINT p = ScreenToControl(container->GetDropPoint());
    CRV_RVTLCViewItem* target = HitTest(p.x, p.y);
    // A drop on a file row means the folder around it, as it does when the values are applied. A
    // top-level row that is no folder has no parent, and then nothing is selected.
    if (target && !dynamic_cast<CYVDatabaseFolderItem*>(target)) target = GetParentItem(target);
    if (target) {
      SelectItem(target, true, false);
      EnsureItemVisible(target);
    }
  }
  container->Release();
}

void CDBTreeListbox::OnTimer(UINT_PTR id) {
  if (id != kStartTimer) {
    CDBBaseListbox::OnTimer(id);
    return;
  }
  // The timer is left running here, so the next tick asks again.
  if (GetProgressMainWindow() && !IsProgressMainWindowInitialized()) return;
  // The timer is stopped and m_startTimer set to 0 before Refresh, which starts a new one only
  // when it finds 0.
  KillTimer(kStartTimer);
  m_startTimer = 0;
  Refresh();
}

int CDBTreeListbox::OnItemExpanded(CRV_RVTLCViewItem* item) {
  const int result = CDBBaseListbox::OnItemExpanded(item);
  if (Source* source = SourceOfFolder(item)) {
    // A folder that already has children is not read again on opening; later changes reach it
    // through Refresh. One that is still empty is read each time it is opened.
    if (!GetFirstChildItem(item)) FillSource(*source);
  } else if (auto mirror = m_mirrors.find(item);
             mirror != m_mirrors.end() && mirror->second.node->IsLastLevel() && !GetFirstChildItem(item)) {
    FillFileRows(item);
  }
  return result;
}

// Reads the files of a last-level folder and replaces its file rows if their paths or order have
// changed. The entry in m_fileFolders tells MirrorChildren to repeat this when a refresh finds the
// folder open.
void CDBTreeListbox::FillFileRows(CRV_RVTLCViewItem* folder) {
  m_fileFolders.insert(folder);
  const auto pathOf = [](CRV_RVTLCViewItem* item) {
    auto* row = dynamic_cast<CYVTessoItem*>(item);
    CFileInfo* record = row && !row->IsFolder() ? row->GetFileInfo(TRUE) : nullptr;
    return std::string(record && record->GetPath() ? record->GetPath() : "");
  };
  std::vector<CRV_RVTLCViewItem*> old;
  std::vector<std::string> oldPaths, selected;
  for (CRV_RVTLCViewItem* child = GetFirstChildItem(folder); child; child = GetNextSiblingItem(child)) {
    if (dynamic_cast<CYVDatabaseFolderItem*>(child)) continue;
    old.push_back(child);
    oldPaths.push_back(pathOf(child));
    // The selection is remembered by path, because the row pointers do not outlive a replacement.
    if (GetView() && GetView()->IsItemSelected(child)) selected.push_back(oldPaths.back());
  }
  CDatabaseFilter* filter = FolderFilter(folder);
  DbRef<CDatabaseFilter> held(filter);
  std::vector<CYVFileItem*> rows;
  ForEachFilterRecord(filter, static_cast<size_t>(kDatabaseRowLimit),
                      [&rows](CFileInfo* info) { rows.push_back(new CDBTreeFileRow(info)); });
  // By name, as a folder of the disk lists them.
  std::stable_sort(rows.begin(), rows.end(), [](CYVFileItem* a, CYVFileItem* b) {
    return _stricmp(a->GetText().GetString(), b->GetText().GetString()) < 0;
  });
  // Taken after sorting and compared with the old paths in row order, so a mere change of order
  // also counts as a difference.
  std::vector<std::string> paths;
  for (CYVFileItem* row : rows) paths.push_back(pathOf(row));
  OutputDebugString(("database list: " + std::string(folder->GetText().GetString()) + " holds " +
                     std::to_string(rows.size()) + " files\n")
                        .c_str());
  // The same files as before keep their rows, and with them the selection
  // and the picture a viewer walks.
  if (paths == oldPaths) {
    // These rows were created without a reference and never reached the list; taking one and
    // giving it back lets each row delete itself.
    for (CYVFileItem* row : rows) {
      row->AddRef();
      row->Release();
    }
    return;
  }
  // By now the paths and the selection have been copied, so the old rows are no longer needed.
  // Subfolders were never put into `old` and stay.
  for (CRV_RVTLCViewItem* row : old) DeleteItem(row);
  // Each row goes in first: the last name first.
  for (auto at = rows.rbegin(); at != rows.rend(); ++at) {
    // For a, b and c the order of insertion is c, b, a, each one in front of the last, which
    // leaves a, b, c.
    CYVFileItem* row = *at;
    row->AddRef();  // the list's
    if (!InsertItemAt(row, folder, -1)) {
      row->Release();
      continue;
    }
    // A row is selected again when its path was among the selected ones; files that have left the
    // folder simply drop out of the selection.
    if (std::find(selected.begin(), selected.end(), pathOf(row)) != selected.end()) SelectItem(row, true, true);
  }
}

void CDBTreeListbox::OnItemCollapsed(CRV_RVTLCViewItem* item) {
  CDBBaseListbox::OnItemCollapsed(item);
  CWnd* notify = GetNotifyWnd();
  // SendMessage returns after the owner has handled the notice, so whatever the owner does in
  // response has happened before this method ends.
  if (notify && notify->GetSafeHwnd()) notify->SendMessage(kCollapsedMessage, GetControlId(), 0);
}

LRESULT CDBTreeListbox::OnDeleteKeyPressed(const tagsTLCNSelection*) {
  // The Delete key hides the selected files after a question; it removes nothing from the disk.
  SetHiddenForFilter(TRUE);
  return 1;
}

// ---------------------------------------------------------------- hide and show

void CDBTreeListbox::SetHiddenForFilter(BOOL hide) {
  // Hiding asks first, showing runs at once. Without a selection there is no filter and nothing
  // happens.
  CDatabaseFilter* filter = GetSelectionFilter();
  if (!filter) return;
  DbRef<CDatabaseFilter> held(filter);
  if (hide) {
    CString text;
    text.Format(ProgramText(kHideQuestion,
                            "Would you like to hide %s files from being displayed?\n\nNote: This option can be "
                            "enabled in the \"View\" menu and undone by pressing the option \"Show hidden files\".\n"
                            "If you really want to delete selected files from the hard disk, select the file in the "
                            "file view and use the \"Delete\" function from context menu (right mouse button)."),
                filter->GetName().GetString());
    if (InfoMessageBox(text, 0, MB_YESNO | MB_ICONQUESTION, -1, this, nullptr) != IDYES) return;
  }
  // One update over every file the filter selects.
  DbRef<rvdba::IRVDBWrite> writer;
  // The condition alone tells the update which files to touch, so a filter without one ends here
  // before a flag is set.
  if (DbFailed(rvdba::RVDBCreateWrite(writer.Put())) || !writer || !filter->GetCondition()) return;
  if (hide)
    writer->SetFileFlags(0x2);
  else
    writer->ClearFileFlags(0x2);
  // Commit follows a successful update only; after a failure the writer is dropped without one.
  if (!DbFailed(writer->ExecuteToAllMatchingFiles(filter->GetCondition()))) writer->Commit();
}

int CDBTreeListbox::SelectFromFilter(CDatabaseFilter* filter) {
  if (!filter || filter->GetKind() != kDatabasePageListId) return 1;
  // Everything is closed first, so that afterwards just the chosen branch stands open.
  ExpandAll(false, nullptr);
  CRV_RVTLCViewItem* chosen = nullptr;
  for (CRV_RVTLCViewItem* i = GetFirstChildItem(nullptr); i && !chosen; i = GetNextSiblingItem(i))
    if (i->GetText() == filter->GetName()) chosen = i;
  if (chosen) {
    // The folder is opened before its first child is asked for, because some folders get their
    // children on opening.
    if (GetView()) GetView()->ExpandItem(chosen, true, false);
    if (CRV_RVTLCViewItem* first = GetFirstChildItem(chosen)) chosen = first;
  } else {
    // No top-level caption equals the name, as with a combined name such as "Music >> Rock"; the
    // first top-level row is taken instead.
    chosen = GetFirstChildItem(nullptr);
  }
  if (!chosen) return 1;
  SelectItem(chosen, true, false);
  if (GetView()) GetView()->ExpandItem(chosen, true, false);
  return 1;
}

// ---------------------------------------------------------------- files below the folders

int CDBTreeListbox::GetAncestorPath(CRV_RVTLCViewItem* item, char* buffer, int size) {
  // Writes the captions of the folders above `item`, outermost first and each behind a bar; `item`
  // itself is left out. A file in Rock below Genres gives "|Genres|Rock", and a top-level row
  // gives an empty text. LocateEntry reads this form.
  if (!buffer || size <= 0) return 0;
  buffer[0] = '\0';
  CString path;
  for (CRV_RVTLCViewItem* i = item ? GetParentItem(item) : nullptr; i; i = GetParentItem(i))
    path = "|" + i->GetText() + path;
  // One character is kept for the terminator: with size 8 the 12 characters of "|Genres|Rock" are
  // cut to the 7 of "|Genres".
  const int length = std::min(path.GetLength(), size - 1);
  std::copy(path.GetString(), path.GetString() + length, buffer);
  buffer[length] = '\0';
  return 0;
}

// False tells the caller to give up: a file could not be made accessible, and the array has been
// emptied so that no partial list is used. Folders and rows without a record are passed over with
// true and not counted.
bool CDBTreeListbox::CollectRow(CRV_RVTLCViewItem* item, CFileInfoArray* array, BOOL checkAccess, int& count) {
  auto* row = dynamic_cast<CYVTessoItem*>(item);
  CFileInfo* record = row && !row->IsFolder() ? row->GetFileInfo(TRUE) : nullptr;
  if (!record) return true;
  if (array) {
    CTavikQZ* files = GetTavikQZ();
    // The access check belongs to filling an array; a call with a null array just counts. A
    // missing file manager is treated like an inaccessible file.
    if (checkAccess && (!files || !files->EnsureFileAccessible(record, FALSE))) {
      array->RemoveAll();
      return false;
    }
    array->Add(record);
  }
  ++count;
  return true;
}

int CDBTreeListbox::CollectSelectedFiles(CFileInfoArray* array, BOOL checkAccess) {
  int count = 0;
  for (CRV_RVTLCViewItem* i = GetFirstSelectedItem(); i; i = GetNextSelectedItem(i))
    if (!CollectRow(i, array, checkAccess, count)) return 0;
  // One file can stand under several folders.
  if (array) array->RemoveDuplicates(nullptr);
  // The count is one of rows, taken before duplicates were removed: a file selected under two
  // folders gives 2 here and one record in the array.
  return count;
}

// Duplicates are kept here, so the array has one entry per visible file row.
int CDBTreeListbox::CollectVisibleFiles(CFileInfoArray* array, BOOL checkAccess) {
  int count = 0;
  for (CRV_RVTLCViewItem* i = GetFirstVisibleItem(); i; i = GetNextVisibleItem(i))
    if (!CollectRow(i, array, checkAccess, count)) return 0;
  return count;
}

BOOL CDBTreeListbox::CollectFiles(CFileInfoArray* array, BOOL all, BOOL checkAccess) {
  // An empty list and a failed access check both come back as a count of 0 and so give false.
  return (all ? CollectVisibleFiles(array, checkAccess) : CollectSelectedFiles(array, checkAccess)) > 0;
}

CRV_RVTLCViewItem* CDBTreeListbox::GetFirstSelectedFile() {
  for (CRV_RVTLCViewItem* i = GetFirstSelectedItem(); i; i = GetNextSelectedItem(i)) {
    auto* row = dynamic_cast<CYVTessoItem*>(i);
    if (row && !row->IsFolder()) return i;
  }
  return nullptr;
}

// Walks the siblings from `first` on, so the result stays within one folder. An empty `takes`
// accepts each file, and folders do not use up any of `most`.
std::vector<CRV_RVTLCViewItem*> CDBTreeListbox::PlaylistRows(CRV_RVTLCViewItem* first, size_t most,
                                                             const std::function<bool(CFileInfo*)>& takes) {
  std::vector<CRV_RVTLCViewItem*> rows;
  for (CRV_RVTLCViewItem* i = first; i && rows.size() < most; i = GetNextSiblingItem(i)) {
    auto* row = dynamic_cast<CYVTessoItem*>(i);
    CFileInfo* record = row && !row->IsFolder() ? row->GetFileInfo(TRUE) : nullptr;
    if (record && (!takes || takes(record))) rows.push_back(i);
  }
  return rows;
}

// Finds the picture to start with, which is `chosen` or else the first visible one, then gathers
// the pictures of its folder and notes where the start stands among them. Without a picture, or
// with `most` 0, the sequence is empty.
CDBTreeListbox::PictureSequence CDBTreeListbox::PictureSequenceRows(CRV_RVTLCViewItem* chosen, size_t most) {
  const auto isPicture = [](CFileInfo* record) { return record->GetMediaClass() == MediaClassPicture; };
  const auto pictureRow = [&](CRV_RVTLCViewItem* item) {
    auto* row = dynamic_cast<CYVTessoItem*>(item);
    CFileInfo* record = row && !row->IsFolder() ? row->GetFileInfo(TRUE) : nullptr;
    return record && isPicture(record);
  };
  PictureSequence sequence;
  CRV_RVTLCViewItem* shown = chosen && pictureRow(chosen) ? chosen : nullptr;
  for (CRV_RVTLCViewItem* i = GetFirstVisibleItem(); i && !shown; i = GetNextVisibleItem(i))
    if (pictureRow(i)) shown = i;
  if (!shown || most == 0) return sequence;
  sequence.rows = PlaylistRows(GetFirstChildItem(GetParentItem(shown)), most, isPicture);
  auto at = std::find(sequence.rows.begin(), sequence.rows.end(), shown);
  // The start lies beyond the first `most` pictures of its folder, so the sequence begins with it
  // instead. With `most` 100 and the 150th picture chosen, the rows run from the 150th on and
  // `current` is 0.
  if (at == sequence.rows.end()) {
    sequence.rows = PlaylistRows(shown, most, isPicture);
    at = sequence.rows.begin();
  }
  sequence.current = static_cast<size_t>(at - sequence.rows.begin());
  return sequence;
}

// Follows a path in the form GetAncestorPath writes and selects the folder it ends at. A caption
// that is not found, or a text without a bar, gives null and leaves the selection alone, though
// folders on the way may have been opened.
CRV_RVTLCViewItem* CDBTreeListbox::LocateEntry(CFileInfo*, const char* path) {
  char own[kEntryPathSize];
  if (!path) {
    CRV_RVTLCViewItem* from = GetFirstSelectedItem();
    // Without a path the folder around the first selected row is looked for. A top-level row has
    // an empty path, which ends in null below.
    GetAncestorPath(from ? from : GetFirstChildItem(nullptr), own, sizeof own);
    path = own;
  }
  CRV_RVTLCViewItem* folder = nullptr;
  const std::string text = path;
  for (size_t at = text.find('|'); at != std::string::npos;) {
    // For "|Genres|Rock" the first round has at = 0 and next = 7 and cuts out "Genres"; the second
    // has at = 7, finds no further bar and takes the rest, "Rock".
    const size_t next = text.find('|', at + 1);
    const CString caption = text.substr(at + 1, next == std::string::npos ? std::string::npos : next - at - 1).c_str();
    CRV_RVTLCViewItem* child = GetFirstChildItem(folder);
    while (child && child->GetText() != caption) child = GetNextSiblingItem(child);
    if (!child) return nullptr;
    folder = child;
    // The next part lies below: a folder fills its children when opened.
    if (next != std::string::npos && GetView()) GetView()->ExpandItem(folder, true, false);
    at = next;
  }
  if (!folder) return nullptr;
  // When the folder is already the one selected row, the selection is not touched.
  if (GetFirstSelectedItem() != folder || GetNextSelectedItem(folder)) SelectItem(folder, true, false);
  EnsureItemVisible(folder);
  return folder;
}

// ---------------------------------------------------------------- block and authorize

bool CDBTreeListbox::WriteEachFile(CDatabaseFilter* filter, void (*mark)(rvdba::IRVDBWrite&, BOOL), BOOL on) {
  // Reads the ids of the filter's files and writes to each file in turn through one writer, where
  // `mark` sets what is to change.
  DbRef<rvdba::IRVDBRead> read;
  if (!filter->CreateRead(read.Put()) || !read || DbFailed(read->AddColumnOfInterest(rvdba::RVDBF_C_FileID, 0)) ||
      DbFailed(read->Execute(-1)))
    return false;
  DbRef<rvdba::IRVDBWrite> writer;
  if (DbFailed(rvdba::RVDBCreateWrite(writer.Put())) || !writer) return false;
  for (;;) {
    DbRef<rvdba::IRVDBDataSet> row;
    if (DbFailed(read->Fetch(row.Put())) || !row) break;
    int id = 0;
    // A row that gives no id is passed over; the remaining files are still written.
    if (DbFailed(row->GetFileID(&id))) continue;
    writer->SetFileID(id);
    mark(*writer.get(), on);
    // One commit after the loop covers all files, so a failed write leaves before any of them is
    // committed.
    if (DbFailed(writer->Execute())) return false;
  }
  return !DbFailed(writer->Commit());
}

void CDBTreeListbox::SetPrivateForFilter(BOOL block) {
  CDatabaseFilter* filter = GetSelectionFilter();
  if (!filter) return;
  DbRef<CDatabaseFilter> held(filter);
  const CString question =
      block ? ProgramText(kBlockQuestion,
                          "If you block files for other users, they will no longer appear in the database view of "
                          "other users. This applies to the database views of all Tavik programs.\n\nHint: "
                          "These files are not protected from unauthorized access. They can be found and used by all "
                          "users of the file system as long as the file permissions allow this.\n\nWould you like "
                          "to block the file(s) from other users?")
            : ProgramText(kAuthorizeQuestion,
                          "If you grant access for files to all users, these files can be found in the database views "
                          "of all users.\n\nHint: To use the files, the users must have the required file rights as "
                          "well.\n\nDo you want to grant file access to all users now?");
  // Both directions are confirmed, unlike hiding, where showing again needs no question. The wait
  // cursor starts after the answer so that it does not stand over the question.
  if (InfoMessageBox(question, 0, MB_YESNO | MB_ICONQUESTION, -1, this, nullptr) != IDYES) return;
  CWaitCursor wait;
  // The owner is a column of each file's own row, so every file gets its
  // own write.
  WriteEachFile(
      filter, [](rvdba::IRVDBWrite& writer, BOOL on) { writer.SetUser(on ? 1 : 0); }, block);
}

void CDBTreeListbox::SetHideWebDownloads(BOOL on) {
  // Both sides are negated so that any non-zero BOOL, such as 2, counts as the same "on". An
  // unchanged setting costs no refresh. The setting belongs to CDBTreeDefinition as a whole, not
  // to this list.
  if (!on == !CDBTreeDefinition::HideWebDownloads()) return;
  CDBTreeDefinition::SetHideWebDownloads(on);
  RequestTreeRefresh();
}

// ---------------------------------------------------------------- rename

void CDBTreeListbox::BeginRename(CRV_RVTLCViewItem* item) {
  CWnd* control = GetControlWindow();
  CRV_RVTLCView* view = GetView();
  if (!item || !view || !control || !control->IsWindowVisible()) return;
  // A second request for the folder whose editor is still open (a click
  // and the command together) opens nothing more.
  if (item == m_lastEdited && CColumnEditDlg::GetOpenEditor()) return;
  auto mirror = m_mirrors.find(item);
  if (mirror == m_mirrors.end()) return;  // fixed folders have no value
  const CDBTreeNode& node = *mirror->second.node;
  // The level of the node tells which tag the caption is a value of. Folders of levels with other
  // columns open no editor.
  const rvdba::CRVDBCol& column = mirror->second.source->definition->Levels()[node.Level()].columns;
  UINT kind;
  if (column == rvdba::RVDBF_C_Artist)
    kind = column_edit::kArtist;
  else if (column == rvdba::RVDBF_C_Album)
    kind = column_edit::kAlbum;
  else if (column == rvdba::RVDBF_C_Year)
    kind = column_edit::kYear;
  else if (column == rvdba::RVDBF_C_Genre)
    kind = column_edit::kGenre;
  else
    return;
  RECT cell{};
  if (!view->GetItemRect(item, &cell)) return;
  // The cell's left edge moves right by one indent for each folder above, so the editor lines up
  // with the row's depth: two folders above and an indent of 16 move it by 32.
  int depth = 0;
  for (CRV_RVTLCViewItem* i = GetParentItem(item); i; i = GetParentItem(i)) ++depth;
  cell.left += depth * view->GetIndent();
  view->ClientToScreen(&cell);
  CDatabaseFilter* filter = FolderFilter(item);
  if (!filter) return;
  DbRef<CDatabaseFilter> held(filter);
  // Noted once nothing more can stop the editor from opening. The pointer is merely compared in
  // the test above, never followed.
  m_lastEdited = item;
  // The editor lives on as a modeless window and deletes itself.
  auto* editor = new CCEOnDBFolder(kind, node.Caption(), filter, cell, this);
  editor->Open();
}

// ---------------------------------------------------------------- menu

void CDBTreeListbox::FillContextMenu(CRV_Menu* menu, int defaultState) {
  if (!menu) return;
  IFilesListServices* services = GetFilesListServices();
  if (!services || !services->LoadMenu(*menu, kContextMenuId) || menu->GetMenuItemCount() <= 0) {
    // No menu resources: the same entries, the main menu's texts.
    if (!menu->GetSafeHmenu()) menu->CreatePopupMenu();
    const std::pair<UINT, const char*> entries[] = {{kRenameCommand, "Rename"},
                                                    {kCleanArtistsCommand, "Clean up artist names..."},
                                                    {kHideCommand, "Hide"},
                                                    {kShowCommand, "Show"},
                                                    {kBlockCommand, "Block for other users"},
                                                    {kAuthorizeCommand, "Authorize for all users"},
                                                    {0, nullptr},
                                                    {kExpandAllCommand, "Expand all"},
                                                    {kCollapseAllCommand, "Close all"},
                                                    {0, nullptr},
                                                    {kHideWebCommand, "Hide web radio and podcast"}};
    // An id of 0 in the table stands for a separator.
    for (const auto& [id, text] : entries) menu->AppendMenu(id ? MF_STRING : MF_SEPARATOR, id, text);
  }
  int states[kCommandCount];
  GetCommandStates(states, defaultState);
  // Has to come after GetCommandStates, which fills the array: in profile mode 1 both commands are
  // enabled whatever it wrote there.
  if (CConfigurationManager* config = GetConfigurationManager(); config && config->GetProfileMode() == 1)
    states[blockForOthers] = states[authorizeForAll] = kCommandEnabled;
  menu->CheckMenuItem(kHideWebCommand,
                      MF_BYCOMMAND | (CDBTreeDefinition::HideWebDownloads() ? MF_CHECKED : MF_UNCHECKED));
  // A selected folder keeps one of the two entries: Show if it is hidden, Hide if not. With
  // nothing selected both go, and with a file row selected both stay.
  auto* folder = dynamic_cast<CYVDatabaseFolderItem*>(GetSelectedItem());
  if (folder) {
    const bool hidden = folder->IsHidden() != FALSE;
    menu->DeleteMenu(hidden ? kHideCommand : kShowCommand, MF_BYCOMMAND);
    states[hidden ? showFiles : hideFiles] = kCommandEnabled;
  } else if (!GetFirstSelectedItem()) {
    menu->DeleteMenu(kHideCommand, MF_BYCOMMAND);
    menu->DeleteMenu(kShowCommand, MF_BYCOMMAND);
  }
  PrepareMenu(menu, states);
  // Runs last, because deleted entries can leave separators next to each other.
  menu->RemoveRedundantSeparators();
}

void CDBTreeListbox::BuildContextMenu(CRV_Menu* menu, void*, int, int, int defaultState) {
  FillContextMenu(menu, defaultState);
}

void CDBTreeListbox::ShowContextMenu(int x, int y, CWnd* owner, int defaultState) {
  CRV_Menu menu;
  FillContextMenu(&menu, defaultState);
  if (!menu.GetSafeHmenu() || static_cast<int>(menu.GetMenuItemCount()) <= 0) return;
  // TPM_RETURNCMD makes the call return the chosen id instead of sending a command message. A menu
  // closed without a choice returns 0, which ExecuteMenuCommand ignores.
  ExecuteMenuCommand(static_cast<UINT>(menu.TrackPopupMenu(TPM_RETURNCMD, x, y, owner ? owner : GetParent())));
}

void CDBTreeListbox::OnKeyNotify(const tagsTLCNKey* record) {
  // With Alt held the key comes as a system key.
  if (record && record->kind == WM_SYSKEYDOWN && record->virtualKey == VK_RETURN) {
    ExecuteMenuCommand(kPropertiesCommand);
    return;
  }
  CDBBaseListbox::OnKeyNotify(record);
}

// Commands that concern the tree itself are carried out here; the rest go as WM_COMMAND to the
// notify window, or to the main window when there is none.
void CDBTreeListbox::ExecuteMenuCommand(UINT commandId) {
  switch (commandId) {
    case 0:
      return;
    case kHideWebCommand:
      SetHideWebDownloads(!CDBTreeDefinition::HideWebDownloads());
      RequestTreeRefresh();
      return;
    case kShowCommand:
    case kHideCommand:
      SetHiddenForFilter(commandId == kHideCommand);
      return;
    case kBlockCommand:
    case kAuthorizeCommand:
      SetPrivateForFilter(commandId == kBlockCommand);
      return;
    case kExpandAllCommand:
    case kCollapseAllCommand:
      ExpandAll(commandId == kExpandAllCommand, nullptr);
      return;
    case kRenameCommand:
      // The selected item may be null; BeginRename then does nothing.
      BeginRename(GetSelectedItem());
      return;
    default:
      break;
  }
  CWnd* target = GetNotifyWnd();
  if (!target) target = AfxGetMainWnd();
  if (target && target->GetSafeHwnd()) target->SendMessage(WM_COMMAND, MAKEWPARAM(commandId, 0), 0);
}

// A folder is opened or closed, while a file row is opened as if it had been chosen in the list.
void CDBTreeListbox::ToggleExpandSelected() {
  CRV_RVTLCView* view = GetView();
  CRV_RVTLCViewItem* item = GetSelectedItem();
  if (!view || !item) return;
  if (dynamic_cast<CYVDatabaseFolderItem*>(item)) {
    view->ExpandItem(item, !view->IsExpanded(item), false);
    return;
  }
  OpenCaretItem(FALSE);
}

// ---------------------------------------------------------------- files from other programs

HRESULT CDBTreeListbox::OnDragEnterData(DWORD keyState, IDropData* data, DWORD* effect) {
  const HRESULT result = CDBBaseListbox::OnDragEnterData(keyState, data, effect);
  // Cleared on each entry so that a drag of other data does not inherit the media types of the
  // last one.
  m_draggedMedia = 0;
  auto* names = data && data->GetType() == 2 ? dynamic_cast<CRvDragDrop::CDroppedFiles*>(data) : nullptr;
  if (!names) return result;
  // Only the names are looked at: the type comes from the extension, so a
  // long list costs no reading of files.
  for (INT_PTR i = 0; i < names->GetSize(); ++i) {
    auto* record = new CFileInfo;
    record->AddRef();
    record->SetPath(names->GetAt(i));
    const UINT kind = RefreshFileType(*record) ? record->GetMediaClass() : 0;
    record->Release();
    // One bit per media class: class 1 sets bit 0 and class 3 sets bit 2, so a drag with both
    // gives 5. Names of unknown type set no bit.
    if (kind >= 1 && kind <= 4) m_draggedMedia |= 1u << (kind - 1);
  }
  return result;
}

HRESULT CDBTreeListbox::OnDragOverData(DWORD keyState, int x, int y, DWORD* effect, IDropData* data) {
  // The base's return value is dropped, because the effect and the result are decided anew below
  // from the definition under the pointer.
  CDBBaseListbox::OnDragOverData(keyState, x, y, effect, data);
  CRV_RVTLCView* view = GetView();
  const POINT p = ScreenToControl(POINT{x, y});
  CRV_RVTLCViewItem* item = HitTest(p.x, p.y);
  if (item && !dynamic_cast<CYVDatabaseFolderItem*>(item)) item = GetParentItem(item);
  CDBTreeDefinition* definition = item ? FindDefinition(item) : nullptr;
  // Uses the mask gathered when the drag entered, so moving the mouse does not look through the
  // file names again.
  const bool accepted = definition && definition->AcceptsMediaMask(m_draggedMedia);
  SetDropEffect(accepted ? DROPEFFECT_MOVE : DROPEFFECT_NONE);
  if (effect) *effect = GetDropEffect();
  // A refused place passes null, so no folder is highlighted while the drop is not possible.
  if (view) view->HighlightDropTarget(accepted ? item : nullptr);
  return accepted ? S_OK : E_FAIL;
}

// ---------------------------------------------------------------- drag out and paste

CDropCont_DBTree::CDropCont_DBTree(CRV_RVTLCBaseListbox* source, const tagsTLCNSelection* record,
                                   CDatabaseFilter* filter)
    : CTessoDropContainer(source, record) {
  // The base took the selected rows; the drag carries their files instead.
  while (CRV_RVTLCViewItem* item = GetFirstItem()) RemoveItem(item);
  // No limit is set here, while FillFileRows stops at kDatabaseRowLimit, so a drag can carry more
  // files than the folder shows.
  ForEachFilterRecord(filter, SIZE_MAX, [this](CFileInfo* info) { AddItem(new CYVFileItem(info)); });
}

CRV_RVTLCDropContainer* CDBTreeListbox::CreateDropContainer(const tagsTLCNSelection* record) {
  CDatabaseFilter* filter = GetSelectionFilter();
  // The container reads the filter inside its constructor, so the reference may go when this
  // method returns. Without a selection the filter is null and the container stays empty.
  DbRef<CDatabaseFilter> held(filter);
  return new CDropCont_DBTree(this, record, filter);
}

BOOL CDBTreeListbox::Paste() {
  CWaitCursor wait;
  CClipboardManager clipboard;
  clipboard.ReadClipboard(GetSafeHwnd());
  const int count = clipboard.GetCount();
  CRV_RVTLCViewItem* selected = GetSelectedItem();
  // A selected file row stands for its folder, so pasting there gives the new files that folder's
  // values.
  if (selected && !dynamic_cast<CYVDatabaseFolderItem*>(selected)) selected = GetParentItem(selected);
  auto* target = dynamic_cast<CYVDatabaseFolderItem*>(selected);
  if (count <= 0 || !target) return 0;
  // Up to three files are handled without a box, so `box` can be null from here on.
  IProgressDlg* box = count > 3 ? ShowProgressMessage(kProgressTemplate, 0, TRUE) : nullptr;
  {
    // The block ends the writer's life before the box is closed, so work left to its destructor
    // still falls under the progress display.
    CWriteContentInfo writer(count > 1, TRUE);
    for (int i = 0; i < count; ++i) {
      CFileInfo* pasted = clipboard.GetItem(i) ? clipboard.GetItem(i)->GetFileInfo() : nullptr;
      // The clipboard names the file; its tags are read from the file now.
      CFileInfo* record = pasted ? ReadDroppedRecord(pasted->GetPath()) : nullptr;
      if (record) {
        ApplyFolderValues(record, target, &writer);
        // ReadDroppedRecord hands over one reference, which is given back here.
        record->Release();
      }
      if (box) {
        // Since i starts at 0, four files show 0, 25, 50 and 75; the box closes without reaching
        // 100.
        box->SetPos(i * 100 / count);
        // Messages are pumped before the cancel test, as a click on Cancel is noticed once its
        // message has been handled. Files done before a cancel keep their new values.
        box->PumpMessages();
        if (box->IsCancelled()) break;
      }
    }
  }
  if (box) CloseProgressMessage();
  return 1;
}
