#pragma once
// The skinned strip below a navigator's topics; the navigator that owns it
// places it. Unlike the header it keeps the dialogs' Escape handling.

#include "ui/dialogs/CRVTessoDialog.h"

class CNavigatorFooter : public CRVTessoDialog {
 public:
  CNavigatorFooter(UINT dialogId, CWnd* parent);
  UINT GetDialogId() const override { return m_dialogId; }

 private:
  UINT m_dialogId;
};
