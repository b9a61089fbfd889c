#pragma once
// What the optimisation panels are told about the picture on show. A
// panel implements the groups it shows and registers with the executor's
// refresh hubs; it gets the current values once at registration and after
// every change the engine reports. Calls come on the GUI thread with the
// hub's lock held: a listener must not add or remove listeners of the same
// group from inside a call.

#include "imaging/record/BitmapTextRenderOptions.h"
#include "imaging/record/CBitmapInfo.h"
#include "platform/base/WinTypes.h"

class IRefreshPhotoFX_BitmapText {
 public:
  virtual ~IRefreshPhotoFX_BitmapText() = default;
  virtual void RefreshBitmapText(const char* text, BitmapTextRenderOptions options, int shown) = 0;
};

class IRefreshPhotoFX_Gamma {
 public:
  virtual ~IRefreshPhotoFX_Gamma() = default;
  virtual void RefreshGamma(int gamma, int brightness, int contrast, int colourAngle1, int colourAngle2,
                            int shadows, int midtones, int lights) = 0;
};

class IRefreshPhotoFX_AutoLevel {
 public:
  virtual ~IRefreshPhotoFX_AutoLevel() = default;
  virtual void RefreshAutoLevel(const AutoLevelParameters& levels) = 0;
};

class IRefreshPhotoFX_ColorPalette {
 public:
  virtual ~IRefreshPhotoFX_ColorPalette() = default;
  // style 1 black and white, 2 sepia.
  virtual void RefreshColorPalette(int on, int style) = 0;
};

class IRefreshPhotoFX_WhiteBalance {
 public:
  virtual ~IRefreshPhotoFX_WhiteBalance() = default;
  virtual void RefreshWhiteBalance(int on, COLORREF reference) = 0;
};

class IRefreshPhotoFX_BlurSharp {
 public:
  virtual ~IRefreshPhotoFX_BlurSharp() = default;
  virtual void RefreshBlurSharp(int on, int amount) = 0;
};

class IRefreshPhotoFX_RedEye {
 public:
  virtual ~IRefreshPhotoFX_RedEye() = default;
  virtual void RefreshRedEyeMode(int current, int reserved1, int reserved2) = 0;
  // 0 none, 1 requested, 2 applied.
  virtual void RefreshAutoRedEye(int state) = 0;
};

class IRefreshPhotoFX_Undo {
 public:
  virtual ~IRefreshPhotoFX_Undo() = default;
  virtual void RefreshUndo(int count, const char* text, const char* action, const char* second,
                           const char* detail) = 0;
  virtual void RefreshRedo(int count, const char* text, const char* action, const char* second,
                           const char* detail) = 0;
  virtual void RefreshBypass(int on) = 0;
};

class IRefreshPhotoFX_Rectangle {
 public:
  virtual ~IRefreshPhotoFX_Rectangle() = default;
  virtual void RefreshCropTool(int current, int aspect) = 0;
  virtual void RefreshRotation(double degrees, int horizonCurrent) = 0;
  virtual void RefreshPictureSize(int width, int height, int cropLeft, int cropRight, int cropTop, int cropBottom,
                                  const char* sizeText) = 0;
};

class IRefreshPhotoFX_ColorTemperature {
 public:
  virtual ~IRefreshPhotoFX_ColorTemperature() = default;
  virtual void RefreshColorTemperature(int value) = 0;
};

class IRefreshPhotoFX_HueSaturation {
 public:
  virtual ~IRefreshPhotoFX_HueSaturation() = default;
  virtual void RefreshHue(int value) = 0;
  virtual void RefreshSaturation(int value) = 0;
  virtual void RefreshReplaceHue(int value) = 0;
  virtual void RefreshValue(int value) = 0;
};

class IRefreshPhotoFX_DestructiveMode {
 public:
  virtual ~IRefreshPhotoFX_DestructiveMode() = default;
  virtual void RefreshDestructiveMode(int on) = 0;
};

class IRefreshPhotoFX_Panorama {
 public:
  virtual ~IRefreshPhotoFX_Panorama() = default;
  virtual void RefreshPanoramaView(int on) = 0;
  virtual void RefreshPanoramaAvailable(int available) = 0;
  virtual void RefreshPanoramaEnabled(int enabled) = 0;
};
