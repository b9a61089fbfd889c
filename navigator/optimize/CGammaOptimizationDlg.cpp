/*
 * Gives a panel its curve combo and answers questions about the selected kind. The constructor
 * does not bind the combo, so a derived panel must call RegisterGammaCombo. Until the combo has a
 * window, GetGammaMode answers 0 and SelectGammaMode false.
 */
#include "navigator/optimize/CGammaOptimizationDlg.h"

#include "foundation/text/ProgramText.h"

namespace {

struct KindDescription {
  UINT text;
  const char* fallback;
};
// Indexed by kind, so the rows must keep the order of the combo's kinds: kind 1 takes text 10062.
constexpr KindDescription kDescriptions[CGammaComboBox::kKindCount] = {
    {10061, "Control gamma"},
    {10062, "Only change the brightness of areas that are dark."},
    {10063, "Only change the brightness of areas with medium brightness."},
    {10064, "Only change the areas that are bright."},
    {10065, "Set absolute brightness"},
};

}  // namespace

CGammaOptimizationDlg::CGammaOptimizationDlg(UINT templateId, CWnd* parent, const char* helpName)
    : COptimizationDlg(templateId, parent, helpName) {}

void CGammaOptimizationDlg::RegisterGammaCombo() {
  RegisterControl("IDC_COMBO_GAMMA", static_cast<int>(kGammaCombo), &m_gammaCombo, this);
}

CGammaComboBox* CGammaOptimizationDlg::GetGammaCombo() const {
  // The cast lets const methods share this lookup while callers can still change the combo.
  return GetSafeHwnd() && m_gammaCombo.GetSafeHwnd() ? const_cast<CGammaComboBox*>(&m_gammaCombo) : nullptr;
}

int CGammaOptimizationDlg::GetGammaMode() const {
  const CGammaComboBox* combo = GetGammaCombo();
  return combo ? combo->GetSelectedKind() : 0;
}

bool CGammaOptimizationDlg::SelectGammaMode(int mode) {
  CGammaComboBox* combo = GetGammaCombo();
  return combo && combo->SelectKind(mode);
}

CString CGammaOptimizationDlg::GetKindDescription() const {
  const int kind = GetGammaMode();
  // The kind comes from item data, so it is checked before it indexes the table.
  if (kind < 0 || kind >= CGammaComboBox::kKindCount) return CString();
  return ProgramText(kDescriptions[kind].text, kDescriptions[kind].fallback);
}

// Also true with no selection or no combo window, because the mode is then 0.
bool CGammaOptimizationDlg::IsGammaKind() const { return GetGammaMode() == 0; }
