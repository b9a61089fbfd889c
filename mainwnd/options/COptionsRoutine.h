#pragma once
// The main window's options: builds the sheet's pages, fills them from the
// settings, runs the sheet and, after OK, commits every page in a fixed
// order (video, photo, the rendering engine, audio device, MIDI timing and
// buffers, database, paths, general, explorer), then writes the program
// settings file. Cancel commits nothing; what a page's Apply did stays.
//
// Values the application keeps for other subsystems that are not part of
// the build are read from and written to the settings files directly, so
// that they stick until their owners exist.

#include <functional>
#include <memory>

#include "app/shell/COptionsFileTypes.h"
#include "mainwnd/keys/CMainWindowKeyboardHandler.h"
#include "mainwnd/options/CPropPage_Shortcuts.h"
#include "mainwnd/options/CThumbnailCacheOptions.h"
#include "platform/base/WinTypes.h"
#include "ui/options/CJoystickPropPage.h"
#include "ui/options/COptiPropSheet.h"
#include "ui/options/CPropPagePhoto.h"
#include "ui/options/CPropPage_Common.h"
#include "ui/options/CPropPage_DS.h"
#include "ui/options/CPropPage_Database.h"
#include "ui/options/CPropPage_Explorer.h"
#include "ui/options/CPropPage_FileTypes.h"
#include "ui/options/CPropPage_Intel.h"
#include "ui/options/CPropPage_Path.h"

class CKestruneApp;
class CWnd;
class IOptionsServices;

// The pages of one run of the options, made in the routine's order.
struct COptionsPages {
  COptionsPages(IFileTypeRegistration* registration, IThumbnailCacheOptions* cache)
      : explorer(cache), fileTypes(registration) {}

  CPropPage_Common common;
  CPropPage_Explorer explorer;
  CPropPage_FileTypes fileTypes;
  CPropPage_Path path;
  CPropPage_DS audio;
  CPropPage_Database database;
  CPropPage_Intel video;
  CPropPagePhoto photo;
  CJoystickPropPage joystick;
  CPropPage_Shortcuts shortcuts{CMainWindowKeyboardHandler::GetMainWindowKeyMap()};
  // The configured output device the Audio page writes through; all zero:
  // the primary device.
  GUID device{};
};

class COptionsRoutine {
 public:
  static constexpr UINT kAudioPage = CPropPage_DS::kTemplateId;
  static constexpr UINT kDatabasePage = CPropPage_Database::kTemplateId;
  static constexpr UINT kCloseCommand = 1485;
  static constexpr UINT kToggleCommentaryCommand = 35016;
  static constexpr int kOutputNotReady = 2;

  // `mainWindow` gets the close command of a restart; may be null.
  COptionsRoutine(CKestruneApp& app, CWnd* mainWindow);
  ~COptionsRoutine();

  // The whole routine: the sheet's result (IDOK after a commit), or 2 when
  // the play output could not be prepared.
  int ShowOptions(UINT startPageId);

  void Fill(COptionsPages& pages);
  void AddPages(COptiPropSheet& sheet, COptionsPages& pages);
  void Commit(COptionsPages& pages);

  // How the sheet runs (a test drives it); DoModal by default.
  std::function<INT_PTR(COptiPropSheet& sheet, COptionsPages& pages)> m_runSheet;
  // The restart question after a change of the multi-user mode; the answer.
  std::function<int()> m_askRestart;

  // Slideshow durations are kept in samples at 44,100 Hz.
  static int SecondsFromSamples(INT64 samples);
  static INT64 SamplesFromSeconds(int seconds);

 private:
  void FillExplorer(CPropPage_Explorer& explorer);
  void CommitExplorer(COptionsPages& pages);
  void FillVideo(CPropPage_Intel& video);
  void CommitVideo(COptionsPages& pages);
  void CommitPhoto(COptionsPages& pages);
  void CommitAudio(COptionsPages& pages);
  void CommitDatabase(COptionsPages& pages);
  void CommitPaths(COptionsPages& pages);
  void CommitGeneral(COptionsPages& pages);
  int AskRestart();

  CKestruneApp& m_app;
  CWnd* m_mainWindow;
  // "Avoid seeking" holds for the run only.
  int m_avoidSeeking = 0;
  COptionsFileTypes m_fileTypes;
  CThumbnailCacheOptions m_cache;
};
