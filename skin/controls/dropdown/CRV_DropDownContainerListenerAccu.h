#pragma once
// The listeners of a drop-down container, one re-entry bit per event.

#include "platform/base/WinTypes.h"
#include "skin/core/listeners/CRV_ListenerAccu.h"

class CPoint;
class CRV_BeautyDialog;
class CRV_Sender;

class CRV_DropDownContainerListenerAccu : public CRV_ListenerAccu {
 public:
  ~CRV_DropDownContainerListenerAccu() override;

  virtual void FireDropDownButtonDown(const CRV_Sender& sender, UINT flags, const CPoint& point);
  // The AND of all answers; true when nobody listens or while re-entered.
  virtual bool FireDropDownCommand(const CRV_Sender& sender, int command);
  virtual void FireDropDownDialogLoaded(const CRV_Sender& sender, CRV_BeautyDialog* dialog);
  virtual void FireDropDownControl(const CRV_Sender& sender, CRV_BeautyDialog* dialog, int id);

 private:
  DWORD m_guard = 0;
};
