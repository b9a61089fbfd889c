/*
 * Runs the skinned dialog that frames the engine's picture: it builds its controls from
 * Surface.ini, sizes itself around the picture and turns clicks, menus and sliders into engine
 * calls or commands for the main window. OnInitDialog builds from the skin, restores the stored
 * place and then lays out; later changes of size mode, panel or film reach the window through
 * Relayout. Controls are remembered by their rectangles in the skin, and Relayout derives the live
 * places from those. Control ids go through a numbering that depends on the skin, which OnCommand
 * undoes before it decides what was pressed.
 */
#include "video/monitor/CVideoMonitorDlg.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iterator>

#include "app/events/MainWindowCommands.h"
#include "app/core/CKestruneApp.h"
#include "engine/core/CEngineOverlays.h"
#include "engine/core/CSetupList.h"
#include "engine/core/CVideoEngine.h"
#include "engine/executor/CVazazORShortcutManager.h"
#include "engine/thread/CVideoEngineThread.h"
#include "foundation/text/ProgramText.h"
#include "gfx/dib/CRV_DIB.h"
#include "imaging/bitmap/CZTBitmap.h"
#include "imaging/record/CBitmapInfo.h"
#include "playback/service/IPlaybackController.h"
#include "app/events/MainWindowMessages.h"
#include "app/skin/MenuSkin.h"
#include "app/skin/SurfaceIni.h"
#include "video/targets/IVideoMainWindow.h"
#include "platform/kernel/Errors.h"
#include "platform/mfc/CFileDialog.h"
#include "platform/user/Controls.h"
#include "platform/user/ResourceTable.h"
#include "platform/user/User.h"
#include "playback/setup/CTessoSetup.h"
#include "skin/controls/button/CRV_UniButton.h"
#include "skin/controls/button/UniButtonFlags.h"
#include "skin/controls/knobfader/CRV_KnobFader.h"
#include "skin/controls/label/CRV_Static.h"
#include "skin/core/menus/CRV_Menu.h"
#include "ui/bitmapwnd/BitmapWndGeometry.h"
#include "ui/bitmapwnd/CEmbeddedBitmapWnd.h"
#include "ui/bitmapwnd/CTessoBitmapWnd.h"
#include "ui/dialogs/IDialogKeyHandler.h"
#include "ui/tooltip/CTessoToolTip.h"
#include "video/fullscreen/FullscreenZoom.h"
#include "video/monitor/CVideoMonitorSizeDlg.h"
#include "video/transport/CTransportBarKDTVidMon.h"

namespace {

using lumira::user::ResourceTable;
namespace vm = video_monitor;

// The application's shared monitor pictures.
enum SkinPicture : int { kEditBackground = 0, kSecondState = 1, kMouseOver = 2, kCompactBackground = 3 };
// To the main window: 0 the next picture, 1 the previous one.
constexpr UINT kVideoMonitorStepPictureMessage = 1365;
// The text ids of the button captions.
constexpr UINT kVideoMonitorViewText = 15075;
constexpr UINT kVideoMonitorFileText = 15074;
constexpr UINT kVideoMonitorID3Text = 15077;
constexpr UINT kVideoMonitorEditText = 62942;
constexpr UINT kVideoMonitorSpeedNameText = 62459;
constexpr UINT kVideoMonitorLinkText = 15057;
// The gamma knob: the engine's gamma + 32767.
constexpr int kGammaRange = 65535, kGammaCentre = 32767;
// The speed knob: 1 to 30 seconds, centred on 11.
constexpr int kSpeedSteps = 29, kSpeedCentre = 10;
constexpr UINT kVideoMonitorHelpTopic = 66200;
// A horizontal slider of the skin's pictures, as the full-screen bar's.
constexpr unsigned kVideoMonitorSliderStyle = 33;
// The engine's source menu numbers its commands from 2000 by mode.
constexpr UINT kLastSourceModeCommand = 2099;
// Used for the loading text and the picture displays, and as the starting height of the source
// labels; the preset line begins at 14 instead and may be overridden by the skin.
constexpr int kVideoMonitorLabelHeight = 12;
// The filters of the visual setups' save and open dialogs.
constexpr char kVisualSetupFilter[] = "Visual setup (*.vis)|*.vis|All files|*.*||";
constexpr UINT kVisualSetupOpenFilterText = 59362;
// Asks the monitor for the picture text's options.
constexpr UINT kTextOptionsMessage = 1379;
// The main window's "Start slideshow".
constexpr UINT kStartSlideshowCommand = 34085;
// The context menu's commands.
enum : UINT {
  kNextImageCommand = 35231,
  kPreviousImageCommand = 35232,
};

// Null when the running application object is of another class, so callers test the result before
// use.
CKestruneApp* App() { return dynamic_cast<CKestruneApp*>(AfxGetApp()); }
// The picture belongs to the application. BuildFromSkin copies the backgrounds it keeps, so
// painting does not depend on the shared pictures staying as they were.
CRV_DIB* SkinPicture(int index) {
  CKestruneApp* app = App();
  return app ? app->GetSkinVideoBitmap(index) : nullptr;
}

// Gives a main window only when its window really exists, so one null test covers both the absent
// object and the absent window.
IVideoMainWindow* Main() {
  IVideoMainWindow* main = video::MainWindow();
  return main && main->GetSafeHwnd() ? main : nullptr;
}

// Leaves `rect` untouched when the entry cannot be read. CreateSourceLabels relies on this: it
// passes a rectangle that already holds the ordinary place, and that place survives if the skin
// has no override.
bool SkinRect(const char* section, const char* key, RECT& rect) {
  int v[4];
  if (!GetSurfaceInts(section, key, v, nullptr, true)) return false;
  rect = RECT{v[0], v[1], v[2], v[3]};
  return true;
}

SIZE ScreenArea(int cx, int cy) { return SIZE{::GetSystemMetrics(cx), ::GetSystemMetrics(cy)}; }

// One row of the button table. A `captionId` of 0 means a button without text; otherwise `caption`
// goes to ProgramText together with the id. `key` is also the stem of the "Pos" and "NEPos"
// entries that CreateButtons looks up.
struct ButtonRow {
  const char* key;
  UINT id;
  UINT flags;
  UINT captionId;
  const char* caption;
  // Shown only while the extended panel is open.
  bool panel = false;
};
// The monitor's buttons, in creation order; a button whose key the skin
// lacks is left out.
constexpr ButtonRow kButtons[] = {
    {"Exit", CVideoMonitorDlg::kExitId, RVB_FLG_NONE, 0, nullptr},
    {"Zoom", CVideoMonitorDlg::kZoomId, RVB_FLG_NONE, 0, nullptr},
    {"ToggleAVConsole", CVideoMonitorDlg::kToggleAVConsoleId, RVB_STATUS, 0, nullptr},
    {"RotateLeft", CVideoMonitorDlg::kRotateLeftId, RVB_FLG_NONE, 0, nullptr},
    {"RotateRight", CVideoMonitorDlg::kRotateRightId, RVB_FLG_NONE, 0, nullptr},
    {"ChangeSize", CVideoMonitorDlg::kChangeSizeId, RVB_FLG_NONE, kVideoMonitorViewText, "View"},
    {"SELECTNEXT", CVideoMonitorDlg::kSelectNextId, RVB_FLG_NONE, 0, nullptr},
    {"SELECTPREV", CVideoMonitorDlg::kSelectPrevId, RVB_FLG_NONE, 0, nullptr},
    {"ZoomPixel", CVideoMonitorDlg::kZoomPixelId, RVB_FLG_NONE, 0, nullptr},
    {"ZoomIn", CVideoMonitorDlg::kZoomInId, RVB_FLG_NONE, 0, nullptr},
    {"ZoomOut", CVideoMonitorDlg::kZoomOutId, RVB_FLG_NONE, 0, nullptr},
    {"ZoomFit", CVideoMonitorDlg::kZoomFitId, RVB_FLG_NONE, 0, nullptr},
    {"VideoLeft", CVideoMonitorDlg::kVideoLeftId, RVB_STATUS, 0, nullptr, true},
    {"VideoRight", CVideoMonitorDlg::kVideoRightId, RVB_STATUS, 0, nullptr, true},
    {"SourceAMenuBtn", CVideoMonitorDlg::kSourceAMenuId, RVB_FLG_NONE, 0, nullptr, true},
    {"SourceBMenuBtn", CVideoMonitorDlg::kSourceBMenuId, RVB_FLG_NONE, 0, nullptr, true},
    {"SrcOptionsA", CVideoMonitorDlg::kSrcOptionsAId, RVB_FLG_NONE, 0, nullptr, true},
    {"SrcOptionsB", CVideoMonitorDlg::kSrcOptionsBId, RVB_FLG_NONE, 0, nullptr, true},
    {"Effects_A", CVideoMonitorDlg::kEffectsAId, RVB_FLG_NONE, 0, nullptr, true},
    {"Effects_B", CVideoMonitorDlg::kEffectsBId, RVB_FLG_NONE, 0, nullptr, true},
    {"Mix", CVideoMonitorDlg::kMixId, RVB_FLG_NONE, 0, nullptr, true},
    {"ZoomMenu", CVideoMonitorDlg::kZoomMenuId, RVB_FLG_NONE, 0, nullptr},
    {"FileMenu", CVideoMonitorDlg::kFileMenuId, RVB_FLG_NONE, kVideoMonitorFileText, "File"},
    {"Maximize", CVideoMonitorDlg::kMaximizeId, RVB_STATUS, 0, nullptr},
    {"Help", CVideoMonitorDlg::kHelpId, RVB_FLG_NONE, 0, nullptr},
    {"Griff", CVideoMonitorDlg::kGriffId, RVB_STATUS, 0, nullptr},
    {"Griff2", CVideoMonitorDlg::kGriff2Id, RVB_FLG_NONE, 0, nullptr},
    {"PresetUp", CVideoMonitorDlg::kPresetUpId, RVB_FLG_NONE, 0, nullptr, true},
    {"PresetDown", CVideoMonitorDlg::kPresetDownId, RVB_FLG_NONE, 0, nullptr, true},
    {"PresetMenu", CVideoMonitorDlg::kPresetMenuId, RVB_FLG_NONE, 0, nullptr, true},
    {"COPYCLIPBOARD", CVideoMonitorDlg::kCopyClipboardId, RVB_FLG_NONE, 0, nullptr, true},
    {"SignalSlideshow", CVideoMonitorDlg::kSignalSlideshowId, RVB_STATUS, 0, nullptr, true},
    // Skins may hold these; they do nothing, or stay disabled or hidden.
    {"ConfigLeft", CVideoMonitorDlg::kConfigLeftId, RVB_FLG_NONE, 0, nullptr},
    {"ConfigRight", CVideoMonitorDlg::kConfigRightId, RVB_FLG_NONE, 0, nullptr},
    {"Umschalt", CVideoMonitorDlg::kUmschaltId, RVB_STATUS, 0, nullptr},
    {"PhotoFX", CVideoMonitorDlg::kPhotoFxId, RVB_STATUS, 0, nullptr},
    {"SwitchGlobal", CVideoMonitorDlg::kSwitchGlobalId, RVB_STATUS, 0, nullptr},
    {"ShowID3", CVideoMonitorDlg::kShowID3Id, RVB_STATUS, kVideoMonitorID3Text, "ID3 info", true},
    {"EditMenu", CVideoMonitorDlg::kEditMenuId, RVB_FLG_NONE, kVideoMonitorEditText, "Edit", true},
    {"LoadVidSetup", CVideoMonitorDlg::kLoadVidSetupId, RVB_FLG_NONE, 0, nullptr, true},
    {"SaveVidSetup", CVideoMonitorDlg::kSaveVidSetupId, RVB_FLG_NONE, 0, nullptr, true},
    // The link's light only shows; the button links.
    {"SignalLinkToAudio", CVideoMonitorDlg::kSignalLinkToAudioId, RVB_STATUS | RVB_NO_LBUTTONDOWN, 0, nullptr, true},
    {"LinkToAudio", CVideoMonitorDlg::kLinkToAudioId, RVB_STATUS, kVideoMonitorLinkText, "Go to track", true},
    {"SETRECTANGLE", CVideoMonitorDlg::kSetRectangleId, RVB_STATUS, 0, nullptr, true},
    {"RESETRECTANGLE", CVideoMonitorDlg::kResetRectangleId, RVB_FLG_NONE, 0, nullptr, true},
    {"COPYPLAYLIST", CVideoMonitorDlg::kCopyPlaylistId, RVB_FLG_NONE, 0, nullptr, true},
    {"SlideShowOpt", CVideoMonitorDlg::kSlideshowOptionsId, RVB_FLG_NONE, 0, nullptr, true},
    {"Visual_A", CVideoMonitorDlg::kVisualAId, RVB_STATUS, 0, nullptr, true},
    {"Visual_B", CVideoMonitorDlg::kVisualBId, RVB_STATUS, 0, nullptr, true},
    {"PresetTypeMenuBtn", CVideoMonitorDlg::kPresetTypeMenuId, RVB_FLG_NONE, 0, nullptr},
    {"Avi_A", CVideoMonitorDlg::kAviAId, RVB_STATUS, 0, nullptr, true},
    {"Avi_B", CVideoMonitorDlg::kAviBId, RVB_STATUS, 0, nullptr, true},
    {"StreamingA", CVideoMonitorDlg::kStreamingAId, RVB_STATUS, 0, nullptr, true},
    {"StreamingB", CVideoMonitorDlg::kStreamingBId, RVB_STATUS, 0, nullptr, true},
    {"BitmapA", CVideoMonitorDlg::kBitmapAId, RVB_STATUS, 0, nullptr, true},
    {"BitmapB", CVideoMonitorDlg::kBitmapBId, RVB_STATUS, 0, nullptr, true},
};

// The movable buttons: "Pos" moves them, "NEPos" gives their place in the
// compact state. "SwitchGlobal" takes "Pos" only.
constexpr UINT kMovableButtons[] = {
    CVideoMonitorDlg::kPresetUpId,       CVideoMonitorDlg::kPresetDownId,    CVideoMonitorDlg::kPresetMenuId,
    CVideoMonitorDlg::kSourceAMenuId,    CVideoMonitorDlg::kSourceBMenuId,   CVideoMonitorDlg::kGriffId,
    CVideoMonitorDlg::kLoadVidSetupId,   CVideoMonitorDlg::kSaveVidSetupId,  CVideoMonitorDlg::kEditMenuId,
    CVideoMonitorDlg::kSignalLinkToAudioId, CVideoMonitorDlg::kLinkToAudioId, CVideoMonitorDlg::kPresetTypeMenuId,
    CVideoMonitorDlg::kFileMenuId,       CVideoMonitorDlg::kChangeSizeId,    CVideoMonitorDlg::kSignalSlideshowId,
    CVideoMonitorDlg::kPhotoFxId};

// Decides which buttons may have a compact place. CreateButtons asks this before reading "NEPos",
// so a skin entry for a button outside the list has no effect.
bool IsMovable(UINT id) { return std::find(std::begin(kMovableButtons), std::end(kMovableButtons), id) != std::end(kMovableButtons); }

// The panel's labels: where the sources' types are shown.
struct SourceLabelRow {
  const char* key;
  UINT id;
};
// The order matters: CreateSourceLabels stores row i in m_sourceLabels[i], and the rest of the
// class addresses the labels by that index, 0 and 1 for the sources, 2 for the preset type and 3
// for the preset line. A new row needs room in m_sourceLabels and belongs at the end.
constexpr SourceLabelRow kSourceLabels[] = {{"SourceA", CVideoMonitorDlg::kSourceALabelId},
                                            {"SourceB", CVideoMonitorDlg::kSourceBLabelId},
                                            {"PresetType", CVideoMonitorDlg::kPresetTypeLabelId},
                                            {"PresetInfo", CVideoMonitorDlg::kPresetInfoLabelId}};

// The picture's displays: name, size and zoom.
struct InfoLabelRow {
  const char* key;
  const char* colourKey;
  UINT id;
};
// Unlike the source labels these are found by id through GetInfoLabel, so a row the skin lacks is
// simply left out and the others need no fixed position.
constexpr InfoLabelRow kInfoLabels[] = {
    {"FOTOFILENAME", "FOTOFILENAMEClr", CVideoMonitorDlg::kFileNameLabelId},
    {"VuvoInfos", "VuvoInfosClr", CVideoMonitorDlg::kPictureInfoLabelId},
    {"ZoomDisplay", "ZoomDisplayClr", CVideoMonitorDlg::kZoomDisplayLabelId},
    {"SlideshowspeedDisp", "SlideshowspeedDispColor", CVideoMonitorDlg::kSlideshowSpeedDispId},
    {"SlideshowspeedName", "SlideshowspeedNameColor", CVideoMonitorDlg::kSlideshowSpeedNameId}};

// A source label hands its left press and right release to the monitor,
// which opens the source's menu or options over it.
class SourceLabel : public CRV_Static {
 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_LBUTTONDOWN || message == WM_RBUTTONUP)
      if (auto* monitor = dynamic_cast<CVideoMonitorDlg*>(GetParent())) {
        // The halves are read as signed 16-bit values because a mouse position can be negative.
        // The point is then mapped into the monitor's client area, which is where OnMonitorMouse
        // makes its hit tests.
        POINT at{static_cast<short>(LOWORD(static_cast<DWORD>(lParam))),
                 static_cast<short>(HIWORD(static_cast<DWORD>(lParam)))};
        ::MapWindowPoints(GetSafeHwnd(), monitor->GetSafeHwnd(), &at, 1);
        // When the monitor does not take the click, the label goes on to handle it as an ordinary
        // static control.
        if (monitor->OnMonitorMouse(message, static_cast<UINT>(wParam), at)) return 0;
      }
    return CRV_Static::WindowProc(message, wParam, lParam);
  }
};

}  // namespace

// These three values belong to the class, so they outlast a single monitor. The mode is copied
// into the object by the constructor and back by the destructor, while the limit and the user's
// size are read afresh at each size computation.
int CVideoMonitorDlg::s_lastSizeMode = video_monitor::kSizeHalf;
SIZE CVideoMonitorDlg::s_sizeLimit{0, 0};
SIZE CVideoMonitorDlg::s_userSize{0, 0};

CVideoMonitorDlg::CVideoMonitorDlg(CWnd* owner) : CRV_BitmapDialog(kTemplateId, owner, 0), m_owner(owner) {
  m_sizeMode = s_lastSizeMode;
  m_preview.SetOwnerMonitor(this);
}

CVideoMonitorDlg::~CVideoMonitorDlg() {
  // Destroyed here, while the object is still a CVideoMonitorDlg, so that this class's
  // DestroyWindow runs and stores the placement. In a base destructor the call would no longer
  // reach it.
  if (CWnd::GetSafeHwnd()) DestroyWindow();
  s_lastSizeMode = m_sizeMode;
  // A deck that played its film here stops at once; the decks' slots go
  // while a video player runs in them.
  if (IPlaybackController* controller = playback::GetController()) {
    // This is the case in which a deck draws its film itself: one is marked and the engine's
    // output is off. With the output on, the deck is not stopped here.
    if (controller->GetSetupMask() != 0 && !video::IsEngineOutputOn())
      if (CTessoSetup* marked = controller->GetFirstMarkedSetup()) marked->StopSong(-1);
    for (int deck = 0; deck < 2; ++deck)
      if (CTessoSetup* song = controller->GetSetup(deck)) song->ClearIfVideoActive();
  }
  // DestroyWindow has already closed the console if there was a window; this call covers a monitor
  // whose window was gone before, and does nothing the second time.
  ShowAVConsole(false);
}

// A monitor that exists keeps its own m_sizeMode, since the constructor is what reads
// s_lastSizeMode. The cleared limit and user size do affect it, at its next layout.
void CVideoMonitorDlg::ResetSizeRules() {
  s_lastSizeMode = vm::kSizeHalf;
  s_sizeLimit = SIZE{0, 0};
  s_userSize = SIZE{0, 0};
}

// ---- the main window's side ---------------------------------------------------------

bool CVideoMonitorDlg::CreateMonitor(CWnd* owner) {
  // Calling this again while the window exists succeeds without change, and a new `owner` is then
  // ignored. A null owner keeps the one given earlier, which matters later because placement and
  // key presses go through m_owner.
  if (CWnd::GetSafeHwnd()) return true;
  if (owner) m_owner = owner;
  return Create(kTemplateId, m_owner) != FALSE;
}

// Hides the window but keeps it and its controls, in contrast to DestroyMonitor. The placement is
// stored now because the window may be shown again or destroyed much later.
void CVideoMonitorDlg::HideMonitor() {
  if (!CWnd::GetSafeHwnd()) return;
  // No video source is released into the picture while it goes.
  std::lock_guard<std::recursive_mutex> hold(CAnimateWnd::GetVideoWindowLock());
  StorePlacement();
  ShowWindow(SW_HIDE);
  m_preview.UpdateVisibility();
}

// Makes this monitor's preview the active one and asks for a fresh frame, since a still picture
// would otherwise give the engine no reason to draw into it.
void CVideoMonitorDlg::AttachMonitor() {
  if (!CWnd::GetSafeHwnd()) return;
  m_preview.Activate();
  m_preview.UpdateVisibility();
  EngineRedraw();
}

void CVideoMonitorDlg::DestroyMonitor() {
  if (CWnd::GetSafeHwnd()) DestroyWindow();
}

// The redraw is requested before the thread is woken, so the thread finds the request when it
// runs. In the other order it could wake, see nothing to do and go back to waiting.
void CVideoMonitorDlg::EngineRedraw() {
  if (CVideoEngine* engine = CVideoEngineThread::GetEngine()) {
    engine->SetRedraw();
    CVideoEngineThread::Wake();
  }
}

// Posted and not sent: the command may close the monitor or switch to full screen, and this way
// the monitor's own message handler has returned before that happens.
void CVideoMonitorDlg::MainCommand(UINT id) {
  if (IVideoMainWindow* main = Main()) main->PostMessage(WM_COMMAND, MAKEWPARAM(id, 0), 0);
}

// ---- building -------------------------------------------------------------------------

BOOL CVideoMonitorDlg::OnInitDialog() {
  // The order below counts. RestorePlacement needs the background that BuildFromSkin loads, and
  // Relayout keeps the restored corner while it replaces the skin's size with the size the picture
  // needs.
  CDialog::OnInitDialog();
  BuildFromSkin();
  RestorePlacement();
  Relayout();
  return TRUE;
}

void CVideoMonitorDlg::ForgetSkin() {
  // A window made again after a skin change builds from the new skin alone:
  // the last window's controls are gone with it, and what its skin gave
  // must not outlive it.
  m_buttons.clear();
  m_infoLabels.clear();
  for (PlacedLabel& placed : m_sourceLabels) placed = PlacedLabel{};
  m_loadingLabel.reset();
  m_zoomSlider.reset();
  m_speedSlider.reset();
  m_gammaKnob.reset();
  m_zoomSliderRect = m_speedSliderRect = m_gammaKnobRect = RECT{0, 0, 0, 0};
  // The labels were given the addresses of these pictures by InitText, so the labels are dropped
  // above before the pictures go.
  m_background.reset();
  m_editBackground.reset();
  m_skinWidth = m_skinHeight = 0;
  m_compactRegion.clear();
  m_editRegion.clear();
  m_roundCorners = SIZE{0, 0};
  m_skinHasRegions = false;
  m_builtInOutline = false;
  m_stretch = RECT{0, 0, 0, 0};
  m_stretchable = false;
  m_growth = SIZE{0, 0};
  m_dragging = false;
  m_lastPressTime = 0;
  m_toolTip.reset();
}

void CVideoMonitorDlg::BuildFromSkin() {
  ForgetSkin();
  const CRV_DIB* edit = SkinPicture(kEditBackground);
  const CRV_DIB* compact = SkinPicture(kCompactBackground);
  // The window starts compact, so the compact picture is preferred and the extended one stands in
  // for it. Both are copied, which lets the monitor paint from pictures of its own.
  if (const CRV_DIB* shown = compact ? compact : edit) m_background = std::make_unique<CRV_DIB>(*shown);
  if (edit) m_editBackground = std::make_unique<CRV_DIB>(*edit);
  if (edit) {
    m_skinWidth = edit->GetWidth();
    // A DIB stored top-down has a negative height, hence the absolute value here and wherever a
    // background is measured.
    m_skinHeight = std::abs(edit->GetHeight());
  } else if (m_background) {
    m_skinWidth = m_background->GetWidth();
    m_skinHeight = std::abs(m_background->GetHeight());
  }
  if (m_background) MoveWindow(0, 0, m_background->GetWidth(), std::abs(m_background->GetHeight()), FALSE);
  const CString skin = GetMainSkinPath(), fallback = GetDefaultSkinPath();
  // The current skin's file is given first and the default skin's second, as the fallback for
  // entries the skin does not hold.
  m_ini.SetFileName((skin + "Surface.ini").GetString(), (fallback + "Surface.ini").GetString());

  m_hasInterior = SkinRect(kSection, "Interior", m_interior);
  // Without an "Interior" entry the picture gets a margin of 8 at the sides and bottom and 28 at
  // the top: a 400 x 300 skin yields 8,28 to 392,292. The lower bounds 9 and 29 keep the area at
  // least one pixel wide and high even when there is no background and the skin size is 0.
  if (!m_hasInterior) m_interior = RECT{8, 28, std::max(m_skinWidth - 8, 9), std::max(m_skinHeight - 8, 29)};
  // If the template's control cannot be taken over, the preview stays without a window; Relayout
  // and the zoom computation test for that.
  if (m_preview.SubclassDlgItem(kPreviewId, this)) {
    m_preview.Attach(this, 1);
    m_preview.MoveWindow(&m_interior, FALSE);
  }
  // Must come before any control is created, because the creating methods ask SkinNumber for the
  // id to use.
  NumberSkinControls();
  CreateButtons();
  CreateLabels();
  CreateSourceLabels();
  CreatePictureDisplays();
  // The first layout puts every control where the compact state wants it.
  m_editPanel = 0;
  // Forces the next Relayout through. Without it a picture that already has the right size would
  // make Relayout return early and leave the controls at their extended places.
  m_layoutPending = true;
  RefreshSetupDisplays();
  EnableToolTips(TRUE);
  if (!m_toolTip) {
    m_toolTip = std::make_unique<CTessoToolTip>();
    // A tooltip window that could not be made is dropped, so the notification handler needs to
    // test the pointer alone.
    if (!m_toolTip->Create(this)) m_toolTip.reset();
  }

  // The frame grows around the interior in the bands the skin names: the
  // top band's columns and the left band's rows.
  RECT top, side;
  // Both bands are required, and only with a real interior: the first supplies the columns that
  // may stretch, the second the rows. A band with no width or height counts as absent.
  if (m_hasInterior && m_background && SkinRect(kSection, "ZoomStretch1", top) &&
      SkinRect(kSection, "ZoomStretch2", side) && top.right > top.left && side.bottom > side.top) {
    // Clamped to the skin's size because PaintBackground uses these edges to cut the picture. In a
    // skin 400 wide, a band from 350 to 500 becomes 350 to 400.
    m_stretch = RECT{std::clamp<LONG>(top.left, 0, m_skinWidth), std::clamp<LONG>(side.top, 0, m_skinHeight),
                     std::clamp<LONG>(top.right, 0, m_skinWidth), std::clamp<LONG>(side.bottom, 0, m_skinHeight)};
    // Clamping can leave nothing, for example when the band lies wholly beyond the picture; the
    // frame is then treated as one that cannot stretch.
    m_stretchable = m_stretch.right > m_stretch.left && m_stretch.bottom > m_stretch.top;
  }
  // The interior as the skin gives it. Relayout overwrites m_interior with the current size, so
  // growth has to be measured against this copy.
  m_skinInterior = m_interior;

  const bool compactGiven = GetSurfacePoints(kRegionSection, "RegionNoEdit", m_compactRegion, nullptr, true);
  const bool editGiven = GetSurfacePoints(kRegionSection, "RegionEdit", m_editRegion, nullptr, true);
  // Decided before the lists are checked for length. A skin whose list is then discarded still
  // counts as having outlines, so it gets no polygon and not the built-in frame's shape.
  m_skinHasRegions = compactGiven || editGiven;
  // A skin's outline is outside input: a list past any window's outline
  // is not one.
  constexpr size_t kMaxRegionPoints = 4096;
  if (m_compactRegion.size() > kMaxRegionPoints) m_compactRegion.clear();
  if (m_editRegion.size() > kMaxRegionPoints) m_editRegion.clear();
  int corners[4];
  // Four numbers are read but the first two alone are used, as the width and height of the corner
  // ellipse. If either is above zero, ApplyRegion prefers the rounded rectangle to any point list.
  if (GetSurfaceInts(kRegionSection, "RoundRectRgn", corners, nullptr, true))
    m_roundCorners = SIZE{corners[0], corners[1]};
  ApplyRegion();
}

// Finds out which of these optional entries the skin has and lets NumberControls derive the ids
// from that. A control added to this scheme also needs its pair in NumberedControls, or its
// commands would not be translated back.
void CVideoMonitorDlg::NumberSkinControls() {
  // Presence means that four numbers can be read for the key; the rectangle itself is not looked
  // at here.
  const auto has = [](const char* key) {
    RECT unused;
    return SkinRect(kSection, key, unused);
  };
  vm::SkinControls controls;
  controls.presetInfo = has("PresetInfo");
  controls.sourceA = has("SourceA");
  controls.sourceB = has("SourceB");
  controls.streamingA = has("StreamingA");
  controls.streamingB = has("StreamingB");
  controls.signalLink = has("SignalLinkToAudio");
  controls.presetType = has("PresetType");
  controls.speedDisplay = has("SlideshowspeedDisp");
  controls.speedName = has("SlideshowspeedName");
  controls.setRectangle = has("SETRECTANGLE");
  controls.resetRectangle = has("RESETRECTANGLE");
  controls.fileName = has("FOTOFILENAME");
  controls.pictureInfo = has("VuvoInfos");
  controls.zoomDisplay = has("ZoomDisplay");
  controls.loading = has("DisplayLoading");
  m_ids = vm::NumberControls(controls);
}

std::vector<std::pair<UINT, UINT>> CVideoMonitorDlg::NumberedControls() const {
  // The speed display before the source mode's label: without that label
  // the display takes its number.
  return {{kAviAId, m_ids.aviA},
          {kAviBId, m_ids.aviB},
          {kStreamingAId, m_ids.streamingA},
          {kStreamingBId, m_ids.streamingB},
          {kSignalLinkToAudioId, m_ids.signalLink},
          {kSlideshowSpeedDispId, m_ids.speedDisplay},
          {kPresetTypeLabelId, m_ids.presetType},
          {kSlideshowSpeedNameId, m_ids.speedName},
          {kSetRectangleId, m_ids.setRectangle},
          {kResetRectangleId, m_ids.resetRectangle},
          {kFileNameLabelId, m_ids.fileName},
          {kPictureInfoLabelId, m_ids.pictureInfo},
          {kZoomDisplayLabelId, m_ids.zoomDisplay},
          {kLoadingLabelId, m_ids.loading}};
}

// Turns the class's own id into the one the control is created with. Controls outside the numbered
// list keep their id, and 0 means that this skin gives the control none.
UINT CVideoMonitorDlg::SkinNumber(UINT control) const {
  for (const auto& [name, number] : NumberedControls())
    if (name == control) return number;
  return control;
}

// The reverse of SkinNumber. Suppose control 100 was numbered 205: then 205 gives 100, the bare
// 100 gives 0 because nothing here carries it, and an unrelated 300 passes through as 300. If two
// controls share a number, the first in the list wins.
UINT CVideoMonitorDlg::ControlOfNumber(UINT number) const {
  const std::vector<std::pair<UINT, UINT>> numbered = NumberedControls();
  for (const auto& [name, given] : numbered)
    if (given && given == number) return name;
  // The number the default skin gives a control that this skin numbers
  // otherwise, or lacks, is no control here.
  for (const auto& [name, given] : numbered)
    if (name == number) return 0;
  return number;
}

void CVideoMonitorDlg::CreateButtons() {
  CRV_DIB* normal = SkinPicture(kEditBackground);
  CRV_DIB* pressed = SkinPicture(kSecondState);
  CRV_DIB* hover = SkinPicture(kMouseOver);
  // The buttons are cut from the pictures: without them there are none.
  if (!normal || !pressed) return;
  for (const ButtonRow& row : kButtons) {
    RVBIniEntry entry;
    // An entry the skin lacks skips the button, so FindButton can return null for any id and its
    // callers have to allow for it.
    if (!CRV_UniButton::ReadIniButtonEntry(kSection, row.key, &entry, &m_ini)) continue;
    auto button = std::make_unique<CRV_UniButton>();
    const CString caption = row.captionId ? ProgramText(row.captionId, row.caption) : CString();
    const UINT number = SkinNumber(row.id);
    if (!number) continue;
    // The button gets the skin's number, while m_buttons records row.id beside it. Lookups inside
    // the class therefore use the fixed id whatever the skin assigned.
    button->CreateFromIni(kSection, row.key, number, row.flags, caption.GetString(), "VidMonBtn", &m_ini, normal,
                          pressed, hover, nullptr, this, 0, nullptr);
    if (!button->GetSafeHwnd()) continue;
    // The panel's buttons show with the panel; the second handle only
    // brings the first one forward.
    button->ShowWindow(row.panel || row.id == kSwitchGlobalId ? SW_HIDE : SW_SHOW);
    // Shown but disabled, so it takes no clicks; OnCommand ignores its id as well.
    if (row.id == kUmschaltId) button->EnableWindow(FALSE);
    Placed placed{std::move(button), row.id, entry.position, row.panel};
    const std::string key = row.key;
    RECT moved;
    // "Pos" replaces the place from the button's own entry in skinRect too, since Relayout works
    // from skinRect and would otherwise move the button back.
    if ((IsMovable(row.id) || row.id == kSwitchGlobalId) && SkinRect(kSection, (key + "Pos").c_str(), moved)) {
      placed.skinRect = moved;
      placed.button->MoveWindow(&moved, FALSE);
    }
    int corner[4];
    if (IsMovable(row.id) && GetSurfaceInts(kSection, (key + "NEPos").c_str(), corner, nullptr, true)) {
      placed.hasCompact = true;
      // "NEPos" is used for its corner alone and the size comes from the ordinary rectangle. A 60
      // x 20 button with the corner 10,300 gets 10,300 to 70,320.
      placed.compactRect = RECT{corner[0], corner[1], corner[0] + placed.skinRect.right - placed.skinRect.left,
                                corner[1] + placed.skinRect.bottom - placed.skinRect.top};
      // A control that has a compact place shows in both states.
      if (placed.panel) placed.button->ShowWindow(SW_SHOW);
    }
    m_buttons.push_back(std::move(placed));
  }
}

// The loading text is optional and stands apart from the lists that Relayout walks, so it keeps
// the place the skin gives it. The colour stays light grey if the skin names none.
void CVideoMonitorDlg::CreateLabels() {
  RECT at;
  if (!SkinRect(kSection, "DisplayLoading", at)) return;
  auto label = std::make_unique<CRV_Static>();
  int rgb[4] = {200, 200, 200, 0};
  GetSurfaceInts(kSection, "DisplayLoadingClr", rgb, nullptr, true);
  const UINT number = SkinNumber(kLoadingLabelId);
  if (!label->Create("", WS_CHILD | WS_VISIBLE, at, this, number)) return;
  label->MoveInParent(&at, false);
  label->InitText(static_cast<int>(number), "", kVideoMonitorLabelHeight, RGB(rgb[0], rgb[1], rgb[2]), 0,
                  m_background.get(), at, true);
  m_loadingLabel = std::move(label);
}

void CVideoMonitorDlg::CreateSourceLabels() {
  // White unless the skin sets source A's colour. This result is also the starting colour for
  // source B, so a skin that colours A alone colours both.
  int first[4] = {255, 255, 255, 0};
  GetSurfaceInts(kSection, "SourceAClr", first, nullptr, true);
  for (size_t i = 0; i < std::size(kSourceLabels); ++i) {
    const SourceLabelRow& row = kSourceLabels[i];
    RECT at;
    if (!SkinRect(kSection, row.key, at)) continue;
    const std::string key = row.key;
    // The preset line can be moved by a separate entry, but the plain "PresetInfo" entry must
    // exist as well, or the row has already been skipped.
    if (i == 3) SkinRect(kSection, "PresetInfoPos", at);
    // Source B's compact place is named after source A's.
    RECT compact{0, 0, 0, 0};
    const std::string compactKey = (i == 1 ? std::string("SourceA") : key) + "NEPos";
    const bool hasCompact = SkinRect(kSection, compactKey.c_str(), compact);
    int rgb[4] = {first[0], first[1], first[2], 0};
    if (i == 1) GetSurfaceInts(kSection, "SourceBClr", rgb, nullptr, true);
    // The preset type and the preset line do not inherit source A's colour: they start from light
    // grey and black, and their own entries may change that.
    if (i == 2) {
      std::fill(rgb, rgb + 3, 200);
      GetSurfaceInts(kSection, "PresetTypeColor", rgb, nullptr, true);
    }
    int height[4] = {kVideoMonitorLabelHeight, 0, 0, 0};
    if (i == 3) {
      std::fill(rgb, rgb + 3, 0);
      GetSurfaceInts(kSection, "PresetInfoColor", rgb, nullptr, true);
      height[0] = 14;
      GetSurfaceInts(kSection, "PresetInfoHeight", height, nullptr, true);
    }
    std::unique_ptr<CRV_Static> label = std::make_unique<SourceLabel>();
    const UINT number = SkinNumber(row.id);
    // Created visible only if it has a compact place, since the monitor opens with its panel
    // closed. The others wait for ShowEditControls.
    if (!label->Create("", WS_CHILD | (hasCompact ? WS_VISIBLE : 0), at, this, number)) continue;
    label->MoveInParent(&at, false);
    // The height comes from the skin, so it is held between 6 and 72: an entry of 200 gives 72 and
    // one of 0 gives 6.
    label->InitText(static_cast<int>(number), "", std::clamp(height[0], 6, 72), RGB(rgb[0], rgb[1], rgb[2]), 0,
                    m_editBackground ? m_editBackground.get() : m_background.get(), at, true);
    // Stored by row index and not appended, so a label the skin lacks leaves an empty slot and the
    // later ones keep their meaning. Code that reads the array must test the label pointer.
    m_sourceLabels[i] = PlacedLabel{std::move(label), at, hasCompact, compact, row.id};
  }
}

void CVideoMonitorDlg::CreatePictureDisplays() {
  for (const InfoLabelRow& row : kInfoLabels) {
    RECT at;
    if (!SkinRect(kSection, row.key, at)) continue;
    int rgb[4] = {200, 200, 200, 0};
    GetSurfaceInts(kSection, row.colourKey, rgb, nullptr, true);
    auto label = std::make_unique<CRV_Static>();
    const UINT number = SkinNumber(row.id);
    if (!label->Create("", WS_CHILD | WS_VISIBLE, at, this, number)) continue;
    label->MoveInParent(&at, false);
    label->InitText(static_cast<int>(number), "", kVideoMonitorLabelHeight, RGB(rgb[0], rgb[1], rgb[2]), 0,
                    m_editBackground ? m_editBackground.get() : m_background.get(), at, true);
    // This label holds fixed text, the name beside the speed display, so it is filled once here
    // and not by RefreshPictureDisplays.
    if (row.id == kSlideshowSpeedNameId) label->SetText(ProgramText(kVideoMonitorSpeedNameText, "View duration").GetString(), false);
    m_infoLabels.push_back(PlacedLabel{std::move(label), at, false, RECT{0, 0, 0, 0}, row.id});
  }
  RECT at;
  CRV_DIB* normal = SkinPicture(kEditBackground);
  CRV_DIB* pressed = SkinPicture(kSecondState);
  // The zoom slider comes first, and the method ends here without it. The gamma and speed controls
  // below are therefore made only in skins that also have a zoom slider.
  if (!normal || !pressed || !SkinRect(kSection, "ZoomSlider", at)) return;
  auto slider = std::make_unique<CRV_KnobFader>();
  // Starts in the middle of its range; RefreshPictureDisplays sets the true position once a zoom
  // is known.
  if (!slider->CreateFromIni(kSection, "ZoomSlider", kZoomSliderId, kVideoMonitorSliderStyle, vm::kZoomSteps,
                             vm::kZoomSteps / 2, vm::kZoomSteps / 2, &m_ini, normal, pressed, this) ||
      !slider->GetWindow())
    return;
  m_zoomSlider = std::move(slider);
  m_zoomSliderRect = at;
  RECT gammaAt;
  if (SkinRect(kSection, "MasterGamma", gammaAt)) {
    auto gamma = std::make_unique<CRV_KnobFader>();
    CVideoEngine* engine = CVideoEngineThread::GetEngine();
    // The knob counts from 0 while the engine's gamma is centred on 0. A gamma of 0 is shown at
    // 32767, the knob's centre, and -32767 at 0; without an engine the centre is shown.
    const int shown = (engine ? engine->GetMasterGamma() : 0) + kGammaCentre;
    if (gamma->CreateFromIni(kSection, "MasterGamma", kMasterGammaId, kVideoMonitorSliderStyle, kGammaRange,
                             kGammaCentre, shown, &m_ini, normal, pressed, this) &&
        gamma->GetWindow()) {
      m_gammaKnob = std::move(gamma);
      m_gammaKnobRect = gammaAt;
    }
  }
  RECT speedAt;
  if (!SkinRect(kSection, "Slideshowspeed", speedAt)) return;
  auto speed = std::make_unique<CRV_KnobFader>();
  const int seconds = SlideshowSeconds();
  // Position is seconds less one: 1 second sits at 0, 11 at the centre 10 and 30 at the end, 29.
  // If the time is not known, the slider starts at its centre.
  if (!speed->CreateFromIni(kSection, "Slideshowspeed", kSlideshowSpeedId, kVideoMonitorSliderStyle, kSpeedSteps,
                            kSpeedCentre, seconds > 0 ? seconds - 1 : kSpeedCentre, &m_ini, normal, pressed, this) ||
      !speed->GetWindow())
    return;
  m_speedSlider = std::move(speed);
  m_speedSliderRect = speedAt;
  if (seconds > 0) ShowSlideshowSpeed(seconds);
}

// Returns 0 for "not known", when there is no main window or it reports nothing above zero. Other
// values are brought into the slider's range, so 45 seconds are shown as 30.
int CVideoMonitorDlg::SlideshowSeconds() {
  IVideoMainWindow* main = Main();
  const int seconds = main ? main->GetSlideshowSeconds() : 0;
  return seconds > 0 ? std::clamp(seconds, 1, kSpeedSteps + 1) : 0;
}

void CVideoMonitorDlg::ShowSlideshowSpeed(int seconds) {
  if (CRV_Static* shown = GetInfoLabel(kSlideshowSpeedDispId)) {
    char text[16];
    std::snprintf(text, sizeof text, "%i s", seconds);
    shown->SetText(text, false);
  }
}

void CVideoMonitorDlg::OnSpeedSlider(int code) {
  // The shown time follows the slider on every notice, but the main window is told only when the
  // thumb is let go, which avoids changing the slideshow's timing throughout a drag.
  const int seconds = m_speedSlider->GetPos() + 1;
  ShowSlideshowSpeed(seconds);
  // The main window keeps the slides' time for every road to it.
  if (code == SB_THUMBPOSITION)
    if (IVideoMainWindow* main = Main()) main->SetSlideshowSeconds(seconds, 0);
}

// Null when the skin has no such display, so each caller tests the result. The id is the class's
// own, not the number the skin gave.
CRV_Static* CVideoMonitorDlg::GetInfoLabel(UINT id) const {
  for (const PlacedLabel& placed : m_infoLabels)
    if (placed.label->GetSafeHwnd() && placed.control == id) return placed.label.get();
  return nullptr;
}

// 0 stands for "no photo zoom", which applies without an engine and in any source mode but the
// slideshow. Callers must test for more than 0 before they use it as a factor.
double CVideoMonitorDlg::ShownZoom() {
  CVideoEngine* engine = CVideoEngineThread::GetEngine();
  if (!engine || engine->GetSourceMode() != CSetupList::kSlideshow) return 0;
  return engine->GetViewZoom();
}

std::string CVideoMonitorDlg::ZoomDisplayText(double zoom) {
  if (zoom <= 0) return std::string();
  char text[32];
  // Rounded to whole percent and padded to three places: 1.25 gives "Zoom 125%", and 0.5 gives
  // "Zoom  50%" with an extra space.
  std::snprintf(text, sizeof text, "Zoom %3.0lf%%", zoom * 100.0);
  return text;
}

// The factor at which the current deck's film fits the preview whole. For a 1280 x 720 film in a
// 640 x 400 preview the ratios are 0.5 and about 0.56, and the smaller is taken so that nothing is
// cut off. Returns 0 if there is no film, no size or no preview.
double CVideoMonitorDlg::FilmFitZoom() const {
  CTessoSetup* deck = CTransportBarWnd::Deck(CTransportBarWnd::CurrentSong());
  if (!deck || !deck->HasVideo() || !deck->HasSongContent() || !m_preview.GetSafeHwnd()) return 0;
  SIZE film = DeckFilmSize();
  // A deck gives its film's size only while it shows the film itself and is not busy loading;
  // otherwise the engine's output size is used.
  if (film.cx <= 0 || film.cy <= 0)
    if (CVideoEngine* engine = CVideoEngineThread::GetEngine()) film = engine->GetOutputSize();
  RECT client{0, 0, 0, 0};
  m_preview.GetClientRect(&client);
  if (film.cx <= 0 || film.cy <= 0 || client.right <= 0 || client.bottom <= 0) return 0;
  return std::min(static_cast<double>(client.right) / film.cx, static_cast<double>(client.bottom) / film.cy);
}

// Brings name, size, zoom, gamma and slide time up to date from their sources. It can be called at
// any time, because each display the skin lacks is passed over.
void CVideoMonitorDlg::RefreshPictureDisplays() {
  CVazazORShortcutManager* hub = CVazazORShortcutManager::GetInstance();
  if (CRV_Static* name = GetInfoLabel(kFileNameLabelId)) name->SetText(hub ? hub->GetPictureName().c_str() : "", false);
  if (CRV_Static* size = GetInfoLabel(kPictureInfoLabelId)) size->SetText(hub ? hub->GetPictureSize().c_str() : "", false);
  // The film of the song that plays is shown fitted; else the photo's zoom.
  const double film = FilmFitZoom();
  const double zoom = film > 0 ? film : ShownZoom();
  if (CRV_Static* display = GetInfoLabel(kZoomDisplayLabelId)) display->SetText(ZoomDisplayText(zoom).c_str(), false);
  // A zoom of 0 empties the text but leaves the slider where it was, since 0 has no position on
  // it.
  if (m_zoomSlider && zoom > 0) m_zoomSlider->SetPos(vm::ZoomPositionOf(zoom), false);
  if (CVideoEngine* engine = CVideoEngineThread::GetEngine(); engine && m_gammaKnob)
    m_gammaKnob->SetPos(engine->GetMasterGamma() + kGammaCentre, false);
  if (const int seconds = SlideshowSeconds(); m_speedSlider && seconds > 0) {
    m_speedSlider->SetPos(seconds - 1, false);
    ShowSlideshowSpeed(seconds);
  }
}

void CVideoMonitorDlg::OnZoomSlider(int position) {
  CVideoEngine* engine = CVideoEngineThread::GetEngine();
  if (!engine) return;
  const double zoom = vm::ZoomFactorAt(position);
  // Outside a photo the factor counts as 1.
  const double shown = ShownZoom();
  // A tiny difference is dropped, so a slider notice that repeats the current zoom causes no
  // redraw.
  if (std::abs(zoom - (shown > 0 ? shown : 1.0)) <= fullscreen_zoom::kSmallestChange) return;
  engine->SetZoom(true, zoom);
  EngineRedraw();
  if (CRV_Static* display = GetInfoLabel(kZoomDisplayLabelId)) display->SetText(ZoomDisplayText(zoom).c_str(), false);
}

// Any value other than the first slot is taken as the second, so callers must pass one of the two
// slot constants.
CRV_Static* CVideoMonitorDlg::GetSourceLabel(int source) const {
  const PlacedLabel& placed = m_sourceLabels[source == CTessoSetup::kVideoSlot1 ? 0 : 1];
  return placed.label && placed.label->GetSafeHwnd() ? placed.label.get() : nullptr;
}

bool CVideoMonitorDlg::IsOverLabel(size_t index, POINT at) const {
  const PlacedLabel& placed = m_sourceLabels[index];
  // The visibility test is needed because hidden panel labels keep a rectangle; without it a click
  // on the compact window could open the menu of a label nobody sees.
  if (!placed.label || !placed.label->GetSafeHwnd() || !placed.label->IsWindowVisible()) return false;
  RECT r;
  placed.label->GetWindowRect(&r);
  ::MapWindowPoints(nullptr, CWnd::GetSafeHwnd(), reinterpret_cast<POINT*>(&r), 2);
  return ::PtInRect(&r, at) != FALSE;
}

// Returns the deck's slot constant of the label under the point, which ShowSourceMenu and
// ShowSourceOptions take as it is. The mouse handler reads 0 as "no source label here".
int CVideoMonitorDlg::SourceLabelAt(POINT at) const {
  if (IsOverLabel(0, at)) return CTessoSetup::kVideoSlot1;
  if (IsOverLabel(1, at)) return CTessoSetup::kVideoSlot2;
  return 0;
}

bool CVideoMonitorDlg::IsOverPresetType(POINT at) const { return IsOverLabel(2, at); }

bool CVideoMonitorDlg::IsOverPresetInfo(POINT at) const { return IsOverLabel(3, at); }

void CVideoMonitorDlg::SaveVisualSetup() {
  CVideoEngine* engine = CVideoEngineThread::GetEngine();
  // Only the engine's own arrangement can be saved or loaded this way: while a player's song is
  // shown, or the decks' direct video is in use, both methods return without a dialog.
  if (!engine || RefusedForDirectVideo() || !engine->IsOwnSetupActive()) return;
  const std::string name = engine->GetActiveSetupName();
  // Only a name that can be a file's is offered.
  const bool plain = !name.empty() && name.find_first_of("\\/:*?\"<>|") == std::string::npos && name != "-";
  // "Sunset" is offered as "Sunset.vis". A name such as "Blue/Red", a lone "-" or an empty one
  // gives "*.vis", because a slash or a similar character would be read as part of a path or be
  // refused by the dialog.
  const std::string offered = plain ? name + ".vis" : "*.vis";
  CFileDialog dialog(FALSE, "vis", offered.c_str(), OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY,
                     kVisualSetupFilter, this);
  dialog.m_ofn.lpstrTitle = "Save VideoSetup";
  if (dialog.DoModal() != IDOK) return;
  if (!engine->SaveVideoSetup(dialog.GetPathName().GetString()))
    OutputDebugString("video monitor: the visual setup was not written\n");
}

void CVideoMonitorDlg::LoadVisualSetup() {
  CVideoEngine* engine = CVideoEngineThread::GetEngine();
  if (!engine || RefusedForDirectVideo() || !engine->IsOwnSetupActive()) return;
  std::string filter = ProgramText(kVisualSetupOpenFilterText, "Visual setups (*.vis)#*.vis#All files#*.*##").GetString();
  // The filter text separates its parts with '#', while CFileDialog expects '|'.
  std::replace(filter.begin(), filter.end(), '#', '|');
  const char* modeFolder = CSetupList::GetModeFolder(engine->GetSourceMode());
  const std::string folder = CVideoEngine::GetDataFolder() + (modeFolder ? modeFolder : "");
  CFileDialog dialog(TRUE, "vis", nullptr, OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY, filter.c_str(),
                     this);
  dialog.m_ofn.lpstrTitle = "Load Video Setup";
  // The dialog structure holds just a pointer, so `folder` must live until DoModal returns; a
  // temporary string here would dangle.
  dialog.m_ofn.lpstrInitialDir = folder.c_str();
  if (dialog.DoModal() != IDOK) return;
  // Only the chosen path is handed to the engine, whose thread is then woken to take it up.
  engine->RequestSetupFile(dialog.GetPathName().GetString());
  CVideoEngineThread::Wake();
}

// Takes `at` in the monitor's client area and converts it, because a popup menu is placed in
// screen coordinates. The displays are refreshed afterwards as the choice may have changed the
// preset.
void CVideoMonitorDlg::ShowPresetMenu(POINT at) {
  CVideoEngine* engine = CVideoEngineThread::GetEngine();
  if (!engine || RefusedForDirectVideo()) return;
  ClientToScreen(&at);
  engine->ShowPresetMenu(this, at.x, at.y);
  CVideoEngineThread::Wake();
  RefreshSourceDisplays();
}

void CVideoMonitorDlg::ShowPresetTypeMenu(POINT at) {
  CVideoEngine* engine = CVideoEngineThread::GetEngine();
  if (!engine || RefusedForDirectVideo()) return;
  ClientToScreen(&at);
  engine->ShowSourceModeMenu(this, at.x, at.y);
}

// The picture for the present state, used for painting and for measuring the frame alike, so the
// two agree. It can be null when the skin supplies no background, and callers test for that.
const CRV_DIB* CVideoMonitorDlg::CurrentBackground() const {
  if (m_editPanel && m_editBackground) return m_editBackground.get();
  return m_background.get();
}

// Picks a control's place for the present state, still in skin coordinates; Relayout adds the
// growth afterwards. With the panel open, the ordinary place is used even if a compact one exists.
RECT CVideoMonitorDlg::StateRect(const RECT& skinRect, bool hasCompact, const RECT& compactRect) const {
  // An inverted compact place is none.
  const bool compact = !m_editPanel && hasCompact && compactRect.right >= compactRect.left &&
                       compactRect.bottom >= compactRect.top;
  return compact ? compactRect : skinRect;
}

void CVideoMonitorDlg::ShowEditControls() {
  const int show = m_editPanel ? SW_SHOW : SW_HIDE;
  // The movable controls with a compact place stay, moved there by the
  // layout that follows.
  for (const Placed& placed : m_buttons)
    if (placed.panel && !placed.hasCompact && placed.button->GetSafeHwnd()) placed.button->ShowWindow(show);
  // A label with a compact place shows in both states, like the buttons above, while the rest
  // follow the panel.
  for (const PlacedLabel& placed : m_sourceLabels)
    if (placed.label && placed.label->GetSafeHwnd()) placed.label->ShowWindow(placed.hasCompact ? SW_SHOW : show);
  if (CRV_UniButton* griff = FindButton(kGriffId)) griff->SetCheck(m_editPanel != 0, TRUE);
}

void CVideoMonitorDlg::ToggleEditPanel() {
  // Opening or closing the panel need not change the picture's size, and Relayout returns early on
  // an unchanged size unless a layout is marked as pending.
  m_layoutPending = true;
  m_editPanel = m_editPanel ? 0 : 1;
  // The panel stays closed while direct video is in use. The rest of the method still runs, which
  // sets the handle button's check back to match the closed state.
  if (m_editPanel && RefusedForDirectVideo()) m_editPanel = 0;
  else if (!m_skinHasRegions) m_builtInOutline = true;
  // Visibility is settled before Relayout, which places the controls and repaints the whole window
  // once.
  ShowEditControls();
  RefreshSourceDisplays();
  RefreshPictureDisplays();
  Relayout();
}

// Guards the panel, the preset menus and the setup dialogs. Without a shortcut manager nothing is
// refused.
bool CVideoMonitorDlg::RefusedForDirectVideo() {
  CVazazORShortcutManager* hub = CVazazORShortcutManager::GetInstance();
  return hub && hub->IsDirectVideoMode(true);
}

void CVideoMonitorDlg::ShowLoading(bool loading) {
  if (m_loadingLabel && m_loadingLabel->GetSafeHwnd()) m_loadingLabel->SetText(loading ? "..loading.." : "", false);
  ::SetCursor(::LoadCursor(nullptr, loading ? IDC_WAIT : IDC_ARROW));
}

CRV_UniButton* CVideoMonitorDlg::FindButton(UINT id) const {
  for (const Placed& placed : m_buttons)
    if (placed.button->GetSafeHwnd() && placed.control == id) return placed.button.get();
  return nullptr;
}

// Null means that no polygon applies, and ApplyRegion then leaves the window's region as it is.
// The result points at a member or a static list, so nobody has to free it.
const std::vector<POINT>* CVideoMonitorDlg::CurrentOutline() const {
  if (m_skinHasRegions) {
    const std::vector<POINT>& own = m_editPanel ? m_editRegion : m_compactRegion;
    // A skin's list needs at least five points. A plain four-cornered one gives null, and the
    // method does not fall back to the built-in frames, which are kept for skins without lists.
    return own.size() > 4 ? &own : nullptr;
  }
  if (!m_builtInOutline) return nullptr;
  // Without lists of its own a skin gets, once the panel has moved, the
  // outlines of the frame the monitor was first drawn for: the frame
  // alone, and with the panel's narrower box under it.
  static const std::vector<POINT> kCompact{{0, 0}, {0, 282}, {399, 282}, {399, 0}};
  static const std::vector<POINT> kExtended{{0, 0},     {0, 282},   {20, 282},  {20, 399},
                                            {382, 399}, {382, 282}, {399, 282}, {399, 0}};
  return m_editPanel ? &kExtended : &kCompact;
}

void CVideoMonitorDlg::ApplyRegion() {
  if (!CWnd::GetSafeHwnd()) return;
  RECT window;
  GetWindowRect(&window);
  HRGN region = nullptr;
  if (m_roundCorners.cx > 0 || m_roundCorners.cy > 0) {
    // One is added to each side because the region leaves out its right and bottom edges; without
    // it the window would lose its last column and row.
    region = ::CreateRoundRectRgn(0, 0, window.right - window.left + 1, window.bottom - window.top + 1,
                                  m_roundCorners.cx, m_roundCorners.cy);
  } else if (const std::vector<POINT>* outline = CurrentOutline()) {
    // The outline grows with the frame: points beyond a stretch band move
    // with the far edge, as the controls do.
    std::vector<POINT> scaled = *outline;
    // The points are moved in a copy, as the lists must stay in skin coordinates for the next
    // layout. With the band's right edge at 300 and a growth of 100, x = 399 becomes 499 and x =
    // 20 stays.
    for (POINT& p : scaled) {
      if (m_stretchable && p.x >= m_stretch.right) p.x += m_growth.cx;
      if (m_stretchable && p.y >= m_stretch.bottom) p.y += m_growth.cy;
    }
    region = ::CreatePolygonRgn(scaled.data(), static_cast<int>(scaled.size()), ALTERNATE);
  }
  // The window owns the region once it is set.
  if (region) ::SetWindowRgn(CWnd::GetSafeHwnd(), region, TRUE);
}

// ---- size -----------------------------------------------------------------------------

SIZE CVideoMonitorDlg::ComputeVideoSize() const {
  // Gathers what the size rule needs and leaves the rule itself to vm::ComputeVideoSize. The
  // picture's size is the film's if a deck shows one itself, else the engine's output size, else
  // the size of its frame.
  vm::SizeInputs in;
  if (CVideoEngine* engine = CVideoEngineThread::GetEngine()) {
    in.video = engine->GetOutputSize();
    if (in.video.cx <= 0 || in.video.cy <= 0) in.video = engine->GetFrameSize();
  }
  // A deck that shows its film itself gives the film's size.
  if (const SIZE film = DeckFilmSize(); film.cx > 0 && film.cy > 0) in.video = film;
  in.mode = m_sizeMode;
  in.limit = s_sizeLimit;
  in.user = s_userSize;
  const SIZE work = ScreenArea(SM_CXMAXIMIZED, SM_CYMAXIMIZED);
  RECT client{0, 0, 0, 0};
  if (CWnd::GetSafeHwnd()) ::GetClientRect(CWnd::GetSafeHwnd(), &client);
  const CRV_DIB* background = CurrentBackground();
  const int backgroundWidth = background ? background->GetWidth() : 0;
  const int backgroundHeight = background ? std::abs(background->GetHeight()) : 0;
  in.maximum = SIZE{work.cx + client.right - backgroundWidth, work.cy + client.bottom - backgroundHeight};
  // The skin's own interior is passed, not the current one: m_interior already follows the last
  // computed size and would feed that result back in.
  in.interior = SIZE{m_skinInterior.right - m_skinInterior.left, m_skinInterior.bottom - m_skinInterior.top};
  return vm::ComputeVideoSize(in);
}

void CVideoMonitorDlg::UpdateCaption() {
  // The preset line names the song or preset the engine shows now, and the
  // picture's displays follow; the monitor has no bypass button.
  if (!CWnd::GetSafeHwnd() || !CVideoEngineThread::GetEngine()) return;
  RefreshSetupDisplays();
  RefreshPictureDisplays();
}

void CVideoMonitorDlg::OnActiveSetupChanged() {
  // In full screen the monitor is left as it is; its layout and console are brought up to date by
  // the next notice that arrives outside it.
  if (IVideoMainWindow* main = Main(); main && main->IsFullscreen()) return;
  if (CRV_UniButton* button = FindButton(kMaximizeId)) button->SetCheck(m_sizeMode == vm::kSizeMaximum, TRUE);
  RefreshSourceDisplays();
  RefreshPictureDisplays();
  Relayout();
  // Comes last because the console docks under the window's bottom edge, which the layout has just
  // settled.
  FollowActiveSetup();
}

void CVideoMonitorDlg::Relayout() {
  if (!CWnd::GetSafeHwnd()) return;
  SIZE size = ComputeVideoSize();
  // The minimum holds whatever the size rule returns, so a picture of no size still leaves a
  // usable window.
  size.cx = std::max(size.cx, vm::kMinimumSize.cx);
  size.cy = std::max(size.cy, vm::kMinimumSize.cy);
  RECT shown{0, 0, 0, 0};
  if (m_preview.GetSafeHwnd()) m_preview.GetClientRect(&shown);
  // Compared with the preview's real client size, so repeated notices for the same picture neither
  // move nor repaint anything. A change of panel or skin sets the pending mark to get past this.
  if (shown.right == size.cx && shown.bottom == size.cy && !m_layoutPending) return;
  m_layoutPending = false;
  RECT window;
  GetWindowRect(&window);
  const SIZE skinInterior{m_skinInterior.right - m_skinInterior.left, m_skinInterior.bottom - m_skinInterior.top};
  // Without stretch bands the frame keeps its size around the picture and
  // only the interior's corner moves.
  m_growth = SIZE{size.cx - skinInterior.cx, size.cy - skinInterior.cy};
  m_interior = RECT{m_skinInterior.left, m_skinInterior.top, m_skinInterior.left + size.cx,
                    m_skinInterior.top + size.cy};
  const CRV_DIB* background = CurrentBackground();
  const int backgroundWidth = background ? background->GetWidth() : m_skinWidth;
  const int backgroundHeight = background ? std::abs(background->GetHeight()) : m_skinHeight;
  // The frame is what the background has beyond the interior. A 400 x 300 background around a 384
  // x 264 interior gives 16 and 36; a 640 x 480 picture then makes the window 656 x 516, with a
  // growth of 256 x 216.
  const int frameX = std::max(backgroundWidth - skinInterior.cx, 0), frameY = std::max(backgroundHeight - skinInterior.cy, 0);
  window.right = window.left + size.cx + frameX;
  window.bottom = window.top + size.cy + frameY;
  // Controls beyond a stretch band move with the far edge.
  const auto moved = [this](RECT r) {
    // The left or top edge alone decides. A control that starts before the far edge of the band
    // stays where it is and is not widened, even if it reaches across.
    if (m_stretchable && r.left >= m_stretch.right) ::OffsetRect(&r, m_growth.cx, 0);
    if (m_stretchable && r.top >= m_stretch.bottom) ::OffsetRect(&r, 0, m_growth.cy);
    return r;
  };
  for (const Placed& placed : m_buttons) {
    if (!placed.button->GetSafeHwnd()) continue;
    const RECT r = moved(StateRect(placed.skinRect, placed.hasCompact, placed.compactRect));
    // Moved without repainting, since the whole window is invalidated once at the end.
    placed.button->MoveWindow(&r, FALSE);
  }
  for (const PlacedLabel& placed : m_sourceLabels)
    if (placed.label && placed.label->GetSafeHwnd()) {
      const RECT r = moved(StateRect(placed.skinRect, placed.hasCompact, placed.compactRect));
      placed.label->MoveWindow(&r, FALSE);
    }
  for (const PlacedLabel& placed : m_infoLabels)
    if (placed.label->GetSafeHwnd()) {
      const RECT r = moved(placed.skinRect);
      placed.label->MoveWindow(&r, FALSE);
    }
  // The knobs are moved by window handle, and an entry may be null if the skin has no such
  // control.
  const struct {
    const CRV_KnobFader* knob;
    RECT skinRect;
  } knobs[] = {{m_gammaKnob.get(), m_gammaKnobRect}, {m_speedSlider.get(), m_speedSliderRect},
               {m_zoomSlider.get(), m_zoomSliderRect}};
  for (const auto& knob : knobs)
    if (knob.knob && knob.knob->GetWindow()) {
      const RECT r = moved(knob.skinRect);
      ::MoveWindow(knob.knob->GetWindow(), r.left, r.top, r.right - r.left, r.bottom - r.top, FALSE);
    }
  if (m_preview.GetSafeHwnd()) m_preview.MoveWindow(&m_interior, TRUE);
  const int width = window.right - window.left, height = window.bottom - window.top;
  if (m_sizeMode == vm::kSizeMaximum) {
    // In the maximum mode the window is pinned to the corner of the screen; OnMonitorMouse refuses
    // to drag it in that mode.
    window = RECT{0, 0, width, height};
  } else {
    // Brings a window that has grown past the screen back in. On a screen 1920 wide, a window of
    // 656 at 1500 would end at 2156 and is moved to 1264; one wider than the screen starts at 0.
    const SIZE screen = ScreenArea(SM_CXVIRTUALSCREEN, SM_CYVIRTUALSCREEN);
    if (window.right > screen.cx) window.left = std::max<LONG>(screen.cx - width, 0);
    if (window.bottom > screen.cy) window.top = std::max<LONG>(screen.cy - height, 0);
    window.left = std::max<LONG>(window.left, 0);
    window.top = std::max<LONG>(window.top, 0);
  }
  {
    char line[160];
    std::snprintf(line, sizeof line, "video monitor: relayout %ld,%ld %dx%d picture %ldx%ld\n", static_cast<long>(window.left),
                  static_cast<long>(window.top), width, height, static_cast<long>(size.cx), static_cast<long>(size.cy));
    OutputDebugString(line);
  }
  ::SetWindowPos(CWnd::GetSafeHwnd(), nullptr, window.left, window.top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
  // After the window has its new size, because ApplyRegion measures the window for the rounded
  // corners.
  ApplyRegion();
  ::InvalidateRect(CWnd::GetSafeHwnd(), nullptr, TRUE);
  EngineRedraw();
  // The console hangs below the monitor, so it follows the new bottom edge and width.
  DockAVConsole();
}

std::vector<vm::SizeMenuRow> CVideoMonitorDlg::BuildSizeMenu(bool fullscreen) const {
  return vm::BuildSizeMenuRows(::GetSystemMetrics(SM_CXSCREEN), m_sizeMode, s_sizeLimit, fullscreen);
}

bool CVideoMonitorDlg::OnSizeCommand(UINT command) {
  SIZE fixed;
  bool setsMode = false;
  // A fixed size sets the limit in either case, but only some of these commands switch the mode as
  // well. Those also end full screen; the others merely limit the mode in force.
  if (vm::FixedSizeOf(command, &fixed, &setsMode)) {
    s_sizeLimit = fixed;
    if (setsMode) m_sizeMode = vm::kSizeFixed;
    Relayout();
    if (setsMode)
      if (IVideoMainWindow* main = Main()) main->PostMessage(mainmsg::kSetFullscreen, 0, 0);
    return true;
  }
  switch (command) {
    case vm::kSize50:
      m_sizeMode = vm::kSizeHalf;
      break;
    case vm::kSizeOriginalCommand:
      m_sizeMode = vm::kSizeOriginal;
      break;
    case vm::kSizeDoubleCommand:
      m_sizeMode = vm::kSizeDouble;
      break;
    case vm::kSizeMaximumCommand:
      m_sizeMode = vm::kSizeFixed;
      break;
    case vm::kSizeUserCommand: {
      CVideoMonitorSizeDlg dialog(this);
      dialog.SizeWidth = s_userSize.cx;
      dialog.SizeHeight = s_userSize.cy;
      // Cancelling keeps the old size and mode. The monitor is still brought out of full screen
      // below, whichever way the dialog ended.
      if (dialog.DoModal() == IDOK) {
        s_userSize = SIZE{dialog.SizeWidth, dialog.SizeHeight};
        m_sizeMode = vm::kSizeUserDefined;
        Relayout();
      }
      if (IVideoMainWindow* main = Main()) {
        main->PostMessage(mainmsg::kSetFullscreen, 0, 0);
        main->ShowVideoMonitorWindow(1, 1);
      }
      return true;
    }
    case vm::kSizeFullscreen:
      // The shortcut manager is asked first. Only if it does not make the switch is the monitor
      // hidden and the main window told to go to full screen.
      if (CVazazORShortcutManager* hub = CVazazORShortcutManager::GetInstance(); hub && hub->SwitchVideoMonitorMode())
        return true;
      if (IVideoMainWindow* main = Main()) {
        main->ShowVideoMonitorWindow(0, 0);
        main->PostMessage(mainmsg::kSetFullscreen, 1, 0);
      }
      return true;
    default:
      // False tells the caller that the command is not a size, so that it can be passed on.
      return false;
  }
  // Reached by the commands that merely chose a mode; the dialog and full-screen cases have
  // returned with their own follow-up.
  Relayout();
  return true;
}

void CVideoMonitorDlg::FillSizeMenu(CRV_Menu& menu, bool fullscreen) const {
  for (const vm::SizeMenuRow& row : BuildSizeMenu(fullscreen)) {
    // A row without a command is a separator, which is why 0 cannot be used as a command here.
    if (!row.command) {
      menu.AppendMenu(MF_SEPARATOR, 0, nullptr);
      continue;
    }
    menu.AppendMenu(MF_STRING | (row.checked ? MF_CHECKED : MF_UNCHECKED), row.command,
                    ProgramText(row.textId, row.text).GetString());
  }
}

void CVideoMonitorDlg::ShowSizeMenu() {
  CRV_UniButton* button = FindButton(kChangeSizeId);
  RECT at{0, 0, 0, 0};
  if (button) button->GetWindowRect(&at);
  CRV_Menu menu;
  menu.CreatePopupMenu();
  FillSizeMenu(menu, false);
  ApplySkinToMenu("MAINMENU", menu);
  // The pressed button keeps the mouse until its release, which the menu's
  // own loop takes: it lets go first, or it would keep every later click.
  if (::GetCapture()) ::ReleaseCapture();
  const int chosen = menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RETURNCMD, at.left, at.bottom, this);
  // With TPM_RETURNCMD the choice is returned and no WM_COMMAND is sent; 0 means the menu was
  // dismissed. A choice that is no size goes on to the main window.
  if (chosen <= 0) return;
  if (!OnSizeCommand(static_cast<UINT>(chosen))) MainCommand(static_cast<UINT>(chosen));
}

void CVideoMonitorDlg::ShowZoomMenu() {
  CRV_UniButton* button = FindButton(kZoomMenuId);
  if (!button) return;
  RECT at;
  button->GetWindowRect(&at);
  CRV_Menu menu;
  const CVideoEngine* engine = CVideoEngineThread::GetEngine();
  fullscreen_zoom::BuildZoomMenu(menu, engine && engine->IsStretchingSmallPictures());
  if (::GetCapture()) ::ReleaseCapture();
  const int chosen = menu.TrackPopupMenu(TPM_CENTERALIGN | TPM_VCENTERALIGN | TPM_LEFTBUTTON | TPM_RETURNCMD,
                                         (at.left + at.right) / 2, (at.top + at.bottom) / 2, this);
  if (chosen > 0) OnPictureMenuCommand(static_cast<UINT>(chosen));
}

void CVideoMonitorDlg::ShowFileMenu() {
  CVazazORShortcutManager* hub = CVazazORShortcutManager::GetInstance();
  CRV_UniButton* button = FindButton(kFileMenuId);
  if (!hub || !button) return;
  RECT at;
  button->GetWindowRect(&at);
  // Its commands come back to the monitor as WM_COMMAND.
  hub->ShowMainMenu(at.left, at.top, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_LEFTBUTTON, CWnd::GetSafeHwnd());
}

bool CVideoMonitorDlg::OnPictureMenuCommand(UINT id) {
  CVideoEngine* engine = CVideoEngineThread::GetEngine();
  CVazazORShortcutManager* hub = CVazazORShortcutManager::GetInstance();
  // Commands that change the zoom leave the switch and share the redraw below, while the others
  // return at once. A known command counts as handled even without an engine or manager, so it
  // does not travel on to the main window.
  switch (id) {
    case fullscreen_zoom::kZoom1To1Command:
    case fullscreen_zoom::kZoom1To2Command:
    case fullscreen_zoom::kZoom2To1Command:
      if (engine) engine->SetZoom(true, fullscreen_zoom::MenuZoom(id));
      break;
    case fullscreen_zoom::kZoomFitCommand:
      if (engine) engine->FitZoomToView();
      break;
    case fullscreen_zoom::kStretchSmallCommand:
      MainCommand(id);
      return true;
    case fullscreen_zoom::kFitToWidthCommand:
    case fullscreen_zoom::kFitToHeightCommand:
      if (hub && id == fullscreen_zoom::kFitToWidthCommand) hub->FitToWidth();
      if (hub && id == fullscreen_zoom::kFitToHeightCommand) hub->FitToHeight();
      break;
    case CVazazORShortcutManager::kSavePictureAsCommand:
      if (hub) hub->SavePictureAs();
      return true;
    case CVazazORShortcutManager::kConvertPictureCommand:
      if (hub) hub->ExportPicture();
      return true;
    case CVazazORShortcutManager::kCopyPictureCommand:
      if (engine) engine->CopyFrameToClipboard();
      return true;
    default:
      return false;
  }
  EngineRedraw();
  RefreshPictureDisplays();
  return true;
}

// ---- place ----------------------------------------------------------------------------

void CVideoMonitorDlg::StorePlacement() {
  // The owner keeps the placement, filed under the template id, if it supports that interface;
  // otherwise nothing is stored. The rectangle is stored relative to the centre of the maximized
  // area, so RestorePlacement needs the matching conversion.
  auto* places = dynamic_cast<IBitmapWndPlacements*>(m_owner);
  if (!places || !CWnd::GetSafeHwnd()) return;
  RECT window;
  GetWindowRect(&window);
  places->SetBitmapWndPlacement(static_cast<int>(kTemplateId),
                                bitmap_wnd::StoreRelativeToCentre(window, ScreenArea(SM_CXMAXIMIZED, SM_CYMAXIMIZED)));
}

void CVideoMonitorDlg::RestorePlacement() {
  auto* places = dynamic_cast<IBitmapWndPlacements*>(m_owner);
  RECT stored;
  if (!places || !places->GetBitmapWndPlacement(static_cast<int>(kTemplateId), stored)) return;
  const CRV_DIB* background = CurrentBackground();
  // Only the stored position is of use: the window returns at the skin's size, at least 1 x 1, and
  // Relayout then fits it to the picture.
  const SIZE skin{std::max(background ? background->GetWidth() : m_skinWidth, 1),
                  std::max(background ? std::abs(background->GetHeight()) : m_skinHeight, 1)};
  const RECT r = bitmap_wnd::RestoreFromCentre(stored, ScreenArea(SM_CXMAXIMIZED, SM_CYMAXIMIZED), skin,
                                               ScreenArea(SM_CXSCREEN, SM_CYSCREEN));
  MoveWindow(std::max<LONG>(r.left, 0), std::max<LONG>(r.top, 0), skin.cx, skin.cy, FALSE);
}

BOOL CVideoMonitorDlg::DestroyWindow() {
  // The override runs from WM_CLOSE, DestroyMonitor and the destructor, so a call without a window
  // simply returns.
  if (!CWnd::GetSafeHwnd()) return FALSE;
  if (IVideoMainWindow* main = Main()) main->PostMessage(mainmsg::kShowVideoMonitorFlag, 0, 0);
  // Stored while the window still has a rectangle, and the console is closed before the window it
  // is docked to goes.
  StorePlacement();
  ShowAVConsole(false);
  m_toolTip.reset();
  return CRV_BitmapDialog::DestroyWindow();
}

// ---- input ----------------------------------------------------------------------------

bool CVideoMonitorDlg::OnMonitorMouse(UINT message, UINT, POINT at) {
  // Receives positions in the monitor's client area, from WindowProc and the source labels. True
  // means the message is used up; false lets the caller carry on with its default handling.
  switch (message) {
    case WM_LBUTTONDOWN: {
      IVideoMainWindow* main = Main();
      if (main && main->IsFullscreen()) {
        main->SendMessage(mainmsg::kSetFullscreen, 0, 1);
        return true;
      }
      // The picture's window class takes no double clicks: two presses
      // close in time and place are one here.
      const DWORD now = static_cast<DWORD>(::GetMessageTime());
      const int slack = std::max(::GetSystemMetrics(SM_CXDOUBLECLK), 4);
      // The unsigned difference stays right when the tick count wraps: a press at 4294967290 and
      // one at 4 are 10 ms apart.
      if (m_lastPressTime && now - m_lastPressTime <= ::GetDoubleClickTime() &&
          std::abs(at.x - m_lastPress.x) <= slack && std::abs(at.y - m_lastPress.y) <= slack) {
        // Cleared so that a third quick press starts a new pair instead of toggling full screen
        // again.
        m_lastPressTime = 0;
        MainCommand(maincmd::kToggleFullscreen);
        return true;
      }
      // The labels are tested before a drag begins, so a press on one opens its menu and does not
      // capture the mouse or move the window.
      if (IsOverPresetInfo(at)) {
        RECT r;
        m_sourceLabels[3].label->GetWindowRect(&r);
        ScreenToClient(&r);
        ShowPresetMenu(POINT{r.left, r.top});
        return true;
      }
      if (const int source = SourceLabelAt(at)) {
        ShowSourceMenu(source, at);
        return true;
      }
      if (IsOverPresetType(at)) {
        ShowPresetTypeMenu(at);
        return true;
      }
      // 0 means "no earlier press", so a message time that happens to be 0 is stored as 1.
      m_lastPressTime = now ? now : 1;
      m_lastPress = at;
      // With the capture the moves and the release still arrive when the pointer leaves the
      // window; without it a fast drag would lose the window.
      SetCapture();
      m_dragOrigin = at;
      m_dragging = true;
      OnLeftButtonDown(this, MAKELPARAM(at.x, at.y));
      return false;
    }
    case WM_MOUSEMOVE: {
      if (!m_dragging || m_sizeMode == vm::kSizeMaximum) return false;
      RECT window;
      GetWindowRect(&window);
      // The window follows the mouse: the grabbed point stays under it.
      const int dx = at.x - m_dragOrigin.x, dy = at.y - m_dragOrigin.y;
      // The origin is left alone on purpose of the arithmetic.
      if (dx || dy)
        ::SetWindowPos(CWnd::GetSafeHwnd(), nullptr, window.left + dx, window.top + dy, 0, 0,
                       SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
      return true;
    }
    case WM_LBUTTONUP:
      if (m_dragging) {
        m_dragging = false;
        ::ReleaseCapture();
        // The place is stored once, when the drag ends, and not at every step of it.
        StorePlacement();
      }
      OnLeftButtonUp(this, MAKELPARAM(at.x, at.y));
      return false;
    case WM_RBUTTONDOWN:
      OnRightButtonDown(this, MAKELPARAM(at.x, at.y), CWnd::GetSafeHwnd());
      return false;
    case WM_RBUTTONUP:
      if (const int source = SourceLabelAt(at)) {
        ShowSourceOptions(source);
        RefreshSourceDisplays();
        return true;
      }
      if (IsOverPresetInfo(at)) {
        ShowPresetMenu(at);
        return true;
      }
      if (IsOverPresetType(at)) {
        // A right click steps to the next type directly, where the left one opens the menu of
        // types.
        if (CVideoEngine* engine = CVideoEngineThread::GetEngine()) engine->NextPresetType();
        RefreshSourceDisplays();
        RefreshPictureDisplays();
        return true;
      }
      OnRightButtonUp(this, MAKELPARAM(at.x, at.y), CWnd::GetSafeHwnd());
      return false;
    case WM_LBUTTONDBLCLK:
      m_lastPressTime = 0;
      MainCommand(maincmd::kToggleFullscreen);
      return true;
    default:
      return false;
  }
}

void CVideoMonitorDlg::ShowPhotos() {
  CVideoEngine* engine = CVideoEngineThread::GetEngine();
  // SetSourceMode is called only if the slideshow is not already the source. If the switch fails,
  // the monitor is hidden rather than shown.
  const bool photos =
      engine && (engine->GetSourceMode() == CSetupList::kSlideshow || engine->SetSourceMode(CSetupList::kSlideshow));
  IVideoMainWindow* main = Main();
  if (!main) return;
  main->PostMessage(mainmsg::kShowVideoMonitorFlag, photos ? 1 : 0, 0);
  main->ShowVideoMonitorWindow(photos ? 1 : 0, 1);
}

void CVideoMonitorDlg::OnClickCommand(CWnd* window, LPARAM value) {
  // The preview may have changed the pointer, so it is restored before the menu opens.
  m_preview.RestoreCursor();
  ShowContextMenu(POINT{static_cast<short>(LOWORD(static_cast<DWORD>(value))),
                        static_cast<short>(HIWORD(static_cast<DWORD>(value)))},
                  window ? window : this);
}

void CVideoMonitorDlg::AddMenuItems(CRV_Menu& menu) {
  // Despite the method's name, it takes these four rows out of the menu it is given. They are
  // removed by command id, so their position in the menu does not matter.
  for (UINT id : {kTextOptionsCommand, kOptimizeCommand, kWholePictureCommand, kOptimizeInMonitorCommand})
    menu.RemoveMenu(id, MF_BYCOMMAND);
}

BOOL CVideoMonitorDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  // The skin's number of a control is told by the control it names.
  const UINT id = ControlOfNumber(LOWORD(static_cast<DWORD>(wParam)));
  // A number that names no control in this skin is swallowed here, before it could be mistaken for
  // the control that has it in another skin.
  if (!id) return TRUE;
  const UINT code = HIWORD(static_cast<DWORD>(wParam));
  // The source controls come first because they also react to button notices, which the next test
  // discards for the rest.
  if (OnSourceCommand(id, code)) return TRUE;
  // A menu opened on the press would take the release as the choice of
  // the row under it.
  if (IsUniButtonNotice(code)) return TRUE;
  CVideoEngine* engine = CVideoEngineThread::GetEngine();
  if (id >= CVideoEngine::kSourceModeCommand && id <= kLastSourceModeCommand) {
    // The offset from the first command is the mode, so the third command after it selects mode 3.
    if (engine) engine->SetSourceMode(static_cast<int>(id - CVideoEngine::kSourceModeCommand));
    RefreshSourceDisplays();
    RefreshPictureDisplays();
    return TRUE;
  }
  switch (id) {
    case kExitId:
    case kCloseMonitorCommand:
      if (IVideoMainWindow* main = Main()) {
        // The main window's toggle (and a running slideshow) follow the
        // monitor going.
        std::lock_guard<std::recursive_mutex> hold(CAnimateWnd::GetVideoWindowLock());
        main->PostMessage(mainmsg::kShowVideoMonitorFlag, 0, 0);
        main->ShowVideoMonitorWindow(0, 0);
      } else {
        HideMonitor();
      }
      return TRUE;
    case kChangeSizeId:
      ShowSizeMenu();
      return TRUE;
    case kPresetUpId:
    case kPresetDownId:
      if (engine) {
        if (id == kPresetUpId) engine->RequestNextPreset();
        else engine->RequestPreviousPreset();
        CVideoEngineThread::Wake();
      }
      RefreshSourceDisplays();
      return TRUE;
    case kPresetMenuId:
      if (CRV_UniButton* button = FindButton(id)) {
        RECT r;
        button->GetWindowRect(&r);
        ScreenToClient(&r);
        ShowPresetMenu(POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
      }
      return TRUE;
    case kLoadVidSetupId:
    case kSaveVisualizerSetupCommand:
      SaveVisualSetup();
      return TRUE;
    case kSaveVidSetupId:
    case kLoadVisualizerSetupCommand:
      LoadVisualSetup();
      RefreshSourceDisplays();
      return TRUE;
    case kConfigLeftId:
    case kConfigRightId:
    case kPhotoFxId:
    case kUmschaltId:
      return TRUE;
    case kSwitchGlobalId:
      SwitchGlobal();
      return TRUE;
    case kToggleAVConsoleId:
      if (CRV_UniButton* toggle = FindButton(id)) {
        // The button has already changed its own check, so that state is the wish. It is
        // remembered apart from the window because FollowActiveSetup may close and reopen the
        // console as songs change.
        m_avConsoleWanted = toggle->GetCheck() != 0;
        ShowAVConsole(m_avConsoleWanted);
      }
      return TRUE;
    case kLinkToAudioId:
      LinkToAudio();
      return TRUE;
    // The console steps through the active list itself and closes through
    // its own message.
    case CTransportBarWnd::kSkipBackId:
    case CTransportBarWnd::kSkipForId:
    case CTransportBarKDTWnd::kCloseId:
      return TRUE;
    case kShowID3Id:
      // The song's tags over the frames, the engine's second overlay.
      if (engine) engine->SetOverlayFlags(engine->GetOverlayFlags() ^ CEngineOverlays::kTags);
      EngineRedraw();
      RefreshSourceDisplays();
      return TRUE;
    case kEditMenuId:
      if (CRV_UniButton* button = FindButton(id); button && CVazazORShortcutManager::GetInstance()) {
        RECT r;
        button->GetWindowRect(&r);
        CVazazORShortcutManager::GetInstance()->ShowEditMenu(r.left, r.bottom, CWnd::GetSafeHwnd());
      }
      return TRUE;
    case kSetRectangleId:
      if (engine) engine->SetRectangleMode(!engine->IsRectangleMode());
      EngineRedraw();
      RefreshSourceDisplays();
      return TRUE;
    case kResetRectangleId:
      if (engine) engine->ResetImageArea();
      EngineRedraw();
      RefreshSourceDisplays();
      return TRUE;
    case kCopyPlaylistId:
      if (IVideoMainWindow* main = Main()) main->SendMessage(WM_COMMAND, MAKEWPARAM(kCopyPlaylistId, 0), 0);
      return TRUE;
    case kCopyClipboardId:
      if (engine) engine->CopyFrameToClipboard();
      EngineRedraw();
      return TRUE;
    case kSignalSlideshowId:
      // Sent and not posted, so the slideshow command has run before the displays are refreshed.
      if (IVideoMainWindow* main = Main()) main->SendMessage(WM_COMMAND, MAKEWPARAM(kStartSlideshowCommand, 0), 0);
      RefreshSourceDisplays();
      return TRUE;
    case kPresetTypeMenuId:
      if (CRV_UniButton* button = FindButton(id)) {
        RECT r;
        button->GetWindowRect(&r);
        ScreenToClient(&r);
        ShowPresetTypeMenu(POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
      }
      return TRUE;
    case kZoomId:
      MainCommand(maincmd::kToggleFullscreen);
      return TRUE;
    case kSelectNextId:
    case kSelectPrevId:
      if (IVideoMainWindow* main = Main()) main->SendMessage(kVideoMonitorStepPictureMessage, id == kSelectPrevId ? 1 : 0, 0);
      return TRUE;
    case kRotateLeftId:
    case kRotateRightId:
      if (IVideoMainWindow* main = Main()) main->RotateSelectedPhotos(id == kRotateLeftId ? -90 : 90);
      return TRUE;
    case kNextImageCommand:
      SendNextPicture();
      return TRUE;
    case kPreviousImageCommand:
      SendPreviousPicture();
      return TRUE;
    case kClickModeCommand:
      ToggleClickMode();
      return TRUE;

    case kZoomMenuId:
      ShowZoomMenu();
      return TRUE;
    case kFileMenuId:
      ShowFileMenu();
      return TRUE;
    case kMaximizeId:
      // The picture moves between the monitor and the full-screen view.
      if (CVazazORShortcutManager* hub = CVazazORShortcutManager::GetInstance()) hub->SwitchVideoMonitorMode();
      if (CRV_UniButton* button = FindButton(kMaximizeId)) button->SetCheck(m_sizeMode == vm::kSizeMaximum, TRUE);
      return TRUE;
    case kHelpId:
      if (CKestruneApp* app = App()) app->ShowHelp("VideoMonitor", kVideoMonitorHelpTopic);
      return TRUE;
    case kZoomPixelId:
    case kZoomInId:
    case kZoomOutId:
    case kZoomFitId:
      // Without an engine the zoom buttons are used up with no effect and are not passed to the
      // main window.
      if (!engine) return TRUE;
      if (id == kZoomPixelId) engine->SetZoom(true, 1.0);
      if (id == kZoomInId) engine->ZoomIn();
      if (id == kZoomOutId) engine->ZoomOut();
      if (id == kZoomFitId) engine->FitZoomToView();
      EngineRedraw();
      RefreshPictureDisplays();
      return TRUE;
    default:
      break;
  }
  // What the switch does not know is tried as a picture command, then as a size, then by the base
  // class.
  if (OnPictureMenuCommand(id)) return TRUE;
  if (OnSizeCommand(id)) return TRUE;
  if (CRV_BitmapDialog::OnCommand(wParam, lParam)) return TRUE;
  // What the monitor does not handle is the main window's, as for every
  // dialog it owns.
  if (id != IDOK && id != IDCANCEL) MainCommand(id);
  return TRUE;
}

void CVideoMonitorDlg::PaintBackground(HDC dc) {
  const CRV_DIB* background = CurrentBackground();
  if (!background || background->IsEmpty()) return;
  // Drawn unscaled when nothing has to be filled, including a window smaller than the skin, where
  // the picture is simply cut at the window's edge.
  if (!m_stretchable || (m_growth.cx <= 0 && m_growth.cy <= 0)) {
    background->Draw(dc, 0, 0);
    return;
  }
  const int width = background->GetWidth(), height = std::abs(background->GetHeight());
  // Three columns and three rows of the skin's picture: the outer ones as
  // they are, the middle ones stretched by the growth.
  const int dx = std::max<LONG>(m_growth.cx, 0), dy = std::max<LONG>(m_growth.cy, 0);
  const int right = std::max<int>(width, m_stretch.right), bottom = std::max<int>(height, m_stretch.bottom);
  const int xs[4] = {0, m_stretch.left, m_stretch.right, right};
  const int ys[4] = {0, m_stretch.top, m_stretch.bottom, bottom};
  // For a picture 400 wide with the band 100 to 300 and a growth of 200, the sources cut at 0,
  // 100, 300, 400 land at 0, 100, 500, 600. The middle doubles from 200 to 400, and the right part
  // keeps its 100.
  const int xd[4] = {0, m_stretch.left, m_stretch.right + dx, right + dx};
  const int yd[4] = {0, m_stretch.top, m_stretch.bottom + dy, bottom + dy};
  for (int row = 0; row < 3; ++row)
    for (int column = 0; column < 3; ++column) {
      const int sw = xs[column + 1] - xs[column], sh = ys[row + 1] - ys[row];
      const int w = xd[column + 1] - xd[column], h = yd[row + 1] - yd[row];
      // A band that touches an edge of the skin leaves an empty outer strip, which is skipped.
      if (sw > 0 && sh > 0 && w > 0 && h > 0)
        background->StretchDraw(dc, xd[column], yd[row], w, h, xs[column], ys[row], sw, sh);
    }
}

LRESULT CVideoMonitorDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    // The skin is painted here and 1 returned, which tells Windows that the background is done and
    // must not be filled with the class brush.
    case WM_ERASEBKGND:
      PaintBackground(reinterpret_cast<HDC>(wParam));
      return 1;
    case WM_NCPAINT:
      return 0;
    case WM_TIMER:
      if (wParam == kHoldTimer) {
        IAnimateWndContextMenu::OnTimer(wParam, CWnd::GetSafeHwnd());
        return 0;
      }
      break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_MOUSEMOVE:
    case WM_LBUTTONDBLCLK: {
      // Signed, because the captured mouse reports positions left of or above the window: a low
      // word of 0xFFF6 means -10, not 65526.
      const POINT at{static_cast<short>(LOWORD(static_cast<DWORD>(lParam))),
                     static_cast<short>(HIWORD(static_cast<DWORD>(lParam)))};
      if (OnMonitorMouse(message, static_cast<UINT>(wParam), at)) return 0;
      break;
    }
    case WM_KEYDOWN:
    case WM_KEYUP:
      // Keys go to the owner, so its shortcuts work while the monitor has the focus. They reach
      // the base class only if there is no owner window.
      if (m_owner && m_owner->GetSafeHwnd()) return m_owner->SendMessage(message, wParam, lParam);
      break;
    case WM_SYSKEYDOWN:
    case WM_SYSKEYUP:
      if (HWND parent = ::GetParent(CWnd::GetSafeHwnd())) return ::SendMessage(parent, message, wParam, lParam);
      break;
    case WM_KILLFOCUS: {
      const LRESULT result = CRV_BitmapDialog::WindowProc(message, wParam, lParam);
      // Leaving the monitor while the main window shows full screen ends it.
      if (IVideoMainWindow* main = Main(); main && main->IsFullscreen()) main->SendMessage(mainmsg::kSetFullscreen, 0, 1);
      return result;
    }
    case WM_CLOSE: {
      {
        std::lock_guard<std::recursive_mutex> hold(CAnimateWnd::GetVideoWindowLock());
      }
      DestroyWindow();
      return 0;
    }
    case WM_SHOWWINDOW:
      // A window that is going must not leave the pointer hidden.
      if (!wParam) m_preview.ShowPointer();
      // A deck that shows its film itself takes the picture when it paints.
      if (wParam && m_preview.GetSafeHwnd()) m_preview.Invalidate();
      // The state comes from the message, since this notice arrives before the window's visibility
      // has changed and IsWindowVisible would still report the old one.
      DockAVConsole(wParam != 0);
      break;
    case WM_MOVE:
      DockAVConsole();
      break;
    case WM_NOTIFY:
      if (const auto* info = reinterpret_cast<const NMTTDISPINFO*>(lParam);
          m_toolTip && info && info->hdr.code == TTN_NEEDTEXT && (info->uFlags & TTF_IDISHWND)) {
        // With TTF_IDISHWND idFrom holds the control's window handle. Its id is the skin's number,
        // so it is translated back before the tooltip text is looked up.
        m_toolTip->ShowControlTooltip(ControlOfNumber(static_cast<UINT>(::GetDlgCtrlID(reinterpret_cast<HWND>(info->hdr.idFrom)))), this,
                                      dynamic_cast<IDialogKeyHandler*>(m_owner ? m_owner : AfxGetMainWnd()));
        return 0;
      }
      break;
    case CTransportBarKDTVidMon::kCloseConsoleMessage:
      // Its own Close turns the switch off too.
      m_avConsoleWanted = false;
      if (CRV_UniButton* toggle = FindButton(kToggleAVConsoleId)) toggle->SetCheck(FALSE, TRUE);
      ShowAVConsole(false);
      return 0;
    case kEmbeddedParentNotify:
      if (m_avConsole && wParam == CTransportBarWnd::kMainVolumeId) {
        m_avConsole->SendVolumeToMain(static_cast<int>(lParam));
        return 0;
      }
      break;
    case WM_DESTROY:
      m_dragging = false;
      break;
    case kRefreshMessage:
      OnActiveSetupChanged();
      return 0;
    case kShowPhotosMessage:
      ShowPhotos();
      return 0;
    case kTextOptionsMessage:
      if (CVazazORShortcutManager* hub = CVazazORShortcutManager::GetInstance()) hub->OpenTextOptions();
      return 0;
    case CZTBitmap::kLoadStartMessage:
    case CZTBitmap::kLoadEndMessage:
      ShowLoading(message == CZTBitmap::kLoadStartMessage);
      // Name, size and zoom can be read anew once the picture has loaded, so the displays follow
      // at the end and not at the start.
      if (message == CZTBitmap::kLoadEndMessage) RefreshPictureDisplays();
      return 0;
    case WM_HSCROLL:
    case WM_VSCROLL:
      // The slider is told apart by the window handle in lParam, as the scroll code alone does not
      // name the sender.
      if (m_gammaKnob && reinterpret_cast<HWND>(lParam) == m_gammaKnob->GetWindow()) {
        if (CVideoEngine* engine = CVideoEngineThread::GetEngine()) {
          // The reverse of the offset used when the knob is set: position 32767 is a gamma of 0,
          // and position 0 is -32767.
          engine->SetMasterGamma(m_gammaKnob->GetPos() - kGammaCentre);
          EngineRedraw();
        }
        return 0;
      }
      if (m_speedSlider && reinterpret_cast<HWND>(lParam) == m_speedSlider->GetWindow()) {
        OnSpeedSlider(LOWORD(static_cast<DWORD>(wParam)));
        return 0;
      }
      if (m_zoomSlider && reinterpret_cast<HWND>(lParam) == m_zoomSlider->GetWindow()) {
        OnZoomSlider(m_zoomSlider->GetPos());
        return 0;
      }
      if (m_avConsole && m_avConsole->IsPositionFader(lParam)) {
        // The low word is the scroll code, which tells the console whether the fader is being
        // dragged or has been released.
        m_avConsole->SendPositionToMain(LOWORD(static_cast<DWORD>(wParam)));
        return 0;
      }
      break;
    default:
      break;
  }
  return CRV_BitmapDialog::WindowProc(message, wParam, lParam);
}

// Owns the one monitor registered here. Switching on twice keeps the same object, and its owner is
// null until CreateMonitor supplies one.
void RegisterVideoMonitor(bool on) {
  static CVideoMonitorDlg* monitor = nullptr;
  if (on) {
    if (!monitor) monitor = new CVideoMonitorDlg(nullptr);
    SetVideoMonitorWindow(monitor);
    return;
  }
  // The registration is withdrawn before the object is deleted, so a lookup during its destruction
  // does not find it. A different monitor registered in the meantime is left in place.
  if (GetVideoMonitorWindow() == monitor) SetVideoMonitorWindow(nullptr);
  delete monitor;
  monitor = nullptr;
}
