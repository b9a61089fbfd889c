/*
 * Splits the edits the panels can ask for into small abstract interfaces, one per panel or group
 * of controls. The calls are one-way: most return nothing, and a panel learns the resulting values
 * through a separate refresh path. Two of the interfaces build on smaller ones, so code that needs
 * a single group can hold just that base. Each interface has a virtual destructor, so deleting
 * through it reaches the implementer.
 */
#pragma once
// What the optimisation panels of the navigator call with their slider
// values and switches. The command executor implements every one of them;
// the panels keep it as their listener.

#include "platform/base/WinTypes.h"

class IColorizeFx {
 public:
  virtual ~IColorizeFx() = default;
  virtual void SetColorize(int angle, int strength) = 0;
  virtual void ResetColorize() = 0;
};

// Inherits the colorize pair, so one pointer serves both a panel's own controls and code that
// knows only IColorizeFx. The inheritance is not virtual: a class that also derived from
// IColorizeFx by another route would hold two copies of that base, and converting to it would be
// ambiguous.
class INaviOptiAdvancedDlgListener : public IColorizeFx {
 public:
  virtual void ToggleWhiteBalance(int ignored) = 0;
  virtual void ToggleSepia(int ignored) = 0;
  virtual void ToggleBlackWhite(int ignored) = 0;
  virtual void SetHue(int value) = 0;
  virtual void SetSaturation(int value) = 0;
  virtual void SetColorTemperature(int value) = 0;
  virtual void SetReplaceColor(int value) = 0;
  virtual void SetCommentEditing(int state) = 0;
  virtual void OpenTextOptions() = 0;
  virtual void SetComment(const char* text) = 0;
};

class IPanoramaListener {
 public:
  virtual ~IPanoramaListener() = default;
  virtual void SetPanoramaView(int on) = 0;
};

// Declares no calls of its own; it gives the panel a distinct listener type to hold.
class INaviOptiColorDlgListener {
 public:
  virtual ~INaviOptiColorDlgListener() = default;
};

class INaviOptiCreativeDlgListener {
 public:
  virtual ~INaviOptiCreativeDlgListener() = default;
  virtual void OpenCreativeAssistant(int kind) = 0;
};

class IExposureFx {
 public:
  virtual ~IExposureFx() = default;
  virtual void ToggleAutoExposure() = 0;
};

class IGammaFx {
 public:
  virtual ~IGammaFx() = default;
  virtual void SetGamma(int value) = 0;
  virtual void SetShadows(int value) = 0;
  virtual void SetMidtones(int value) = 0;
  virtual void SetLights(int value) = 0;
  virtual void SetBrightness(int value) = 0;
};

class IColorFx {
 public:
  virtual ~IColorFx() = default;
  virtual void ToggleAutoColor() = 0;
};

class ISharpenFx {
 public:
  virtual ~ISharpenFx() = default;
  virtual void ToggleAutoSharpen() = 0;
  virtual void SetSharpness(int value) = 0;
};

// Joins four independent bases, which sit at different offsets in the object. Let the compiler
// convert between them; passing a pointer through void* to a different base would call through the
// wrong table.
class INaviOptiBasicDlgListener : public IExposureFx, public IGammaFx, public IColorFx, public ISharpenFx {
 public:
  virtual void SetContrast(int value) = 0;
  virtual void ToggleHorizon() = 0;
  virtual void ToggleCropRectangle() = 0;
  virtual void SetAspectKind(int kind) = 0;
  virtual void AssignCropRectangle() = 0;
  virtual void ResetImageArea() = 0;
  virtual void RemoveRedEyesAutomatically() = 0;
  virtual void SetRedEyeMode(int on) = 0;
  virtual void StartManualRedEye(int a, int b) = 0;
};

class IKDTNaviFooterOptiListener {
 public:
  virtual ~IKDTNaviFooterOptiListener() = default;
  virtual void ResetEffects() = 0;
  virtual void FixEffects() = 0;
  virtual void ApplyToAll() = 0;
  // The photo on show takes back its kept original; offered only while
  // HasKeptOriginal says there is one.
  virtual void RevertToOriginal() {}
  // The default of false goes with the empty RevertToOriginal above, so an implementer that keeps
  // no originals can leave both out.
  virtual bool HasKeptOriginal() { return false; }
};

class IKDTNaviHdrOptiListener {
 public:
  virtual ~IKDTNaviHdrOptiListener() = default;
  virtual void OnHeaderShown() {}
  virtual void OnHeaderHidden() {}
  virtual void ToggleBypass() = 0;
  virtual void SetDestructiveMode(int on) = 0;
  // The undo manager's result.
  virtual int Undo() = 0;
  virtual int Redo() = 0;
};

class IZoomFxListener {
 public:
  virtual ~IZoomFxListener() = default;
  virtual void OnZoomChanged() = 0;
};
