#pragma once
// The observers of one property object. Header-only, like the list it
// derives from, so that the graphics layer's windows can publish properties
// without linking the skin toolkit.

#include "foundation/listeners/CListenerAccu.h"
#include "foundation/properties/IPropertyListener.h"

namespace conceptual {

class PropertyListenerAccu : public CListenerAccu<IPropertyListener> {
 public:
  ~PropertyListenerAccu() override = default;

 protected:
  // Tells every observer in list order while the list's lock is held (the
  // lock is recursive, so an observer may remove itself). An observer that
  // an earlier one removed is not told.
  void NotifyPropertyDestroyed() {
    std::lock_guard guard(Lock());
    if (IsEmpty()) return;
    for (IPropertyListener* listener : GetListeners())
      if (Contains(listener)) listener->PropertyDestroyed();
  }
};

}  // namespace conceptual
