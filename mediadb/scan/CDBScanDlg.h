#pragma once
// The page on which the user adds a folder to the media database: the
// folder and the scan options; on OK the folder-level options (shared with
// all users, watched) go to the database at once and a folder job goes to
// the media scan. The page lives inside the import dialog and tells it
// about OK (wParam 1) and Cancel (wParam 2) by a posted message; it never
// ends a modal loop itself. The last folder and options are remembered.

#include "mediadb/scan/CMediaScanMessage.h"
#include "ui/dialogs/CRVTessoDialog.h"

template <typename T>
class CRegEnum;

class CDBScanDlg : public CRVTessoDialog {
 public:
  static constexpr UINT kTemplateId = 101;
  static constexpr int kIconId = 4633;
  static constexpr int kExplanationId = 5248;
  static constexpr int kPathId = 4238;
  static constexpr int kBrowseId = 4428;
  static constexpr int kSubfoldersId = 4431;
  static constexpr int kMonitorId = 4432;
  static constexpr int kAllUsersId = 6313;
  static constexpr int kSoundId = 4433;
  static constexpr int kTempoId = 4434;
  static constexpr int kVolumeId = 4435;
  static constexpr UINT kDefaultScanFlags = CMSM_File::ScanSubfolders | CMSM_File::AnalyseSound;
  // The directory row's flag of a folder the file watcher follows.
  static constexpr int kWatchedFolderFlag = 0x10000;
  static constexpr int kJobPriority = 16;

  explicit CDBScanDlg(CWnd* parent);
  ~CDBScanDlg() override;

  // Acts once, and only once the page window exists.
  void Init(const char* programName, const char* initialPath, HWND notifyWindow, UINT notifyMessage);

  const CString& GetPath() const { return m_path; }

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  void OnOK() override;
  void OnCancel() override;
  const char* GetIniFileName() const override { return "Dialogs\\DBScanDlg.ini"; }
  void RegisterControls() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void OnBrowse();
  void Notify(WPARAM code);
  // The options of the check boxes; the shared flag only with user profiles.
  UINT CollectOptions(bool countUsage);
  // False when the folder stays excluded: nothing was posted.
  bool AddFolder(UINT options);

  HWND m_notifyWindow = nullptr;
  UINT m_notifyMessage = 0;
  CString m_path;
  int m_scanSubfolders = 0;
  int m_monitorFolder = 0;
  int m_shareForAllUsers = 0;
  int m_analyseSound = 0;
  int m_analyseTempo = 0;
  int m_analyseVolume = 0;
  CString m_programName;
  HICON m_browseIcon = nullptr;
  int m_initialised = 0;
};

// The last options of the page, one object for the program, so that
// listeners may register on it.
CRegEnum<CMSM_File::EScanOpts>& LastScanFlagsSetting();
