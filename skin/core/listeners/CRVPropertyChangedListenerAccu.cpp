#include "skin/core/listeners/CRVPropertyChangedListenerAccu.h"

#include "skin/core/listeners/CRVPropertyChangedListener.h"

void CRVPropertyChangedListenerAccu::FirePropertyChanged(const CRV_Sender& sender, int property) {
  Notify<CRVPropertyChangedListener>(EVENT_PROPERTY_CHANGED, m_guard, 0x1, [&](CRVPropertyChangedListener* listener) {
    listener->OnPropertyChanged(sender, property);
  });
}
