#include "burn/backup/CBackupSimpleDlg.h"

#include <algorithm>

#include "burn/backup/CBackupInfoListbox.h"
#include "burn/backup/CBackupPostSimpleDlg.h"
#include "burn/backup/CBackupStatus.h"
#include "burn/backup/CYVBackupItem.h"
#include "files/arrays/CFileInfoArray.h"
#include "files/manager/CQuestionBox.h"
#include "files/model/CFileInfo.h"
#include "platform/kernel/Time.h"
#include "platform/mfc/CWinThread.h"
#include "platform/mfc/DataExchange.h"
#include "platform/user/CommonControls.h"
#include "platform/user/Controls.h"
#include "platform/user/ResourceTable.h"

namespace {

using lumira::user::ResourceTable;

// A creation time as the local calendar day, comparable as one number.
int LocalDay(const FILETIME& time) {
  FILETIME local{};
  SYSTEMTIME day{};
  if (!FileTimeToLocalFileTime(&time, &local) || !FileTimeToSystemTime(&local, &day)) return 0;
  return day.wYear * 10000 + day.wMonth * 100 + day.wDay;
}

int Day(const SYSTEMTIME& time) { return time.wYear * 10000 + time.wMonth * 100 + time.wDay; }

SYSTEMTIME LocalTimeOf(const FILETIME& time) {
  FILETIME local{};
  SYSTEMTIME out{};
  FileTimeToLocalFileTime(&time, &local);
  FileTimeToSystemTime(&local, &out);
  return out;
}

bool IsFile(CYVBackupItem* item) { return item && !item->IsFolder(); }

}  // namespace

CBackupSimpleDlg::CBackupSimpleDlg(BackupBurner burner, CWnd* parent)
    : CRVTessoDialog(kTemplateId, parent), m_burner(std::move(burner)) {
  SetHelpName("BackupSimple");
  m_cdFormat = ResourceText(kBackupCdText, "%i CD");
  m_dvdFormat = ResourceText(kBackupDvdText, "%i DVD");
}

CBackupSimpleDlg::~CBackupSimpleDlg() {
  if (!m_list) return;
  if (m_list->GetSafeHwnd()) m_list->DestroyWindow();
  m_list->Release();
}

void CBackupSimpleDlg::RegisterControls() {
  RegisterControl("IDOK", IDOK, nullptr, this);
  RegisterControl("IDCANCEL", IDCANCEL, nullptr, this);
  RegisterControl("IDC_EXPERT", kAdvanced, nullptr, this);
  RegisterControl("IDC_DATETIMEPICKER1", kFromDate, nullptr, this);
  RegisterControl("IDC_DATETIMEPICKER2", kToDate, nullptr, this);
  RegisterControl("IDC_INFORMATION", kInformation, nullptr, this);
  RegisterControl("IDC_STATIC2", kFrom, nullptr, this);
  RegisterControl("IDC_STATIC3", kTo, nullptr, this);
  RegisterControl("IDC_STATIC4", kClickOk, nullptr, this);
  RegisterControl("IDC_STATIC5", kMegabytes, nullptr, this);
  RegisterControl("IDC_CHECK1", kDateRange, nullptr, this);
  RegisterControl("IDC_BURN_DATA", kCd, nullptr, this);
  RegisterControl("IDC_BURN_DATA_DVD", kDvd, nullptr, this);
  RegisterControl("IDC_FOLDER_COMPLETE", kCompleteFolders, nullptr, this);
}

BOOL CBackupSimpleDlg::OnInitDialog() {
  CRVTessoDialog::OnInitDialog();
  m_list = new CBackupInfoListbox;
  m_list->AddRef();
  // The tree outlives this dialog when "Advanced" hands it on, so it hangs
  // on the main window (or the caller's window).
  CWnd* owner = AfxGetMainWnd() && AfxGetMainWnd()->GetSafeHwnd() ? AfxGetMainWnd() : m_pParentWnd;
  if (!owner || !owner->GetSafeHwnd()) owner = this;
  const RECT place{0, 0, 500, 500};
  // The tree only counts and collects here; it is never seen.
  m_list->CreateWithView(owner, CBackupInfoListbox::kListId, place, 0, 0, 0);
  if (m_list->GetSafeHwnd()) m_list->ShowWindow(SW_HIDE);
  if (CWnd* control = m_list->GetControlWindow()) control->ShowWindow(SW_HIDE);
  if (!m_list->GetSafeHwnd() || !m_list->FillFromDatabase()) {
    AskQuestion(ResourceText(kNothingToBackUpText, "No files have been imported or changed since the last backup."),
                MB_OK | MB_ICONINFORMATION);
    EndDialog(IDCANCEL);
    return TRUE;
  }
  int files = 0;
  uint64_t bytes = 0;
  bool first = true;
  FILETIME earliest{}, latest{};
  for (CYVBackupItem* item = m_list->First(); item; item = m_list->Next(item)) {
    if (!IsFile(item)) continue;
    ++files;
    bytes += item->GetSize();
    CFileInfo* record = item->GetFileInfo(TRUE);
    if (!record) continue;
    const FILETIME created = *record->GetCreationTime();
    if (first || CompareFileTime(&created, &earliest) < 0) earliest = created;
    if (first || CompareFileTime(&created, &latest) > 0) latest = created;
    first = false;
  }
  m_fromDate = LocalTimeOf(earliest);
  m_toDate = LocalTimeOf(latest);
  UpdateData(FALSE);
  UpdateSizes();
  CString format;
  GetDlgItemText(kInformation, format);
  CString text;
  text.Format(format.GetString(), files, BackupMegabytes(bytes));
  SetDlgItemText(kInformation, text);
  CenterWindow();
  return TRUE;
}

void CBackupSimpleDlg::ExchangeDates(bool save) {
  if (!GetSafeHwnd()) return;
  const UINT message = save ? DTM_GETSYSTEMTIME : DTM_SETSYSTEMTIME;
  const WPARAM flag = save ? 0 : GDT_VALID;
  ::SendDlgItemMessage(m_hWnd, kFromDate, message, flag, reinterpret_cast<LPARAM>(&m_fromDate));
  ::SendDlgItemMessage(m_hWnd, kToDate, message, flag, reinterpret_cast<LPARAM>(&m_toDate));
}

void CBackupSimpleDlg::DoDataExchange(CDataExchange* dx) {
  DDX_Check(dx, kDateRange, m_dateRange);
  DDX_Check(dx, kCompleteFolders, m_completeFolders);
  DDX_Radio(dx, kCd, m_discKind);
  ExchangeDates(dx->m_bSaveAndValidate);
}

void CBackupSimpleDlg::ApplyDateFilter() {
  if (!m_list) return;
  const int from = Day(m_fromDate), to = Day(m_toDate);
  for (CYVBackupItem* item = m_list->First(); item; item = m_list->Next(item)) {
    if (item->IsFolder()) {
      item->SetAction(CYVBackupItem::kNoAction);
      continue;
    }
    int action = CYVBackupItem::kBurnNow;
    CFileInfo* record = item->GetFileInfo(TRUE);
    if (m_dateRange && record) {
      const int day = LocalDay(*record->GetCreationTime());
      if (day < from || day > to) action = CYVBackupItem::kRemindLater;
    }
    item->SetAction(action);
  }
}

void CBackupSimpleDlg::UpdateSizes() {
  UpdateData(TRUE);
  if (CWnd* from = GetDlgItem(kFromDate)) from->EnableWindow(m_dateRange);
  if (CWnd* to = GetDlgItem(kToDate)) to->EnableWindow(m_dateRange);
  ApplyDateFilter();
  uint64_t size = 0;
  if (m_list) m_list->GetSizeToBurn(size, m_completeFolders != 0);
  SetBackupDiscTexts(*this, m_cdFormat, m_dvdFormat, size);
  CString line;
  line.Format("-> %i MBytes", BackupMegabytes(size));
  SetDlgItemText(kMegabytes, line);
}

BOOL CBackupSimpleDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam);
  const bool clicked = HIWORD(wParam) == BN_CLICKED;
  if (clicked && (id == kDateRange || id == kCompleteFolders)) {
    UpdateSizes();
    return TRUE;
  }
  if (clicked && id == kAdvanced) {
    EndDialog(kAdvanced);
    return TRUE;
  }
  return CRVTessoDialog::OnCommand(wParam, lParam);
}

BOOL CBackupSimpleDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  const auto* header = reinterpret_cast<const NMHDR*>(lParam);
  if (header && (header->idFrom == static_cast<UINT_PTR>(kFromDate) || header->idFrom == static_cast<UINT_PTR>(kToDate)) &&
      (header->code == DTN_CLOSEUP || header->code == DTN_DATETIMECHANGE)) {
    UpdateSizes();
    return TRUE;
  }
  return CRVTessoDialog::OnNotify(wParam, lParam, result);
}

void CBackupSimpleDlg::OnOK() {
  if (!UpdateData(TRUE) || !m_list) return;
  ApplyDateFilter();
  const bool complete = m_completeFolders != 0;
  CFileInfoArray files;
  if (m_list->CollectFilesToBurn(files, complete) && files.GetCount() > 0)
    BurnBackupDisc(*this, files, m_discKind == 1, m_burner);

  if (complete) {
    // A folder that held a file burned now was burned whole.
    for (CYVBackupItem* item = m_list->First(); item; item = m_list->Next(item)) {
      if (!item->IsFolder()) continue;
      for (CYVBackupItem* child = m_list->FirstChild(item); child; child = m_list->NextSibling(child))
        if (IsFile(child) && child->GetAction() == CYVBackupItem::kBurnNow) {
          m_list->SetActionRecursive(item, CYVBackupItem::kBurnNow);
          break;
        }
    }
  }
  int remaining = 0;
  uint64_t bytes = 0;
  for (CYVBackupItem* item = m_list->First(); item; item = m_list->Next(item))
    if (IsFile(item) && item->GetAction() != CYVBackupItem::kBurnNow) {
      ++remaining;
      bytes += item->GetSize();
    }
  if (remaining >= 1) {
    const int action = AskAboutRemaining(remaining, BackupMegabytes(bytes));
    if (action != CYVBackupItem::kRemindLater && action != CYVBackupItem::kNoAction) {
      for (CYVBackupItem* item = m_list->First(); item; item = m_list->Next(item)) {
        if (item->IsFolder())
          item->SetAction(CYVBackupItem::kNoAction);
        else if (item->GetAction() != CYVBackupItem::kBurnNow)
          item->SetAction(action);
      }
      m_list->StoreActions();
    }
  }
  EndDialog(IDOK);
}

int CBackupSimpleDlg::AskAboutRemaining(int files, int megabytes) {
  CBackupPostSimpleDlg question(files, megabytes, this);
  return question.DoModal() == IDOK ? question.GetChosenAction() : CYVBackupItem::kRemindLater;
}
