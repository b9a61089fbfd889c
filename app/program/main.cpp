// The program's entry: prepares what must be set before any thread starts,
// registers the subsystems above the application object with it, runs it
// and, when the run asked for it, starts the program again in its place.
// This file links the whole program, so it alone may reach every folder.
#include <atomic>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "acquire/backup/CTemporaryImportBackup.h"
#include "acquire/devices/CCameraArrivals.h"
#include "acquire/import/CCameraImportDlg.h"
#include "acquire/raw/RegisterRawImport.h"
#include "acquire/scan/CTessoTwain.h"
#include "acquire/tiff/CTiffExportOptions.h"
#include "acquire/watch/CWatchFolderDlg.h"
#include "app/core/CKestruneApp.h"
#include "app/events/CVideoRefreshListenerAccu.h"
#include "app/progress/CStopList.h"
#include "app/shares/CShareConnectionDialog.h"
#include "audio/capture/CAudioCommentRecorder.h"
#include "audio/capture/CCaptureEngineProvider.h"
#include "audio/convert/IConversionPlayer.h"
#include "audio/convert/RegisterConversionService.h"
#include "audio/effects/RegisterBuiltInAudioEffects.h"
#include "audio/encoders/CEncoderOptionsContext.h"
#include "audio/files/RegisterACMFileReader.h"
#include "engine/core/CVisualiserLayer.h"
#include "engine/core/CVideoEngine.h"
#include "engine/core/EngineServices.h"
#include "engine/core/IEngineWindow.h"
#include "playback/player/PlayingSongVideo.h"
#include "engine/executor/CVazazORShortcutManager.h"
#include "engine/thread/CVideoEngineThread.h"
#include "engine/undo/CTessoUndoManager.h"
#include "browser/lists/IOnlineSendTargets.h"
#include "mainwnd/window/COnlineSendTargets.h"
#include "mainwnd/window/IPlayingFileReload.h"
#include "mainwnd/window/IShownPictureRotation.h"
#include "engine/undo/CWorkingImageServices.h"
#include "faces/dialogs/RegisterFaceDialogs.h"
#include "faces/similarity/RegisterPhotoIdentification.h"
#include "faces/detection/CRedEyeFaceDetector.h"
#include "faces/store/CMirvoFaceDataStore.h"
#include "fileinfo/info/CFileInfoDialogRunner.h"
#include "fileinfo/info/CRecordingTagsDialog.h"
#include "files/arrays/CFileInfoArray.h"
#include "files/arrays/IBurnFilesIface.h"
#include "files/drives/CDriveManager_Tesso.h"
#include "files/manager/CFileSystemManagerService.h"
#include "files/manager/CProgramQuestionBox.h"
#include "files/model/ClipboardFileInfoSource.h"
#include "files/manager/StreamInfo.h"
#include "files/model/FileTypeTable.h"
#include "files/model/MediaTypes.h"
#include "files/ops/EditFileJournal.h"
#include "files/zip/CZipManager.h"
#include "imaging/bitmap/CThumbnailImaging.h"
#include "imaging/import/CPictureDibReader.h"
#include "imaging/sidefile/CJpxRecordTags.h"
#include "imaging/sidefile/CJpxRotation.h"
#include "mainwnd/controller/CConversionPlayer.h"
#include "mainwnd/controller/CTessoMain.h"
#include "mainwnd/window/CEngineWindow.h"
#include "mainwnd/window/CPlaybackWindow.h"
#include "mainwnd/window/CVideoMainWindow.h"
#include "mainwnd/window/CKestruneDlg.h"
#include "mainwnd/window/CMainWindowFactory.h"
#include "imaging/sidefile/IEditSideFileRotation.h"
#include "mediadb/categories/CCategoryStore.h"
#include "mediadb/handler/CCRMDatabaseCount.h"
#include "mediadb/handler/CDatabaseHandler.h"
#include "mediadb/tags/IPictureCommentFollower.h"
#include "navigator/browser/NavigatorRegistration.h"
#include "navigator/destination/DestinationNavigatorRegistration.h"
#include "fileinfo/info/CAlbumOperations.h"
#include "fileinfo/info/CExplorerPlaylists.h"
#include "navigator/firststart/FirstStartRegistration.h"
#include "navigator/popups/RatingPopupRegistration.h"
#include "navigator/optimize/CFullscreenOptimizeStrips.h"
#include "navigator/tabs/ExplorerTabRegistration.h"
#include "platform/display/Display.h"
#include "platform/files/CryptoLibrary.h"
#include "platform/files/PathConversion.h"
#include "platform/kernel/Errors.h"
#include "platform/kernel/ProcessControl.h"
#include "platform/kernel/TerminationSignals.h"
#include "platform/user/User.h"
#include "playback/player/CSlideshowOptionsCommand.h"
#include "playback/player/FolderSlideshow.h"
#include "playback/playlist/CSetupPlaylist.h"
#include "playback/setup/SongSetupFacts.h"
#include "playback/playlist/RegisterExportChooser.h"
#include "browser/items/CYVPlayListsListboxItem.h"
#include "playback/service/CPlaybackOptions.h"
#include "playback/service/CPlaybackService.h"
#include "playback/setup/CTessoSetup.h"
#include "playback/setup/ISongVideoPlayer.h"
#include "rvdba/server/CFirebirdRoot.h"
#include "rvdba/server/RVDBConnection.h"
#include "skin/controls/startup/CRVGUIUtils.h"
#include "thumbs/rvc3/ThumbnailFolderStateHook.h"
#include "thumbs/tags/CId3v2TagFile.h"
#include "thumbs/thumbnail/CItemThumbnailMaker.h"
#include "thumbs/thumbnail/CThumbnailServices.h"
#include "video/thumbnail/CVideoThumbnail.h"
#include "export/devices/CPortableDeviceWatch.h"
#include "export/devices/RegisterPortableImportSources.h"
#include "export/panorama/RegisterPanoramaCreation.h"
#include "burn/manager/RegisterBurnCommands.h"
#include "export/print/RegisterPhotoPrinting.h"
#include "export/dialogs/CJpegExportOptionsDlg.h"
#include "export/dialogs/RegisterPictureExport.h"
#include "export/handy/CShellExtAddManually.h"
#include "export/handy/RegisterMobileExport.h"
#include "online/menu/COnlineMenu.h"
#include "export/slideshow/RegisterSlideshowPackager.h"
#include "fileinfo/rename/RegisterRenameServices.h"
#include "fileinfo/search/RegisterSearchServices.h"
#include "video/directshow/CSongVideoPlayer.h"
#include "video/clips/RegisterVideoClips.h"
#include "video/clips/SongClipStreams.h"
#include "video/edit/RegisterVideoEdit.h"
#include "video/files/RegisterVideoFiles.h"
#include "video/sources/CVideoSourceManager.h"
#include "video/exclusive/CDisplayModeChoice.h"
#include "video/exclusive/CGraphicsWnd.h"
#include "video/fullscreen/CFullscreenWnd.h"
#include "video/monitor/CVideoMonitorDlg.h"
#include "video/preview/CPictureViewService.h"
#include "video/targets/CVideoTargetManager.h"
#include "imaging/bitmap/CThreadManager.h"

namespace {

// Read by the signal thread, which outlives main.
std::atomic<CKestruneApp*> g_closeTarget{nullptr};
std::atomic<bool> g_closeRequested{false};

// The extension table as the desktop integration reads it.
std::vector<TShellFileType> ShellFileTypes() {
  std::vector<TShellFileType> rows;
  for (const TFileTypeEntry& entry : FileTypeTable)
    rows.push_back({entry.extension, entry.type, entry.flags, entry.progId ? entry.progId : "",
                    entry.description ? entry.description : "", GetMediaClassOfType(entry.type)});
  return rows;
}

// What the rendering engine reaches above itself: the main window and the
// program's settings, and the registry of the output windows.
// The main window's photo rotation turns the picture on show through the
// command executor.
class CShownPictureRotation : public IShownPictureRotation {
 public:
  bool RotateShown(const char* picture, double degrees) override {
    CVazazORShortcutManager* hub = CVazazORShortcutManager::GetInstance();
    return hub && hub->RotateShownPicture(picture, degrees);
  }
};

// The picture on show is read again by emptying the engine's picture queue,
// which asks for the requested picture anew.
class CPlayingFileReload : public IPlayingFileReload {
 public:
  std::string GetPlayingFile() override {
    CVideoEngine* engine = CVideoEngineThread::GetEngine();
    return engine ? engine->GetShownPicture() : std::string();
  }
  void ReloadPlayingFile() override {
    if (CVideoEngine* engine = CVideoEngineThread::GetEngine()) engine->FlushPictureQueue();
  }
};

// A comment written from the lists goes into the picture the engine holds,
// shown or queued, before its side file gets it.
class CEnginePictureComments : public IPictureCommentFollower {
 public:
  void OnPictureComment(const char* path, const char* comment) override {
    if (CVideoEngine* engine = CVideoEngineThread::GetEngine()) engine->SetPictureComment(comment, path);
  }
};

void RegisterEngineServices(CKestruneApp& app) {
  EngineServices services;
  services.readSetting = [&app](const char* section, const char* key, int defaultValue) {
    return app.GetSettingInt(section, key, defaultValue);
  };
  services.writeSetting = [&app](const char* section, const char* key, int value) {
    app.WriteSettingInt(section, key, value);
  };
  // The preview above the explorer list is the program's output window.
  services.targets = []() -> IVideoTargetRegistry* { return CVideoTargetManager::GetInstance(); };
  // The engine's own song shows and inspects setups; it plays on no deck,
  // so it needs neither the play engine nor its messages.
  services.makeOwnSong = []() -> std::unique_ptr<IVideoArrangement> { return std::make_unique<CTessoSetup>(); };
  // While the engine shows its own song, the events for the decks and the
  // video slots' notes reach it too.
  CTessoMain::SetOwnSongRoute([]() -> IMidiEventDispatch* {
    CVideoEngine* engine = CVideoEngineThread::GetEngine();
    if (!engine || engine->GetActiveSetup() != &engine->GetOwnArrangement()) return nullptr;
    return dynamic_cast<CTessoSetup*>(&engine->GetOwnArrangement());
  });
  // The visual setups' layers draw the audio visualisers.
  static CVisualiserLayer visualiserLayer;
  services.visualisers = &visualiserLayer;
  // The Internet stream source asks for its address in the streaming dialog.
  services.askStreamAddress = [](std::string& address) { return video_clips::AskStreamAddress(address); };
  // The video file and movie sources ask for their file.
  services.askVideoFile = [](std::string& path, std::vector<uint8_t>& record) {
    return video_clips::AskVideoFile(path, record);
  };
  // The slideshow source asks for its pictures in the slideshow dialog and
  // shows them through the program's slideshow.
  services.askFolderSlideshow = [](FolderSlideshow& values) { return folder_slideshow::Ask(values); };
  services.startFolderSlideshow = [](const FolderSlideshow& values, const std::vector<std::string>& pictures) {
    folder_slideshow::Start(values, pictures);
  };
  // The monitor's "Go to track" links the own song's clips with the album
  // song that plays.
  services.connectToPlayingSong = [](const std::vector<CEffectSetupRecord>& layers) {
    return CTessoMain::HasInstance() && CTessoMain::GetInstance()->StoreVideoSetupsInAlbum(layers);
  };
  // The video dialog's preview shows the song slot's clip it edits.
  services.drawClip = [](IVideoArrangement* song, const CEffectBlock& clip, BYTE* frame, int width, int height) {
    return SongClipStreams::DrawClip(dynamic_cast<CTessoSetup*>(song), clip, frame, width, height);
  };
  // The monitor's link to the audio, pressed again, takes the frames back
  // from the songs that play.
  services.releasePlayerVideo = [] { playingsongs::ReleaseVideo(); };
  // The frames show the playing song's video layers while it has some.
  services.playerSongs = [](IVideoArrangement** current, IVideoArrangement** other) {
    return playingsongs::GetSongs(current, other);
  };
  CTessoMain::SetPlayerReleaseHook([] {
    if (CVideoEngine* engine = CVideoEngineThread::GetEngine()) engine->ForgetPlayerSongs();
  });
  engine::SetServices(std::move(services));
  // Songs play video files the engine does not decode through the one
  // video player, whose window lives in the main window.
  songvideo::SetPlayerFactory([]() -> std::unique_ptr<ISongVideoPlayer> { return std::make_unique<CSongVideoPlayer>(); });
  CDirectVideoThread::SetMainWindowSource([] {
    CKestruneDlg* window = CKestruneDlg::GetMainDlg();
    return window ? window->GetSafeHwnd() : static_cast<HWND>(nullptr);
  });
}

// The options' services with the face database's folder, which the face
// store owns, and the import's backup copies, which the import keeps.
class CProgramOptions : public CPlaybackOptions {
 public:
  using CPlaybackOptions::CPlaybackOptions;
  CString GetFaceDatabaseFolder() override { return CMirvoFaceDataStore::GetFolder(); }
  void SetFaceDatabaseFolder(const CString& folder) override { CMirvoFaceDataStore::SetFolder(folder); }
  bool GetImportBackups(int& keep, CString& folder) override {
    keep = CTemporaryImportBackup::IsEnabled() ? 1 : 0;
    folder = CTemporaryImportBackup::GetFolder().c_str();
    return true;
  }
  void SetImportBackups(bool keep, const CString& folder) override {
    CTemporaryImportBackup::SetEnabled(keep, true, CKestruneDlg::GetMainDlg());
    // The copies move along only into a folder the user changed.
    std::string chosen = folder.GetString();
    if (!chosen.empty() && chosen.back() != '\\') chosen += '\\';
    if (keep && !folder.IsEmpty() && CTemporaryImportBackup::GetFolder() != chosen)
      CTemporaryImportBackup::SetFolder(chosen, CKestruneDlg::GetMainDlg());
  }
};

}  // namespace

int main(int argc, char** argv) {
  // Workers that hash or speak TLS may still run while the process exits.
  platform::KeepCryptoLibraryToExit();
  rvdba::CFirebirdRoot::Prepare();
  // Before any thread starts, so that every thread keeps the signals blocked.
  platform::RouteTerminationSignals([] {
    g_closeRequested = true;
    // A first start's catalogue creation would hold up the end for minutes.
    rvdba::RVDBCancelCatalogueCreation();
    if (CKestruneApp* app = g_closeTarget.load()) app->RequestClose();
  });
  const bool interactive = lumira::display::StartDisplay() == lumira::display::DisplayKind::Sdl;
  int result = 0;
  platform::ProcessControl::Start restart;
  bool restartRequested = false;
  {
    CRVGUIUtils guiUtils;
    // Outlives the application object, whose shutdown ends its thread.
    CVideoEngineThread renderingEngine;
    // The undo history outlives the application object and with it the main
    // window and everything that records edits.
    CTessoUndoManager undoManager;
    SetTessoUndoManager(&undoManager);
    RegisterEngineWorkingImageServices(true);
    // The photo commands go before the undo history they record into.
    CVazazORShortcutManager photoCommands;
    IVazazORShortcutManager::s_current = &photoCommands;
    CShownPictureRotation shownRotation;
    SetShownPictureRotation(&shownRotation);
    CPlayingFileReload playingFile;
    SetPlayingFileReload(&playingFile);
    CEnginePictureComments pictureComments;
    SetPictureCommentFollower(&pictureComments);
    CKestruneApp app;
    app.SetPendingEditCounter([] {
      if (CTessoUndoManager* undo = GetTessoUndoManager()) undo->CountUsageAll();
    });
    app.SetJobThreadEnd([] { DestroyThreadManager(); });
    app.SetUndoRelease([] {
      if (CTessoUndoManager* undo = GetTessoUndoManager()) undo->ClearAllLists();
    });
    app.SetInteractive(interactive);
    app.SetArguments(std::vector<std::string>(argv + 1, argv + argc));
    // A camera plugged in opens the import on it; a run that registers,
    // resets or hands over and ends has no window to import into.
    // A batch of an earlier run that was killed may have left a picture
    // apart from its edit file; it is put back before anything is shown.
    app.SetWindowedRunStarting([] {
      EditFileJournal::SettleAbandoned(true);
      WatchCameraArrivals(true);
    });
    app.SetShellFileTypes(ShellFileTypes());
    // The main window, and through it the main controller, for the mode loop.
    // Without a display nobody could see or close it: such a run does its
    // start-up and ends.
    CMainWindowFactory mainWindows(app);
    if (interactive) app.SetMainWindowFactory(&mainWindows);
    app.SetRenderingEngine(&renderingEngine);
    // The photo commands came before the application object, so their
    // refresh hub joins its list of video refreshes here: else the
    // optimisation panels never hear of an edit (no undo, stale sliders).
    CVideoRefreshListenerAccu& videoRefreshes = app.GetVideoRefreshListeners();
    if (!videoRefreshes.Contains(&photoCommands.GetRefreshManager()))
      videoRefreshes.AddListener(&photoCommands.GetRefreshManager());
    RegisterEngineServices(app);
    CEngineWindow engineWindow;
    engine::SetWindow(&engineWindow);
    CPlaybackWindow playbackWindow;
    playback::SetWindow(&playbackWindow);
    CVideoMainWindow videoMainWindow;
    video::SetMainWindow(&videoMainWindow);
    // The play engine, made by the start-up and ticked by the audio pump.
    CPlaybackService playback(&app, app.GetPlayerLock());
    playback.Register();
    // The rendering engine's ticks draw while the play engine is online.
    EngineServices withPlayEngine = engine::GetServices();
    withPlayEngine.playEngine = [&playback](bool* plays) { return playback.GetVideoPlayState(plays); };
    engine::SetServices(std::move(withPlayEngine));
    app.SetPlayEngineService(&playback);
    // Audio input and recording: the capture engine on first demand, the
    // comments of "Add audio commentary...".
    CCaptureEngineProvider captureEngines(&app);
    app.SetCaptureEngineProvider(&captureEngines);
    RegisterAudioCommentRecorder(true);
    RegisterSlideshowOptions(true);
    // The Audio page of the options lists the devices and restarts the engine.
    CProgramOptions playbackOptions(playback);
    SetOptionsServices(&playbackOptions);
    // The face database: saved before the catalogue is backed up or emptied
    // and before the main window closes, its save thread ended when this
    // goes. The database itself loads at its first use.
    CMirvoFaceDataStore faceData;
    faceData.ApplyTestHook();
    CFileSystemManagerService fileSystemManager;
    app.SetFileSystemManagerService(&fileSystemManager);
    app.SetDriveManagerCreator([]() -> CDriveManager* { return new CDriveManager_Tesso; });
    // The higher folders take their places in the file model.
    CProgramQuestionBox questionBox;
    SetQuestionBox(&questionBox);
    // The window goes on while a first start makes the catalogue; the end
    // of the run below waits for that login.
    TheDatabaseHandler().LetTheWindowGoOn(true);
    // The usage statistics count the collection through the database.
    CCRMDatabaseCount databaseCount(TheDatabaseHandler());
    SetCRMDatabaseCounter(&databaseCount);
    RegisterId3v2TagFile();
    RegisterClipboardFileInfoSource();
    RegisterThumbnailFolderState();
    // Camera RAW pictures load wherever JPEGs do, so before any picture.
    RegisterRawImport();
    RegisterCameraImport();
    RegisterPortableImportSources();
    RegisterWatchFolderDialog();
    RegisterScanning();
    RegisterTiffExportOptionsDialog();
    RegisterJpegExportOptionsDialog();
    RegisterThumbnailImagingService();
    RegisterItemThumbnailMaker();
    RegisterThumbnailServices();
    RegisterVideoThumbnails();
    RegisterVideoFiles();
    RegisterVideoSources();
    // "Cut video..." of the file lists' menus.
    RegisterVideoEdit();
    // The video monitor's clip, effect, mix and stream dialogs.
    RegisterVideoClips(true);
    RegisterPictureView(true);
    RegisterFullscreenView(true);
    RegisterVideoMonitor(true);
    RegisterDisplayModeChoiceForOptions(true);
    // Nothing opens the stand-alone output window yet; it is made by name.
    RegisterGraphicsWindowClass();
    RegisterPictureDibReaderService();
    RegisterACMFileReader();
    RegisterEncoderOptionsContext();
    // Record arrays read play-list files through the playlist model, and
    // the ZIP commands pack the main controller's album list.
    CFileInfoArray::SetPlaylistFileReader(
        [](CFileInfo* record) -> std::unique_ptr<IBurnFilesIface> { return CSetupPlaylist::ReadTemporary(record); });
    // The file model measures song setups through the song model.
    SetSongSetupReader(&ReadSongSetupFacts);
    // The list of playlists counts each file's entries through the model.
    CYVPlayListsListboxItem::SetEntryCounter(&CSetupPlaylist::CountEntriesOfFile);
    CZipManager::SetCurrentPlaylistSource([]() -> IBurnFilesIface* {
      CTessoMain* controller = CTessoMain::GetInstance();
      return controller ? dynamic_cast<IBurnFilesIface*>(controller->GetSetupPlaylist(CTessoMain::kAlbumList))
                        : nullptr;
    });
    // The effect factory makes the chains, converters, graphic equaliser and
    // volume the sound runs through.
    RegisterBuiltInAudioEffects();
    // The explorer's "Convert" buttons: encoder settings, then jobs in the
    // background.
    RegisterConversionService(true);
    CConversionPlayer conversionPlayer;
    SetConversionPlayer(&conversionPlayer);
    CJpxRotation sideFileRotation;
    SetEditSideFileRotation(&sideFileRotation);
    CJpxRecordTags sideFileTags;
    SetEditSideFileTags(&sideFileTags);
    CCategoryStore categoryStore;
    SetCategoryStore(&categoryStore);
    // Background work is stopped with a progress window and a warning.
    RegisterBackgroundStopList();
    RegisterShareConnectionDialog();
    RegisterRenameServices();
    // The Print button: the selected pictures to the print window.
    RegisterPhotoPrinting();
    // The lists' Send to offers the online services that are there.
    COnlineSendTargets onlineSendTargets;
    SetOnlineSendTargets(&onlineSendTargets);
    RegisterPictureExport();
    // File > Send to mobile device: the selection to a phone or player.
    RegisterMobileExport();
    // File > Slideshow as program / screensaver: the packager beside us.
    RegisterSlideshowPackager();
    // The Export button's chooser in the expert mode and the album's export.
    RegisterExportChooser(true);
    // The Burn button: data discs of the selection or the album.
    RegisterBurnCommands();
    RegisterPanoramaCreation();
    // Phones, players and cards: the device list follows drives that come and go.
    RegisterPortableDevices();
    // "Identify faces on photos..." and "Search for similar motifs".
    RegisterFaceDialogs();
    RegisterRedEyeFaceDetector();
    RegisterPhotoIdentification();
    // Database > Search and the question where a missing file went.
    RegisterSearchServices();
    // The navigator with its topics stands beside the main window's lists.
    RegisterSourceNavigator();
    // The album being assembled, beside the browser, and its operations.
    RegisterDestinationNavigator();
    CAlbumOperations albums;
    albums.Register();
    // Playlist files the explorer shows in place of a folder.
    CExplorerPlaylists explorerPlaylists;
    explorerPlaylists.Register();
    // The stars over a thumbnail's rating band.
    RegisterRatingPopup();
    // The welcome dialog of the first starts.
    RegisterFirstStartDialog();
    // The photo tab's tools stand above them.
    RegisterExplorerTab();
    // The full-screen view's optimisation dialog hosts the navigator's strips.
    RegisterFullscreenOptimizeStrips(true);
    CFileInfoDialogRunner fileInfoDialog;
    RegisterFileInfoDialog(&fileInfoDialog);
    RegisterRecordingTagsDialog(true);
    // The Online button's menu; the services stay off until turned on.
    RegisterOnlineServices(true);
    // The program file as it is now, not as it may be after an update.
    platform::ToLinuxPath(app.GetModulePath(), restart.program);
    g_closeTarget = &app;
    if (g_closeRequested) app.RequestClose();
    result = AfxWinMain();
    g_closeTarget = nullptr;
    WatchCameraArrivals(false);
    UnregisterPortableDevices();
    // A phone's automatic connection stays suppressed at most once more.
    CShellExtAddManually().LimitAutoConnectSuppression();
    SetOptionsServices(nullptr);
    RegisterConversionService(false);
    RegisterExportChooser(false);
    CDirectVideoThread::Shutdown();
    songvideo::SetPlayerFactory(nullptr);
    RegisterAudioCommentRecorder(false);
    RegisterSlideshowOptions(false);
    RegisterRecordingTagsDialog(false);
    RegisterOnlineServices(false);
    app.SetCaptureEngineProvider(nullptr);
    playback.Unregister();
    SetQuestionBox(nullptr);
    SetEditSideFileRotation(nullptr);
    SetConversionPlayer(nullptr);
    SetShownPictureRotation(nullptr);
    SetPlayingFileReload(nullptr);
    SetPictureCommentFollower(nullptr);
    SetEditSideFileTags(nullptr);
    SetCategoryStore(nullptr);
    SetOnlineSendTargets(nullptr);
    UnregisterExplorerTab();
    RegisterFullscreenOptimizeStrips(false);
    UnregisterRatingPopup();
    UnregisterFirstStartDialog();
    UnregisterSourceNavigator();
    albums.Unregister();
    UnregisterDestinationNavigator();
    UnregisterSearchServices();
    RegisterFileInfoDialog(nullptr);
    RegisterDisplayModeChoiceForOptions(false);
    RegisterVideoMonitor(false);
    RegisterVideoClips(false);
    RegisterFullscreenView(false);
    RegisterPictureView(false);
    engine::SetServices(EngineServices());
    video::SetMainWindow(nullptr);
    playback::SetWindow(nullptr);
    engine::SetWindow(nullptr);
    // Loads still running finish before the pictures' owners go.
    DestroyThreadManager();
    RegisterEngineWorkingImageServices(false);
    videoRefreshes.RemoveListener(&photoCommands.GetRefreshManager());
    IVazazORShortcutManager::s_current = nullptr;
    SetTessoUndoManager(nullptr);
    SetCRMDatabaseCounter(nullptr);
    restartRequested = app.IsRestartRequested();
    restart.arguments = app.GetRestartArguments();
  }
  // Everything that used the catalogue has gone: its engine stops now, not
  // in the client library's exit handler, where its threads would race the
  // end of the process.
  TheDatabaseHandler().EndOpening();
  rvdba::RVDBEndOfProcess();
  lumira::display::StopDisplay();
  if (!restartRequested) return result;
  // The run has saved everything and let go of the instance lock.
  DWORD error = 0;
  platform::ProcessControl::ReplaceProcess(restart, error);
  char reason[256] = {};
  FormatMessage(FORMAT_MESSAGE_FROM_SYSTEM, nullptr, error, 0, reason, sizeof reason, nullptr);
  char text[512];
  std::snprintf(text, sizeof text, "Restart failed. Error: %u.\n%s", static_cast<unsigned>(error), reason);
  OutputDebugString(text);
  if (interactive && lumira::display::StartDisplay() == lumira::display::DisplayKind::Sdl) {
    MessageBox(nullptr, text, "Lumira", MB_OK | MB_ICONWARNING | MB_SYSTEMMODAL);
    lumira::display::StopDisplay();
  }
  return CKestruneApp::kExitStartFailed;
}
