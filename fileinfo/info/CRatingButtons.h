#pragma once
// The five star buttons of the information pages and the rating they edit.
// The rating is taken over into a record only once the user clicked a star
// (the set mark); a record whose rating is locked or that may not be
// written gets disabled buttons and never a rating.

#include "files/model/CRatingInfo.h"
#include "platform/base/WinTypes.h"

class CFileInfo;
class CWnd;

class CRatingButtons : public CRatingInfo {
 public:
  static constexpr int kFirstButton = 5795;
  static constexpr int kLastButton = 5799;
  static constexpr int kNoRatingLabel = 5804;

  // The page whose buttons are driven (none: only the rating is kept).
  void SetPage(CWnd* page) { m_page = page; }
  void LoadRating(const CFileInfo* record);
  // A click on a star button; other numbers are ignored.
  void OnRatingButton(int control);
  // Ticks the first `stars` buttons; by the user also sets the rating.
  void SetRatingButtons(int stars, bool byUser);
  bool IsSet() const { return m_set; }
  int GetStarCount() const { return m_stars; }
  // Copies the rating into the record when the user set one.
  void ApplyTo(CFileInfo* record) const;
  // Shows "No rating" exactly when no star is ticked.
  void ShowNoRatingLabel(bool show);

 private:
  CWnd* m_page = nullptr;
  int m_stars = 0;
  bool m_set = false;
};
