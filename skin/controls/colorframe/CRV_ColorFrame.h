#pragma once
// The colour frame: a static area with a background, a frame or separator
// line and a caption. So far the part its renderers read: the caption is
// its window text, and its window styles choose the caption's alignment and
// the place of the etched line.

#include "platform/mfc/CWnd.h"
#include "skin/core/controlbase/CRV_ControlBase.h"
#include "skin/render/IRVColorFrameWindow.h"

class CRV_ColorFrame : public CWnd, public CRV_ControlBase, public IRVColorFrameWindow {
 public:
  CRV_ColorFrame();
  ~CRV_ColorFrame() override;

  // The window text; empty while there is no window.
  std::string GetCaptionText() const override;
  unsigned long GetWindowStyle() const override;
  unsigned long GetExtendedWindowStyle() const override;
};
