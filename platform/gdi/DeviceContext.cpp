/*
 * Resolves the surface a device context draws on and builds the region that limits the drawing.
 * The clip is stored in the state as plain boxes in device units, so a DCState can be copied by
 * value. EffectiveClip starts from ClipRegion, moves the result to surface units, then cuts it to
 * the surface and the visible region.
 */
#include "platform/gdi/DeviceContext.h"

namespace lumira::gdi {

DeviceContext::~DeviceContext() {
  if (hasVisible) pixman_region32_fini(&visible);
}

Surface* DeviceContext::Target() const {
  if (information) return nullptr;
  if (external) return external;
  BitmapObject* b = FindBitmap(state.bitmap);
  return b ? b->surface.get() : nullptr;
}

void DeviceContext::ClipRegion(pixman_region32_t* out) const {
  // The init calls below overwrite `out` without freeing it, so its old content must go first.
  pixman_region32_fini(out);
  if (state.hasClip) {
    pixman_region32_init_rects(out, state.clip.data(), static_cast<int>(state.clip.size()));
    return;
  }
  Surface* s = Target();
  const int w = s ? s->Width() : 0;
  const int h = s ? s->Height() : 0;
  // With the origin at (10, 20) the area starts at (-10, -20), and the translation in
  // EffectiveClip brings it back to (0, 0).
  pixman_region32_init_rect(out, external ? -deviceOrigin.x : 0, external ? -deviceOrigin.y : 0, w, h);
}

void DeviceContext::EffectiveClip(pixman_region32_t* out) const {
  Surface* s = Target();
  if (!s) {
    pixman_region32_clear(out);
    return;
  }
  ClipRegion(out);
  if (external) pixman_region32_translate(out, deviceOrigin.x, deviceOrigin.y);
  pixman_region32_intersect_rect(out, out, 0, 0, s->Width(), s->Height());
  if (external && hasVisible) pixman_region32_intersect(out, out, const_cast<pixman_region32_t*>(&visible));
}

void DeviceContext::SetClipRegion(const pixman_region32_t* region) {
  state.clip.clear();
  // An empty region is not the same as null: it leaves hasClip set with no boxes, so nothing is
  // drawn.
  state.hasClip = region != nullptr;
  if (!region) return;
  int n = 0;
  const pixman_box32_t* boxes = pixman_region32_rectangles(const_cast<pixman_region32_t*>(region), &n);
  state.clip.assign(boxes, boxes + n);
}

}  // namespace lumira::gdi
