#pragma once
// The header row of a group in a grouped list: a file row without a
// media-file record that carries its group's key and shows its label.

#include "browser/grouping/CGroupKey.h"
#include "browser/items/CYVFileItem.h"

class CYVCGroupItem : public CYVFileItem {
 public:
  explicit CYVCGroupItem(const CGroupKey& key);

  const CGroupKey& GetGroupKey() const { return m_key; }
  CString GetText() override { return m_key.label; }
  // The group row height for both sides.
  SIZE GetItemSize() override;

  // One value for every grouped list, 24 at start; a list sets it from its
  // header picture when a view is attached (the last one wins).
  static int GetGroupRowHeight();
  static void SetGroupRowHeight(int height);

 protected:
  ~CYVCGroupItem() override = default;

 private:
  CGroupKey m_key;
};
