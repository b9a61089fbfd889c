#include "burn/backup/CBackupWizard.h"

#include "burn/backup/BackupSettings.h"
#include "files/manager/CQuestionBox.h"
#include "platform/user/Controls.h"
#include "platform/user/ResourceTable.h"

namespace {

using lumira::user::ResourceTable;

}  // namespace

CBackupWizard::CBackupWizard(BackupSettings& settings, CWnd* parent)
    : CRVTessoDialog(kTemplateId, parent), m_page1(this), m_page2(this), m_page3(this), m_settings(settings) {
  SetHelpName("BackupWizard");
  m_page1.m_switch = settings.RemindingOff() ? 1 : 0;
  m_page2.m_daysOn = settings.regTimeInterval != 0;
  m_page2.m_days = settings.regTimeInterval != 0 ? settings.regTimeInterval : 30;
  m_page2.m_sizeOn = settings.sizeLimit != 0;
  m_page2.m_megabytes = settings.sizeLimit != 0 ? settings.sizeLimit : 600;
  m_page3.m_choice = settings.limits;
}

void CBackupWizard::RegisterControls() {
  RegisterControl("IDC_BACK", kBack, nullptr, this);
  RegisterControl("IDOK", IDOK, nullptr, this);
  RegisterControl("IDC_NEXT", kNext, nullptr, this);
  RegisterControl("IDC_STATIC2", kPageFrame, nullptr, this);
}

BOOL CBackupWizard::OnInitDialog() {
  CRVTessoDialog::OnInitDialog();
  ShowPage(0);
  return TRUE;
}

CBackupWizardPage& CBackupWizard::Page(int page) {
  if (page == 1) return m_page2;
  if (page == 2) return m_page3;
  return m_page1;
}

UINT CBackupWizard::PageTemplate(int page) const {
  if (page == 1) return CBackupWizardPg2::kTemplateId;
  if (page == 2) return CBackupWizardPg3::kTemplateId;
  return CBackupWizardPg1::kTemplateId;
}

void CBackupWizard::ShowPage(int page) {
  if (page < 0 || page > 2) return;
  if (page == m_shown) {
    UpdateButtons();
    return;
  }
  if (m_shown >= 0) {
    if (!Page(m_shown).ReadControls()) return;
    Page(m_shown).ShowWindow(SW_HIDE);
  }
  CBackupWizardPage& next = Page(page);
  if (!next.m_hWnd && !next.Create(PageTemplate(page), this)) return;
  if (CWnd* frame = GetDlgItem(kPageFrame)) {
    CRect area;
    frame->GetWindowRect(&area);
    ScreenToClient(&area);
    next.MoveWindow(&area);
  }
  next.ShowWindow(SW_SHOW);
  m_shown = page;
  UpdateButtons();
}

void CBackupWizard::UpdateButtons() {
  if (CWnd* back = GetDlgItem(kBack)) back->EnableWindow(m_shown > 0);
  if (CWnd* next = GetDlgItem(kNext)) next->EnableWindow(m_shown < 2 && m_page1.m_switch == 0);
  SetDlgItemText(IDOK, m_shown == 2 ? ResourceText(64008, "OK") : ResourceText(64007, "End"));
}

BOOL CBackupWizard::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) == BN_CLICKED || lParam == 0) {
    switch (LOWORD(wParam)) {
      case kBack:
        ShowPage(m_shown - 1);
        return TRUE;
      case kNext:
        ShowPage(m_shown + 1);
        return TRUE;
      default:
        break;
    }
  }
  return CRVTessoDialog::OnCommand(wParam, lParam);
}

void CBackupWizard::OnOK() {
  for (int page = 0; page < 3; ++page)
    if (!Page(page).ReadControls()) return;
  if (m_page1.m_switch == 1) {
    m_settings.regTimeInterval = 0;
    m_settings.sizeLimit = 0;
  } else {
    m_settings.regTimeInterval = m_page2.m_daysOn ? m_page2.m_days : 0;
    m_settings.sizeLimit = m_page2.m_sizeOn ? m_page2.m_megabytes : 0;
  }
  if (m_page3.m_choice >= 0 && m_page3.m_choice <= 2) m_settings.limits = m_page3.m_choice;
  EndDialog(IDOK);
}
