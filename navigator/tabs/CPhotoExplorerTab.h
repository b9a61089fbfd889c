#pragma once
// The photo manager's explorer tab: the explorer tab's tools plus the
// picture tools (rotate, delete, previous and next, fit and 1:1, the
// thumbnail size buttons and menu), the folder and database buttons, the
// document lines (the folder's title, the status line over the selection
// and the sort order) and the background-activity indicator, which it
// offers to the work started from it and from the main window.

#include <memory>

#include "app/mode/IAppModeMgr.h"
#include "foundation/listeners/CListenerAccu.h"
#include "mainwnd/window/IExplorerTab.h"
#include "navigator/tabs/CExplorerTab.h"
#include "skin/controls/fader/CRV_FaderListener.h"
#include "skin/core/dialogs/CRV_BeautyDialogDesignerListener.h"
#include "skin/treelist/CRV_RVTLCBaseListboxListener.h"
#include "ui/activity/CActivityCtrl.h"
#include "ui/activity/IActivityCtrlFactory.h"

class CKDTNavigator;
class CRV_Menu;
class CSetupPlaylist;

class CPhotoExplorerTab : public CExplorerTab,
                          public IExplorerTab,
                          public IActivityCtrlFactory,
                          public CRV_BeautyDialogDesignerListener,
                          public CRV_RVTLCBaseListboxListener,
                          public CRV_FaderListener,
                          public IAppModeMgr {
 public:
  static constexpr UINT kTemplateId = 32592;
  static constexpr UINT kRotateLeft = 5998, kRotateRight = 5999, kDelete = 6000, kPrevious = 5997, kNext = 5996,
                        kFit = 5601, kActualSize = 5602, kLarger = 5324, kSmaller = 5325, kFolderButton = 5322,
                        kDatabaseButton = 5323, kSizeMenu = 62368, kActivityId = 6441, kSizeSlider = 6001,
                        kOptimizeButton = 35020, kAddToAlbum = 6055;
  // The size slider runs over thousandths of the size unit's slider scale.
  static constexpr long kSliderScale = 1000;
  // The document lines.
  static constexpr UINT kTitleLine = 4363, kStatusLine = 6083, kSortLine = 6084;
  static constexpr UINT kSmallThumbs = 35090, kMediumThumbs = 35093, kLargeThumbs = 35094;
  // The size button's menus: the thumbnail sizes, in the strip the zoom.
  static constexpr UINT kThumbSizeMenuId = 1012, kZoomMenuId = 968;
  static constexpr UINT kFitToListCommand = 35091, kZoomFitCommand = 34283, kZoomOneToOneCommand = 34281,
                        kStretchSmallCommand = 35011;
  // The rest of the zoom menu, and the picture windows' zoom keys, which
  // reach the tab as they do the full-screen bar.
  static constexpr UINT kZoom2To1Command = 34284, kZoom1To2Command = 34282, kFitToWidthCommand = 34293,
                        kFitToHeightCommand = 34294, kZoomPixelKey = 3239, kZoomInKey = 3241, kZoomOutKey = 3242,
                        kZoomFitKey = 3243;
  static constexpr int kThumbnailView = 2, kPlainThumbnailView = 3, kStripView = 4;
  // The easy mode's order: by name, rising.
  static constexpr int kEasySortColumn = 1;
  // The key of the skin's mode file that lists the controls only the
  // expert mode shows.
  static constexpr const char* kModeControlsKey = "PhotoExplorer";
  static constexpr const char* kActivityName = "IDC_BACKGROUND_ACTIVITY";
  static constexpr const char* kNavigatorPlaceName = "IDC_DUMMY_NAVIGATOR";
  static constexpr const char* kActivityIni = "BgActCtrl.ini";
  // The title's symbols side by side, one square frame each, in the skin.
  static constexpr const char* kPlaceIconsFile = "PlaceIcons.bmp";
  static constexpr int kPlaceIconCount = 6;

  CPhotoExplorerTab(IBrowseHistoryListener& history, CWnd* parent);
  ~CPhotoExplorerTab() override;

  void RegisterControls() override;
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  int GetStartMode() override;
  void SetMode(int mode) override;
  // The side the user chose (0 folders, 1 the database), which the
  // Folder and Database buttons show at the next start.
  int GetModeToStore() const override { return m_side; }
  // The navigator's own width is the one kept, not the optimise view's.
  bool OnExitSkinDialog() override;

  // IExplorerTab
  CWnd* GetWindow() override { return this; }
  int GetStripHeight() override;
  bool HostPanes(CWnd* navigator, CWnd* lists) override;
  int GetOptimizeColumnWidth() override { return m_optimizeWidth; }
  void AttachExplorerList(CExplorerListBox* list) override;
  void UpdateHistoryButtons() override { CExplorerTab::UpdateHistoryButtons(); }
  bool ChangeFolder(const char* path) override { return CExplorerTab::ChangeFolder(path); }
  bool GoToHistoryEntry(CBrowseFileInfo* entry) override { return CExplorerTab::GoToHistoryEntry(entry); }
  int GetMode() override { return CExplorerTab::GetMode(); }
  void OnThumbSizeChanged() override;
  void ShowPictureZoom(int position) override;
  // The toggle follows the album panel; "To album" stands while the panel,
  // which has its own, is closed.
  void ShowDestinationState(bool shown) override;
  CActivityCtrl* GetActivityCtrl() override;
  void SetPathText(const char* text) override { CExplorerTab::SetPathText(text); }
  CString GetPathText() override { return CExplorerTab::GetPathText(); }
  void OnViewChanged() override { ShowViewState(); }
  // The history buttons, the status line and the copy buttons anew.
  void Refresh() override;
  // The view button: the strip (one picture large above it) and back to
  // the view the list had before.
  void OnViewButton() override;

  // The main window opens the explorer's current item: its listeners hear
  // of it first.
  void OnOpenCurrentItem() override;

  void OnDirectoryChanged(CExplorerListBox* list, CBrowseFileInfo* previous) override;
  void OnSortChanged(CExplorerListBox* list) override;
  // A selected row that goes changes what the status line sums.
  void OnItemDeleted(CExplorerListBox* list, BOOL wasSelected) override;
  bool OnListSelectionChanged(const CRV_Sender& sender, int cause) override;
  // A row selected or deselected in code: the status line follows once
  // the change is done (a range or a whole folder changes row by row).
  bool OnListItemSelectionChanged(const CRV_Sender& sender, CRV_RVTLCViewItem* item, bool select,
                                  bool extend) override;
  // The size slider moved: the main window sizes the thumbnails.
  void OnFaderPosChanged(const CRV_Sender& sender, long position, int horizontal) override;

  void OnCreateUnknownWindow(const CRV_Sender& sender, const std::string& name, const std::string& templateName,
                             const RECT& position, bool create, CWnd** window, int* id,
                             CRVControlTemplateCacheEntry* templateFile) override;
  void OnDestroyUnknownObject(const CRV_Sender& sender, const std::string& name, const RECT& position,
                              bool create) override;

  // Easy: the plain thumbnails (outside the optimise view) in name order;
  // expert: "To album" again unless the album panel was open; then the
  // mode file's controls stand in expert mode only.
  void OnAppModeChanged(CAppModeMgr* manager, eAppMode mode) override;

  // The optimise view: the photo navigator in place of the navigator and
  // the explorer list in its strip. Unless `force`, the listeners may
  // refuse the change.
  void SetOptimizeMode(bool on, bool force);
  // The album's picture on show, selected in the explorer list when the
  // list shows it.
  void ShowPlaylistInExplorer(CSetupPlaylist& playlist);
  bool IsOptimizeMode() override { return m_optimize; }
  void ToggleOptimizeMode() override { SetOptimizeMode(!m_optimize, false); }
  void ShowOptimizeView(int topic) override;
  // Made on first use of the optimise view.
  CKDTNavigator* GetPhotoNavigator() const { return m_photoNavigator.get(); }
  CListenerAccu<IPhotoExplorerTabListener>& GetTabListeners() { return m_tabListeners; }

  // The document lines anew from the list.
  void UpdateTitle();
  void UpdateStatusLine();
  void UpdateSortText();
  CRV_Fader* GetSizeSlider() const;
  // The view button is checked while the explorer list shows its strip.
  void ShowViewState();
  // The size button's menu into `menu`: in the strip the zoom, else the
  // thumbnail sizes, each with its option checked and what nothing carries
  // out greyed; false when its resource is missing.
  bool BuildSizeMenu(CRV_Menu& menu);

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  static constexpr UINT kStatusLineMessage = WM_APP + 0x140;
  void SetUpSizeSlider();
  // The skin's symbols at the title line's left, the text beside them.
  void SetUpTitleIcon();
  void ShowTitleIcon(int index);
  void ShowSizeMenu();
  // The picture above the strip at a menu's zoom, fitted along one side or
  // a step larger or smaller; the slider follows. Nothing outside the
  // strip, where no picture shows.
  void ZoomStripPicture(UINT command);

  bool EnsurePhotoNavigator();
  // The navigator beside the tab shows the side its button chose: the
  // folder tree, or the database's own topic where the mode offers one.
  void ShowNavigatorSide(bool database);
  void SwitchListView(int view);
  // The photo at the list's caret above the strip.
  void ShowCaretPhoto();

  std::unique_ptr<CActivityCtrl> m_activity;
  std::unique_ptr<CKDTNavigator> m_photoNavigator;
  // The parent window when it listens to the tab.
  CListenerAccu<IPhotoExplorerTabListener> m_tabListeners;
  bool m_optimize = false;
  // The slider is being set from the size: no report back.
  bool m_settingSlider = false;
  bool m_statusLinePending = false;
  bool m_listeningToModes = false;
  // The base takes mode 0 as 1, so the chosen button is kept here.
  int m_side = 0;
  // The view the strip returns to.
  int m_savedViewType = kThumbnailView;
  int m_optimizeWidth = 280;
  // The navigator's width before the optimise view widened it; 0 outside.
  int m_browsingWidth = 0;
};
