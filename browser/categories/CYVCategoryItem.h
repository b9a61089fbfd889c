#pragma once
// A row of the category list box: one keyword category of the media
// database with its name and symbol. An item without category is the group
// "Further categories..." that gathers the categories no visible picture
// uses.

#include <memory>

#include "browser/items/CYVDatabaseFolderItem.h"

class CRV_AlphaDIB;
namespace rvdba {
class IRVDBCategory;
}

class CYVCategoryItem : public CYVDatabaseFolderItem {
 public:
  static constexpr UINT kGroupCaption = 62820;

  // No category and no symbol; the group's caption, expandable.
  CYVCategoryItem();

  // The symbol stretched to the rectangle's height, keeping its proportions;
  // without one the folder draws.
  int Draw(CDC* dc, int left, int top, int right, int bottom, int variant, RECT* out) override;

  // The item holds a reference; the caption follows the category's name and
  // a stored symbol replaces the one shown (none keeps it).
  virtual void SetCategory(rvdba::IRVDBCategory* category);
  // No reference is added; null for the group item.
  virtual rvdba::IRVDBCategory* GetCategory() { return m_category; }
  // Null without category or at the top level.
  virtual rvdba::IRVDBCategory* GetParentCategory();

  const CRV_AlphaDIB* GetSymbol() const { return m_symbol.get(); }

 protected:
  ~CYVCategoryItem() override;

 private:
  rvdba::IRVDBCategory* m_category = nullptr;
  std::unique_ptr<CRV_AlphaDIB> m_symbol;
};
