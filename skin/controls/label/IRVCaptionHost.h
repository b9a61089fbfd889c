#pragma once
// A caption label mirrors its dialog's title and activation. The dialogs
// that announce both live above the controls, so the label finds its dialog
// through this interface, and the dialog tells the label through the
// label's own part below.

#include "platform/base/WinTypes.h"

class CWnd;

class IRVCaptionLabel {
 public:
  virtual void OnDialogTextChanged(CWnd* dialog) = 0;
  // `state` as WM_ACTIVATE gives it (WA_INACTIVE, WA_ACTIVE, WA_CLICKACTIVE).
  virtual void OnDialogActivate(UINT state) = 0;

 protected:
  ~IRVCaptionLabel() = default;
};

class IRVCaptionHost {
 public:
  virtual void AttachCaptionLabel(IRVCaptionLabel* label) = 0;
  virtual void DetachCaptionLabel(IRVCaptionLabel* label) = 0;

 protected:
  ~IRVCaptionHost() = default;
};
