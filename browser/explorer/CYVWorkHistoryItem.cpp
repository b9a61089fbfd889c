/*
 * Builds a tree node over a folder record made in memory and finds out whether a path belongs to
 * the work history by scanning that list. The public constructor makes the record and delegates to
 * the private one, which takes the node's text from it.
 */
#include "browser/explorer/CYVWorkHistoryItem.h"

#include "browser/explorer/ExplorerPaths.h"
#include "browser/explorer/WorkHistory.h"
#include "browser/stores/CBFISimple.h"
#include "browser/stores/CBrowseHistoryList.h"
#include "files/model/CFileInfo.h"
#include "files/model/MediaTypes.h"
#include "foundation/paths/RvPath.h"
#include "foundation/text/ProgramText.h"

namespace {

CFileInfo* MakeRecord() {
  auto* record = new CFileInfo();
  record->SetPath(kWorkHistoryPath);
  record->SetType(FileTypeFolder);
  record->SetDisplayName(ProgramText(CYVWorkHistoryItem::kProgressText, "Progress"));
  // Made here; read from the disk it would turn into a folder of that name.
  record->MarkUpToDate(TRUE);
  return record;
}

}  // namespace

CYVWorkHistoryItem::CYVWorkHistoryItem() : CYVWorkHistoryItem(MakeRecord()) {}

CYVWorkHistoryItem::CYVWorkHistoryItem(CFileInfo* record) : CYVDesktopItem(record) {
  SetText(record->GetDisplayName());
}

// A linear scan. A null path or a missing list gives null, and entries that are not CBFISimple are
// passed over. The caller gets its own pointer back, not the entry's text.
const char* CYVWorkHistoryItem::GetPathBelow(const char* path) {
  CBrowseHistoryList* history = GetWorkHistoryList();
  if (!path || !history) return nullptr;
  for (int i = 0; i < history->GetCount(); ++i) {
    auto* entry = dynamic_cast<CBFISimple*>(history->GetAt(i));
    if (entry && RvOSAL::RvPath(entry->GetPath()).IsSamePath(CString(path))) return path;
  }
  return nullptr;
}
