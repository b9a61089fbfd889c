#include "burn/backup/CBackupWizardPages.h"

#include "app/core/CKestruneApp.h"
#include "burn/backup/CBackupWizard.h"
#include "platform/mfc/CDataExchange.h"
#include "platform/mfc/CWinApp.h"
#include "platform/mfc/DataExchange.h"
#include "platform/user/CommonControls.h"
#include "platform/user/Controls.h"
#include "platform/user/ResourceTable.h"
#include "ui/dialogs/TemplateItem.h"

namespace {

using lumira::user::ResourceTable;

constexpr DWORD kBackupWizardPagesRadio = BS_AUTORADIOBUTTON | WS_TABSTOP;

// Every control of the pages is shown.
lumira::user::DialogItemDescription BackupWizardPagesItem(const char* className, DWORD style, short x, short y, short cx, short cy,
                                         int id, const char* title) {
  return TemplateItem(className, WS_VISIBLE | style, x, y, cx, cy, id, title);
}

void EnsureTemplates() {
  auto& table = ResourceTable::Instance();
  if (table.Find(ResourceTable::Kind::Dialog, CBackupWizardPg1::kTemplateId)) return;
  using P = CBackupWizardPage;
  lumira::user::DialogDescription one = ChildPageFrame(260, 120);
  one.items = {
      BackupWizardPagesItem("Static", SS_ICON, 4, 4, 20, 20, P::kInfoIcon, ""),
      BackupWizardPagesItem("Static", SS_LEFT, 30, 4, 226, 34, P::kText,
           "Your digital photos are not secure on your computer. They might become irreparably damaged, for "
           "example, as a result of damage to the hard drive. We therefore recommend creating a backup copy on CD "
           "or DVD."),
      BackupWizardPagesItem("Static", SS_LEFT, 30, 42, 226, 44, P::kText2, ""),
      BackupWizardPagesItem("Button", kBackupWizardPagesRadio | WS_GROUP, 30, 90, 100, 10, CBackupWizardPg1::kYes, "Yes"),
      BackupWizardPagesItem("Button", kBackupWizardPagesRadio, 30, 104, 100, 10, CBackupWizardPg1::kNo, "No"),
  };
  table.Register(ResourceTable::Kind::Dialog, CBackupWizardPg1::kTemplateId, one.Build());

  using Two = CBackupWizardPg2;
  lumira::user::DialogDescription two = ChildPageFrame(260, 120);
  const DWORD number = ES_AUTOHSCROLL | ES_NUMBER | WS_BORDER | WS_TABSTOP;
  const DWORD spin = UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_AUTOBUDDY | UDS_ARROWKEYS | UDS_NOTHOUSANDS;
  two.items = {
      BackupWizardPagesItem("Static", SS_ICON, 4, 4, 20, 20, P::kInfoIcon, ""),
      BackupWizardPagesItem("Static", SS_LEFT, 30, 4, 226, 12, P::kText, "When would you like to be reminded?"),
      BackupWizardPagesItem("Button", BS_AUTOCHECKBOX | WS_TABSTOP, 30, 24, 226, 10, Two::kDaysBox,
           "If the last backup copy was created more than:"),
      BackupWizardPagesItem("Edit", number, 44, 38, 40, 12, Two::kDays, ""),
      BackupWizardPagesItem(UPDOWN_CLASS, spin, 84, 38, 10, 12, Two::kDaysSpin, ""),
      BackupWizardPagesItem("Static", SS_LEFT, 98, 40, 60, 10, P::kText2, "days ago"),
      BackupWizardPagesItem("Button", BS_AUTOCHECKBOX | WS_TABSTOP, 30, 60, 226, 10, Two::kSizeBox,
           "If the size of the files to be saved is larger than:"),
      BackupWizardPagesItem("Edit", number, 44, 74, 40, 12, Two::kSize, ""),
      BackupWizardPagesItem(UPDOWN_CLASS, spin, 84, 74, 10, 12, Two::kSizeSpin, ""),
      BackupWizardPagesItem("Static", SS_LEFT, 98, 76, 60, 10, Two::kText3, "MB"),
  };
  table.Register(ResourceTable::Kind::Dialog, CBackupWizardPg2::kTemplateId, two.Build());

  using Three = CBackupWizardPg3;
  lumira::user::DialogDescription three = ChildPageFrame(260, 120);
  three.items = {
      BackupWizardPagesItem("Static", SS_ICON, 4, 4, 20, 20, P::kInfoIcon, ""),
      BackupWizardPagesItem("Static", SS_LEFT, 30, 4, 226, 12, P::kText, "For which files do you wish to make backup copies?"),
      BackupWizardPagesItem("Button", kBackupWizardPagesRadio | BS_MULTILINE | WS_GROUP, 30, 22, 226, 28, Three::kChanged,
           "All files that have not yet been backed up (new files) and all files that have been changed since "
           "their last backup. (recommended)"),
      BackupWizardPagesItem("Button", kBackupWizardPagesRadio, 30, 54, 226, 10, Three::kNew, "Only files that have not been backed up (new files)"),
      BackupWizardPagesItem("Button", kBackupWizardPagesRadio, 30, 68, 226, 10, Three::kCamera,
           "Only files that have been imported from a digital camera"),
  };
  table.Register(ResourceTable::Kind::Dialog, CBackupWizardPg3::kTemplateId, three.Build());
}

void SetIcon(CWnd& page, LPCSTR icon) {
  if (CWnd* place = page.GetDlgItem(CBackupWizardPage::kInfoIcon))
    place->SendMessage(STM_SETICON, reinterpret_cast<WPARAM>(::LoadIcon(nullptr, icon)), 0);
}

CBackupWizard* WizardOf(CWnd* page) { return dynamic_cast<CBackupWizard*>(page->GetParent()); }

}  // namespace

CBackupWizardPage::CBackupWizardPage(UINT templateId, const char* layout, CWnd* wizard)
    : CRVTessoDialog(templateId, wizard), m_layout(layout) {
  EnsureTemplates();
}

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
