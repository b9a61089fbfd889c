#pragma once
// What the category list box shares with the persons list: its listeners,
// the symbol size of its rows, deleting the selected entries and the
// selected categories.

#include <utility>

#include "browser/categories/ICategoryListboxListener.h"
#include "browser/database/CDBBaseListbox.h"
#include "foundation/listeners/CListenerAccu.h"

class CCategoryList;
class CRV_Menu;

class CCategoryListboxBase : public CDBBaseListbox, public CListenerAccu<ICategoryListboxListener> {
 public:
  static constexpr UINT kLargeSymbolsCommand = 32585;
  static constexpr int kBigItemHeight = 33, kSmallItemHeight = 17;

  // Setting "BigCategoryItems" (section "GUI", on unless stored off).
  static bool GetBigItems();
  // Stores the setting and gives the rows their height at once.
  void SetBigItems(bool big);

  // Tells the listeners of each selected item, deletes it, then tells them
  // null.
  virtual void DeleteSelected();
  // Refuses or deletes one entry; the persons list and the category list
  // box know which of their entries may go.
  virtual void DeleteCategoryItem(CRV_RVTLCViewItem* item) = 0;
  // Empties `out` and puts the category of every selected category row into
  // it (star classes and the group have none).
  void GetSelectedCategories(CCategoryList* out);
  virtual void UpdateMenu(CRV_Menu* menu);

  // The box's list listeners share the names; these are the category ones.
  using CategoryListeners = CListenerAccu<ICategoryListboxListener>;
  void AddCategoryListener(ICategoryListboxListener* listener) { CategoryListeners::AddListener(listener); }
  void RemoveCategoryListener(ICategoryListboxListener* listener) { CategoryListeners::RemoveListener(listener); }
  bool HasCategoryListeners() const { return !CategoryListeners::IsEmpty(); }

 protected:
  // Calls every category listener in order while holding the list's lock.
  template <typename F>
  void ForEachCategoryListener(F&& call) {
    CategoryListeners::ForEachLocked(std::forward<F>(call));
  }

  ~CCategoryListboxBase() override = default;
};
