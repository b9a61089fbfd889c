#pragma once
// Hands a dialog's title and activation to one caption label, as a
// listener of the dialog's designer events.

#include "skin/core/dialogs/CRV_BeautyDialogDesignerListener.h"

class IRVCaptionLabel;

class CaptionLabelLink : public CRV_BeautyDialogDesignerListener {
 public:
  explicit CaptionLabelLink(IRVCaptionLabel* label) : m_label(label) {}

  IRVCaptionLabel* Label() const { return m_label; }
  void OnDialogTextChanged(const CRV_Sender& sender, CWnd* dialog) override;
  void OnDialogActivated(const CRV_Sender& sender, CWnd* dialog, UINT state, CWnd* other, BOOL minimized) override;

 private:
  IRVCaptionLabel* m_label;
};
