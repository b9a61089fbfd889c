#pragma once
// What the static text and button renderers share: their start-up generic
// drawing options and the painting colour of a property colour.

#include "foundation/properties/RGBAColor.h"
#include "gfx/dib/SmartPointer.h"
#include "gfx/draw/tagsRVGUIGenericOptions.h"

namespace skin_render {

// Horizontal slicing with 10-pixel side borders, margins 4, 2, 4, 2.
SmartPointer<tagsRVGUIGenericOptions> DefaultGenericOptions();
// The low bytes of red, green and blue; alpha is not painted.
COLORREF ToColorRef(const RGBAColor<short>& colour);

}  // namespace skin_render
