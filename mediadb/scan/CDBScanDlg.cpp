/*
 * Lets the user pick a folder and scan options, remembers both and queues a scan of that folder.
 * The constructor loads the saved choices into members, Init later copies them into the controls
 * once the window exists, and OK reads them back, saves them and posts the job. OK and Cancel do
 * not close the dialog themselves: they post a code to the window given to Init, which decides
 * what happens next. Data exchange runs in both directions, so the controls must be read before
 * the members are used or written back.
 */
#include "mediadb/scan/CDBScanDlg.h"

#include "files/manager/CTavikQZ.h"
#include "files/model/CFileInfo.h"
#include "foundation/config/CConfigurationManager.h"
#include "foundation/paths/CTessoPath.h"
#include "foundation/settings/CRegCString.h"
#include "foundation/settings/CRegEnum.h"
#include "foundation/usage/CCRMDataManager.h"
#include "foundation/usage/CCRMInt.h"
#include "mediadb/handler/CDatabaseHandler.h"
#include "mediadb/handler/DbRef.h"
#include "mediadb/scan/MediascanProgress.h"
#include "platform/gdi/Gdi.h"
#include "platform/mfc/DataExchange.h"
#include "platform/user/Controls.h"
#include "platform/user/ResourceTable.h"
#include "platform/user/User.h"
#include "rvdba/mapping/IRVDBDirectory.h"
#include "ui/folders/ChooseFolder.h"

namespace {

using lumira::user::ResourceTable;

constexpr DWORD kUserSettingsFlag = 4;
constexpr UINT kUsageCategory = 5;
constexpr int kBrowseIconId = 861;

// Without a configuration manager the program counts as having no profiles.
bool WorksWithUserProfiles() {
  CConfigurationManager* configuration = GetConfigurationManager();
  return configuration && configuration->GetProfileMode() != 0;
}

CRegCString& LastAddedDir() {
  static CRegCString setting("RVDBA", "LastAddedDir", "", kUserSettingsFlag);
  return setting;
}

void Count(const char* name) {
  CCRMInt counter(kUsageCategory, name);
  ++counter;
}

}  // namespace

CRegEnum<CMSM_File::EScanOpts>& LastScanFlagsSetting() {
  static CRegEnum<CMSM_File::EScanOpts> setting("RVDBA", "LastScanFlags", kUserSettingsFlag);
  setting.SetDefault(static_cast<CMSM_File::EScanOpts>(CDBScanDlg::kDefaultScanFlags));
  return setting;
}

CDBScanDlg::CDBScanDlg(CWnd* parent) : CRVTessoDialog(kTemplateId, parent) {
  SetHelpName("DB_Scan");
  // Read afresh: another page may have changed them since.
  CRegCString& lastDir = LastAddedDir();
  lastDir.Load();
  m_path = lastDir;
  auto& flags = LastScanFlagsSetting();
  flags.Load();
  const UINT options = flags.GetValue();
  // The option bits are spread over separate ints of 0 or 1, the form DDX_Check exchanges with a
  // check box. CollectOptions puts them together again.
  m_scanSubfolders = (options & CMSM_File::ScanSubfolders) ? 1 : 0;
  m_monitorFolder = (options & CMSM_File::MonitorFolder) ? 1 : 0;
  m_shareForAllUsers = (options & CMSM_File::ShareForAllUsers) ? 1 : 0;
  m_analyseSound = (options & CMSM_File::AnalyseSound) ? 1 : 0;
  m_analyseTempo = (options & CMSM_File::AnalyseTempo) ? 1 : 0;
  m_analyseVolume = (options & CMSM_File::AnalyseVolume) ? 1 : 0;
  TheDatabaseHandler().EnsureOpen();
}

CDBScanDlg::~CDBScanDlg() {
  if (m_browseIcon) ::DestroyIcon(m_browseIcon);
}

void CDBScanDlg::RegisterControls() {
  RegisterControl("IDC_STATIC_ICON", kIconId, nullptr, nullptr);
  RegisterControl("IDC_STATIC1", kExplanationId, nullptr, nullptr);
  RegisterControl("IDC_STATIC2", 5317, nullptr, nullptr);
  RegisterControl("IDC_STATIC3", 5318, nullptr, nullptr);
  RegisterControl("IDC_STC_BOX1", 5867, nullptr, nullptr);
  RegisterControl("IDC_STC_BOX2", 5868, nullptr, nullptr);
  RegisterControl("IDC_STC_BOX3", 5869, nullptr, nullptr);
  RegisterControl("IDC_STC_TXT1", 5830, nullptr, nullptr);
  RegisterControl("IDC_STC_TXT2", 5832, nullptr, nullptr);
  RegisterControl("IDC_STC_TXT3", 5834, nullptr, nullptr);
  RegisterControl("IDC_STC_TXT4", 5835, nullptr, nullptr);
  RegisterControl("IDC_STC_TXT5", 5836, nullptr, nullptr);
  RegisterControl("IDC_EDIT1", kPathId, nullptr, nullptr);
  RegisterControl("IDC_BUTTON1", kBrowseId, nullptr, nullptr);
  RegisterControl("IDC_BUTTON4", kSubfoldersId, nullptr, nullptr);
  RegisterControl("IDC_BUTTON5", kMonitorId, nullptr, nullptr);
  RegisterControl("IDC_BUTTON6", kSoundId, nullptr, nullptr);
  RegisterControl("IDC_BUTTON7", kTempoId, nullptr, nullptr);
  RegisterControl("IDC_BUTTON8", kVolumeId, nullptr, nullptr);
  RegisterControl("IDOK", IDOK, nullptr, nullptr);
  RegisterControl("IDCANCEL", IDCANCEL, nullptr, nullptr);
  RegisterControl("IDC_MAKE_PUBLIC", kAllUsersId, nullptr, nullptr);
}

// UpdateData(TRUE) runs this to copy the controls into the members, UpdateData(FALSE) to copy the
// members into the controls.
void CDBScanDlg::DoDataExchange(CDataExchange* dx) {
  CRVTessoDialog::DoDataExchange(dx);
  DDX_Text(dx, kPathId, m_path);
  DDX_Check(dx, kSubfoldersId, m_scanSubfolders);
  DDX_Check(dx, kMonitorId, m_monitorFolder);
  DDX_Check(dx, kSoundId, m_analyseSound);
  DDX_Check(dx, kTempoId, m_analyseTempo);
  DDX_Check(dx, kVolumeId, m_analyseVolume);
  DDX_Check(dx, kAllUsersId, m_shareForAllUsers);
}

BOOL CDBScanDlg::OnInitDialog() {
  CRVTessoDialog::OnInitDialog();
  if (CWnd* cancel = GetDlgItem(IDCANCEL)) cancel->ShowWindow(SW_HIDE);
  return TRUE;
}

// Takes effect once, and only after the window has been created; a call made too early changes
// nothing and can be repeated.
void CDBScanDlg::Init(const char* programName, const char* initialPath, HWND notifyWindow, UINT notifyMessage) {
  if (m_initialised || !m_hWnd) return;
  m_initialised = 1;
  m_notifyWindow = notifyWindow;
  m_notifyMessage = notifyMessage;
  // The remembered folder wins; the caller's path is used only when none was saved.
  if (m_path.IsEmpty() && initialPath && *initialPath) m_path = initialPath;
  m_programName = programName ? programName : "";
  m_browseIcon = ::LoadIcon(nullptr, MAKEINTRESOURCE(kBrowseIconId));
  if (m_browseIcon) SendDlgItemMessage(kBrowseId, BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(m_browseIcon));
  CString explanation;
  GetDlgItemText(kExplanationId, explanation);
  // The label's own text is the format string. It is replaced only if it holds the placeholder, so
  // a label without one keeps its wording.
  if (explanation.Find("%s") >= 0) {
    CString text;
    text.Format(explanation, m_programName.GetString());
    SetDlgItemText(kExplanationId, text);
  }
  // CollectOptions tests the same condition, so a saved tick in the hidden box has no effect.
  if (CWnd* allUsers = GetDlgItem(kAllUsersId)) allUsers->ShowWindow(WorksWithUserProfiles() ? SW_SHOW : SW_HIDE);
  // Comes last, so that the path chosen above reaches the edit field together with the ticks.
  UpdateData(FALSE);
}

void CDBScanDlg::OnBrowse() {
  // Picks up the typed path and the current ticks first; otherwise the UpdateData(FALSE) at the
  // end would overwrite them with old values. Trailing backslashes are then dropped, so
  // "D:\Music\\" becomes "D:\Music".
  UpdateData(TRUE);
  while (m_path.GetLength() > 0 && m_path[m_path.GetLength() - 1] == '\\') m_path.Delete(m_path.GetLength() - 1);
  // The picker works on a copy, so cancelling it keeps the path that was there.
  CString chosen = m_path;
  if (ChooseFolder(this, "Select a folder...", nullptr, chosen)) m_path = chosen;
  UpdateData(FALSE);
}

// Works on the members, so UpdateData(TRUE) has to run before it. With only subfolders and tempo
// ticked the result is ScanSubfolders | AnalyseTempo.
UINT CDBScanDlg::CollectOptions(bool countUsage) {
  UINT options = 0;
  if (m_scanSubfolders) options |= CMSM_File::ScanSubfolders;
  if (m_monitorFolder) options |= CMSM_File::MonitorFolder;
  if (m_shareForAllUsers && WorksWithUserProfiles()) options |= CMSM_File::ShareForAllUsers;
  const struct {
    int checked;
    UINT option;
    const char* counter;
  } analyses[] = {
      {m_analyseSound, CMSM_File::AnalyseSound, "ScanOndrel"},
      {m_analyseTempo, CMSM_File::AnalyseTempo, "ScanTempo"},
      {m_analyseVolume, CMSM_File::AnalyseVolume, "ScanLoudness"},
  };
  for (const auto& analysis : analyses) {
    if (!analysis.checked) continue;
    options |= analysis.option;
    // Counted per ticked analysis, and only when the caller asks for it.
    if (countUsage) Count(analysis.counter);
  }
  return options;
}

// True tells OnOK to report success: either a job was queued or the folder could not be read.
// False means that the job had no use for a progress display and was not queued.
bool CDBScanDlg::AddFolder(UINT options) {
  CFileInfo* record = new CFileInfo;
  // A new record starts without a reference, so this takes the first; both ways out of the
  // function have to release it.
  record->AddRef();
  CTavikQZ* files = GetTavikQZ();
  if (!files || !files->ReadFileInfoFromDisk(CTessoPath(m_path), record, FALSE, nullptr, nullptr)) {
    // A folder that does not exist changes nothing; the page still reports OK.
    record->Release();
    return true;
  }
  if (options & CMSM_File::ShareForAllUsers) TheDatabaseHandler().SetPrivate(record, FALSE, nullptr);
  if (options & CMSM_File::MonitorFolder) {
    // If a step of this block fails, the folder is not committed as watched, but the scan below
    // still goes ahead.
    DbRef<rvdba::IRVDBDirectory> directory;
    int flags = 0;
    if (!DbFailed(rvdba::RVDBCreateDirectory(directory.Put(), record->GetPath())) && directory &&
        !DbFailed(directory->GetDirectoryFlags(&flags)) && !DbFailed(directory->SetFlags(kWatchedFolderFlag)))
      directory->Commit();
  }
  // The job is given the path from the record, so it has to be created before the record is
  // released.
  auto* job = new CMSM_Dir(record->GetPath(), options | CMSM_File::UserRequest, 1);
  record->Release();
  // This reference keeps the job valid through the calls below, whatever the queue does with its
  // own.
  job->AddRef();
  const bool wanted = job->WantsProgress() != 0;
  if (wanted) PostScanJob(job, kJobPriority);
  job->Release();
  return wanted;
}

void CDBScanDlg::OnOK() {
  // Must come first, because the path and the options below are taken from the members.
  UpdateData(TRUE);
  CRegCString& lastDir = LastAddedDir();
  // Assigns through the CString base, which changes the text only; the Save that follows stores
  // it.
  static_cast<CString&>(lastDir) = m_path;
  lastDir.Save();
  if (CCRMDataManager::HasInstance()) CCRMDataManager::GetInstance()->GetImportState().EndTrace1();
  const UINT options = CollectOptions(true);
  auto& flags = LastScanFlagsSetting();
  // Reloaded so that the comparison is with the value stored now, not the one read when the dialog
  // was constructed. Listeners hear of it only when the options differ.
  flags.Load();
  if (static_cast<UINT>(flags.GetValue()) != options) {
    flags.SetValue(static_cast<CMSM_File::EScanOpts>(options));
    flags.Save();
    flags.NotifyListeners(flags);
  }
  // The path and options are already saved here, even if no message follows.
  if (!AddFolder(options)) return;
  Notify(1);
}

// Code 2 means cancelled, code 1 from OnOK means accepted.
void CDBScanDlg::OnCancel() { Notify(2); }

void CDBScanDlg::Notify(WPARAM code) {
  // Posted rather than sent, so the receiver handles it only after this handler has returned to
  // the message loop. Without a window from Init nothing is reported.
  if (m_notifyWindow) ::PostMessage(m_notifyWindow, m_notifyMessage, code, 0);
}

LRESULT CDBScanDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // Only a click on the browse button is handled here; other messages, OK and Cancel among them,
  // go on to the base class.
  if (message == WM_COMMAND && LOWORD(wParam) == kBrowseId && HIWORD(wParam) == BN_CLICKED) {
    OnBrowse();
    return 0;
  }
  return CRVTessoDialog::WindowProc(message, wParam, lParam);
}
