// How the explorer follows drives that come and go.

#include <string>
#include <vector>

#include "browser/explorer/CExplorerListBox.h"
#include "browser/explorer/ExplorerPaths.h"
#include "browser/items/CYVTessoItem.h"
#include "files/drives/CDriveManager.h"
#include "files/model/CFileInfo.h"
#include "platform/files/ShellPath.h"

namespace {

// Every row of the listing, parents before children.
std::vector<CYVTessoItem*> AllRows(CRV_RVTLCBaseListbox& list) {
  std::vector<CYVTessoItem*> rows;
  std::vector<CRV_RVTLCViewItem*> pending{list.GetFirstChildItem(nullptr)};
  while (!pending.empty()) {
    CRV_RVTLCViewItem* item = pending.back();
    pending.pop_back();
    for (; item; item = list.GetNextSiblingItem(item)) {
      if (auto* row = dynamic_cast<CYVTessoItem*>(item)) rows.push_back(row);
      if (CRV_RVTLCViewItem* child = list.GetFirstChildItem(item)) pending.push_back(child);
    }
  }
  return rows;
}

}  // namespace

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
      path[0] = '*';
      record->SetPath(path.c_str());
      record->m_volumeFlags |= CVolumeInfo::Offline;
      RedrawItem(row);
    } else if (record->IsOffline() && drives && record->m_volumeSerial) {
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
