/*
 * Carries out the online part of an update, in two variants that both begin with the connection
 * question and end there if it is declined. Both then count the database and write the usage
 * statistics. RunOnlineUpdateCheck goes on to compare the version file and show the result, while
 * RunUpdateCommand opens the patch page and compares nothing. A wish to restart is only reported
 * to the caller through the return value.
 */
#include "app/update/OnlineUpdateCheck.h"

#include "app/core/CKestruneApp.h"
#include "app/weblinks/WebLinks.h"
#include "foundation/usage/CCRMDataManager.h"
#include "platform/kernel/Errors.h"
#include "platform/user/User.h"
#include "ui/dialogs/CConnectDialog.h"
#include "ui/info/InfoBoxFlags.h"
#include "ui/info/InfoMessageBox.h"

OnlineUpdateAnswer RunOnlineUpdateCheck(CWnd* parent, const std::string& source, const std::string& running,
                                        const VersionCheckOptions& options) {
  CConnectDialog ask(parent);
  if (ask.DoModal() != IDOK) return OnlineUpdateAnswer::kCancelled;
  // The statistics are brought up to date before going online, the size of
  // the collection with them.
  CCRMDataManager* statistics = CCRMDataManager::GetInstance();
  statistics->CountDatabase();
  statistics->WriteStatistics(false);
  const VersionCheckResult result = CheckVersionFile(source, running, options);
  const std::string text = DescribeVersionCheck(result, running, source);
  // Everything but a newer version ends in a plain OK box: kCurrent with the information icon, and
  // not configured, unreachable or unreadable with the warning icon.
  if (result.outcome != VersionCheckResult::Outcome::kNewer) {
    const UINT icon = result.outcome == VersionCheckResult::Outcome::kCurrent ? MB_ICONINFORMATION : MB_ICONWARNING;
    InfoMessageBox(text.c_str(), 0, MB_OK | icon, -1, parent, kUpdateAnswerCaption);
    return OnlineUpdateAnswer::kChecked;
  }
  return InfoMessageBox(text.c_str(), 0, MB_YESNO | MB_ICONQUESTION, -1, parent, kUpdateAnswerCaption) == IDYES
             ? OnlineUpdateAnswer::kRestartWanted
             : OnlineUpdateAnswer::kChecked;
}

bool OpenPatchPage(CKestruneApp& app) {
  char page[2048] = "";
  app.GetInstallSettingToBuffer(kPatchPageSection, kPatchPageKey, kDefaultPatchPage, page, sizeof page);
  // OpenWithDesktop passes on whatever it is given, local paths included, so the setting's text
  // has to be tested here first.
  if (!IsOpenableWebAddress(page)) {
    OutputDebugString("update: the patch page is not an http or https address; not opened\n");
    return false;
  }
  return OpenWithDesktop(page);
}

OnlineUpdateAnswer RunUpdateCommand(CKestruneApp& app, CWnd* parent) {
  CConnectDialog ask(parent);
  if (ask.DoModal() != IDOK) return OnlineUpdateAnswer::kCancelled;
  CCRMDataManager* statistics = CCRMDataManager::GetInstance();
  statistics->CountDatabase();
  statistics->WriteStatistics(false);
  // The result is not used: kChecked tells that the user agreed, not that a browser started.
  OpenPatchPage(app);
  return OnlineUpdateAnswer::kChecked;
}
