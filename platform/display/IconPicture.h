#pragma once
// The picture of an icon or cursor as the desktop takes it: 32-bit ARGB
// rows, top row first, with straight alpha.

#include <cstdint>
#include <vector>

#include "platform/user/UserTypes.h"

namespace lumira::display {

// Its own alpha when the colour bitmap has one, else opaque where the mask
// lets the colour through. Empty for a missing icon.
std::vector<uint32_t> IconPicture(const ICONINFO& info, int* width, int* height);

}  // namespace lumira::display
