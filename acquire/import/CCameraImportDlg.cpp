#include "acquire/import/CCameraImportDlg.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <functional>
#include <set>

#include "acquire/backup/CTemporaryImportBackup.h"
#include "acquire/devices/DeviceListMeters.h"
#include "acquire/devices/IPortableSources.h"
#include "acquire/import/CCameraImportDBSettingsDlg.h"
#include "acquire/import/CImportConversion.h"
#include "acquire/import/CImportTabsDlg.h"
#include "acquire/import/ImportNames.h"
#include "app/core/CKestruneApp.h"
#include "browser/grouping/CGroupKeyRules.h"
#include "app/shortcuts/CActionRoutableBtn.h"
#include "app/shortcuts/CActionRoutableLB.h"
#include "files/drives/DriveFolderHelpers.h"
#include "files/paths/PathTexts.h"
#include "files/manager/IDatabaseHandler.h"
#include "files/ops/IMainWindowProgress.h"
#include "foundation/progress/IProgressDlg.h"
#include "foundation/config/CConfigurationManager.h"
#include "foundation/config/IApplicationObject.h"
#include "foundation/ini/CRVIniFile.h"
#include "foundation/text/ProgramText.h"
#include "foundation/usage/CCRMInt.h"
#include "foundation/usage/NamedUsageCounter.h"
#include "mainwnd/controller/CTessoMain.h"
#include "mainwnd/controller/IPlaybackServices.h"
#include "mainwnd/window/ICameraImportDialog.h"
#include "platform/base/CRT.h"
#include "skin/core/layout/CRVLayoutManager.h"
#include "platform/files/FileApi.h"
#include "platform/files/ShellPath.h"
#include "platform/files/Volumes.h"
#include "platform/kernel/Time.h"
#include "platform/mfc/CDC.h"
#include "platform/user/CommonControls.h"
#include "platform/user/Controls.h"
#include "platform/user/ResourceTable.h"
#include "platform/user/User.h"
#include "thumbs/thumbnail/CThumbnail.h"
#include "ui/dialogs/CNameConflictDlg.h"
#include "ui/dialogs/CWLBTabsBase.h"
#include "ui/dialogs/IDialogApplication.h"
#include "ui/dialogs/TemplateItem.h"
#include "ui/folders/CDirDialog.h"
#include "ui/info/InfoMessageBox.h"
#include "ui/lists/CTempBlockRedraw.h"
#include "video/monitor/CSimpleVideomonitor.h"

namespace {

using lumira::user::ResourceTable;

constexpr char kSection[] = "CameraImport";
constexpr UINT kNoDeviceText = 62133;
constexpr UINT kNoNewText = 64559;
constexpr UINT kCopiedText = 62391;
constexpr UINT kInvalidPathText = 62108;
constexpr UINT kMoveQuestionText = 62390;
constexpr UINT kCameraImportSelectFolderText = 33282;
constexpr UINT kCameraImportFreeSpaceText = 33310;
constexpr UINT kReadingText = 62131;
constexpr UINT kReadOnlySourceText = 1599;
constexpr UINT kLoadingFoldersText = 62927;
constexpr UINT kLoadingFileText = 62928;
constexpr UINT kOriginalNameText = 62337;
constexpr UINT kNewAlbumText = 12241;
constexpr UINT kConvertNoticeText = 59706;
constexpr UINT kAdvancedText = 62723;
constexpr UINT kSimpleText = 62722;
constexpr UINT kDeleteQuestionText = 12050;
constexpr UINT kDeletingText = 62155;
constexpr UINT kCopyText = 62121;
// The progress boxes: one bar for a card's files, two for a camera's.
constexpr UINT kCameraImportOneBarBox = 3094;
constexpr UINT kCameraImportConvertBox = 3101;
constexpr UINT kCameraImportCameraBox = 3100;
constexpr char kDefaultSubfolder[] = "Import";
// The file list's own settings (its grouping).
constexpr char kListSection[] = "CAMERALIST";
// The folder picker with its path field and a free-space line in MB.
constexpr DWORD kCameraImportFolderPickerFlags = 129;

void EnsureCameraImportTemplate() {
  auto& table = ResourceTable::Instance();
  if (table.Find(ResourceTable::Kind::Dialog, CCameraImportDlg::kTemplateId)) return;
  lumira::user::DialogDescription d;
  d.style = WS_CHILD | DS_CONTROL | DS_SETFONT;
  d.cx = 340, d.cy = 278;
  d.pointSize = 8;
  d.face = "MS Sans Serif";
  const DWORD text = WS_VISIBLE | SS_LEFT;
  const DWORD button = WS_VISIBLE | WS_TABSTOP;
  const DWORD check = WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX;
  d.items = {
      TemplateItem("Static", text, 7, 7, 326, 10, CCameraImportDlg::kDevicesLabel, "Select your camera or a connected external device"),
      TemplateItem("ComboBox", WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, 7, 19, 326, 120, CCameraImportDlg::kDevices,
                   ""),
      TemplateItem("ListBox",
                   WS_VISIBLE | WS_TABSTOP | WS_BORDER | WS_VSCROLL | LBS_NOTIFY | LBS_EXTENDEDSEL |
                       LBS_NOINTEGRALHEIGHT | LBS_WANTKEYBOARDINPUT | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS,
                   7, 37, 326, 100, CCameraImportDlg::kFileList, ""),
      TemplateItem("Static", text, 7, 141, 124, 10, CCameraImportDlg::kStatus, ""),
      TemplateItem("Button", button, 134, 139, 53, 13, CCameraImportDlg::kView, "View"),
      TemplateItem("Button", button, 190, 139, 90, 13, CCameraImportDlg::kSort, "Sort according to"),
      TemplateItem("Button", button, 283, 139, 50, 13, CCameraImportDlg::kClear, "Clear"),
      TemplateItem("Static", text, 7, 156, 326, 10, CCameraImportDlg::kDestinationLabel, "Save imported media"),
      TemplateItem("ComboBox", WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWN | CBS_AUTOHSCROLL, 7, 168, 270,
                   120, CCameraImportDlg::kDestination, ""),
      TemplateItem("Button", button, 283, 167, 50, 14, CCameraImportDlg::kBrowse, "Browse"),
      TemplateItem("Button", check, 7, 186, 78, 12, CCameraImportDlg::kSubfolderByDate, "Date of import"),
      TemplateItem("Button", check, 88, 186, 56, 12, CCameraImportDlg::kSubfolderByName, "New name"),
      TemplateItem("Edit", WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 146, 185, 82, 13, CCameraImportDlg::kSubfolderName,
                   ""),
      TemplateItem("Button", button, 233, 185, 100, 14, CCameraImportDlg::kImageProperties, "Image properties"),
      TemplateItem("Button", check, 7, 200, 196, 12, CCameraImportDlg::kMove, "Delete imported media from external device"),
      TemplateItem("Static", text, 206, 202, 40, 10, CCameraImportDlg::kFileNameLabel, "File name:"),
      TemplateItem("Edit", WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 247, 200, 86, 13, CCameraImportDlg::kFileName, ""),
      TemplateItem("Button", check, 7, 214, 326, 12, CCameraImportDlg::kBackup,
                   "Keep a backup copy of imported files in the following folder:"),
      TemplateItem("Edit", WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 7, 228, 270, 13, CCameraImportDlg::kBackupFolder,
                   ""),
      TemplateItem("Button", button, 283, 227, 50, 14, CCameraImportDlg::kBrowseBackup, "Browse"),
      TemplateItem("Button", check, 7, 243, 90, 12, CCameraImportDlg::kUseAlbum, "Add to album"),
      TemplateItem("ComboBox", WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWN | CBS_AUTOHSCROLL, 100, 242, 100,
                   100, CCameraImportDlg::kAlbum, ""),
      TemplateItem("Button", check, 206, 243, 127, 12, CCameraImportDlg::kConvert, "Convert imported pictures"),
      TemplateItem("Button", button | BS_DEFPUSHBUTTON, 7, 257, 70, 14, CCameraImportDlg::kImportAll, "Import &all"),
      TemplateItem("Button", button, 83, 257, 70, 14, CCameraImportDlg::kImportNew, "Import &new only"),
      TemplateItem("Button", button, 159, 257, 70, 14, CCameraImportDlg::kImportSelected, "Import &selected"),
      TemplateItem("Button", button, 231, 257, 50, 14, CCameraImportDlg::kMode, "Advanced >>"),
      TemplateItem("Button", button, 283, 257, 50, 14, IDCANCEL, "Close"),
  };
  table.Register(ResourceTable::Kind::Dialog, CCameraImportDlg::kTemplateId, d.Build());
}

// The key of the path history's entry `index`.
std::string CameraImportPathKey(int index) { return "Path_" + std::to_string(index); }

CKestruneApp* App() { return dynamic_cast<CKestruneApp*>(GetApplicationObject()); }

CString ProductName() {
  CKestruneApp* app = App();
  return app ? app->GetProductName() : CString("Lumira");
}

// The device page of the open import window, for the camera events.
std::atomic<HWND> g_openPage{nullptr};
constexpr UINT kDeviceEventMessage = 1373;
constexpr UINT kCameraImportDriveMessage = 1279;

std::string SizeText(uint64_t size) {
  char text[64];
  if (size >= 1024 * 1024)
    std::snprintf(text, sizeof text, "%.1f MB", static_cast<double>(size) / (1024.0 * 1024.0));
  else
    std::snprintf(text, sizeof text, "%llu KB", static_cast<unsigned long long>((size + 1023) / 1024));
  return text;
}

int Ask(CWnd* parent, const CString& text, UINT flags) {
  return InfoMessageBox(text, 0, flags, -1, parent, nullptr);
}

// The usage category of the import window.
constexpr unsigned kCameraImportUsage = 12;

// The view menu: command, mode, text and the name it is counted under.
struct CameraImportView {
  UINT command;
  int mode;
  const char* text;
  const char* counter;
};
constexpr CameraImportView kCameraImportViews[] = {
    {CCameraImportDlg::kViewDetailsWithThumbnails, CCameraImportDlg::kDetailsWithThumbnailsView,
     "Detail with thumbnails", "View_Detail"},
    {CCameraImportDlg::kViewThumbnails, CCameraImportDlg::kThumbnailsView, "Thumbnails", "View_Thumbnail"},
    {CCameraImportDlg::kViewDetails, CCameraImportDlg::kDetailsView, "Details", "View_DetailFixed"},
    {CCameraImportDlg::kViewList, CCameraImportDlg::kListView, "List", "View_List"},
};

const CameraImportView* CameraImportViewOf(int mode) {
  for (const CameraImportView& view : kCameraImportViews)
    if (view.mode == mode) return &view;
  return nullptr;
}

// The side of a row's picture; 0 for the modes that show none.
int CameraImportPictureEdge(int mode) {
  if (mode == CCameraImportDlg::kThumbnailsView) return 72;
  if (mode == CCameraImportDlg::kDetailsWithThumbnailsView) return 40;
  return 0;
}

std::string CameraImportTimeText(const FILETIME& time) {
  FILETIME local{};
  SYSTEMTIME parts{};
  if ((time.dwHighDateTime == 0 && time.dwLowDateTime == 0) || !FileTimeToLocalFileTime(&time, &local) ||
      !FileTimeToSystemTime(&local, &parts))
    return {};
  char text[32];
  std::snprintf(text, sizeof text, "%04u-%02u-%02u %02u:%02u", parts.wYear, parts.wMonth, parts.wDay, parts.wHour,
                parts.wMinute);
  return text;
}

// The column a sort command sorts by; the listing's own order groups by
// name.
int SortColumnOf(UINT command) {
  switch (command) {
    case CCameraImportDlg::kSortByType:
      return kCardSortType;
    case CCameraImportDlg::kSortByDate:
      return kCardSortModified;
    case CCameraImportDlg::kSortBySize:
      return kCardSortSize;
    case CCameraImportDlg::kSortByCreation:
      return kCardSortCreated;
    default:
      return kCardSortName;
  }
}

// The main window's box over a long listing, with its Cancel; made when the
// listing opens it and closed when the listing is over. The import window
// takes no input meanwhile, as the box pumps its messages (the page must not
// go while its listing runs). `stepText` (with
// the device's name and the file's place there) replaces each file's own
// name where it is given.
class CameraListingBox final : public ICardListingProgress {
 public:
  CameraListingBox(HWND page, CString text, CString stepText, std::string device)
      : m_window(::GetParent(page) ? ::GetParent(page) : page),
        m_text(std::move(text)),
        m_stepText(std::move(stepText)),
        m_device(std::move(device)) {}
  ~CameraListingBox() override {
    if (m_box && m_main) m_main->CloseProgressMessage();
    if (m_held) ::EnableWindow(m_window, TRUE);
  }
  CameraListingBox(const CameraListingBox&) = delete;
  CameraListingBox& operator=(const CameraListingBox&) = delete;

  // The box comes with the first step: a listing over before it has
  // anything to tell shows none (a small card never flashes one).
  void Open() override { m_wanted = true; }
  bool Step(const std::string& text, int percent) override {
    if (m_wanted && !m_box) Show();
    if (!m_box) return true;
    if (m_stepText.IsEmpty()) {
      m_box->SetText(text.c_str());
    } else {
      CString line;
      line.Format(m_stepText, m_device.c_str(), text.c_str());
      m_box->SetText(line);
    }
    if (percent >= 0) m_box->SetPos(percent);
    m_box->PumpMessages();
    return !m_box->IsCancelled();
  }

 private:
  void Show() {
    m_wanted = false;
    // A box the main window shows for other work is left to that work.
    if (!(m_main = GetMainWindowProgress()) || m_main->GetProgressBox()) return;
    m_box = m_main->ShowProgressMessageText(m_text, kCameraImportOneBarBox, TRUE);
    if (!m_box) return;
    m_box->EnableCancel(TRUE);
    if (m_window && ::IsWindowEnabled(m_window)) m_held = ::EnableWindow(m_window, FALSE) == FALSE;
  }

  HWND m_window;
  bool m_wanted = false;
  CString m_text, m_stepText;
  std::string m_device;
  IMainWindowProgress* m_main = nullptr;
  IProgressDlg* m_box = nullptr;
  bool m_held = false;
};

// The key map's navigation keys go to the file list as if typed there.
class CameraImportListKeys : public INavigationKeyList {
 public:
  explicit CameraImportListKeys(HWND list) : m_list(list) {}
  void OnNavigationKey(UINT virtualKey, bool repeat) override {
    if (::IsWindow(m_list)) ::SendMessage(m_list, WM_KEYDOWN, virtualKey, repeat ? (1 << 30) | 1 : 1);
  }

 private:
  HWND m_list;
};

}  // namespace

// A camera's transfer tells its percent on the job's thread; the page
// takes it as the module's progress message.
class CameraImportTransferProgress final : public IRVWiaProgressSink {
 public:
  explicit CameraImportTransferProgress(HWND page) : m_page(page) {}
  void OnTransferProgress(LONG percent) override {
    ::PostMessage(m_page, kDeviceEventMessage, RVWIA_NOTIFY_PROGRESS, percent);
  }

 private:
  HWND m_page;
};

namespace {

// A folder handed over as a card (a mount, or a folder holding DCIM).
CCameraInfoPtr FolderSource(const std::string& folder) {
  const std::string name = LastPathComponent(folder);
  return std::make_shared<CCameraInfoStorage>(name.c_str(), WithTrailingBackslash(folder).c_str(), 0, name.c_str(),
                                              true);
}

}  // namespace

CCameraImportDlg::CCameraImportDlg(const std::string& source, CWnd* parent)
    : CTessoDlg(kTemplateId, parent), m_pendingSource(source) {
  EnsureCameraImportTemplate();
  SetHelpName("CameraImport");
}

CCameraImportDlg::~CCameraImportDlg() { ListenToTransfers(false); }

void CCameraImportDlg::Activate(HWND owner, UINT doneMessage) {
  m_owner = owner;
  m_doneMessage = doneMessage;
  g_openPage = m_hWnd;
}

LRESULT CCameraImportDlg::OnDeviceEvent(WPARAM wParam, LPARAM lParam) {
  if (wParam == RVWIA_NOTIFY_PROGRESS) {
    // A transfer from the camera tells how far its file is; the file is
    // the one the job is at when the word comes.
    if (m_job && dynamic_cast<CCameraInfoWia*>(m_source.get())) {
      m_filePercent = static_cast<int>(std::clamp<LPARAM>(lParam, 0, 100));
      m_percentFile = m_job->FilesHandled();
      OnProgress();
    }
    return 0;
  }
  const char* id = reinterpret_cast<const char*>(lParam);
  if (!id || !*id || (wParam != 1 && wParam != 2)) return 0;
  const auto same = [id](const CCameraInfoPtr& source) {
    CString sourceId;
    if (source) source->GetId(sourceId);
    return source && sourceId == id;
  };
  if (wParam == 1) {
    // A camera that came is shown unless an import is running.
    if (Busy() || same(m_source)) return 1;
    CCameraInfoPtr arrived = m_devices.FindById(id);
    if (!arrived) return 1;
    int index = -1;
    for (size_t i = 0; i < m_sources.size() && index < 0; ++i)
      if (same(m_sources[i])) index = static_cast<int>(i);
    if (index < 0) {
      m_sources.push_back(arrived);
      index = static_cast<int>(m_sources.size()) - 1;
    }
    FillDevices();
    SelectSource(index);
    return 1;
  }
  if (!same(m_source)) return 1;
  if (Busy()) {
    // The running transfers fail from here; the list follows afterwards.
    Ask(this,
        ProgramText(62129, "The connection with the device was disturbed. (camera or storage media)"),
        MB_OK | MB_ICONINFORMATION);
    return 1;
  }
  m_sources.erase(std::remove_if(m_sources.begin(), m_sources.end(), same), m_sources.end());
  FillDevices();
  SelectSource(-1);
  return 1;
}

void CCameraImportDlg::ListenToTransfers(bool listen) {
  if (listen == (m_progress != nullptr)) return;
  if (!listen) {
    m_progress->SetProgressSink(nullptr);
    m_progress->Release();
    m_progress = nullptr;
    m_progressSink.reset();
    return;
  }
  IRVWIA* module = m_devices.Module().Get();
  // The page's own module object has no event sink (the program's arrivals
  // keep an object of their own), so asking it for none hands over its
  // callback without changing it.
  IRVWiaEventCallback* callback = module ? module->SetEventSink(nullptr) : nullptr;
  void* progress = nullptr;
  if (!callback || FAILED(callback->QueryInterface(IID_IRVWiaProgress, &progress)) || !progress) return;
  m_progress = static_cast<IRVWiaProgress*>(progress);
  m_progressSink = std::make_unique<CameraImportTransferProgress>(m_hWnd);
  m_progress->SetProgressSink(m_progressSink.get());
}

void CCameraImportDlg::End(WPARAM code) {
  if (m_owner && m_doneMessage) ::PostMessage(m_owner, m_doneMessage, code, 0);
}

void CCameraImportDlg::ReportBusy(bool busy) {
  if (m_owner) ::SendMessage(m_owner, CWLBTabsBase::kPageBusy, busy ? 1 : 0, 0);
}

BOOL CCameraImportDlg::OnInitDialog() {
  for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
    RECT place{};
    ::GetWindowRect(child, &place);
    ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&place), 2);
    m_templatePlaces.emplace_back(child, place);
  }
  CTessoDlg::OnInitDialog();
  m_listKeys = std::make_unique<CameraImportListKeys>(::GetDlgItem(m_hWnd, kFileList));
  // Without a measuring call while the list was made, its height is still
  // the line's.
  if (m_lineHeight <= 0) m_lineHeight = static_cast<int>(SendDlgItemMessage(kFileList, LB_GETITEMHEIGHT, 0));
  if (m_lineHeight <= 0) m_lineHeight = 16;
  if (CWnd* list = GetDlgItem(kFileList)) {
    list->GetWindowRect(&m_listPlace);
    ScreenToClient(&m_listPlace);
  }
  m_headerHeight = m_lineHeight + 6;
  m_header = ::CreateWindowEx(0, WC_HEADER, "", WS_CHILD | HDS_BUTTONS, m_listPlace.left, m_listPlace.top,
                              m_listPlace.right - m_listPlace.left, m_headerHeight, m_hWnd,
                              reinterpret_cast<HMENU>(static_cast<INT_PTR>(kFileListHeader)), nullptr, nullptr);
  if (m_header) ::SendMessage(m_header, WM_SETFONT, SendDlgItemMessage(kFileList, WM_GETFONT), FALSE);
  SetViewMode(m_viewMode);
  m_offersAdding = GetPortableDeviceAdder() != nullptr;
  ++NamedUsageCounter(kCameraImportUsage, "DeviceImport_Open");
  if (const CameraImportView* view = CameraImportViewOf(m_viewMode))
    ++NamedUsageCounter(kCameraImportUsage, view->counter);
  LoadSettings();
  // The categories to assign are found (or made) in the media database.
  if (IDatabaseHandler* database = GetDatabaseHandler()) database->EnsureOpen();
  m_target.LoadImportOptions();
  CKestruneApp* app = App();
  SetDialogMode(app ? app->GetSettingInt(kSection, "DialogMode", kSimpleMode) : kSimpleMode);
  m_devices.Enumerate(true);
  ListenToTransfers(true);
  CCameraInfoPtr handed;
  if (!m_pendingSource.empty()) {
    handed = m_devices.FindById(m_pendingSource.c_str());
    if (!handed && PathIsDirectory(m_pendingSource.c_str())) {
      handed = FolderSource(m_pendingSource);
      m_sources.push_back(handed);
    }
  }
  for (int i = 0; i < m_devices.GetCount(); ++i)
    if (CCameraInfoPtr device = m_devices.GetAt(i)) m_sources.push_back(device);
  FillDevices();
  int first = -1;
  for (size_t i = 0; i < m_sources.size() && first < 0; ++i)
    if (handed ? m_sources[i] == handed : true) first = static_cast<int>(i);
  SelectSource(first);
  return TRUE;
}

void CCameraImportDlg::LoadSettings() {
  CKestruneApp* app = App();
  m_grouped = app && app->GetSettingInt(kListSection, "SortGrouped", 0) > 0;
  std::string destination;
  if (app) destination = app->GetSettingString(kSection, "LastPath", "").GetString();
  if (destination.empty() && app) destination = app->GetUserFolder("My Photos");
  LoadPathHistory();
  SetDlgItemText(kDestination, destination.c_str());
  const bool byDate = !app || app->GetSettingInt(kSection, "CreateSubdirsByDate", 1) != 0;
  const bool byName = app && !byDate && app->GetSettingInt(kSection, "CreateSubdirsByName", 0) != 0;
  CheckDlgButton(kSubfolderByDate, byDate ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(kSubfolderByName, byName ? BST_CHECKED : BST_UNCHECKED);
  std::string subfolder = app ? app->GetSettingString(kSection, "LastSubPath", "").GetString() : "";
  if (subfolder.empty()) subfolder = UniqueEntryName(WithTrailingBackslash(destination), kDefaultSubfolder);
  SetDlgItemText(kSubfolderName, subfolder.empty() ? kDefaultSubfolder : subfolder.c_str());
  const std::string lastName = app ? app->GetSettingString(kSection, "LastName", "").GetString() : "";
  SetDlgItemText(kFileName, lastName.empty() ? ProgramText(kOriginalNameText, "Original file name").GetString()
                                             : lastName.c_str());
  UpdateSubfolderControls();
  CheckDlgButton(kMove, app && app->GetSettingInt(kSection, "RemoveSource", 0) ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(kUseAlbum, app && app->GetSettingInt(kSection, "UseAlbum", 0) ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(kConvert, app && app->GetSettingInt(kSection, "ImportConvert", 0) ? BST_CHECKED : BST_UNCHECKED);
  FillAlbums();
  ShowBackupOptions();
}

void CCameraImportDlg::FillAlbums() {
  CKestruneApp* app = App();
  const std::string last = app ? app->GetSettingString(kSection, "LastAlbum", "").GetString() : "";
  SendDlgItemMessage(kAlbum, CB_RESETCONTENT);
  m_albums = KnownAlbums();
  const CString fresh = ProgramText(kNewAlbumText, "New photo album");
  SendDlgItemMessage(kAlbum, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(fresh.GetString()));
  int selected = 0;
  for (size_t i = 0; i < m_albums.size(); ++i) {
    SendDlgItemMessage(kAlbum, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(m_albums[i].name.c_str()));
    if (_stricmp(m_albums[i].path.c_str(), last.c_str()) == 0) selected = static_cast<int>(i) + 1;
  }
  SendDlgItemMessage(kAlbum, CB_SETCURSEL, selected);
  UpdateAlbumControls();
}

void CCameraImportDlg::UpdateAlbumControls() {
  if (CWnd* box = GetDlgItem(kAlbum)) box->EnableWindow(IsDlgButtonChecked(kUseAlbum) == BST_CHECKED && !Busy());
}

std::string CCameraImportDlg::ChosenAlbumPath(const std::string& folder) {
  CString typed;
  GetDlgItemText(kAlbum, typed);
  typed.Trim();
  for (const AlbumChoice& album : m_albums)
    if (typed == album.name.c_str()) return album.path;
  if (typed.IsEmpty()) typed = ProgramText(kNewAlbumText, "New photo album");
  char name[MAX_PATH] = "";
  lstrcpyn(name, typed.GetString(), sizeof name);
  MakeValidFileName(name);
  return WithTrailingBackslash(folder) + name;
}

void CCameraImportDlg::ShowBackupOptions() {
  const bool on = CTemporaryImportBackup::IsEnabled();
  CheckDlgButton(kBackup, on ? BST_CHECKED : BST_UNCHECKED);
  SetDlgItemText(kBackupFolder, CTemporaryImportBackup::GetFolder().c_str());
  for (int id : {kBackupFolder, kBrowseBackup})
    if (CWnd* control = GetDlgItem(id)) control->EnableWindow(on && !Busy());
}

void CCameraImportDlg::ApplyBackupFolder(const CString& folder) {
  if (!folder.IsEmpty() && lstrcmpi(WithTrailingBackslash(folder.GetString()).c_str(),
                                    CTemporaryImportBackup::GetFolder().c_str()) != 0)
    CTemporaryImportBackup::SetFolder(folder.GetString(), this);
  ShowBackupOptions();
}

void CCameraImportDlg::SetDialogMode(int mode) {
  if (mode != kSimpleMode && mode != kAdvancedMode) return;
  CKestruneApp* app = App();
  m_dialogMode = mode;
  if (app) app->WriteSettingInt(kSection, "DialogMode", mode);
  for (int id : {kSubfolderByName, kSubfolderName, kFileNameLabel, kFileName, kUseAlbum, kAlbum, kConvert,
                 kImageProperties, kClear, kSort, kView, kBackup, kBackupFolder, kBrowseBackup})
    if (CWnd* control = GetDlgItem(id)) control->ShowWindow(mode == kSimpleMode ? SW_HIDE : SW_SHOW);
  if (mode == kSimpleMode) {
    // What the simple page does not show does not act behind the user's back.
    CheckDlgButton(kUseAlbum, BST_UNCHECKED);
    CheckDlgButton(kSubfolderByName, BST_UNCHECKED);
    CheckDlgButton(kConvert, BST_UNCHECKED);
    m_target.fileDateFromExif = true;
    m_target.ignoreExifDate = false;
    if (app) {
      app->WriteSettingInt(kSection, "UseAlbum", 0);
      app->WriteSettingInt(kSection, "CreateSubdirsByName", 0);
      app->WriteSettingInt(kSection, "ImportConvert", 0);
      app->WriteSettingInt(kSection, "FiledateFromEXIF", 1);
      app->WriteSettingInt(kSection, "IgnoreEXIFDate", 0);
    }
  }
  SetDlgItemText(kMode, mode == kSimpleMode ? ProgramText(kAdvancedText, "Advanced >>")
                                            : ProgramText(kSimpleText, "<< Simple"));
  ApplyModeLayout(mode);
  UpdateAlbumControls();
  UpdateSubfolderControls();
  Invalidate();
}

void CCameraImportDlg::ApplyModeLayout(int mode) {
  CRVLayoutManager* layout = GetLayoutManager();
  if (!layout) return;
  for (const auto& [child, place] : m_templatePlaces)
    if (::IsWindow(child))
      ::SetWindowPos(child, nullptr, place.left, place.top, place.right - place.left, place.bottom - place.top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
  if (layout->SetActiveLayoutSet(mode == kSimpleMode ? 0u : 1u)) layout->Apply();
  // The header takes the top of the place the layout gave the list.
  if (CWnd* list = GetDlgItem(kFileList)) {
    list->GetWindowRect(&m_listPlace);
    ScreenToClient(&m_listPlace);
  }
  PlaceHeader();
}

void CCameraImportDlg::LoadPathHistory() {
  SendDlgItemMessage(kDestination, CB_RESETCONTENT);
  CKestruneApp* app = App();
  if (!app) return;
  for (int i = 0; i < kPathHistorySize; ++i) {
    const CString path = app->GetSettingString(kSection, CameraImportPathKey(i).c_str(), "");
    if (!path.IsEmpty()) SendDlgItemMessage(kDestination, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(path.GetString()));
  }
}

void CCameraImportDlg::RememberDestination() {
  CString typed;
  GetDlgItemText(kDestination, typed);
  typed.Trim();
  if (typed.IsEmpty()) return;
  std::vector<std::string> paths{typed.GetString()};
  const int count = static_cast<int>(SendDlgItemMessage(kDestination, CB_GETCOUNT));
  for (int i = 0; i < count && static_cast<int>(paths.size()) < kPathHistorySize; ++i) {
    char path[MAX_PATH] = "";
    if (SendDlgItemMessage(kDestination, CB_GETLBTEXTLEN, i) >= static_cast<LRESULT>(sizeof path)) continue;
    SendDlgItemMessage(kDestination, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(path));
    if (_stricmp(path, typed.GetString()) != 0) paths.emplace_back(path);
  }
  SendDlgItemMessage(kDestination, CB_RESETCONTENT);
  for (const std::string& path : paths)
    SendDlgItemMessage(kDestination, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(path.c_str()));
  SetDlgItemText(kDestination, typed);
  CKestruneApp* app = App();
  if (!app) return;
  for (int i = 0; i < kPathHistorySize; ++i)
    app->WriteSettingString(kSection, CameraImportPathKey(i).c_str(),
                            i < static_cast<int>(paths.size()) ? paths[i].c_str() : "");
}

std::vector<size_t> CCameraImportDlg::ConvertChosen(const std::vector<size_t>& chosen, const std::string& folder,
                                                    const std::string& backupFolder) {
  m_converted.clear();
  m_conversion.reset();
  // Phones and players hand their files over as they are.
  if (IsDlgButtonChecked(kConvert) != BST_CHECKED || dynamic_cast<CCameraInfoPortable*>(m_source.get()))
    return chosen;
  Ask(this,
      ProgramText(kConvertNoticeText,
                  "You have decided to convert the imported photos (checkbox: Convert imported pictures).\n\nPlease "
                  "note that the photos' quality will be influenced by this and you will not find the original "
                  "photos in the target folder.\nThese are saved on import as backup copies in a folder which can "
                  "be accessed in the \"Backup\" menu."),
      MB_OK | MB_ICONINFORMATION);
  std::vector<CardFile> files;
  for (size_t index : chosen) files.push_back(m_files[index]);
  IRVWIA* camera = dynamic_cast<CCameraInfoWia*>(m_source.get()) ? m_devices.Module().Get() : nullptr;
  m_conversion = std::make_unique<CImportConversion>(camera);
  CImportConversion& conversion = *m_conversion;
  conversion.SetBackupFolder(backupFolder);
  // The conversion pumps the window's messages between its files: nothing
  // on the page may start another import meanwhile.
  m_converting = true;
  EnableImportControls(false);
  if (!conversion.Choose(files, folder, this)) {
    m_conversion.reset();
    m_converting = false;
    EnableImportControls(true);
    return chosen;
  }
  IMainWindowProgress* window = GetMainWindowProgress();
  IProgressDlg* box =
      window ? window->ShowProgressMessageText(ProgramText(kCopyText, "\nCopy photos from camera"),
                                               camera ? kCameraImportCameraBox : kCameraImportConvertBox, TRUE)
             : nullptr;
  const std::vector<bool> converted = conversion.Convert(files, &m_finisher, box);
  if (box) window->CloseProgressMessage();
  m_converting = false;
  EnableImportControls(true);
  m_converted = conversion.Made();
  std::vector<size_t> left;
  for (size_t i = 0; i < chosen.size(); ++i) {
    if (!converted[i]) left.push_back(chosen[i]);
    SelectFile(chosen[i], !converted[i]);
  }
  return left;
}

void CCameraImportDlg::DeleteSelectedFromDevice() {
  if (Busy() || !m_source) return;
  std::vector<size_t> chosen;
  for (size_t i = 0; i < m_files.size(); ++i)
    if (IsFileSelected(i)) chosen.push_back(i);
  if (chosen.empty()) return;
  if (Ask(this, ProgramText(kDeleteQuestionText, "Do you really want to delete the selected files?"),
          MB_YESNO | MB_ICONQUESTION) != IDYES)
    return;
  IRVWIA* camera = dynamic_cast<CCameraInfoWia*>(m_source.get()) ? m_devices.Module().Get() : nullptr;
  IMainWindowProgress* window = GetMainWindowProgress();
  IProgressDlg* box = window ? window->ShowProgressMessageText(ProgramText(kDeletingText, "Deleting files..."),
                                                               kCameraImportOneBarBox, TRUE)
                             : nullptr;
  int failed = 0;
  for (size_t i = 0; i < chosen.size(); ++i) {
    if (box) {
      box->SetPos(static_cast<int>(i * 100 / chosen.size()));
      box->PumpMessages();
      if (box->IsCancelled()) break;
    }
    const CardFile& file = m_files[chosen[i]];
    failed += !DeleteCardFile(file, camera, m_portable.get());
  }
  if (box) window->CloseProgressMessage();
  FillFileList();
  if (failed > 0) {
    char text[160];
    std::snprintf(text, sizeof text, "%d file(s) could not be deleted; they stay on the device.", failed);
    Ask(this, text, MB_OK | MB_ICONWARNING);
  }
}

void CCameraImportDlg::SaveSettings() {
  CKestruneApp* app = App();
  if (!app) return;
  CString destination;
  GetDlgItemText(kDestination, destination);
  app->WriteSettingString(kSection, "LastPath", destination);
  app->WriteSettingInt(kSection, "CreateSubdirsByDate", IsDlgButtonChecked(kSubfolderByDate) == BST_CHECKED);
  app->WriteSettingInt(kSection, "CreateSubdirsByName", IsDlgButtonChecked(kSubfolderByName) == BST_CHECKED);
  CString subfolder;
  GetDlgItemText(kSubfolderName, subfolder);
  app->WriteSettingString(kSection, "LastSubPath", subfolder);
  app->WriteSettingString(kSection, "LastName", FileNameMask().c_str());
  app->WriteSettingInt(kSection, "RemoveSource", IsDlgButtonChecked(kMove) == BST_CHECKED);
  app->WriteSettingInt(kSection, "UseAlbum", IsDlgButtonChecked(kUseAlbum) == BST_CHECKED);
  app->WriteSettingInt(kSection, "ImportConvert", IsDlgButtonChecked(kConvert) == BST_CHECKED);
  CString id;
  if (m_source) m_source->GetId(id);
  app->WriteSettingString(kSection, "CurrentDevice", id);
}

void CCameraImportDlg::FillDevices() {
  SendDlgItemMessage(kDevices, CB_RESETCONTENT);
  for (const CCameraInfoPtr& source : m_sources) {
    std::string text = source->name.GetString();
    if (auto* storage = dynamic_cast<CCameraInfoStorage*>(source.get()))
      text += " (" + LastPathComponent(storage->folder.GetString()) + ")";
    SendDlgItemMessage(kDevices, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
  }
  if (m_offersAdding) {
    const CString adding = ProgramText(kAddDeviceText, "Add unknown device...");
    SendDlgItemMessage(kDevices, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(adding.GetString()));
  }
  const CString none = ProgramText(kNoDeviceText, "-- No external device is selected --");
  SendDlgItemMessage(kDevices, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(none.GetString()));
}

int CCameraImportDlg::NoDeviceEntry() const { return static_cast<int>(m_sources.size()) + (m_offersAdding ? 1 : 0); }

void CCameraImportDlg::SelectSource(int index) {
  const bool valid = index >= 0 && index < static_cast<int>(m_sources.size());
  m_source = valid ? m_sources[static_cast<size_t>(index)] : nullptr;
  SendDlgItemMessage(kDevices, CB_SETCURSEL, valid ? index : NoDeviceEntry());
  FillFileList();
}

void CCameraImportDlg::AddUnknownDevice() {
  SelectSource(-1);
  PortableDeviceAdder adder = GetPortableDeviceAdder();
  if (!adder || !adder(this)) return;
  // The phone recorded just now is listed from here on.
  RelistSources();
  SelectSource(-1);
}

LRESULT CCameraImportDlg::OnDriveEvent(WPARAM drive, LPARAM arrived) {
  m_devices.SetComplete(false);
  // A running import keeps its list; a medium taken away fails its copies,
  // and the list follows when the import ends.
  if (drive >= 26 || Busy()) return 0;
  if (arrived) {
    CCameraInfoPtr medium = GetStorageMediumInfo(static_cast<int>(drive));
    if (!medium || (m_source && (m_source->IsSame(*medium) || dynamic_cast<CCameraInfoWia*>(m_source.get()))))
      return 0;
    RelistSources();
    int index = -1;
    for (size_t i = 0; i < m_sources.size() && index < 0; ++i)
      if (m_sources[i]->IsSame(*medium)) index = static_cast<int>(i);
    SelectSource(index);
    return 0;
  }
  const auto onDrive = [drive](const CCameraInfoPtr& source) {
    const auto* storage = dynamic_cast<const CCameraInfoStorage*>(source.get());
    return storage && storage->DriveNumber() == static_cast<int>(drive);
  };
  if (!m_source || !onDrive(m_source)) return 0;
  m_sources.erase(std::remove_if(m_sources.begin(), m_sources.end(), onDrive), m_sources.end());
  FillDevices();
  SelectSource(-1);
  return 0;
}

void CCameraImportDlg::RelistSources() {
  std::vector<CCameraInfoPtr> sources;
  for (const CCameraInfoPtr& source : m_sources) {
    bool listed = false;
    for (int i = 0; i < m_devices.GetCount() && !listed; ++i) listed = m_devices.GetAt(i) == source;
    if (!listed) sources.push_back(source);
  }
  m_devices.SetComplete(false);
  {
    DeviceListTiming timing(DeviceListMeter::Total);
    m_devices.Enumerate(true);
  }
  for (int i = 0; i < m_devices.GetCount(); ++i)
    if (CCameraInfoPtr device = m_devices.GetAt(i)) sources.push_back(device);
  m_sources = std::move(sources);
  FillDevices();
}

void CCameraImportDlg::FillFileList() {
  FollowSourceKind();
  SendDlgItemMessage(kFileList, LB_RESETCONTENT);
  m_files.clear();
  auto* storage = dynamic_cast<CCameraInfoStorage*>(m_source.get());
  auto* camera = dynamic_cast<CCameraInfoWia*>(m_source.get());
  auto* portable = dynamic_cast<CCameraInfoPortable*>(m_source.get());
  // Pictures are made again for what the new listing holds.
  m_thumbnails.SetPortable(nullptr);
  // A running import keeps the device it copies from.
  if (!m_job) m_portable.reset();
  m_thumbnails.SetCamera(camera ? m_devices.Module().Get() : nullptr);
  m_previews = std::make_unique<CardPreviews>(camera ? m_devices.Module().Get() : nullptr);
  if (!storage && !camera && !portable) {
    UpdateStatus();
    return;
  }
  UpdateStatus(ProgramText(kReadingText, "Picture information are read"));
  CardListing listing;
  CString failure;
  if (storage) {
    CameraListingBox box(m_hWnd, ProgramText(kReadingText, "Picture information are read"), CString(), std::string());
    listing = ListCardFiles(CardListingFolder(storage->folder.GetString()), kCardMaxFiles, &box);
    if (!listing.reached) failure = ProgramText(62128, "The chosen storage media is not available.");
  } else if (camera) {
    CameraListingBox box(m_hWnd, ProgramText(kReadingText, "Picture information are read"), CString(), std::string());
    listing = ListCameraFiles(m_devices.Module().Get(), camera->deviceId.GetString(), kCardMaxFiles, &box);
    if (!listing.reached)
      failure.Format(ProgramText(62122, "The connection with the device can not be set up. (ID: %s)"),
                     camera->deviceId.GetString());
  } else {
    CString loading;
    loading.Format(ProgramText(kLoadingFoldersText, "%s loads file folder and thumbnails."), ProductName().GetString());
    CameraListingBox box(m_hWnd, loading, ProgramText(kLoadingFileText, "Loading the thumbnail for the \n\"%s\\%s\"\n file..."),
                         portable->name.GetString());
    if (!m_portable && portable->deviceList) m_portable = portable->deviceList->Open(portable->index);
    m_thumbnails.SetPortable(m_portable.get());
    if (m_portable)
      listing = ListPortableFiles(m_portable.get(), kCardMaxFiles, &box);
    else
      failure = ProgramText(62128, "The chosen storage media is not available.");
  }
  if (!failure.IsEmpty()) {
    // A source that cannot be read is not kept as if it were empty.
    Ask(this, failure, MB_OK);
    m_source = nullptr;
    m_thumbnails.SetPortable(nullptr);
    if (!m_job) m_portable.reset();
    SendDlgItemMessage(kDevices, CB_SETCURSEL, NoDeviceEntry());
    UpdateStatus();
    return;
  }
  m_files = std::move(listing.files);
  // A new listing keeps the order the user chose.
  ApplySort();
  ShowFiles();
}

void CCameraImportDlg::ShowFiles() {
  CTempBlockRedraw holdPainting(::GetDlgItem(m_hWnd, kFileList));
  SendDlgItemMessage(kFileList, LB_RESETCONTENT);
  m_rows.clear();
  m_fileRows.clear();
  if (IsGroupingActive() && !m_files.empty()) {
    m_rows = GroupCardFiles(m_files, SortColumnOf(m_sortCommand), m_sortDescending, CGroupKeyRules().Now());
    m_fileRows.assign(m_files.size(), -1);
    for (size_t row = 0; row < m_rows.size(); ++row)
      if (m_rows[row].file != CardRow::kHeader) m_fileRows[static_cast<size_t>(m_rows[row].file)] = static_cast<int>(row);
  }
  const auto add = [this](const std::string& text) {
    SendDlgItemMessage(kFileList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
  };
  const auto fileText = [](const CardFile& file) { return file.name + "    " + SizeText(file.size); };
  if (m_rows.empty())
    for (const CardFile& file : m_files) add(fileText(file));
  else
    for (const CardRow& row : m_rows)
      add(row.file == CardRow::kHeader ? row.label : fileText(m_files[static_cast<size_t>(row.file)]));
  UpdateStatus();
}

void CCameraImportDlg::SortFiles(UINT command) {
  if (command != kSortByName && command != kSortByType && command != kSortByDate && command != kSortBySize &&
      command != kSortByCreation)
    return;
  m_sortDescending = command == m_sortCommand && !m_sortDescending;
  m_sortCommand = command;
  ApplySort();
  ShowFiles();
}

void CCameraImportDlg::ApplySort() {
  const auto extension = [](const CardFile& file) {
    const size_t dot = file.name.rfind('.');
    return dot == std::string::npos ? std::string() : file.name.substr(dot + 1);
  };
  const auto ticks = [](const FILETIME& time) {
    return (static_cast<uint64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
  };
  const auto time = [&](const CardFile& file) { return ticks(file.lastWrite); };
  const auto created = [&](const CardFile& file) { return ticks(file.created); };
  const auto byName = [](const CardFile& a, const CardFile& b) { return _stricmp(a.name.c_str(), b.name.c_str()) < 0; };
  std::function<bool(const CardFile&, const CardFile&)> less;
  switch (m_sortCommand) {
    case kSortByName:
      less = byName;
      break;
    case kSortByType:
      less = [&](const CardFile& a, const CardFile& b) {
        const int order = _stricmp(extension(a).c_str(), extension(b).c_str());
        return order != 0 ? order < 0 : byName(a, b);
      };
      break;
    case kSortByDate:
      less = [&](const CardFile& a, const CardFile& b) { return time(a) != time(b) ? time(a) < time(b) : byName(a, b); };
      break;
    case kSortBySize:
      less = [&](const CardFile& a, const CardFile& b) { return a.size != b.size ? a.size < b.size : byName(a, b); };
      break;
    case kSortByCreation:
      less = [&](const CardFile& a, const CardFile& b) {
        return created(a) != created(b) ? created(a) < created(b) : byName(a, b);
      };
      break;
    default:
      // The listing's own order.
      less = [](const CardFile& a, const CardFile& b) { return a.path < b.path; };
      break;
  }
  std::stable_sort(m_files.begin(), m_files.end(), [&](const CardFile& a, const CardFile& b) {
    return m_sortDescending ? less(b, a) : less(a, b);
  });
}

void CCameraImportDlg::ShowSortMenu() {
  HMENU menu = CreatePopupMenu();
  if (!menu) return;
  const struct {
    UINT command;
    const char* text;
  } items[] = {{kSortByName, "Name"},
               {kSortByType, "Type"},
               {kSortByCreation, "Creation date"},
               {kSortByDate, "Modification date"},
               {kSortBySize, "Size"}};
  for (const auto& item : items)
    AppendMenu(menu, MF_STRING | (item.command == m_sortCommand ? MF_CHECKED : MF_UNCHECKED), item.command, item.text);
  AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
  AppendMenu(menu, MF_STRING | (m_grouped ? MF_CHECKED : MF_UNCHECKED), kSortGroup, "Group");
  TrackMenuUnder(menu, kSort);
}

void CCameraImportDlg::ShowViewMenu() {
  HMENU menu = CreatePopupMenu();
  if (!menu) return;
  for (const CameraImportView& view : kCameraImportViews)
    AppendMenu(menu, MF_STRING | (view.mode == m_viewMode ? MF_CHECKED : MF_UNCHECKED), view.command, view.text);
  TrackMenuUnder(menu, kView);
}

bool CCameraImportDlg::ShowPreview() {
  const int caret = static_cast<int>(SendDlgItemMessage(kFileList, LB_GETCARETINDEX));
  const int index = FileOfRow(caret);
  if (index < 0 || !IsFileSelected(static_cast<size_t>(index))) return false;
  const CardFile& file = m_files[static_cast<size_t>(index)];
  // The running import is the camera's only user meanwhile.
  if (file.onCamera && Busy()) return false;
  CTessoMain* main = CTessoMain::GetInstance();
  if (!main) return false;
  const std::string local = m_previews->LocalCopy(file);
  if (local.empty()) return false;
  if (main->IsSlideshowRunning())
    if (IControllerSlideshowPlayer* slideshow = main->GetSlideshowPlayer()) slideshow->Stop();
  return main->ShowPicture(local.c_str(), 0, nullptr) != 0;
}

void CCameraImportDlg::OnFileDoubleClick() {
  if (!ShowPreview()) return;
  if (!m_previewMonitor) m_previewMonitor = std::make_unique<CSimpleVideomonitor>(GetTopLevelParent());
  if (!m_previewMonitor->GetSafeHwnd() &&
      !m_previewMonitor->Create(CSimpleVideomonitor::kTemplateId, GetTopLevelParent()))
    return;
  m_previewMonitor->ShowInFront(CSimpleVideomonitor::kImportPriority);
}

void CCameraImportDlg::TrackMenuUnder(HMENU menu, int button) {
  RECT place{};
  if (CWnd* control = GetDlgItem(button)) control->GetWindowRect(&place);
  TrackPopupMenu(menu, TPM_LEFTALIGN | TPM_TOPALIGN, place.left, place.bottom, 0, m_hWnd, nullptr);
  DestroyMenu(menu);
}

void CCameraImportDlg::SetViewMode(int mode) {
  if (!CameraImportViewOf(mode)) return;
  const bool headers = IsGroupingActive();
  m_viewMode = mode;
  if (!m_hWnd) return;
  SendDlgItemMessage(kFileList, LB_SETITEMHEIGHT, 0, MAKELPARAM(RowHeight(), 0));
  PlaceHeader();
  // The text views show no headers; the picture views show them again.
  if (headers != IsGroupingActive() && !Busy()) ReshowFiles();
}

void CCameraImportDlg::ReshowFiles() {
  std::set<std::string> chosen;
  for (size_t i = 0; i < m_files.size(); ++i)
    if (IsFileSelected(i)) chosen.insert(m_files[i].path);
  ApplySort();
  ShowFiles();
  for (size_t i = 0; i < m_files.size(); ++i)
    if (chosen.count(m_files[i].path)) SelectFile(i, true);
}

int CCameraImportDlg::RowHeight() const {
  const int edge = CameraImportPictureEdge(m_viewMode);
  const int line = m_lineHeight > 0 ? m_lineHeight : 16;
  if (edge == 0) return line;
  // A picture's row holds two lines of text beside it at least.
  return std::max(edge + 4, 2 * line + 4);
}

void CCameraImportDlg::DrawFile(const DRAWITEMSTRUCT& draw) {
  if (draw.itemID >= static_cast<UINT>(m_rows.empty() ? m_files.size() : m_rows.size())) return;
  if (!m_rows.empty() && m_rows[draw.itemID].file == CardRow::kHeader) {
    DrawGroupHeader(draw, m_rows[draw.itemID].label);
    return;
  }
  const CardFile& file = m_files[static_cast<size_t>(FileOfRow(static_cast<int>(draw.itemID)))];
  HDC dc = draw.hDC;
  const RECT row = draw.rcItem;
  const COLORREF oldText = GetTextColor(dc);
  if (draw.itemState & ODS_SELECTED) {
    FillRect(dc, &row, GetSysColorBrush(COLOR_HIGHLIGHT));
    SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
  } else if (draw.itemState & ODS_DISABLED) {
    SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
  }
  const int oldMode = SetBkMode(dc, TRANSPARENT);
  RECT text = row;
  text.left += 2;
  const int edge = CameraImportPictureEdge(m_viewMode);
  if (edge > 0) {
    RECT box{row.left + 2, row.top + 2, row.left + 2 + edge, row.top + 2 + edge};
    if (CThumbnail* picture = m_thumbnails.Picture(file)) {
      picture->DrawFitted(CDC::FromHandle(dc), box.left, box.top, edge, edge, nullptr);
    } else {
      // Sounds, videos and undecodable files show their kind.
      FrameRect(dc, &box, GetSysColorBrush(COLOR_GRAYTEXT));
      const size_t dot = file.name.rfind('.');
      const std::string kind = dot == std::string::npos ? std::string() : file.name.substr(dot + 1);
      DrawText(dc, kind.c_str(), static_cast<int>(kind.size()), &box, DT_SINGLELINE | DT_CENTER | DT_VCENTER | DT_NOPREFIX);
    }
    text.left = box.right + 6;
  }
  if (ShowsHeader() && !m_columns.Columns().empty()) {
    DrawColumns(dc, row, text, file, edge);
    if (draw.itemState & ODS_FOCUS) DrawFocusRect(dc, &row);
    SetBkMode(dc, oldMode);
    SetTextColor(dc, oldText);
    return;
  }
  std::string details;
  if (m_viewMode != kListView) {
    details = SizeText(file.size);
    const std::string when = CameraImportTimeText(file.lastWrite);
    if (!when.empty() && m_viewMode != kThumbnailsView) details += ", " + when;
    int width = 0, height = 0;
    if (m_viewMode != kThumbnailsView && m_thumbnails.PixelSize(file, width, height))
      details += ", " + std::to_string(width) + " x " + std::to_string(height);
  }
  const UINT flags = DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS;
  if (edge > 0) {
    // Name above, the rest below, both beside the picture.
    RECT upper = text, lower = text;
    upper.bottom = lower.top = (row.top + row.bottom) / 2;
    DrawText(dc, file.name.c_str(), static_cast<int>(file.name.size()), &upper, flags | DT_BOTTOM);
    DrawText(dc, details.c_str(), static_cast<int>(details.size()), &lower, flags | DT_TOP);
  } else if (m_viewMode == kDetailsView) {
    RECT name = text, rest = text;
    name.right = text.left + (text.right - text.left) * 2 / 5;
    rest.left = name.right + 4;
    DrawText(dc, file.name.c_str(), static_cast<int>(file.name.size()), &name, flags | DT_VCENTER);
    DrawText(dc, details.c_str(), static_cast<int>(details.size()), &rest, flags | DT_VCENTER);
  } else {
    DrawText(dc, file.name.c_str(), static_cast<int>(file.name.size()), &text, flags | DT_VCENTER);
  }
  if (draw.itemState & ODS_FOCUS) DrawFocusRect(dc, &row);
  SetBkMode(dc, oldMode);
  SetTextColor(dc, oldText);
}

std::string CCameraImportDlg::CellText(const CardFile& file, int column) {
  switch (column) {
    case CardColumns::kName:
      return file.name;
    case CardColumns::kSize:
      return SizeText(file.size);
    case CardColumns::kCreated:
      return CameraImportTimeText(file.created);
    case CardColumns::kModified:
      return CameraImportTimeText(file.lastWrite);
    case CardColumns::kType: {
      const size_t dot = file.name.rfind('.');
      std::string type = dot == std::string::npos ? std::string() : file.name.substr(dot + 1);
      std::transform(type.begin(), type.end(), type.begin(),
                     [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
      return type;
    }
    case CardColumns::kDimensions: {
      int width = 0, height = 0;
      if (!m_thumbnails.PixelSize(file, width, height)) return {};
      return std::to_string(width) + " x " + std::to_string(height);
    }
    default:
      return {};
  }
}

void CCameraImportDlg::DrawColumns(HDC dc, const RECT& row, const RECT& text, const CardFile& file, int edge) {
  const UINT flags = DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS | DT_VCENTER;
  int left = row.left;
  for (const CardColumn& column : m_columns.Columns()) {
    RECT cell{left + 2, row.top, left + column.width - 2, row.bottom};
    left += column.width;
    // The picture stands at the row's start, in the first column.
    if (&column == &m_columns.Columns().front() && edge > 0) cell.left = std::max(cell.left, text.left);
    if (cell.right <= cell.left) continue;
    const std::string value = CellText(file, column.data);
    DrawText(dc, value.c_str(), static_cast<int>(value.size()), &cell, flags);
  }
}

bool CCameraImportDlg::ShowsHeader() const {
  return m_header && (m_viewMode == kDetailsView || m_viewMode == kDetailsWithThumbnailsView);
}

void CCameraImportDlg::PlaceHeader() {
  if (!m_header || !m_hWnd) return;
  const bool shown = ShowsHeader();
  const int width = m_listPlace.right - m_listPlace.left;
  const int top = m_listPlace.top + (shown ? m_headerHeight : 0);
  ::MoveWindow(m_header, m_listPlace.left, m_listPlace.top, width, m_headerHeight, TRUE);
  ::ShowWindow(m_header, shown ? SW_SHOW : SW_HIDE);
  if (CWnd* list = GetDlgItem(kFileList)) list->MoveWindow(m_listPlace.left, top, width, m_listPlace.bottom - top, TRUE);
}

void CCameraImportDlg::FillHeader() {
  if (!m_header) return;
  while (::SendMessage(m_header, HDM_GETITEMCOUNT, 0, 0) > 0) ::SendMessage(m_header, HDM_DELETEITEM, 0, 0);
  int index = 0;
  for (const CardColumn& column : m_columns.Columns()) {
    std::string title = column.title;
    HDITEM item{};
    item.mask = HDI_WIDTH | HDI_TEXT | HDI_LPARAM | HDI_FORMAT;
    item.fmt = HDF_LEFT | HDF_STRING;
    item.cxy = column.width;
    item.pszText = title.data();
    item.cchTextMax = static_cast<int>(title.size());
    item.lParam = column.data;
    ::SendMessage(m_header, HDM_INSERTITEM, static_cast<WPARAM>(index++), reinterpret_cast<LPARAM>(&item));
  }
}

namespace {

std::string CameraImportSurfacePath() {
  IDialogApplication* application = GetDialogApplication();
  const std::string folder = application ? application->GetSkinFolderPath().GetString() : "";
  return folder.empty() ? std::string() : folder + "Surface.ini";
}

bool OpenCameraImportUserSettings(CRVIniFile& user) {
  CConfigurationManager* configuration = GetConfigurationManager();
  if (!configuration) return false;
  configuration->GetUserSettings(user);
  return user.IsOpen();
}

}  // namespace

void CCameraImportDlg::FollowSourceKind() {
  const std::string section = CardColumns::SectionOfKind(m_source ? m_source->kind : 0);
  if (section == m_columns.Section()) return;
  SaveColumns();
  CRVIniFile user;
  OpenCameraImportUserSettings(user);
  CRVIniFile skin;
  const std::string surface = CameraImportSurfacePath();
  if (!surface.empty()) skin.CRVIniFileOpen(surface.c_str());
  m_columns.Load(section, &user, &skin);
  FillHeader();
}

void CCameraImportDlg::SaveColumns() {
  if (m_columns.Section().empty()) return;
  CRVIniFile user;
  if (!OpenCameraImportUserSettings(user)) return;
  m_columns.Save(user);
  user.Flush();
}

int CCameraImportDlg::ShowColumnMenu(POINT screen) {
  const std::vector<int> offered = CardColumns::MenuColumnsOfKind(m_source ? m_source->kind : 0);
  if (offered.empty()) return 0;
  HMENU menu = CreatePopupMenu();
  if (!menu) return 0;
  for (int column : offered)
    AppendMenu(menu, MF_STRING | (m_columns.Shows(column) ? MF_CHECKED : MF_UNCHECKED), static_cast<UINT_PTR>(column),
               CardColumns::TitleOf(column).c_str());
  const int chosen = static_cast<int>(
      TrackPopupMenu(menu, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RETURNCMD | TPM_NONOTIFY, screen.x, screen.y, 0, m_hWnd,
                     nullptr));
  DestroyMenu(menu);
  if (chosen > 0) ToggleColumn(chosen);
  return chosen;
}

void CCameraImportDlg::ToggleColumn(int column) {
  m_columns.Toggle(column);
  FillHeader();
  if (CWnd* list = GetDlgItem(kFileList)) list->Invalidate();
}

LRESULT CCameraImportDlg::OnHeaderNotify(const NMHDR& notice) {
  const auto& header = reinterpret_cast<const NMHEADER&>(notice);
  if (notice.code == HDN_ITEMCHANGED && header.pitem && (header.pitem->mask & HDI_WIDTH)) {
    m_columns.SetWidth(static_cast<size_t>(header.iItem), header.pitem->cxy);
    if (CWnd* list = GetDlgItem(kFileList)) list->Invalidate();
    return 0;
  }
  if (notice.code == HDN_ITEMCLICK && header.iItem >= 0 &&
      static_cast<size_t>(header.iItem) < m_columns.Columns().size()) {
    // A click sorts by the column as the sort menu does.
    const struct {
      int column;
      UINT command;
    } sorts[] = {{CardColumns::kName, kSortByName},       {CardColumns::kType, kSortByType},
                 {CardColumns::kModified, kSortByDate},   {CardColumns::kCreated, kSortByCreation},
                 {CardColumns::kSize, kSortBySize}};
    const int column = m_columns.Columns()[static_cast<size_t>(header.iItem)].data;
    for (const auto& sort : sorts)
      if (sort.column == column && !Busy()) SortFiles(sort.command);
    return 0;
  }
  return 0;
}

void CCameraImportDlg::ApplyKeyCommand(int id) {
  CWnd* control = GetDlgItem(id);
  // A hidden or disabled option is not changed behind the user's back.
  if (!control || !(control->GetStyle() & WS_VISIBLE) || !control->IsWindowEnabled()) return;
  if (id == kMove || id == kSubfolderByDate || id == kSubfolderByName || id == kUseAlbum || id == kConvert)
    CheckDlgButton(id, IsDlgButtonChecked(id) == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED);
  else if (id == kDestination)
    control->SetFocus();
}

void CCameraImportDlg::SelectAllFiles() { SelectEveryFile(true); }

bool CCameraImportDlg::IsFileSelected(size_t file) const {
  const int row = RowOfFile(file);
  return row >= 0 && ::SendDlgItemMessage(m_hWnd, kFileList, LB_GETSEL, static_cast<WPARAM>(row), 0) > 0;
}

void CCameraImportDlg::SelectFile(size_t file, bool selected) {
  const int row = RowOfFile(file);
  if (row >= 0) SendDlgItemMessage(kFileList, LB_SETSEL, selected ? TRUE : FALSE, static_cast<LPARAM>(row));
}

void CCameraImportDlg::SelectEveryFile(bool selected) {
  if (m_rows.empty()) {
    if (!m_files.empty()) SendDlgItemMessage(kFileList, LB_SETSEL, selected ? TRUE : FALSE, static_cast<LPARAM>(-1));
    return;
  }
  SendDlgItemMessage(kFileList, LB_SETSEL, FALSE, static_cast<LPARAM>(-1));
  if (selected)
    for (size_t i = 0; i < m_files.size(); ++i) SelectFile(i, true);
}

int CCameraImportDlg::RowOfFile(size_t file) const {
  if (file >= m_files.size()) return -1;
  return m_rows.empty() ? static_cast<int>(file) : m_fileRows[file];
}

int CCameraImportDlg::FileOfRow(int row) const {
  if (row < 0) return -1;
  if (m_rows.empty()) return static_cast<size_t>(row) < m_files.size() ? row : -1;
  return static_cast<size_t>(row) < m_rows.size() ? m_rows[static_cast<size_t>(row)].file : -1;
}

bool CCameraImportDlg::IsGroupingActive() const {
  return m_grouped && m_viewMode != kDetailsView && m_viewMode != kListView;
}

void CCameraImportDlg::SetGrouped(bool grouped) {
  if (grouped == m_grouped) return;
  m_grouped = grouped;
  if (CKestruneApp* app = App()) app->WriteSettingInt(kListSection, "SortGrouped", grouped ? 1 : 0);
  if (m_hWnd) ReshowFiles();
}

void CCameraImportDlg::DrawGroupHeader(const DRAWITEMSTRUCT& draw, const std::string& label) {
  HDC dc = draw.hDC;
  RECT row = draw.rcItem;
  // A header is no file: it never shows as chosen.
  FillRect(dc, &row, GetSysColorBrush(COLOR_BTNFACE));
  const int oldMode = SetBkMode(dc, TRANSPARENT);
  const COLORREF oldText = SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
  RECT text = row;
  text.left += 4;
  DrawText(dc, label.c_str(), static_cast<int>(label.size()), &text,
           DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS | DT_BOTTOM);
  RECT line{row.left, row.bottom - 1, row.right, row.bottom};
  FillRect(dc, &line, GetSysColorBrush(COLOR_GRAYTEXT));
  SetTextColor(dc, oldText);
  SetBkMode(dc, oldMode);
}

void CCameraImportDlg::CountImport(const char* command) {
  ++NamedUsageCounter(kCameraImportUsage, command);
  const struct {
    int control;
    const char* counter;
  } options[] = {{kSubfolderByDate, "CreateSubdirsByDate"}, {kSubfolderByName, "CreateSubdirsByName"},
                 {kUseAlbum, "UseAlbum"},                   {kMove, "RemoveSource"},
                 {kConvert, "ImportConvert"}};
  for (const auto& option : options)
    if (IsDlgButtonChecked(option.control) == BST_CHECKED) ++NamedUsageCounter(kCameraImportUsage, option.counter);
  ++NamedUsageCounter(kCameraImportUsage, CTemporaryImportBackup::IsEnabled() ? "Backup_On" : "Backup_Off");
}

CKeyToCommandMap& CCameraImportDlg::GetKeyToCommandMap() {
  static CKeyToCommandMap map([](CKeyToCommandMap::Commands& commands) {
    constexpr int kGroup = 10;
    const struct {
      const char* name;
      const char* key;
      int command;
      int description;
    } buttons[] = {
        {"Delete", "DEL", kClear, 57632},          {"CopyAll", "F1", kImportAll, 64411},
        {"CopyNew", "F2", kImportNew, 64412},      {"CopySel", "F3", kImportSelected, 62176},
        {"Move", "BACKSPACE", kMove, 64413},       {"Edit", "F4", kImageProperties, 64507},
        {"Destination", "", kDestination, 64500},  {"Sort", "", kSort, 64501},
        {"ViewMode", "", kView, 64502},            {"SubpathDate", "", kSubfolderByDate, 64503},
        {"SubpathName", "", kSubfolderByName, 64504}, {"ToPlaylist", "", kUseAlbum, 64505},
        {"Convert", "", kConvert, 64506},
    };
    for (const auto& button : buttons)
      commands.emplace_back(
          new CActionRoutableBtn(button.name, button.key, kGroup, button.command, button.description, FALSE));
    const struct {
      const char* name;
      const char* key;
      int virtualKey;
    } keys[] = {
        {"MoveActSelDown", "0xd0", VK_DOWN},      {"MoveActSelUp", "0xc8", VK_UP},
        {"MoveActSelLeft", "0xcb", VK_LEFT},      {"MoveActSelRight", "0xcd", VK_RIGHT},
        {"MoveActSelPageUp", "0xc9", VK_PRIOR},   {"MoveActSelPageDown", "0xd1", VK_NEXT},
        {"MoveActSelHome", "0xc7", VK_HOME},      {"MoveActSelEnd", "0xcf", VK_END},
        {"KontextMenu", "OPEN_MENU", VK_MENU},
    };
    for (const auto& key : keys) commands.emplace_back(new CActionRoutableLB(key.name, key.key, 0, key.virtualKey));
  });
  return map;
}

INavigationKeyList* CCameraImportDlg::GetNavigationKeyList() { return m_listKeys.get(); }

BOOL CCameraImportDlg::PreTranslateMessage(MSG* message) {
  if (message && (message->message == WM_KEYDOWN || message->message == WM_KEYUP) &&
      (message->hwnd == m_hWnd || ::IsChild(m_hWnd, message->hwnd))) {
    if (message->wParam == VK_CONTROL) m_controlDown = message->message == WM_KEYDOWN;
    // Control+A selects every file, unless a text field takes it.
    if (message->wParam == 'A' && m_controlDown && !IsTextInputFocused()) {
      if (message->message == WM_KEYUP) SelectAllFiles();
      return TRUE;
    }
  }
  return CTessoDlg::PreTranslateMessage(message);
}

void CCameraImportDlg::UpdateStatus(const char* text) {
  if (text) {
    SetDlgItemText(kStatus, text);
    return;
  }
  char line[128];
  std::snprintf(line, sizeof line, "%zu media file(s)", m_files.size());
  SetDlgItemText(kStatus, line);
}

void CCameraImportDlg::UpdateSubfolderControls() {
  if (CWnd* edit = GetDlgItem(kSubfolderName))
    edit->EnableWindow(IsDlgButtonChecked(kSubfolderByName) == BST_CHECKED && !Busy());
}

void CCameraImportDlg::MakeSubfolderNameUnique() {
  CString typed, name;
  GetDlgItemText(kDestination, typed);
  GetDlgItemText(kSubfolderName, name);
  name.Trim();
  if (name.IsEmpty()) name = kDefaultSubfolder;
  const std::string unique = UniqueEntryName(WithTrailingBackslash(typed.GetString()), name.GetString());
  SetDlgItemText(kSubfolderName, unique.empty() ? name.GetString() : unique.c_str());
}

std::string CCameraImportDlg::FileNameMask() {
  CString typed;
  GetDlgItemText(kFileName, typed);
  typed.Trim();
  // The placeholder stands for the files' own names.
  if (typed == ProgramText(kOriginalNameText, "Original file name")) return {};
  char cleaned[MAX_PATH] = "";
  lstrcpyn(cleaned, typed.GetString(), sizeof cleaned);
  MakeValidFileName(cleaned);
  return cleaned;
}

std::string CCameraImportDlg::ImportFolder() {
  CString typed;
  GetDlgItemText(kDestination, typed);
  std::string folder = WithTrailingBackslash(typed.GetString());
  if (folder.empty()) return {};
  if (IsDlgButtonChecked(kSubfolderByName) == BST_CHECKED) {
    CString wanted;
    GetDlgItemText(kSubfolderName, wanted);
    wanted.Trim();
    if (wanted.IsEmpty()) wanted = kDefaultSubfolder;
    const std::string name = UniqueEntryName(folder, wanted.GetString());
    if (name.empty()) {
      const std::string text = "No free folder name is left for \"" + std::string(wanted.GetString()) + "\" in\n" + folder;
      Ask(this, CString(text.c_str()), MB_OK | MB_ICONERROR);
      return {};
    }
    SetDlgItemText(kSubfolderName, name.c_str());
    return folder + name + "\\";
  }
  if (IsDlgButtonChecked(kSubfolderByDate) != BST_CHECKED) return folder;
  SYSTEMTIME today{};
  GetLocalTime(&today);
  const std::string name = UniqueEntryName(folder, DateFolderName(today));
  if (name.empty()) {
    // Every variant of today's name is taken: nothing is put into one of them.
    Ask(this, CString(("No free folder name is left for today's import in\n" + folder).c_str()),
        MB_OK | MB_ICONERROR);
    return {};
  }
  return folder + name + "\\";
}

void CCameraImportDlg::EnableImportControls(bool enable) {
  for (int id : {kDevices, kDestination, kBrowse, kSubfolderByDate, kSubfolderByName, kFileName, kImageProperties,
                 kMove, kBackup, kUseAlbum, kConvert, kClear, kMode, kImportAll, kImportNew, kImportSelected})
    if (CWnd* control = GetDlgItem(id)) control->EnableWindow(enable);
  UpdateSubfolderControls();
  UpdateAlbumControls();
  SetDlgItemText(IDCANCEL, enable ? "Close" : "Cancel");
  ShowBackupOptions();
}

void CCameraImportDlg::StartImport(std::vector<size_t> chosen) {
  if (m_job || m_converting || chosen.empty()) return;
  bool move = IsDlgButtonChecked(kMove) == BST_CHECKED;
  if (move && SourceIsReadOnly()) {
    Ask(this,
        ProgramText(kReadOnlySourceText, "Deletion from the CD/DVD is not possible. 'Deleted imported photos from the "
                                         "camera' will be ignored!"),
        MB_OK | MB_ICONINFORMATION);
    move = false;
  } else if (move &&
      Ask(this,
          ProgramText(kMoveQuestionText,
                      "Moving means that the original is erased from the camera and that only the copy will exist in "
                      "the target folder. Continue anyway?"),
          MB_YESNO | MB_ICONQUESTION) != IDYES)
    return;
  const std::string folder = ImportFolder();
  if (folder.empty()) return;
  // Each copy is recorded as it lands; the database is opened here, on the
  // window's thread, when it is not yet.
  if (IDatabaseHandler* database = GetDatabaseHandler()) database->EnsureOpen();
  if (GetFileAttributes(folder.c_str()) == INVALID_FILE_ATTRIBUTES && !CreateFolderTree(folder.c_str(), nullptr)) {
    CString text;
    text.Format(ProgramText(kInvalidPathText, "Invalid path.\n\"%s\""), folder.c_str());
    Ask(this, text, MB_OK);
    return;
  }
  m_finisher.SetAuthor(m_target.hasAuthor ? m_target.author.GetString() : "");
  m_finisher.SetIgnoreExifDate(m_target.ignoreExifDate);
  m_finisher.SetCategories(m_target.GetCategories());
  std::unique_ptr<CImportAlbum> album;
  if (IsDlgButtonChecked(kUseAlbum) == BST_CHECKED) {
    album = std::make_unique<CImportAlbum>();
    // Nothing is copied into an album that cannot be read: it would be
    // saved over with the new files alone.
    if (!album->Open(ChosenAlbumPath(folder))) {
      CString text;
      text.Format("The album \"%s\" cannot be read. Nothing was imported.", album->Path().c_str());
      Ask(this, text, MB_OK | MB_ICONWARNING);
      return;
    }
  }
  // One space check for the whole choice, converted or copied: the
  // conversion keeps its originals in the same temporary backup.
  uint64_t total = 0;
  for (size_t index : chosen) total += m_files[index].size + (m_files[index].sound ? m_files[index].sound->size : 0);
  const bool backupWasOn = CTemporaryImportBackup::IsEnabled();
  if (!CTemporaryImportBackup::CheckImportSpace(std::max<uint64_t>(total, 1), folder.c_str(), true, this)) return;
  std::string backupFolder;
  if (CTemporaryImportBackup::IsEnabled()) {
    backupFolder = CTemporaryImportBackup::GetFolder();
    if (!CreateFolderTree(backupFolder.c_str(), nullptr)) {
      CString text;
      text.Format(ProgramText(kInvalidPathText, "Invalid path.\n\"%s\""), backupFolder.c_str());
      Ask(this, text, MB_OK);
      return;
    }
  }
  m_restoreBackup = backupWasOn && !CTemporaryImportBackup::IsEnabled();
  const bool converting = IsDlgButtonChecked(kConvert) == BST_CHECKED;
  ReportBusy(true);
  // The program's background work rests until the import ended: the card
  // and the disk are the import's.
  m_backgroundPause = std::make_unique<BackgroundPause>(false);
  chosen = ConvertChosen(chosen, folder, backupFolder);
  m_conversionMoves = move && m_conversion && !m_conversion->Cancelled();
  m_album = std::move(album);
  m_runningDestination = folder;
  if (chosen.empty()) {
    // Every file was converted: nothing is left to copy.
    FinishImport();
    return;
  }
  std::vector<CardFile> files;
  const std::string mask = FileNameMask();
  bool conflict = false;
  for (size_t index : chosen) {
    files.push_back(m_files[index]);
    // New numbered names never meet an existing file.
    conflict = conflict || (mask.empty() &&
                            GetFileAttributes((folder + m_files[index].name).c_str()) != INVALID_FILE_ATTRIBUTES);
    if (const CardFile* sound = m_files[index].sound.get(); sound && mask.empty())
      conflict = conflict || GetFileAttributes((folder + SoundNameBeside(m_files[index].name, sound->name)).c_str()) !=
                                 INVALID_FILE_ATTRIBUTES;
  }
  ImportJobOptions options;
  options.destination = folder;
  // After a conversion that the user called off or cancelled, the rest is
  // copied and stays on the device.
  options.move = move && (!converting || !m_converted.empty()) && !(m_conversion && m_conversion->Cancelled());
  options.nameMask = mask;
  if (dynamic_cast<CCameraInfoWia*>(m_source.get())) options.camera = m_devices.Module().Get();
  options.portable = m_portable.get();
  options.datesFromExif = m_target.fileDateFromExif;
  options.ignoreExifDate = m_target.ignoreExifDate;
  bool refused = false;
  if (conflict) {
    CNameConflictDlg question(this);
    const INT_PTR answer = question.DoModal();
    if (answer == CNameConflictDlg::kOverwrite)
      options.conflict = ImportConflict::Overwrite;
    else if (answer == CNameConflictDlg::kRename)
      options.conflict = ImportConflict::Rename;
    else if (answer == CNameConflictDlg::kSkip)
      options.conflict = ImportConflict::Skip;
    else
      refused = true;
  }
  options.backupFolder = backupFolder;
  if (refused) {
    // What the conversion made is the import's result all the same; an
    // import called off deletes nothing.
    m_conversionMoves = false;
    FinishImport();
    return;
  }
  m_moving = options.move;
  m_job = std::make_unique<CImportCopyJob>(std::move(files), options, &m_finisher);
  m_filePercent = options.camera ? 0 : -1;
  m_percentFile = 0;
  m_shownPercent = 0;
  EnableImportControls(false);
  UpdateStatus("Copy photos from camera");
  if (!m_job->Start()) m_job->Run();
  SetTimer(kProgressTimer, 200);
}

void CCameraImportDlg::OnProgress() {
  if (!m_job) return;
  char line[128];
  const int handled = m_job->FilesHandled();
  const int count = m_job->FileCount();
  if (m_filePercent >= 0 && count > 0) {
    // The files done and the part of the current one; a word about a file
    // already done, arriving late, is not taken for the next one's.
    const int part = m_percentFile == handled && handled < count ? m_filePercent : 0;
    m_shownPercent = std::min(100, (handled * 100 + part) / count);
    std::snprintf(line, sizeof line, "Copy photos from camera: %d of %d (%d%%)", handled, count, m_shownPercent);
  } else {
    std::snprintf(line, sizeof line, "Copy photos from camera: %d of %d", handled, count);
  }
  SetDlgItemText(kStatus, line);
  if (m_job->IsDone()) FinishImport();
}

bool CCameraImportDlg::SourceIsReadOnly() const {
  const auto* storage = dynamic_cast<const CCameraInfoStorage*>(m_source.get());
  if (!storage) return false;
  const std::string folder = storage->folder.GetString();
  // Only a medium's own volume tells: a folder handed over on the system
  // drive may lie below a root mounted read-only and still take deletes.
  CardFile probe;
  probe.path = folder;
  if (folder.size() < 2 || folder[1] != ':' || !IsItemOnRemovableDrive(probe)) return false;
  const std::string root = folder.substr(0, 2) + "\\";
  if (GetDriveType(root.c_str()) == DRIVE_CDROM) return true;
  DWORD flags = 0;
  return GetVolumeInformation(root.c_str(), nullptr, 0, nullptr, nullptr, &flags, nullptr, 0) &&
         (flags & FILE_READ_ONLY_VOLUME) != 0;
}

void CCameraImportDlg::FinishImport() {
  KillTimer(kProgressTimer);
  std::unique_ptr<CImportCopyJob> job = std::move(m_job);
  if (job) job->Wait();
  ReportBusy(false);
  m_backgroundPause.reset();
  if (m_restoreBackup) CTemporaryImportBackup::SetEnabled(true, false, this);
  m_restoreBackup = false;
  EnableImportControls(true);
  std::vector<std::string> targets = std::move(m_converted);
  m_converted.clear();
  int failed = 0;
  int sounds = 0;
  // A move whose copy is in place but whose original the device kept.
  int kept = 0;
  // A cancelled move deletes nothing: the originals stay by the user's word.
  const bool cancelled = job && job->Cancelled();
  const bool moved = m_moving && !cancelled;
  m_moving = false;
  std::unique_ptr<CImportConversion> conversion = std::move(m_conversion);
  // Converted photos whose originals stay for want of a backup copy.
  int unguarded = 0;
  if (conversion && m_conversionMoves && !cancelled) {
    kept += conversion->DeleteVerifiedOriginals();
    unguarded = conversion->WithoutBackup();
  }
  m_conversionMoves = false;
  const int backupFailures = (job ? job->BackupFailures() : 0) + (conversion ? conversion->BackupFailures() : 0);
  if (conversion) {
    sounds += conversion->SoundsCopied();
    failed += conversion->SoundFailures();
  }
  if (job)
    for (const ImportFileResult& result : job->Results()) {
      failed += (result.state == ImportFileResult::Failed) + (result.soundState == ImportFileResult::Failed);
      kept += moved && ((result.state == ImportFileResult::Copied && !result.sourceDeleted) ||
                        (result.soundState == ImportFileResult::Copied && !result.soundDeleted));
      if (result.state == ImportFileResult::Copied) targets.push_back(result.target);
      sounds += result.soundState == ImportFileResult::Copied;
    }
  // The album takes the photos; a photo's sound is found beside it.
  const int copied = static_cast<int>(targets.size()) + sounds;
  if (copied > 0) NamedUsageCounter(kCameraImportUsage, "ImportedFiles") += static_cast<UINT>(copied);
  std::unique_ptr<CImportAlbum> album = std::move(m_album);
  if (copied > 0) {
    m_lastDestination = m_runningDestination;
    RememberDestination();
    SaveSettings();
    if (album) {
      album->Add(targets);
      if (album->Save()) {
        if (CKestruneApp* app = App()) app->WriteSettingString(kSection, "LastAlbum", album->Path().c_str());
        FillAlbums();
      } else {
        CString text;
        text.Format("The album \"%s\" could not be saved.", album->Path().c_str());
        Ask(this, text, MB_OK | MB_ICONWARNING);
      }
    }
  }
  // The card's list follows what a move took away.
  FillFileList();
  const UINT refusal = job ? job->RefusalMessage() : 0;
  if (refusal == 62607)
    Ask(this, ProgramText(62607, "This operation is not supported by the device."), MB_OK | MB_ICONWARNING);
  else if (refusal == 62606)
    Ask(this, ProgramText(62606, "This device does not support any transfer from device to computer."),
        MB_OK | MB_ICONWARNING);
  if (failed > 0) {
    char text[160];
    std::snprintf(text, sizeof text, "%d file(s) could not be copied; they stay on the device.", failed);
    Ask(this, text, MB_OK | MB_ICONWARNING);
  }
  if (kept > 0) {
    char text[400];
    int length = std::snprintf(text, sizeof text,
                               "%d imported file(s) could not be deleted from the device; the originals stay there.",
                               kept);
    if (unguarded > 0 && length > 0 && length < static_cast<int>(sizeof text))
      std::snprintf(text + length, sizeof text - length,
                    "\n%d of them are converted photos without a backup copy of their original (the temporary "
                    "backup is off or its copy failed): only the device holds them as they were taken.",
                    unguarded);
    Ask(this, text, MB_OK | MB_ICONWARNING);
  }
  if (backupFailures > 0) {
    char text[200];
    std::snprintf(text, sizeof text,
                  "%d imported file(s) got no backup copy: the backup folder holds every free name for them or "
                  "cannot be written.",
                  backupFailures);
    Ask(this, text, MB_OK | MB_ICONWARNING);
  }
  if (copied <= 0) return;
  CString question;
  question.Format(ProgramText(kCopiedText,
                              "%i media file(s) copied successfully. Do you wish to end the import process now?"),
                  copied);
  if (Ask(this, question, MB_YESNO | MB_ICONQUESTION) == IDYES) End(1);
}

BOOL CCameraImportDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam);
  const int code = HIWORD(wParam);
  if (lParam == 0 && code == 0) ApplyKeyCommand(id);
  switch (id) {
    case kDevices:
      if (code == CBN_SELCHANGE) {
        const int chosen = static_cast<int>(SendDlgItemMessage(kDevices, CB_GETCURSEL));
        if (m_offersAdding && chosen == static_cast<int>(m_sources.size()))
          AddUnknownDevice();
        else
          SelectSource(chosen);
      }
      return TRUE;
    case kSubfolderByDate:
    case kSubfolderByName:
      // One kind of sub folder at a time.
      if (code == BN_CLICKED && IsDlgButtonChecked(id) == BST_CHECKED)
        CheckDlgButton(id == kSubfolderByDate ? kSubfolderByName : kSubfolderByDate, BST_UNCHECKED);
      UpdateSubfolderControls();
      return TRUE;
    case kSubfolderName:
      if (code == EN_KILLFOCUS) MakeSubfolderNameUnique();
      return TRUE;
    case kFileName:
      if (code == EN_KILLFOCUS) {
        CString typed;
        GetDlgItemText(kFileName, typed);
        typed.Trim();
        if (typed.IsEmpty()) SetDlgItemText(kFileName, ProgramText(kOriginalNameText, "Original file name"));
      }
      return TRUE;
    case kImageProperties:
      if (code == BN_CLICKED) {
        CCameraImportDBSettingsDlg properties(m_target, this);
        properties.DoModal();
      }
      return TRUE;
    case kUseAlbum:
      if (code == BN_CLICKED) UpdateAlbumControls();
      return TRUE;
    case kConvert:
      if (code == BN_CLICKED)
        if (CKestruneApp* app = App())
          app->WriteSettingInt(kSection, "ImportConvert", IsDlgButtonChecked(kConvert) == BST_CHECKED);
      return TRUE;
    case kMode:
      if (code == BN_CLICKED) SetDialogMode(m_dialogMode == kSimpleMode ? kAdvancedMode : kSimpleMode);
      return TRUE;
    case kClear:
      if (code == BN_CLICKED) DeleteSelectedFromDevice();
      return TRUE;
    case kFileList:
      if (code == LBN_DBLCLK) OnFileDoubleClick();
      return TRUE;
    case kSort:
      if (code == BN_CLICKED) ShowSortMenu();
      return TRUE;
    case kView:
      if (code == BN_CLICKED) ShowViewMenu();
      return TRUE;
    case kViewList:
    case kViewThumbnails:
    case kViewDetailsWithThumbnails:
    case kViewDetails:
      for (const CameraImportView& view : kCameraImportViews)
        if (view.command == static_cast<UINT>(id)) {
          SetViewMode(view.mode);
          ++NamedUsageCounter(kCameraImportUsage, view.counter);
        }
      return TRUE;
    case kSortByName:
    case kSortByType:
    case kSortByDate:
    case kSortBySize:
    case kSortByCreation:
      if (!Busy()) SortFiles(static_cast<UINT>(id));
      return TRUE;
    case kSortGroup:
      // The running import holds the files by their places in the list.
      if (!Busy()) SetGrouped(!m_grouped);
      return TRUE;
    case kBackup:
      if (code == BN_CLICKED) {
        ++NamedUsageCounter(kCameraImportUsage, "Backup_Switch");
        CTemporaryImportBackup::SetEnabled(IsDlgButtonChecked(kBackup) == BST_CHECKED, true, this);
        ShowBackupOptions();
      }
      return TRUE;
    case kBackupFolder:
      if (code == EN_KILLFOCUS) {
        CString folder;
        GetDlgItemText(kBackupFolder, folder);
        ApplyBackupFolder(folder);
      }
      return TRUE;
    case kBrowseBackup: {
      CDirDialog picker(CTemporaryImportBackup::GetFolder().c_str(), nullptr, kCameraImportFolderPickerFlags, this);
      picker.SetTitle(ProgramText(kCameraImportSelectFolderText, "Select a folder..."));
      picker.SetFreeSpaceFormat(ProgramText(kCameraImportFreeSpaceText, "Free hard disk space") + " %d MB");
      if (picker.DoModal() == IDOK) ApplyBackupFolder(picker.GetPath());
      return TRUE;
    }
    case kBrowse: {
      CString folder;
      GetDlgItemText(kDestination, folder);
      CDirDialog picker(folder, nullptr, kCameraImportFolderPickerFlags, this);
      picker.SetTitle(ProgramText(kCameraImportSelectFolderText, "Select a folder..."));
      picker.SetFreeSpaceFormat(ProgramText(kCameraImportFreeSpaceText, "Free hard disk space") + " %d MB");
      if (picker.DoModal() == IDOK) SetDlgItemText(kDestination, picker.GetPath());
      return TRUE;
    }
    case kImportAll:
    case kImportSelected: {
      std::vector<size_t> chosen;
      for (size_t i = 0; i < m_files.size(); ++i)
        if (id == kImportAll || IsFileSelected(i)) chosen.push_back(i);
      if (id == kImportAll) SelectEveryFile(true);
      if (!Busy() && !chosen.empty()) CountImport(id == kImportAll ? "CopyAll" : "CopySel");
      StartImport(std::move(chosen));
      return TRUE;
    }
    case kImportNew: {
      CString typed;
      GetDlgItemText(kDestination, typed);
      if (Busy()) return TRUE;
      CountImport("CopyNew");
      std::vector<size_t> fresh = NewFilesOnly(m_files, NewOnlyKnownKeys(typed.GetString(), true));
      SelectEveryFile(false);
      for (size_t index : fresh) SelectFile(index, true);
      if (fresh.empty()) {
        Ask(this, ProgramText(kNoNewText, "There are no new pictures on the camera."), MB_OK | MB_ICONINFORMATION);
        return TRUE;
      }
      StartImport(std::move(fresh));
      return TRUE;
    }
    default:
      break;
  }
  return CTessoDlg::OnCommand(wParam, lParam);
}

LRESULT CCameraImportDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_TIMER && wParam == kProgressTimer) {
    OnProgress();
    return 0;
  }
  if (message == WM_DESTROY) {
    m_previewMonitor.reset();
    ListenToTransfers(false);
    m_target.SaveImportOptions();
    SaveColumns();
    g_openPage = nullptr;
  }
  if (message == WM_NOTIFY && lParam && reinterpret_cast<const NMHDR*>(lParam)->hwndFrom == m_header && m_header)
    return OnHeaderNotify(*reinterpret_cast<const NMHDR*>(lParam));
  if (message == WM_CONTEXTMENU && m_header && reinterpret_cast<HWND>(wParam) == m_header) {
    POINT screen{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    if (screen.x == -1 && screen.y == -1) {
      RECT place{};
      ::GetWindowRect(m_header, &place);
      screen = POINT{place.left + 10, place.bottom};
    }
    ShowColumnMenu(screen);
    return 0;
  }
  if (message == kDeviceEventMessage) return OnDeviceEvent(wParam, lParam);
  if (message == kCameraImportDriveMessage) return OnDriveEvent(wParam, lParam);
  if (message == WM_DRAWITEM && wParam == static_cast<WPARAM>(kFileList) && lParam) {
    DrawFile(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
    return TRUE;
  }
  if (message == WM_MEASUREITEM && wParam == static_cast<WPARAM>(kFileList) && lParam) {
    auto* measure = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
    // The list offers its text line's height first.
    if (m_lineHeight <= 0) m_lineHeight = static_cast<int>(measure->itemHeight);
    measure->itemHeight = static_cast<UINT>(RowHeight());
    return TRUE;
  }
  // The Delete key in the file list deletes on the device, as "Clear" does.
  if (message == WM_VKEYTOITEM && reinterpret_cast<HWND>(lParam) == ::GetDlgItem(m_hWnd, kFileList)) {
    if (LOWORD(wParam) == VK_DELETE) {
      DeleteSelectedFromDevice();
      return -2;
    }
    // Every other key moves in the list as lists move; an answer of 0
    // would send the caret to the first file.
    return -1;
  }
  return CTessoDlg::WindowProc(message, wParam, lParam);
}

void CCameraImportDlg::OnCancel() {
  // The conversion's own progress box takes Cancel.
  if (m_converting) return;
  if (m_job) {
    // The copy stops after the current file; the window then stays.
    m_job->Cancel();
    return;
  }
  SaveSettings();
  End(m_lastDestination.empty() ? 2 : 1);
}

namespace {

class CameraImportDialog : public ICameraImportDialog {
 public:
  std::string Run(CWnd* parent, const std::string& source) override {
    std::string destination;
    {
      CImportTabsDlg window(CImportTabsDlg::kDevices, source, parent);
      window.DoModal();
      destination = window.GetDevicePage()->GetLastDestination();
    }
    // After an import, the backup's size and age are looked at.
    if (!destination.empty())
      CTemporaryImportBackup::CheckImportSpace(CTemporaryImportBackup::kNoSize, nullptr, false, parent);
    return destination;
  }
  HWND GetOpenDevicePage() override { return g_openPage; }
  bool DescribeMedium(int drive, std::string& name, std::string& id) override {
    CCameraInfoPtr medium = GetStorageMediumInfo(drive);
    if (!medium) return false;
    CString text;
    medium->GetId(text);
    id = text.GetString();
    name = medium->name.GetString();
    return true;
  }
};

}  // namespace

void RegisterCameraImport() {
  static CameraImportDialog dialog;
  SetCameraImportDialog(&dialog);
}
