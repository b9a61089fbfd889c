#pragma once
// The program's main window: one skinned modal dialog that lives for one run
// of the application's mode loop. It holds the list area inside the main
// splitter frame, hands out the browser lists by list id, keeps the setup
// displays and reads its look from the skin. Only the photo-manager window
// derived from it is ever made.
//
// While it exists, a process-wide pointer to it is set (GetMainDlg); every
// caller tests it for null. Commands go through its command table; the
// private messages of workers and other subsystems, the registered messages
// of cooperating programs, its two timers and its close and destroy
// sequences are handled here (the handlers are spread over the
// CKestruneDlg*.cpp files by topic).

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "app/events/MainWindowCommands.h"
#include "app/sync/CSynchronizerRegistry.h"
#include "foundation/listeners/CListenerAccu.h"
#include "mainwnd/keys/CMainWindowKeyboardHandler.h"
#include "mainwnd/messages/CPeerWindowList.h"
#include "mainwnd/splitter/CMainSplitterFrame.h"
#include "mainwnd/window/CListArea.h"
#include "mainwnd/window/CMainCommandMap.h"
#include "mainwnd/window/CMainWindowBrowserServices.h"
#include "mainwnd/window/CMainCameraEventTarget.h"
#include "mainwnd/window/CMainWindowCommandTarget.h"
#include "mainwnd/window/CMainWindowDesignerHooks.h"
#include "mainwnd/window/CMainWindowPresence.h"
#include "mainwnd/window/CMainWindowBrowserListHost.h"
#include "mainwnd/window/CMainWindowFilesListServices.h"
#include "mainwnd/window/CMainWindowProgress.h"
#include "mainwnd/window/CMainWindowZipCommands.h"
#include "mainwnd/window/IEngineListener.h"
#include "video/preview/IKestruneDlg.h"
#include "mainwnd/window/PlayingFileWatch.h"
#include "mediadb/filters/CDBHitCursor.h"
#include "ui/bitmapwnd/CTessoBitmapWnd.h"
#include "ui/dialogs/CRVTessoDialog.h"
#include "ui/dialogs/CWindowPosAndState.h"
#include "ui/dialogs/ITooltipHandlerSource.h"

class CRV_Menu;
class CRV_RVTLCBaseListbox;
class CBrowseFileInfo;
class CListboxFilter;
class CBrowseHistoryList;
class CExplorerListBox;
class IExplorerTab;
class CRV_RVTLCDropContainer;
class CMasterEQDlg;
class CProgressMessageDlg;
class CHelpWizardCtrl;
class CTessoToolTip;
class CMasterDropTarget;
class CFileInfo;
class CFileInfoArray;
class IControllerSlideshowPlayer;
struct FileChangeRecord;

class IMainWindowHost;

class CRV_RVTLCViewItem;
class ITransportBar;
class ISetupPlaylist;
class CKestruneDlg : public CRVTessoDialog,
                     public CListenerAccu<IKestruneDlg>,
                     public IBitmapWndPlacements,
                     public ITooltipHandlerSource {
 public:
  // Control ids.
  // The ids of the main window's lists.
  static constexpr int kFirstListId = 2950, kLastListId = 2967;
  static constexpr int kMainArea = 6618;
  static constexpr int kListArea = 6619;
  static constexpr int kTitleLabel = 5655;
  static constexpr int kListLabel = 2727;
  // The eleven list tab buttons, in their order.
  static constexpr UINT kListTabs[11] = {35028, 35029, 35030, 35031, 35032, 35033, 35034, 35035, 35036, 35020, 35037};
  // The program's resources the window cannot do without, and the text
  // shown when one is missing.
  static constexpr UINT kWindowIcon = 110, kDragCursor = 1003, kMissingResourceText = 16385;
  // Private messages.
  static constexpr UINT kInvokeMessage = CSynchronizerRegistry::kMainWindowMessage;
  static constexpr UINT kRefreshSetupMessage = 1259;
  // A path handed over by a later start, as a heap text the window frees.
  static constexpr UINT kOpenPathMessage = 1283;
  // Import from a camera or card.
  static constexpr UINT kCameraImportCommand = 34240;
  // Timers.
  static constexpr UINT_PTR kDisplayTimer = 1;
  static constexpr UINT_PTR kHousekeepingTimer = 2;
  // The play engine's unit modes behind and in front of the other programs.
  static constexpr int kBackgroundUnitMode = 1, kForegroundUnitMode = 3;
  static constexpr UINT kDisplayPeriod = 50;
  static constexpr UINT kHousekeepingPeriod = 1000;
  // Commands that close the program like the window's close box.
  static constexpr UINT kExitCommand = 1485;
  static constexpr UINT kCloseCommand = 1590;
  // The program options, and "Hide commentary files" of the explorer.
  static constexpr UINT kOptionsCommand = 35184;
  static constexpr UINT kToggleCommentaryCommand = 35016;
  // "Show hidden files": every explorer list shows the hidden rows too.
  static constexpr UINT kShowHiddenFilesCommand = 32734;
  // Loading a catalogue backup: one of the automatic backups, or a file.
  static constexpr UINT kFirstBackupCommand = 5066;
  static constexpr UINT kLastBackupCommand = 5075;
  static constexpr UINT kLoadBackupCommand = 34123;
  static constexpr UINT kStatisticsCommand = 34121;
  // "Update online...", "System monitor" and the tunables of the run.
  static constexpr UINT kUpdateOnlineCommand = 34245;
  static constexpr UINT kSystemMonitorCommand = 34239;
  static constexpr UINT kRuntimeParametersCommand = 34246;
  // The installed skins of the File menu's "Change skin".
  static constexpr UINT kFirstSkinCommand = 3780;
  static constexpr UINT kLastSkinCommand = 3798;
  // A skin chosen by its "surface.ini"; the Window menu's options.
  static constexpr UINT kSkinFolderCommand = 32885;
  static constexpr UINT kSkinGalleryCommand = 3799;
  static constexpr UINT kAlwaysOnTopCommand = 34228;
  static constexpr UINT kLinkWindowsCommand = 34226;
  static constexpr UINT kNamesFromFileInfoCommand = 34235;
  static constexpr UINT kInsertProgramDiscText = 62441;
  static constexpr UINT kRestoreQuestionText = 64043;
  static constexpr UINT kRestoreRestartText = 64129;
  static constexpr UINT kBackupFilterText = 62087;
  // Progress-box templates.
  static constexpr UINT kPlainWaitTemplate = 3091;
  // Registered messages between cooperating programs.
  static constexpr char kOpenMessageName[] = "CmOpenMessage";
  static constexpr char kCloseMessageName[] = "CmCloseMessage";
  static constexpr char kSyncMessageName[] = "CmSyncMessage";
  // Codes of the sync message.
  static constexpr WPARAM kSyncText = 502;
  static constexpr WPARAM kSyncPing = 503;
  static constexpr WPARAM kSyncBurnFlag = 504;
  static constexpr WPARAM kSyncBurnFolder = 505;
  static constexpr WPARAM kSyncProbe = 510;
  static constexpr WPARAM kSyncUpdate = 616;
  static constexpr WPARAM kSyncMovieImport = 800;
  static constexpr int kDialogVersion = 662;

  CKestruneDlg(UINT templateId, CWnd* parent);
  ~CKestruneDlg() override;

  // The main window while it exists, else null.
  static CKestruneDlg* GetMainDlg();

  BOOL OnInitDialog() override;
  bool CloseOnEscape() const override { return false; }
  BOOL PreTranslateMessage(MSG* message) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  // ---- the window's own operations -----------------------------------------
  virtual UINT GetMainMenuDialogId() const = 0;
  virtual void SetAlbumMode(bool) {}
  virtual bool IsAlbumMode() const;
  // Mode n when it differs from the current one: the mode loop makes the
  // window again in that mode.
  virtual void SwitchMode(int mode);
  virtual void CreateListboxes() {}
  virtual void StoreListState();
  // Makes list `listId` visible, creating it when missing; its list box or
  // null.
  virtual CRV_RVTLCBaseListbox* ActivateList(int listId, int mode, bool force);
  virtual void OnSizeHook(UINT type, int cx, int cy);
  // True when the dialog base handles the move (never while maximised).
  virtual bool OnMoveHook(int x, int y);
  virtual void SetPositionValue(int setup, int position, bool redraw);
  virtual void SetElapsedTimeText(int setup, const char* text, bool force);
  virtual void OnSetupChanged(int position, int setup);
  // `setup` -1: the playing one. Flags bit 0: an empty setup shows the
  // active list's current item.
  virtual void RefreshSetupDisplays(int setup, DWORD flags);
  // The record's title (its tag title when it has one), length and value
  // on the setup's displays.
  virtual void ShowFileInfo(const CFileInfo* record, int setup);
  // The setup's song took new tags (a tag edit of the file it plays): its
  // displays show them from now on without reading the file again.
  void TakeSongTags(int setup, const CFileInfo& record);
  // The current item of the active list (else of the explorer, else of the
  // database tree) goes to the navigator's file-information pages.
  void ShowCurrentItemInfo();
  virtual int GetPlayingSetup() const;
  // The list box of `listId`, null when it is absent or hidden.
  virtual CRV_RVTLCBaseListbox* GetListbox(int listId);
  virtual CRV_RVTLCBaseListbox* GetExplorerList() { return nullptr; }
  // Opens `state`, what list `listId` handed out as its browse state
  // (GetFilter), in the explorer and gives the caller's reference back;
  // false when nothing was opened.
  virtual bool ApplyBrowseInfo(int listId, void* state);
  // The explorer goes to `entry`; 1 when the list took it. Without an
  // entry the explorer list is read again, and without an explorer list
  // nothing shows it: either way the browse-retry timer tries again later,
  // with the newest place of the history that is no category (else the
  // start folder).
  static constexpr UINT_PTR kBrowseRetryTimer = 5;
  static constexpr UINT kBrowseRetryMs = 2000;
  int BrowseTo(CBrowseFileInfo* entry);
  void OnBrowseRetryTimer();
  // The tool strip above the explorer list; none here.
  virtual IExplorerTab* GetMainTab() const { return nullptr; }
  // The window's navigation history; none here.
  virtual CBrowseHistoryList* GetBrowseHistory() { return nullptr; }
  // The explorer list moved to another place: a plain folder joins the
  // work history.
  virtual void OnExplorerFolderChanged(CExplorerListBox* list);
  // For the explorer (2950) only: when the work history takes `folder` as
  // a new entry, the desktop tree's "Progress" node lists it; false when
  // nothing changed.
  bool SyncFolderList(const char* folder, int listId);
  // The same for the folder that holds `file`.
  bool SyncFolderListOfFile(const std::string& file, int listId);
  CRV_RVTLCBaseListbox* GetPlaylistList() { return GetListbox(2951); }
  // Adds `files` to the album (as a drop, or at its end), asking what the
  // album's state and the files' place call for; then the album list and
  // the status line follow.
  // The index of the first entry added, -1 when none was.
  int AddFilesToAlbum(const CFileInfoArray& files, bool drop, bool append);
  // The selected files of list `listId` go to the album (`insert`: at its
  // end); the index of the first entry added, -1 when none was.
  int AddListToAlbum(int listId, bool insert);
  // "Add selection" (at the album's current row, or `toEnd`): the active
  // list's selection goes to the album, the explorer-side list's when the
  // album list is active without a current row. The first entry added
  // then waits on a free setup: the current one when it holds no song,
  // else the first without one; a picture waits in the slideshow's slot;
  // with both setups holding songs it waits nowhere. 1 when something was
  // added.
  int AddSelectionToPlaylist(bool toEnd);
  // Every file (not folder) of the explorer-side list goes to the album.
  void AddAllExplorerFilesToAlbum();
  // Repeat (2716) and random (2717): the album's mode turned over, for the
  // album and the explorer's playlists alike; the buttons follow.
  static constexpr UINT kRepeatCommand = maincmd::kRepeat, kRandomCommand = maincmd::kRandom;
  void TogglePlayMode(bool repeat);
  void ShowPlayModes(const ISetupPlaylist& album);
  // The window beside the browser in the splitter's second pane; none here.
  virtual CWnd* GetDestinationPane() { return nullptr; }
  // The splitter's first pane: the list area, or the tab that holds it.
  virtual CWnd* GetMainPane();
  // The list id of the explorer-side list, 0 when there is none.
  int GetExplorerListId();
  virtual void UpdateSlideshowButton() {}
  // The slideshow player started or stopped a slideshow (every stop comes
  // here: the toggle's, full screen's bar's, the last slide's): the view
  // the slides took comes back, and the button follows.
  void OnSlideshowChanged();
  // After an online command: the news pane's once-per-run update; a window
  // without the pane has nothing to refresh.
  virtual void RefreshNewsFeed() {}
  // The community's home page in the pages of the program language's
  // primary `language`; empty when the installation names no home page.
  static std::string CommunityHomeAddress(WORD language);
  // "Start slideshow" (34085) and its key: over the album, the albums tab
  // and a database result in the explorer the music plays along (the
  // playlist player's presentation); any other list toggles its slideshow
  // alone.
  void OnStartSlideshow();
  // Starts the slideshow of the active list with the slideshow player's
  // start flags, or stops the one that runs; the player's result. The
  // defaults are those of "Start slideshow".
  int ToggleSlideshow(bool showMessage = true, bool fromGivenOnly = false, bool tryOtherList = true, bool item = false);
  // The running slideshow; null while none runs.
  IControllerSlideshowPlayer* GetRunningSlideshow();
  // How long the slideshow shows each picture, in whole seconds; 0
  // without a slideshow player.
  int GetSlideshowSeconds();
  void SetSlideshowSeconds(int seconds, int flag);
  // "Slideshow options" (34179): the settings of the active list's
  // pictures; a second request while the dialog runs returns at once.
  virtual void StartSlideshowDialog();
  virtual void UpdateStatusBar() {}
  // The albums list's selection changed: counted as a visit of the albums.
  virtual void CountPlaylistTab();
  // Opens the album chosen in the albums list (2963). "Open..." (32586)
  // runs this version even in a window that replaces it.
  virtual void OpenPlaylistList();
  // The jobs list (2961) becomes the active list and the last topic.
  virtual void ShowList2961();
  virtual void ActivateNextList() {}
  virtual SIZE GetThumbnailSizeAlt() const;
  virtual SIZE GetThumbnailSize() const { return GetThumbnailSizeAlt(); }
  SIZE GetSmallIconSize() const { return SIZE{16, 16}; }
  // Checks the list tab button `commandId` and unchecks the others; the
  // first other button that was checked, else the first button.
  virtual UINT SelectListTab(UINT commandId);
  // The list tab buttons' commands (35028-35037): the button is checked;
  // 35028 brings the explorer list, 35033 the database list, unless the
  // explorer tab already shows that side.
  static constexpr UINT kExplorerListTab = 35028, kDatabaseListTab = 35033;
  virtual void SelectViewButton(UINT commandId);
  // Whether the explorer tab is visible and in `mode` (0 folders, 1 the
  // database); none here.
  virtual bool IsExplorerTabInMode(int /*mode*/) { return false; }
  // The explorer-side list's view (modes 0-6); the database list has no
  // miniature views (2-4) and says so.
  static constexpr UINT kNoMiniatureViewText = 62380;
  virtual void SwitchView(int mode);
  // The explorer list's view changed.
  virtual void OnExplorerViewChanged() {}
  // Fit (5601) and 1:1 (5602) act on the picture above the explorer's
  // strip. Outside the strip the user is asked to switch to it first
  // ("always yes" is remembered); true when the strip shows.
  static constexpr UINT kFitPictureCommand = 5601, kActualSizeCommand = 5602;
  static constexpr UINT kFitNeedsStripText = 62383, kActualSizeNeedsStripText = 62384;
  bool RequireFilmstrip(UINT messageId, const char* question);
  void FitShownPicture();
  void ShowPictureAtActualSize();
  // "+" and "-" in the strip: the picture zooms by a step (0.1 to 10
  // times); false outside the strip or without a shown picture.
  bool ZoomShownPicture(int steps);
  // The picture above the strip took the zoom `factor`.
  virtual void OnPictureZoomChanged(double /*factor*/) {}
  // The crop aspect presets, "4 : 3 (landscape)" (35141) to "Free"
  // (35150): the engine takes the preset for the crop frames drawn over the
  // picture from then on.
  static constexpr UINT kFirstCropAspectCommand = 35141, kLastCropAspectCommand = 35150;
  // "Stretch small pictures" (35011) turns the program setting
  // "Video"/"StretchSmallImages" over; the shown picture follows.
  static constexpr UINT kStretchSmallCommand = 35011;
  void ToggleStretchSmallPictures();
  // The photo tab's "Next" (5996), "Prev" (5997) and "Delete" (6000) act on
  // the active browser list, the explorer unless the album is active.
  static constexpr UINT kNextPhotoCommand = 5996, kPreviousPhotoCommand = 5997, kDeletePhotosCommand = 6000,
                        kDeleteFilesCommand = 57632;
  void EnsureBrowserListActive();
  // What the Database menu's exclusions can act on: the active list's
  // current item lies in a folder the database holds; the active list is
  // the explorer showing a folder of a drive.
  bool ActiveItemFolderInDatabase();
  bool ExplorerShowsDriveFolder();
  void StepPhoto(bool previous);
  // 2727 and 5655 the title label; the photo manager adds its tab's path
  // line (5717).
  static constexpr int kExplorerPathText = 5717;
  virtual void SetInfoText(int id, const char* text);
  virtual CString GetInfoText(int id);
  virtual void LayoutMainArea();
  virtual void InitShortcuts();
  // The saved place of child window 664, 2978 or 2990; null for others.
  CWindowPosAndState* GetWindowPosAndState(int id);
  // The window's own place and, in "ChildWindowPos_", its child windows'.
  void LoadWindowState(CRVIniFile& skinSurface, CRVIniFile& userSettings) override;
  bool SaveWindowState(CRVIniFile& userSettings) override;
  using CRVTessoDialog::LoadWindowState;
  using CRVTessoDialog::SaveWindowState;
  // The tool windows' places (664, 2978, 2990), kept with the window's own.
  bool GetBitmapWndPlacement(int id, RECT& rect) override;
  void SetBitmapWndPlacement(int id, const RECT& rect) override;
  // The tips of the window's controls and panels show its shortcuts; its
  // keys go through PreTranslateMessage alone.
  IDialogKeyHandler* GetTooltipHandler() override;
  virtual int GetDialogVersion() const { return kDialogVersion; }
  virtual RECT GetReservedRect() const { return RECT{0, 0, 0, 0}; }
  static const char* GetTimeFormat() { return "%.2d : %.2d"; }

  // The active list's label, while both setups are empty.
  void SetActiveListLabel(int listId);
  virtual void UpdateListButtonsFromActive();
  // The burn button follows the record's burn state (field 14) and the
  // export button its "Export selected..." state (field 4): enabled only
  // while that state is 0 and the window offers the button's work at all.
  static constexpr int kBurnButtonId = 32616, kExportButtonId = 35019;
  static constexpr size_t kExportSelectedState = 4, kBurnSelectedState = 14;
  virtual void UpdateListButtons(const std::vector<int>& states);
  // The explorer tab's buttons and lines follow the lists.
  virtual void UpdateExplorerTab();
  void RefreshTabPage() { UpdateExplorerTab(); }
  // Whether the window can do the work of its button `id` (a missing
  // service keeps the button disabled whatever the lists say).
  virtual bool OffersButtonWork(int /*id*/) const { return true; }
  // "Explorer:" and the other labels of the list ids; null for others.
  static const char* GetListLabel(int listId);

  // The OEM text block of the skin's "About" section.
  struct OemText {
    std::string text;
    int x = 0;
    int y = 0;
    bool boundRight = false;
    bool boundTop = false;
    COLORREF colour = 0;
    LOGFONT font{};
    bool present = false;
  };
  // Reads the block from "Surface.ini" in `skinFolder` with `installText` as
  // the installation's OEM text; false (nothing present) when disabled.
  static bool ReadOemText(const char* skinFolder, const char* installText, OemText& oem);
  const OemText& GetOemText() const { return m_oem; }

  bool IsReady() const { return m_ready; }
  bool IsInitialised() const { return m_initialised; }
  CMainSplitterFrame& GetSplitterFrame() { return m_splitterFrame; }
  CListArea& GetListArea() { return m_listArea; }

  // ---- playing the lists' songs and videos ----------------------------------
  // Play (6186): the active list's focused sound plays in the playing setup;
  // without one the setups play what they hold. 1 when something started.
  virtual int Play();
  // Plays `setup` from the active list's focused item; a setup that plays
  // stops instead. 1 when it started.
  virtual int PlaySetup(int setup, int position, int flags);
  // Stop (6185): the playing setup; with the Control key held both setups,
  // at one clock.
  void StopSetup(int setup);
  // Stops the setup and empties it; 0 when it is busy or no sound can run.
  int InitSetup(int setup);
  // The explorer's list action on a sound or video row; the same row
  // twice while it plays does not start it again. 1 when it started.
  virtual int OnExplorerSelectionPlay();
  // The list action of the album list (2951): an album loads, a song plays.
  virtual int PlayPlaylistEntryOnListAction();
  // A row chosen in the album list: a photo shows in the picture view, a
  // song waits on a free setup (CTessoMain::CueListEntry). 1 when the row
  // was taken.
  virtual int PlaySelectedPlaylistEntry();
  virtual int OnDatabaseSelectionPlay();
  // A double click (or Enter) on a node of the database tree (2954): the
  // explorer shows the node's files; the trees of one kind count it.
  virtual int OnDatabaseTreeOpen();
  // The player started the entry `path` of list `listId`. Played from the
  // explorer, its row is selected once the song changed (a next title, the
  // end of a song), unless Ctrl or Shift is held or a slideshow runs;
  // played from the database tree (2954), the explorer, which shows the
  // tree's files, scrolls to the file's row and selects it. 1 when a row
  // was selected.
  int ShowStartedEntry(int listId, const char* path);
  // The same for the database tree (2954): the folder of the song the
  // player went on to is selected, found by the place its entry keeps.
  int SelectPlayingDatabaseFolder();
  // The key "StartStopSelected": stops what plays, else plays the selection.
  void StartStopSelected();
  // The list the player plays, as the window names it ("Explorer:", ...).
  void ShowPlayerSource(int listId);
  const std::string& GetPlayerSource() const { return m_playerSource; }
  // The time display (message 0x4E6): the length or remaining time of
  // `setup`, or the seconds of `samplePosition` when it is not 0.
  void ShowSetupTime(WPARAM samplePosition, int setup);
  // Command 2568: length or remaining time.
  void ToggleTimeDisplay();
  // The transport bar's Play and Pause of `setup`: Play stays down while
  // the setup plays or pauses, Pause while it pauses.
  void SetPlayButtonState(int setup, int state);
  void SetPauseButtonState(int setup, int state);
  void UpdatePlayButtons(int setup);
  // Whoever follows the playback as a whole; told with every pause state.
  CListenerAccu<IEngineListener>& GetEngineListeners() { return m_engineListeners; }
  void NotifyEngineListeners(int setup, int state);
  int GetTimeDisplayFlag() const { return m_timeDisplayFlag; }
  void SetTotalTimeText(int setup, const char* text);
  void SetValueText(int setup, const char* text);
  // The texts as the setups' displays hold them.
  std::string GetTotalTimeText(int setup) const { return setup == 0 || setup == 1 ? m_totalTimes[setup] : ""; }
  std::string GetElapsedTimeText(int setup) const { return setup == 0 || setup == 1 ? m_elapsedTimes[setup] : ""; }
  std::string GetValueText(int setup) const { return setup == 0 || setup == 1 ? m_valueTexts[setup] : ""; }
  // The slider router (WM_HSCROLL, WM_VSCROLL, 0x9004): the master level
  // 2765, the crossfader 6234 and the position fader 2784; true when taken.
  bool RouteSetupSlider(UINT code, long position, int controlId);
  // The crossfade menu (6265) and the crossfader options (2798).
  void ShowCrossfadeMenu(UINT buttonId);
  // Six control changes that put the setups' controllers back to rest.
  virtual void ResetMidiControllers();
  // Command 34222: the master equaliser opens or closes.
  void ToggleEqualizer();
  bool IsEqualizerShown() const;
  // While the user drags a position fader, its time shows the drag.
  bool IsPositionDragged() const { return m_faderDragging; }

  // ---- opening a photo ---------------------------------------------------------
  // The activation of the explorer list (a double-click or Enter on a
  // row): a photo is shown large in the picture view above the list.
  void OpenCurrentExplorerItem();
  // The explorer list entering its strip: the preview above it shows the
  // caret's photo, or the list's first photo, chosen, when the caret holds
  // none; a list without photos leaves the preview as it is.
  void ShowStripPhoto(CRV_RVTLCBaseListbox& list);
  // Opens the current item of list `listId`: a picture shows in the picture
  // view, a video plays from the list while it can be seen. With `check`, a
  // file that cannot be reached ends it. 1 when a picture was opened.
  virtual int OpenSelectedItem(int listId, int check);
  // Shows the picture of `item` of the list `listId`, the list's next picture
  // loaded ahead; 1 when it was handed to the engine.
  int OpenFileItem(CRV_RVTLCViewItem* item, int listId, int flag);
  // A picture of the database list: shown where pictures show, within its
  // sequence (the pictures of its folder) so that the viewer's previous and
  // next walk that sequence. 1 when it was handed to the engine.
  int OpenDatabasePicture(CRV_RVTLCViewItem* item);
  // A file a list opens by itself (its caret item): a picture shows in the
  // picture view. 1 when it was handed over; 0 for anything else, and for
  // the picture already on show.
  int OpenFileRecord(CFileInfo* record);
  // Where a photo opened from a list shows: the window's own preview when
  // it has one, else the video output the monitor mode names (a running
  // slideshow then stops). 1 when a place shows it.
  int ShowPictureOutput();
  // The window's own preview: the explorer list shows its strip with the
  // preview above it. 1 when the preview can show pictures.
  int ShowPicturePreview();
  // Where a video entry or a started slideshow shows: as a photo's output,
  // unless full screen shows it already, and nothing that plays is stopped.
  void RevealPictureOutput();
  // A slideshow started over the thumbnails alone shows in the preview
  // above the strip, and the thumbnails come back when it ends, unless a
  // photo was opened meanwhile.
  void RevealSlides();
  void SlidesEnded();
  // Shows or hides the video output by the monitor mode: the full-screen
  // view until the separate monitor was shown (and again once full screen
  // was), the monitor window after that. 1 when a place was asked; a
  // minimised window comes back maximised.
  int ShowVideoMonitor(int show, int bringToTop = 0);
  // The monitor mode, process-wide: which output ShowVideoMonitor uses.
  enum VideoMonitorMode { kMonitorModeStart = 0, kMonitorModeWindow = 2, kMonitorModeFullscreen = 3 };
  static int GetVideoMonitorMode();
  static void SetVideoMonitorMode(int mode);
  // A song setup's video started: the output shows unless the window keeps
  // it from showing now.
  void ShowVideoMonitorIfAllowed();
  // The two queries that keep a starting video from showing the output:
  // the photo-manager window shows it in its navigator's preview or in its
  // tab's preview.
  virtual bool IsPreviewOpen() { return false; }
  virtual bool HasTabPreviewWindow() { return GetTabPreviewWindow() != nullptr; }
  // The photo tab's preview window while it shows the preview; null here.
  virtual HWND GetTabPreviewWindow() { return nullptr; }
  // The explorer tab's preview panel, its size slider (6001); null without
  // a tab.
  static constexpr int kPreviewPanelId = 6001;
  virtual CWnd* GetPreviewPanel();
  // The output goes: a full-screen view in its menu mode closes itself,
  // else the monitor (or full screen) is hidden.
  virtual void HideVideoOutput();
  static constexpr UINT kLastPhotoText = 62467, kFileNotFoundText = 59379;
  static constexpr UINT kOnScreenTextMs = 1500;
  int GetListBackground() const { return m_listBackground; }

  // A close asked for from another thread (the application's SIGTERM path),
  // also before the window exists: it is delivered once it does, and ends
  // the dialogs, boxes and menus open above the window.
  void RequestClose();

  // The window darkens behind a dialog only while the modal dialog in front
  // asks for it; lightening again always passes.
  void Show(bool show) override;

  // ---- commands and window messages ------------------------------------------
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnOK() override;
  void OnCancel() override;
  CMainCommandMap& GetCommandMap() { return m_commands; }
  CMainWindowDesignerHooks& GetDesignerHooks() { return m_designerHooks; }
  // The close box, "Exit" and a later start's exit request: saves and ends
  // the window's run; false when the user or a pending edit keeps it open.
  bool RunCloseSequence();
  // The state saved when the window closes; false when the full-screen view
  // refuses to close.
  bool PrepareShutdown();
  static bool IsShuttingDown();
  // A WM_COMMAND that a list of 2950-2967 sends when its selection changed
  // (the list's window in lParam; the same code without one is a command).
  static bool IsListSelectionNotification(WPARAM wParam, LPARAM lParam);
  // Whether the rendering engine's picture goes to the video windows: off
  // while a deck's own player shows its film there (a deck marked for
  // video). Process-wide; a change repaints the monitor and the preview.
  static void SetEngineOutput(bool on);
  static bool IsEngineOutputOn();
  // The flag follows the controller's decks marked for video.
  void UpdateEngineOutput();
  // The options sheet opened on `startPageId` (0: the first page); its
  // result, 0 without the application's settings.
  int ShowOptions(UINT startPageId);
  // Flips whether commentary files are hidden and lists the explorer anew.
  void OnToggleCommentaryFiles();
  void OnToggleHiddenFiles();
  // Cut, copy, insert, delete, rename, new folder, select all and the way
  // up, each on the active list in its own way; the command states follow.
  void OnExplorerCommand(UINT id);
  // The desktop tree's commands on its selected folder (34262, 34261,
  // 34263).
  void RenameTreeFolder();
  void DeleteTreeFolder();
  void NewFolderInTree();
  // Asks for a name and makes the folder in `parentFolder`: the name must
  // stay one name there (62168 otherwise). The explorer, when given, shows
  // and selects it; the new folder is announced. False when none was made.
  bool CreateNamedFolder(const char* parentFolder, CExplorerListBox* explorer);
  // The explorer's folder becomes the library folder "Path"/`key`, made
  // when missing.
  void SetLibraryFolderHere(const char* key);
  // The favourite folders as a menu at the screen point (x, y), skinned or
  // plain; the chosen item is carried out.
  void ShowFavoritesMenu(int x, int y, bool skinned);
  // Favourite number id - 3170 opens in the explorer; 34288 adds the
  // explorer's folder, 34270 the folder tree's selection, 35004 either by
  // the active list; 34286 opens the manager.
  void GoToFavorite(UINT id);
  void AddExplorerFolderToFavorites();
  void AddTreeSelectionToFavorites();
  void AddToFavorites();
  void ManageFavorites();
  int GetActiveListIdOrExplorer() const;
  // The picture views' previous and next: the active list's caret moves one
  // item, and the view shows the picture of the row reached.
  void StepActiveList(bool previous);
  // The same in the database list while one of its pictures is on show:
  // the next or previous picture of its sequence opens, never a folder or a
  // song. False when no picture of that list is on show.
  bool StepDatabasePictures(bool previous);
  // "Open Windows Explorer" of the active list (34238) or of the desktop
  // tree (34264): the folder of the first selected row (the explorer's own
  // folder without one) in the desktop's file manager.
  static constexpr UINT kOpenInFileManager = 34238, kOpenTreeFolderInFileManager = 34264;
  void OpenFolderInFileManager(UINT id);
  // "Open file storage location...": the first selected row's folder in
  // the explorer; nothing without a selection.
  static constexpr UINT kShowStorageLocation = 32599;
  void ShowStorageLocation();
  // Commands 5998 and 5999: the active list's photos turn by -90 or 90
  // degrees in their edit side files.
  void RotateSelectedPhotos(double angle);
  // ---- going to drives, folders and places in the lists (CKestruneDlgBrowsing.cpp)
  static constexpr UINT kScrollBackCommand = 2787, kScrollForwardCommand = 2788, kOpenDiscsCommand = 2723,
                        kMusicFolderCommand = 2724, kPhotosFolderCommand = 2809, kVideosFolderCommand = 2710,
                        kPersonalFolderCommand = 3920, kFirstDriveCommand = 3921, kLastDriveCommand = 3949,
                        kSelectModeCommand = 35005, kListBackgroundCommand = 32636,
                        kImportBackupsCommand = 35155, kPastePictureCommand = 35300, kRatingPopupCommand = 32651;
  static constexpr UINT kDriveNotReadyText = 12173, kImportBackupsOffText = 64516;
  static constexpr UINT kDatabaseOptionsPage = 24152;
  // The explorer list opens drive 0-25 (A: is 0): a video disc without
  // files of its own its video folder, else the folder last shown on the
  // drive, else its root. A drive that cannot be opened says so (12173)
  // and the list goes back where it was; false then.
  bool OpenDrive(int drive);
  // Every optical drive whose root can be read, with the wait cursor; when
  // none holds a readable disc, that is said.
  void OpenOpticalDrives();
  // The box of a drive or folder that cannot be shown (12173).
  void SayFolderNotReady();
  // Entry `index` of the application's drive list; nothing outside it.
  void OpenDriveListEntry(int index);
  // The database tree's view (else the explorer's, which takes the focus)
  // scrolls one page back or forward.
  void ScrollBrowserList(bool forward);
  // The library folder "Path"/`key` ("My Music", "My Photos", "My
  // Videos") in the explorer, made first when missing; one that cannot be
  // shown is said to be not ready.
  void ShowLibraryFolder(const char* key);
  // The user's documents folder in the explorer, made when missing.
  void ShowPersonalFolder();
  // "Select (check)": the explorer-side list shows check boxes that follow
  // its selection while the mode is on.
  void ToggleSelectMode();
  static bool IsSelectMode();
  // "Show backups from import": while import backups are off the user may
  // switch them on in the options; then their folder, when it exists.
  void ShowImportBackups();
  // A picture on the clipboard is saved as a file of the shown folder.
  void SaveClipboardPicture();
  // "Additional information": All (32725), None (32733) and one icon each
  // between them.
  static constexpr UINT kFirstInfoIconsCommand = 32725, kLastInfoIconsCommand = 32733;
  void RedrawMainLists();
  // Sort command `commandId` on the active list (CKestruneDlgSorting.cpp):
  // its column, or the column shown sorted in the other direction; false
  // for the album, which is never re-sorted, and for other commands.
  bool SortActiveList(UINT commandId);
  // A list's context menu fitted to the window's state
  // (CKestruneDlgListMenu.cpp).
  void ConfigureListMenu(CRV_Menu& menu, int listId);
  // The keys bound to a routable command, readable ("Ctrl+G"); empty for
  // none.
  std::string GetKeysTextOfCommand(const char* commandName);
  // The selected files of the active list to the photo printing.
  void CollectActiveSelection(CFileInfoArray& selection);
  void PrintSelectedPhotos();
  // The help wizard's print topic: only the pictures of the selection; a
  // selection without one shows the selection hint.
  void PrintSelectedPictures();
  void CreatePanoramaOfSelection();
  // ---- handing files on (CKestruneDlgShare.cpp) -------------------------------
  // The export button's menu under the button, which shows pressed while
  // the menu is open and while the chosen export runs.
  virtual void ShowExportMenu();
  // The selected (or all) files of list `listId` to the export; the
  // photo-manager window carries it out.
  virtual void CollectAndProcessFiles(int listId, bool all) {
    (void)listId;
    (void)all;
  }
  // "Burn CD...": the photo-manager window chooses what to burn.
  virtual void ShowBurnDialog() {}
  // The files of the explorer list, the folder list, the album or the
  // database tree; false for other lists and when none was collected.
  bool CollectListFiles(int listId, CFileInfoArray& records, bool all);
  // What the export chooser's `choice` makes of `records`, the album's
  // entries with `album`, else files of list `listId`.
  void RunExportChoice(int choice, const CFileInfoArray& records, bool album, int listId = 0);
  // The export chooser on the album; an empty album gets the album hint.
  void ExportAlbum();
  // The selected files of the active list by e-mail.
  void SendSelectionByEMail(bool asZip);
  // The pictures among `records` in the screen's form for what `purpose`
  // makes of them (ISlideshowPackager's kinds: a program or a
  // screensaver), after the box that says why; the rest is left out with a
  // note. False when nothing was handed to the packager.
  bool ConvertSelected(int purpose, const CFileInfoArray& records);
  void ShowImportDialog();
  void ShowWatchFolderDialog();
  LRESULT OfferMediumImport(WPARAM drive);
  // The face commands of the file lists' menus.
  static constexpr UINT kIdentifyFacesCommand = 32624, kSimilarMotifsCommand = 35214;
  // The search dialog's similar-photo page, and the text without one photo.
  static constexpr int kSimilarPhotoPage = 1106;
  static constexpr UINT kSingleSelectionText = 59711;
  void IdentifyFacesOfSelection();
  void SearchSimilarMotifs();
  // The search dialog on `page` (0: as the last search left it); the
  // search it runs is where the hits are stepped through from.
  void RunFileSearch(int page, CFileInfo* selected);
  // Every hit of the search joins the album.
  void AddSearchHitsToAlbum(CListboxFilter& search);
  // Shows the next (or previous) hit of the last search selected in the
  // explorer; false, after saying so, when none is left.
  bool ShowSearchResult(bool backward);
  // How many of `count` files a large view shows: up to 500 all; above,
  // unless the user chose never to be asked, the limit the memory left
  // allows (LargeViewLimit), when the user agrees to see only that many.
  int LimitFileCount(int count, int factor);
  // At most 4 x `factor` and what a tenth of the machine's memory (or less
  // when less is available) holds, 100 to 5000, in whole hundreds.
  static int LargeViewLimit(int factor, UINT64 availableBytes, UINT64 physicalBytes);
  // "Add audio commentary...": the recording window for the selected photo
  // of the active files list.
  void RecordAudioCommentary();
  virtual void RefreshExplorerListing();
  // "AudioComments"/"HideComtFile" of the program settings (default on).
  static bool HidesCommentaryFiles();
  // "Do not play" (35013), "Only in the playlist" (35014), "Always play"
  // (35015): the commentary play mode, "AudioComments"/"PlayLevel" of the
  // program settings, holds the command's id.
  static constexpr UINT kNeverPlayCommentary = 35013, kAlwaysPlayCommentary = 35015;
  static void SetCommentaryPlayMode(UINT commandId);
  static UINT GetCommentaryPlayMode();
  // Asks, then has the catalogue replaced by the backup at `path` between
  // this window's run and the next one's.
  void RestoreDatabase(const char* path);
  void RestoreBackup(UINT commandId);
  // Switches to the installed skin of the command, after a message that
  // says so.
  void ChangeSkin(UINT commandId);
  // A file dialog for a skin's "surface.ini"; its folder becomes the skin.
  void ChooseSkinFolder();
  // The installation's skin gallery page, when it names a web address.
  void OpenSkinGallery();
  // The whole window is made again from the skin in `folder`: the face
  // data are saved first, the floating windows of the old skin go, the
  // skin becomes the user's choice and the mode loop makes the window anew.
  // False when the skin is refused or the window cannot end.
  bool ApplySkin(const char* folder);
  // Ends when the face database's save thread has ended.
  bool WaitForFaceDatabaseSave();
  // "Always on top": the window stays above the desktop's other windows.
  void ToggleAlwaysOnTop();
  bool IsAlwaysOnTop() const;
  // "Link Windows": the floating windows (the video monitor, the
  // equaliser) follow the main window when it moves. One switch for the
  // process, as each main window of a run shares it.
  static void ToggleLinkWindows();
  static bool AreWindowsLinked();
  // The window moved to the client point (x, y): linked windows follow.
  void MoveLinkedWindows(int x, int y);
  // "Name from file information": the lists name files by their tags.
  static void ToggleNamesFromFileInformation();
  // The video monitor's and the effect windows' places, again from the
  // settings.
  void ReloadChildWindowPositions();
  // Plays the installation's tutorial video of the command; while the file
  // cannot be found the user is asked for the program disc.
  void PlayTutorialVideo(UINT commandId);
  // Reads a video found on an optical drive into the catalogue.
  void AddDiscVideoToCatalogue(const char* path);
  void LoadDatabaseBackup();
  // The rest of the Database menu (CKestruneDlgDatabase.cpp).
  static constexpr UINT kSaveDatabaseCommand = 34117, kDeleteDatabaseCommand = 35293,
                        kOptimiseDatabaseCommand = 34090, kPrintExportCommand = 34231,
                        kCloseAllTreeCommand = 34088, kOpenAllTreeCommand = 34089, kDatabaseTabCommand = 2779,
                        kDatabasePropertiesCommand = 34072;
  static constexpr UINT kBackupSaveFilterText = 62086, kBackupProgressText = 62461,
                        kDeleteDatabaseQuestion = 64105, kOptimiseQuestion = 59667;
  static constexpr UINT kBackupProgressTemplate = 3101;
  void RegisterDatabaseCommands();
  // Takes every category off the selected files of the active list.
  static constexpr UINT kRemoveCategoriesCommand = 34260;
  void RemoveCategoriesOfSelection();
  // Writes the catalogue's compressed backup to a file the user names.
  void SaveDatabaseBackup();
  // Empties the catalogue after asking; true when it was emptied.
  bool DeleteDatabase();
  void OptimiseDatabase();
  // Opens or closes every row of the database tree below its current row.
  void ExpandDatabaseTree(bool expand);
  // The tab button between the explorer and the database tree.
  void ToggleDatabaseTab();
  // The database tree (opened when missing) shows its selected file's
  // properties.
  void ShowDatabaseItemProperties();
  // The help wizard (the bar's "Tasks"): made on first use, placed at the
  // window and shown; its topics come back as assistant actions.
  static constexpr UINT kHelpWizardCommand = 2851;
  void ShowHelpWizard();
  CHelpWizardCtrl* GetHelpWizard() const { return m_helpWizard.get(); }
  // The tip of the help wizard's rows; null until one was shown.
  CTessoToolTip* GetHelpTooltip() const { return m_helpTooltip.get(); }
  // A topic of the help wizard (its code and title, which names its usage
  // counter).
  virtual void OnAssistantAction(int code, const char* title = nullptr);
  // Counts the use of the help wizard's topic `entry` under its text.
  void CountTopicUse(const char* entry);
  // The hint for a missing selection: kind 0 a photo, 1 photos in the
  // explorer, 2 files or folders in the explorer, 3 a photo album; with
  // `withRepeatHint` the line that the step can be run again.
  void ShowSelectionHint(int kind, bool withRepeatHint);
  // The explorer-side list becomes the active list and must hold a
  // selection; false, after the hint of `hintKind`, when it holds none.
  bool TestExplorerSelection(int hintKind);
  // The help wizard's video `index`: a file of the program's "Tutorials"
  // folder or a web page; false when the wizard names none.
  bool OpenTutorial(int index);
  // The help links 32659-32663: link number id − 32039 of the help file.
  static constexpr UINT kFirstHelpLinkCommand = 32659, kLastHelpLinkCommand = 32663, kHelpLinkBase = 32039;
  bool OpenHelpLink(UINT command);
  // "Reset program settings to default...": after the question the program
  // starts again and resets its settings.
  static constexpr UINT kResetSettingsCommand = 32678, kResetSettingsQuestion = 64465;
  void ResetProgramSettings();
  void RegisterToolCommands();
  // "About": the product's name, version and the day it was built.
  static constexpr UINT kAboutCommand = 57664;
  void ShowAbout();
  // "Help topics" and the F1 key's "Help": the program's help pages on the
  // main window's topic.
  static constexpr UINT kHelpTopicsCommand = 57670, kHelpKeyCommand = 32845;
  // 2 (IDCANCEL) keeps the window open. The playlists that could hold
  // unsaved changes belong to the player, which is not part of the program.
  virtual int SaveChangedPlaylist() { return IDOK; }
  // False while pending video edits keep the program running; the video
  // editing is not part of the program.
  virtual bool MayLeave() { return true; }
  // The mini mode of the skins' window options.
  virtual bool IsMiniMode() const { return false; }
  // One tick of each timer (the window's timers call them).
  void OnDisplayTimer();
  void OnHousekeepingTimer();
  // Minimum tracking size from the skin's "WINDOWS"/"MinDlgSize"; 0 x 0 when
  // the skin gives none.
  SIZE GetMinimumTrackSize();
  // MIDI input and the injected MIDI-style control messages.
  void DispatchMidiMessage(WPARAM target, LPARAM message);
  // The monitor's two event buttons (1334, 1335): the note of their video
  // slot's event, on while the slot's play button is checked, else off.
  void OnEventButton(UINT id);
  static DWORD EventButtonMessage(bool first, bool playing);
  // The target of the video slots' event notes.
  static constexpr WPARAM kEventNoteTarget = 1;

  // ---- private and registered messages ---------------------------------------
  // Registers the three cooperation messages and announces the window.
  void RegisterPeerMessages();
  void BroadcastPeerClose();
  void SendPeerSync();
  void SendPeerText(const char* text);
  // The first listed peer takes the keyboard focus (the burning hands the
  // user over to it); nothing without one.
  void FocusFirstPeer();
  const CPeerWindowList& GetPeers() const { return m_peers; }
  UINT GetOpenMessage() const { return m_openMessage; }
  UINT GetCloseMessage() const { return m_closeMessage; }
  UINT GetSyncMessage() const { return m_syncMessage; }
  // A command the window sends itself when a cooperating program announces
  // itself; 0 for none.
  void SetPendingPeerCommand(UINT id) { m_pendingPeerCommand = id; }
  // Opens a later start's path in the explorer list: a folder as it is, a
  // file as its folder with the file selected; an empty path only brings
  // the window to the front. False when it could not.
  bool OpenHandedOverPath(const char* path);
  // The start path or drive event of the command line (`switches` its
  // flags), or a later start's: a folder is shown in the explorer, a file
  // revealed there and opened ("x": revealed only); "/k " with a removable
  // or optical drive that holds a medium opens the camera import, "/exp "
  // shows the drive. False when nothing was opened.
  bool OpenCommandLine(const char* text, bool atStartup, DWORD switches);
  // The album or play list at `path` (drive form) as the album; false when
  // it did not load or the user kept the album on show. With `play` the
  // loaded album plays.
  bool OpenAlbumFile(const char* path, bool play);
  // The first window of the run, once it is visible: the command line's
  // request.
  void ProcessStartupRequests();
  // The welcome dialog, while "FirstStart"/"PlayTutorial" is 0 and the
  // command line asked for nothing; the chosen video is played. True when
  // it was shown.
  bool ShowFirstStartDialog();
  // The text of the start-up ini the command line named; true when shown.
  bool ShowStartupIniNotice();
  // The multi-user question of a machine with several users; true when the
  // window is closing to start the program again.
  bool AskAboutSeveralUsers();
  // The explorer shows the folder, or the file's folder with the file
  // selected and in view; the explorer list, null when it could not.
  CExplorerListBox* ShowPathInExplorer(const char* path);
  void BringToFront();
  // The changed-path message's work on a record.
  virtual void OnFileChanged(const FileChangeRecord& record);
  // A drive letter came or went (message 0x4FE; `kind` 0 gone, 1 arrived):
  // the database forgets the drive, song setups on a gone drive are
  // released and every list follows.
  LRESULT OnDriveChangeMessage(WPARAM drive, LPARAM kind);
  // A medium arrived in drive 0-25 (message 0x4FF), or the drive is to be
  // checked (0x500, discs first): 1 when handled. A drive that went takes
  // the explorer to the drive list; an empty medium raises nothing; an
  // audio disc shows its tracks; with the camera list shown only it is told.
  LRESULT OnMediumArrived(WPARAM drive, LPARAM kind);
  LRESULT OnDriveCheck(WPARAM drive, LPARAM kind);
  // The status line and the setup displays' texts.
  virtual void SetStatusText(const char* text);
  virtual void SetDisplayText(int setup, const char* text);
  const std::string& GetStatusText() const { return m_statusText; }
  std::string GetDisplayText(int setup) const {
    return setup >= 0 && setup < 4 ? m_displayTexts[setup] : std::string();
  }
  // Opens `text` for a link action (3 and 4) or the news feed.
  static bool OpenWebAddress(const char* text);
  static bool OpenProgramFile(const char* relative);

  // ---- rows dragged out of the lists -----------------------------------------
  // Rows let go outside their list (message 0x4DE): over another list that
  // list's drop, else outside the window a drag to another program; always
  // kDialogVersion (662) unless a list answered.
  virtual LRESULT OnListDropExternal(WPARAM wParam, CRV_RVTLCDropContainer* container);
  // Rows let go over a list of the window (message 0x4DF): the target's
  // result.
  virtual LRESULT OnListDrop(WPARAM wParam, CRV_RVTLCDropContainer* container);
  // The first list id of 2950-2967 whose client area holds the screen
  // point and which lies in `window`; 0 for none.
  int HitTestLists(int x, int y, CWnd* window);
  // The selection of list `sourceListId` into the folder that list
  // `folderListId` shows (its first selected folder for the desktop tree).
  void CopyToListFolder(int sourceListId, int folderListId, BOOL move);

  // ---- progress box and window services --------------------------------------
  int ShowProgressMessage(UINT templateId, UINT textId, BOOL cancel);
  int ShowProgressMessageText(const char* text, UINT templateId, BOOL cancel);
  int CloseProgressMessage();
  BOOL PumpProgressMessage();
  // The modeless window of the background conversions, made on first use
  // (and again after the user closed it), shown and centred; null when the
  // conversion is not there or the window cannot be made.
  CWnd* ShowConvertDialog();
  CProgressMessageDlg* GetProgressMessage() const { return m_progress.get(); }
  void ShowLoadingMessage(int number, int flag);
  void EnableMainWindow(BOOL enable);
  void CentreRectOnWindow(RECT& rect);
  int GetControlIdAtPoint(POINT screenPoint);
  // The video monitor's window while it has one, else null.
  virtual HWND GetVideoMonitor();
  bool IsVideoMonitorVisible() { return GetVideoMonitor() && ::IsWindowVisible(GetVideoMonitor()); }
  // Shows (making it first) or hides the monitor window. Returns 1.
  int ShowVideoMonitorWindow(int show, int bringToTop);
  // The monitor was shown or hidden (message 1394): its toggle follows.
  virtual void ShowVideoMonitorFlag(bool on);
  // After each slide: the window's own video output, then the monitor's
  // displays and layout.
  void RefreshVideoMonitor();
  virtual void RefreshVideoOutput() {}
  // Command 34223 and the monitor's toggle button.
  static constexpr UINT kVideoMonitorCommand = 34223;
  // The picture choice (asked for when a slideshow finds no pictures): the
  // monitor shows the engine's photos.
  static constexpr UINT kPictureChoiceCommand = 2806;

  // ---- full screen -------------------------------------------------------------
  virtual bool IsFullscreen() const { return m_fullscreenOn; }
  // The transport bar on screen: the full-screen view's while it shows,
  // else none.
  ITransportBar* FindTransportBar();
  // Opens the full-screen view over the display, or closes it.
  void ToggleFullscreen();
  // Option bit 0 forgets the remembered full-screen request. Returns 0.
  int SetFullscreen(int on, int options);
  // The player forgets the request once the music it was for has stopped
  // or the list came to its end; any thread.
  void ClearFullscreenRequest() { m_fullscreenRequest = false; }
  // Command 3225.
  void OnToggleFullscreen();
  static constexpr UINT kToggleFullscreenCommand = maincmd::kToggleFullscreen;
  // The exclusive output window tells whether it covers the display; the
  // background-activity level follows.
  void SetFullscreenState(bool covered);
  // While full screen is on: whether the window, less 3 pixels on every
  // side, lies inside the full-screen view.
  bool IsCoveredByFullscreen();
  // Background workers rest while the full-screen view covers the window
  // (a presentation keeps them at level 1), and run fully otherwise.
  void UpdateBackgroundLevel();
  // Set by dialogs while they present.
  void SetPresentationFlag(int flag) { m_presentationFlag = flag; }
  // A video file plays on setup 0 from the explorer's playlist; 0 for any
  // other file or when it did not start. With `showMonitor` a hidden
  // window first shows the video output.
  int PlayVideoFile(const char* path, BOOL showMonitor);
  // The same for a list row's video, without showing the output, from the
  // playlist of list `listId` (the explorer's when that list has none).
  int PlayVideoItem(CRV_RVTLCViewItem* item, int listId = 2950);

 protected:
  // Hands the engine's update-request bits to the video refresh listeners
  // while the rendering engine runs.
  void NotifyVideoRefresh(int bits);
  // Each start-up step is announced in the splash window.
  void Announce(const char* text);
  // Once per rendering thread: it builds its effects and answers, or the
  // window goes on after 20 s.
  void HandshakeWithRenderingEngine(IMainWindowHost* host);
  virtual void ProcessFirstVisibleTick();
  // The start-up's length in whole seconds counted in its bucket.
  void CountElapsedTime();
  virtual void OnDestroyWindow();
  void GetWindowStateKey(CString& section, CString& key) const override;

  DWORD m_featureFlags = 0;
  CMainSplitterFrame m_splitterFrame{"MAINSPLITTERFRAME"};
  CListArea m_listArea;

 private:
  // The controller plays it on setup 0 from the playlist of `listId`.
  int PlayVideoPath(const char* path, int listId = 2950);
  void ReadOemTextOfSkin();
  // The OEM text over the painted window, at its place from the skin.
  void PaintOemText();
  // Where it was when last closed, else centred at a size that fits.
  void PlaceOnScreen();
  void DeliverPendingClose();
  void ClearMainDlg();

  LRESULT OnPrivateMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
  void DragOutOfProgram(CRV_RVTLCBaseListbox& source, CRV_RVTLCDropContainer* container);
  // `target`: the list under the drop point, 0 for none.
  LRESULT DropOnListAt(CRV_RVTLCDropContainer* container, int target);
  CRV_RVTLCBaseListbox* GetShownCameraList();
  // The explorer leaves a folder of the drive for the drive list; false
  // when it showed none.
  bool LeaveDriveInExplorer(WPARAM drive);
  bool ShowDriveRootInExplorer(WPARAM drive);
  // The monitor's displays follow what the engine shows.
  void UpdateVideoMonitorCaption();
  LRESULT OnRegisteredMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
  LRESULT OnStatusTextMessage(WPARAM wParam, LPARAM lParam);
  LRESULT OnLinkAction(WPARAM action, LPARAM text);
  LRESULT OnHelpTooltip(WPARAM record, LPARAM point);
  void HideHelpTooltip();
  void RelayMouseMessage(UINT message, WPARAM wParam, LPARAM lParam);
  // True when a window took the wheel turn.
  bool RouteMouseWheel(const MSG& message);
  void OnSyncMessage(WPARAM code, LPARAM lParam);
  void OnPeerOpen(HWND peer, WPARAM word);
  void RegisterCommands();
  void RegisterPlaybackCommands();
  void RegisterSetupDisplayCommands();
  // Controller 16 of channel 0 (the crossfader) back to 63 on setup 1.
  void SendControllerReset();
  // The winding buttons' held notifications (0x9002 pressed, 0x9003 let
  // go); true when `id` is one of them.
  bool OnWindingCommand(UINT id, UINT code);
  // The sound and video files of the explorer's folder, in list order, and
  // the index of `focus` among them (-1 when it is none of them).
  std::vector<std::string> CollectExplorerSounds(CRV_RVTLCViewItem* focus, int& focusIndex);
  void RegisterAlbumCommands();
  void RegisterShareCommands();
  void RegisterPictureZoomCommands();
  void RegisterBrowsingCommands();
  void RegisterSortCommands();
  // The menu buttons (CKestruneDlgMenuButtons.cpp): each opens its menu
  // under the skin's button of that command, or at the pointer.
  void RegisterMenuButtons();
  // The commands the online service pages hand over (CKestruneDlgOnline.cpp).
  void RegisterOnlineCommands();
  // The media of the active list (its selection, or all of it) to the
  // online service: `mode` and `flags` as CTessoMain::UploadToWLB takes
  // them.
  void SendFiles(bool all, int mode, DWORD flags);
  // The album service's menu under the online album button.
  void ShowAlbumServiceMenu();
  void ShowMenuButtonMenu(UINT button);
  // Tracks `menu` under the skin's button, shown pressed while it is open
  // (and while its command runs with `pressedWhileRunning`), then sends
  // the chosen command.
  void TrackButtonMenu(UINT button, CRV_Menu& menu, UINT trackFlags, bool pressedWhileRunning);
  // The lower left corner of the skin's button, or the pointer.
  POINT MenuButtonCorner(UINT button);
  void ShowFavoritesButtonMenu();
  LRESULT OnStandardMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);

  CMainWindowKeyboardHandler m_keys;
  CMainWindowCommandTarget m_commandTarget{*this};
  CMainCameraEventTarget m_cameraEvents;
  bool m_importWindowOpen = false;
  CMainWindowBrowserServices m_browserServices{*this};
  CMainWindowDesignerHooks m_designerHooks{*this, &m_commands, &m_keys};
  CMainWindowPresence m_presence{*this};
  CMainWindowZipCommands m_zipCommands{*this};
  CMainWindowProgress m_progressService{*this};
  CMainWindowFilesListServices m_filesListServices;
  CMainWindowBrowserListHost m_listHost{m_keys};
  CDBHitCursor m_searchHits;
  CMainCommandMap m_commands;
  CPeerWindowList m_peers;
  UINT m_openMessage = 0;
  UINT m_closeMessage = 0;
  UINT m_syncMessage = 0;
  UINT m_pendingPeerCommand = 0;
  ATOM m_lastTextAtom = 0;
  std::unique_ptr<CProgressMessageDlg> m_progress;
  // Files dragged from other programs onto the window (one reference).
  CMasterDropTarget* m_dropTarget = nullptr;
  std::unique_ptr<CProgressMessageDlg> m_secondProgress;
  std::unique_ptr<CWnd> m_convertDialog;
  std::unique_ptr<CHelpWizardCtrl> m_helpWizard;
  std::string m_statusText;
  std::string m_displayTexts[4];
  std::string m_playerSource;
  CListenerAccu<IEngineListener> m_engineListeners;
  std::string m_totalTimes[2];
  std::string m_elapsedTimes[2];
  std::string m_valueTexts[2];
  // The record of each setup's song, read once per song for its tags.
  std::unique_ptr<CFileInfo> m_songRecords[2];
  int m_timeDisplayFlag = 0;
  bool m_faderDragging = false;
  std::unique_ptr<CMasterEQDlg> m_equalizer;
  std::unique_ptr<CTessoToolTip> m_helpTooltip;
  int m_helpNumber = 0;
  // While the focus leaves: the housekeeping tick keeps off the unit mode.
  bool m_renderPausePending = false;
  // The client origin of the last WM_MOVE, while one was seen.
  bool m_movedBefore = false;
  POINT m_lastMove{0, 0};
  bool m_systemMenuTrimmed = false;
  bool m_minSizeRead = false;
  SIZE m_minSize{0, 0};
  bool m_handingOver = false;
  // A list that takes a drop tells its listeners as the source did.
  bool m_handlingDrop = false;
  UINT_PTR m_displayTimer = 0;
  CWindowPosAndState m_childPositions[3];
  OemText m_oem;
  // Both are resources of the program; the window is not made without them.
  HICON m_icon = nullptr;
  HCURSOR m_dragCursor = nullptr;
  int m_listBackground = -1;
  int m_lastElapsed[2] = {-1, -1};
  bool m_ready = false;
  bool m_initialised = false;
  // From the start of the window's destruction on.
  bool m_destroying = false;
  bool m_firstVisibleTickDone = false;
  // The engine's file, watched while the program is in the background.
  PlayingFileWatch m_playingFileWatch;
  UINT_PTR m_housekeepingTimer = 0;
  std::mutex m_closeLock;
  bool m_closePending = false;
  bool m_closeFromOutside = false;
  bool m_fullscreenOn = false;
  // Full screen was asked for by the user and comes back after a video
  // started elsewhere. The player clears it from the audio pump.
  std::atomic<bool> m_fullscreenRequest{false};
  // The exclusive output window covers the whole display.
  bool m_exclusiveCovered = false;
  // Set while the slideshow options dialog runs: a second request returns.
  bool m_slideshowDialogOpen = false;
  // The explorer's view the slides took the place of, -1 for none.
  int m_viewBeforeSlides = -1;
  int m_presentationFlag = 0;
};
