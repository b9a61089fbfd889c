#pragma once
// Sets a C run-time locale category for the time of a scope and puts the
// previous locale back at its end.

#include <string>

class CSetLocaleGuard {
 public:
  CSetLocaleGuard(int category, const char* locale);
  ~CSetLocaleGuard();
  CSetLocaleGuard(const CSetLocaleGuard&) = delete;
  CSetLocaleGuard& operator=(const CSetLocaleGuard&) = delete;
  // Whether the new locale was set.
  bool IsSet() const { return m_set; }

 private:
  int m_category;
  std::string m_previous;
  bool m_set = false;
};
