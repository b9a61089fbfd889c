#pragma once
// The base of the navigator's content pages: one layout file for all of
// them, and the commands a page does not handle go on to the navigator
// that hosts it.

#include "ui/dialogs/CRVTessoDialog.h"

class CNavigatorMenuItemDlg : public CRVTessoDialog {
 public:
  CNavigatorMenuItemDlg(UINT templateId, CWnd* parent) : CRVTessoDialog(templateId, parent) {}

  const char* GetIniFileName() const override { return "Dialogs\\NavigatorMenuItemDlg.ini"; }
  UINT GetDialogId() const override = 0;
  void RegisterControls() override = 0;

 protected:
  LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};
