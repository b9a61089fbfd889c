#pragma once
// A space, tab or line break between words. Its text is fixed by its kind.

#include "gfx/markup/SimpleString.h"

class SpecialCharacter : public SimpleString {
 public:
  static constexpr int kSpace = 0, kTab = 1, kLineBreak = 2;

  // A space, measured only once it receives a format.
  SpecialCharacter();
  // Measured with the default format at the first Measure.
  explicit SpecialCharacter(int kind);

  bool IsLineBreak() override;
  void SetText(const std::string& text) override;
  int GetKind() const { return m_kind; }

 private:
  int m_kind = kSpace;
};
