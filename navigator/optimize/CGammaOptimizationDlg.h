#pragma once
// A panel with the gamma combo: five curve modes (gamma, shadows, mid
// tones, lights, linear brightness), each entry showing its current value
// as a percentage, and the mode as the entry's item data.

#include "navigator/optimize/COptimizationDlg.h"
#include "platform/base/CString.h"

class CRV_ComboBox;

class CGammaOptimizationDlg : public COptimizationDlg {
 public:
  static constexpr UINT kGammaCombo = 5400;
  static constexpr int kModeCount = 5;

  CGammaOptimizationDlg(UINT templateId, CWnd* parent, const char* helpName);

  // "Name (P%)", P = value × 100 / 32768 up to 0 and / 32767 above; the
  // plain name for 0 %.
  static CString EntryText(const char* name, int value);
  static CString ModeName(int mode);

  CRV_ComboBox* GetGammaCombo() const;
  void FillGammaCombo(const int (&values)[kModeCount]);
  // The entry of `mode` shows `value`; the selection stays.
  void RewriteGammaEntry(int mode, int value);
  bool SelectGammaMode(int mode);
  // The selected entry's mode, 0 when none is selected.
  int GetGammaMode() const;
};
