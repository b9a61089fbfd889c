// Tree mode of the explorer: locations as nodes filled when they are
// opened, the walk that opens the nodes on the way to a path, and nodes
// filled again when their folder gained a sub folder.

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "browser/explorer/CExplorerListBox.h"
#include "browser/explorer/CYVWorkHistoryItem.h"
#include "browser/explorer/ExplorerPaths.h"
#include "browser/items/CYVDesktopItem.h"
#include "browser/items/CYVTessoItem.h"
#include "files/model/CFileInfo.h"
#include "foundation/paths/RvFileFind.h"
#include "mediadb/listing/CDBDirDirs.h"
#include "platform/base/CRT.h"
#include "skin/treelist/CRV_RVTLCView.h"

namespace {

const char* PathOf(CYVTessoItem* row) {
  CFileInfo* record = row ? row->GetFileInfo(TRUE) : nullptr;
  return record ? record->GetPath() : "";
}

// The part of `path` below the node's folder; null when it is not below.
const char* PathBelow(CRV_RVTLCViewItem* node, const char* path) {
  auto* desktop = dynamic_cast<CYVDesktopItem*>(node);
  return desktop ? desktop->GetPathBelow(path) : nullptr;
}

}  // namespace

// Before the main window exists there is no desktop: the drives stand at
// the top.
void CExplorerListBox::BuildTreeRoot() {
  AddDesktopRoot();
  if (!GetFirstChildItem(nullptr)) AddMyComputerChildren(nullptr);
}

void CExplorerListBox::FillTreeNode(CRV_RVTLCViewItem* node) {
  CYVTessoItem* row = AsTessoRow(node);
  const CString folder = PathOf(row);
  if (folder.IsEmpty() || !IsRealExplorerPath(folder)) return;
  RvOSAL::RvFileFind find;
  if (!find.FindFirst(RvOSAL::RvPath(folder), "*")) return;
  CDBDirDirs known(folder);
  do {
    WIN32_FIND_DATA entry{};
    find.GetFindData(entry);
    if (!(entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) continue;
    if (std::strcmp(entry.cFileName, ".") == 0 || std::strcmp(entry.cFileName, "..") == 0) continue;
    if (CFileInfo* record = known.GetFolderInfo(entry)) AddFileInfo(record, node, TRUE);
  } while (find.FindNext());
}

BOOL CExplorerListBox::EnterTreeNode(CRV_RVTLCViewItem* node) {
  CYVTessoItem* row = AsTessoRow(node);
  const CString path = PathOf(row);
  if (!HasChildren(node) && !path.IsEmpty())
    ChangeDirectory(CTessoPath(path), m_lastFlags, node, nullptr);
  else if (GetView())
    GetView()->ExpandItem(node, true, false);
  SelectAll(false);
  SelectItem(node, true, false);
  EnsureItemVisible(node);
  if (!path.IsEmpty()) SetCurrentPath(path);
  return TRUE;
}

BOOL CExplorerListBox::ExpandTreeTo(const char* path, CRV_RVTLCViewItem* node, BOOL result) {
  if (!path || !*path) return result;
  CYVTessoItem* nodeRow = AsTessoRow(node);
  if (nodeRow && nodeRow->IsFolder() && !HasChildren(node)) FillTreeNode(node);
  CRV_RVTLCViewItem* driveList = nullptr;
  // A folder of the work history is reached at its own place; "Progress"
  // takes it only when no other node does.
  CRV_RVTLCViewItem* workHistory = nullptr;
  for (CRV_RVTLCViewItem* child = GetFirstChildItem(node); child; child = GetNextSiblingItem(child)) {
    CYVTessoItem* row = AsTessoRow(child);
    if (!row) continue;
    if (dynamic_cast<CYVWorkHistoryItem*>(child)) {
      if (PathBelow(child, path)) workHistory = child;
      continue;
    }
    // Filling a node may replace rows around it; the one in hand stays.
    row->AddRef();
    BOOL reached = -1;
    const CString childPath = PathOf(row);
    if (IsDriveListPath(childPath)) {
      if (IsDriveListPath(path))
        reached = EnterTreeNode(child);
      else
        driveList = child;
    } else if (row->IsSpecialPath()) {
      if (IsDesktopFolder(path))
        reached = EnterTreeNode(child);
      else if (ExpandTreeTo(path, child, result))
        reached = TRUE;
    } else if (!childPath.IsEmpty() && RvOSAL::RvPath(childPath).IsSamePath(path)) {
      reached = EnterTreeNode(child);
    } else if (PathBelow(child, path)) {
      if (!HasChildren(child))
        ChangeDirectory(CTessoPath(childPath), m_lastFlags, child, nullptr);
      else if (GetView())
        GetView()->ExpandItem(child, true, false);
      reached = ExpandTreeTo(path, child, result);
    }
    row->Release();
    if (reached != -1) return reached;
  }
  if (driveList) {
    const BOOL reached = ExpandTreeTo(path, driveList, result);
    if (reached || !workHistory) return reached;
  }
  if (!workHistory) return result;
  if (!HasChildren(workHistory))
    ChangeDirectory(CTessoPath(PathOf(AsTessoRow(workHistory))), m_lastFlags, workHistory, nullptr);
  else if (GetView())
    GetView()->ExpandItem(workHistory, true, false);
  return ExpandTreeTo(path, workHistory, result);
}

BOOL CExplorerListBox::NavigateTree(const CString& path, int flags, CRV_RVTLCViewItem* item) {
  if (!item && !GetFirstChildItem(nullptr)) ChangeDirectory(CTessoPath(kDriveListPath), flags, nullptr, nullptr);
  CRV_RVTLCViewItem* start = GetFirstSelectedItem();
  if (!start) start = GetFirstChildItem(nullptr);
  while (start && !PathBelow(start, path)) start = GetParentItem(start);
  return ExpandTreeTo(path, start, FALSE);
}

void CExplorerListBox::RefreshSubfolders(CRV_RVTLCViewItem* node) {
  if (!m_treeMode || !node || IsChangingDirectory() || m_refreshingSubfolders) return;
  CYVTessoItem* row = AsTessoRow(node);
  CFileInfo* record = row ? row->GetFileInfo(TRUE) : nullptr;
  if (!record || !record->IsFolder() || record->IsParentEntry() || !IsRealExplorerPath(record->GetPath())) return;
  std::string folder = record->GetPath();
  while (!folder.empty() && (folder.back() == '\\' || folder.back() == '/')) folder.pop_back();
  if (folder.empty()) return;
  RvOSAL::RvFileFind find;
  if (!find.FindFirst(RvOSAL::RvPath((folder + "\\").c_str()), "*")) return;
  // The names the node shows, by row text and by the folder of its record.
  std::vector<std::string> shown;
  for (CRV_RVTLCViewItem* c = GetFirstChildItem(node); c; c = GetNextSiblingItem(c)) {
    shown.emplace_back(c->GetText().GetString());
    if (CYVTessoItem* child = AsTessoRow(c); child && child->GetFileInfo(TRUE))
      shown.emplace_back(RvOSAL::RvPath(child->GetFileInfo(TRUE)->GetPath()).GetLastFolderName().GetString());
  }
  bool stale = false;
  do {
    WIN32_FIND_DATA entry{};
    find.GetFindData(entry);
    if (!(entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) continue;
    if (std::strcmp(entry.cFileName, ".") == 0 || std::strcmp(entry.cFileName, "..") == 0) continue;
    // Hidden folders live in the hidden-files node, not as rows.
    if (entry.cFileName[0] == '.' && !AreHiddenFilesShown()) continue;
    stale = std::none_of(shown.begin(), shown.end(),
                         [&](const std::string& name) { return _stricmp(name.c_str(), entry.cFileName) == 0; });
  } while (!stale && find.FindNext());
  if (!stale) return;
  m_refreshingSubfolders = true;
  std::vector<CRV_RVTLCViewItem*> children;
  for (CRV_RVTLCViewItem* c = GetFirstChildItem(node); c; c = GetNextSiblingItem(c)) children.push_back(c);
  for (CRV_RVTLCViewItem* c : children) DeleteItem(c);
  OpenItem(node);
  if (HasChildren(node)) {
    if (GetView()) GetView()->ExpandItem(node, true, false);
  } else {
    row->SetUserData(0);
    RedrawItem(node);
  }
  m_refreshingSubfolders = false;
}

