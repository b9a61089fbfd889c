// The main controller's part in showing a picture: the picture view shows
// it and the controller remembers which picture of which list is on show.

#include "browser/explorer/CExplorerListBox.h"
#include "foundation/paths/CTessoPath.h"
#include "mainwnd/controller/CTessoMain.h"
#include "mainwnd/window/CKestruneDlg.h"
#include "mainwnd/window/IPictureView.h"

int CTessoMain::OpenPicture(const char* path, int listId, const char* next) {
  // No slideshow runs until the main window's slideshow commands exist, so
  // the picture is shown by itself.
  return ShowPicture(path, listId, next);
}

int CTessoMain::ShowPicture(const char* path, int listId, const char* next) {
  if (!path || !*path || !ConfirmDestructiveChange(path)) return 0;
  IPictureView* view = GetPictureView();
  if (!view || !view->ShowPicture(path, next ? next : "")) return 0;
  SetPendingReveal(path, listId ? listId : m_activeListId);
  return 1;
}

int CTessoMain::ShowSlide(const char* path, int listId, const char* next, const SlideLook& look) {
  if (!path || !*path || !ConfirmDestructiveChange(path)) return 0;
  IPictureView* view = GetPictureView();
  if (!view || !view->ShowSlide(path, next ? next : "", look)) return 0;
  SetPendingReveal(path, listId ? listId : m_activeListId);
  return 1;
}

bool CTessoMain::ConfirmDestructiveChange(const char*) { return true; }

void CTessoMain::SetPendingReveal(const char* path, int listId) {
  m_shownPicture = path ? path : "";
  m_shownList = listId;
}

void CTessoMain::ReselectShownPicture() {
  if (m_shownPicture.empty()) return;
  const auto select = [this](int listId) -> bool {
    auto* list = dynamic_cast<CTessoBaseListbox*>(GetListbox(listId));
    if (!list) return false;
    CRV_RVTLCViewItem* item = list->SelectItemByPath(m_shownPicture.c_str(), true, false, nullptr, true);
    if (item) list->EnsureItemVisible(item);
    return item != nullptr;
  };
  if (select(m_shownList) || select(kExplorerList)) return;
  CKestruneDlg* window = CKestruneDlg::GetMainDlg();
  auto* explorer = window ? dynamic_cast<CExplorerListBox*>(window->ActivateList(kExplorerList, 0, false)) : nullptr;
  if (!explorer) return;
  const size_t slash = m_shownPicture.find_last_of('\\');
  if (slash == std::string::npos) return;
  explorer->ChangeDirectory(CTessoPath(m_shownPicture.substr(0, slash + 1).c_str()), CExplorerListBox::kFolderListing,
                            nullptr, nullptr);
  select(kExplorerList);
}
