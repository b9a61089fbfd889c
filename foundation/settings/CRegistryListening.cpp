/*
 * Creates a setting's listener list when the first listener is added; removing and notifying do
 * nothing while there is none.
 */
#include "foundation/settings/CRegistryListening.h"

CRegistryListening::~CRegistryListening() { delete m_accu.load(); }

void CRegistryListening::AddListener(IRegistryListener* listener) {
  CAccu* accu = m_accu.load();
  if (!accu) {
    // Two first callers on different threads: the loser's list is dropped.
    auto* fresh = new CAccu();
    // A failed exchange writes the winner's pointer into accu, so both threads go on to add to the
    // same list.
    if (m_accu.compare_exchange_strong(accu, fresh)) accu = fresh;
    else delete fresh;
  }
  accu->AddListener(listener);
}

void CRegistryListening::RemoveListener(IRegistryListener* listener) {
  if (CAccu* accu = m_accu.load()) accu->RemoveListener(listener);
}

void CRegistryListening::NotifyListeners(CTessoDRBase& setting) {
  if (CAccu* accu = m_accu.load()) accu->ForEachLocked([&](IRegistryListener* l) { l->OnSettingChanged(setting); });
}
