#include "online/dialogs/CWLBGetQuestionDlg.h"

#include "foundation/text/ProgramText.h"
#include "platform/user/Controls.h"
#include "platform/user/ResourceTable.h"
#include "platform/user/User.h"
#include "ui/dialogs/TemplateItem.h"

namespace {

using lumira::user::ResourceTable;

void EnsureWLBGetQuestionTemplate() {
  auto& table = ResourceTable::Instance();
  if (table.Find(ResourceTable::Kind::Dialog, CWLBGetQuestionDlg::kTemplateId)) return;
  lumira::user::DialogDescription d = ModalDialogFrame("Ask questions online", 260, 170);
  d.items = {
      TemplateItem("Static", WS_VISIBLE | SS_LEFT, 7, 7, 246, 16, CWLBGetQuestionDlg::kText1Id,
                   "Ask the community: your question goes to the service's forum."),
      TemplateItem("Static", WS_VISIBLE | SS_LEFT, 7, 25, 246, 8, CWLBGetQuestionDlg::kText2Id, "Your question:"),
      TemplateItem("Static", WS_VISIBLE | SS_LEFT, 7, 136, 140, 8, CWLBGetQuestionDlg::kText3Id,
                   "* Answers appear on the service's pages."),
      TemplateItem("Button", WS_VISIBLE | BS_DEFPUSHBUTTON | WS_TABSTOP, 149, 149, 50, 14, IDOK, "OK"),
      TemplateItem("Button", WS_VISIBLE | WS_TABSTOP, 203, 149, 50, 14, IDCANCEL, "Cancel"),
      // After the buttons: the dialog's first focus must not take the
      // prompt away before it was read.
      TemplateItem("Edit", WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN, 7, 36,
                   246, 96, CWLBGetQuestionDlg::kQuestionId, ""),
  };
  table.Register(ResourceTable::Kind::Dialog, CWLBGetQuestionDlg::kTemplateId, d.Build());
}

}  // namespace

CWLBGetQuestionDlg::CWLBGetQuestionDlg(CWnd* parent)
    : CTessoDlg(kTemplateId, parent), m_question(ProgramText(59893, "Please enter your question here*")) {
  EnsureWLBGetQuestionTemplate();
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

void CWLBGetQuestionDlg::OnOK() {
  GetDlgItemText(kQuestionId, m_question);
  EndDialog(m_edited && !m_question.IsEmpty() ? IDOK : IDCANCEL);
}

// Reached by the test that compares this layout with its generated template.
void DialogTemplateBuilder_online_dialogs_CWLBGetQuestionDlg();
void DialogTemplateBuilder_online_dialogs_CWLBGetQuestionDlg() { EnsureWLBGetQuestionTemplate(); }
