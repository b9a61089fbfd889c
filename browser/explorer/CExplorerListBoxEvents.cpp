// How the explorer follows drives that come and go.

#include <string>
#include <vector>

#include "browser/explorer/CExplorerListBox.h"
#include "browser/explorer/ExplorerPaths.h"
#include "browser/items/CYVRegionContainerItem.h"
#include "browser/items/CYVTessoItem.h"
#include "files/drives/CDriveManager.h"
#include "files/manager/CTavikQZ.h"
#include "files/model/CFileInfo.h"
#include "files/model/MediaTypes.h"
#include "platform/base/CRT.h"
#include "platform/base/NoCase.h"
#include "platform/files/ShellPath.h"
#include "skin/treelist/CRV_RVTLCView.h"

namespace {

// Every row of the listing, parents before children.
std::vector<CYVTessoItem*> AllRows(CRV_RVTLCBaseListbox& list) {
  // The walk keeps a stack of sibling chains instead of recursing: a whole chain is collected
  // before the children found along it. With A holding a1 and a sibling B, the result is A, B, a1.
  // An empty list puts a null on the stack, which ends the inner loop at once.
  std::vector<CYVTessoItem*> rows;
  std::vector<CRV_RVTLCViewItem*> pending{list.GetFirstChildItem(nullptr)};
  while (!pending.empty()) {
    CRV_RVTLCViewItem* item = pending.back();
    pending.pop_back();
    for (; item; item = list.GetNextSiblingItem(item)) {
      // Rows of another class are left out of the result, but their children are still visited.
      if (auto* row = dynamic_cast<CYVTessoItem*>(item)) rows.push_back(row);
      if (CRV_RVTLCViewItem* child = list.GetFirstChildItem(item)) pending.push_back(child);
    }
  }
  return rows;
}

std::string WithoutBackslash(std::string path) {
  // The length test keeps a drive root whole: "C:\Music\" becomes "C:\Music", while "C:\" stays as
  // it is.
  if (path.size() > 3 && path.back() == '\\') path.pop_back();
  return path;
}

// The folder that holds `path`, with its backslash.
std::string ParentOf(const std::string& path) {
  // Trimming comes first, or a folder would be its own parent: "C:\Music\" gives "C:\". A root
  // gives itself, and a text without a backslash gives an empty string.
  const std::string trimmed = WithoutBackslash(path);
  const size_t slash = trimmed.rfind('\\');
  return slash == std::string::npos ? std::string() : trimmed.substr(0, slash + 1);
}

}  // namespace

// Event 0 means the drive went away and 1 that it came; other events are ignored. A drive list or
// a folder on that drive is reloaded or left, while other listings have their rows changed in
// place.
void CExplorerListBox::OnDriveChanged(const char* rootPath, int event) {
  if (!rootPath || !*rootPath || (event != 0 && event != 1)) return;
  if (IsDriveListView()) {
    Refresh();
    return;
  }
  if (IsLocalFolderView() && ::PathIsSameRoot(GetCurrentPathText(), rootPath)) {
    if (event == 0)
      NavigateTo(kDriveListPath, nullptr);
    else
      Refresh();
    return;
  }
  CDriveManager* drives = GetDriveManager();
  for (CYVTessoItem* row : AllRows(*this)) {
    CFileInfo* record = row->GetFileInfo(TRUE);
    if (!record) continue;
    if (event == 0) {
      if (record->IsOffline() || !record->IsRemovable() || !::PathIsSameRoot(record->GetPath(), rootPath)) continue;
      std::string path = record->GetPath();
      if (path.size() < 2 || path[1] != ':') continue;
      // The letter gives way to a star, so "E:\a.mp3" is kept as "*:\a.mp3". The Offline flag is
      // set along with it, because the return of the drive is matched on that flag and on the
      // volume serial.
      path[0] = '*';
      record->SetPath(path.c_str());
      record->m_volumeFlags |= CVolumeInfo::Offline;
      RedrawItem(row);
    } else if (record->IsOffline() && drives && record->m_volumeSerial) {
      // The volume is recognised by its serial, not by its letter, so it may come back elsewhere:
      // found at index 5, the path starts with F again.
      for (int index = 0; index < 26; ++index) {
        if (drives->GetVolumeSerial(index) != record->m_volumeSerial) continue;
        record->m_volumeFlags &= ~CVolumeInfo::Offline;
        std::string path = record->GetPath();
        path[0] = static_cast<char>('A' + index);
        record->SetPath(path.c_str());
        RedrawItem(row);
        break;
      }
    }
  }
}

// An empty or null old path stands for a new entry, an empty new path for one that is gone, and
// two paths for a change or a move. With bit 0 of the flags set, the paths are ignored and the
// listing is reloaded.
int CExplorerListBox::SelectPath(const char* oldPath, const char* newPath, int flags) {
  if (flags & 1) {
    Refresh();
    return 1;
  }
  if (IsReadingRecords()) {
    // The worker may still bring the changed file's row: the change is
    // taken once the whole folder is listed.
    if (m_changesWhileReading.size() < kChangesKeptWhileReading)
      m_changesWhileReading.push_back({oldPath ? oldPath : "", newPath ? newPath : "", flags});
    else
      m_refreshAfterReading = true;
    // Taken: it is made when the rows are all in.
    return 1;
  }
  const std::string previous = oldPath ? oldPath : "", next = newPath ? newPath : "";
  const std::string current = GetCurrentPathText();
  // Only the direct contents of the shown folder concern the listing; a
  // drive root concerns the drive list.
  bool concerns = false;
  if (next.size() > 3)
    concerns = utf8::EqualNoCase(ParentOf(next), current) && !utf8::EqualNoCase(WithoutBackslash(next), WithoutBackslash(current));
  else if (!next.empty())
    concerns = IsDriveListView();
  // Read before the base class handles the change further down, so that a renamed file's selection
  // can pass to its new row.
  bool oldSelected = false;
  if (concerns && !previous.empty())
    if (CRV_RVTLCViewItem* old = FindItemByPath(previous.c_str(), nullptr))
      oldSelected = GetView() && GetView()->IsItemSelected(old);

  bool added = false, refreshed = false, hiddenChanged = false;
  const bool local = IsLocalFolderView();
  const bool oldIsFolder = !previous.empty() && previous.back() == '\\';
  if (concerns && !IsDatabaseView()) {
    CRV_RVTLCViewItem* item = FindItemByPath(next.c_str(), nullptr);
    if (auto* row = dynamic_cast<CYVTessoItem*>(item)) {
      // A row that is already there stays in place; its record is marked as outdated before the
      // redraw, so that the new values are shown.
      row->InvalidateFileInfo(TRUE);
      RedrawItem(row);
      if (dynamic_cast<CYVRegionContainerItem*>(row)) RefreshRegionChildren(row->GetFileInfo(TRUE)->GetPath(), row);
      if (GetView()) GetView()->ExpandItem(row, true, false);
      refreshed = true;
    } else if (GetFileTypeOfPath(next.c_str()) == FileTypeFolder) {
      item = AddFolderRecord(next.c_str(), nullptr);
    } else if (CTavikQZ* files = GetTavikQZ()) {
      auto* record = new CFileInfo();
      // This reference covers the lookup and the insertion. Releasing it afterwards frees the
      // record if no row took it.
      record->AddRef();
      if (files->GetFileInfo(next.c_str(), record, FALSE, nullptr, FALSE, FALSE) && record->GetType() != FileTypeNone &&
          record->GetType() != FileTypeUnknown)
        item = AddFileInfo(record, nullptr, TRUE);
      record->Release();
    }
    if (item && !refreshed) {
      added = true;
      if (oldSelected) {
        SelectItem(item, true, false);
        RestartDelayTimer(10);
      }
    }
    // This may delete the row just added, when it is an audio comment that joins its picture; item
    // must not be used after this call.
    hiddenChanged = DeleteHiddenFiles(FALSE) != FALSE;
  } else if (!next.empty() && local && oldIsFolder && !utf8::EqualNoCase(previous, next)) {
    // The shown folder, or one above it, got a new name or place.
    if (utf8::EqualNoCase(previous, current)) {
      NavigateTo(next.c_str(), nullptr);
    } else if (::PathIsSameRoot(current.c_str(), previous.c_str()) && utf8::StartsWithNoCase(current, previous)) {
      // The part below the renamed folder is kept: with "C:\A\" renamed to "C:\B\" while "C:\A\x\"
      // is shown, the list goes to "C:\B\x\".
      std::string target = next;
      if (target.back() != '\\') target += '\\';
      NavigateTo((target + current.substr(previous.size())).c_str(), nullptr);
    }
  } else if (next.empty() && local && oldIsFolder) {
    // The shown folder, or one above it, is gone.
    const std::string gone = WithoutBackslash(previous);
    if (utf8::StartsWithNoCase(current, gone)) NavigateTo(ParentOf(previous).c_str(), nullptr);
  }
  // The base class gets the change whether or not it concerned this folder, and its answer is the
  // one returned.
  const int result = CPlaylistBox::SelectPath(oldPath, newPath, flags);
  if ((added || hiddenChanged) && IsBrowsableMediaFile(next.c_str())) {
    CBrowseFileInfo* state = GetBrowseFileInfo();
    ExplorerListeners::ForEachLocked(
        [&](IExplorerListboxListener* listener) { listener->OnDirectoryChanged(this, state); });
  }
  if (added || refreshed) KickAsyncWork();
  return result;
}
