/*
 * Decides from the days since the last backup and the megabytes waiting whether to remind the
 * user, and turns the answer into new reminder settings. Prepare gathers the figures and has to
 * come before ShowIfDue, which may run the wizard first and then shows the dialog. OnOK either
 * asks for a backup through IDOK or changes the settings and ends with IDCANCEL.
 */
#include "burn/backup/CBackupRemindDlg.h"

#include <algorithm>
#include <atomic>
#include <cstdint>

#include "burn/backup/BackupBurn.h"
#include "burn/backup/CBackupWizard.h"
#include "files/manager/CQuestionBox.h"
#include "platform/kernel/Time.h"
#include "platform/mfc/DataExchange.h"
#include "platform/user/Controls.h"
#include "platform/user/ResourceTable.h"
#include "rvdba/backup/RVDBBackupSize.h"
#include "rvdba/conditions/IRVDBCondition.h"
#include "rvdba/conditions/RVDBConditions.h"
#include "rvdba/frame/RVDBResult.h"

namespace {

using lumira::user::ResourceTable;

// Shared by all instances, so that the figures are gathered once until ForgetPrepared is called.
std::atomic<bool> g_prepared{false};

// The media types the backup takes: pictures and audio.
constexpr int kBackupMediaTypes = 12;

}  // namespace

CBackupRemindDlg::CBackupRemindDlg(BackupSettings& settings, CWnd* parent)
    : CTessoDlg(kTemplateId, parent), m_settings(settings) {
  SetHelpName("Backup_Remind");
}

void CBackupRemindDlg::ForgetPrepared() { g_prepared = false; }

void CBackupRemindDlg::RegisterControls() {
  RegisterControl("IDOK", IDOK, nullptr, this);
  RegisterControl("IDC_SETTINGS", kSettings, nullptr, this);
  RegisterControl("IDC_BACKUP", kBackupNow, nullptr, this);
  RegisterControl("IDC_NEXT", kNextStart, nullptr, this);
  RegisterControl("IDC_INTERVAL", kInterval, nullptr, this);
  RegisterControl("IDC_NEVER", kNever, nullptr, this);
  RegisterControl("IDC_INFO_ICON", kInfoIcon, nullptr, this);
  RegisterControl("IDC_INFORMATION", kInformation, nullptr, this);
  RegisterControl("IDC_DLG_FRAME", kFramePlaceholderId, nullptr, this);
  RegisterControl("IDC_STATIC2", kText, nullptr, this);
  RegisterControl("IDC_CAPTION", kCaption, nullptr, this);
}

bool CBackupRemindDlg::IsReminderDue(const BackupSettings& settings, int days, int megabytes) {
  // The waiting time beats both limits: with noRemind 12 and an interval of 7, day 10 is not due
  // but day 12 is.
  if (days < settings.noRemind) return false;
  if (settings.regTimeInterval > 0 && days >= settings.regTimeInterval) return true;
  // The size must be exceeded: with a limit of 100, 100 MB is not due and 101 MB is. A limit of 0
  // switches the test off, as it does for the interval.
  return settings.sizeLimit > 0 && settings.sizeLimit < megabytes;
}

void CBackupRemindDlg::SetFigures(int days, int megabytes) {
  m_days = days;
  m_megabytes = megabytes;
  // Less than a whole day since the last backup, a count of days would say nothing, so the text
  // speaks of the size.
  if (m_days < 1)
    m_information.Format(ResourceText(62479, "Your database contains files for which no backup copy has been made "
                                             "or which have been changed since the last backup copy was made "
                                             "(total more than %i MB data).")
                             .GetString(),
                         m_megabytes);
  else
    m_information.Format(ResourceText(62462, "You have not made any backup copies in %i days.").GetString(), m_days);
}

// A failed query counts as 0 MB, so that the reminder then depends on the days alone.
int CBackupRemindDlg::QueryMegabytesWaiting() const {
  rvdba::IRVDBCondition* condition = nullptr;
  if (rvdba::IsNegative(rvdba::RVDBCreateMediatypeCondition(&condition, kBackupMediaTypes)) || !condition) return 0;
  int64_t bytes = 0;
  const uint32_t result = rvdba::RVDBGetNeededBackupSize(&bytes, m_settings.limits, condition);
  condition->Release();
  if (result != rvdba::RVDB_OK || bytes <= 0) return 0;
  return BackupMegabytes(static_cast<uint64_t>(bytes));
}

bool CBackupRemindDlg::Prepare() {
  // The exchange tests and sets in one step, so of several callers one goes on. The others get
  // false and their m_prepared is not set here.
  if (g_prepared.exchange(true)) return false;
  m_prepared = true;
  SYSTEMTIME now{};
  GetSystemTime(&now);
  const int megabytes = QueryMegabytesWaiting();
  SetFigures(WholeDaysBetween(m_settings.lastBackup, now), megabytes);
  return IsDue();
}

INT_PTR CBackupRemindDlg::RunWizard(CWnd* parent) {
  CBackupWizard wizard(m_settings, parent);
  return wizard.DoModal();
}

bool CBackupRemindDlg::ShowIfDue(CWnd* mainWindow) {
  // Checks that Prepare ran on this object; whether a reminder is due is what Prepare returned.
  if (!m_prepared) return false;
  if (m_settings.firstRemind) {
    RunWizard(mainWindow);
    // Cleared whatever the wizard's result, so the introduction is not repeated. If reminding was
    // switched off in it, the dialog is not shown.
    m_settings.firstRemind = 0;
    if (m_settings.RemindingOff()) return false;
  }
  m_pParentWnd = mainWindow;
  return DoModal() == IDOK;
}

BOOL CBackupRemindDlg::OnInitDialog() {
  CTessoDlg::OnInitDialog();
  CString interval;
  GetDlgItemText(kInterval, interval);
  CString text;
  // The same minimum of 5 days as in OnOK, so that the text names the interval that will be used.
  text.Format(interval.GetString(), std::max(m_settings.regTimeInterval, 5));
  SetDlgItemText(kInterval, text);
  if (CWnd* icon = GetDlgItem(kInfoIcon))
    icon->SendMessage(STM_SETICON, reinterpret_cast<WPARAM>(::LoadIcon(nullptr, IDI_INFORMATION)), 0);
  UpdateData(FALSE);
  CenterWindow();
  return TRUE;
}

void CBackupRemindDlg::DoDataExchange(CDataExchange* dx) {
  DDX_Text(dx, kInformation, m_information);
  DDX_Radio(dx, kBackupNow, m_choice);
}

BOOL CBackupRemindDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  // A zero lParam lets the command through when it does not come from a control.
  if (LOWORD(wParam) == kSettings && (HIWORD(wParam) == BN_CLICKED || lParam == 0)) {
    RunWizard(nullptr);
    if (m_settings.RemindingOff()) EndDialog(IDCANCEL);
    return TRUE;
  }
  return CTessoDlg::OnCommand(wParam, lParam);
}

void CBackupRemindDlg::OnOK() {
  if (!UpdateData(TRUE)) return;
  switch (m_choice) {
    case kChoiceBackup:
      // The one choice that makes ShowIfDue return true.
      EndDialog(IDOK);
      return;
    case kChoiceNextStart:
      m_settings.noRemind = 0;
      break;
    case kChoiceInterval:
      // Counted from the last backup, like m_days: on day 10 an interval of 7 gives 17, and an
      // interval of 3 is raised to 5 and gives 15.
      m_settings.noRemind = m_days + std::max(m_settings.regTimeInterval, 5);
      break;
    case kChoiceNever:
      // With both limits at 0, IsReminderDue can no longer return true.
      m_settings.regTimeInterval = 0;
      m_settings.sizeLimit = 0;
      break;
    default:
      break;
  }
  EndDialog(IDCANCEL);
}
