#include "foundation/ini/CSetLocaleGuard.h"

#include <clocale>

CSetLocaleGuard::CSetLocaleGuard(int category, const char* locale) : m_category(category) {
  // The name is copied: the C library reuses its buffer at the next call.
  if (const char* current = std::setlocale(category, nullptr)) m_previous = current;
  m_set = locale && std::setlocale(category, locale) != nullptr;
}

CSetLocaleGuard::~CSetLocaleGuard() {
  if (!m_previous.empty()) std::setlocale(m_category, m_previous.c_str());
}
