#include "burn/backup/CBackupWizardPages.h"

#include "app/core/CKestruneApp.h"
#include "burn/backup/CBackupWizard.h"
#include "platform/mfc/CDataExchange.h"
#include "platform/mfc/CWinApp.h"
#include "platform/mfc/DataExchange.h"
#include "platform/user/CommonControls.h"
#include "platform/user/Controls.h"

namespace {

void SetIcon(CWnd& page, LPCSTR icon) {
  if (CWnd* place = page.GetDlgItem(CBackupWizardPage::kInfoIcon))
    place->SendMessage(STM_SETICON, reinterpret_cast<WPARAM>(::LoadIcon(nullptr, icon)), 0);
}

CBackupWizard* WizardOf(CWnd* page) { return dynamic_cast<CBackupWizard*>(page->GetParent()); }

}  // namespace

CBackupWizardPage::CBackupWizardPage(UINT templateId, const char* layout, CWnd* wizard)
    : CRVTessoDialog(templateId, wizard), m_layout(layout) {}

void CBackupWizardPage::OnOK() {
  if (CBackupWizard* wizard = WizardOf(this)) wizard->SendMessage(WM_COMMAND, IDOK, 0);
}

void CBackupWizardPage::OnCancel() {
  if (CBackupWizard* wizard = WizardOf(this)) wizard->SendMessage(WM_COMMAND, IDCANCEL, 0);
}

CBackupWizardPg1::CBackupWizardPg1(CWnd* wizard)
    : CBackupWizardPage(kTemplateId, "Dialogs\\BackupWizardPg1.ini", wizard) {
  SetHelpName("BackupWizard_Page1");
}

void CBackupWizardPg1::RegisterControls() {
  RegisterControl("IDC_STATIC2", kText, nullptr, this);
  RegisterControl("IDC_STATIC3", kText2, nullptr, this);
  RegisterControl("IDC_RADIO1", kYes, nullptr, this);
  RegisterControl("IDC_RADIO2", kNo, nullptr, this);
  RegisterControl("IDC_INFO_ICON", kInfoIcon, nullptr, this);
}

BOOL CBackupWizardPg1::OnInitDialog() {
  CBackupWizardPage::OnInitDialog();
  SetIcon(*this, IDI_WARNING);
  CKestruneApp* app = dynamic_cast<CKestruneApp*>(AfxGetApp());
  CString text;
  text.Format("%s can help you here by regularly reminding you and burning photos for you for which a backup "
              "copy has not yet been made.\n\nWould you like to switch on this support feature now?",
              app ? app->GetProductName().GetString() : "Lumira");
  SetDlgItemText(kText2, text);
  return TRUE;
}

BOOL CBackupWizardPg1::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam);
  if ((id == kYes || id == kNo) && HIWORD(wParam) == BN_CLICKED) {
    ReadControls();
    if (CBackupWizard* wizard = WizardOf(this)) wizard->UpdateButtons();
    return TRUE;
  }
  return CBackupWizardPage::OnCommand(wParam, lParam);
}

void CBackupWizardPg1::DoDataExchange(CDataExchange* dx) { DDX_Radio(dx, kYes, m_switch); }

CBackupWizardPg2::CBackupWizardPg2(CWnd* wizard)
    : CBackupWizardPage(kTemplateId, "Dialogs\\BackupWizardPg2.ini", wizard) {
  SetHelpName("BackupWizard_Page2");
}

void CBackupWizardPg2::RegisterControls() {
  RegisterControl("IDC_STATIC2", kText, nullptr, this);
  RegisterControl("IDC_INFO_ICON", kInfoIcon, nullptr, this);
  RegisterControl("IDC_CHECK1", kDaysBox, nullptr, this);
  RegisterControl("IDC_EDIT1", kDays, nullptr, this);
  RegisterControl("IDC_SPIN1", kDaysSpin, nullptr, this);
  RegisterControl("IDC_STATIC3", kText2, nullptr, this);
  RegisterControl("IDC_CHECK2", kSizeBox, nullptr, this);
  RegisterControl("IDC_EDIT2", kSize, nullptr, this);
  RegisterControl("IDC_SPIN9", kSizeSpin, nullptr, this);
  RegisterControl("IDC_STATIC4", kText3, nullptr, this);
}

BOOL CBackupWizardPg2::OnInitDialog() {
  CBackupWizardPage::OnInitDialog();
  SetIcon(*this, IDI_QUESTION);
  SendDlgItemMessage(kDaysSpin, UDM_SETRANGE, 0, MAKELPARAM(kMostDays, 1));
  SendDlgItemMessage(kSizeSpin, UDM_SETRANGE, 0, MAKELPARAM(kMostMegabytes, 1));
  EnableFields();
  return TRUE;
}

void CBackupWizardPg2::EnableFields() {
  const bool days = IsDlgButtonChecked(kDaysBox) == BST_CHECKED;
  const bool size = IsDlgButtonChecked(kSizeBox) == BST_CHECKED;
  for (int id : {kDays, kDaysSpin})
    if (CWnd* control = GetDlgItem(id)) control->EnableWindow(days);
  for (int id : {kSize, kSizeSpin})
    if (CWnd* control = GetDlgItem(id)) control->EnableWindow(size);
}

BOOL CBackupWizardPg2::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam);
  if ((id == kDaysBox || id == kSizeBox) && HIWORD(wParam) == BN_CLICKED) {
    EnableFields();
    return TRUE;
  }
  return CBackupWizardPage::OnCommand(wParam, lParam);
}

void CBackupWizardPg2::DoDataExchange(CDataExchange* dx) {
  DDX_Check(dx, kDaysBox, m_daysOn);
  DDX_Check(dx, kSizeBox, m_sizeOn);
  // A switched-off rule keeps its number unchecked, as the field is greyed.
  if (!dx->m_bSaveAndValidate || m_daysOn) {
    DDX_Text(dx, kDays, m_days);
    DDV_MinMaxInt(dx, m_days, 1, kMostDays);
  }
  if (!dx->m_bSaveAndValidate || m_sizeOn) {
    DDX_Text(dx, kSize, m_megabytes);
    DDV_MinMaxInt(dx, m_megabytes, 1, kMostMegabytes);
  }
}

CBackupWizardPg3::CBackupWizardPg3(CWnd* wizard)
    : CBackupWizardPage(kTemplateId, "Dialogs\\BackupWizardPg3.ini", wizard) {
  SetHelpName("BackupWizard_Page3");
}

void CBackupWizardPg3::RegisterControls() {
  RegisterControl("IDC_STATIC2", kText, nullptr, this);
  RegisterControl("IDC_INFO_ICON", kInfoIcon, nullptr, this);
  RegisterControl("IDC_RADIO1", kChanged, nullptr, this);
  RegisterControl("IDC_RADIO2", kNew, nullptr, this);
  RegisterControl("IDC_RADIO3", kCamera, nullptr, this);
}

BOOL CBackupWizardPg3::OnInitDialog() {
  CBackupWizardPage::OnInitDialog();
  SetIcon(*this, IDI_QUESTION);
  return TRUE;
}

void CBackupWizardPg3::DoDataExchange(CDataExchange* dx) { DDX_Radio(dx, kChanged, m_choice); }
