#include "navigator/optimize/CGammaOptimizationDlg.h"

#include "foundation/text/ProgramText.h"
#include "skin/controls/combo/CRV_ComboBox.h"

namespace {

constexpr UINT kFirstModeText = 62859;
constexpr const char* kModeNames[CGammaOptimizationDlg::kModeCount] = {"Gamma", "Shadow", "Mid tones", "Lights",
                                                                        "Linear"};

int IndexOfMode(const CRV_ComboBox& combo, int mode) {
  for (int i = 0; i < combo.GetCount(); ++i)
    if (static_cast<int>(combo.GetItemData(i)) == mode) return i;
  return -1;
}

}  // namespace

CGammaOptimizationDlg::CGammaOptimizationDlg(UINT templateId, CWnd* parent, const char* helpName)
    : COptimizationDlg(templateId, parent, helpName) {}

CString CGammaOptimizationDlg::EntryText(const char* name, int value) {
  const long long wide = value;
  const int percent = static_cast<int>(wide <= 0 ? wide * 100 / 32768 : wide * 100 / 32767);
  if (percent == 0) return CString(name);
  CString text;
  text.Format("%s (%d%%)", name, percent);
  return text;
}

CString CGammaOptimizationDlg::ModeName(int mode) {
  if (mode < 0 || mode >= kModeCount) return CString();
  return ProgramText(kFirstModeText + static_cast<UINT>(mode), kModeNames[mode]);
}

CRV_ComboBox* CGammaOptimizationDlg::GetGammaCombo() const {
  return GetSafeHwnd() ? GetComboBoxItem(static_cast<int>(kGammaCombo)) : nullptr;
}

void CGammaOptimizationDlg::FillGammaCombo(const int (&values)[kModeCount]) {
  CRV_ComboBox* combo = GetGammaCombo();
  if (!combo) return;
  combo->ResetContent();
  for (int mode = 0; mode < kModeCount; ++mode) {
    const int index = combo->AddString(EntryText(ModeName(mode), values[mode]));
    if (index >= 0) combo->SetItemData(index, static_cast<DWORD_PTR>(mode));
  }
  combo->CComboBox::SetCurSel(0);
}

void CGammaOptimizationDlg::RewriteGammaEntry(int mode, int value) {
  CRV_ComboBox* combo = GetGammaCombo();
  const int index = combo ? IndexOfMode(*combo, mode) : -1;
  if (index < 0) return;
  const int selected = combo->CComboBox::GetCurSel();
  combo->DeleteString(static_cast<UINT>(index));
  const int inserted = combo->InsertString(index, EntryText(ModeName(mode), value));
  if (inserted >= 0) combo->SetItemData(inserted, static_cast<DWORD_PTR>(mode));
  if (selected >= 0) combo->CComboBox::SetCurSel(selected);
}

bool CGammaOptimizationDlg::SelectGammaMode(int mode) {
  CRV_ComboBox* combo = GetGammaCombo();
  const int index = combo ? IndexOfMode(*combo, mode) : -1;
  if (index < 0) return false;
  combo->CComboBox::SetCurSel(index);
  return true;
}

int CGammaOptimizationDlg::GetGammaMode() const {
  CRV_ComboBox* combo = GetGammaCombo();
  const int index = combo ? combo->CComboBox::GetCurSel() : -1;
  return index < 0 ? 0 : static_cast<int>(combo->GetItemData(index));
}
