/*
 * Runs the photo layout of the explorer tab: it keeps the title, status and sort lines in step
 * with the explorer list, offers the thumbnail and zoom controls, and switches between browsing
 * and an optimise view. Button and menu commands meet in OnCommand, which sends some on to the
 * main window and carries out the rest. SetOptimizeMode is the one place where the optimise state
 * changes; it moves the list view, the splitter width and the navigator pane's overlay together
 * and then tells the tab's listeners. The list, the skin's dialog designer, the size slider and
 * the application mode call back into the tab, so the destructor takes it off each of them. Most
 * updates tolerate a missing window, list or main window by doing nothing.
 */
#include "navigator/tabs/CPhotoExplorerTab.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "browser/explorer/CExplorerListBox.h"
#include "browser/items/CYVTessoItem.h"
#include "browser/lists/CGroupedSortBase.h"
#include "browser/stores/CBFISimple.h"
#include "files/model/CFileInfo.h"
#include "app/mode/CAppModeMgr.h"
#include "browser/explorer/IExplorerThumbnailFit.h"
#include "foundation/config/CConfigurationManager.h"
#include "foundation/ini/CRVIniFile.h"
#include "foundation/usage/CCRMInt.h"
#include "foundation/usage/NamedUsageCounter.h"
#include "gfx/dib/CRV_DIB.h"
#include "mainwnd/controller/CTessoMain.h"
#include "app/events/MainWindowMessages.h"
#include "app/skin/MenuSkin.h"
#include "app/skin/SurfaceIni.h"
#include "mainwnd/window/CExplorerActivation.h"
#include "mainwnd/window/CKestruneDlg.h"
#include "mainwnd/window/CTessoGUI_Vistorb.h"
#include "playback/player/IPictureView.h"
#include "mainwnd/window/ISourceNavigator.h"
#include "navigator/optimize/CKDTNavigator.h"
#include "navigator/tabs/TabStatusLine.h"
#include "playback/playlist/CSetupPlaylist.h"
#include "platform/kernel/Time.h"
#include "platform/user/User.h"
#include "skin/controls/fader/CRV_Fader.h"
#include "skin/controls/label/CRV_Static.h"
#include "skin/core/menus/CRV_Menu.h"
#include "skin/treelist/CRV_RVTLCView.h"
#include "thumbs/thumbnail/CThumbSizeUnit.h"
#include "video/fullscreen/FullscreenZoom.h"

namespace {

constexpr unsigned kUsageCategory = 9;
constexpr unsigned kPhotoFxCategory = 21;

struct PhotoExplorerTabNamedControl {
  const char* name;
  UINT id;
};

// RegisterControls walks this table, so a skin control reaches OnCommand under its id here. A
// button added to the skin needs a row in this table and a branch in OnCommand or an entry among
// the forwarded commands.
constexpr PhotoExplorerTabNamedControl kPhotoControls[] = {
    {"IDC_PHOTOFX_ROTATE_LEFT", CPhotoExplorerTab::kRotateLeft},
    {"IDC_PHOTOFX_ROTATE_RIGHT", CPhotoExplorerTab::kRotateRight},
    {"IDC_FILELIST_CLEAR", CPhotoExplorerTab::kDelete},
    {"IDC_PHOTOFX_MOVE_PREV", CPhotoExplorerTab::kPrevious},
    {"IDC_PHOTOFX_MOVE_NEXT", CPhotoExplorerTab::kNext},
    {"IDC_TOOLBAR_FIT_IMAGE", CPhotoExplorerTab::kFit},
    {"IDC_TOOLBAR_SIZE_IMAGE", CPhotoExplorerTab::kActualSize},
    {"IDC_TOOLBAR_FILES_THUMB_INC", CPhotoExplorerTab::kLarger},
    {"IDC_TOOLBAR_FILES_THUMB_DEC", CPhotoExplorerTab::kSmaller},
    {"IDC_BTN_EXPLORER", CPhotoExplorerTab::kFolderButton},
    {"IDC_BTN_DATABASE", CPhotoExplorerTab::kDatabaseButton},
    {"IDC_FADER_MENU_DOWN", CPhotoExplorerTab::kSizeMenu},
    {"IDC_THUMBSIZE_FADER", CPhotoExplorerTab::kSizeSlider},
    {"IDC_DOC_TITLE", CPhotoExplorerTab::kTitleLine},
    {"IDC_DOC_STATUS", CPhotoExplorerTab::kStatusLine},
    {"IDC_DOC_SORT", CPhotoExplorerTab::kSortLine},
    {"ID_EDIT_PHOTOFX", CPhotoExplorerTab::kOptimizeButton},
    {"IDC_BTN_ADD_TO_PLAYLIST", CPhotoExplorerTab::kAddToAlbum},
};

// Looked up on each use and not cached, because the pane belongs to the main window. Null when the
// main window is of another class or the pane has no window yet, so each caller has to test the
// result.
CNavigatorPane* NavigatorPane() {
  auto* window = dynamic_cast<CTessoGUI_Vistorb*>(CKestruneDlg::GetMainDlg());
  return window && window->GetNavigatorPane().GetSafeHwnd() ? &window->GetNavigatorPane() : nullptr;
}

// The commands the tab's buttons hand to the main window as they are.
constexpr UINT kPhotoExplorerTabForwarded[] = {
    CPhotoExplorerTab::kRotateLeft, CPhotoExplorerTab::kRotateRight, CPhotoExplorerTab::kDelete,
    CPhotoExplorerTab::kPrevious,   CPhotoExplorerTab::kNext,        CPhotoExplorerTab::kFit,
    CPhotoExplorerTab::kActualSize, CPhotoExplorerTab::kLarger,      CPhotoExplorerTab::kSmaller,
    CExplorerTab::kCopyAll,         CExplorerTab::kCopySelection,    CExplorerTab::kRipAll,
    CExplorerTab::kRipSelection,    CPhotoExplorerTab::kSmallThumbs, CPhotoExplorerTab::kMediumThumbs,
    CPhotoExplorerTab::kLargeThumbs, CPhotoExplorerTab::kStretchSmallCommand,
};

// OnCommand asks this before its switch, so an id in the forwarded table never reaches a case
// there.
bool IsForwarded(UINT id) {
  for (UINT forwarded : kPhotoExplorerTabForwarded)
    if (forwarded == id) return true;
  return false;
}

// The size menu's commands that the tab or the main window carries out.
bool IsSizeMenuCommand(UINT id) {
  // BuildSizeMenu greys each command that is not in this list. A new size command therefore has to
  // be added here as well as handled in OnCommand or forwarded, or it stays greyed.
  for (UINT served : {CPhotoExplorerTab::kSmallThumbs, CPhotoExplorerTab::kMediumThumbs,
                      CPhotoExplorerTab::kLargeThumbs, CPhotoExplorerTab::kFitToListCommand,
                      CPhotoExplorerTab::kZoomFitCommand, CPhotoExplorerTab::kZoomOneToOneCommand,
                      CPhotoExplorerTab::kZoom2To1Command, CPhotoExplorerTab::kZoom1To2Command,
                      CPhotoExplorerTab::kFitToWidthCommand, CPhotoExplorerTab::kFitToHeightCommand,
                      CPhotoExplorerTab::kStretchSmallCommand})
    if (served == id) return true;
  return false;
}

// The record's own date wins; the creation time in local time is the second choice. With neither,
// the result is empty, so the status line gets no invented date.
std::optional<SYSTEMTIME> DateOf(CFileInfo* record) {
  if (const SYSTEMTIME* tagged = record->GetDate()) return *tagged;
  if (!record->HasCreationTime()) return std::nullopt;
  SYSTEMTIME local{};
  record->GetCreationTimeLocal(local);
  return local;
}

}  // namespace

// The parent becomes a layout listener only if it implements that interface. The designer
// registration belongs here, before the dialog is created, because the callbacks at the end give
// the splitter its place and make the activity control while the skin is being built. A width that
// is missing or not positive in the surface settings leaves the member's default.
CPhotoExplorerTab::CPhotoExplorerTab(IBrowseHistoryListener& history, CWnd* parent)
    : CExplorerTab(history, parent, 0, kTemplateId) {
  if (auto* listener = dynamic_cast<IPhotoExplorerTabListener*>(parent)) m_tabListeners.AddListener(listener);
  CRV_BeautyDialogDesigner::RegisterListener(static_cast<CRV_BeautyDialogDesignerListener*>(this), 0);
  int width[4] = {};
  if (GetSurfaceInts("TAB_EXPLORER", "TAB_EXPLORER_OPTI_MIN_WIDTH", width) && width[0] > 0) m_optimizeWidth = width[0];
}

CPhotoExplorerTab::~CPhotoExplorerTab() {
  // The flag is set in OnInitDialog, so a tab whose dialog was never initialised skips this.
  // HasInstance keeps the destructor from creating the mode manager again during shutdown.
  if (m_listeningToModes && CAppModeMgr::HasInstance()) CAppModeMgr::GetInstance()->RemoveListener(this);
  if (m_photoNavigator) {
    // The pane holds a bare pointer to the overlay. It has to let go before the navigator is
    // destroyed, or it would be left pointing at a deleted window; an overlay that someone else
    // put there is left alone.
    if (CNavigatorPane* pane = NavigatorPane(); pane && pane->GetOverlay() == m_photoNavigator.get())
      pane->ShowOverlay(nullptr);
    if (m_photoNavigator->GetSafeHwnd()) m_photoNavigator->DestroyWindow();
    m_photoNavigator.reset();
  }
  // Attaching null takes the tab off the list's listeners, since the list can outlive the tab.
  AttachExplorerList(nullptr);
  CRV_BeautyDialogDesigner::UnregisterListener(static_cast<CRV_BeautyDialogDesignerListener*>(this));
  if (CRV_Fader* slider = GetSizeSlider()) slider->CRV_FaderListenerAccu::UnregisterListener(static_cast<CRV_FaderListener*>(this));
  if (m_activity && m_activity->GetSafeHwnd()) m_activity->DestroyWindow();
}

void CPhotoExplorerTab::RegisterControls() {
  // The base registers the tools common to explorer tabs first; the photo controls are added to
  // them with this tab as their target.
  CExplorerTab::RegisterControls();
  for (const PhotoExplorerTabNamedControl& control : kPhotoControls)
    RegisterControl(control.name, static_cast<int>(control.id), nullptr, this);
}

// The slider and the title icon need the controls that the base call creates, so that call comes
// first. The current mode is applied by a direct call at the end, so the tab starts in the right
// layout without waiting for a mode change.
BOOL CPhotoExplorerTab::OnInitDialog() {
  CExplorerTab::OnInitDialog();
  SetUpSizeSlider();
  SetUpTitleIcon();
  UpdateTitle();
  UpdateStatusLine();
  UpdateSortText();
  CAppModeMgr* modes = CAppModeMgr::GetInstance();
  modes->AddListener(this);
  m_listeningToModes = true;
  OnAppModeChanged(modes, modes->GetMode());
  return TRUE;
}

void CPhotoExplorerTab::OnAppModeChanged(CAppModeMgr* manager, eAppMode mode) {
  if (!GetSafeHwnd() || !manager) return;
  // Every mode but expert takes the easy branch.
  const bool easy = mode != eAppModeExpert;
  if (easy) {
    if (CExplorerListBox* list = GetExplorerList()) {
      // While the optimise view is on, the list has to stay a strip, so the plain thumbnails are
      // not forced on it.
      if (!m_optimize) SwitchListView(kPlainThumbnailView);
      list->SetSortColumn(kEasySortColumn, false);
      // The new tiles keep the list's last row in view; a list without a
      // caret shows its first rows, as a folder opened does.
      if (!list->GetCaretItem())
        if (CRV_RVTLCViewItem* first = list->GetFirstChildItem(nullptr)) list->EnsureItemVisible(first);
    }
  } else {
    // The album panel, while open, has its own button.
    CKestruneDlg* main = CKestruneDlg::GetMainDlg();
    if (CWnd* button = GetDlgItem(static_cast<int>(kAddToAlbum)); button && !(main && main->IsAlbumMode()))
      button->ShowWindow(SW_SHOW);
  }
  std::vector<int> ids;
  // The manager names the controls that belong to expert mode only: they are hidden in easy mode
  // and shown again in expert mode. Ids without a control in this skin are passed over.
  manager->GetModeIdList(kModeControlsKey, ids);
  for (int id : ids)
    if (CWnd* control = GetDlgItem(id)) control->ShowWindow(easy ? SW_HIDE : SW_SHOW);
}

// The constructor gives the base a fixed 0, so the side to start on comes from the stored value
// that SetMode writes.
int CPhotoExplorerTab::GetStartMode() { return LoadStoredMode(); }

bool CPhotoExplorerTab::OnExitSkinDialog() {
  // The browsing width is put back before the base's exit code runs, so that code finds the user's
  // width in the splitter and not the optimise view's. Zero means that no width is being kept.
  if (m_browsingWidth > 0 && GetSplitterFrame().GetSafeHwnd()) GetSplitterFrame().SetPaneSize(0, m_browsingWidth);
  m_browsingWidth = 0;
  return CExplorerTab::OnExitSkinDialog();
}

// Choosing a side first leaves the optimise view by force, so listeners cannot refuse it. The base
// takes mode 0 as 1, which is why the side is kept separately in m_side: 0 stays 0 and any other
// value becomes 1. If the optimise view was on, the listeners hear OnLayoutChanged twice, once
// from each method.
void CPhotoExplorerTab::SetMode(int mode) {
  SetOptimizeMode(false, true);
  CExplorerTab::SetMode(mode);
  m_side = mode == 0 ? 0 : 1;
  CheckUniButtonItem(static_cast<int>(kFolderButton), m_side == 0, TRUE);
  CheckUniButtonItem(static_cast<int>(kDatabaseButton), m_side != 0, TRUE);
  StoreMode(m_side);
  m_tabListeners.ForEachLocked([](IPhotoExplorerTabListener* listener) { listener->OnLayoutChanged(); });
}

// Creates the optimise navigator on first need and reuses it while its window lives. The member is
// set only after Create succeeds, so a failure discards the new object and returns false.
bool CPhotoExplorerTab::EnsurePhotoNavigator() {
  if (m_photoNavigator && m_photoNavigator->GetSafeHwnd()) return true;
  CNavigatorPane* pane = NavigatorPane();
  if (!pane) return false;
  auto navigator = std::make_unique<CKDTNavigator>(pane);
  // Its parts are laid out for the pane from the start: a short first
  // layout would close the topics that do not fit.
  RECT client{};
  pane->GetClientRect(&client);
  navigator->SetInitialRect(client);
  if (!navigator->Create(CNavigator::kDialogId, pane)) return false;
  // Kept hidden until SetOptimizeMode hands it to the pane with ShowOverlay.
  navigator->ShowWindow(SW_HIDE);
  // The action runs from within the navigator. Capturing the tab is sound because the tab owns the
  // navigator and destroys it first, and SetOptimizeMode merely takes it off the pane, so it
  // survives its own close action.
  navigator->SetCloseAction([this] { SetOptimizeMode(false, true); });
  m_photoNavigator = std::move(navigator);
  return true;
}

// Moves the navigator to the chosen side; SetMode only sets the buttons and the stored value, so
// OnCommand calls both.
void CPhotoExplorerTab::ShowNavigatorSide(bool database) {
  if (!database) {
    // The main window's Explorer topic: the tree beside the explorer list.
    if (CKestruneDlg* main = CKestruneDlg::GetMainDlg())
      main->SendMessage(WM_COMMAND, MAKEWPARAM(CTessoGUI_Vistorb::kExplorerTopic, 0), 0);
    return;
  }
  // The pane's own topic buttons have no database side; a navigator opens
  // the topic that shows the database's list.
  CNavigatorPane* pane = NavigatorPane();
  if (ISourceNavigator* navigator = pane ? pane->GetNavigator() : nullptr)
    navigator->ActivateList(CTessoMain::kDatabaseList, 0, 1);
}

void CPhotoExplorerTab::ShowOptimizeView(int topic) {
  // Not forced, so a listener may refuse; that is why m_optimize is tested again before the topic
  // is opened. When the view is already on, this call returns at once and only the topic changes.
  // Topic 0 leaves the navigator's topic as it is.
  SetOptimizeMode(true, false);
  if (m_optimize && topic != 0 && m_photoNavigator) m_photoNavigator->OpenTopic(topic, true);
}

void CPhotoExplorerTab::ShowCaretPhoto() {
  CExplorerListBox* list = GetExplorerList();
  auto* row = list ? dynamic_cast<CYVTessoItem*>(list->GetCaretItem()) : nullptr;
  // The parent-folder row counts as no photo, and a folder is turned away by the next test, so
  // entering the optimise view on either one opens nothing.
  CFileInfo* record = row && !row->IsParentDirEntry() ? row->GetFileInfo(TRUE) : nullptr;
  if (!record || record->IsFolder()) return;
  // The strip, entered on the way here, may show the photo already.
  if (IPictureView* view = GetPictureView(); view && record->GetPath() && view->GetShownPicture() == record->GetPath())
    return;
  OpenExplorerItem();
}

void CPhotoExplorerTab::SwitchListView(int view) {
  CExplorerListBox* list = GetExplorerList();
  // Returning early for the current view spares the main window a needless new layout.
  if (!list || list->GetViewType() == view) return;
  // The main window lays its area out for the list it shows; the explorer
  // list behind another (the database list, which refuses miniatures)
  // switches by itself.
  CKestruneDlg* main = CKestruneDlg::GetMainDlg();
  if (main && main->GetListArea().GetCurrentListId() == kExplorerListId)
    main->SwitchView(view);
  else
    list->SetViewType(view);
}

// Checks come first and changes after: the listeners may refuse, then the navigator must exist,
// and only then do the state, splitter, list view, overlay and button follow. Asking for the state
// already held does nothing, which also ends a repeated call that arrives during the switch.
void CPhotoExplorerTab::SetOptimizeMode(bool on, bool force) {
  if (on == m_optimize) return;
  // The album's side has no strip of its own: the explorer list shows
  // the photo.
  if (on && CTessoMain::HasInstance() && CTessoMain::GetInstance()->GetActiveListId() == CTessoMain::kAlbumList) {
    CTessoMain& controller = *CTessoMain::GetInstance();
    // The explorer list is made the active one before the album's picture is selected in it, so
    // that the steps below act on the list that will show the strip.
    controller.SetActiveListId(CTessoMain::kExplorerList);
    if (auto* album = dynamic_cast<CSetupPlaylist*>(controller.GetSetupPlaylist(CTessoMain::kAlbumList)))
      ShowPlaylistInExplorer(*album);
  }
  const bool easy = CAppModeMgr::HasInstance() && CAppModeMgr::GetInstance()->GetMode() == eAppModeEasy;
  // Without force each listener may clear the one shared flag, and a single refusal is enough.
  // Callers that must succeed, such as SetMode and the navigator's close action, pass force.
  if (!force) {
    bool allow = true;
    m_tabListeners.ForEachLocked(
        [&](IPhotoExplorerTabListener* listener) { listener->OnOptimizeModeChanging(on, &allow); });
    if (!allow) {
      // A toggle may have checked itself on the click, so after a refusal the button is set back
      // to the real state.
      if (GetSafeHwnd()) CheckUniButtonItem(static_cast<int>(kOptimizeButton), m_optimize, TRUE);
      if (easy) SwitchListView(kThumbnailView);
      return;
    }
  }
  if (on && !EnsurePhotoNavigator()) {
    if (GetSafeHwnd()) CheckUniButtonItem(static_cast<int>(kOptimizeButton), FALSE, TRUE);
    return;
  }
  // Set before the views change, so that any call coming back during the switch already sees the
  // new state.
  m_optimize = on;
  CNavigatorPane* pane = NavigatorPane();
  // The optimise view's panels want their own width; the navigator takes
  // its own again after it.
  if (CRvSplitter& splitter = GetSplitterFrame().GetSplitter(); HasPanes() && splitter.GetSafeHwnd()) {
    // Only the current width is used; the splitter reports the minimum along with it. For example,
    // a navigator 260 wide is remembered as 260, widened or narrowed to m_optimizeWidth, and set
    // to 260 again on leaving, after which the kept width returns to 0.
    int current = 0, minimum = 0;
    splitter.GetPaneInfo(0, current, minimum);
    if (on) {
      m_browsingWidth = current;
      GetSplitterFrame().SetPaneSize(0, m_optimizeWidth);
    } else if (m_browsingWidth > 0) {
      GetSplitterFrame().SetPaneSize(0, m_browsingWidth);
      m_browsingWidth = 0;
    }
  }
  if (on) {
    // A strip is not kept as the view to return to, because leaving the optimise view would then
    // seem to change nothing.
    if (CExplorerListBox* list = GetExplorerList(); list && list->GetViewType() != kStripView)
      m_savedViewType = list->GetViewType();
    SwitchListView(kStripView);
    // Comes after the switch to the strip, since the switch may already show the photo and
    // ShowCaretPhoto then avoids opening it a second time.
    ShowCaretPhoto();
    if (pane) pane->ShowOverlay(m_photoNavigator.get());
    ++NamedUsageCounter(kPhotoFxCategory, "OptimizeEmbedded");
  } else {
    // Cleared only if the overlay is still this tab's navigator, so another overlay is not removed
    // by mistake.
    if (pane && pane->GetOverlay() == m_photoNavigator.get()) pane->ShowOverlay(nullptr);
    // Easy mode goes back to thumbnails whatever was kept. Otherwise the kept view returns, with
    // thumbnails in place of a kept strip.
    SwitchListView(easy ? kThumbnailView : (m_savedViewType == kStripView ? kThumbnailView : m_savedViewType));
  }
  if (GetSafeHwnd()) {
    CheckUniButtonItem(static_cast<int>(kOptimizeButton), m_optimize, TRUE);
    ShowViewState();
  }
  m_tabListeners.ForEachLocked([](IPhotoExplorerTabListener* listener) { listener->OnLayoutChanged(); });
}

void CPhotoExplorerTab::ShowPlaylistInExplorer(CSetupPlaylist& playlist) {
  // A playlist's slots 0 and 1 are its songs; slot 2 the picture on show.
  constexpr int kVisualSlot = 2;
  CExplorerListBox* list = GetExplorerList();
  CFileInfo* entry = list ? playlist.GetFileInfo(playlist.GetSlotEntry(kVisualSlot), TRUE) : nullptr;
  // An entry of another folder than the one shown stays where it is.
  if (entry) list->SelectItemByPath(entry->GetPath(), true, false, nullptr, true);
  // The title names the album's folder, with the album's symbol.
  const CFileInfo* own = playlist.GetOwnFileInfo();
  CString folder = own && own->GetPath() ? own->GetPath() : "";
  // Cuts the playlist's own path after its last backslash: for "C:\Albums\Trip.m3u" the position
  // is 9, and the first 10 characters give "C:\Albums\". A path without a backslash leaves title
  // and icon as they are.
  const int cut = folder.ReverseFind('\\');
  if (cut < 0) return;
  SetLine(kTitleLine, folder.Left(cut + 1));
  ShowTitleIcon(tabstatus::TitleIcon(CTessoMain::kAlbumList));
}

void CPhotoExplorerTab::OnOpenCurrentItem() {
  m_tabListeners.ForEachLocked([](IPhotoExplorerTabListener* listener) { listener->OnBeforeOpenItem(); });
}


int CPhotoExplorerTab::GetStripHeight() {
  int values[4] = {};
  // Only the first value counts; a missing, zero or negative one gives the fixed height below.
  if (GetSurfaceInts("TAB_EXPLORER", "TAB_EXPLORER_STRIP_HEIGHT", values) && values[0] > 0) return values[0];
  return 78;
}

// True means that at least one pane now sits in the tab's splitter. False comes back when the tab
// or splitter has no window, or when both panes are null.
bool CPhotoExplorerTab::HostPanes(CWnd* navigator, CWnd* lists) {
  if (!GetSafeHwnd() || !GetSplitterFrame().GetSafeHwnd()) return false;
  SetPanes(navigator, lists);
  return HasPanes();
}

void CPhotoExplorerTab::AttachExplorerList(CExplorerListBox* list) {
  if (CExplorerListBox* old = GetExplorerList(); old && old != list)
    old->UnregisterListener(static_cast<CRV_RVTLCBaseListboxListener*>(this));
  // Compared before SetExplorerList replaces the pointer; afterwards the two would be equal.
  // Attaching the same list again therefore neither registers the tab twice nor resets the view
  // and order.
  const bool changed = list != GetExplorerList();
  SetExplorerList(list);
  if (list && changed) {
    list->RegisterListener(static_cast<CRV_RVTLCBaseListboxListener*>(this), 0);
    // A new list takes the mode's view and order as the first did.
    if (m_listeningToModes && CAppModeMgr::HasInstance())
      OnAppModeChanged(CAppModeMgr::GetInstance(), CAppModeMgr::GetInstance()->GetMode());
  }
  ShowViewState();
  UpdateTitle();
  UpdateStatusLine();
  UpdateSortText();
}

// Null before the window exists, after it is gone, or when the skin has another kind of control
// under this id. The callers treat all of these as having no slider.
CRV_Fader* CPhotoExplorerTab::GetSizeSlider() const {
  return GetSafeHwnd() ? dynamic_cast<CRV_Fader*>(GetDlgItem(static_cast<int>(kSizeSlider))) : nullptr;
}

void CPhotoExplorerTab::SetUpSizeSlider() {
  CRV_Fader* slider = GetSizeSlider();
  if (!slider) return;
  slider->CRV_FaderListenerAccu::RegisterListener(static_cast<CRV_FaderListener*>(this), 0);
  const CThumbSizeUnit& unit = CThumbSizeUnit::Instance();
  // The slider counts in whole steps while the size unit gives a floating-point position, so each
  // value is multiplied by kSliderScale and rounded. The third argument is the default size's
  // position.
  slider->SetRange(0, kSliderScale, std::lround(kSliderScale * unit.GetDefaultSliderPos()));
  OnThumbSizeChanged();
}

void CPhotoExplorerTab::OnThumbSizeChanged() {
  CRV_Fader* slider = GetSizeSlider();
  // A drag in progress owns the thumb.
  if (!slider || slider->IsDragging()) return;
  const CThumbSizeUnit& unit = CThumbSizeUnit::Instance();
  // Setting the value may notify this tab. The flag makes OnFaderPosChanged ignore that, or the
  // tab's own update would go to the main window as if the user had moved the slider. The step
  // below is at least 1: a product of 0.3 rounds to 0 and is raised to 1, so paging still moves.
  m_settingSlider = true;
  // A page of the track is one step of the size, as "+" and "-" make it.
  slider->SetStep(std::max(1L, std::lround(kSliderScale * unit.GetSliderStep(nullptr))));
  slider->SetValue(std::lround(kSliderScale * unit.GetSliderPos()), false, true);
  m_settingSlider = false;
}

// Lets the same slider show the strip picture's zoom. A drag in progress wins here too, and a
// position outside the range is clamped, so -5 shows as 0.
void CPhotoExplorerTab::ShowPictureZoom(int position) {
  CRV_Fader* slider = GetSizeSlider();
  if (!slider || slider->IsDragging()) return;
  m_settingSlider = true;
  slider->SetValue(std::clamp(static_cast<long>(position), 0L, kSliderScale), false, true);
  m_settingSlider = false;
}

void CPhotoExplorerTab::OnFaderPosChanged(const CRV_Sender&, long position, int) {
  CRV_Fader* slider = GetSizeSlider();
  if (m_settingSlider || !slider) return;
  CKestruneDlg* main = CKestruneDlg::GetMainDlg();
  if (!main) return;
  // Speaks the language of a standard scroll bar, so the main window can tell a drag still going
  // on from a final position.
  const WORD code = slider->IsDragging() ? SB_THUMBTRACK : SB_THUMBPOSITION;
  // The position travels in the 16-bit high word, so it is clamped before narrowing: -1 would
  // otherwise arrive as 65535.
  main->SendMessage(WM_HSCROLL, MAKEWPARAM(code, static_cast<WORD>(std::clamp(position, 0L, kSliderScale))),
                    reinterpret_cast<LPARAM>(slider->GetSafeHwnd()));
}

// While the album panel is open it has its own button for adding files, so the tab's is hidden;
// OnAppModeChanged respects the same rule when it shows the button.
void CPhotoExplorerTab::ShowDestinationState(bool shown) {
  ShowDestinationToggle(shown);
  if (CWnd* button = GetSafeHwnd() ? GetDlgItem(static_cast<int>(kAddToAlbum)) : nullptr)
    button->ShowWindow(shown ? SW_HIDE : SW_SHOW);
}

CActivityCtrl* CPhotoExplorerTab::GetActivityCtrl() {
  // The object can outlive its window, because the designer's destroy callback ends only the
  // window; the handle is tested so that callers get null then.
  return m_activity && m_activity->GetSafeHwnd() ? m_activity.get() : nullptr;
}

void CPhotoExplorerTab::OnDirectoryChanged(CExplorerListBox* list, CBrowseFileInfo* previous) {
  CExplorerTab::OnDirectoryChanged(list, previous);
  UpdateTitle();
  UpdateStatusLine();
}

void CPhotoExplorerTab::OnSortChanged(CExplorerListBox*) { UpdateSortText(); }

void CPhotoExplorerTab::OnItemDeleted(CExplorerListBox* list, BOOL wasSelected) {
  if (list == GetExplorerList() && wasSelected) UpdateStatusLine();
}

bool CPhotoExplorerTab::OnListSelectionChanged(const CRV_Sender&, int) {
  UpdateStatusLine();
  return false;
}

bool CPhotoExplorerTab::OnListItemSelectionChanged(const CRV_Sender&, CRV_RVTLCViewItem*, bool, bool) {
  // Joins many row changes into one recount: selecting 500 rows brings 500 calls but posts one
  // message. The flag takes the result of PostMessage, so after a failed post the next change
  // tries again.
  if (!m_statusLinePending && GetSafeHwnd()) m_statusLinePending = PostMessage(kStatusLineMessage) != FALSE;
  return false;
}

LRESULT CPhotoExplorerTab::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kStatusLineMessage) {
    // Cleared before the update, so that a selection change during it can post a new message and
    // is not lost.
    m_statusLinePending = false;
    UpdateStatusLine();
    return 0;
  }
  if (message == mainmsg::kLinkAction) {
    // A link in the tips of the tab's tools is the main window's to follow.
    CKestruneDlg* main = CKestruneDlg::GetMainDlg();
    return main && main->GetSafeHwnd() ? main->SendMessage(message, wParam, lParam) : 0;
  }
  return CExplorerTab::WindowProc(message, wParam, lParam);
}

void CPhotoExplorerTab::SetUpTitleIcon() {
  auto* line = dynamic_cast<CRV_Static*>(GetDlgItem(static_cast<int>(kTitleLine)));
  if (!line) return;
  // The line keeps its own copy of the strip.
  CRV_DIB icons;
  const CString path = GetMainSkinPath() + kPlaceIconsFile;
  if (!icons.LoadFromFile(path) || icons.IsEmpty()) return;
  // The height is taken without its sign, as a bitmap stored top-down can report a negative one.
  // The icons are square, so it is also the width of each.
  const int side = std::abs(icons.GetHeight());
  RECT strip{0, 0, side * kPlaceIconCount, side};
  // A strip too narrow for all the icons is not used. The line then keeps its old frame count,
  // which makes ShowTitleIcon leave the title without a symbol.
  if (icons.GetWidth() < strip.right) return;
  RECT client{};
  line->GetClientRect(&client);
  const int top = std::max(0, (static_cast<int>(client.bottom) - side) / 2);
  line->CRVAnimatedIconControl::SetBitmap(&icons, &strip, kPlaceIconCount);
  line->SetMargins(RECT{0, top, std::max(0, static_cast<int>(client.right) - side),
                        std::max(0, static_cast<int>(client.bottom) - side - top)});
  line->SetTextMarginsRect(RECT{side + 4, 0, 0, 0});
  ShowTitleIcon(tabstatus::TitleIcon(0));
}

void CPhotoExplorerTab::ShowTitleIcon(int index) {
  if (!GetSafeHwnd()) return;
  auto* line = dynamic_cast<CRV_Static*>(GetDlgItem(static_cast<int>(kTitleLine)));
  // Without the skin's symbols the title stands alone.
  if (!line || line->GetFrameCount() != kPlaceIconCount) return;
  line->SetFrame(static_cast<unsigned>(index));
  line->Invalidate();
}

void CPhotoExplorerTab::UpdateTitle() {
  CExplorerListBox* list = GetExplorerList();
  if (!list) return SetLine(kTitleLine, CString());
  CBrowseFileInfo* entry = list->GetBrowseFileInfo();
  // A folder that could not be listed leaves no place: the path stays.
  if (!entry) return SetLine(kTitleLine, tabstatus::FolderTitle(list->GetCurrentPathText()));
  // A database result, a category or a day is named by its place; a folder
  // of the explorer, the folder tree or the folder list by its path.
  CString title = entry->GetDisplayText() ? entry->GetDisplayText() : "";
  const int listId = entry->GetListId();
  ShowTitleIcon(tabstatus::TitleIcon(listId));
  // Both tests must hold: the entry is a plain folder entry and it comes from one of these three
  // lists. If the path yields no title, the display text chosen above stays.
  if (auto* folder = dynamic_cast<CBFISimple*>(entry); folder && (listId == 2950 || listId == 2957 || listId == 2959)) {
    const CString name = tabstatus::FolderTitle(folder->GetPath());
    if (!name.IsEmpty()) title = name;
  }
  SetLine(kTitleLine, title);
}

// Rebuilds the line from the listed rows each time, so it depends on no running totals. With 3 of
// 40 entries selected it describes the 3 and passes 40 as the total; with none selected it
// describes all 40.
void CPhotoExplorerTab::UpdateStatusLine() {
  CExplorerListBox* list = GetExplorerList();
  if (!list) return;
  std::vector<tabstatus::Entry> selected, all;
  for (CRV_RVTLCViewItem* item : CGroupedSortBase::ListedRows(*list)) {
    auto* row = dynamic_cast<CYVTessoItem*>(item);
    CFileInfo* record = row ? row->GetFileInfo(TRUE) : nullptr;
    // A row of another type gives a null record, so the row is not used when its cast failed. The
    // parent-folder row is left out of both the sums and the count.
    if (!record || row->IsParentDirEntry()) continue;
    const bool isSelected = list->GetView() && list->GetView()->IsItemSelected(item);
    tabstatus::Entry entry;
    entry.plainFile = !record->IsFolder();
    entry.size = record->GetFileSize();
    entry.date = DateOf(record);
    entry.name = record->GetDisplayName();
    // The copy for the selection has to be made before the entry is moved into the full list,
    // which empties it.
    if (isSelected) selected.push_back(entry);
    all.push_back(std::move(entry));
  }
  // True for exactly one selected row; a folder that merely holds a single file does not count as
  // a selection.
  const bool one = selected.size() == 1;
  SetLine(kStatusLine, tabstatus::StatusLine(selected.empty() ? all : selected, one, static_cast<int>(all.size())));
  // The selection and the rows the status line sums are what the copy and
  // convert buttons act on.
  UpdateCopyButtons(true, true, true, true);
}

void CPhotoExplorerTab::Refresh() {
  CExplorerTab::UpdateHistoryButtons();
  UpdateStatusLine();
}

void CPhotoExplorerTab::UpdateSortText() {
  CExplorerListBox* list = GetExplorerList();
  SetLine(kSortLine, list ? tabstatus::SortText(list->GetSortColumn()) : CString());
}

void CPhotoExplorerTab::OnViewButton() {
  ++NamedUsageCounter(kUsageCategory, "View_Strip_Switch");
  CExplorerListBox* list = GetExplorerList();
  if (!list) return;
  const int current = list->GetViewType();
  if (current == kStripView && m_optimize) {
    // Leaving the strip leaves the optimise view, which restores the view.
    SetOptimizeMode(false, false);
    list->SetFocus();
    ShowViewState();
    return;
  }
  // Only a view other than the strip is kept to come back to.
  if (current != kStripView) m_savedViewType = current;
  const int next = current == kStripView ? m_savedViewType : kStripView;
  // The main window lays the area out for the strip and tells the tab.
  if (CKestruneDlg* main = CKestruneDlg::GetMainDlg())
    main->SwitchView(next);
  else
    list->SetViewType(next);
  // The click took the keyboard to the button; this gives it back to the list, so the arrow keys
  // move through the photos.
  list->SetFocus();
  ShowViewState();
}

void CPhotoExplorerTab::ShowViewState() {
  if (GetSafeHwnd()) CheckUniButtonItem(static_cast<int>(kViewButton), GetExplorerViewType() == kStripView, TRUE);
}

bool CPhotoExplorerTab::BuildSizeMenu(CRV_Menu& menu) {
  const bool strip = GetExplorerViewType() == kStripView;
  // The strip gets the zoom menu and the other views the thumbnail sizes, so the view at this
  // moment decides which commands the user can choose.
  if (!menu.GetSafeHmenu() || !menu.LoadFromResource(strip ? kZoomMenuId : kThumbSizeMenuId, menu.GetFlags(), nullptr))
    return false;
  ApplySkinToMenu("MAINMENU", menu);
  for (int i = 0; i < static_cast<int>(menu.GetMenuItemCount()); ++i) {
    // GetMenuItemID gives 0 for a separator and -1 for a submenu. Both are skipped, so a submenu
    // can still be opened; its own items are not examined here.
    const UINT id = menu.GetMenuItemID(i);
    if (id && id != static_cast<UINT>(-1) && !IsSizeMenuCommand(id))
      menu.EnableMenuItem(static_cast<UINT>(i), MF_BYPOSITION | MF_GRAYED);
  }
  if (strip) {
    CRVIniFile program;
    CConfigurationManager* settings = GetConfigurationManager();
    // A missing setting counts as 1, so the item is checked by default; without a settings object
    // it stays unchecked.
    const bool stretch = settings && settings->GetProgramSettings(program).GetInt("Video", "StretchSmallImages", 1) != 0;
    if (stretch) menu.CheckMenuItem(kStretchSmallCommand, MF_BYCOMMAND | MF_CHECKED);
  } else if (CThumbSizeUnit::Instance().IsQuantize()) {
    menu.CheckMenuItem(kFitToListCommand, MF_BYCOMMAND | MF_CHECKED);
  }
  return true;
}

void CPhotoExplorerTab::ShowSizeMenu() {
  CRV_Menu menu;  // a skinned menu makes its popup when it is made
  if (!BuildSizeMenu(menu)) return;
  RECT rect{};
  if (CWnd* button = GetDlgItem(static_cast<int>(kSizeMenu))) button->GetWindowRect(&rect);
  // TPM_RETURNCMD returns the chosen id and sends no WM_COMMAND, so the choice is passed to
  // OnCommand by hand, with code 0 like a click. Closing the menu gives 0 and does nothing. The
  // menu opens at the middle of the button: edges at 100 and 120 place it at 110.
  const int chosen = menu.TrackPopupMenu(TPM_RETURNCMD | TPM_LEFTBUTTON, (rect.left + rect.right) / 2,
                                         (rect.top + rect.bottom) / 2, this);
  if (chosen > 0) OnCommand(static_cast<WPARAM>(chosen), 0);
}

void CPhotoExplorerTab::ZoomStripPicture(UINT command) {
  IPictureView* view = GetPictureView();
  if (!view || GetExplorerViewType() != kStripView) return;
  // Stays false unless the view accepts the command, and the main window is then not told of a
  // zoom that did not happen.
  bool done = false;
  switch (command) {
    case kFitToWidthCommand:
    case kFitToHeightCommand:
      done = view->FitPictureAlong(command == kFitToHeightCommand);
      break;
    case kZoomInKey:
    case kZoomOutKey:
      done = view->StepPictureZoom(command == kZoomInKey);
      break;
    // MenuZoom also serves as the filter: a command without a positive factor leaves the picture
    // as it is.
    default:
      // The same factors as the full-screen bar's menu: "2:1" halves.
      if (const double factor = fullscreen_zoom::MenuZoom(command); factor > 0) done = view->SetPictureZoom(factor);
      break;
  }
  // A picture fitted to the whole preview has no factor to show.
  const double factor = done ? view->GetPictureZoom() : 0;
  if (CKestruneDlg* main = CKestruneDlg::GetMainDlg(); main && factor > 0) main->OnPictureZoomChanged(factor);
}

BOOL CPhotoExplorerTab::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(static_cast<DWORD>(wParam));
  // Skinned buttons report their press and release under other codes; those fall through to the
  // base and do not run the command a second or third time.
  if (HIWORD(static_cast<DWORD>(wParam)) == 0 || HIWORD(static_cast<DWORD>(wParam)) == BN_CLICKED) {
    if (IsForwarded(id)) {
      if (CKestruneDlg* main = CKestruneDlg::GetMainDlg()) main->SendMessage(WM_COMMAND, MAKEWPARAM(id, 0), 0);
      return TRUE;
    }
    switch (id) {
      case kFitToListCommand: {
        // Whole columns fill the list's width, or the size stays as set.
        CThumbSizeUnit& size = CThumbSizeUnit::Instance();
        // The setting is flipped first and the fit run after it, so the list is laid out by the
        // new value.
        size.SetQuantize(!size.IsQuantize());
        if (IExplorerThumbnailFit* fit = GetExplorerThumbnailFit()) fit->FitToList(GetExplorerList());
        return TRUE;
      }
      case kZoomFitCommand:
      case kZoomFitKey:
      case kZoomOneToOneCommand:
      case kZoomPixelKey: {
        // The strip's picture fits or shows at its own size, as the tab's
        // two buttons do.
        const bool fit = id == kZoomFitCommand || id == kZoomFitKey;
        if (CKestruneDlg* main = CKestruneDlg::GetMainDlg())
          main->SendMessage(WM_COMMAND, MAKEWPARAM(fit ? kFit : kActualSize, 0), 0);
        return TRUE;
      }
      case kZoom2To1Command:
      case kZoom1To2Command:
      case kFitToWidthCommand:
      case kFitToHeightCommand:
      case kZoomInKey:
      case kZoomOutKey:
        ZoomStripPicture(id);
        return TRUE;
      case kFolderButton:
      case kDatabaseButton:
        // SetMode comes first because it takes the optimise navigator off the pane; the side's own
        // navigator is then shown on an uncovered pane.
        SetMode(id == kDatabaseButton ? 1 : 0);
        ShowNavigatorSide(id == kDatabaseButton);
        return TRUE;
      case kSizeMenu:
        ShowSizeMenu();
        return TRUE;
      case kOptimizeButton:
        SetOptimizeMode(!m_optimize, false);
        return TRUE;
      case kDestinationToggle:
        ++NamedUsageCounter(kUsageCategory, "Playlist_Toggle");
        // Only counts the click. Leaving the switch lets the command go on to the base classes,
        // where CMasterTab turns the panel; returning here would leave the toggle without effect.
        break;
      case kAddToAlbum:
        // The selected files of the list beside the album: the explorer,
        // else the database list.
        if (CKestruneDlg* main = CKestruneDlg::GetMainDlg()) main->AddListToAlbum(main->GetExplorerListId(), true);
        return TRUE;
      default:
        break;
    }
  }
  return CExplorerTab::OnCommand(wParam, lParam);
}

void CPhotoExplorerTab::OnCreateUnknownWindow(const CRV_Sender&, const std::string& name, const std::string&,
                                              const RECT& position, bool, CWnd** window, int* id,
                                              CRVControlTemplateCacheEntry*) {
  // The placeholder gets no window; only its rectangle is kept, as the corner from which the
  // splitter is placed.
  if (name == kNavigatorPlaceName) return SetNavigatorPlace(position);
  if (name != kActivityName) return;
  // The skin can ask for the control again, so an earlier window is destroyed before a new one is
  // made under the same id.
  if (m_activity && m_activity->GetSafeHwnd()) m_activity->DestroyWindow();
  auto activity = std::make_unique<CActivityCtrl>();
  const CString ini = GetMainSkinPath() + kActivityIni;
  // On failure the output arguments stay untouched, so the designer is handed no window.
  if (!activity->Create(this, kActivityId, ini, position)) return;
  m_activity = std::move(activity);
  // The designer receives a plain pointer while the tab keeps ownership through m_activity; both
  // outputs are optional.
  if (window) *window = m_activity.get();
  if (id) *id = static_cast<int>(kActivityId);
}

void CPhotoExplorerTab::OnDestroyUnknownObject(const CRV_Sender&, const std::string& name, const RECT&, bool) {
  // Destroys the window but keeps the object, which GetActivityCtrl then reports as null; the
  // object goes when a new control replaces it or the tab ends.
  if (name == kActivityName && m_activity && m_activity->GetSafeHwnd()) m_activity->DestroyWindow();
}
