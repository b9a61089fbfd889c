/*
 * Keeps the caption of a rating row in a setting of its rating class and fetches the stock icon on
 * first request. The constructor reads the setting, or stores the default text when it is empty,
 * and SetText writes each later change back.
 */
#include "browser/categories/CYVRatingItem.h"

#include "app/shell/CShellIcon.h"
#include "app/shell/ShellIconCache.h"
#include "foundation/settings/CRegCString.h"
#include "foundation/text/ProgramText.h"
#include "mediadb/categories/RatingClasses.h"

namespace {

constexpr const char* kYVRatingItemSection = "GUI";

}  // namespace

CYVRatingItem::CYVRatingItem(int32_t id) : m_id(id) {
  SetUserData(id == ratingclass::kOverview ? 1 : 0);
  const ratingclass::RatingClass* rating = ratingclass::Find(id);
  if (!rating) return;
  CRegCString setting(kYVRatingItemSection, rating->setting, "", 0);
  setting.Load();
  if (setting.IsEmpty()) {
    setting = ProgramText(rating->captionString, rating->caption);
    setting.Save();
  }
  SetText(setting.GetString());
}

CYVRatingItem::~CYVRatingItem() {
  if (m_icon) m_icon->Release();
}

bool CYVRatingItem::IsOverview() const { return m_id == ratingclass::kOverview; }

// An id without a rating class changes only the shown caption. Null is stored as an empty text, so
// the next constructed row takes the default again.
void CYVRatingItem::SetText(const char* caption) {
  if (const ratingclass::RatingClass* rating = ratingclass::Find(m_id)) {
    CRegCString setting(kYVRatingItemSection, rating->setting, "", 0);
    setting = caption ? caption : "";
    setting.Save();
  }
  CYVCategoryItem::SetText(caption);
}

CShellIcon* CYVRatingItem::GetShellIcon(BOOL, BOOL) {
  // The member keeps one reference until the destructor; the caller gets another and must release
  // it.
  if (!m_icon) m_icon = GetStockShellIcon(m_id, false);
  if (m_icon) m_icon->AddRef();
  return m_icon;
}
