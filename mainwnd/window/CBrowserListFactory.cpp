#include "mainwnd/window/CBrowserListFactory.h"

#include "browser/explorer/CExplorerListBox.h"
#include "browser/explorer/ExplorerStartFolder.h"
#include "mainwnd/skin/SurfaceIni.h"
#include "platform/kernel/Errors.h"

namespace {

constexpr int kExplorerListId = 2950;

CBrowserListFactory& Factory() {
  static CBrowserListFactory factory;
  return factory;
}

}  // namespace

std::unique_ptr<CRV_RVTLCBaseListbox> CBrowserListFactory::CreateList(int listId, int, CWnd* parent) {
  if (listId == kExplorerListId) return CreateExplorer(parent);
  return nullptr;
}

std::unique_ptr<CRV_RVTLCBaseListbox> CBrowserListFactory::CreateExplorer(CWnd* parent) {
  auto* list = new CExplorerListBox;
  list->AddRef();
  // The area owns one reference from here on and gives it back.
  std::unique_ptr<CRV_RVTLCBaseListbox> owned(list);
  if (list->CreateWithView(parent, kExplorerListId, RECT{0, 0, 1, 1}, 0, 0, 0) != 0) {
    owned.release();
    list->Release();
    return nullptr;
  }
  list->LoadListState(nullptr, nullptr);
  // The user's list colour, else the skin's.
  LoadListBackgroundColour("Main");
  const COLORREF own = GetListBackgroundColour();
  list->SetBackgroundColour(
      own != static_cast<COLORREF>(-1) ? own : GetSurfaceColor("LISTBOX_2950", "BackgroundColor", RGB(255, 255, 255)));
  // A start folder that cannot be listed gives way to the photo folder.
  if (!list->ChangeDirectory(CTessoPath(CExplorerStartFolder::Get()), CExplorerListBox::kFolderListing, nullptr,
                             nullptr)) {
    OutputDebugString("main window: the explorer start folder could not be listed\n");
    list->ChangeDirectory(CTessoPath(CExplorerStartFolder::PhotoFolder()), CExplorerListBox::kFolderListing, nullptr,
                          nullptr);
  }
  return owned;
}

void RegisterBrowserLists() { SetMainListFactory(&Factory()); }

void UnregisterBrowserLists() {
  if (GetMainListFactory() == &Factory()) SetMainListFactory(nullptr);
}
