#pragma once
// The toolkit's listener list: listeners of the root interface, each with an
// optional event mask (0 = every event), and the one fan-out rule by which
// every event of a derived list is delivered.

#include <utility>
#include <vector>

#include "platform/base/WinTypes.h"
#include "foundation/listeners/CListenerAccu.h"
#include "skin/core/listeners/CRV_Listener.h"

class CRV_ListenerAccu : public CListenerAccu<CRV_Listener> {
 public:
  // How the answers of the listeners of a boolean event combine.
  enum class EventKind {
    Notification,  // every selected listener is called
    AnyEvent,      // true when one says true; all are still called
    AllEvent,      // the first false stops the delivery
  };

  CRV_ListenerAccu() = default;
  ~CRV_ListenerAccu() override;

  // Stores the mask, then adds the listener.
  void RegisterListener(CRV_Listener* listener, DWORD mask = 0);
  // Removes the listener; its mask stays until it is registered again.
  void UnregisterListener(CRV_Listener* listener);
  void SetListenerMask(CRV_Listener* listener, DWORD mask);
  DWORD GetListenerMask(CRV_Listener* listener) const;

 protected:
  // Delivers one event. `guard` and `guardBit` say which re-entry guard the
  // event uses (a whole-list guard passes the same bit for every event);
  // while it is set, the event is dropped with its neutral result. `call`
  // receives the listener as `I*` and returns bool (ignored for
  // notifications). Listeners are walked over a copy, so a handler may
  // unregister itself; one unregistered during the delivery is not called.
  template <typename I, typename Call>
  bool Fire(EventKind kind, DWORD eventBit, DWORD& guard, DWORD guardBit, Call&& call) {
    const bool neutral = kind == EventKind::AllEvent;
    if ((guard & guardBit) || IsEmpty()) return neutral;
    guard |= guardBit;
    bool result = neutral;
    for (CRV_Listener* entry : GetListeners()) {
      if (!Contains(entry)) continue;
      const DWORD mask = GetListenerMask(entry);
      if (mask != 0 && !(mask & eventBit)) continue;
      I* listener = dynamic_cast<I*>(entry);
      if (!listener) continue;
      if (kind == EventKind::AllEvent) {
        if (!call(listener)) {
          result = false;
          break;
        }
      } else if (kind == EventKind::AnyEvent) {
        if (call(listener)) result = true;
      } else {
        call(listener);
      }
    }
    guard &= ~guardBit;
    return result;
  }

  // A notification: `call` returns nothing.
  template <typename I, typename Call>
  void Notify(DWORD eventBit, DWORD& guard, DWORD guardBit, Call&& call) {
    Fire<I>(EventKind::Notification, eventBit, guard, guardBit, [&](I* listener) {
      call(listener);
      return true;
    });
  }

 private:
  std::vector<std::pair<CRV_Listener*, DWORD>> m_masks;
};
