// The top of the folder tree: the desktop with the work history and the
// shell's folder places below it, My Computer holding the drives.

#include "browser/explorer/CExplorerListBox.h"
#include "browser/explorer/CYVMyComputerItem.h"
#include "browser/explorer/CYVTheDesktopItem.h"
#include "browser/items/CShellPlaces.h"
#include "browser/items/IBrowserMainWindow.h"
#include "files/model/CFileInfo.h"
#include "skin/treelist/CRV_RVTLCView.h"

namespace {

// Holds the creator's reference of the shell's places for one build.
struct PlacesRef {
  PlacesRef() : places(new CShellPlaces) { places->AddRef(); }
  ~PlacesRef() { places->Release(); }
  PlacesRef(const PlacesRef&) = delete;
  PlacesRef& operator=(const PlacesRef&) = delete;
  CShellPlaces* places;
};

}  // namespace

void CExplorerListBox::AddDesktopRoot() {
  if (!GetBrowserMainWindow()) return;
  PlacesRef shell;
  auto id = std::make_unique<CShellItemId>(CShellPlaces::kDesktop);
  auto* desktop = new CYVTheDesktopItem(shell.places, id);
  desktop->AddRef();  // the list's reference
  if (IsTreeMode()) desktop->SetUserData(1);
  if (!CRV_RVTLCBaseListbox::InsertItemBefore(desktop, nullptr, nullptr)) {
    desktop->Release();
    return;
  }
  AddWorkHistoryItem(desktop);
  AddShellChildren(shell.places, desktop);
  // The desktop is a folder of its own: its sub folders join the places.
  FillTreeNode(desktop);
  if (GetView()) GetView()->ExpandItem(desktop, true, false);
}

void CExplorerListBox::AddShellChildren(IShellPlaceFolder* folder, CRV_RVTLCViewItem* parent) {
  if (!folder) return;
  CRV_RVTLCViewItem* previous = nullptr;
  for (const auto& id : CShellPlaces::EnumPlaces()) {
    // The desktop holds the places, not itself.
    if (id->GetKey().CompareNoCase(CShellPlaces::kDesktop) == 0) continue;
    if (!(folder->GetAttributesOf(*id, SFGAO_FOLDER) & SFGAO_FOLDER)) continue;
    if (CYVTessoItem* added = AddShellItem(folder, *id, parent, previous)) previous = added;
  }
}

CYVTessoItem* CExplorerListBox::AddShellItem(IShellPlaceFolder* folder, const CShellItemId& id,
                                             CRV_RVTLCViewItem* parent, CRV_RVTLCViewItem* previous) {
  if (!folder) return nullptr;
  auto holder = std::make_unique<CShellItemId>(id.GetKey().GetString());
  if (folder->GetAttributesOf(id, SFGAO_FILESYSTEM) & SFGAO_FILESYSTEM) {
    auto* item = new CYVShellItem(folder, holder);
    item->AddRef();  // the list's reference, if it goes in
    CFileInfo* record = item->GetFileInfo(TRUE);
    if (!record) {
      item->Release();
      return nullptr;
    }
    if (auto* known = dynamic_cast<CYVTessoItem*>(FindItemByPath(record->GetPath(), parent))) {
      item->Release();
      return known;
    }
    if (IsTreeMode()) item->SetUserData(1);
    CRV_RVTLCViewItem* before = previous ? GetNextSiblingItem(previous) : nullptr;
    if (!CRV_RVTLCBaseListbox::InsertItemBefore(item, parent, before)) {
      item->Release();
      return nullptr;
    }
    return item;
  }
  // Of the virtual places only My Computer has a node.
  if (id.GetKey().CompareNoCase(CShellPlaces::kDrives) != 0) return nullptr;
  auto* computer = new CYVMyComputerItem(folder, holder);
  computer->AddRef();  // the list's reference
  if (IsTreeMode()) computer->SetUserData(1);
  if (!CRV_RVTLCBaseListbox::InsertItemBefore(computer, parent, nullptr)) {
    computer->Release();
    return nullptr;
  }
  AddMyComputerChildren(computer);
  return computer;
}
