/*
 * Keeps an event mask beside the listeners, in a table apart from the base class's list. The
 * delivery in Fire reads it back through GetListenerMask.
 */
#include "skin/core/listeners/CRV_ListenerAccu.h"

CRV_ListenerAccu::~CRV_ListenerAccu() { m_masks.clear(); }

void CRV_ListenerAccu::RegisterListener(CRV_Listener* listener, DWORD mask) {
  if (!listener) return;
  SetListenerMask(listener, mask);
  AddListener(listener);
}

void CRV_ListenerAccu::UnregisterListener(CRV_Listener* listener) {
  if (!listener) return;
  RemoveListener(listener);
}

void CRV_ListenerAccu::SetListenerMask(CRV_Listener* listener, DWORD mask) {
  if (!listener) return;
  for (auto& [entry, stored] : m_masks) {
    if (entry == listener) {
      stored = mask;
      return;
    }
  }
  // A zero for an unknown listener needs no entry, since GetListenerMask answers 0 for it anyway.
  if (mask != 0) m_masks.emplace_back(listener, mask);
}

DWORD CRV_ListenerAccu::GetListenerMask(CRV_Listener* listener) const {
  if (!listener) return 0;
  for (const auto& [entry, stored] : m_masks)
    if (entry == listener) return stored;
  return 0;
}
