// The main window's command dispatch, its standard window messages, its two
// timers and its close and destroy sequences.
#include <atomic>
#include <chrono>
#include <cstdio>
#include <utility>

#include "app/core/CKestruneApp.h"
#include "app/events/CVideoRefreshListenerAccu.h"
#include "app/menus/CTessoMainMenu.h"
#include "app/runtime/CRTParamDlg.h"
#include "app/shares/CUNCConnectionMgr.h"
#include "app/sysinfo/CSystemMonitorDlg.h"
#include "app/update/OnlineUpdateCheck.h"
#include "app/startup/CDelayedInitialization.h"
#include "app/sync/CSynchronizerRegistry.h"
#include "browser/explorer/CExplorerListBox.h"
#include "browser/folders/CFolderListBox.h"
#include "browser/items/CYVFileItem.h"
#include "foundation/settings/CRegBoolListenable.h"
#include "browser/items/CYVTessoItem.h"
#include "browser/lists/CFilesListbox.h"
#include "browser/stores/CFavoritenList.h"
#include "files/arrays/CFileInfoArray.h"
#include "files/model/CFileInfo.h"
#include "files/model/MediaTypes.h"
#include "foundation/text/ProgramText.h"
#include "files/drives/CDriveManager_Tesso.h"
#include "files/manager/CTavikQZ.h"
#include "files/manager/FileChangeNotification.h"
#include "foundation/paths/CTessoPath.h"
#include "foundation/config/CConfigurationManager.h"
#include "foundation/config/IApplicationObject.h"
#include "foundation/ini/CRVIniFile.h"
#include "mainwnd/links/CMenuLinks.h"
#include "mainwnd/controller/CTessoMain.h"
#include "playback/service/IPlaybackServices.h"
#include "mainwnd/options/COptionsRoutine.h"
#include "app/skin/SurfaceIni.h"
#include "video/fullscreen/IFullscreenView.h"
#include "video/monitor/IVideoMonitorWindow.h"
#include "mainwnd/window/CKestruneDlg.h"
#include "mainwnd/window/CMasterDropTarget.h"
#include "mainwnd/window/FavoritesMenu.h"
#include "mainwnd/window/IFaceDataSaver.h"
#include "app/mode/IMainWindowHost.h"
#include "mainwnd/window/IFaceRecognition.h"
#include "mainwnd/window/IFileSearchDialog.h"
#include "files/arrays/IBurnFilesIface.h"
#include "mainwnd/window/IBurnCommands.h"
#include "audio/capture/IAudioCommentRecorder.h"
#include "mainwnd/window/IMultiRenameDialog.h"
#include "mainwnd/window/ICameraImportDialog.h"
#include "mainwnd/window/IWatchFolderDialog.h"
#include "mainwnd/window/IPanoramaCreator.h"
#include "mainwnd/window/IScanCommands.h"
#include "mainwnd/window/IPhotoPrintDialog.h"
#include "mainwnd/window/IPlayingFileReload.h"
#include "mainwnd/window/IPortableDeviceWatch.h"
#include "mainwnd/window/IMobileExportCommand.h"
#include "playback/playlist/IExportChooser.h"
#include "mainwnd/window/IPictureExportCommand.h"
#include "video/edit/IVideoEditDialog.h"
#include "video/clips/IVideoSetupEditor.h"
#include "mainwnd/window/MainWindowCounters.h"
#include "mainwnd/window/RotateSelectedPhotos.h"
#include "mediadb/catalogue/DatabaseCleanup.h"
#include "mediadb/handler/CDatabaseHandler.h"
#include "mediadb/handler/StatisticsCommand.h"
#include "mediadb/scan/CDBScanActivityCtrl.h"
#include "mediadb/scan/CMediaScanMessage.h"
#include "mediadb/scan/MediascanProgress.h"
#include "platform/files/FileApi.h"
#include "platform/devices/DeviceChange.h"
#include "platform/files/DriveMap.h"
#include "platform/files/ShellPath.h"
#include "platform/files/Volumes.h"
#include "platform/kernel/Errors.h"
#include "platform/kernel/Modules.h"
#include "platform/kernel/Threads.h"
#include "platform/kernel/Time.h"
#include "platform/user/ModalLoops.h"
#include "platform/user/Atoms.h"
#include "platform/user/SendingThread.h"
#include "platform/user/User.h"
#include "rvdba/backup/RVDBBackup.h"
#include "rvdba/frame/RVDBResult.h"
#include "rvdba/server/RVDBConnection.h"
#include "skin/controls/tooltip/CRV_ToolTip.h"
#include "skin/treelist/CRV_RVTLCBaseListbox.h"
#include "thumbs/rvc3/CRVC3Manager.h"
#include "thumbs/thumbnail/CThumbSizeUnit.h"
#include "ui/folders/ChooseFolder.h"
#include "ui/info/InfoMessageBox.h"
#include "ui/progress/CProgressMessageDlg.h"

namespace {

// The last command the link sub-menus may hand out.
constexpr UINT kLastLinkCommand = 30100;

std::atomic<bool> g_shuttingDown{false};

// A command id equal to WM_DEVICECHANGE carries a device change.
constexpr UINT kDeviceChangeCommand = 537;
constexpr UINT MM_MIM_DATA_MESSAGE = 0x3C3;
constexpr UINT kDeviceChangeMessage = 0x219;
constexpr int kCaptionHit = 2;
constexpr UINT kFocusListId = 2950;
// The network commands of the explorer's menus.
constexpr UINT kAddNetworkPathCommand = 40318, kRemoveNetworkPathCommand = 40319, kEditNetworkPathCommand = 40320,
               kUpdateNetworkCommand = 40321;
// Cut, copy, insert, delete, rename, new folder, select all, properties,
// the way up and copy into folder.
constexpr UINT kExplorerCommands[] = {57635, 57634, 57637, 57632, 35022, 35039, 57642, 32889, 5713, 35228};
// The desktop tree's toolbar: rename, delete and new folder.
constexpr UINT kRenameTreeFolderCommand = 34262, kDeleteTreeFolderCommand = 34261, kNewTreeFolderCommand = 34263;
// "\"Playlists\"", "\"My Audio\"", "\"My Videos\"" and "\"My Photos\"" in current folder.
struct LibraryFolderCommand {
  UINT id;
  const char* key;
};
constexpr LibraryFolderCommand kLibraryFolderCommands[] = {
    {34120, "Library"}, {34118, "My Music"}, {34227, "My Videos"}, {34119, "My Photos"}};
constexpr UINT kRotateLeftCommand = 5998, kRotateRightCommand = 5999;
// The Print button of the main window.
constexpr UINT kPrintCommand = 32617;
constexpr UINT kExportCommand = 35019;
constexpr UINT kExportToMobileCommand = 35250;
// The Burn button of the main window.
constexpr UINT kBurnCommand = 32616;
constexpr UINT kMultiRenameCommand = 32579;
constexpr UINT kAudioCommentaryCommand = 35134;
// The explorer tab's "Convert" buttons: all files or the selection.
constexpr UINT kConvertAllCommand = 34233;
constexpr UINT kConvertSelectionCommand = 34232;
constexpr UINT kFileSearchCommand = 34068;
constexpr UINT kFilesPropertiesCommand = 35236;
constexpr UINT kStartSlideshowCommand = 34085, kStartStopSlideshowKey = 3233, kSlideshowOptionsCommand = 34179;
// The full-screen bar's "SlideShowOpt" button sends its own id.
constexpr UINT kSlideshowOptionsButton = 3247;

void DispatchLog(const char* text) {
  std::string line = std::string("main window: ") + text + "\n";
  OutputDebugString(line.c_str());
}

// Drives and discs that come and go are the CD-capable drive manager's to
// read again and announce.
void ForwardDeviceChange(WPARAM event, LPARAM data) {
  if (IPortableDeviceWatch* watch = GetPortableDeviceWatch()) watch->OnDeviceChange(event, data);
  if (CDriveManager_Tesso* drives = GetCDDriveManager())
    drives->OnDeviceChange(event, data);
  else
    DispatchLog("device change without a drive manager");
}

}  // namespace

bool CKestruneDlg::IsShuttingDown() { return g_shuttingDown.load(); }

bool CKestruneDlg::IsListSelectionNotification(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(static_cast<DWORD>(wParam));
  return lParam && HIWORD(static_cast<DWORD>(wParam)) == CRV_RVTLCBaseListbox::kSelectionChanged &&
         id >= kFirstListId && id <= kLastListId;
}

BOOL CKestruneDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(static_cast<DWORD>(wParam));
  const UINT code = HIWORD(static_cast<DWORD>(wParam));
  // A camera or card that arrives is offered through the drive manager's
  // drive change (0x4FE, then 0x4FF).
  if (id == kDeviceChangeCommand) {
    ForwardDeviceChange(code, lParam);
    return TRUE;
  }
  // The album list's double click (and Enter) plays its row; a row chosen
  // there waits on a setup. The list is not asked to handle them itself.
  if (id == static_cast<UINT>(CTessoMain::kAlbumList) && lParam && code == CRV_RVTLCBaseListbox::kDoubleClicked) {
    PlayPlaylistEntryOnListAction();
    return TRUE;
  }
  if (IsListSelectionNotification(wParam, lParam)) {
    BOOL handled = FALSE;
    if (id == static_cast<UINT>(CTessoMain::kAlbumList)) {
      PlaySelectedPlaylistEntry();
      handled = TRUE;
    } else if (id == static_cast<UINT>(CTessoMain::kDatabaseList)) {
      // A row chosen in the database tree plays its song or shows its
      // photo, as the explorer's list action does.
      OnDatabaseSelectionPlay();
      handled = TRUE;
    }
    // A photo chosen after a folder (or the other way round) changes what
    // can be burnt and exported.
    UpdateListButtonsFromActive();
    if (handled) return TRUE;
  }
  if (id == static_cast<UINT>(CTessoMain::kDatabaseList) && lParam && code == CRV_RVTLCBaseListbox::kDoubleClicked) {
    OnDatabaseTreeOpen();
    return TRUE;
  }
  // The rendering engine's own ids (1995-2099, 34020, 35096) act only while
  // an engine exists, and the program has none yet. The photo-manager
  // window's map and the dialog's own commands come first.
  if (CRVTessoDialog::OnCommand(wParam, lParam)) return TRUE;
  if (OnWindingCommand(id, code)) return TRUE;
  // The video monitor's event buttons open their slot's clip on a double
  // click; 1336 opens the first one from anywhere.
  const bool firstSlot = id == IVideoSetupEditor::kEditFirstCommand ||
                         (id == IVideoSetupEditor::kFirstEventButton && code == BN_DOUBLECLICKED);
  if (firstSlot || (id == IVideoSetupEditor::kSecondEventButton && code == BN_DOUBLECLICKED)) {
    if (IVideoSetupEditor* editor = GetVideoSetupEditor()) editor->EditVideoSetup(firstSlot ? 16 : 17, firstSlot ? 1 : 2, this);
    return TRUE;
  }
  // Control notifications other than clicks are the lists' and buttons'.
  if (code != 0 && code != 1) return FALSE;
  if (code == 1 && lParam) return FALSE;
  m_commands.Dispatch(id);
  return TRUE;
}

void CKestruneDlg::RegisterCommands() {
  const auto exit = [this](UINT) { RunCloseSequence(); };
  m_commands.Add(kExitCommand, exit);
  m_commands.Add(kCloseCommand, exit);
  m_commands.Add(kOptionsCommand, [this](UINT) { ShowOptions(0); });
  for (UINT button : {IVideoSetupEditor::kFirstEventButton, IVideoSetupEditor::kSecondEventButton})
    m_commands.Add(button, [this](UINT id) { OnEventButton(id); });
  m_commands.Add(kVideoMonitorCommand, [this](UINT) { ShowVideoMonitorWindow(IsVideoMonitorVisible() ? 0 : 1, 1); });
  m_commands.Add(kPictureChoiceCommand, [this](UINT) {
    // The monitor is made when first shown; the choice of pictures is its
    // own and may come first.
    IVideoMonitorWindow* monitor = GetVideoMonitorWindow();
    if (monitor && !monitor->GetSafeHwnd() && !monitor->CreateMonitor(this)) return;
    if (const HWND window = GetVideoMonitor()) ::SendMessage(window, IVideoMonitorWindow::kShowPhotosMessage, 0, 0);
  });
  RegisterPlaybackCommands();
  // The menu's media search and a later start's --mediascan: the files the
  // catalogue holds but has not read yet are scanned.
  m_commands.Add(CKestruneApp::kMediaScanCommand, [](UINT) {
    DispatchLog("the media scan of unread files starts");
    ShowMediascanProgress(new CMSM_NewFiles());
  });
  m_commands.Add(kToggleCommentaryCommand, [this](UINT) { OnToggleCommentaryFiles(); });
  m_commands.AddRange(kNeverPlayCommentary, kAlwaysPlayCommentary, [](UINT id) { SetCommentaryPlayMode(id); });
  for (UINT id = kNeverPlayCommentary; id <= kAlwaysPlayCommentary; ++id)
    m_commands.SetCheck(id, [id] { return GetCommentaryPlayMode() == id; });
  m_commands.Add(kShowHiddenFilesCommand, [this](UINT) { OnToggleHiddenFiles(); });
  for (UINT id : kExplorerCommands) m_commands.Add(id, [this](UINT command) { OnExplorerCommand(command); });
  m_commands.Add(kRenameTreeFolderCommand, [this](UINT) { RenameTreeFolder(); });
  m_commands.Add(kDeleteTreeFolderCommand, [this](UINT) {
    DeleteTreeFolder();
    UpdateListButtonsFromActive();
  });
  m_commands.Add(kNewTreeFolderCommand, [this](UINT) { NewFolderInTree(); });
  // 35028-35037; the tenth button's 35020 stays a command of its own.
  m_commands.AddRange(kListTabs[0], kListTabs[10], [this](UINT id) { SelectViewButton(id); });
  m_commands.AddRange(favoritesmenu::kFirstFavorite, favoritesmenu::kLastFavorite,
                      [this](UINT id) { GoToFavorite(id); });
  m_commands.Add(favoritesmenu::kAddExplorerFolder, [this](UINT) { AddExplorerFolderToFavorites(); });
  m_commands.Add(favoritesmenu::kAddTreeSelection, [this](UINT) { AddTreeSelectionToFavorites(); });
  m_commands.Add(favoritesmenu::kAddToFavorites, [this](UINT) { AddToFavorites(); });
  m_commands.Add(favoritesmenu::kManageFavorites, [this](UINT) { ManageFavorites(); });
  m_commands.Add(kOpenInFileManager, [this](UINT id) { OpenFolderInFileManager(id); });
  m_commands.Add(kOpenTreeFolderInFileManager, [this](UINT id) { OpenFolderInFileManager(id); });
  m_commands.Add(kShowStorageLocation, [this](UINT) { ShowStorageLocation(); });
  for (const LibraryFolderCommand& library : kLibraryFolderCommands)
    m_commands.Add(library.id, [this, key = library.key](UINT) { SetLibraryFolderHere(key); });
  m_commands.AddRange(kFirstBackupCommand, kLastBackupCommand, [this](UINT id) { RestoreBackup(id); });
  m_commands.Add(kLoadBackupCommand, [this](UINT) { LoadDatabaseBackup(); });
  RegisterDatabaseCommands();
  RegisterToolCommands();
  m_commands.Add(kAddNetworkPathCommand, [](UINT) { CUNCConnectionMgr::GetInstance()->AddShareInteractive(); });
  m_commands.AddRange(kRemoveNetworkPathCommand, kUpdateNetworkCommand, [this](UINT id) {
    auto* explorer = dynamic_cast<CExplorerListBox*>(GetListbox(kFocusListId));
    if (!explorer) return;
    if (id == kRemoveNetworkPathCommand)
      explorer->RemoveNetworkPath();
    else if (id == kEditNetworkPathCommand)
      explorer->EditNetworkPath();
    else
      explorer->UpdateNetwork();
  });
  m_commands.Add(kStatisticsCommand, [this](UINT) { RunStatisticsCommand(TheDatabaseHandler(), this); });
  m_commands.Add(kUpdateOnlineCommand, [this](UINT) {
    if (auto* app = dynamic_cast<CKestruneApp*>(GetApplicationObject())) RunUpdateCommand(*app, this);
  });
  m_commands.Add(kSystemMonitorCommand, [this](UINT) { CSystemMonitorDlg(this).DoModal(); });
  m_commands.Add(kRuntimeParametersCommand, [this](UINT) { CRTParamDlg::ShowInstance(this); });
  m_commands.AddRange(kFirstSkinCommand, kLastSkinCommand, [this](UINT id) { ChangeSkin(id); });
  m_commands.Add(kSkinFolderCommand, [this](UINT) { ChooseSkinFolder(); });
  m_commands.Add(kSkinGalleryCommand, [this](UINT) { OpenSkinGallery(); });
  m_commands.Add(kAlwaysOnTopCommand, [this](UINT) { ToggleAlwaysOnTop(); });
  m_commands.SetCheck(kAlwaysOnTopCommand, [this] { return IsAlwaysOnTop(); });
  m_commands.Add(kLinkWindowsCommand, [](UINT) { ToggleLinkWindows(); });
  m_commands.SetCheck(kLinkWindowsCommand, [] { return AreWindowsLinked(); });
  m_commands.Add(kNamesFromFileInfoCommand, [](UINT) { ToggleNamesFromFileInformation(); });
  m_commands.SetCheck(kNamesFromFileInfoCommand, [] { return CYVFileItem::ShowID3TagExplorer().GetValue() != FALSE; });
  m_commands.AddRange(CMainWindowDesignerHooks::kFirstTutorialCommand,
                      CMainWindowDesignerHooks::kFirstTutorialCommand + CKestruneApp::kTutorialVideoCount - 1,
                      [this](UINT id) { PlayTutorialVideo(id); });
  m_commands.Add(kAboutCommand, [this](UINT) { ShowAbout(); });
  for (UINT id : {kHelpTopicsCommand, kHelpKeyCommand})
    m_commands.Add(id, [](UINT) {
      if (auto* app = dynamic_cast<CKestruneApp*>(AfxGetApp())) app->ShowHelp("MainWindow", 0);
    });
  for (UINT id : {kStartSlideshowCommand, kStartStopSlideshowKey}) m_commands.Add(id, [this](UINT) { OnStartSlideshow(); });
  for (UINT id : {kSlideshowOptionsCommand, kSlideshowOptionsButton})
    m_commands.Add(id, [this](UINT) { StartSlideshowDialog(); });
  m_commands.Add(kToggleFullscreenCommand, [this](UINT) { OnToggleFullscreen(); });
  m_commands.Add(kRotateLeftCommand, [this](UINT) { RotateSelectedPhotos(-90); });
  m_commands.Add(kRotateRightCommand, [this](UINT) { RotateSelectedPhotos(90); });
  RegisterPictureZoomCommands();
  RegisterBrowsingCommands();
  RegisterSortCommands();
  RegisterMenuButtons();
  RegisterOnlineCommands();
  if (GetPhotoPrintDialog()) m_commands.Add(kPrintCommand, [this](UINT) { PrintSelectedPhotos(); });
  if (GetPictureExportCommand() || GetExportChooser())
    m_commands.Add(kExportCommand, [this](UINT) { ShowExportMenu(); });
  m_commands.Add(kExportToMobileCommand, [this](UINT) {
    CFileInfoArray selection;
    CollectActiveSelection(selection);
    if (IMobileExportCommand* command = GetMobileExportCommand()) command->Run(selection, this, false);
  });
  // Burn: the selection of the active list; the whole album when the album
  // is active and nothing in it is selected. While another list is active
  // and the album holds entries, the user chooses between the two first.
  if (GetBurnCommands()) {
    m_commands.Add(kBurnCommand, [this](UINT) {
      IBurnCommands* burn = GetBurnCommands();
      CTessoMain* controller = CTessoMain::GetInstance();
      if (!burn) return;
      const bool album = controller && controller->GetActiveListId() == CTessoMain::kAlbumList;
      ISetupPlaylist* albumList = controller ? controller->GetSetupPlaylist(CTessoMain::kAlbumList) : nullptr;
      if (!album && albumList && albumList->GetEntryTotal() > 0) {
        const int answer = burn->AskBurnSource();
        if (answer == IDCANCEL) return;
        if (answer == kBurnTheAlbum) {
          burn->BurnAlbum(dynamic_cast<IBurnFilesIface*>(albumList));
          return;
        }
      }
      CFileInfoArray selection;
      CollectActiveSelection(selection);
      if (selection.GetCount() > 0)
        burn->BurnSelection(selection, album);
      else if (album)
        burn->BurnAlbum(dynamic_cast<IBurnFilesIface*>(controller->GetSetupPlaylist(CTessoMain::kAlbumList)));
    });
    m_commands.Add(kRecorderInfoCommand, [](UINT) {
      if (IBurnCommands* burn = GetBurnCommands()) burn->ShowRecorderInfo();
    });
    m_commands.Add(kDiscInfoCommand, [](UINT) {
      if (IBurnCommands* burn = GetBurnCommands()) burn->ShowDiscInfo();
    });
    m_commands.Add(kWriterFinishedCommand, [](UINT) {
      if (IBurnCommands* burn = GetBurnCommands()) burn->OnWriterFinished();
    });
    m_commands.Add(kBackupSettingsCommand, [](UINT) {
      if (IBurnCommands* burn = GetBurnCommands()) burn->ShowBackupSettings();
    });
    m_commands.Add(kBackupCommand, [](UINT) {
      if (IBurnCommands* burn = GetBurnCommands()) burn->RunBackup();
    });
    for (UINT id : {kCoverEditorCommand, kCoverEditorShortcut})
      m_commands.Add(id, [](UINT) {
        IBurnCommands* burn = GetBurnCommands();
        CTessoMain* controller = CTessoMain::GetInstance();
        ISetupPlaylist* album = controller ? controller->GetSetupPlaylist(CTessoMain::kAlbumList) : nullptr;
        if (burn && album) burn->StartCoverEditor(dynamic_cast<IBurnFilesIface*>(album));
      });
  }
  // "Cut video..." of the file lists' menus: the focused clip.
  m_commands.Add(CFilesListbox::kCutVideoCommand, [this](UINT) { CutVideoOfActiveList(this); });
  // "Create panorama..." of the file lists' menus: the selected photos.
  if (GetPanoramaCreator())
    m_commands.Add(CFilesListbox::kCreatePanoramaCommand, [this](UINT) { CreatePanoramaOfSelection(); });
  // "Identify faces on photos..." and "Search for similar motifs" of the
  // file lists' menus; the face recognition registers the search's page.
  if (GetFaceRecognition()) {
    m_commands.Add(kIdentifyFacesCommand, [this](UINT) { IdentifyFacesOfSelection(); });
    if (GetFileSearchDialog()) m_commands.Add(kSimilarMotifsCommand, [this](UINT) { SearchSimilarMotifs(); });
  }
  m_commands.Add(CMainWindowZipCommands::kCreateArchiveCommand, [this](UINT) { m_zipCommands.CreateArchive(); });
  m_commands.Add(CMainWindowZipCommands::kUnpackArchiveCommand, [this](UINT) { m_zipCommands.UnpackArchive(); });
  // The installation's link sub-menus of the Services menu.
  m_commands.AddRange(CMenuLinks::kFirstLinkCommand, kLastLinkCommand, [](UINT id) { MenuLinks().RunLinkCommand(id); });
  if (GetAudioCommentRecorder()) m_commands.Add(kAudioCommentaryCommand, [this](UINT) { RecordAudioCommentary(); });
  // "Multiple rename...": the explorer's selected files and folders.
  if (GetMultiRenameDialog())
    m_commands.Add(kMultiRenameCommand, [this](UINT) {
      auto* explorer = dynamic_cast<CFilesListbox*>(GetListbox(static_cast<int>(kFocusListId)));
      IMultiRenameDialog* dialog = GetMultiRenameDialog();
      if (!explorer || !dialog) return;
      CFileInfoArray selection;
      explorer->CollectSelectedFileInfos(selection, FALSE, FALSE, TRUE, FALSE);
      if (selection.GetCount() > 0) dialog->Run(selection, this);
    });
  // The explorer tab's "Convert" buttons export the explorer side's
  // selection or all its files, as Export does.
  m_commands.AddRange(kConvertSelectionCommand, kConvertAllCommand, [this](UINT id) {
    CollectAndProcessFiles(GetExplorerListId(), id == kConvertAllCommand);
  });
  // Database > Search: the results show in the explorer list.
  if (GetFileSearchDialog())
    m_commands.Add(kFileSearchCommand, [this](UINT) {
      RunFileSearch(0, nullptr);
    });
  // "Properties" of the file menus: the properties of the active files list.
  m_commands.Add(kFilesPropertiesCommand, [this](UINT) {
    CTessoMain* controller = CTessoMain::GetInstance();
    const int active = controller ? controller->GetActiveListId() : static_cast<int>(kFocusListId);
    if (auto* files = dynamic_cast<CFilesListbox*>(GetListbox(active))) files->ShowFileInfoDialog();
  });
  // Import from a camera or card; the explorer then shows where it went.
  if (GetCameraImportDialog()) m_commands.Add(kCameraImportCommand, [this](UINT) { ShowImportDialog(); });
  // Database > "Monitor folder...".
  if (GetWatchFolderDialog()) m_commands.Add(IWatchFolderDialog::kCommand, [this](UINT) { ShowWatchFolderDialog(); });
  // Scanning; the explorer then shows the new picture.
  if (GetScanCommands()) {
    m_commands.Add(IScanCommands::kScanCommand, [this](UINT) {
      const std::string path = GetScanCommands()->Scan(this);
      if (!path.empty()) ShowPathInExplorer(path.c_str());
    });
    m_commands.Add(IScanCommands::kSelectSourceCommand, [this](UINT) { GetScanCommands()->SelectSource(this); });
    m_commands.Add(IScanCommands::kAutosaveCommand, [](UINT) { GetScanCommands()->ToggleAutosave(); });
  }
  RegisterAlbumCommands();
  RegisterShareCommands();
}

void CKestruneDlg::ShowImportDialog() {
  ICameraImportDialog* dialog = GetCameraImportDialog();
  // A camera that arrives while the import window is open waits for the
  // next one.
  if (!dialog || m_importWindowOpen) return;
  m_importWindowOpen = true;
  const std::string destination = dialog->Run(this, TakePendingImportSource());
  m_importWindowOpen = false;
  if (!destination.empty()) ShowPathInExplorer(destination.c_str());
}

void CKestruneDlg::ShowWatchFolderDialog() {
  if (IWatchFolderDialog* dialog = GetWatchFolderDialog()) dialog->Run(this);
}

void CKestruneDlg::ShowAbout() {
  auto* app = dynamic_cast<CKestruneApp*>(GetApplicationObject());
  const CString product = app ? app->GetProductName() : CString("Lumira");
  const std::string version = CKestruneApp::GetProgramVersion();
  // The program file was written when the program was built.
  char built[32] = "";
  char program[MAX_PATH] = "";
  WIN32_FILE_ATTRIBUTE_DATA file{};
  FILETIME local{};
  SYSTEMTIME day{};
  if (GetModuleFileName(nullptr, program, sizeof program) > 0 &&
      GetFileAttributesEx(program, GetFileExInfoStandard, &file) && FileTimeToLocalFileTime(&file.ftLastWriteTime, &local) &&
      FileTimeToSystemTime(&local, &day))
    std::snprintf(built, sizeof built, "%04u-%02u-%02u", day.wYear, day.wMonth, day.wDay);
  CString text;
  text.Format("%s\nVersion %s\nBuilt %s", product.GetString(), version.c_str(), built[0] ? built : "-");
  InfoMessageBox(text.GetString(), 0, MB_OK | MB_ICONINFORMATION, IDOK, this, product.GetString());
}

// A tutorial found on the program disc is read and joins the catalogue, as
// the installation's own videos are.
void CKestruneDlg::AddDiscVideoToCatalogue(const char* path) {
  const char root[] = {path[0], ':', '\\', '\0'};
  CTavikQZ* files = GetTavikQZ();
  if (!files || GetDriveType(root) != DRIVE_CDROM) return;
  auto* record = new CFileInfo;
  record->AddRef();
  files->GetFileInfo(path, record, FALSE, nullptr, TRUE, TRUE);
  record->Release();
}

void CKestruneDlg::PlayTutorialVideo(UINT id) {
  auto* app = dynamic_cast<CKestruneApp*>(GetApplicationObject());
  if (!app) return;
  const int index = static_cast<int>(id - CMainWindowDesignerHooks::kFirstTutorialCommand);
  for (;;) {
    char path[MAX_PATH] = "";
    if (app->GetTutorialVideoPath(index, sizeof path, path, TRUE) > 0 && PathFileExists(path)) {
      AddDiscVideoToCatalogue(path);
      PlayVideoFile(path, !IsWindowVisible() && !IsFullscreen());
      return;
    }
    CString text;
    if (!text.LoadString(kInsertProgramDiscText)) text = "Please insert the program CD.";
    if (InfoMessageBox(text.GetString(), 0, MB_OKCANCEL | MB_ICONINFORMATION, IDCANCEL, this, nullptr) != IDOK)
      return;
  }
}

void CKestruneDlg::RotateSelectedPhotos(double angle) {
  ++(angle < 0 ? MainWindowCounters::Instance().rotationLeft : MainWindowCounters::Instance().rotationRight);
  CTessoMain* controller = CTessoMain::GetInstance();
  const int active = controller ? controller->GetActiveListId() : static_cast<int>(kFocusListId);
  auto* list = dynamic_cast<CFilesListbox*>(GetListbox(active));
  if (!list) list = dynamic_cast<CFilesListbox*>(GetListbox(static_cast<int>(kFocusListId)));
  if (!list) return;
  CFileInfoArray selection;
  list->CollectSelectedFileInfos(selection, FALSE, FALSE, TRUE, FALSE);
  ::RotateSelectedPhotos(selection, angle, this);
}

void CKestruneDlg::CollectActiveSelection(CFileInfoArray& selection) {
  CTessoMain* controller = CTessoMain::GetInstance();
  const int active = controller ? controller->GetActiveListId() : static_cast<int>(kFocusListId);
  auto* list = dynamic_cast<CFilesListbox*>(GetListbox(active));
  if (!list) list = dynamic_cast<CFilesListbox*>(GetListbox(static_cast<int>(kFocusListId)));
  if (list) list->CollectSelectedFileInfos(selection, FALSE, FALSE, TRUE, FALSE);
}

void CKestruneDlg::IdentifyFacesOfSelection() {
  IFaceRecognition* faces = GetFaceRecognition();
  CTessoMain* controller = CTessoMain::GetInstance();
  const int active = controller ? controller->GetActiveListId() : static_cast<int>(kFocusListId);
  auto* list = dynamic_cast<CFilesListbox*>(GetListbox(active));
  if (!list) list = dynamic_cast<CFilesListbox*>(GetListbox(static_cast<int>(kFocusListId)));
  if (!faces || !list) return;
  CFileInfoArray selection;
  list->CollectSelectedFileInfos(selection, FALSE, FALSE, TRUE, FALSE);
  if (selection.GetCount() == 0) return;
  // The focused row is where the dialog begins.
  std::string start;
  if (auto* caret = dynamic_cast<CYVTessoItem*>(list->GetCaretItem()))
    if (CFileInfo* record = caret->GetFileInfo(TRUE)) start = record->GetPath();
  faces->IdentifyFaces(selection, start.c_str(), this);
}

void CKestruneDlg::SearchSimilarMotifs() {
  IFileSearchDialog* search = GetFileSearchDialog();
  if (!search) return;
  // One photo that can be read is the sample; the search dialog opens on
  // its similar-photo page.
  CFileInfoArray selection;
  CollectActiveSelection(selection);
  CFileInfo* sample = selection.GetCount() == 1 ? selection.GetAt(0) : nullptr;
  if (!sample || sample->GetMediaClass() != MediaClassPicture ||
      ::GetFileAttributes(sample->GetPath()) == INVALID_FILE_ATTRIBUTES) {
    InfoMessageBox(ProgramText(kSingleSelectionText, "Please select a single photo for this function.").GetString(), 0,
                   MB_OK | MB_ICONINFORMATION, IDOK, this, nullptr);
    return;
  }
  RunFileSearch(kSimilarPhotoPage, sample);
}

void CKestruneDlg::PrintSelectedPhotos() {
  IPhotoPrintDialog* dialog = GetPhotoPrintDialog();
  if (!dialog) return;
  CFileInfoArray selection;
  CollectActiveSelection(selection);
  if (selection.GetCount() > 0) dialog->Run(selection, IPhotoPrintDialog::kPrinterTab, this);
}

void CKestruneDlg::PrintSelectedPictures() {
  CFileInfoArray selection, pictures;
  CollectActiveSelection(selection);
  for (int i = 0; i < selection.GetCount(); ++i)
    if (CFileInfo* record = selection.GetAt(i); record && record->GetType() == FileTypePicture) pictures.Add(record);
  if (pictures.GetCount() == 0) {
    ShowSelectionHint(1, false);
    return;
  }
  IPhotoPrintDialog* dialog = GetPhotoPrintDialog();
  if (!dialog) return;
  ++MainWindowCounters::Instance().printExport;
  dialog->Run(pictures, IPhotoPrintDialog::kAssistantTab, this);
}

void CKestruneDlg::RecordAudioCommentary() {
  IAudioCommentRecorder* recorder = GetAudioCommentRecorder();
  if (!recorder) return;
  CTessoMain* controller = CTessoMain::GetInstance();
  const int active = controller ? controller->GetActiveListId() : static_cast<int>(kFocusListId);
  auto* list = dynamic_cast<CFilesListbox*>(GetListbox(active));
  if (!list) list = dynamic_cast<CFilesListbox*>(GetListbox(static_cast<int>(kFocusListId)));
  CFileInfoArray selection, all;
  if (list) {
    list->CollectSelectedFileInfos(selection, FALSE, FALSE, TRUE, FALSE);
    list->CollectSelectedFileInfos(all, FALSE, TRUE, TRUE, FALSE);
  }
  // The photos "<<" and ">>" step through: the list's files, folders left out.
  CFileInfoArray photos;
  int first = -1;
  const char* selected = nullptr;
  for (int i = 0; i < selection.GetCount() && !selected; ++i)
    if (!selection.GetAt(i)->IsFolder()) selected = selection.GetAt(i)->GetPath();
  for (int i = 0; i < all.GetCount(); ++i) {
    CFileInfo* record = all.GetAt(i);
    if (record->IsFolder()) continue;
    if (first < 0 && selected && std::string(record->GetPath()) == selected) first = photos.GetCount();
    photos.Add(record);
  }
  if (!list || first < 0) {
    MessageBox(GetSafeHwnd(), "Please select a photo first.", "Add audio commentary", MB_OK | MB_ICONINFORMATION);
    return;
  }
  recorder->Run(photos, first, list, [list, &photos](int index) {
    if (index >= 0 && index < photos.GetCount())
      list->SelectItemByPath(photos.GetAt(index)->GetPath(), true, false, nullptr, true);
  });
}

void CKestruneDlg::CreatePanoramaOfSelection() {
  IPanoramaCreator* creator = GetPanoramaCreator();
  if (!creator) return;
  CFileInfoArray selection;
  CollectActiveSelection(selection);
  if (selection.GetCount() > 0) creator->Run(selection, this);
}

void CKestruneDlg::RestoreBackup(UINT id) {
  CString path;
  if (rvdba::IsNegative(rvdba::RVDBGetBackupFilePath(static_cast<int>(id - kFirstBackupCommand), path)) ||
      path.IsEmpty() || !PathFileExists(path.GetString()))
    return;
  ++MainWindowCounters::Instance().databaseLoad;
  RestoreDatabase(path.GetString());
}

void CKestruneDlg::LoadDatabaseBackup() {
  CString filter;
  if (!filter.LoadString(kBackupFilterText))
    filter = "Compressed database backup (*.rvcdb)|*.rvcdb|Database backup files (*.fbk)|*.fbk||";
  CString file;
  if (!ChooseFile(this, filter.GetString(), file)) return;
  ++MainWindowCounters::Instance().databaseLoad;
  RestoreDatabase(file.GetString());
}

// The catalogue is replaced while no window holds it: the window asks, then
// ends its run, and the next run loads the backup before it starts.
void CKestruneDlg::RestoreDatabase(const char* path) {
  IMainWindowHost* host = GetMainWindowHost();
  if (!host || !path || !*path) return;
  CString question;
  if (!question.LoadString(kRestoreQuestionText)) return;
  if (InfoMessageBox(question.GetString(), 0, MB_YESNO | MB_ICONEXCLAMATION, IDNO, this, nullptr) != IDYES) return;
  CString note;
  if (note.LoadString(kRestoreRestartText)) InfoMessageBox(note.GetString(), 0, MB_OK, IDOK, this, nullptr);
  host->RequestDatabaseRestore(path);
  host->SetNextMode(host->GetCurrentMode());
  if (!RunCloseSequence()) {
    host->RequestDatabaseRestore("");
    host->SetNextMode(0);
  }
}

void CKestruneDlg::NotifyVideoRefresh(int bits) {
  auto* app = dynamic_cast<CKestruneApp*>(GetApplicationObject());
  if (app && app->GetRenderingEngine()) app->GetVideoRefreshListeners().NotifyVideoRefresh(bits);
  UpdateVideoMonitorCaption();
}

void CKestruneDlg::UpdateVideoMonitorCaption() {
  IVideoMonitorWindow* monitor = GetVideoMonitorWindow();
  if (!monitor || !monitor->GetSafeHwnd()) return;
  monitor->UpdateCaption();
}

namespace {
std::atomic<bool> g_engineOutput{true};
}  // namespace

bool CKestruneDlg::IsEngineOutputOn() { return g_engineOutput.load(); }

void CKestruneDlg::SetEngineOutput(bool on) {
  if (g_engineOutput.exchange(on) == on) return;
  // Both ways the windows paint again: with the output on they show the
  // engine's picture, with it off the deck's player takes them over. The
  // monitor's picture is a child of it, whose strips beside a film would
  // keep the photo shown before.
  if (IVideoMonitorWindow* monitor = GetVideoMonitorWindow())
    if (const HWND window = monitor->GetSafeHwnd())
      ::RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
  if (CKestruneDlg* main = GetMainDlg(); main && main->GetSafeHwnd()) {
    if (const HWND preview = main->GetTabPreviewWindow()) ::InvalidateRect(preview, nullptr, TRUE);
    // The full-screen picture is a child of the view: left alone, it would
    // show the last photo over a starting film, or the film's last frame
    // over the next photo, until the engine's next frame, which a loaded
    // machine makes only seconds later.
    if (IFullscreenView* view = main->IsFullscreen() ? GetFullscreenView() : nullptr)
      if (const HWND screen = view->GetSafeHwnd())
        ::RedrawWindow(screen, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    if (on) main->NotifyVideoRefresh(1);
  }
}

void CKestruneDlg::UpdateEngineOutput() {
  CTessoMain* controller = CTessoMain::HasInstance() ? CTessoMain::GetInstance() : nullptr;
  SetEngineOutput(!controller || controller->GetSetupMask() == 0);
}

int CKestruneDlg::ShowOptions(UINT startPageId) {
  auto* app = dynamic_cast<CKestruneApp*>(GetApplicationObject());
  if (!app || !app->GetConfigurationManager()) {
    DispatchLog("options without the application's settings");
    return 0;
  }
  const HWND focus = ::GetFocus();
  COptionsRoutine routine(*app, this);
  const int result = routine.ShowOptions(startPageId);
  if (focus && ::IsWindow(focus)) ::SetFocus(focus);
  return result;
}

void CKestruneDlg::OnToggleCommentaryFiles() {
  CConfigurationManager* manager = GetConfigurationManager();
  if (!manager) return;
  CRVIniFile program;
  manager->GetProgramSettings(program);
  program.WriteInt("AudioComments", "HideComtFile", HidesCommentaryFiles() ? 0 : 1);
  program.Flush();
  RefreshExplorerListing();
}

void CKestruneDlg::OnToggleHiddenFiles() {
  CExplorerListBox::SetHiddenFilesShown(!CExplorerListBox::AreHiddenFilesShown());
  RefreshExplorerListing();
}

void CKestruneDlg::RefreshExplorerListing() {
  CExplorerListBox::SetHideAudioComments(HidesCommentaryFiles());
  if (auto* explorer = dynamic_cast<CExplorerListBox*>(GetListbox(kFocusListId))) explorer->Refresh();
}

void CKestruneDlg::SetCommentaryPlayMode(UINT commandId) {
  CConfigurationManager* manager = GetConfigurationManager();
  if (!manager || commandId < kNeverPlayCommentary || commandId > kAlwaysPlayCommentary) return;
  CRVIniFile program;
  manager->GetProgramSettings(program);
  program.WriteInt("AudioComments", "PlayLevel", static_cast<int>(commandId));
  program.Flush();
}

UINT CKestruneDlg::GetCommentaryPlayMode() {
  CConfigurationManager* manager = GetConfigurationManager();
  if (!manager) return kNeverPlayCommentary + 1;
  CRVIniFile program;
  manager->GetProgramSettings(program);
  return static_cast<UINT>(program.GetInt("AudioComments", "PlayLevel", static_cast<int>(kNeverPlayCommentary + 1)));
}

bool CKestruneDlg::HidesCommentaryFiles() {
  CConfigurationManager* manager = GetConfigurationManager();
  if (!manager) return true;
  CRVIniFile program;
  manager->GetProgramSettings(program);
  return program.GetInt("AudioComments", "HideComtFile", 1) != 0;
}

void CKestruneDlg::Show(bool show) {
  if (show) {
    const CRVTessoDialog* front = CRVTessoDialog::GetTopModalDlg();
    if (!front || !front->WantsMainWindowDarkened()) return;
  }
  CRVTessoDialog::Show(show);
}

// Enter goes to the focused control, so that it acts on the focused list.
void CKestruneDlg::OnOK() {
  CWnd* focus = GetFocus();
  if (focus && focus->GetDlgCtrlID() == IDOK) CRVTessoDialog::OnOK();
  if (!focus) return;
  CWnd* target = focus;
  // The explorer list's control window is a child of the list box.
  if (focus->GetDlgCtrlID() == static_cast<int>(kFocusListId))
    if (CRV_RVTLCBaseListbox* list = GetListbox(kFocusListId))
      if (CWnd* control = list->GetControlWindow()) target = control;
  target->SendMessage(WM_CHAR, 13, 0);
}

// Escape never closes the main window.
void CKestruneDlg::OnCancel() {}

LRESULT CKestruneDlg::OnStandardMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) {
  handled = true;
  switch (message) {
    case WM_SIZE: {
      const LRESULT result = CRVTessoDialog::WindowProc(message, wParam, lParam);
      OnSizeHook(static_cast<UINT>(wParam), static_cast<short>(LOWORD(static_cast<DWORD>(lParam))),
                 static_cast<short>(HIWORD(static_cast<DWORD>(lParam))));
      return result;
    }
    case WM_PAINT: {
      const LRESULT result = CRVTessoDialog::WindowProc(message, wParam, lParam);
      if (m_oem.present && !IsIconic(m_hWnd)) PaintOemText();
      return result;
    }
    case WM_KILLFOCUS: {
      // The engine steps back at once, not only at the next tick.
      m_renderPausePending = true;
      if (CTessoMain* controller = CTessoMain::GetInstance()) controller->RequestUnitMode(kBackgroundUnitMode);
      const LRESULT result = CRVTessoDialog::WindowProc(message, wParam, lParam);
      m_renderPausePending = false;
      return result;
    }
    case WM_MOVE:
      MoveLinkedWindows(static_cast<short>(LOWORD(static_cast<DWORD>(lParam))),
                        static_cast<short>(HIWORD(static_cast<DWORD>(lParam))));
      if (!OnMoveHook(static_cast<short>(LOWORD(static_cast<DWORD>(lParam))),
                      static_cast<short>(HIWORD(static_cast<DWORD>(lParam)))))
        return 0;
      break;
    case WM_TIMER:
      if (wParam == kHousekeepingTimer) {
        OnHousekeepingTimer();
        return 0;
      }
      if (wParam == kDisplayTimer) {
        OnDisplayTimer();
        return 0;
      }
      if (wParam == kBrowseRetryTimer) {
        OnBrowseRetryTimer();
        return 0;
      }
      break;
    case WM_CLOSE: {
      bool fromOutside = false;
      {
        std::lock_guard guard(m_closeLock);
        fromOutside = std::exchange(m_closeFromOutside, false);
      }
      // Nobody will answer what is open above the window now.
      if (fromOutside) lumira::user::EndModalLoopsAbove(m_hWnd);
      RunCloseSequence();
      return 0;
    }
    case WM_DESTROY:
      OnDestroyWindow();
      break;
    case WM_ACTIVATE:
      // A scan's progress window comes back with the program.
      if (LOWORD(static_cast<DWORD>(wParam)) != WA_INACTIVE) ShowMediascanProgressDialog();
      break;
    case WM_ACTIVATEAPP:
      // Nothing of the program stays open over the program now in front.
      if (!wParam) {
        if (CTessoMainMenu* pane = m_designerHooks.GetMainMenu(); pane && pane->IsMenuOpen()) pane->CloseMenu();
        CRV_ToolTip::PopAll();
      }
      break;
    case WM_ENABLE: {
      const LRESULT result = CRVTessoDialog::WindowProc(message, wParam, lParam);
      if (wParam) UpdateListButtonsFromActive();
      return result;
    }
    case WM_MOUSEWHEEL:
      // Wheel turns are routed before dispatch.
      return 1;
    case WM_GETMINMAXINFO: {
      const LRESULT result = CRVTessoDialog::WindowProc(message, wParam, lParam);
      auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
      if (!info) return result;
      const SIZE minimum = GetMinimumTrackSize();
      if (minimum.cx > 0) info->ptMinTrackSize.x = minimum.cx;
      if (minimum.cy > 0) info->ptMinTrackSize.y = minimum.cy;
      // The work area of the screen: the display reports the maximised size.
      const int width = GetSystemMetrics(SM_CXMAXIMIZED);
      const int height = GetSystemMetrics(SM_CYMAXIMIZED);
      if (width > 0 && height > 0) {
        info->ptMaxSize.x = width;
        info->ptMaxSize.y = height;
      }
      return result;
    }
    case WM_NCHITTEST: {
      const LRESULT hit = CRVTessoDialog::WindowProc(message, wParam, lParam);
      // A maximised window cannot be dragged by its caption.
      return hit == kCaptionHit && IsZoomed(m_hWnd) ? 0 : hit;
    }
    case WM_INITMENUPOPUP:
      if (HIWORD(static_cast<DWORD>(lParam)) && !m_systemMenuTrimmed) {
        m_systemMenuTrimmed = true;
        const HMENU menu = reinterpret_cast<HMENU>(wParam);
        for (UINT item : {static_cast<UINT>(SC_RESTORE), static_cast<UINT>(SC_SIZE), static_cast<UINT>(SC_MAXIMIZE)})
          RemoveMenu(menu, item, MF_BYCOMMAND);
      }
      break;
    case kDeviceChangeMessage:
      ForwardDeviceChange(wParam, lParam);
      return TRUE;
    case MM_MIM_DATA_MESSAGE:
      DispatchMidiMessage(wParam, lParam);
      return 0;
    default:
      break;
  }
  handled = false;
  return 0;
}

// The program has no audio capture engine to restart; the controller starts
// the engine's output itself and drops the event when it cannot.
void CKestruneDlg::DispatchMidiMessage(WPARAM target, LPARAM message) {
  CTessoMain* controller = CTessoMain::HasInstance() ? CTessoMain::GetInstance() : nullptr;
  if (!controller || controller->RouteMidiMessage(static_cast<int>(target), static_cast<DWORD>(message)) < 0)
    DispatchLog("a MIDI event went nowhere");
}

void CKestruneDlg::OnEventButton(UINT id) {
  CTessoMain* controller = CTessoMain::HasInstance() ? CTessoMain::GetInstance() : nullptr;
  if (!controller || controller->IsEngineOffline()) return;
  const bool first = id == IVideoSetupEditor::kFirstEventButton;
  IVideoMonitorWindow* monitor = GetVideoMonitorWindow();
  const bool playing = monitor && monitor->GetSafeHwnd() && monitor->IsSourcePlayChecked(first ? 0 : 1);
  DispatchMidiMessage(kEventNoteTarget, EventButtonMessage(first, playing));
}

DWORD CKestruneDlg::EventButtonMessage(bool first, bool playing) {
  // Channel 0: note 47 starts the first video slot's event, 83 the second's.
  const DWORD note = first ? 47 : 83;
  return playing ? 0x90u | (note << 8) | (127u << 16) : 0x80u | (note << 8);
}

SIZE CKestruneDlg::GetMinimumTrackSize() {
  if (!m_minSizeRead) {
    m_minSizeRead = true;
    int values[4] = {0, 0, 0, 0};
    if (GetSurfaceInts("WINDOWS", "MinDlgSize", values) && values[0] > 0 && values[1] > 0)
      m_minSize = SIZE{values[0], values[1]};
  }
  return m_minSize;
}

void CKestruneDlg::OnDisplayTimer() {
  // The level meters of the original window draw nothing here; the
  // thumbnail size follows its target, and the timer ends with the move.
  CThumbSizeUnit& size = CThumbSizeUnit::Instance();
  size.Animate();
  if (size.IsAnimationDone() && m_displayTimer) {
    KillTimer(m_displayTimer);
    m_displayTimer = 0;
  }
}

void CKestruneDlg::OnHousekeepingTimer() {
  CTessoMain* controller = CTessoMain::GetInstance();
  if (!CKestruneApp::IsForegroundProcess() || IsIconic(m_hWnd)) {
    if (!m_renderPausePending && controller) controller->RequestUnitMode(kBackgroundUnitMode);
    // The file on show may be edited in another program meanwhile. The
    // shown folder is watched all the time (the explorer's own watch).
    if (IPlayingFileReload* reload = GetPlayingFileReload(); reload && !m_playingFileWatch.IsRunning())
      m_playingFileWatch.Start(reload->GetPlayingFile());
    // In the background, the cache files no list uses are closed.
    CRVC3Manager::GetInstance()->ReleaseUnusedFiles();
  } else {
    if (!m_renderPausePending && controller) controller->RequestUnitMode(kForegroundUnitMode);
    if (IPlayingFileReload* reload = GetPlayingFileReload();
        reload && m_playingFileWatch.IsRunning() && m_playingFileWatch.Stop(reload->GetPlayingFile()))
      reload->ReloadPlayingFile();
  }
  // The free-resources check has no query on this system, so it stays off.
  if (!m_firstVisibleTickDone && IsWindowVisible()) {
    m_firstVisibleTickDone = true;
    ProcessFirstVisibleTick();
    // A backup loaded before this window: its clean-up and recovery check.
    if (IMainWindowHost* host = GetMainWindowHost())
      if (host->TakeRestoreFollowUp()) RunRestoreFollowUp(this);
  }
  // The database's change events for watchers this thread registered (the
  // database lists' watches); a thread that never opened the database has
  // none.
  rvdba::RVDBDispatchPendingEvents();
}

bool CKestruneDlg::RunCloseSequence() {
  WaitForFaceDatabaseSave();
  // Stopping the setups and asking about a changed playlist or pending video
  // edits belong to the player and the video editing, which are not part of
  // the program: nothing is playing and nothing is unsaved.
  if (SaveChangedPlaylist() == IDCANCEL) return false;
  if (!MayLeave()) return false;
  if (!PrepareShutdown()) return false;
  CRVTessoDialog::OnOK();
  return true;
}

bool CKestruneDlg::PrepareShutdown() {
  if (IMainWindowHost* host = GetMainWindowHost()) {
    host->WriteSettingInt("Setup", "Minimode", IsMiniMode() ? 1 : 0);
    host->WriteSettingInt("Setup", "TopMost", (GetExStyle() & WS_EX_TOPMOST) ? 1 : 0);
    host->WriteSettingInt("GUI", "_TransportBar", host->GetTransportBarSetting());
  }
  // There is no full-screen view that could refuse to close.
  g_shuttingDown = true;
  return true;
}

void CKestruneDlg::OnDestroyWindow() {
  m_destroying = true;
  // Requests of later starts wait for the next window from here on.
  if (IMainWindowHost* host = GetMainWindowHost()) host->StopInstanceReceiver();
  // The delayed start-up work may still be opening the database: it ends
  // its step before the window tears down what it uses.
  CancelDelayedInitialization();
  if (DelayedStartLock().try_lock_for(std::chrono::seconds(10))) DelayedStartLock().unlock();
  m_ready = false;
  // The monitor keeps its place with this window while both exist.
  if (IVideoMonitorWindow* monitor = GetVideoMonitorWindow()) monitor->DestroyMonitor();
  m_commandTarget.Unregister();
  m_browserServices.Unregister();
  m_zipCommands.Unregister();
  m_progressService.Unregister();
  m_filesListServices.Unregister();
  m_listHost.Unregister();
  if (m_dropTarget) {
    m_dropTarget->RevokeWindow();
    m_dropTarget->Release();
    m_dropTarget = nullptr;
  }
  m_presence.Unregister();
  // The scan keeps what it did not finish for the next run, and then no
  // longer flies to an indicator of this window.
  ShutDownMediaScan();
  SetScanActivityControl(nullptr);
  m_splitterFrame.SetPaneWindows(nullptr, nullptr);
  GetSynchronizerRegistry().SetTarget(nullptr, 0);
  SetFileChangeTarget(nullptr);
  m_cameraEvents.Attach(nullptr);
  DiscardQueuedFileChanges(m_hWnd);
  BroadcastPeerClose();
  if (m_displayTimer) KillTimer(m_displayTimer);
  m_displayTimer = 0;
  if (m_housekeepingTimer) KillTimer(m_housekeepingTimer);
  m_housekeepingTimer = 0;
  m_initialised = false;
  CloseProgressMessage();
  if (m_secondProgress) {
    if (m_secondProgress->GetSafeHwnd()) m_secondProgress->DestroyWindow();
    m_secondProgress.reset();
  }
  // Deleting the window cancels the conversions it still shows.
  m_convertDialog.reset();
  if (m_lastTextAtom) GlobalDeleteAtom(m_lastTextAtom);
  m_lastTextAtom = 0;
  if (IsShuttingDown()) {
    StoreListState();
    GetFavoritenList().Save();
  }
  if (m_splitterFrame.GetSafeHwnd()) m_splitterFrame.SaveState();
  // The next start opens where this window is now.
  if (m_rememberWindowState) SaveWindowState();
  m_listArea.Clear();
  ClearMainDlg();
}
