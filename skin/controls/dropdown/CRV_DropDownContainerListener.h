#pragma once
// What a drop-down container tells its listeners: a command of the hosted
// dialog (every listener is asked; all must agree before the chain closes),
// a press of its button, the hosted dialog's design read, and each control
// of a loaded dialog. The sender is {the container, 0}.

#include "platform/base/WinTypes.h"
#include "skin/core/listeners/CRV_Listener.h"

class CPoint;
class CRV_BeautyDialog;
class CRV_Sender;

class CRV_DropDownContainerListener : public virtual CRV_Listener {
 public:
  static constexpr DWORD EVENT_BUTTON_DOWN = 0x1;
  static constexpr DWORD EVENT_COMMAND = 0x2;
  static constexpr DWORD EVENT_DIALOG_LOADED = 0x4;
  static constexpr DWORD EVENT_CONTROL = 0x8;

  // True lets the drop-down chain close.
  virtual bool OnDropDownCommand(const CRV_Sender&, int) { return true; }
  virtual void OnDropDownButtonDown(const CRV_Sender&, UINT, const CPoint&) {}
  virtual void OnDropDownDialogLoaded(const CRV_Sender&, CRV_BeautyDialog*) {}
  virtual void OnDropDownControl(const CRV_Sender&, CRV_BeautyDialog*, int) {}
};
