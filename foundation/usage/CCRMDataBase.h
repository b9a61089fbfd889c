#pragma once
// One session's usage record: the counters that other subsystems increment
// directly (one per statistics key, grouped by the section they are written
// to), the count maps filled by the counting operations, the database
// statistics and the skin name. The session counters and maps are written
// and emptied at the end of every session; the first-session text, the
// database statistics and the skin name stay.

#include <array>
#include <map>
#include <string>

#include "foundation/usage/CCRMInt.h"
#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

// Each list names a counter's member and its key in crm.ini.
#define LUMIRA_CRM_MODULES_ADD(X)                                                                            \
  X(PortableSynchronize, "PortableSynchronize")                                                             \
  X(UseFileInfoBar, "UseFileInfoBar") X(UsePortableList, "UsePortableList") X(Timeshift, "Timeshift")       \
  X(TimeshiftInfo, "TimeshiftInfo") X(Use1ClickPlaylist, "Use1ClickPlaylist") X(AutoPlaylist, "AutoPlaylist") \
  X(CutTitle, "CutTitle") X(SaveCuts, "SaveCuts") X(TrimStreamAuto, "TrimStreamAuto")                         \
  X(TrimStreamManual, "TrimStreamManual") X(SpectrometerStart, "SpectrometerStart")                           \
  X(SpectrometerStop, "SpectrometerStop") X(VideoTrim, "VideoTrim") X(VideoTrimOK, "VideoTrimOK")
#define LUMIRA_CRM_MODULES_POSITIVE(X)                                                                      \
  X(UseSpecialFXPage, "UseSpecialFXPage") X(UseVisualizerBar, "UseVisualizerBar")                          \
  X(UseTransportBar, "UseTransportBar") X(AutoDJ, "AutoDJ")
#define LUMIRA_CRM_WEBRADIO(X)                                                                               \
  X(UpdateList, "UpdateList") X(NewSender, "NewSender") X(DeleteSender, "DeleteSender")                      \
  X(EditSender, "EditSender") X(AddToFavorite, "AddToFavorite") X(NewFolder, "NewFolder")                   \
  X(LoadList, "LoadList") X(SaveList, "SaveList") X(Search, "Search") X(VisitWWW, "VisitWWW")                 \
  X(UploadSender, "UploadSender")
#define LUMIRA_CRM_EXPORT(X)                                                                                 \
  X(BurnWithFX, "BurnWithFX") X(BurnNormalized, "BurnNormalized") X(ExportMusic, "ExportMusic")              \
  X(BurnVendrix, "BurnVendrix") X(EM_Email, "EM_Email") X(ZIP, "ZIP") X(Mobile, "Mobile")                    \
  X(KVX_Total, "KVX_Total") X(KVX_WMV, "KVX_WMV") X(KVX_RVV, "KVX_RVV") X(KVX_AVI, "KVX_AVI")                \
  X(KVX_Real, "KVX_Real") X(KVX_Quicktime, "KVX_Quicktime") X(KVX_Video, "KVX_Video")                        \
  X(KVX_VideoKVX, "KVX_VideoKVX")
#define LUMIRA_CRM_DATABASE_POSITIVE(X) X(ExcludeDirectory, "ExcludeDirectory")
#define LUMIRA_CRM_DATABASE_ADD(X) \
  X(Rating, "Rating") X(AddFolder, "AddFolder") X(CategoryNew, "CategoryNew") X(CategoryAssign, "CategoryAssign")
#define LUMIRA_CRM_VIDEOMONITOR_POSITIVE(X) X(SaveAs, "SaveAs") X(Export, "Export")
#define LUMIRA_CRM_AUDIO_RECORDING(X)                                                                        \
  X(ExternalInput, "ExternalInput") X(CDAnalog, "CDAnalog") X(Output, "Output")                             \
  X(WebradioFile, "WebradioFile") X(AnalogTimerCreate, "AnalogTimerCreate")                                 \
  X(WebradioTimerCreate, "WebradioTimerCreate") X(AnalogTimerCount, "AnalogTimerCount")                     \
  X(WebradioTimerCount, "WebradioTimerCount")
#define LUMIRA_CRM_TITLE_INFORMATION(X)                                                                      \
  X(ID3InfoDlgOpen, "ID3InfoDlgOpen") X(ID3Edit, "ID3Edit") X(SonvexTitelInfo, "SonvexTitelInfo")           \
  X(SonvexUpload, "SonvexUpload") X(SonvexTrimOne, "SonvexTrimOne") X(SonvexTrimAll, "SonvexTrimAll")       \
  X(SonvexCancel, "SonvexCancel") X(SonvexResults, "SonvexResults")
#define LUMIRA_CRM_CLEAN_UP(X)                                                                               \
  X(OpenDialog, "OpenDialog") X(RenamedFiles, "RenamedFiles") X(ArtistCleanUp, "ArtistCleanUp")             \
  X(ArtistStandardize, "ArtistStandardize")
#define LUMIRA_CRM_PODCAST(X) \
  X(Cancel, "Cancel") X(Download, "Download") X(Subscribe, "Subscribe") X(AutoDownload, "AutoDownload")      \
  X(NewPodNotify, "NewPodNotify")
#define LUMIRA_CRM_AUDIOFX(X)                                                                                \
  X(OpenPage, "OpenPage") X(TenBandEQ, "10BandEQ") X(TenBandEQReset, "10BandEQReset")                        \
  X(OutputMaximizer, "OutputMaximizer") X(StereoFX, "StereoFX") X(Brilliance, "Brilliance")                 \
  X(Reverb, "Reverb") X(Echo, "Echo") X(HeadphoneSurround, "HeadphoneSurround") X(PlugIns, "PlugIns")       \
  X(EffectReset, "EffectReset") X(MasterLevel, "MasterLevel") X(EffectSetupOpen, "EffectSetupOpen")         \
  X(EffectSetupSave, "EffectSetupSave") X(EffectSetupStandard, "EffectSetupStandard") X(Limiter, "Limiter") \
  X(RenderEffect, "RenderEffect") X(RenderAutoLoudness, "RenderAutoLoudness")
#define LUMIRA_CRM_IMPORT(X)                                                                                 \
  X(Dialog, "Dialog") X(ImportAll, "ImportAll") X(ImportNew, "ImportNew") X(ImportSelection, "ImportSelection") \
  X(CreateFolderDate, "CreateFolderDate") X(CreateFolderName, "CreateFolderName") X(AddPlaylist, "AddPlaylist") \
  X(FilesDelete, "FilesDelete") X(FilesConvert, "FilesConvert") X(FilesCount, "FilesCount")                   \
  X(ViewDetail, "ViewDetail") X(ViewDetailFix, "ViewDetailFix") X(ViewList, "ViewList")                       \
  X(ViewThumbnail, "ViewThumbnail") X(Delete, "Delete") X(DeviceWIA, "DeviceWIA")                             \
  X(DeviceStorage, "DeviceStorage") X(DevicePortable, "DevicePortable") X(DeviceTWAIN, "DeviceTWAIN")         \
  X(Playlist_M3U, "Playlist_M3U") X(Playlist_M3X, "Playlist_M3X") X(Playlist_PLR, "Playlist_PLR")             \
  X(Playlist_MPL, "Playlist_MPL") X(Playlist_PLV, "Playlist_PLV") X(Playlist_CUE, "Playlist_CUE")             \
  X(Playlist_PLS, "Playlist_PLS") X(Playlist_iTunes_TXT, "Playlist_iTunes_TXT")                               \
  X(Playlist_iTunes_XML, "Playlist_iTunes_XML")

#define LUMIRA_CRM_MEMBER(member, key) LONG member = 0;

class CCRMDataBase {
 public:
  struct TModules {
    LUMIRA_CRM_MODULES_ADD(LUMIRA_CRM_MEMBER)
    LUMIRA_CRM_MODULES_POSITIVE(LUMIRA_CRM_MEMBER)
  };
  struct TWebradio {
    LUMIRA_CRM_WEBRADIO(LUMIRA_CRM_MEMBER)
  };
  struct TExport {
    LUMIRA_CRM_EXPORT(LUMIRA_CRM_MEMBER)
  };
  struct TDatabase {
    LUMIRA_CRM_DATABASE_POSITIVE(LUMIRA_CRM_MEMBER)
    LUMIRA_CRM_DATABASE_ADD(LUMIRA_CRM_MEMBER)
  };
  struct TVideoMonitor {
    LUMIRA_CRM_VIDEOMONITOR_POSITIVE(LUMIRA_CRM_MEMBER)
  };
  struct TAudioRecording {
    LUMIRA_CRM_AUDIO_RECORDING(LUMIRA_CRM_MEMBER)
  };
  struct TTitleInformation {
    LUMIRA_CRM_TITLE_INFORMATION(LUMIRA_CRM_MEMBER)
  };
  struct TCleanUp {
    LUMIRA_CRM_CLEAN_UP(LUMIRA_CRM_MEMBER)
  };
  struct TPodcast {
    LUMIRA_CRM_PODCAST(LUMIRA_CRM_MEMBER)
  };
  struct TAudioFx {
    LUMIRA_CRM_AUDIOFX(LUMIRA_CRM_MEMBER)
  };
  struct TImport {
    LUMIRA_CRM_IMPORT(LUMIRA_CRM_MEMBER)
  };

  using CountMap = std::map<std::string, LONG>;

  CCRMDataBase();
  virtual ~CCRMDataBase();
  CCRMDataBase(const CCRMDataBase&) = delete;
  CCRMDataBase& operator=(const CCRMDataBase&) = delete;

  // Every session counter 0, the maps emptied and every usage counter's
  // unwritten count dropped.
  void Reset();

  CString m_firstSession;
  CCRMInt m_crashGuard;
  TModules m_modules;
  TWebradio m_webradio;
  TExport m_export;
  TDatabase m_database;
  TVideoMonitor m_videoMonitor;
  TAudioRecording m_audioRecording;
  TTitleInformation m_titleInformation;
  TCleanUp m_cleanUp;
  TPodcast m_podcast;
  TAudioFx m_audioFx;
  TImport m_import;
  CountMap m_exportTypes;
  CountMap m_printSizes;
  CountMap m_playedTypes;
  CountMap m_megaPixels;
  CountMap m_playlistTypes;
  CountMap m_playlistTypesDnD;
  CountMap m_importTypes;
  CountMap m_importDevices;
  // 0 pictures, 1 audio, 2 video, 4 play lists, 5 genres, 6 albums,
  // 7 artists, 8-10 megabytes of audio, video and pictures; 3, 11 and 12
  // are not written.
  std::array<LONG, 13> m_databaseStatistics{};
  CString m_skinName;
};
