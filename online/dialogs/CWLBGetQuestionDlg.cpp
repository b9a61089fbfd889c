/*
 * Asks for one line of text and separates a real question from the untouched prompt. The
 * constructor puts the prompt in m_question, OnInitDialog shows it, the edit's first focus clears
 * it and sets m_edited, and OnOK decides the result from that flag and the text.
 */
#include "online/dialogs/CWLBGetQuestionDlg.h"

#include "foundation/text/ProgramText.h"
#include "platform/user/Controls.h"
#include "platform/user/ResourceTable.h"
#include "platform/user/User.h"

namespace {

using lumira::user::ResourceTable;

}  // namespace

CWLBGetQuestionDlg::CWLBGetQuestionDlg(CWnd* parent)
    : CTessoDlg(kTemplateId, parent), m_question(ProgramText(59893, "Please enter your question here*")) {
  SetHelpName("WLB_GetQuestion");
}

void CWLBGetQuestionDlg::RegisterControls() {
  RegisterControl("IDOK", IDOK, nullptr, nullptr);
  RegisterControl("IDC_STC_TXT1", kText1Id, nullptr, nullptr);
  RegisterControl("IDC_STC_TXT2", kText2Id, nullptr, nullptr);
  RegisterControl("IDC_STC_TXT3", kText3Id, nullptr, nullptr);
  RegisterControl("IDC_STC_BOX1", kBox1Id, nullptr, nullptr);
  RegisterControl("IDC_STC_BOX2", kBox2Id, nullptr, nullptr);
  RegisterControl("IDC_QUESTION", kQuestionId, nullptr, nullptr);
}

BOOL CWLBGetQuestionDlg::OnInitDialog() {
  CTessoDlg::OnInitDialog();
  SetDlgItemText(kQuestionId, m_question);
  return TRUE;
}

BOOL CWLBGetQuestionDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  // The proposal is a prompt, not a question: it goes at the first visit.
  if (LOWORD(wParam) == kQuestionId && HIWORD(wParam) == EN_SETFOCUS && !m_edited) {
    m_edited = true;
    SetDlgItemText(kQuestionId, "");
  }
  return CTessoDlg::OnCommand(wParam, lParam);
}

// m_edited tells that the edit was visited, not that something was typed, so both tests count.
// Untouched, the edit still gives the prompt and the dialog ends with IDCANCEL; visited but left
// blank, it does the same. m_question is overwritten either way, so read it only after IDOK.
void CWLBGetQuestionDlg::OnOK() {
  GetDlgItemText(kQuestionId, m_question);
  EndDialog(m_edited && !m_question.IsEmpty() ? IDOK : IDCANCEL);
}
