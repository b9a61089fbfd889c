// Going places in the explorer: drives and discs, the library and personal
// folders, the backups of imports; paging the browser lists, their check
// boxes and background colour, and a clipboard picture saved into the
// shown folder.

#include <cctype>
#include <string>

#include "app/core/CKestruneApp.h"
#include "browser/explorer/CExplorerListBox.h"
#include "browser/items/CYVFileItem.h"
#include "browser/lists/CFilesListbox.h"
#include "browser/lists/CTessoBaseListbox.h"
#include "files/drives/DriveFolderHelpers.h"
#include "files/manager/CTavikQZ.h"
#include "foundation/config/IApplicationObject.h"
#include "foundation/paths/CTessoPath.h"
#include "foundation/settings/CRegCString.h"
#include "foundation/text/ProgramText.h"
#include "mainwnd/controller/CTessoMain.h"
#include "ui/options/IOptionsServices.h"
#include "mainwnd/window/CKestruneDlg.h"
#include "mainwnd/window/CMasterEQDlg.h"
#include "platform/files/FileApi.h"
#include "platform/files/ShellPath.h"
#include "platform/files/SpecialFolders.h"
#include "platform/files/Volumes.h"
#include "platform/mfc/CWaitCursor.h"
#include "platform/user/User.h"
#include "skin/treelist/CRV_RVTLCView.h"
#include "ui/clipboard/CClipboardManager.h"
#include "ui/info/InfoMessageBox.h"

namespace {

constexpr int kBrowsingExplorerList = 2950, kDatabaseTree = 2954, kJobsList = 2961, kAlbumsList = 2963;
constexpr UINT kOpenAlbumsListCommand = 32586, kJobsListCommand = 35193;
// The file lists' commands that reach the window from their menus and
// keys: each is the active list's, "Show in Explorer" the explorer's.
constexpr UINT kFolderPreviewCommand = CFilesListbox::kFolderPreviewCommand, kRebuildPreviewsCommand = 32631,
               kShowFilesCommand = 32594, kHideFilesCommand = 32735, kBlockFilesCommand = 32669,
               kAuthorizeFilesCommand = 32670, kShowInFileManagerCommand = 35136;
constexpr int kLastDriveNumber = 25;

std::string BrowsingRootOf(int drive) {
  char root[4] = {};
  ::PathBuildRoot(root, drive);
  return root;
}

// True when the root holds a file of its own (folders do not count).
bool RootHoldsFiles(const std::string& root) {
  WIN32_FIND_DATA found{};
  HANDLE find = ::FindFirstFile((root + "*").c_str(), &found);
  if (find == INVALID_HANDLE_VALUE) return false;
  bool file = false;
  do file = !(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
  while (!file && ::FindNextFile(find, &found));
  ::FindClose(find);
  return file;
}

bool RootReadable(const std::string& root) {
  WIN32_FIND_DATA found{};
  HANDLE find = ::FindFirstFile((root + "*").c_str(), &found);
  if (find == INVALID_HANDLE_VALUE) return false;
  ::FindClose(find);
  return true;
}

// The video folder of a video disc: video CD, super video CD or DVD.
std::string VideoFolderOf(int drive) {
  CTavikQZ* files = GetTavikQZ();
  const int type = files ? files->GetDiscType(drive) : 0;
  const char* folder = type == 3 ? "MPEGAV" : type == 4 ? "MPEG2" : type == 5 ? "Video_TS" : nullptr;
  if (!folder) return std::string();
  const std::string path = BrowsingRootOf(drive) + folder;
  return ::PathIsDirectory(path.c_str()) ? path + "\\" : std::string();
}

}  // namespace

void CKestruneDlg::OpenPlaylistList() {
  // The albums list opens its chosen row as its own menu's "Open..." does.
  if (auto* albums = dynamic_cast<CTessoBaseListbox*>(GetListbox(kAlbumsList)))
    albums->ExecuteMenuCommand(kOpenAlbumsListCommand);
}

void CKestruneDlg::ShowList2961() { ActivateList(kJobsList, 0, true); }

void CKestruneDlg::RegisterBrowsingCommands() {
  m_commands.Add(kScrollBackCommand, [this](UINT) { ScrollBrowserList(false); });
  m_commands.Add(kScrollForwardCommand, [this](UINT) { ScrollBrowserList(true); });
  m_commands.Add(kOpenDiscsCommand, [this](UINT) { OpenOpticalDrives(); });
  m_commands.Add(kMusicFolderCommand, [this](UINT) { ShowLibraryFolder("My Music"); });
  m_commands.Add(kPhotosFolderCommand, [this](UINT) { ShowLibraryFolder("My Photos"); });
  m_commands.Add(kVideosFolderCommand, [this](UINT) { ShowLibraryFolder("My Videos"); });
  m_commands.Add(kPersonalFolderCommand, [this](UINT) { ShowPersonalFolder(); });
  m_commands.AddRange(kFirstDriveCommand, kLastDriveCommand,
                      [this](UINT id) { OpenDriveListEntry(static_cast<int>(id - kFirstDriveCommand)); });
  m_commands.Add(kSelectModeCommand, [this](UINT) { ToggleSelectMode(); });
  m_commands.SetCheck(kSelectModeCommand, [] { return IsSelectMode(); });
  m_commands.Add(kListBackgroundCommand, [](UINT) { ChooseListBackgroundColour("Main"); });
  // The stars over the explorer's thumbnails, kept with the list's state.
  m_commands.Add(kRatingPopupCommand, [this](UINT) {
    if (auto* files = dynamic_cast<CFilesListbox*>(GetExplorerList())) files->SetShowRatingDlg(!files->GetShowRatingDlg());
  });
  m_commands.SetCheck(kRatingPopupCommand, [this] {
    auto* files = dynamic_cast<CFilesListbox*>(GetExplorerList());
    return files && files->GetShowRatingDlg();
  });
  const auto onActiveFiles = [this](void (*operation)(CFilesListbox&)) {
    return [this, operation](UINT) {
      if (auto* files = dynamic_cast<CFilesListbox*>(GetListbox(GetActiveListIdOrExplorer()))) operation(*files);
    };
  };
  m_commands.Add(kFolderPreviewCommand, onActiveFiles([](CFilesListbox& l) { l.SetFolderPreviewPicture(); }));
  m_commands.Add(kRebuildPreviewsCommand, onActiveFiles([](CFilesListbox& l) { l.RebuildPreviews(); }));
  m_commands.Add(kShowFilesCommand, onActiveFiles([](CFilesListbox& l) { l.SetHidden(FALSE); }));
  m_commands.Add(kHideFilesCommand, onActiveFiles([](CFilesListbox& l) { l.SetHidden(TRUE); }));
  m_commands.Add(kBlockFilesCommand, onActiveFiles([](CFilesListbox& l) { l.SetPrivate(TRUE); }));
  m_commands.Add(kAuthorizeFilesCommand, onActiveFiles([](CFilesListbox& l) { l.SetPrivate(FALSE); }));
  m_commands.Add(kShowInFileManagerCommand, [this](UINT) {
    if (auto* explorer = dynamic_cast<CFilesListbox*>(GetListbox(kBrowsingExplorerList))) explorer->ExploreInShell();
  });
  m_commands.Add(kOpenAlbumsListCommand, [this](UINT) { CKestruneDlg::OpenPlaylistList(); });
  m_commands.Add(kJobsListCommand, [this](UINT) { ShowList2961(); });
  m_commands.Add(kImportBackupsCommand, [this](UINT) { ShowImportBackups(); });
  m_commands.Add(kPastePictureCommand, [this](UINT) { SaveClipboardPicture(); });
  // The Window menu shows which tool windows are open.
  m_commands.SetCheck(CMasterEQDlg::kToggleCommand, [this] { return IsEqualizerShown(); });
  m_commands.SetCheck(kVideoMonitorCommand, [this] { return IsVideoMonitorVisible(); });
  // The additional-information icons of the file rows: the mask tells its
  // listeners once per change, then the lists draw anew.
  m_commands.AddRange(kFirstInfoIconsCommand, kLastInfoIconsCommand, [this](UINT id) {
    CYVFileItem::OnAdditionalIconsCommand(id);
    RedrawMainLists();
  });
}

void CKestruneDlg::RedrawMainLists() {
  for (int id = kFirstListId; id <= kLastListId; ++id) {
    CRV_RVTLCBaseListbox* list = GetListbox(id);
    CWnd* control = list ? list->GetControlWindow() : nullptr;
    if (control && control->GetSafeHwnd()) ::InvalidateRect(control->GetSafeHwnd(), nullptr, FALSE);
  }
}

bool CKestruneDlg::OpenDrive(int drive) {
  auto* explorer = dynamic_cast<CExplorerListBox*>(ActivateList(kBrowsingExplorerList, 0, false));
  if (!explorer) explorer = dynamic_cast<CExplorerListBox*>(GetListbox(kBrowsingExplorerList));
  if (!explorer) return false;
  if (CTessoMain* controller = CTessoMain::GetInstance()) controller->SetActiveListId(kBrowsingExplorerList);
  if (drive < 0 || drive > kLastDriveNumber) return false;
  const std::string root = BrowsingRootOf(drive);
  const std::string video =
      ::GetDriveType(root.c_str()) == DRIVE_CDROM && !RootHoldsFiles(root) ? VideoFolderOf(drive) : std::string();
  const std::string before = explorer->GetCurrentPathText();
  const auto open = [explorer](const std::string& path) {
    return !path.empty() &&
           explorer->ChangeDirectory(CTessoPath(path.c_str()), CExplorerListBox::kFolderListing, nullptr, nullptr);
  };
  char last[MAX_PATH] = "";
  CTavikQZ* files = GetTavikQZ();
  bool opened = open(video);
  if (!opened && files && files->GetDriveFolder(drive, last)) opened = open(last);
  if (!opened) opened = open(root);
  if (!opened) {
    SayFolderNotReady();
    open(before);
  }
  SetInfoText(kExplorerPathText, explorer->GetDisplayPath().GetString());
  return opened;
}

void CKestruneDlg::OpenOpticalDrives() {
  bool found = false;
  {
    CWaitCursor wait;
    for (int drive = 1; drive <= kLastDriveNumber; ++drive) {
      const std::string root = BrowsingRootOf(drive);
      if (::GetDriveType(root.c_str()) != DRIVE_CDROM || !RootReadable(root)) continue;
      found = true;
      OpenDrive(drive);
    }
  }
  // Without a readable disc the command would show nothing at all (a disc
  // that cannot be opened says so itself).
  if (!found) SayFolderNotReady();
}

void CKestruneDlg::SayFolderNotReady() {
  InfoMessageBox(ProgramText(kDriveNotReadyText, "Drive or folder not ready, not available or protected.").GetString(), 0,
                 MB_OK | MB_ICONINFORMATION, IDOK, this, nullptr);
}

void CKestruneDlg::OpenDriveListEntry(int index) {
  auto* app = dynamic_cast<CKestruneApp*>(GetApplicationObject());
  const CKestruneApp::DriveListEntry* entry = app ? app->GetDriveListEntry(index) : nullptr;
  if (!entry || entry->path.empty()) return;
  const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(entry->path[0])));
  if (letter >= 'A' && letter <= 'Z') OpenDrive(letter - 'A');
}

void CKestruneDlg::ScrollBrowserList(bool forward) {
  CRV_RVTLCBaseListbox* list = GetListbox(kDatabaseTree);
  if (!list) {
    list = GetListbox(kBrowsingExplorerList);
    if (list && list->GetControlWindow()) list->GetControlWindow()->SetFocus();
  }
  CRV_RVTLCView* view = list ? list->GetView() : nullptr;
  if (!view) return;
  // Only the direction the view flows in scrolls; the other call returns.
  view->ScrollPageVertical(forward);
  view->ScrollPageHorizontal(forward);
}

void CKestruneDlg::ShowLibraryFolder(const char* key) {
  std::string folder;
  if (auto* app = dynamic_cast<CKestruneApp*>(GetApplicationObject())) folder = app->GetUserFolder(key);
  if (folder.empty()) {
    CRegCString setting("Path", key, "", 0);
    setting.Load();
    folder = setting.GetString();
  }
  // The media folders are made by whatever first writes into them; going
  // there is the user asking for the folder, so a new home gets it now.
  if (!folder.empty() && !::PathIsDirectory(folder.c_str())) CreateFolderTree(folder.c_str(), nullptr);
  if (folder.empty() || !ShowPathInExplorer(folder.c_str())) SayFolderNotReady();
}

void CKestruneDlg::ShowPersonalFolder() {
  char folder[MAX_PATH] = "";
  auto* explorer = dynamic_cast<CExplorerListBox*>(ActivateList(kBrowsingExplorerList, 0, false));
  if (!explorer) explorer = dynamic_cast<CExplorerListBox*>(GetListbox(kBrowsingExplorerList));
  if (!explorer) return;
  if (CTessoMain* controller = CTessoMain::GetInstance()) controller->SetActiveListId(kBrowsingExplorerList);
  // The documents folder is made when missing, as the desktop makes it.
  if (!::SHGetSpecialFolderPath(m_hWnd, folder, CSIDL_PERSONAL, TRUE) || !*folder) {
    SayFolderNotReady();
    return;
  }
  // The explorer lists a folder named with its closing backslash.
  CString path = folder;
  EnsureTrailingBackslash(path);
  if (!explorer->ChangeDirectory(CTessoPath(path.GetString()), CExplorerListBox::kFolderListing, nullptr, nullptr))
    SayFolderNotReady();
}

bool CKestruneDlg::IsSelectMode() { return IsListSelectMode(); }

void CKestruneDlg::ToggleSelectMode() {
  SetListSelectMode(!IsListSelectMode());
  const bool on = IsListSelectMode();
  auto* list = dynamic_cast<CTessoBaseListbox*>(GetExplorerList());
  if (!list) return;
  list->SetCheckBoxMode(on ? 2 : 0);
  list->SetCheckFollowsSelection(on);
}

void CKestruneDlg::ShowImportBackups() {
  IOptionsServices* services = GetOptionsServices();
  int keep = 0;
  CString folder;
  // Without the import there are no import backups to show.
  if (!services || !services->GetImportBackups(keep, folder)) return;
  if (!keep) {
    auto* app = dynamic_cast<CKestruneApp*>(GetApplicationObject());
    const CString product = app ? app->GetProductName() : CString("Lumira");
    CString question;
    question.Format(ProgramText(kImportBackupsOffText, "%s keeps no backup copies of imported photos at the "
                                                       "moment.\n\nDo you want to switch the backup copies on?")
                        .GetString(),
                    product.GetString());
    if (InfoMessageBox(question.GetString(), 0, MB_YESNO | MB_ICONQUESTION, IDNO, this, nullptr) == IDYES) {
      services->SetImportBackups(true, folder);
      ShowOptions(kDatabaseOptionsPage);
    }
    services->GetImportBackups(keep, folder);
  }
  if (!folder.IsEmpty() && ::PathIsDirectory(folder.GetString())) ShowPathInExplorer(folder.GetString());
}

void CKestruneDlg::SaveClipboardPicture() {
  if (::IsClipboardFormatAvailable(CF_DIB)) CClipboardManager::SaveClipboardBitmap(m_hWnd);
}
