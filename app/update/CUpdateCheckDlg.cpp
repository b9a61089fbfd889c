/*
 * Asks the reminder question and acts on the answer. RunUpdateReminder is the entry: it checks the
 * settings, shows the dialog, stores the answer and, on OK, runs the update command. The dialog
 * stores the chosen interval itself while it closes, but leaves the check box in a member, which
 * RunUpdateReminder reads once DoModal has returned.
 */
#include "app/update/CUpdateCheckDlg.h"

#include "app/core/CKestruneApp.h"
#include "app/update/OnlineUpdateCheck.h"
#include "app/update/UpdateReminder.h"
#include "app/update/VersionCheck.h"
#include "platform/kernel/Time.h"
#include "platform/mfc/DataExchange.h"
#include "platform/user/ResourceTable.h"

namespace {

using lumira::user::ResourceTable;

constexpr int kUpdateCheckUnnamed = 0xFFFF;

// The order must match ReminderIntervalDays, which turns the list position into days: position 1
// shows "7 days" and is stored as 7. A list that sorted its entries would break this too.
constexpr struct {
  UINT stringId;
  const char* text;
} kIntervals[] = {{62151, "2 days"}, {62152, "7 days"}, {62153, "14 days"}, {62154, "30 days"}};

ReminderDate Today() {
  SYSTEMTIME now{};
  GetLocalTime(&now);
  return ReminderDate{now.wDay, now.wMonth, now.wYear};
}

}  // namespace

CUpdateCheckDlg::CUpdateCheckDlg(CKestruneApp& app, CWnd* parent) : CTessoDlg(kTemplateId, parent), m_app(app) {
  SetHelpName("UpdateCheck");
}

BOOL CUpdateCheckDlg::OnInitDialog() {
  CTessoDlg::OnInitDialog();
  CString question;
  GetDlgItemText(kQuestionTextId, question);
  // The template's text is a format with one place for the product's name;
  // any other conversion in it is shown as it stands.
  const int place = question.Find("%s");
  if (place >= 0) {
    question = question.Left(place) + m_app.GetProductName() + question.Mid(place + 2);
    SetDlgItemText(kQuestionTextId, question);
  }
  if (m_intervals.GetSafeHwnd()) {
    m_intervals.ResetContent();
    for (const auto& interval : kIntervals) {
      CString text;
      if (!text.LoadString(interval.stringId)) text = interval.text;
      m_intervals.AddString(text.Left(49));
    }
  }
  m_intervalPosition = 3;
  // Comes after the list is filled, because DDX_CBIndex can select only an entry that exists;
  // position 3 is "30 days".
  UpdateData(FALSE);
  return TRUE;
}

void CUpdateCheckDlg::DoDataExchange(CDataExchange* dx) {
  CTessoDlg::DoDataExchange(dx);
  DDX_Control(dx, kIntervalListId, m_intervals);
  DDX_CBIndex(dx, kIntervalListId, m_intervalPosition);
  DDX_Check(dx, kNeverCheckId, m_neverCheck);
}

// The leading :: picks the free function; the bare name would find this member, which takes no
// arguments.
void CUpdateCheckDlg::StoreReminderInterval() { ::StoreReminderInterval(m_app, m_intervalPosition); }

void CUpdateCheckDlg::OnOK() {
  UpdateData(TRUE);
  StoreReminderInterval();
  CTessoDlg::OnOK();
}

void CUpdateCheckDlg::OnCancel() {
  // The controls must be read before the base class ends the dialog. Cancelling does not transfer
  // them by itself, so without this call the interval and the check box would be lost.
  UpdateData(TRUE);
  StoreReminderInterval();
  CTessoDlg::OnCancel();
}

bool RunUpdateReminder(CKestruneApp& app, CWnd* parent, bool startedWithInstructionFile) {
  // Without a version file there is nothing to check, so nothing to remind
  // of: the check is the user's to turn on.
  if (app.GetSettingString(kVersionFileSection, kVersionFileKey, "").IsEmpty()) return false;
  // Taken once, so the day that was judged is also the day stored, even if the dialog stays open
  // past midnight.
  const ReminderDate today = Today();
  if (!IsUpdateReminderDue(app, today, startedWithInstructionFile)) return false;
  CUpdateCheckDlg dialog(app, parent);
  const bool check = dialog.DoModal() == IDOK;
  StoreReminderAnswer(app, dialog.GetNeverCheck() != 0, today);
  if (check) RunUpdateCommand(app, parent);
  return true;
}
