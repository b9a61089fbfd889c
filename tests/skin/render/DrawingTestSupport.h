#pragma once
// A control that paints into a render context of its own, for the
// composition and renderer tests: a plain control base with the drawer part
// filled in by hand (the real drawer belongs to the controls).

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "gfx/dib/SmartPointer.h"
#include "platform/base/CString.h"
#include "skin/core/controlbase/CRV_ControlBase.h"
#include "skin/core/listeners/CRVMemoryRCDrawerListenerAccu.h"
#include "skin/core/listeners/IRVMemoryRCDrawer.h"
#include "skin/core/listeners/tagsRVDrawerMouse.h"
#include "skin/render/CRVControlRC.h"

namespace skin_render_test {

class TestDrawer : public CRV_ControlBase, public IRVMemoryRCDrawer, public CRVMemoryRCDrawerListenerAccu {
 public:
  // A control at (x, y) of w x h, painted in `argb` (premultiplied when
  // `masked`, which also turns the context's mask mode on).
  TestDrawer(int x, int y, int w, int h, uint32_t argb, bool masked = false);

  // The base keeps no alpha; a real control keeps it in its window.
  unsigned char GetAlpha() const override { return alpha; }
  void SetAlpha(unsigned char value) override { alpha = value; }

  void Repaint(CDC*) override { ++repaints; }
  bool IsComposed() override { return true; }
  void Invalidate(bool) override {}
  bool IsInvalidating() override { return false; }
  void OnMouse(tagsRVDrawerMouse& mouse, bool) override { mice.push_back(mouse.type); }
  bool ContainsPoint(POINT point) override;
  IRVMemoryRC* GetRenderContext() override { return &rc; }
  void ForwardMouse(tagsRVDrawerMouse&) override {}
  void RequestBackground(CDC*) override {}

  CRVControlRC rc;
  unsigned char alpha = 255;
  int repaints = 0;
  std::vector<int> mice;
};

// A control without window: the base keeps no text, this one does.
class TestControl : public CRV_ControlBase {
 public:
  TestControl(int w, int h, const char* text) : m_text(text) { SetSize(CRVSize<int>{w, h}); }
  CString GetText() const override { return m_text; }
  void SetText(CString text) override { m_text = text; }

 private:
  CString m_text;
};

// A font of the tests: Liberation Sans, so that extents do not depend on
// the machine.
SmartPointer<LOGFONTA> TestFont(int height, int weight = 400);
// A buffered context of the control's size.
void SizeContext(CRVControlRC& rc, const CRV_ControlBase& control);
// The context's pixels as 0xAARRGGBB, rows from the top.
std::vector<uint32_t> Pixels(CRVControlRC& rc);

// Fills a buffered context's whole picture with one 0xAARRGGBB value.
void FillContext(CRVControlRC& rc, uint32_t argb);
// ImageMagick's reading of one pixel of a picture file, as "r,g,b".
std::string ProbePixel(const std::string& path, int x, int y);

}  // namespace skin_render_test
