#pragma once
// The eight status format texts the host may set by id. A text with
// arguments is formatted without a length limit, so a long translation is
// shown whole instead of overrunning a buffer.

#include <string>

namespace seamjoin {

class StatusTexts {
 public:
  static constexpr int DeformImage = 6000;
  static constexpr int SearchOverlap = 6001;
  static constexpr int FocalLength = 6004;
  static constexpr int SearchOverlapAgain = 6007;
  static constexpr int Transition = 6011;
  static constexpr int DetailAdjustment = 6012;
  static constexpr int PreparePanorama = 6013;
  static constexpr int Cut = 6014;

  // Ignores ids that have no slot.
  void Set(int id, const char* text);
  // Empty for an id without a slot or a slot never set.
  const std::string& Get(int id) const;
  // printf-style with up to two photo numbers.
  std::string Format(int id, int first, int second = 0) const;
  void Clear();

 private:
  std::string slots_[8];
};

StatusTexts& Texts();

// The status line gets text `id` formatted with the photo numbers.
void ShowStatusText(int id, int first, int second = 0);

}  // namespace seamjoin
