#pragma once
// Asks, before photo optimisations are written into the picture file for
// good, whether to save them: Yes, No, Create copy or Cancel. Every button
// ends the dialog with IDOK; the answer tells them apart.

#include "ui/dialogs/CRVTessoDialog.h"

class CDestructiveChangeDlg : public CRVTessoDialog {
 public:
  static constexpr UINT kTemplateId = 1499;
  static constexpr int kSaveAsId = 3;
  static constexpr int kStatusTextId = 1845;
  enum Answer : int { kNone = 0, kYes = 1, kCancel = 2, kNo = 3, kCreateCopy = 4 };

  explicit CDestructiveChangeDlg(CWnd* parent);

  const char* GetIniFileName() const override { return "Dialogs\\DestructiveChange.ini"; }
  void RegisterControls() override;
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnCancel() override;

  void SetMessageText(const CString& text) { m_text = text; }
  int GetAnswer() const { return m_answer; }

 private:
  void EndWithAnswer(int answer);

  int m_answer = kNone;
  CString m_text;
};
