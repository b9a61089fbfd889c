#pragma once
// The full-screen object of the Video page: it is told the display mode
// shown, names its display and lets the user adjust both. The video output
// registers the implementation; without one the page shows the values as
// they stand.

#include <functional>
#include <memory>

#include "platform/base/CString.h"

class CWnd;

// One full-screen display mode ("Video" and "Slideshow").
struct TDisplayModeValues {
  int width = 0;
  int height = 0;
  int bitsPerPixel = 0;
  int useWindowsResolution = 0;
  CString device;
};

class IDisplayModeChoice {
 public:
  virtual ~IDisplayModeChoice() = default;
  virtual void SetMode(const TDisplayModeValues& mode) = 0;
  // The mode held now.
  virtual TDisplayModeValues GetMode() const = 0;
  // False when the mode's display is not among the displays there are.
  virtual bool GetModeAndDeviceName(int* width, int* height, int* bitsPerPixel, CString* name) = 0;
  // The display and mode dialogs; true when a mode was chosen.
  virtual bool ChooseDeviceAndMode(CWnd* parent) = 0;
};

using DisplayModeChoiceFactory = std::function<std::unique_ptr<IDisplayModeChoice>()>;
// Null takes the registration back.
void RegisterDisplayModeChoice(DisplayModeChoiceFactory factory);
// Null when none is registered.
std::unique_ptr<IDisplayModeChoice> CreateDisplayModeChoice();
