#pragma once
// The main window the application makes: the general main window with the
// photo manager's dialog layout and buttons, its list area and the
// application mode's easy-mode button. The navigator's lists (categories,
// the desktop tree, the calendar, the folder list) show in a pane at the
// left of the list area; a selection in one of them browses the explorer.

#include <memory>
#include <string>

#include "app/mode/IAppModeMgr.h"
#include "browser/stores/CBrowseHistoryList.h"
#include "browser/stores/IBrowseHistoryListener.h"
#include "mainwnd/window/AlbumCapacity.h"
#include "mainwnd/window/AlbumStatusRow.h"
#include "mainwnd/window/CKestruneDlg.h"
#include "mainwnd/window/CNavigatorPane.h"
#include "mainwnd/window/CNavigatorSelection.h"
#include "mainwnd/window/IDestinationNavigator.h"
#include "mainwnd/window/IExplorerTab.h"
#include "ui/activity/IActivityCtrlFactory.h"

class INewsFeedPane;

class CTessoGUI_Vistorb : public CKestruneDlg,
                          public IAppModeMgr,
                          public IBrowseHistoryListener,
                          public IActivityCtrlFactory,
                          public IPhotoExplorerTabListener {
 public:
  static constexpr UINT kTemplateId = 32619;
  static constexpr UINT kMainMenuDialogId = 1533;
  // Control ids of the layout's buttons.
  static constexpr int kExportButton = 35019;
  static constexpr int kCameraWindow = 34240;
  static constexpr int kPrintButton = 32617;
  static constexpr int kBurnButton = 32616;
  static constexpr int kSlideshowButton = 34085;
  static constexpr UINT kSlideshowText = 62853, kStopSlideshowText = 62889;
  static constexpr int kOnlineButton = 32619;
  static constexpr int kOnlinePrintButton = 35062;
  static constexpr int kEasyModeButton = 35297;
  // File > "Advanced mode": the same switch as the Expert button.
  static constexpr int kAdvancedModeItem = 35298;
  static constexpr int kNavigatorPane = 6620;
  // The toggle of the album panel beside the browser.
  static constexpr int kAlbumModeButton = 6054;
  // The disc-type choices of the status bar.
  static constexpr UINT kBurnAudioCd = AlbumStatusRow::kAudioCdButton, kBurnDataCd = AlbumStatusRow::kDataCdButton,
                        kBurnDataDvd = AlbumStatusRow::kDataDvdButton;
  // The navigator's topics; the folder list's has no menu item, only its
  // button in the navigator pane.
  static constexpr UINT kExplorerTopic = 34265, kCategoriesTopic = 34266, kCalendarTopic = 34268,
                        kFolderListTopic = 34271, kDatabaseTopic = 34267, kAlbumTopic = 34269, kList2961Topic = 35193;
  // The thumbnail size: one step larger or smaller, or a fixed size.
  static constexpr UINT kLargerThumbs = 5324, kSmallerThumbs = 5325, kSmallThumbs = 35090, kMediumThumbs = 35093,
                        kLargeThumbs = 35094;
  static constexpr int kBrowseHistoryLimit = 20;
  // The folders work was saved to, which the explorer's "Progress" place
  // lists; kept in the user settings.
  static constexpr int kWorkHistoryLimit = 40;
  static constexpr const char* kWorkHistorySection = "WorkHistory";
  // The photo tab's thumbnail-size slider, 0 to 1000 along the size scale.
  static constexpr int kSizeSlider = 6001;
  // The news pane's place in the caption row, and the message by which it
  // hands the main window a web address to open (lParam: a char buffer of
  // new[] that the window frees).
  static constexpr int kNewsLeft = 638, kNewsTop = 1, kNewsWidth = 80, kNewsHeight = 18;
  static constexpr UINT kOpenAddressMessage = 1407;
  // The optimise view of the photo tab, by command and by private message
  // (the topic to open in the low word).
  static constexpr int kOptimizeCommand = 35020;
  static constexpr UINT kOpenPhotoTabMessage = 1263;

  explicit CTessoGUI_Vistorb(CWnd* parent = nullptr);
  ~CTessoGUI_Vistorb() override;

  BOOL OnInitDialog() override;
  UINT GetDialogId() const override { return kTemplateId; }
  const char* GetIniFileName() const override { return "Dialogs\\MainDlg.ini"; }
  void RegisterControls() override;
  UINT GetMainMenuDialogId() const override { return kMainMenuDialogId; }

  void SetAlbumMode(bool on) override;
  bool IsAlbumMode() const override;
  // The destination navigator beside the browser, made once on first need.
  void CreateNavigator();
  IDestinationNavigator* GetDestinationNavigator() const { return m_destination.get(); }
  CWnd* GetDestinationPane() override;
  // The tab, once it holds the navigator and the list area.
  CWnd* GetMainPane() override;
  void CreateListboxes() override;
  CRV_RVTLCBaseListbox* ActivateList(int listId, int mode, bool force) override;
  CRV_RVTLCBaseListbox* GetListbox(int listId) override;
  CRV_RVTLCBaseListbox* GetExplorerList() override;
  void ActivateNextList() override;
  void UpdateSlideshowButton() override;
  // The album's lines follow what the options changed.
  void StartSlideshowDialog() override;
  // The explorer tab follows the active list's state too.
  bool OffersButtonWork(int id) const override;
  // Hiding the monitor stops a running slideshow.
  void ShowVideoMonitorFlag(bool on) override;
  // Whether the navigator's preview topic is open beside the tab's
  // folders or database (never in the optimise view).
  bool IsPreviewOpen() override;
  // The picture panel's preview while the explorer list shows its strip.
  HWND GetTabPreviewWindow() override;
  // The album against the disc it is to be burnt to, and the album
  // panel's lines.
  void UpdateStatusBar() override;
  // Also shows the albums list where it is hidden.
  void CountPlaylistTab() override;
  // 0 audio CD, 1 data CD, 2 data DVD.
  void SetStatusMode(int burnType);
  int GetBurnType() const { return m_burnType; }
  const AlbumCapacity& GetAlbumCapacity() const { return m_capacity; }
  const AlbumStatusRow& GetStatusRow() const { return m_statusRow; }
  void LayoutMainArea() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

  // The navigator's topics: each shows its list in the navigator pane,
  // checks its button and becomes the last topic, which the user's settings
  // keep ("Navigator"/"LastTopic", the list id) for the next window. The
  // explorer topic shows the explorer list and the desktop tree beside it.
  void ShowExplorerTopic();
  virtual void ShowCategories();
  void ShowCalendar();
  // The registered online services' menu under the Online button.
  void ShowOnlineMenu();
  // ---- burning, printing and exporting a list (CTessoGUI_VistorbShare.cpp)
  // The photo manager's export button exports the selection at once, shown
  // pressed while "Export selected..." runs, in place of the main window's
  // export menu.
  void ShowExportMenu() override;
  void CollectAndProcessFiles(int listId, bool all) override { ExportSelection(listId, all); }
  void ShowBurnDialog() override { ChooseBurnSource(); }
  // The selected (or all) files of the explorer, the album or the albums
  // list's focused album to the burning.
  void Burn(int listId, bool all);
  // "Burn CD...": what the lists suggest, asked when it is not the active
  // list.
  void ChooseBurnSource();
  void BurnAlbum();
  // The selected (or all) photos of the list that can be reached.
  void PrintSelection(int listId, bool all, int mode);
  // The chooser's choice in the expert mode, the pictures' export in the
  // easy mode; a selection with videos only as a video show.
  void ExportSelection(int listId, bool all);
  // The selected pictures to a panorama, which is then shown in the
  // explorer and opened.
  void CreatePanorama();
  void ShowNewPanorama(const std::string& path);
  // The selected pictures to the user's graphics program.
  void SendToGraphicsDesigner();
  // 34113: each selected file of the explorer, the album or the database
  // list opens in the companion photo editor, one start per file.
  void EditInCompanionEditor();
  static constexpr UINT kEditInCompanionCommand = 34113;
  static constexpr UINT kCompanionMissingText = 59702, kManyFilesToEditorText = 62393;
  // The selected pictures of the active file list (else the explorer's);
  // false, after saying so, when there is none.
  bool CollectSelectedPictures(CFileInfoArray& pictures);

  void RefreshNewsFeed() override;
  void ShowFolderList();
  void ShowOpenFileList();
  void ShowList2961() override;
  void OpenPlaylistList() override;
  CNavigatorPane& GetNavigatorPane() { return m_navigator; }

  void OnAppModeChanged(CAppModeMgr* manager, eAppMode mode) override;

  // The photo tab above the lists, made when a tab factory is registered.
  void ShowExplorerTab();
  IExplorerTab* GetMainTab() const override { return m_tab.get(); }
  // Destroys the tab; false when there was none.
  bool CloseExplorerTab();
  void OnBrowseTo(CBrowseFileInfo* entry) override;
  CBrowseHistoryList* GetBrowseHistory() override { return &m_browseHistory; }
  CBrowseHistoryList* GetWorkHistory() { return &m_workHistory; }
  CActivityCtrl* GetActivityCtrl() override { return m_tab ? m_tab->GetActivityCtrl() : nullptr; }
  // The thumbnail size moves by `steps` of the size slider's step (or is
  // set to `size` when given); the explorer list's tiles follow.
  void StepThumbnailSize(int steps);
  void SetThumbnailSize(int size);
  void OnThumbSizeChanged();
  // A slider's report (code 4 at the end of a move, 5 while it is dragged).
  void OnSliderScroll(UINT code, int position, int controlId);
  void SetInfoText(int id, const char* text) override;
  CString GetInfoText(int id) override;
  bool IsExplorerTabInMode(int mode) override;
  // The tab's view button shows whether the explorer is in its strip.
  void SwitchView(int mode) override;
  void OnExplorerViewChanged() override;
  // In the strip the tab's slider shows the picture's zoom.
  void OnPictureZoomChanged(double factor) override;

  // A video opened from the explorer waits until the mouse button is up,
  // so that a press that goes on into a drag does not start it.
  static constexpr UINT_PTR kDelayedOpenTimer = 497321342;
  static constexpr UINT kDelayedOpenMs = 300;
  int OnExplorerSelectionPlay() override;
  // Play (the transport's button, the Space key): a focused picture, film
  // or playlist toggles the slideshow (34085), as does no focused item
  // while one runs; everything else plays as the main window's Play does.
  int Play() override;
  // The album list becomes the active list; what waited to open from the
  // explorer is dropped, and an album video waits for the button as well.
  int PlaySelectedPlaylistEntry() override;
  int PlayPlaylistEntryOnListAction() override;
  // A video the tab's preview shows already is not opened a second time.
  int OpenSelectedItem(int listId, int check) override;
  void OnDelayedOpenTimer();
  bool IsDelayedOpenPending() const { return m_delayedOpen; }
  void ResetDelayedOpen() { m_delayedOpen = false; }
  void OnBeforeOpenItem() override { ResetDelayedOpen(); }
  // The tab's optimise view works on the photo it shows: going into it
  // opens the active list's selected photo, and without one stays out
  // (59711). In full screen the view's own optimisation is the one.
  void OnOptimizeModeChanging(bool on, bool* allow) override { OpenSelectionForTab(on, allow); }
  void OpenSelectionForTab(bool doOpen, bool* opened);
  void OnLayoutChanged() override { LayoutMainArea(); }
  void OnExplorerFolderChanged(CExplorerListBox* list) override;
  // A drop changes what the lists hold: what waited to open is dropped.
  LRESULT OnListDropExternal(WPARAM wParam, CRV_RVTLCDropContainer* container) override;
  LRESULT OnListDrop(WPARAM wParam, CRV_RVTLCDropContainer* container) override;

 protected:
  void OnDestroyWindow() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  CRV_RVTLCBaseListbox* ShowInNavigator(int listId, int mode, bool force);
  void ShowTopic(int listId);
  void CreateTopicButtons();
  // Opens the topic the user had open last (the desktop tree the first time).
  void RestoreTopic();

  void AttachTabToList();
  void OnAlbumToggle();
  void RegisterViewShareCommands();
  // The button shows checked while the command runs.
  void RunPressed(int button, UINT command);
  // The tab's own view shows the engine's pictures (its optimise view or
  // the preview topic beside it), so the monitor takes nothing from it.
  bool IsTabShowingOutput();

  std::unique_ptr<IDestinationNavigator> m_destination;
  // Kept here until the burn manager is part of the program.
  int m_burnType = AlbumCapacity::kDataCd;
  AlbumCapacity m_capacity;
  AlbumStatusRow m_statusRow;
  bool m_listeningToModes = false;
  CBrowseHistoryList m_browseHistory;
  CBrowseHistoryList m_workHistory;
  std::unique_ptr<IExplorerTab> m_tab;
  // The tab lays out the navigator and the list area in its own splitter.
  bool m_tabHostsPanes = false;
  // The topic the user's settings hold, 0 before the window restores it.
  int m_storedTopic = 0;
  CNavigatorPane m_navigator;
  CNavigatorSelection m_navigatorSelection{*this};
  std::unique_ptr<INewsFeedPane> m_newsPane;
  CWnd* m_newsWindow = nullptr;
  bool m_delayedOpen = false;
};

// The process-wide album-mode flag.
bool IsAlbumModeOn();
// The list id of the navigator topic shown last in this run (0 for none);
// it outlives the window, which is made anew for each mode.
int GetLastNavigatorTopic();
