/*
 * Sends the basic corrections, the crop commands and the red-eye brush choices to the listeners,
 * and sets the controls from the refreshes that answer. One slider serves five gamma values: the
 * combo's mode decides which one it sends and which member of the stored record it shows. That
 * record is filled by RefreshGamma, so a mode can be changed without asking or telling anyone. The
 * four red-eye size buttons are driven together from m_redEyeMode, both after a click and on a
 * refresh.
 */
#include "navigator/optimize/CNaviOptiBasicDlg.h"

#include <algorithm>
#include <cstdlib>

#include "engine/core/CVideoEngine.h"
#include "engine/executor/CVazazORShortcutManager.h"
#include "engine/thread/CVideoEngineThread.h"
#include "foundation/text/ProgramText.h"
#include "app/skin/SurfaceIni.h"
#include "platform/user/User.h"
#include "skin/controls/button/CRV_UniButton.h"
#include "skin/controls/combo/CRV_ComboBox.h"
#include "skin/controls/fader/CRV_Fader.h"
#include "skin/core/listeners/CRV_Sender.h"

namespace {

struct NaviOptiBasicNamedControl {
  const char* name;
  UINT id;
};

// RegisterControls walks through this table to tie each control name to its id. The gamma combo is
// not listed, as it is registered by a call of its own.
constexpr NaviOptiBasicNamedControl kNaviOptiBasicControls[] = {
    {"IDC_BTN_AUTO_EXPOSURE", CNaviOptiBasicDlg::kAutoExposure},
    {"IDC_TXT_GAMMA", CNaviOptiBasicDlg::kGammaText},
    {"IDC_TXT_CONTRAST", CNaviOptiBasicDlg::kContrastText},
    {"IDC_SLIDER_GAMMA", CNaviOptiBasicDlg::kGammaSlider},
    {"IDC_SLIDER_CONTRAST", CNaviOptiBasicDlg::kContrastSlider},
    {"IDC_BTN_AUTO_COLOR", CNaviOptiBasicDlg::kAutoColor},
    {"IDC_BTN_ALIGN_HORIZON", CNaviOptiBasicDlg::kAlignHorizon},
    {"IDC_BTN_AREA", CNaviOptiBasicDlg::kArea},
    {"IDC_COMBO_AREA", CNaviOptiBasicDlg::kAreaCombo},
    {"IDC_BTN_AREA_SET", CNaviOptiBasicDlg::kAreaSet},
    {"IDC_BTN_AREA_RESET", CNaviOptiBasicDlg::kAreaReset},
    {"IDC_BTN_RED_EYES", CNaviOptiBasicDlg::kRedEyes},
    {"IDC_BTN_TINY", CNaviOptiBasicDlg::kTiny},
    {"IDC_BTN_SMALL", CNaviOptiBasicDlg::kSmall},
    {"IDC_BTN_MEDIUM", CNaviOptiBasicDlg::kMedium},
    {"IDC_BTN_BIG", CNaviOptiBasicDlg::kBig},
    {"IDC_TXT_SHARPNESS", CNaviOptiBasicDlg::kSharpnessText},
    {"IDC_SLIDER_SHARPNESS", CNaviOptiBasicDlg::kSharpnessSlider},
};

// The number, not the row, identifies a preset: it is stored as the combo's item data, sent with
// SetAspectKind and searched for in RefreshCropTool. Rows can therefore be reordered freely as
// long as each text keeps its number.
struct AreaPreset {
  const char* text;
  int kind;
};

// The crop aspect presets, in the order the combo lists them.
constexpr AreaPreset kAreaPresets[] = {
    {"4 : 3 (landscape)", 4},  {"4 : 3 (portrait)", 6},   {"3 : 2 (landscape)", 5}, {"3 : 2 (portrait)", 7},
    {"DIN A4 (landscape)", 8}, {"DIN A4 (portrait)", 9},  {"Original picture", 3},  {"Original, rotated", 1},
    {"Slideshow monitor", 2},  {"Draw freely", 0},
};

// This array and the key list below run in the same order, and index i belongs to size mode i + 1.
// ReadBrushSizes and ShowRedEyeSizes both count on that.
constexpr UINT kSizeButtons[] = {CNaviOptiBasicDlg::kTiny, CNaviOptiBasicDlg::kSmall, CNaviOptiBasicDlg::kMedium,
                                 CNaviOptiBasicDlg::kBig};
constexpr const char* kBrushKeys[] = {"RED_EYE_TINY", "RED_EYE_SMALL", "RED_EYE_MEDIUM", "RED_EYE_BIG"};

// The record member each gamma mode moves.
constexpr int kMemberOfMode[CGammaOptimizationDlg::kModeCount] = {
    CNaviOptiBasicDlg::kGamma, CNaviOptiBasicDlg::kShadows, CNaviOptiBasicDlg::kMidtones, CNaviOptiBasicDlg::kLights,
    CNaviOptiBasicDlg::kBrightness};


}  // namespace

CNaviOptiBasicDlg::CNaviOptiBasicDlg(CWnd* parent) : CGammaOptimizationDlg(kDialogId, parent, "Optimize_Basic") {}

CNaviOptiBasicDlg::~CNaviOptiBasicDlg() = default;

void CNaviOptiBasicDlg::RegisterControls() {
  for (const NaviOptiBasicNamedControl& control : kNaviOptiBasicControls) RegisterControl(control.name, static_cast<int>(control.id), nullptr, this);
  RegisterGammaCombo();
}

BOOL CNaviOptiBasicDlg::OnInitDialog() {
  CGammaOptimizationDlg::OnInitDialog();
  for (UINT id : {kGammaSlider, kContrastSlider, kSharpnessSlider}) PrepareSlider(id, this);
  // The kinds are filled in before the panel registers as listener, so nothing that happens during
  // filling can arrive in OnComboSelChange as a user's choice.
  if (CGammaComboBox* combo = GetGammaCombo()) {
    combo->FillKinds();
    combo->CRV_ComboBoxListenerAccu::RegisterListener(static_cast<CRV_ComboBoxListener*>(this));
  }
  FillAreaCombo();
  ReadBrushSizes();
  return TRUE;
}

void CNaviOptiBasicDlg::FillAreaCombo() {
  CRV_ComboBox* combo = GetComboBoxItem(static_cast<int>(kAreaCombo));
  if (!combo) return;
  // Emptied first, so that filling a second time does not double the rows.
  combo->ResetContent();
  int freeRow = -1;
  for (const AreaPreset& preset : kAreaPresets) {
    // The row number comes from the combo and is not assumed to follow the table. A negative one
    // means the text was not added, and that preset is left out.
    const int index = combo->AddString(preset.text);
    if (index < 0) continue;
    combo->SetItemData(index, static_cast<DWORD_PTR>(preset.kind));
    if (preset.kind == 0) freeRow = index;
  }
  // Drawing freely, kind 0, is the initial choice. It stands last in the table, so with all ten
  // presets added in order this selects row 9.
  if (freeRow >= 0) combo->CComboBox::SetCurSel(freeRow);
  // Registered last, after the initial selection, so that this selection is not taken for one made
  // by the user.
  combo->CRV_ComboBoxListenerAccu::RegisterListener(static_cast<CRV_ComboBoxListener*>(this));
}

void CNaviOptiBasicDlg::ReadBrushSizes() {
  for (int i = 0; i < 4; ++i) {
    int values[4] = {};
    // The first of the four numbers is the size. If the entry can't be read or is not positive,
    // the size already in m_brushSizes stays. Slots 1 to 4 are filled here; the custom size comes
    // from TakeCustomBrushSize.
    if (GetSurfaceInts("KDT_NAVI_DIALOGS", kBrushKeys[i], values) && values[0] > 0) m_brushSizes[i + 1] = values[0];
  }
}

int CNaviOptiBasicDlg::GetBrushSize(int mode) const {
  // A mode outside the table gives 0 instead of reading past the array.
  return mode >= 0 && mode <= kCustomSize ? m_brushSizes[mode] : 0;
}

int CNaviOptiBasicDlg::GammaValueOfMode(int mode) const {
  // Goes from mode to record member by way of the table: mode 1 reads the shadows, mode 4 the
  // brightness. A mode out of range, such as no selection, gives 0.
  return mode >= 0 && mode < kModeCount ? m_gamma[kMemberOfMode[mode]] : 0;
}

void CNaviOptiBasicDlg::SetSliderQuietly(UINT id, int value) { SetFaderValue(static_cast<int>(id), value, false, false); }

// ---- the user's moves --------------------------------------------------

void CNaviOptiBasicDlg::OnFaderPosChanged(const CRV_Sender& sender, long position, int) {
  const int value = SliderValue(position);
  if (IsSender(sender, kGammaSlider)) {
    // The same slider position means a different correction in each mode; in mode 3, for example,
    // it goes out as SetLights. The record in m_gamma isn't changed here but is replaced when
    // RefreshGamma arrives. Without a valid mode the move is dropped.
    switch (GetGammaMode()) {
      case 0: Notify([&](INaviOptiBasicDlgListener& l) { l.SetGamma(value); }); break;
      case 1: Notify([&](INaviOptiBasicDlgListener& l) { l.SetShadows(value); }); break;
      case 2: Notify([&](INaviOptiBasicDlgListener& l) { l.SetMidtones(value); }); break;
      case 3: Notify([&](INaviOptiBasicDlgListener& l) { l.SetLights(value); }); break;
      case 4: Notify([&](INaviOptiBasicDlgListener& l) { l.SetBrightness(value); }); break;
      default: break;
    }
  } else if (IsSender(sender, kContrastSlider)) {
    Notify([&](INaviOptiBasicDlgListener& l) { l.SetContrast(value); });
  } else if (IsSender(sender, kSharpnessSlider)) {
    Notify([&](INaviOptiBasicDlgListener& l) { l.SetSharpness(value); });
  }
}

void CNaviOptiBasicDlg::OnFaderMouseButton(const CRV_Sender&, int what, UINT) { CheckEditOnRelease(what); }

void CNaviOptiBasicDlg::OnComboSelChange(const CRV_Sender& sender) {
  if (IsSender(sender, kGammaCombo)) {
    // Choosing a curve mode changes nothing in the picture.
    const int value = GammaValueOfMode(GetGammaMode());
    // The slider jumps to the stored value of the new mode. If the record holds 12 for the shadows
    // and mode 1 is chosen, the slider goes to 12 and no listener is called.
    SetSliderQuietly(kGammaSlider, value);
    if (CGammaComboBox* combo = GetGammaCombo()) combo->SetSelectedAmount(value);
    return;
  }
  if (!IsSender(sender, kAreaCombo)) return;
  CRV_ComboBox* combo = GetComboBoxItem(static_cast<int>(kAreaCombo));
  const int index = combo ? combo->CComboBox::GetCurSel() : -1;
  // No combo and no selected row both end up as a negative index, for which there is no preset to
  // send.
  if (index < 0) return;
  // The preset's number is sent, not its row: choosing "3 : 2 (landscape)" sends 5.
  const int kind = static_cast<int>(combo->GetItemData(index));
  Notify([&](INaviOptiBasicDlgListener& l) { l.SetAspectKind(kind); });
}

BOOL CNaviOptiBasicDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT code = HIWORD(static_cast<DWORD>(wParam));
  if (code != 0 && code != BN_CLICKED) return CGammaOptimizationDlg::OnCommand(wParam, lParam);
  switch (LOWORD(static_cast<DWORD>(wParam))) {
    // The toggles carry no state, unlike those of the advanced panel: the listener works out the
    // new one, and the refresh methods then set the button.
    case kAutoExposure: Notify([](INaviOptiBasicDlgListener& l) { l.ToggleAutoExposure(); }); return TRUE;
    case kAutoColor: Notify([](INaviOptiBasicDlgListener& l) { l.ToggleAutoColor(); }); return TRUE;
    case kAlignHorizon: Notify([](INaviOptiBasicDlgListener& l) { l.ToggleHorizon(); }); return TRUE;
    case kArea: Notify([](INaviOptiBasicDlgListener& l) { l.ToggleCropRectangle(); }); return TRUE;
    case kAreaSet: Notify([](INaviOptiBasicDlgListener& l) { l.AssignCropRectangle(); }); return TRUE;
    case kAreaReset: Notify([](INaviOptiBasicDlgListener& l) { l.ResetImageArea(); }); return TRUE;
    case kRedEyes: Notify([](INaviOptiBasicDlgListener& l) { l.RemoveRedEyesAutomatically(); }); return TRUE;
    case kTiny: OnRedEyeSize(kTiny, kTinySize); return TRUE;
    case kSmall: OnRedEyeSize(kSmall, kSmallSize); return TRUE;
    case kMedium: OnRedEyeSize(kMedium, kMediumSize); return TRUE;
    case kBig: OnRedEyeSize(kBig, kBigSize); return TRUE;
    default: return CGammaOptimizationDlg::OnCommand(wParam, lParam);
  }
}

// The size buttons act as one group: the clicked one is on after a click
// that did not find it on; another mode's button makes it on.
void CNaviOptiBasicDlg::OnRedEyeSize(UINT button, int mode) {
  // This has to come before m_redEyeMode is overwritten, since that value is the sole sign that a
  // custom brush was in use.
  if (m_redEyeMode == kCustomSize) TakeCustomBrushSize();
  // Clicking the size that is already on switches the tool off and sends SetRedEyeMode(0).
  // Clicking big while small is on finds another mode, so the tool stays on: SetRedEyeMode(1) goes
  // out, followed by StartManualRedEye with the big size for both width and height.
  const bool wasOn = m_redEyeMode == mode && IsUniButtonItemChecked(static_cast<int>(button)) != 0;
  const bool on = !wasOn;
  // Set before the listeners are called, because a refresh that answers them lights the buttons
  // according to this mode.
  m_redEyeMode = mode;
  Notify([&](INaviOptiBasicDlgListener& l) { l.SetRedEyeMode(on ? 1 : 0); });
  if (on) {
    const int size = GetBrushSize(mode);
    Notify([&](INaviOptiBasicDlgListener& l) { l.StartManualRedEye(size, size); });
  }
  // Sets all four buttons, which also puts out the one that was lit before.
  ShowRedEyeSizes(on ? TRUE : FALSE);
}

// A custom brush is the one the user last drew on the picture.
void CNaviOptiBasicDlg::TakeCustomBrushSize() {
  CVideoEngine* engine = CVideoEngineThread::GetEngine();
  RECT brush{};
  // Without an engine or a stored marker the previous custom size is kept.
  if (!engine || !engine->GetStateBlob(CVideoEngine::kRedEyeMarker, &brush, sizeof brush)) return;
  // The rectangle's edges may be in either order, so the sides are taken without sign and the
  // longer one counts. From left 80, right 50, top 10 and bottom 30 come 30 and 20, which makes a
  // size of 30. A size of 0 or one above kMaxBrushSize is ignored.
  const long width = std::labs(static_cast<long>(brush.right) - brush.left);
  const long height = std::labs(static_cast<long>(brush.bottom) - brush.top);
  const long size = std::max(width, height);
  if (size > 0 && size <= kMaxBrushSize) m_brushSizes[kCustomSize] = static_cast<int>(size);
}

void CNaviOptiBasicDlg::ShowRedEyeSizes(BOOL check) {
  for (int i = 0; i < 4; ++i) {
    const int mode = i + 1;
    bool state = false;
    // A custom brush belongs to no single button, so all four follow the check together. For a
    // fixed size just its own button does: with mode 2 and check TRUE the second is on and the
    // rest are off. With no size chosen all are off.
    if (m_redEyeMode == kCustomSize)
      state = check != FALSE;
    else if (m_redEyeMode != kNoSize)
      state = check != FALSE && mode == m_redEyeMode;
    SetCheckQuietly(kSizeButtons[i], state);
  }
}

// ---- the hub's refreshes ----------------------------------------------

void CNaviOptiBasicDlg::RefreshGamma(int gamma, int brightness, int contrast, int colourAngle1, int colourAngle2,
                                     int shadows, int midtones, int lights) {
  // The order must match the member indices that kMemberOfMode uses, or the slider would show
  // another value than the mode names. The whole record is kept, not just the member on show,
  // since OnComboSelChange reads the others later.
  const int record[kMembers] = {gamma, brightness, contrast, colourAngle1, colourAngle2, shadows, midtones, lights};
  std::copy(std::begin(record), std::end(record), m_gamma);
  // Reads m_gamma, so it has to follow the copy.
  SetSliderQuietly(kGammaSlider, GammaValueOfMode(GetGammaMode()));
  SetSliderQuietly(kContrastSlider, contrast);
  if (CGammaComboBox* combo = GetGammaCombo()) combo->SetAmounts(m_gamma);
}

void CNaviOptiBasicDlg::RefreshAutoLevel(const AutoLevelParameters& levels) {
  // The exposure button follows the automatic contrast flag, and the colour button the automatic
  // level flag.
  SetCheckQuietly(kAutoExposure, levels.useAutoContrast != 0);
  SetCheckQuietly(kAutoColor, levels.useAutoLevel != 0);
}

void CNaviOptiBasicDlg::RefreshCropTool(int current, int aspect) {
  SetCheckQuietly(kArea, current != 0);
  CRV_ComboBox* combo = GetSafeHwnd() ? GetComboBoxItem(static_cast<int>(kAreaCombo)) : nullptr;
  if (!combo) return;
  // The row is found by its stored number, because rows and numbers differ. If no row has this
  // aspect, the selection stays as it is.
  for (int i = 0; i < combo->GetCount(); ++i)
    if (static_cast<int>(combo->GetItemData(i)) == aspect) {
      // Selecting a row from code sends no change notification, so the aspect just received isn't
      // sent back to the listeners.
      combo->CComboBox::SetCurSel(i);
      return;
    }
}

// The angle has no control here; the button shows whether the horizon tool is active.
void CNaviOptiBasicDlg::RefreshRotation(double, int horizonCurrent) { SetCheckQuietly(kAlignHorizon, horizonCurrent != 0); }

// The refresh says whether the tool is active. Which button lights up still comes from
// m_redEyeMode, and the other two arguments are not used.
void CNaviOptiBasicDlg::RefreshRedEyeMode(int current, int, int) { ShowRedEyeSizes(current != 0 ? TRUE : FALSE); }

// State 1 alone lights the button; any other value puts it out.
void CNaviOptiBasicDlg::RefreshAutoRedEye(int state) { SetCheckQuietly(kRedEyes, state == 1); }

void CNaviOptiBasicDlg::RefreshBlurSharp(int, int amount) { SetSliderQuietly(kSharpnessSlider, amount); }
