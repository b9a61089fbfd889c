#pragma once
// The base of the main window's tabs: a skinned child dialog made from its
// template id. Commands and the lists' drop messages it does not handle go
// on to the window that holds it.

#include "ui/dialogs/CRVTessoDialog.h"

class CMasterTab : public CRVTessoDialog {
 public:
  static constexpr UINT kDropMessage = 0x4DE, kDropDoneMessage = 0x4DF;

  CMasterTab(UINT templateId, CWnd* parent);
  UINT GetDialogId() const override { return m_templateId; }
  bool CloseOnEscape() const override { return false; }
  // Made modeless on `parent`.
  virtual bool CreateTab(CWnd* parent);

 protected:
  LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  UINT m_templateId;
};
