#pragma once
// A panel with the gamma combo: five curve kinds (gamma, shadows, mid
// tones, lights, linear brightness), each entry showing its current amount
// as a percentage, and the kind as the entry's item data.

#include "navigator/optimize/CGammaComboBox.h"
#include "navigator/optimize/COptimizationDlg.h"
#include "platform/base/CString.h"

class CGammaOptimizationDlg : public COptimizationDlg {
 public:
  static constexpr UINT kGammaCombo = 5400;
  static constexpr int kModeCount = CGammaComboBox::kKindCount;

  CGammaOptimizationDlg(UINT templateId, CWnd* parent, const char* helpName);

  // What the selected kind changes, in a sentence.
  virtual CString GetKindDescription() const;
  // True while the gamma kind itself is selected.
  virtual bool IsGammaKind() const;

  // The combo once the panel has its window, else null.
  CGammaComboBox* GetGammaCombo() const;
  // The selected entry's kind, 0 when none is selected.
  int GetGammaMode() const;
  bool SelectGammaMode(int mode);

 protected:
  // Binds the skin's "IDC_COMBO_GAMMA" to the panel's gamma combo.
  void RegisterGammaCombo();

 private:
  CGammaComboBox m_gammaCombo;
};
