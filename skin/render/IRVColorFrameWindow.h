#pragma once
// What the colour frame renderers read of their frame's window: the caption
// text and the window styles. The colour frame control implements it.

#include <string>

class IRVColorFrameWindow {
 public:
  virtual ~IRVColorFrameWindow() = default;
  virtual std::string GetCaptionText() const = 0;
  virtual unsigned long GetWindowStyle() const = 0;
  virtual unsigned long GetExtendedWindowStyle() const = 0;
};
