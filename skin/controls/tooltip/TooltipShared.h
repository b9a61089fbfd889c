#pragma once
// State that all skinned tooltips of the process share: the settings file,
// the three link sheets, the shared text font, the window class and the
// list of live tooltips.

#include <memory>
#include <string>
#include <vector>

#include "gfx/dib/CRV_DIB.h"
#include "platform/gdi/GdiTypes.h"

class CRV_ToolTip;

namespace tooltip_shared {

struct SharedState {
  std::string settingsFile;
  std::unique_ptr<CRV_DIB> sheets[3];  // normal, hover, pressed
  HFONT font = nullptr;
  std::string className;
  std::vector<CRV_ToolTip*> live;
};

SharedState& State();
// Height of the shared font: 11 points at the screen's resolution.
int DefaultFontHeight();

}  // namespace tooltip_shared
