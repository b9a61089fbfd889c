#pragma once
// The visualiser settings of a visualiser layer: the preset, the renderer
// and its options, the outside component's layers and background, and the
// automatic choice. Works on a copy of the layer's block; OK hands it back,
// Cancel drops it.

#include <cstdint>
#include <string>
#include <vector>

#include "effects/core/CEffectBlock.h"
#include "platform/mfc/CComboBox.h"
#include "ui/dialogs/CTessoDlg.h"

namespace visualsetup {
// Where a visualiser layer keeps what the dialog sets besides the
// renderer's number, options and text: the outside component's layer bits
// with the background bits, the manual flag (0 the automatic choice) and
// the preset's number plus one.
constexpr int kLayers = effectblock::kManualVisual + 1;
constexpr int kManual = effectblock::kManualVisual;
constexpr int kPreset = effectblock::kManualVisual + 2;
constexpr int kPresets = 10;
constexpr uint32_t kLayerBits = 0x7F;
constexpr uint32_t kBlur = 0x100, kInterference = 0x200, kSpiral = 0x400;
constexpr uint32_t kBackgroundBits = kBlur | kInterference | kSpiral;
// The renderers' names in number order (0 the outside component).
const std::vector<std::string>& RendererNames();

// One renderer's option dialog: check boxes for bits of the options word,
// numbers kept in its bytes, and for the fractals a picture. Its template
// (the renderer's id above CVisOptionsDlg::kTemplateBase) names them and
// holds a check box per check and a field per number, in this order.
struct OptionCheck {
  uint32_t bits;
};
struct OptionNumber {
  int shift;
  int low, high;
  bool isSigned;
};
struct OptionLayout {
  const char* name;
  std::vector<OptionCheck> checks;
  std::vector<OptionNumber> numbers;
  bool picture = false;
};
// The layout of a renderer's dialog; null when it has none.
const OptionLayout* OptionsOf(int renderer);
// A number's value in the options word, and the word with it set (clamped
// to the number's range).
int NumberIn(uint32_t options, const OptionNumber& number);
uint32_t WithNumber(uint32_t options, const OptionNumber& number, int value);
}  // namespace visualsetup

class CVisualizerDlg : public CTessoDlg {
 public:
  static constexpr UINT kTemplateId = 714;
  enum : int {
    kPresetCombo = 1964,
    kRendererCombo = 1965,
    kOptionsButton = 4334,
    kAutomatic = 1950,
    kFirstLayer = 1951,  // seven check boxes
    kBlurRadio = 1958,
    kInterferenceRadio = 1959,
    kSpiralRadio = 1960,
    kNoneRadio = 1961,
  };

  CVisualizerDlg(const CEffectBlock& block, CWnd* parent);
  const CEffectBlock& GetBlock() const { return m_block; }

  BOOL OnInitDialog() override;
  void OnOK() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  // The renderer's option dialog over the copy; false when it has none or
  // it was cancelled.
  bool EditRendererOptions();

 private:
  void ShowValues();
  void TakeValues();
  void OnAutomatic();

  CEffectBlock m_block;
  CComboBox m_presets;
  CComboBox m_renderers;
};

// A renderer's option dialog (the analyser's, the frequency circle's, the
// waveform's and the fractals'), from its layout.
class CVisOptionsDlg : public CTessoDlg {
 public:
  static constexpr UINT kTemplateBase = 1715;
  static constexpr int kFirstCheck = 1000, kFirstNumber = 1100, kPictureEdit = 1200, kPictureButton = 1201;

  CVisOptionsDlg(int renderer, uint32_t options, const std::string& picture, CWnd* parent);
  uint32_t GetOptionWord() const { return m_options; }
  const std::string& GetPicture() const { return m_picture; }

  BOOL OnInitDialog() override;
  void OnOK() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  const visualsetup::OptionLayout* m_layout;
  uint32_t m_options;
  std::string m_picture;
};
