#pragma once
// Tile labels: a name broken into lines that fit a tile's width, with an
// over-long word cut, and with too many lines folded so that the start and
// the end of the name stay readable ("IMG_2031..\n..2.jpg").

#include <string>
#include <vector>

#include "platform/gdi/GdiTypes.h"

namespace tile_label {

// Lines of `text` no wider than `width` in the font selected into `dc`,
// broken at spaces. A word wider than the tile is cut, ending in ".." when
// `markCut` is set.
std::vector<std::string> BreakLines(HDC dc, const char* text, int width, bool markCut);

// The lines joined with line breaks; when more lines than fit `height` are
// there, the lines before the last are dropped until they fit, and the
// cut is marked with "..\n..". One line fits at least.
std::string Fold(HDC dc, const std::vector<std::string>& lines, int height);

}  // namespace tile_label
