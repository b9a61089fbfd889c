#include "platform/base/CLocale.h"

CLocaleScope::CLocaleScope() : m_previous(uselocale(Get())) {}

CLocaleScope::~CLocaleScope() { uselocale(m_previous); }

locale_t CLocaleScope::Get() {
  static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  return c;
}
