#pragma once
// The skinned strip above a navigator's topics (or a page's header
// toolbar); the navigator that owns it places it. Escape never closes it.

#include "ui/dialogs/CRVTessoDialog.h"

class CNavigatorHeader : public CRVTessoDialog {
 public:
  CNavigatorHeader(UINT dialogId, CWnd* parent);
  UINT GetDialogId() const override { return m_dialogId; }
  bool CloseOnEscape() const override { return false; }

 protected:
  // Commands the strip does not handle go on to its parent.
  LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  UINT m_dialogId;
};
