#pragma once
// The state of one device context: its target surface, selected objects,
// colours, modes, origins and clipping. A DC draws into the bitmap selected
// into it (memory DC) or into a surface owned elsewhere (a window's
// back-buffer), at a device origin and inside a visible region that the
// owner of that surface sets.

#include <pixman.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/gdi/GdiObject.h"
#include "platform/gdi/PrinterSink.h"

namespace lumira::gdi {

struct DCState {
  HGDIOBJ bitmap = nullptr;
  HGDIOBJ brush = nullptr;
  HGDIOBJ pen = nullptr;
  HGDIOBJ font = nullptr;
  COLORREF textColor = RGB(0, 0, 0);
  COLORREF bkColor = RGB(255, 255, 255);
  COLORREF dcBrushColor = RGB(255, 255, 255);
  COLORREF dcPenColor = RGB(0, 0, 0);
  int bkMode = OPAQUE;
  UINT textAlign = TA_LEFT | TA_TOP;
  int stretchMode = BLACKONWHITE;
  int rop2 = R2_COPYPEN;
  int mapMode = MM_TEXT;
  int polyFillMode = ALTERNATE;
  POINT brushOrg{0, 0};
  POINT current{0, 0};
  POINT viewportOrg{0, 0};
  POINT windowOrg{0, 0};
  bool hasClip = false;
  std::vector<pixman_box32_t> clip;  // in device units, relative to the DC
};

class DeviceContext : public GdiObject {
 public:
  DeviceContext() : GdiObject(ObjectKind::DC) {}
  ~DeviceContext() override;

  bool memory = false;       // draws into the selected bitmap
  bool information = false;  // answers questions, draws nothing
  Surface* external = nullptr;
  std::unique_ptr<PrinterSink> printer;  // a printer DC draws through it
  POINT deviceOrigin{0, 0};     // where the DC's (0, 0) lies on the external surface
  bool hasVisible = false;      // the external owner's visible region, in surface units
  pixman_region32_t visible;    // valid when hasVisible
  DCState state;
  std::vector<DCState> saved;
  std::string owner;  // the window it draws for, named in the text log

  Surface* Target() const;
  POINT ToDevice(int x, int y) const {
    return {x - state.windowOrg.x + state.viewportOrg.x, y - state.windowOrg.y + state.viewportOrg.y};
  }
  // Logical coordinates to the target surface's pixels.
  POINT ToSurface(int x, int y) const {
    const POINT d = ToDevice(x, y);
    return external ? POINT{d.x + deviceOrigin.x, d.y + deviceOrigin.y} : d;
  }
  // Both replace the content of the initialised region `out`.
  // The DC's own clip (or its whole area) in surface units, limited by the
  // surface and the owner's visible region.
  void EffectiveClip(pixman_region32_t* out) const;
  // The DC's own clip as a region in device units; the whole area when none.
  void ClipRegion(pixman_region32_t* out) const;
  void SetClipRegion(const pixman_region32_t* region);  // null: no clip
};

}  // namespace lumira::gdi
