#pragma once
// The photo editor's command hub as the shortcuts call it. The editor
// registers its hub in `s_current`; with none registered the commands that
// need it do nothing.

class IVazazORShortcutManager {
 public:
  virtual ~IVazazORShortcutManager() = default;

  virtual void OnToggleVideoMonitor() = 0;
  virtual void OnExportBitmap() = 0;
  virtual void LowerGamma() = 0;
  virtual void RaiseGamma() = 0;
  virtual void LowerContrast() = 0;
  virtual void RaiseContrast() = 0;
  virtual void LowerSharpness() = 0;
  virtual void RaiseSharpness() = 0;
  virtual void LowerSaturation() = 0;
  virtual void RaiseSaturation() = 0;
  virtual void LowerColorTemperature() = 0;
  virtual void RaiseColorTemperature() = 0;
  virtual void OnAutoExposure() = 0;
  virtual void OnOptiAutoColor() = 0;
  virtual void OnOptiAutoSharpen() = 0;
  virtual void OnOptiResetImageArea() = 0;
  virtual void OnOptiColorizeReset() = 0;
  virtual void PanoramaModeOn() = 0;
  virtual void PanoramaModeOff() = 0;
  virtual void TooglePanoramaMode() = 0;
  virtual void OnToggleBypass() = 0;
  virtual void ToogleDestructiveMode() = 0;
  virtual void OnOptiRedo() = 0;
  virtual void OnOptiUndo() = 0;

  // The quick optimisations; `fromPanel` is true for the optimisation
  // panels' buttons.
  virtual void ToggleWhiteBalance(bool fromPanel) = 0;
  virtual void ToggleSepia(bool fromPanel) = 0;
  virtual void ToggleBlackWhite(bool fromPanel) = 0;
  virtual void StartRedEyeRect() = 0;
  virtual void AlignHorizon() = 0;
  virtual void BeginRect() = 0;
  virtual void BeginAssignRect() = 0;
  virtual void ResetEffects() = 0;
  virtual void FixEffects() = 0;
  virtual void ApplyAll() = 0;
  // A double click on the picture's comment (main window message 1379).
  virtual void OnPictureTextOptions() {}
  // Enter while a crop frame is drawn or adjusted: the crop stays and the
  // frame goes, as after a double click on the picture. False, and nothing
  // done, when no crop frame is on show.
  virtual bool EndCrop() { return false; }

  static inline IVazazORShortcutManager* s_current = nullptr;
};
