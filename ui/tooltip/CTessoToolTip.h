#pragma once
// The program's tooltip: the toolkit's rich tooltip styled by the current
// skin, which shows a control's help text together with its keyboard
// shortcuts and the link rows of the tooltip file.

#include "skin/controls/tooltip/CRV_ToolTip.h"

class IDialogKeyHandler;

class CTessoToolTip : public CRV_ToolTip {
 public:
  using CRV_ToolTip::Create;
  using CRV_ToolTip::ShowText;
  BOOL Create(CWnd* parent);
  // Finds the control below `owner` (else among the tooltip parent's
  // items) and pops its tip up; nothing when neither the handler nor the
  // owner's `actionText` gives a text.
  virtual void ShowControlTooltip(UINT controlId, CWnd* owner, IDialogKeyHandler* handler,
                                  const CString& actionText = CString());
  // Pops `text` up at once (ShowTextInPlace where the tip stood before).
  virtual void ShowTextInPlace(const char* text);
  virtual void ShowText(const char* text);

 private:
  void PopUpText(const char* text, bool inPlace);
};

// "COMMON"/"CtrlButtonToolTips": false switches the control help texts off.
class CRegBOOL;
CRegBOOL& ControlToolTipSetting();
