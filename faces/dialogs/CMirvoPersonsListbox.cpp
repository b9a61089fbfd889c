#include "faces/dialogs/CMirvoPersonsListbox.h"

#include "app/skinlists/CSkinImageListMgr.h"
#include "browser/categories/CYVCategoryItem.h"
#include "browser/items/CYVTessoItem.h"
#include "browser/lists/IFilesListServices.h"
#include "faces/store/MirvoDatabaseStore.h"
#include "files/model/CFileInfo.h"
#include "foundation/usage/CCRMInt.h"
#include "mediadb/categories/CCategoryStore.h"
#include "mediadb/handler/CDatabaseHandler.h"
#include "mediadb/handler/DbRef.h"
#include "platform/mfc/CImageList.h"
#include "rvdba/category/IRVDBCategory.h"
#include "rvdba/category/IRVDBCategoryList.h"
#include "rvdba/conditions/IRVDBCondition.h"
#include "rvdba/frame/RVDBColumns.h"
#include "rvdba/frame/RVDBResult.h"
#include "rvdba/read/IRVDBDataSet.h"
#include "foundation/text/ProgramText.h"
#include "skin/core/menus/CRV_Menu.h"
#include "skin/treelist/CRV_RVTLCView.h"
#include "ui/categories/CNewPersonCategoryDialog.h"
#include "ui/categories/CRenameCategoryDlg.h"
#include "ui/info/InfoMessageBox.h"

namespace {

constexpr UINT kMirvoPersonsListboxUsageCategory = 8;
constexpr int32_t kPersonFlag = 1, kNewPersonParentFlag = 2;
// Inserts, updates and deletes of categories and assignments.
constexpr int32_t kWatchedChanges = 7;

void CountAssignment(bool suggestion) {
  static CCRMInt accepted(kMirvoPersonsListboxUsageCategory, "AcceptSuggestion");
  static CCRMInt own(kMirvoPersonsListboxUsageCategory, "OwnSelection");
  ++(suggestion ? accepted : own);
}

}  // namespace

CMirvoPersonsListbox::CMirvoPersonsListbox() = default;

CMirvoPersonsListbox::~CMirvoPersonsListbox() {
  for (auto& [id, item] : m_items) item->Release();
  m_items.clear();
  if (m_newPersonParent) m_newPersonParent->Release();
  if (m_categories) m_categories->Release();
}

rvdba::IRVDBCategory* CMirvoPersonsListbox::CategoryOf(CRV_RVTLCViewItem* item) {
  auto* row = dynamic_cast<CYVCategoryItem*>(item);
  return row ? row->GetCategory() : nullptr;
}

bool CMirvoPersonsListbox::EnsureCategoryList() {
  if (m_categories) return true;
  CDatabaseHandler& database = TheDatabaseHandler();
  rvdba::IRVDBCondition* visible = nullptr;
  if (!database.AddVisibilityCondition(&visible, TRUE, 0)) {
    if (visible) visible->Release();
    return false;
  }
  DbRef<rvdba::IRVDBCondition> condition(visible);
  DbRef<rvdba::IRVDBCategoryList> list;
  if (DbFailed(rvdba::RVDBCreateCategoryList(condition.get(), list.Put())) || !list) return false;
  if (GetSafeHwnd()) list->WatchEvent(kWatchedChanges, GetSafeHwnd(), kDatabaseEventMessage);
  m_categories = list.Detach();
  return true;
}

void CMirvoPersonsListbox::Refill() {
  ClearSeenFlagsRecursive(nullptr);
  if (m_newPersonParent) m_newPersonParent->Release();
  m_newPersonParent = nullptr;
  if (!EnsureCategoryList()) return;
  if (DbFailed(m_categories->Execute(1))) return;
  for (;;) {
    DbRef<rvdba::IRVDBCategory> category;
    if (m_categories->Fetch(category.Put()) != rvdba::RVDB_OK || !category) break;
    const int32_t flags = category->GetFlags();
    if (flags & kNewPersonParentFlag) {
      category->AddRef();
      if (m_newPersonParent) m_newPersonParent->Release();
      m_newPersonParent = category.get();
    }
    if (!(flags & kPersonFlag)) continue;
    auto found = m_items.find(category->GetID());
    if (found == m_items.end()) {
      auto* item = new CYVCategoryItem();
      item->SetCategory(category.get());
      item->AddRef();  // the map's
      item->AddRef();  // the control's
      if (!InsertItemBefore(item, nullptr, nullptr)) {
        item->Release();
        item->Release();
        continue;
      }
      item->MarkSeen();
      m_items[category->GetID()] = item;
    } else {
      if (found->second->GetCategory() != category.get()) {
        found->second->SetCategory(category.get());
        RedrawItem(found->second);
      }
      found->second->MarkSeen();
    }
  }
  RemoveUnseenItems(nullptr);
  ForEachCategoryListener([](ICategoryListboxListener* listener) { listener->OnListRefilled(); });
}

void CMirvoPersonsListbox::DeleteItem(CRV_RVTLCViewItem* item) {
  if (rvdba::IRVDBCategory* category = CategoryOf(item)) {
    auto found = m_items.find(category->GetID());
    if (found != m_items.end() && found->second == item) {
      CYVCategoryItem* row = found->second;
      m_items.erase(found);
      CDBBaseListbox::DeleteItem(item);
      row->Release();
      return;
    }
  }
  CDBBaseListbox::DeleteItem(item);
}

void CMirvoPersonsListbox::DeleteCategoryItem(CRV_RVTLCViewItem* item) {
  if (rvdba::IRVDBCategory* category = CategoryOf(item)) category->Delete();
}

void CMirvoPersonsListbox::PrepareMenu(CRV_Menu* menu, int*) {
  if (!menu) return;
  IFilesListServices* services = GetFilesListServices();
  if (!services || !services->LoadMenu(*menu, kMenuId)) {
    // Without the program's menu resources the same entries are built here.
    menu->CreatePopupMenu();
    const struct {
      UINT id;
      const char* text;
    } entries[] = {{kNewPersonCommand, "New person..."},
                   {kDeletePersonCommand, "Delete person"},
                   {kEditPersonCommand, "Edit person..."},
                   {0, nullptr},
                   {kLargeSymbolsCommand, "Large symbols"}};
    for (const auto& entry : entries) menu->AppendMenu(entry.id ? MF_STRING : MF_SEPARATOR, entry.id, entry.text);
  }
  UpdateMenu(menu);
}

void CMirvoPersonsListbox::ShowContextMenu(int x, int y, CWnd* owner, int) {
  CRV_Menu menu;
  PrepareMenu(&menu, nullptr);
  if (!menu.GetSafeHmenu() || static_cast<int>(menu.GetMenuItemCount()) <= 0) return;
  ExecuteMenuCommand(static_cast<UINT>(menu.TrackPopupMenu(TPM_RETURNCMD | TPM_NONOTIFY, x, y, owner ? owner : this)));
}

void CMirvoPersonsListbox::ExecuteMenuCommand(UINT commandId) {
  switch (commandId) {
    case kNewPersonCommand: {
      bool handled = false;
      ForEachCategoryListener([&handled](ICategoryListboxListener* listener) {
        if (!handled) handled = listener->OnNewItemRequested() != 0;
      });
      break;
    }
    case kDeletePersonCommand:
      if (IsMirvoDialogOpen() &&
          InfoMessageBox(ProgramText(kDeleteQuestion, "Do you really want to delete every person you selected? "
                                                      "This cannot be undone.")
                             .GetString(),
                         0, MB_YESNO | MB_ICONQUESTION, IDNO, GetNotifyWnd(), nullptr) != IDYES)
        break;
      DeleteSelected();
      break;
    case kEditPersonCommand:
      EditSelectedPerson();
      break;
    case kLargeSymbolsCommand:
      SetBigItems(!GetBigItems());
      break;
    default:
      break;
  }
}

void CMirvoPersonsListbox::EditSelectedPerson() {
  rvdba::IRVDBCategory* category = CategoryOf(GetFirstSelectedItem());
  if (!category) return;
  category->AddRef();
  CSkinImageListMgr* skin = CSkinImageListMgr::GetInstance();
  HIMAGELIST symbols = skin ? skin->GetImageList(CSkinImageListMgr::kCategoryIcons) : nullptr;
  CRenameCategoryDlg dialog(CRenameCategoryDlg::kPersonTemplateId, CCategoryStore::Wrap(category),
                            symbols ? CImageList::FromHandle(symbols) : nullptr, GetNotifyWnd());
  if (dialog.DoModal() == IDOK) Refill();
}

int CMirvoPersonsListbox::OnContextMenu(POINT screen) {
  ShowContextMenu(screen.x, screen.y, nullptr, 0);
  return 1;
}

// ---------------------------------------------------------------- persons of faces

CYVCategoryItem* CMirvoPersonsListbox::FindPersonOfFace(const CFileInfo* record, const rvdba::RVDBAssignROI& region) {
  if (!record) return nullptr;
  CDatabaseHandler& database = TheDatabaseHandler();
  if (!database.EnsureOpen()) return nullptr;
  DbRef<rvdba::IRVDBDataSet> row;
  if (!database.QueryFileRecord(record, row.Put(), rvdba::RVDBF_C_FileID) || !row) return nullptr;
  int fileId = 0;
  if (DbFailed(row->GetFileID(&fileId))) return nullptr;
  DbRef<rvdba::IRVDBCategoryList> categories;
  if (DbFailed(row->GetCategories(categories.Put())) || !categories) return nullptr;
  for (;;) {
    DbRef<rvdba::IRVDBCategory> category;
    if (categories->Fetch(category.Put()) != rvdba::RVDB_OK || !category) break;
    if (!(category->GetFlags() & kPersonFlag)) continue;
    rvdba::RVDBAssignROI stored;
    if (category->GetAssignROI(fileId, &stored) != rvdba::RVDB_OK) continue;
    if (stored.Overlaps(region)) return GetPersonItem(category->GetID());
  }
  return nullptr;
}

CYVCategoryItem* CMirvoPersonsListbox::GetPersonItem(int32_t id) const {
  auto found = m_items.find(id);
  return found == m_items.end() ? nullptr : found->second;
}

bool CMirvoPersonsListbox::IsSuggestedPerson(CRV_RVTLCViewItem* item) {
  if (!item) item = GetFirstSelectedItem();
  return item && item == GetFirstChildItem(nullptr);
}

CYVCategoryItem* CMirvoPersonsListbox::GetSelectedPerson() {
  return dynamic_cast<CYVCategoryItem*>(GetFirstSelectedItem());
}

bool CMirvoPersonsListbox::AssignSelectedPerson(const CFileInfo* record, const rvdba::RVDBAssignROI& region) {
  CYVCategoryItem* item = GetSelectedPerson();
  rvdba::IRVDBCategory* category = item ? item->GetCategory() : nullptr;
  if (!category || !record) return false;
  CountAssignment(IsSuggestedPerson(item));
  const uint32_t result = category->AssignFile(record->GetPath(), &region);
  if (rvdba::IsNegative(result)) {
    ShowDatabaseError(result, nullptr, record->GetPath());
    return false;
  }
  return true;
}

void CMirvoPersonsListbox::MoveSuggestionsToTop(const std::vector<int32_t>& ids) {
  for (auto id = ids.rbegin(); id != ids.rend(); ++id) {
    CYVCategoryItem* item = GetPersonItem(*id);
    if (!item) continue;
    CRV_RVTLCViewItem* top = GetFirstChildItem(nullptr);
    if (top == item) continue;
    item->AddRef();
    RemoveItem(item, true);
    if (!InsertItemBefore(item, nullptr, GetFirstChildItem(nullptr))) item->Release();
  }
  if (CRV_RVTLCViewItem* top = GetFirstChildItem(nullptr)) {
    SelectAll(false);
    SelectItem(top, true, false);
  }
}

RECT CMirvoPersonsListbox::FaceIconRect(int w, int h) {
  if (w <= 0 || h <= 0) return RECT{0, 0, 31, 31};
  if (h < w) {
    const int height = h * 31 / w, top = (31 - height) / 2;
    return RECT{0, top, 31, top + height};
  }
  const int width = w * 31 / h, left = (31 - width) / 2;
  return RECT{left, 0, left + width, 31};
}

CYVCategoryItem* CMirvoPersonsListbox::CreatePersonForFace(const BITMAPINFOHEADER*, const RECT&) {
  CSkinImageListMgr* skin = CSkinImageListMgr::GetInstance();
  HIMAGELIST symbols = skin ? skin->GetImageList(CSkinImageListMgr::kCategoryIcons) : nullptr;
  if (m_newPersonParent) m_newPersonParent->AddRef();
  CNewPersonCategoryDialog dialog(CCategoryStore::Wrap(m_newPersonParent),
                                  symbols ? CImageList::FromHandle(symbols) : nullptr, nullptr, GetNotifyWnd());
  if (dialog.DoModal() != IDOK || !dialog.GetCreatedCategory()) return nullptr;
  const CString name = dialog.GetName();
  Refill();
  for (auto& [id, item] : m_items) {
    rvdba::IRVDBCategory* category = item->GetCategory();
    if (category && name.CompareNoCase(category->GetName()) == 0) {
      SelectAll(false);
      SelectItem(item, true, false);
      EnsureItemVisible(item);
      return item;
    }
  }
  return nullptr;
}
