/*
 * Carries option values from the settings files and the running services into the dialog pages and
 * back. ShowOptions drives it: it prepares the services, lets Fill load the pages, runs the sheet
 * and calls Commit only when the sheet ends with IDOK. Commit works in a fixed order, because
 * services are told to apply settings after the video and photo values were written. The services
 * object may be null; the audio page then works on the saved values and other service steps are
 * skipped. Some defaults are repeated where a commit compares values, and both places must agree.
 */
#include "mainwnd/options/COptionsRoutine.h"

#include <cstdlib>
#include <string>

#include "app/core/CKestruneApp.h"
#include "app/shell/CRegistryHandler.h"
#include "audio/convert/CEncFileInfo.h"
#include "browser/explorer/CExplorerListBox.h"
#include "browser/items/CYVFileItem.h"
#include "browser/stores/CFavoritenList.h"
#include "foundation/config/CConfigurationManager.h"
#include "foundation/ini/CRVIniFile.h"
#include "foundation/paths/RvPathText.h"
#include "foundation/settings/CRegBOOL.h"
#include "foundation/settings/CRegBoolListenable.h"
#include "foundation/system/CCpuFeatures.h"
#include "ui/options/IOptionsServices.h"
#include "playback/player/IPictureView.h"
#include "platform/base/CRT.h"
#include "platform/mfc/CWnd.h"
#include "platform/user/User.h"
#include "ui/dialogs/CRVTessoDialog.h"
#include "ui/info/CreateFolderPath.h"
#include "ui/info/InfoMessageBox.h"
#include "ui/options/OptionsText.h"
#include "ui/tooltip/CTessoToolTip.h"

namespace {

constexpr int kOptionsRoutineSampleRate = 44100;
// In samples: 7 seconds at 44100 samples each, so the photo page shows 7 when nothing is stored.
constexpr INT64 kDefaultDuration = 308700;
// Readers here test the mode only against 0, so this value and the default below both tick the
// box; CommitGeneral stores this one or 0.
constexpr int kEncoderDialogOn = 24139;
constexpr int kEncoderDialogDefault = 24140;
constexpr UINT kRestartQuestion = 64462;
constexpr UINT kBufferChangeFailed = 33338;
constexpr UINT kNoExternalDevice = 62133;
// The Audio page's values while no play engine tells them.
constexpr UINT kDefaultBuffer = 352800;
constexpr UINT kDefaultLatency = 88200;
constexpr UINT kDefaultDiskBuffer = 0x40000;

// One settings file, open for the routine's reads and writes.
class Settings {
 public:
  // The flag picks the file: true opens the user's settings, false the program's. A key must be
  // read and written through the same choice, or a stored value is not found again.
  Settings(CConfigurationManager& manager, bool user) {
    if (user)
      manager.GetUserSettings(m_file);
    else
      manager.GetProgramSettings(m_file);
  }
  int Int(LPCSTR section, LPCSTR key, int defaultValue) { return m_file.GetInt(section, key, defaultValue); }
  INT64 Int64(LPCSTR section, LPCSTR key, INT64 defaultValue) { return m_file.GetInt64(section, key, defaultValue); }
  // A missing key reads as an empty string.
  CString Text(LPCSTR section, LPCSTR key) { return m_file.GetString(section, key, ""); }
  void Write(LPCSTR section, LPCSTR key, int value) { m_file.WriteInt(section, key, value); }
  void Write64(LPCSTR section, LPCSTR key, INT64 value) { m_file.WriteInt64(section, key, value); }
  void WriteText(LPCSTR section, LPCSTR key, LPCSTR value) { m_file.WriteString(section, key, value); }
  void Flush() { m_file.Flush(); }

 private:
  CRVIniFile m_file;
};

// Turns any nonzero BOOL into 1, the form in which the pages hold their check boxes.
int Flag(BOOL value) { return value ? 1 : 0; }

CString WithBackslash(const CString& folder) {
  CString result = folder;
  RvOSAL::AddTrailingBackslash(result);
  return result;
}

}  // namespace

COptionsRoutine::COptionsRoutine(CKestruneApp& app, CWnd* mainWindow)
    : m_app(app), m_mainWindow(mainWindow), m_fileTypes(app) {}

COptionsRoutine::~COptionsRoutine() = default;

// Whole seconds only, the rest is dropped: 330750 samples are 7.5 seconds and give 7.
int COptionsRoutine::SecondsFromSamples(INT64 samples) { return static_cast<int>(samples / kOptionsRoutineSampleRate); }

// Widened before the multiplication, as 50000 seconds already make 2205000000 samples, more than a
// 32-bit int holds.
INT64 COptionsRoutine::SamplesFromSeconds(int seconds) { return static_cast<INT64>(seconds) * kOptionsRoutineSampleRate; }

// Reads the current values into the pages and stores nothing itself. The app must have a
// configuration manager by now, since the pointer is used unchecked. Every default given here is
// what the user sees for a key that was never written.
void COptionsRoutine::Fill(COptionsPages& pages) {
  CConfigurationManager& manager = *m_app.GetConfigurationManager();
  Settings user(manager, true);
  Settings program(manager, false);
  IOptionsServices* services = GetOptionsServices();

  CPropPage_Common& common = pages.common;
  common.m_loadLastAlbum = user.Int("COMMON", "LoadRecentMix", 1);
  common.m_functionKeyTips = Flag(ControlToolTipSetting().GetValue());
  common.m_closeConvertDialog = user.Int("Options", "AutoCloseProgressDlg", 1);
  common.m_printAssistant = program.Int("PhotoPrint", "UseWinXPPrintWizard", 0);
  common.m_encoderDialogFirst = user.Int("ENCODE", "LastDlgMode", kEncoderDialogDefault) != 0 ? 1 : 0;
  common.m_navigatorAnimation = program.Int("Navigator", "NoAnimation", 0);
  common.m_dialogAnimations = Flag(DialogAnimationSetting().GetValue());
  common.m_multiUser = manager.GetProfileMode();
  CKestruneApp* app = &m_app;
  // The page keeps this function and may call it after Fill has returned, so it captures the app
  // and the manager and opens its own Settings rather than using the local ones. It writes at
  // once, so cancelling the dialog afterwards does not undo the reset.
  common.m_resetDeviceChoice = [app, &manager] {
    const CString none = OptionsString(kNoExternalDevice, "-- No external device is selected --");
    app->WriteSettingString("CameraImport", "HandyExport", none);
    app->WriteSettingInt("CameraImport", "HandySelected", 0);
    // The export dialog keeps its choice among the user's settings: the
    // reset must reach those too, or a user who chose to skip the dialog
    // would never see it again.
    Settings own(manager, true);
    own.WriteText("CameraImport", "HandyExport", none);
    own.Write("CameraImport", "HandySelected", 0);
    own.Flush();
  };

  FillExplorer(pages.explorer);

  CPropPage_Path& path = pages.path;
  path.m_values[CPropPage_Path::kPhotos] = m_app.GetUserFolder("My Photos").c_str();
  path.m_values[CPropPage_Path::kVideos] = m_app.GetUserFolder("My Videos").c_str();
  path.m_values[CPropPage_Path::kAudio] = m_app.GetUserFolder("My Music").c_str();
  path.m_values[CPropPage_Path::kPlaylists] = m_app.GetUserFolder("Library").c_str();
  path.m_values[CPropPage_Path::kTemporary] = m_app.GetTempFolder().c_str();
  std::string editor;
  m_app.GetRegistryHandler().GetRetouroPath(editor);
  path.m_values[CPropPage_Path::kPhotoEditor] = editor.c_str();
  // The conversion folder as conversions take it: a fresh home has the
  // music folder there, not an empty row the page would refuse.
  path.m_values[CPropPage_Path::kConvertedFiles] = GetAudioConversionPath();
  if (services) path.m_values[CPropPage_Path::kFaceDatabase] = services->GetFaceDatabaseFolder();

  CPropPage_DS& audio = pages.audio;
  TAudioEngineState state;
  // With a play engine its live state is shown; otherwise the saved values stand in, under the
  // same three keys that CommitAudio writes in that case. The device list and the details then
  // keep what the page was constructed with.
  if (services && services->GetAudioState(state)) {
    audio.m_bufferSize = state.bufferSize;
    audio.m_latency = state.latency;
    audio.m_diskBuffer = state.diskBuffer;
    audio.m_bytesPerSecond = state.bytesPerSecond;
    audio.m_outputUnits = state.outputUnits;
    audio.m_devices = state.devices;
    // An all-zero GUID stands for no chosen device.
    pages.device = state.hasDevice ? state.device : GUID{};
  } else {
    audio.m_bufferSize = static_cast<UINT>(program.Int("DSound", "DSBufferSize", kDefaultBuffer));
    audio.m_latency = static_cast<UINT>(program.Int("DSound", "DSWriteLen_Fast", kDefaultLatency));
    audio.m_diskBuffer = static_cast<UINT>(program.Int("DSound", "FileBufferSize", kDefaultDiskBuffer));
  }
  // Always a slot to write through: a card chosen while none was
  // configured must reach the commit.
  audio.m_pDevice = &pages.device;
  if (services) audio.m_showDetails = [services, &audio](int unit) { services->ShowOutputDetails(unit, &audio); };
  // Only the bit of value 2 counts: a stored 2 or 3 ticks the box, a stored 1 does not.
  // CommitAudio writes back 2 or 1.
  audio.m_syncMidi = (program.Int("Setup", "Timebase", 1) & 2) ? 1 : 0;

  CPropPage_Database& database = pages.database;
  database.m_autoUpdate = program.Int("RVDB", "AutoUpdateRVDB", 1);
  if (services) services->GetImportBackups(database.m_keepBackups, database.m_backupFolder);

  FillVideo(pages.video);

  CPropPagePhoto& photo = pages.photo;
  photo.m_duration = SecondsFromSamples(user.Int64("Slideshow", "DurationInSamples", kDefaultDuration));
  // One key holds both the switch and the length: 0 means no soft fade, and any other value ticks
  // the box and is shown as the duration.
  const int fade = user.Int("Slideshow", "FadeTime", 1000);
  photo.m_softFade = fade != 0 ? 1 : 0;
  photo.m_fadeDuration = fade;
  photo.m_keepProportions = user.Int("Slideshow", "KeepProportions", 1);
  photo.m_restart = program.Int("Slideshow", "Loop", 1);
  photo.m_stretchSmall = program.Int("Video", "StretchSmallImages", 1);
  photo.m_optimizeMonitor = program.Int("PhotoFX", "FullscreenOptimization", 0);
  photo.m_jpegQuality = program.Int("JpgExport", "DefaultJpgQuality", 90);
  // The page asks the opposite of what is stored: a stored 1 clears the box, a stored 0 ticks it.
  // CommitPhoto turns it round again.
  photo.m_nonDestructive = user.Int("Setup", "DestructiveVuvoFX", 1) == 0 ? 1 : 0;

  CJoystickPropPage& joystick = pages.joystick;
  joystick.m_mode = program.Int("Joystick", "mode", 0);
  joystick.m_preset = program.Int("Joystick", "preset", 0);
  joystick.m_pollTime = program.Int("Joystick", "pollTime", 50);
  joystick.m_threshold = program.Int("Joystick", "YPosThreshold", 30);
}

// The order of the calls is the order of the tabs. The sheet is given addresses of members of
// `pages`, so that object has to live for as long as the sheet runs.
void COptionsRoutine::AddPages(COptiPropSheet& sheet, COptionsPages& pages) {
  sheet.AddPage(&pages.common);
  sheet.AddPage(&pages.explorer);
  sheet.AddPage(&pages.fileTypes);
  sheet.AddPage(&pages.path);
  sheet.AddPage(&pages.audio);
  sheet.AddPage(&pages.video);
  sheet.AddPage(&pages.photo);
  sheet.AddPage(&pages.database);
  sheet.AddPage(&pages.joystick);
  sheet.AddPage(&pages.shortcuts);
}

// Returns the sheet's result, or kOutputNotReady when the output could not be prepared, in which
// case no page is built. Without services the dialog still opens.
int COptionsRoutine::ShowOptions(UINT startPageId) {
  IOptionsServices* services = GetOptionsServices();
  if (services) {
    services->SetOptionsOpen(true);
    if (!services->PrepareOutput()) {
      // This early way out has to take back the open mark set just before, or the services would
      // go on believing the dialog is showing.
      services->SetOptionsOpen(false);
      return kOutputNotReady;
    }
    // Done before Fill, so the pages are loaded only after the setups have been relocated.
    services->RelocateAllSetups();
  }
  INT_PTR result = 0;
  {
    COptiPropSheet sheet;
    COptionsPages pages(&m_fileTypes, &m_cache);
    Fill(pages);
    AddPages(sheet, pages);
    sheet.SelectStartPage(startPageId);
    // A function set in m_runSheet takes the place of the modal run, and its result is treated
    // just like that of DoModal: IDOK commits, anything else discards the edits in the pages.
    result = m_runSheet ? m_runSheet(sheet, pages) : sheet.DoModal();
    if (result == IDOK) Commit(pages);
  }
  // Cleared only after the commit and after sheet and pages are gone, so the services count the
  // dialog as open through all of it.
  if (services) services->SetOptionsOpen(false);
  return static_cast<int>(result);
}

namespace {

// Turns the page's choice into the stored number by position: choice 0 is 35015, 1 is 35014 and 2
// is 35013. FillExplorer searches it and CommitExplorer indexes it, so the order must match the
// page.
constexpr int kPlayLevels[] = {35015, 35014, 35013};

}  // namespace

void COptionsRoutine::FillExplorer(CPropPage_Explorer& explorer) {
  CConfigurationManager& manager = *m_app.GetConfigurationManager();
  Settings user(manager, true);
  Settings program(manager, false);
  explorer.m_tagNames = user.Int("Setup", "ShowID3TagExplorer", 0);
  explorer.m_thumbnails = program.Int("Setup", "ShowThumbnails", 1);
  explorer.m_nonExifThumbnails = program.Int("Setup", "ShowNonExifThumbnails", 1);
  explorer.m_commentaryFileOps = program.Int("AudioComments", "AutoFileOpts", 0);
  const int level = program.Int("AudioComments", "PlayLevel", 35014);
  // Stays -1, no choice, when the stored number is not in the table; the default 35014 gives 1.
  explorer.m_commentaryPlayback = -1;
  for (int i = 0; i < 3; ++i)
    if (kPlayLevels[i] == level) explorer.m_commentaryPlayback = i;
  explorer.m_hideCommentary = program.Int("AudioComments", "HideComtFile", 1);
  // Only a stored 1 counts as on; any other number shows as off. CommitExplorer repeats this test
  // when it looks for a change.
  explorer.m_parentFolder = program.Int("Explorer", "ShowParentDirItem", 0) == 1 ? 1 : 0;
}

// Stores the explorer page and tells the lists only about what really changed. The comparisons are
// made against the settings as they stand now, not against the values Fill read when the dialog
// opened.
void COptionsRoutine::CommitExplorer(COptionsPages& pages) {
  CConfigurationManager& manager = *m_app.GetConfigurationManager();
  Settings user(manager, true);
  Settings program(manager, false);
  const CPropPage_Explorer& explorer = pages.explorer;
  // Each value is stored only when it changed, as its readers are told of
  // a change.
  auto store = [](Settings& file, LPCSTR section, LPCSTR key, int defaultValue, int value) {
    // The default matters here too: with ShowThumbnails missing and the box ticked, 1 equals the
    // default 1 and no key is written.
    if (file.Int(section, key, defaultValue) != value) file.Write(section, key, value);
  };
  store(user, "Setup", "ShowID3TagExplorer", 0, explorer.m_tagNames);
  store(program, "Setup", "ShowThumbnails", 1, explorer.m_thumbnails);
  store(program, "Setup", "ShowNonExifThumbnails", 1, explorer.m_nonExifThumbnails);
  store(program, "AudioComments", "AutoFileOpts", 0, explorer.m_commentaryFileOps);
  // Keeps the -1 of an unknown stored level from indexing the table, so that level survives the
  // dialog unless the user picks another.
  if (explorer.m_commentaryPlayback >= 0 && explorer.m_commentaryPlayback < 3)
    store(program, "AudioComments", "PlayLevel", 35014, kPlayLevels[explorer.m_commentaryPlayback]);
  // The main window's own command flips the setting and lists the explorer
  // anew; without a window only the setting changes.
  if (program.Int("AudioComments", "HideComtFile", 1) != explorer.m_hideCommentary) {
    // The command is a toggle, so it may be sent only when page and setting differ; sent while
    // they agree, it would turn the setting the wrong way.
    if (m_mainWindow && m_mainWindow->m_hWnd)
      m_mainWindow->SendMessage(WM_COMMAND, kToggleCommentaryCommand, 0);
    else
      program.Write("AudioComments", "HideComtFile", explorer.m_hideCommentary);
  }
  // Worked out before the write below, after which the two sides would be equal and the lists
  // would not be told.
  const bool parentChanged = (program.Int("Explorer", "ShowParentDirItem", 0) == 1 ? 1 : 0) != explorer.m_parentFolder;
  if (parentChanged) program.Write("Explorer", "ShowParentDirItem", explorer.m_parentFolder);
  // Compared with the setting object and not with the file, because the store call above has
  // already put the new value into the file.
  const bool tagsChanged = CYVFileItem::ShowID3TagExplorer().GetValue() != (explorer.m_tagNames ? TRUE : FALSE);
  user.Flush();
  // The explorer lists listen to both settings: they list again, or read
  // their rows' records again.
  if (parentChanged) {
    CRegEnum<int>& parent = CExplorerListBox::ShowParentItemSetting();
    // The new value was written past this setting object, so it loads the value again before its
    // listeners are called and look at it.
    parent.Load();
    parent.NotifyListeners(parent);
  }
  if (tagsChanged) CYVFileItem::ShowID3TagExplorer().SetValue(explorer.m_tagNames ? TRUE : FALSE);
}

void COptionsRoutine::FillVideo(CPropPage_Intel& video) {
  Settings program(*m_app.GetConfigurationManager(), false);
  video.m_firstExtension = program.Int("Setup", "Intel_PIII", 1);
  video.m_secondExtension = program.Int("Setup", "Intel_PIV", 1);
  video.m_multiMonitor = program.Int("Setup", "MultiMonitorSupport", 0);
  video.m_autoResolution = program.Int("Setup", "UseAutomaticResolution", 1);
  video.m_playbackOptimisation = program.Int("Setup", "UseDirectShowVideo", 1);
  video.m_force320 = program.Int("Setup", "Force320x240", 0);
  video.m_readBuffer = program.Int("Setup", "EnableVideoReadBuffer", 1);
  // The page edits the count as text, so a stored 10 becomes "10"; CommitVideo turns it back into
  // a number.
  video.m_readBufferCount.Format("%i", program.Int("Setup", "VideoReadBuffersize", 10));
  // This choice lives in a member and not in a settings file, so it lasts only as long as this
  // object.
  video.m_avoidSeeking = m_avoidSeeking;
  video.m_priority = program.Int("Setup", "VideoFillThreadPriority", -1);
  video.m_aspectRatio = program.Int("Setup", "DSCorrectAspectRatio", 1);
  video.m_deinterlace = program.Int("Setup", "DeInterlaceVideo", 1);
  video.m_dvResolution = program.Int("Setup", "PreferredDVResolution", 0);
  // Mode 0 belongs to plain video and is kept under "Setup"; mode 1 belongs to the slideshow and
  // is kept under "Slideshow" with other key names and defaults.
  TDisplayModeValues& plain = video.m_modes[0];
  plain.width = program.Int("Setup", "DDExclSurfaceWidth", 320);
  plain.height = program.Int("Setup", "DDExclSurfaceHeight", 240);
  plain.bitsPerPixel = program.Int("Setup", "DDExclSurfaceBpp", 24);
  plain.useWindowsResolution = program.Int("Setup", "UseWindowsResolution", 0);
  plain.device = program.Text("Setup", "DDDeviceGUID");
  TDisplayModeValues& slideshow = video.m_modes[1];
  // A slideshow size that was never stored starts with the size of the primary screen.
  slideshow.width = program.Int("Slideshow", "DDWidth", ::GetSystemMetrics(SM_CXSCREEN));
  slideshow.height = program.Int("Slideshow", "DDHeight", ::GetSystemMetrics(SM_CYSCREEN));
  slideshow.bitsPerPixel = program.Int("Slideshow", "DDBpp", 24);
  slideshow.useWindowsResolution = program.Int("Slideshow", "UseWindowsResolution", 1);
  slideshow.device = program.Text("Slideshow", "DDDeviceGUID");
}

// Writes the whole page without comparing, unlike CommitExplorer, and also updates the processor
// switches of the running program, so these take effect without a restart.
void COptionsRoutine::CommitVideo(COptionsPages& pages) {
  const CPropPage_Intel& video = pages.video;
  Settings program(*m_app.GetConfigurationManager(), false);
  program.Write("Setup", "Intel_PIII", video.m_firstExtension);
  program.Write("Setup", "Intel_PIV", video.m_secondExtension);
  CCpuFeatures& features = GetCpuFeatures();
  // The file keeps the user's wish, while the running switch also needs the processor to have the
  // extension. A ticked box on a processor without it stores 1 but leaves the switch at 0.
  features.m_bUseSSE = video.m_firstExtension && features.m_bHasSSE ? 1 : 0;
  features.m_bUseSSE2 = video.m_secondExtension && features.m_bHasSSE2 ? 1 : 0;
  program.Write("Setup", "MultiMonitorSupport", video.m_multiMonitor);
  program.Write("Setup", "UseAutomaticResolution", video.m_autoResolution);
  program.Write("Setup", "UseDirectShowVideo", video.m_playbackOptimisation);
  program.Write("Setup", "Force320x240", video.m_force320);
  // Text without leading digits gives 0.
  const int count = std::atoi(video.m_readBufferCount);
  program.Write("Setup", "VideoReadBuffersize", count);
  m_avoidSeeking = video.m_avoidSeeking ? 1 : 0;
  // Buffering needs at least two buffers: a ticked box with the count "1" stores the count 1 but
  // the switch 0.
  program.Write("Setup", "EnableVideoReadBuffer", video.m_readBuffer && count >= 2 ? 1 : 0);
  program.Write("Setup", "VideoFillThreadPriority", video.m_priority);
  program.Write("Setup", "PreferredDVResolution", video.m_dvResolution);
  program.Write("Setup", "DeInterlaceVideo", video.m_deinterlace ? 1 : 0);
  const TDisplayModeValues& plain = video.m_modes[0];
  program.Write("Setup", "DDExclSurfaceWidth", plain.width);
  program.Write("Setup", "DDExclSurfaceHeight", plain.height);
  program.Write("Setup", "DDExclSurfaceBpp", plain.bitsPerPixel);
  program.WriteText("Setup", "DDDeviceGUID", plain.device);
  program.Write("Setup", "UseWindowsResolution", plain.useWindowsResolution);
  const TDisplayModeValues& slideshow = video.m_modes[1];
  program.Write("Slideshow", "DDWidth", slideshow.width);
  program.Write("Slideshow", "DDHeight", slideshow.height);
  program.Write("Slideshow", "DDBpp", slideshow.bitsPerPixel);
  program.WriteText("Slideshow", "DDDeviceGUID", slideshow.device);
  program.Write("Slideshow", "UseWindowsResolution", slideshow.useWindowsResolution);
  program.Write("Setup", "DSCorrectAspectRatio", video.m_aspectRatio);
}

// Stores the photo page except for the monitor optimisation, which CommitGeneral writes.
void COptionsRoutine::CommitPhoto(COptionsPages& pages) {
  CConfigurationManager& manager = *m_app.GetConfigurationManager();
  Settings user(manager, true);
  Settings program(manager, false);
  const CPropPagePhoto& photo = pages.photo;
  user.Write64("Slideshow", "DurationInSamples", SamplesFromSeconds(photo.m_duration));
  // Clearing the box stores 0 in place of the duration, so the old length is lost and the next
  // Fill shows 0.
  user.Write("Slideshow", "FadeTime", photo.m_softFade ? photo.m_fadeDuration : 0);
  user.Write("Slideshow", "KeepProportions", photo.m_keepProportions);
  program.Write("Slideshow", "Loop", photo.m_restart);
  program.Write("Video", "StretchSmallImages", photo.m_stretchSmall);
  // The picture on show is fitted anew with the switch.
  if (IPictureView* view = GetPictureView()) view->SetStretchSmallPictures(photo.m_stretchSmall != 0);
  program.Write("JpgExport", "DefaultJpgQuality", photo.m_jpegQuality);
  const int destructive = user.Int("Setup", "DestructiveVuvoFX", 1);
  // Example: the box is ticked (1) while 1 is stored; the stored side turns into 0, the two
  // differ, and 0 is written. When they agree the key is left alone.
  if (photo.m_nonDestructive != (destructive == 0 ? 1 : 0))
    user.Write("Setup", "DestructiveVuvoFX", photo.m_nonDestructive ? 0 : 1);
  user.Flush();
}

// With a play engine the values go to the engine; without one they go straight to the settings.
// The timebase is written in both cases.
void COptionsRoutine::CommitAudio(COptionsPages& pages) {
  IOptionsServices* services = GetOptionsServices();
  CPropPage_DS& audio = pages.audio;
  Settings program(*m_app.GetConfigurationManager(), false);
  if (services) services->SetOutputDevice(audio.m_pDevice, audio.m_deviceName);
  program.Write("Setup", "Timebase", audio.m_syncMidi == 1 ? 2 : 1);
  if (services) services->SetMidiSync(audio.m_syncMidi == 1);
  if (services) {
    // The buffers are touched only when the page marks a change. A failure is reported but does
    // not stop the commit: the disk buffer and the routing below are still applied.
    if (audio.m_changed && !services->ChangeAudioBuffers(audio.m_bufferSize, audio.m_latency))
      ::MessageBox(m_mainWindow ? m_mainWindow->m_hWnd : nullptr,
                   OptionsString(kBufferChangeFailed, "SoundBufferChanging failed"), "", MB_OK);
    services->SetDiskBuffer(audio.m_diskBuffer);
    services->ReapplyOutputRouting();
  } else {
    // Without a play engine its saved values are the settings themselves.
    if (audio.m_changed) {
      program.Write("DSound", "DSBufferSize", static_cast<int>(audio.m_bufferSize));
      program.Write("DSound", "DSWriteLen_Fast", static_cast<int>(audio.m_latency));
    }
    program.Write("DSound", "FileBufferSize", static_cast<int>(audio.m_diskBuffer));
  }
}

void COptionsRoutine::CommitDatabase(COptionsPages& pages) {
  const CPropPage_Database& database = pages.database;
  m_app.WriteSettingInt("RVDB", "AutoUpdateRVDB", database.m_autoUpdate);
  if (IOptionsServices* services = GetOptionsServices())
    services->SetImportBackups(database.m_keepBackups != 0, database.m_backupFolder);
}

// Stores each folder, creates it where a name is given, and lets the album favourite follow the
// library. An empty temporary or conversion folder leaves the earlier setting as it was, while an
// empty user folder is stored as empty.
void COptionsRoutine::CommitPaths(COptionsPages& pages) {
  const CString* values = pages.path.m_values;
  Settings user(*m_app.GetConfigurationManager(), true);
  auto store = [&](int row, const char* key) {
    // Longer paths are cut to 260 characters, and the same cut text is used for the app, the
    // folder on disk and the settings file.
    const CString folder = values[row].Left(260);
    m_app.SetUserFolder(key, folder.GetString());
    if (!folder.IsEmpty()) CreateFolderPathFromString(folder, false, nullptr);
    user.WriteText("Path", key, folder);
  };
  // The old library folder has to be fetched before the store call below replaces it, or a move
  // could not be noticed.
  const std::string library = m_app.GetUserFolder("Library");
  store(CPropPage_Path::kPlaylists, "Library");
  // The albums' favourite follows a moved folder. An unloaded list would be
  // saved empty, so it is loaded first.
  const CString moved = values[CPropPage_Path::kPlaylists].Left(260);
  // Case is ignored: going from "D:\Mixes" to "d:\mixes" does not count as a move.
  if (_stricmp(library.c_str(), moved.GetString()) != 0) {
    CFavoritenList& favourites = GetFavoritenList();
    if (favourites.GetCount() == 0) favourites.Load();
    favourites.SetPathOf(CKestruneApp::GetAlbumFolderName(TRUE).GetString(), moved.GetString());
  }
  store(CPropPage_Path::kAudio, "My Music");
  store(CPropPage_Path::kPhotos, "My Photos");
  store(CPropPage_Path::kVideos, "My Videos");
  const CString& editor = values[CPropPage_Path::kPhotoEditor];
  m_app.GetRegistryHandler().SetRetouroPath(editor.GetString());
  m_app.WriteSettingString("Path", "Retouro", editor);
  if (!values[CPropPage_Path::kTemporary].IsEmpty()) {
    // The app, the disk and the settings file all get the form with the trailing backslash.
    const CString temp = WithBackslash(values[CPropPage_Path::kTemporary]);
    m_app.SetTempFolder(temp.GetString());
    CreateFolderPathFromString(temp, false, nullptr);
    user.WriteText("Path", "Temp", temp);
  }
  const CString& converted = values[CPropPage_Path::kConvertedFiles];
  if (!converted.IsEmpty()) {
    user.WriteText("ENCODE", "AudioConversionPath", converted);
    CreateFolderPathFromString(converted, false, nullptr);
  }
  if (IOptionsServices* services = GetOptionsServices())
    services->SetFaceDatabaseFolder(values[CPropPage_Path::kFaceDatabase]);
  user.Flush();
}

int COptionsRoutine::AskRestart() {
  // A function set in m_askRestart answers in place of the message box; its result is compared
  // with IDYES in the same way.
  if (m_askRestart) return m_askRestart();
  return InfoMessageBox(OptionsString(kRestartQuestion,
                                      "The program has to be restarted for your changes to take effect. Do you want "
                                      "to restart the program now?"),
                        0, MB_YESNO | MB_ICONQUESTION, IDYES, m_mainWindow, nullptr);
}

// Stores the common page and settles the restart. The profile mode comes last because its outcome
// may end the function early.
void COptionsRoutine::CommitGeneral(COptionsPages& pages) {
  CConfigurationManager& manager = *m_app.GetConfigurationManager();
  Settings user(manager, true);
  const CPropPage_Common& common = pages.common;
  user.Write("COMMON", "LoadRecentMix", common.m_loadLastAlbum);
  ControlToolTipSetting() = common.m_functionKeyTips ? TRUE : FALSE;
  user.Write("Options", "AutoCloseProgressDlg", common.m_closeConvertDialog);
  m_app.WriteSettingInt("PhotoPrint", "UseWinXPPrintWizard", common.m_printAssistant);
  user.Write("ENCODE", "LastDlgMode", common.m_encoderDialogFirst ? kEncoderDialogOn : 0);
  DialogAnimationSetting() = common.m_dialogAnimations ? TRUE : FALSE;
  m_app.WriteSettingInt("PhotoFX", "FullscreenOptimization", pages.photo.m_optimizeMonitor);
  // Flushed ahead of the profile step, so the user's values are out before the early return and
  // before a restart is asked for.
  user.Flush();
  // False means there is nothing to restart for, and the question is not asked.
  if (!manager.SetProfileMode(common.m_multiUser)) return;
  if (AskRestart() == IDYES) {
    // The new run starts as a plain start: no argument, so nothing is opened.
    m_app.SetRestartArguments({});
    // Posted and not sent, so the call returns at once and the remaining commit steps run before
    // the window handles its close command.
    if (m_mainWindow && m_mainWindow->m_hWnd) m_mainWindow->PostMessage(WM_COMMAND, kCloseCommand, 0);
  } else {
    m_app.SetRestartArguments({"/register"});
  }
}

// Runs only after IDOK. Video and photo values are written before the services are told to apply
// rendering and slides; a step moved across that point would change what they find.
void COptionsRoutine::Commit(COptionsPages& pages) {
  IOptionsServices* services = GetOptionsServices();
  CommitVideo(pages);
  CommitPhoto(pages);
  if (services) {
    services->ApplyRenderingSettings();
    services->ApplySlideSettings();
  }
  CommitAudio(pages);
  CommitDatabase(pages);
  CommitPaths(pages);
  CommitGeneral(pages);
  CommitExplorer(pages);
  Settings program(*m_app.GetConfigurationManager(), false);
  // The joystick's values are written when they changed, as no reader is
  // told of them.
  const CJoystickPropPage& joystick = pages.joystick;
  // The defaults repeat those in Fill. With pollTime missing and the page still at 50, both sides
  // are 50 and nothing is written; had the defaults differed, an untouched page would write the
  // key.
  const struct {
    const char* key;
    int value;
    int defaultValue;
  } joystickValues[] = {{"mode", joystick.m_mode, 0},
                        {"preset", joystick.m_preset, 0},
                        {"pollTime", joystick.m_pollTime, 50},
                        {"YPosThreshold", joystick.m_threshold, 30}};
  for (const auto& value : joystickValues)
    if (program.Int("Joystick", value.key, value.defaultValue) != value.value)
      program.Write("Joystick", value.key, value.value);
  program.Flush();
  // Gives the keyboard back to the main window once everything is stored.
  if (m_mainWindow && m_mainWindow->m_hWnd) m_mainWindow->SetFocus();
}
