#pragma once
// A question for the service's community: the edit proposes a prompt,
// which goes the first time the edit takes the focus. OK ends the dialog
// with IDOK only when the user wrote a question; otherwise it ends as
// Cancel does. After IDOK the question is in m_question.

#include "ui/dialogs/CTessoDlg.h"

class CWLBGetQuestionDlg : public CTessoDlg {
 public:
  static constexpr UINT kTemplateId = 1525;
  static constexpr int kText1Id = 5830, kText2Id = 5832, kText3Id = 5834, kBox1Id = 5867, kBox2Id = 5868;
  static constexpr int kQuestionId = 4763;

  explicit CWLBGetQuestionDlg(CWnd* parent);

  const char* GetIniFileName() const override { return "Dialogs\\WLBQuestionDlg.ini"; }
  void RegisterControls() override;
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnOK() override;

  CString m_question;

 private:
  bool m_edited = false;
};
