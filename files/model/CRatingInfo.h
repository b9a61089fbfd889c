#pragma once
// A user's star rating of a media file: a value of 0 to 255 (0 not rated)
// on a scale of 256, and whether the user removed the rating on purpose, so
// that a write clears the stored one instead of leaving it alone.

#include "platform/base/WinTypes.h"

class CRatingInfo {
 public:
  static constexpr WORD Scale = 256;

  // The stored form keeps the whole 16-bit value; the rating is its low byte.
  void SetValue(WORD value) {
    m_value = value;
    m_rated = (value & 0xFF) != 0;
    m_unrated = false;
    m_cleared = false;
  }
  // The rating of `value` in 1..range: the range falls into five equal
  // steps (the fifth takes the rest), each a star, stored as 51 per star.
  // A value above the range or not above 0 leaves the rating unrated.
  void SetFromValue(int value, int range) {
    *this = CRatingInfo();
    m_unrated = true;
    if (value > range || value <= 0) return;
    const int step = range / 5;
    int stars = 5;
    for (int n = 1; n < 5; ++n)
      if (value <= n * step) {
        stars = n;
        break;
      }
    SetStars(stars);
  }
  void SetStars(int stars) {
    m_value = static_cast<BYTE>(51 * stars);
    m_rated = true;
    m_unrated = false;
    m_cleared = false;
  }
  // The raw byte exactly as a tag stored it; the rated flag stays.
  void SetRawValue(BYTE raw) { m_value = raw; }
  // The last value given lay outside the accepted range.
  bool IsUnrated() const { return m_unrated; }
  void ClearExplicitly() {
    m_value = 0;
    m_rated = false;
    m_unrated = false;
    m_cleared = true;
  }
  void Clear() { *this = CRatingInfo(); }
  bool IsRated() const { return m_rated; }
  bool IsExplicitlyCleared() const { return m_cleared; }
  WORD GetValue() const { return m_value; }
  BYTE GetRating() const { return static_cast<BYTE>(m_value & 0xFF); }
  // The stars of the rating, 0 to 5: every 51 steps of the raw value begun
  // make one more star.
  int GetStars() const { return m_rated ? (GetRating() + 50) / 51 : 0; }

  bool operator==(const CRatingInfo&) const = default;

 private:
  WORD m_value = 0;
  bool m_rated = false;
  bool m_unrated = false;
  bool m_cleared = false;
};
