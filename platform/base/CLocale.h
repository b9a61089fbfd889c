#pragma once
// Numbers that the program writes or reads are always in the C locale (a
// decimal point, never a comma), whatever locale the user runs in. While a
// CLocaleScope lives, the calling thread formats and parses in "C".

#include <locale.h>

class CLocaleScope {
 public:
  CLocaleScope();
  ~CLocaleScope();
  CLocaleScope(const CLocaleScope&) = delete;
  CLocaleScope& operator=(const CLocaleScope&) = delete;

  // The process-wide "C" locale object, for the *_l functions.
  static locale_t Get();

 private:
  locale_t m_previous;
};
