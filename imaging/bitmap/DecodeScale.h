#pragma once
// How far the decoder may reduce a picture that is only shown small.

#include "platform/base/WinTypes.h"

// The decoder reduction (1, 2, 4 or 8) for a picture of `width` × `height`
// shown within `box`: the strongest whose result still covers the box in
// both directions, among those in `capabilities` (import request flags).
int ChooseDecodeScale(int width, int height, const SIZE& box, int capabilities);
