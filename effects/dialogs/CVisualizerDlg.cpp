/*
 * Runs two dialogs over packed settings. The visualiser dialog spreads its copy of an effect block
 * over the controls, and gathers them back on OK or when the automatic choice is switched off. The
 * options dialog does the same for a single 32-bit word and a picture path, guided by a layout
 * table that says which bits belong to which control. The first opens the second for the renderer
 * now selected and, after OK, puts the word and path into its block copy.
 */
#include "effects/dialogs/CVisualizerDlg.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "effects/visual/CAutomaticVisual.h"
#include "foundation/text/ProgramText.h"
#include "platform/mfc/CFileDialog.h"
#include "platform/user/Controls.h"
#include "platform/user/User.h"

namespace vs = visualsetup;

namespace {

constexpr UINT kPresetText = 59319;
constexpr const char kPictureFilter[] = "Photos (*.jpg)|*.jpg|All files|*.*||";

// The renderer's number is the offset: renderer 5 uses template 1715 + 5 = 1720.
UINT OptionsTemplateOf(int renderer) { return CVisOptionsDlg::kTemplateBase + static_cast<UINT>(renderer); }

uint32_t BackgroundOfRadio(int id) {
  switch (id) {
    case CVisualizerDlg::kBlurRadio:
      return vs::kBlur;
    case CVisualizerDlg::kInterferenceRadio:
      return vs::kInterference;
    case CVisualizerDlg::kSpiralRadio:
      return vs::kSpiral;
    default:
      return 0;
  }
}

}  // namespace

// The position in the list is the renderer's number, so the two dummies must stay: without them
// "Spectrograph" would no longer be number 4. The list is built on the first call and the
// reference stays valid.
const std::vector<std::string>& vs::RendererNames() {
  static const std::vector<std::string> names = {
      "Classical",        "Analyzer",   "Dummy 1",        "Dummy 2",  "Spectrograph", "Frequency circle",
      "Powermeter",       "Frequency line", "Waveform",   "Snowflake", "Fractal Tree"};
  return names;
}

// Checks and numbers are matched to controls by position, so their order must agree with the
// template. The fields of one layout must not overlap: the circle's number fills bits 8-15,
// between its checks at bits 0-1 and bit 16. The layouts are static, so a dialog can keep the
// pointer.
const vs::OptionLayout* vs::OptionsOf(int renderer) {
  // The words the renderers read: the analyser's bits, the circle's lines,
  // palette and signed step byte (whose sign bit is the reverse bit), the waveform's two percentages and
  // the fractals' mix byte and signed rotation byte.
  static const OptionLayout analyzer{"Analyzer", {{0x1}, {0x2}, {0x4}, {0x10000}}, {}, false};
  static const OptionLayout circle{"Frequency circle", {{0x3}, {0x10000}}, {{8, -10, 10, true}}, false};
  static const OptionLayout wave{"Waveform", {}, {{8, 0, 100, false}, {16, 0, 100, false}}, false};
  static const OptionLayout fractal{"FractalizerOptions", {}, {{0, 0, 255, false}, {8, -127, 127, true}}, true};
  switch (renderer) {
    case 1:
      return &analyzer;
    case 5:
      return &circle;
    case 8:
      return &wave;
    case 9:
    case 10:
      return &fractal;
    default:
      return nullptr;
  }
}

// The detour through int8_t extends the sign: 0xF600 with shift 8 gives the byte 0xF6, which reads
// as -10 when signed and 246 otherwise.
int vs::NumberIn(uint32_t options, const OptionNumber& number) {
  const uint32_t byte = (options >> number.shift) & 0xFF;
  return number.isSigned ? static_cast<int>(static_cast<int8_t>(byte)) : static_cast<int>(byte);
}

// Clamping comes before the cut to a byte, which would otherwise wrap large values. For the
// circle's number, -25 becomes -10 and then 0xF6; put into 0x10003 at shift 8 it gives 0x1F603,
// with the bits around it untouched.
uint32_t vs::WithNumber(uint32_t options, const OptionNumber& number, int value) {
  const int kept = std::clamp(value, number.low, number.high);
  const uint32_t byte = static_cast<uint32_t>(kept) & 0xFF;
  return (options & ~(0xFFu << number.shift)) | (byte << number.shift);
}

// ---- the visualiser dialog ------------------------------------------------------------

CVisualizerDlg::CVisualizerDlg(const CEffectBlock& block, CWnd* parent)
    : CTessoDlg(kTemplateId, parent), m_block(block) {
  SetHelpName("Visualizer");
}

BOOL CVisualizerDlg::OnInitDialog() {
  CTessoDlg::OnInitDialog();
  m_presets.SubclassDlgItem(kPresetCombo, this);
  m_renderers.SubclassDlgItem(kRendererCombo, this);
  const CString format = ProgramText(kPresetText, "Preset %i");
  for (int i = 0; i < vs::kPresets; ++i) {
    char text[64];
    std::snprintf(text, sizeof text, format.GetString(), i + 1);
    m_presets.AddString(text);
  }
  for (const std::string& name : vs::RendererNames()) m_renderers.AddString(name.c_str());
  ShowValues();
  return TRUE;
}

void CVisualizerDlg::ShowValues() {
  // The block counts presets from 1 and the combo box from 0. A stored 0, meaning no preset, gives
  // -1 and is clamped to the first entry; 10 gives the last, 9.
  const int preset = std::clamp(m_block[vs::kPreset] - 1, 0, vs::kPresets - 1);
  m_presets.SetCurSel(preset);
  const int renderer = m_block[effectblock::kVisualRenderer];
  m_renderers.SetCurSel(renderer >= 0 && renderer < static_cast<int>(vs::RendererNames().size()) ? renderer : 0);
  const auto layers = static_cast<uint32_t>(m_block[vs::kLayers]);
  for (int i = 0; i < 7; ++i) CheckDlgButton(kFirstLayer + i, (layers & (1u << i)) ? BST_CHECKED : BST_UNCHECKED);
  // The radio buttons can show one background, so if several bits are set, blur wins over
  // interference and interference over spiral.
  int radio = kNoneRadio;
  if (layers & vs::kBlur) radio = kBlurRadio;
  else if (layers & vs::kInterference) radio = kInterferenceRadio;
  else if (layers & vs::kSpiral) radio = kSpiralRadio;
  CheckRadioButton(kBlurRadio, kNoneRadio, radio);
  // The flag is the reverse of the box: 0 shows as ticked.
  CheckDlgButton(kAutomatic, m_block[vs::kManual] ? BST_UNCHECKED : BST_CHECKED);
  if (CWnd* options = GetDlgItem(kOptionsButton))
    options->EnableWindow(vs::OptionsOf(m_renderers.GetCurSel()) != nullptr);
}

void CVisualizerDlg::TakeValues() {
  const int preset = m_presets.GetCurSel();
  m_block[vs::kPreset] = preset >= 0 ? preset + 1 : 0;
  const int renderer = m_renderers.GetCurSel();
  // Without a selection the combo box gives -1, and the block keeps its renderer.
  if (renderer >= 0) m_block[effectblock::kVisualRenderer] = renderer;
  uint32_t layers = 0;
  for (int i = 0; i < 7; ++i)
    if (IsDlgButtonChecked(kFirstLayer + i) == BST_CHECKED) layers |= 1u << i;
  // This relies on the three ids being consecutive. The "none" button lies just past the range and
  // adds no bit.
  for (int id = kBlurRadio; id <= kSpiralRadio; ++id)
    if (IsDlgButtonChecked(id) == BST_CHECKED) layers |= BackgroundOfRadio(id);
  // Bits that no control here stands for must survive. From 0x1184 the mask 0x77F leaves 0x1080;
  // with the first layer and spiral ticked, 0x401 is added and 0x1481 is stored.
  const auto kept = static_cast<uint32_t>(m_block[vs::kLayers]) & ~(vs::kLayerBits | vs::kBackgroundBits);
  m_block[vs::kLayers] = static_cast<int32_t>(kept | layers);
  m_block[vs::kManual] = IsDlgButtonChecked(kAutomatic) == BST_CHECKED ? 0 : 1;
}

void CVisualizerDlg::OnAutomatic() {
  if (IsDlgButtonChecked(kAutomatic) == BST_CHECKED) {
    // The automatic choice takes over what the preset, renderer and
    // background fixed.
    m_block[vs::kPreset] = 0;
    m_block[effectblock::kVisualRenderer] = 0;
    // Just the background bits are cleared; the ticked layers stay as the block has them.
    // ShowValues then brings the controls in line with the block.
    m_block[vs::kLayers] = static_cast<int32_t>(static_cast<uint32_t>(m_block[vs::kLayers]) & ~vs::kBackgroundBits);
    m_block[vs::kManual] = 0;
    ShowValues();
    // There may be no current automatic visual, and then just the block changes. The restart
    // happens at once and does not wait for OK.
    if (CAutomaticVisual* automatic = CAutomaticVisual::GetCurrent()) automatic->Restart();
  } else {
    // The layers ticked now stay, whatever the automatic choice shows.
    TakeValues();
    m_block[vs::kManual] = 1;
  }
}

bool CVisualizerDlg::EditRendererOptions() {
  // Before the combo box has a window the block's renderer counts; afterwards the selection does,
  // even if it has not been taken into the block yet.
  const int renderer = m_renderers.GetSafeHwnd() ? m_renderers.GetCurSel() : m_block[effectblock::kVisualRenderer];
  if (!vs::OptionsOf(renderer)) return false;
  const char* text = m_block.Path(effectblock::kVisualText);
  // The search is bounded by the field's size, so a field filled to its last byte without a
  // terminator is not read past its end.
  const std::string picture(text, std::find(text, text + effectblock::kPathBytes, '\0'));
  CVisOptionsDlg dialog(renderer, static_cast<uint32_t>(m_block[effectblock::kVisualOptions]), picture, this);
  if (dialog.DoModal() != IDOK) return false;
  m_block[effectblock::kVisualOptions] = static_cast<int32_t>(dialog.GetOptionWord());
  // A path longer than the field is not kept at all rather than cut.
  if (dialog.GetPicture().size() < static_cast<size_t>(effectblock::kPathBytes)) {
    // The strict comparison above leaves room for at least one zero byte, which ends the text.
    // Clearing the whole field first removes the rest of a longer old path.
    char* field = m_block.Path(effectblock::kVisualText);
    std::memset(field, 0, effectblock::kPathBytes);
    std::memcpy(field, dialog.GetPicture().data(), dialog.GetPicture().size());
  }
  return true;
}

BOOL CVisualizerDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(static_cast<DWORD>(wParam));
  const int code = HIWORD(static_cast<DWORD>(wParam));
  if (id == kRendererCombo && code == CBN_SELCHANGE) {
    if (CWnd* options = GetDlgItem(kOptionsButton))
      options->EnableWindow(vs::OptionsOf(m_renderers.GetCurSel()) != nullptr);
    return TRUE;
  }
  if (id == kOptionsButton && code == BN_CLICKED) {
    EditRendererOptions();
    return TRUE;
  }
  if (id == kAutomatic && code == BN_CLICKED) {
    OnAutomatic();
    return TRUE;
  }
  return CTessoDlg::OnCommand(wParam, lParam);
}

void CVisualizerDlg::OnOK() {
  // The controls must be read before the base class closes the dialog.
  TakeValues();
  CTessoDlg::OnOK();
}

// ---- a renderer's options -------------------------------------------------------------

CVisOptionsDlg::CVisOptionsDlg(int renderer, uint32_t options, const std::string& picture, CWnd* parent)
    : CTessoDlg(OptionsTemplateOf(renderer), parent),
      m_layout(vs::OptionsOf(renderer)),
      m_options(options),
      m_picture(picture) {
  SetHelpName(m_layout ? m_layout->name : "Visualizer");
}

BOOL CVisOptionsDlg::OnInitDialog() {
  CTessoDlg::OnInitDialog();
  if (!m_layout) return TRUE;
  // A check may cover several bits and is ticked when all of them are set: for the circle's 0x3, a
  // word with just bit 0 set shows as unticked.
  for (size_t i = 0; i < m_layout->checks.size(); ++i)
    CheckDlgButton(kFirstCheck + static_cast<int>(i),
                   (m_options & m_layout->checks[i].bits) == m_layout->checks[i].bits ? BST_CHECKED : BST_UNCHECKED);
  // The cast to UINT keeps the bits of a negative number, and TRUE makes the call print them as
  // signed, so -10 appears as "-10".
  for (size_t i = 0; i < m_layout->numbers.size(); ++i)
    SetDlgItemInt(kFirstNumber + static_cast<int>(i),
                  static_cast<UINT>(vs::NumberIn(m_options, m_layout->numbers[i])), TRUE);
  if (m_layout->picture) SetDlgItemText(kPictureEdit, m_picture.c_str());
  return TRUE;
}

BOOL CVisOptionsDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(static_cast<DWORD>(wParam)) == kPictureButton && HIWORD(static_cast<DWORD>(wParam)) == BN_CLICKED) {
    CFileDialog dialog(TRUE, "jpg", nullptr, OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY, kPictureFilter,
                       this);
    // The chosen path goes to the edit field alone; m_picture takes it from there on OK, so Cancel
    // drops it.
    if (dialog.DoModal() == IDOK) SetDlgItemText(kPictureEdit, dialog.GetPathName().GetString());
    return TRUE;
  }
  return CTessoDlg::OnCommand(wParam, lParam);
}

void CVisOptionsDlg::OnOK() {
  if (m_layout) {
    for (size_t i = 0; i < m_layout->checks.size(); ++i) {
      // Clearing first makes an unticked box remove all its bits, and bits that no check names
      // pass through unchanged.
      m_options &= ~m_layout->checks[i].bits;
      if (IsDlgButtonChecked(kFirstCheck + static_cast<int>(i)) == BST_CHECKED) m_options |= m_layout->checks[i].bits;
    }
    for (size_t i = 0; i < m_layout->numbers.size(); ++i) {
      BOOL read = FALSE;
      // The range is applied by WithNumber, not here: 300 typed for a waveform percentage is
      // stored as 100.
      const int value = static_cast<int>(GetDlgItemInt(kFirstNumber + static_cast<int>(i), &read, TRUE));
      // Text that is no number keeps the value shown before.
      if (read) m_options = vs::WithNumber(m_options, m_layout->numbers[i], value);
    }
    if (m_layout->picture) {
      CString text;
      GetDlgItemText(kPictureEdit, text);
      m_picture = text.GetString();
    }
  }
  CTessoDlg::OnOK();
}
