// Prints the displays and display modes the running display offers, one
// "MODE <display> <width>x<height> <bits>" line each, for a test to compare
// with what the X server reports.

#include <cstdio>

#include "platform/display/Display.h"
#include "platform/user/DisplayModes.h"

int main() {
  lumira::display::StartDisplay();
  const auto names = lumira::user::DisplayNames();
  for (size_t display = 0; display < names.size(); ++display) {
    std::printf("DISPLAY %zu %s\n", display, names[display].c_str());
    for (const auto& mode : lumira::user::DisplayModes(static_cast<int>(display)))
      std::printf("MODE %zu %dx%d %d\n", display, mode.width, mode.height, mode.bitsPerPixel);
  }
  const auto desktop = lumira::user::DesktopMode(0);
  std::printf("DESKTOP %dx%d %d\n", desktop.width, desktop.height, desktop.bitsPerPixel);
  lumira::display::StopDisplay();
  return 0;
}
