/*
 * Reads and stores the symbol size setting and walks the list's selection, either to delete
 * entries or to collect their categories. The menu's check mark is read back from the stored
 * setting, so no second copy of the flag is kept here. Deletion is shared: the walk and the
 * listener calls are here, the decision about an entry lies in the derived list's
 * DeleteCategoryItem.
 */
#include "browser/categories/CCategoryListboxBase.h"

#include <vector>

#include "browser/categories/CYVCategoryItem.h"
#include "foundation/settings/CRegBOOL.h"
#include "mediadb/categories/CCategoryList.h"
#include "skin/core/menus/CRV_Menu.h"
#include "skin/treelist/CRV_RVTLCView.h"

namespace {

constexpr const char* kCategoryListboxBaseSection = "GUI";
constexpr const char* kBigItemsKey = "BigCategoryItems";

}  // namespace

bool CCategoryListboxBase::GetBigItems() {
  CRegBOOL setting(kCategoryListboxBaseSection, kBigItemsKey, 1, 0);
  setting.Load();
  return setting.GetValue() != 0;
}

void CCategoryListboxBase::SetBigItems(bool big) {
  CRegBOOL setting(kCategoryListboxBaseSection, kBigItemsKey, 1, 0);
  setting = big ? 1 : 0;
  setting.Save();
  // Without a view only the setting is stored.
  if (CRV_RVTLCView* view = GetView()) view->SetRowHeight(big ? kBigItemHeight : kSmallItemHeight);
}

void CCategoryListboxBase::DeleteSelected() {
  auto tell = [this](CRV_RVTLCViewItem* item) {
    ForEachCategoryListener([item](ICategoryListboxListener* listener) { listener->OnDeleteItem(item); });
  };
  for (CRV_RVTLCViewItem* item = GetFirstSelectedItem(); item;) {
    // The next one is taken before the current may go.
    CRV_RVTLCViewItem* next = GetNextSelectedItem(item);
    // Listeners hear of the entry before DeleteCategoryItem runs, so also when that call refuses
    // it.
    tell(item);
    DeleteCategoryItem(item);
    item = next;
  }
  // Marks the end of the run, and is sent even if nothing was selected.
  tell(nullptr);
}

void CCategoryListboxBase::GetSelectedCategories(CCategoryList* out) {
  if (!out) return;
  out->Clear();
  for (CRV_RVTLCViewItem* item = GetFirstSelectedItem(); item; item = GetNextSelectedItem(item))
    if (auto* row = dynamic_cast<CYVCategoryItem*>(item))
      if (rvdba::IRVDBCategory* category = row->GetCategory()) out->Insert(category);
}

void CCategoryListboxBase::UpdateMenu(CRV_Menu* menu) {
  if (!menu) return;
  UpdateSortMenu(menu);
  menu->CheckMenuItem(kLargeSymbolsCommand, MF_BYCOMMAND | (GetBigItems() ? MF_CHECKED : MF_UNCHECKED));
}
