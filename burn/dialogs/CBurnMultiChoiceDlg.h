#pragma once
// Asked when the list about to be burned is not the list the user works
// in: burn the current list (IDOK), select the other album (kSelectAlbum)
// or cancel (IDCANCEL).

#include "ui/dialogs/CRVTessoDialog.h"

class CBurnMultiChoiceDlg : public CRVTessoDialog {
 public:
  static constexpr UINT kTemplateId = 1228;
  static constexpr int kText = 5830;
  static constexpr int kSelectAlbum = 5972;

  explicit CBurnMultiChoiceDlg(CWnd* parent);

  UINT GetDialogId() const override { return kTemplateId; }
  const char* GetIniFileName() const override { return "Dialogs\\BurnMultiChoiceDlg.ini"; }
  void RegisterControls() override;
  BOOL OnInitDialog() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};
