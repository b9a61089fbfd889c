#pragma once
// The display of tests and of machines without a display server: top-level
// windows stay surfaces in memory, input comes from the injection functions,
// and a screenshot composes the screen into a PNG file.

#include <string>

#include "platform/user/DisplayBackend.h"

namespace lumira::display {

class HeadlessDisplay : public user::DisplayBackend {
 public:
  explicit HeadlessDisplay(SIZE screen = {1024, 768}) : screen_(screen) {}

  SIZE ScreenSize() const override { return screen_; }
  void WindowChanged(HWND) override {}
  void SurfaceChanged(HWND) override {}
  void WindowDestroyed(HWND) override {}
  void CursorChanged(HCURSOR) override {}

 private:
  SIZE screen_;
};

}  // namespace lumira::display
