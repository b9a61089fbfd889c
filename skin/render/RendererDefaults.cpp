/*
 * Makes a new set of drawing options at each call, so callers share none, and packs a property
 * colour into a COLORREF.
 */
#include "skin/render/RendererDefaults.h"

namespace skin_render {

SmartPointer<tagsRVGUIGenericOptions> DefaultGenericOptions() {
  auto options = SmartPointer<tagsRVGUIGenericOptions>::Owning(new tagsRVGUIGenericOptions);
  options->type = 1;
  options->borders = RECT{10, 0, 10, 0};
  options->left = 4;
  options->top = 2;
  options->right = 4;
  options->bottom = 2;
  options->center = 1;
  options->quality = 1;
  return options;
}

// The masks wrap and do not clamp: 300 gives 44 and -1 gives 255.
COLORREF ToColorRef(const RGBAColor<short>& c) {
  return RGB(static_cast<BYTE>(c.red & 0xFF), static_cast<BYTE>(c.green & 0xFF), static_cast<BYTE>(c.blue & 0xFF));
}

}  // namespace skin_render
