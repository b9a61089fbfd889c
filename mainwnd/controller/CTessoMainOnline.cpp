// The controller's side of the online album service: what a selection or
// the album hands to the service, the usage counters of the uploads, and
// the service's news after an upload, asked at most once a calendar day.

#include <string>
#include <vector>

#include "app/update/UpdateReminder.h"
#include "browser/lists/CFilesListbox.h"
#include "files/arrays/CFileInfoArray.h"
#include "files/model/CFileInfo.h"
#include "files/model/MediaTypes.h"
#include "foundation/text/ProgramText.h"
#include "foundation/usage/CCRMInt.h"
#include "foundation/usage/NamedUsageCounter.h"
#include "mainwnd/controller/CTessoMain.h"
#include "mainwnd/window/CKestruneDlg.h"
#include "mainwnd/window/IMainWindowHost.h"
#include "mainwnd/window/IOnlineCommands.h"
#include "platform/files/PathConversion.h"
#include "platform/kernel/Time.h"
#include "platform/user/User.h"
#include "ui/info/InfoMessageBox.h"

namespace {

constexpr unsigned kOnlineCategory = 19;
constexpr char kNewsSection[] = "Services";
constexpr int kAlbumHint = 3;

CCRMInt& OnlineCounter(const char* name) { return NamedUsageCounter(kOnlineCategory, name); }

}  // namespace

std::vector<std::string> CTessoMain::OnlineMediaFiles(const CFileInfoArray& records) {
  // Folders, play lists and unknown files have no media class: they do not
  // go.
  std::vector<std::string> files;
  for (int i = 0; i < records.GetCount(); ++i) {
    const CFileInfo* record = records.GetAt(i);
    std::string path;
    if (record && GetMediaClassOfType(record->GetType()) != 0 && platform::ToLinuxPath(record->GetPath(), path))
      files.push_back(path);
  }
  return files;
}

bool CTessoMain::UploadToWLB(const std::vector<std::string>& files, int mode, DWORD flags) {
  IOnlineCommands* online = GetOnlineCommands();
  if (!online || files.empty() || (mode != kAlbumUpload && mode != kPrintOrder)) return false;
  CKestruneDlg* window = CKestruneDlg::GetMainDlg();
  CWnd* parent = window && window->GetSafeHwnd() ? window : nullptr;
  std::vector<std::string> sent;
  // Orders print pictures; the album takes every medium the service takes.
  for (const std::string& file : files)
    if (mode == kAlbumUpload || GetMediaClassOfType(GetFileTypeOfExtension(file.c_str())) == MediaClassPicture)
      sent.push_back(file);
  if (sent.empty()) {
    InfoMessageBox(ProgramText(64515, "The selected files are in a format not supported by the Online Album.")
                       .GetString(),
                   0, MB_OK | MB_ICONINFORMATION, IDOK, parent, nullptr);
    return false;
  }
  const bool arrived = mode == kAlbumUpload ? online->SendToAlbum(sent, parent)
                                            : online->SendOrder(sent, (flags & kPhotoBookFlags) == kPhotoBookFlags, parent);
  ++OnlineCounter(mode == kPrintOrder ? "UseQJX" : "UseWLB");
  OnlineCounter(mode == kPrintOrder ? "QJXExports" : "WLBExports") += static_cast<UINT>(sent.size());
  if (arrived) CheckWLBNews(false);
  return arrived;
}

bool CTessoMain::UploadAlbumToWLB(int mode, DWORD flags) {
  CKestruneDlg* window = CKestruneDlg::GetMainDlg();
  CFileInfoArray records;
  if (auto* album = dynamic_cast<CFilesListbox*>(GetListbox(kAlbumList)))
    album->CollectSelectedFileInfos(records, FALSE, TRUE, TRUE, FALSE);
  if (records.GetCount() == 0) {
    if (window) window->ShowSelectionHint(kAlbumHint, false);
    return false;
  }
  return UploadToWLB(OnlineMediaFiles(records), mode, flags);
}

void CTessoMain::ShowWLBOverview() {
  CKestruneDlg* window = CKestruneDlg::GetMainDlg();
  if (IOnlineCommands* online = GetOnlineCommands()) online->ShowOverview(window);
}

void CTessoMain::CheckWLBNews(bool flag) {
  SYSTEMTIME now{};
  GetLocalTime(&now);
  CheckWLBNews(flag, now.wDay, now.wMonth, now.wYear);
}

void CTessoMain::CheckWLBNews(bool flag, int day, int month, int year) {
  (void)flag;
  IMainWindowHost* host = GetMainWindowHost();
  if (!host) return;
  // The dates are compared as dates: a sum of days, months and years
  // weighted by 365 and 31 meets the stored one again on other days.
  const ReminderDate today{day, month, year};
  const ReminderDate last{host->GetSettingInt(kNewsSection, "LastCheckDay", 0),
                          host->GetSettingInt(kNewsSection, "LastCheckMonth", 0),
                          host->GetSettingInt(kNewsSection, "LastCheckYear", 0)};
  if (DaysSinceLastCheck(today, last) == 0) return;
  IOnlineCommands* online = GetOnlineCommands();
  if (!online) return;
  online->RefreshNews();
  host->WriteSettingInt(kNewsSection, "LastCheckDay", day);
  host->WriteSettingInt(kNewsSection, "LastCheckMonth", month);
  host->WriteSettingInt(kNewsSection, "LastCheckYear", year);
}
