// Prints the displays and display modes the running display offers, one
// "MODE <display> <width>x<height> <bits>" line each, for a test to compare
// with what the X server reports; then a shown window takes the display in
// its first mode and gives it back ("EXCLUSIVE <result>").

#include <cstdio>

#include "platform/display/Display.h"
#include "platform/user/DisplayModes.h"
#include "platform/user/User.h"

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
  WNDCLASS windowClass{};
  windowClass.lpfnWndProc = DefWindowProc;
  windowClass.lpszClassName = "ModesProbe";
  RegisterClass(&windowClass);
  HWND window = CreateWindowEx(0, "ModesProbe", "modes probe", WS_POPUP | WS_VISIBLE, 0, 0, 200, 150, nullptr,
                               nullptr, nullptr, nullptr);
  const auto modes = lumira::user::DisplayModes(0);
  if (window && !modes.empty()) {
    const int result = lumira::user::SetExclusiveMode(window, 0, modes.front());
    std::printf("EXCLUSIVE %d %s\n", result, result ? lumira::user::DisplayErrorText().c_str() : "");
    lumira::user::RestoreDesktopMode(window);
  }
  if (window) DestroyWindow(window);
  lumira::display::StopDisplay();
  return 0;
}
