// The clipboard and copy-to-folder commands on the active list: each list
// that takes them does so with its own operation.

#include "browser/explorer/CExplorerListBox.h"
#include "browser/lists/CFilesListbox.h"
#include "mainwnd/controller/CTessoMain.h"
#include "ui/clipboard/ClipboardFormats.h"

namespace {
constexpr int kDesktopTree = 2957, kFolderList = 2959;
}  // namespace

bool CTessoMain::PasteIntoActiveList() {
  const int active = GetActiveListId();
  // The desktop tree's files go into the explorer's folder.
  const int target = active == kDesktopTree ? kExplorerList : active;
  if (target != kExplorerList && target != kAlbumList && target != kDatabaseList) return false;
  auto* list = dynamic_cast<CTessoBaseListbox*>(GetListbox(target));
  return list && list->Paste();
}

bool CTessoMain::CopyFromActiveList(bool cut) {
  const int active = GetActiveListId();
  if (active == kExplorerList || active == kDesktopTree) {
    auto* explorer = dynamic_cast<CExplorerListBox*>(GetListbox(active));
    return explorer && explorer->CutOrCopyToClipboard(CF_TESSO_QZFILEINFO, cut ? TRUE : FALSE);
  }
  if (active != kDatabaseList && active != kFolderList && active != kAlbumList) return false;
  // These lists copy; a cut leaves their files where they are.
  auto* list = dynamic_cast<CTessoBaseListbox*>(GetListbox(active));
  return list && list->CopyToClipboard(CF_TESSO_QZFILEINFO, nullptr);
}

void CTessoMain::CopyActiveSelectionToFolder() {
  if (auto* files = dynamic_cast<CFilesListbox*>(GetListbox(GetActiveListId()))) files->CopyToFolder();
}
