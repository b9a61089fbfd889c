#pragma once
// Told whenever the skinned list control's layer holds a new picture.

#include "skin/core/listeners/CRV_Listener.h"

class CRVDCLayer;
class CRV_Sender;

class CRV_ListCtrlListener : public virtual CRV_Listener {
 public:
  virtual void OnListCtrlLayerReady(const CRV_Sender& sender, CRVDCLayer* layer);
};
