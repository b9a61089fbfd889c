#pragma once
// The listener list of objects that announce property changes. A listener
// that sets the property it watches does not hear its own change again.

#include "skin/core/listeners/CRV_ListenerAccu.h"

class CRV_Sender;

class CRVPropertyChangedListenerAccu : public CRV_ListenerAccu {
 public:
  static constexpr DWORD EVENT_PROPERTY_CHANGED = 0x1;

  virtual void FirePropertyChanged(const CRV_Sender& sender, int property);

 private:
  DWORD m_guard = 0;
};
