/*
 * Drives the star buttons of a page and keeps the rating they stand for. LoadRating takes a
 * record's rating and drops the user mark, OnRatingButton turns a click into a star count and sets
 * the mark through SetRatingButtons, and ApplyTo writes back when the mark is set.
 */
#include "fileinfo/info/CRatingButtons.h"

#include "files/model/CFileInfo.h"
#include "foundation/usage/CCRMDataManager.h"
#include "platform/mfc/CWnd.h"
#include "platform/user/Controls.h"
#include "platform/user/User.h"

namespace {

bool RatingLocked(const CFileInfo* record) {
  return (record->m_stateA & CFileInfo::A15_TagsLocked) || (record->m_stateB & CFileInfo::B1_Fixed);
}

}  // namespace

void CRatingButtons::LoadRating(const CFileInfo* record) {
  const bool locked = !record || RatingLocked(record);
  if (m_page && m_page->m_hWnd) {
    for (int id = kFirstButton; id <= kLastButton; ++id) {
      ::SendDlgItemMessage(m_page->m_hWnd, id, BM_SETCHECK, BST_UNCHECKED, 0);
      ::EnableWindow(::GetDlgItem(m_page->m_hWnd, id), !locked);
    }
  }
  // The cast assigns the rating part alone, so the page pointer survives a load.
  static_cast<CRatingInfo&>(*this) = record ? record->m_rating : CRatingInfo();
  m_stars = GetStars();
  m_set = false;
  if (locked) {
    Clear();
    m_stars = 0;
  }
}

void CRatingButtons::SetRatingButtons(int stars, bool byUser) {
  if (m_page && m_page->m_hWnd)
    for (int id = kFirstButton; id <= kLastButton; ++id)
      ::SendDlgItemMessage(m_page->m_hWnd, id, BM_SETCHECK,
                           stars >= 1 && stars <= 5 && id < kFirstButton + stars ? BST_CHECKED : BST_UNCHECKED, 0);
  // Showing stars for a loaded record ends here; going on would mark the rating as the user's and
  // let ApplyTo write it.
  if (!byUser) return;
  m_stars = stars;
  m_set = true;
  if (stars > 0)
    SetStars(stars);
  else
    ClearExplicitly();
}

void CRatingButtons::OnRatingButton(int control) {
  if (control < kFirstButton || control > kLastButton) return;
  // The third button, 5797, gives 5797 - 5795 + 1 = 3 stars.
  int stars = control - kFirstButton + 1;
  // A click on the ticked first star clears the rating.
  if (control == kFirstButton && m_stars == 1) stars = 0;
  SetRatingButtons(stars, true);
  ShowNoRatingLabel(stars == 0);
  if (CCRMDataManager::HasInstance()) ++CCRMDataManager::GetInstance()->GetData().m_database.Rating;
}

void CRatingButtons::ShowNoRatingLabel(bool show) {
  if (!m_page || !m_page->m_hWnd) return;
  if (HWND label = ::GetDlgItem(m_page->m_hWnd, kNoRatingLabel)) ::ShowWindow(label, show ? SW_SHOW : SW_HIDE);
}

void CRatingButtons::ApplyTo(CFileInfo* record) const {
  if (record && m_set) record->m_rating = *this;
}
