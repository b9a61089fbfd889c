#pragma once
// What a skinned edit tells its listeners; every event carries the sender
// record (the edit and its dialog control id). The defaults do nothing.

#include "skin/core/listeners/CRV_Listener.h"

class CRV_Sender;

class CRV_EditListener : public virtual CRV_Listener {
 public:
  virtual void OnEditChanged(const CRV_Sender& sender);
  virtual void OnEditValueSet(const CRV_Sender& sender);
  virtual void OnEditSetFocus(const CRV_Sender& sender);
  virtual void OnEditEnable(const CRV_Sender& sender, bool enabled);
  virtual void OnEditDestroy(const CRV_Sender& sender);
  virtual void OnEditKillFocus(const CRV_Sender& sender);
};
