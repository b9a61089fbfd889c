#pragma once
// A composed control for the composition benches: a fixed premultiplied
// picture in its own render context at a place of the dialog, drawn at a
// constant alpha; it does nothing else.

#include <cstdint>
#include <vector>

#include "platform/gdi/Gdi.h"
#include "skin/core/controlbase/CRV_ControlBase.h"
#include "skin/core/listeners/CRVMemoryRCDrawerListenerAccu.h"
#include "skin/core/listeners/IRVMemoryRCDrawer.h"
#include "skin/render/CRVControlRC.h"

namespace lumira::bench {

class AlphaDrawer : public CRV_ControlBase, public IRVMemoryRCDrawer, public CRVMemoryRCDrawerListenerAccu {
 public:
  AlphaDrawer(int x, int y, int width, int height, unsigned char alpha, const std::vector<uint32_t>& pixels)
      : m_alpha(alpha) {
    SetPosition(CRVPoint<int>{x, y});
    SetSize(CRVSize<int>{width, height});
    rc.SetSize(CRVSize<int>{width, height});
    rc.SetMaskEnabled(true);
    rc.GetDrawDC();
    ::SetBitmapBits(rc.GetBitmapHandle(), static_cast<DWORD>(pixels.size() * 4), pixels.data());
    rc.EndDraw();
  }
  unsigned char GetAlpha() const override { return m_alpha; }
  void Repaint(CDC*) override {}
  bool IsComposed() override { return true; }
  void Invalidate(bool) override {}
  bool IsInvalidating() override { return false; }
  void OnMouse(tagsRVDrawerMouse&, bool) override {}
  bool ContainsPoint(POINT) override { return false; }
  IRVMemoryRC* GetRenderContext() override { return &rc; }
  void ForwardMouse(tagsRVDrawerMouse&) override {}
  void RequestBackground(CDC*) override {}

  CRVControlRC rc;

 private:
  unsigned char m_alpha;
};

}  // namespace lumira::bench
