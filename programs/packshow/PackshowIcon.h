#pragma once
// The packager's icon: the player's screen with a parcel in front, for
// the program that packs a slideshow into a player.

#include <cstdint>
#include <vector>

#include "platform/base/WinTypes.h"

// ARGB rows, top row first, straight alpha; empty for a size outside 16 to 512.
std::vector<uint32_t> PackshowIconPicture(int size);
// The 32-pixel icon, made once and kept for the process.
HICON PackshowIcon();
