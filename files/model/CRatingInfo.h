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
    m_cleared = false;
  }
  void ClearExplicitly() {
    m_value = 0;
    m_rated = false;
    m_cleared = true;
  }
  void Clear() { *this = CRatingInfo(); }
  bool IsRated() const { return m_rated; }
  bool IsExplicitlyCleared() const { return m_cleared; }
  WORD GetValue() const { return m_value; }
  BYTE GetRating() const { return static_cast<BYTE>(m_value & 0xFF); }

  bool operator==(const CRatingInfo&) const = default;

 private:
  WORD m_value = 0;
  bool m_rated = false;
  bool m_cleared = false;
};
