#pragma once
// Told when a control or renderer announces that one of its properties
// changed (property numbers of the control base).

#include "skin/core/listeners/CRV_Listener.h"

class CRV_Sender;

class CRVPropertyChangedListener : public virtual CRV_Listener {
 public:
  virtual void OnPropertyChanged(const CRV_Sender& sender, int property) = 0;
  // A second notification with the same two arguments. No list of the
  // toolkit delivers it, so listeners may leave the empty default.
  virtual void OnPropertyNotification(const CRV_Sender& sender, int property);
};
