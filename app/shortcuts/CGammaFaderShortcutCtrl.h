#pragma once
// The gamma fader (control 5355) of one optimisation panel. Its keys show
// only while the panel's gamma fader is usable.
#include "app/shortcuts/CKeyCtrl.h"

// Implemented by the gamma optimisation panels.
class IGammaFaderState {
 public:
  virtual ~IGammaFaderState() = default;
  // The low byte is non-zero while the gamma fader can be used.
  virtual UINT GetGammaFaderState() = 0;
};

class CGammaFaderShortcutCtrl : public CKeyCtrl {
 public:
  static constexpr int kControlId = 5355;
  static constexpr int kDescriptionId = 59615;

  explicit CGammaFaderShortcutCtrl(int dialogId) : CKeyCtrl(kControlId, dialogId, kDescriptionId) {}
  bool IsAvailable(HWND window) const override;
};
