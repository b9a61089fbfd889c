#pragma once
// A row of the rating branch of the category list box: the overview
// "My rating" (id 51) or one of the five star classes (52..56) below it.
// Its caption lives in the settings, so a star class the user renamed shows
// the new name in every category list box; the refresh never removes it.

#include "browser/categories/CYVCategoryItem.h"

class CYVRatingItem : public CYVCategoryItem {
 public:
  explicit CYVRatingItem(int32_t id);

  int32_t GetRatingId() const { return m_id; }
  // Ratings the class selects, both included; set by the list box.
  void SetBounds(int32_t lower, int32_t upper) {
    m_lower = lower;
    m_upper = upper;
  }
  int32_t GetLowerBound() const { return m_lower; }
  int32_t GetUpperBound() const { return m_upper; }
  bool IsOverview() const;

  // Stored in the class's setting first, then shown.
  void SetText(const char* caption) override;
  CShellIcon* GetShellIcon(BOOL large, BOOL variant) override;
  BOOL IsSeen() override { return 1; }
  void SetCategory(rvdba::IRVDBCategory*) override {}
  rvdba::IRVDBCategory* GetCategory() override { return nullptr; }
  rvdba::IRVDBCategory* GetParentCategory() override { return nullptr; }

 protected:
  ~CYVRatingItem() override;

 private:
  int32_t m_id;
  CShellIcon* m_icon = nullptr;
  int32_t m_lower = 0;
  int32_t m_upper = 0;
};
