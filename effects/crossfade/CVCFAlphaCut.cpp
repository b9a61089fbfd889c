/*
 * Implements the hard wipe as a comparison of each map value with two limits around the progress.
 * The base class has already matched the sizes, scaled the map and clamped the progress.
 */
#include "effects/crossfade/CVCFAlphaCut.h"

#include "gfx/dib/DibPixelFunctions.h"
#include "platform/base/CRT.h"

bool CVCFAlphaCut::ParseAttribute(const char* name, const char* value) {
  if (_stricmp(name, "Border") == 0) {
    Border = crossfade::ParseInt(value, Border);
    return true;
  }
  return CVCFAlphaBmp::ParseAttribute(name, value);
}

void CVCFAlphaCut::ApplyAlpha(BITMAPINFOHEADER* target, const BITMAPINFOHEADER* other, int progress) {
  const int width = target->biWidth;
  const int height = target->biHeight < 0 ? -target->biHeight : target->biHeight;
  const size_t stride = static_cast<size_t>(DibStride(width, 24));
  // Computed in 64 bits because Border can be any int from the file. With progress 100 and Border
  // 10, values up to 90 keep the target, 91 to 110 turn black and 111 upwards take the other
  // picture. Border 0 leaves no black band.
  const long long low = static_cast<long long>(progress) - Border;
  const long long high = static_cast<long long>(progress) + Border;
  for (int y = 0; y < height; ++y) {
    BYTE* to = crossfade::Pixels(target) + stride * y;
    const BYTE* from = crossfade::Pixels(other) + stride * y;
    const uint8_t* map = MapRow(y);
    for (int x = 0; x < width; ++x, to += 3, from += 3) {
      const int a = map[x];
      if (a <= low) continue;
      if (a > high) {
        to[0] = from[0], to[1] = from[1], to[2] = from[2];
      } else {
        to[0] = to[1] = to[2] = 0;
      }
    }
  }
}
