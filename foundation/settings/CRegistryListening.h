#pragma once
// The listener list of a setting whose changes others want to hear. The
// list is made on first use. Listeners are called with the list's lock held,
// so a listener must not wait for a thread that adds or removes listeners of
// the same setting.

#include <atomic>

#include "foundation/settings/IRegistryListener.h"
#include "foundation/listeners/CListenerAccu.h"

class CTessoDRBase;

class CRegistryListening {
 public:
  using CAccu = CListenerAccu<IRegistryListener>;

  CRegistryListening() = default;
  CRegistryListening(const CRegistryListening&) = delete;
  CRegistryListening& operator=(const CRegistryListening&) = delete;
  virtual ~CRegistryListening();

  void AddListener(IRegistryListener* listener);
  void RemoveListener(IRegistryListener* listener);
  void NotifyListeners(CTessoDRBase& setting);

 private:
  std::atomic<CAccu*> m_accu{nullptr};
};
