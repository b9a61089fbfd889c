#include "browser/explorer/CYVMyComputerItem.h"

#include "browser/explorer/ExplorerPaths.h"
#include "files/model/CFileInfo.h"
#include "files/model/MediaTypes.h"

CFileInfo* CYVMyComputerItem::GetFileInfo(BOOL /*noRefresh*/) {
  if (CFileInfo* record = Record()) return record;
  auto* record = new CFileInfo;
  record->SetPath(kDriveListPath);
  record->SetDisplayName(GetText());
  record->SetType(FileTypeFolder);
  ReplaceFileInfo(record);
  return Record();
}

const char* CYVMyComputerItem::GetPathBelow(const char* path) {
  // Its own path is not below it: a walk to the drive list ends at the
  // node, from the desktop above.
  if (!path || IsWorkHistoryPath(path) || IsDriveListPath(path)) return nullptr;
  return path;
}
