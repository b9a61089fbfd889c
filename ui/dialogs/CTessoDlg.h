#pragma once
// The common program dialog: a dialog of the program's base that knows its
// template id, falls back to one shared layout file, and draws a raised
// frame around its placeholder control (kFramePlaceholderId). The first
// one that opens during start-up closes the splash window.

#include "ui/dialogs/CRVTessoDialog.h"

class CTessoDlg : public CRVTessoDialog {
 public:
  // The invisible control the raised frame is drawn around.
  static constexpr int kFramePlaceholderId = 4673;

  CTessoDlg(UINT templateId, CWnd* parent);

  using CRVTessoDialog::Create;
  // Modeless creation from the template.
  BOOL Create(UINT templateId, CWnd* parent);

  UINT GetDialogId() const override { return m_dialogId; }
  const char* GetIniFileName() const override { return "Dialogs\\TessoDlg.ini"; }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void DrawFrame(HDC dc);

  UINT m_dialogId;
};
