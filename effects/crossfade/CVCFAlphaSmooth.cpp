/*
 * Implements the soft wipe in two steps: a table turns each map value into a stage for the current
 * progress, and the stage then sets the weights of the two pictures. The table is built once per
 * mix, so the pixel loop only looks stages up.
 */
#include "effects/crossfade/CVCFAlphaSmooth.h"

#include "gfx/dib/DibPixelFunctions.h"
#include "platform/base/CRT.h"

// Walks from value 255 down, adding step each time and raising the stage whenever the sum passes
// another 256. At p = 0 all stages are 0; at p = 128 the step is 255 and value i gets 255 - i; at
// p = 255 the stages run only from 253 to 255. Low values therefore lead. The step stays below
// 256, so one increment per value is enough.
std::array<uint8_t, 256> CVCFAlphaSmooth::StageTable(int p) {
  std::array<uint8_t, 256> table{};
  long long step = p <= 128 ? 2ll * p - 1 : 512 - 2ll * p;
  if (step < 0) step = 0;
  long long stage = p <= 128 ? 0 : 2ll * p - 257;
  long long accumulator = step;
  long long mark = 256;
  for (int i = 255; i >= 0; --i) {
    if (accumulator >= mark) {
      ++stage;
      mark += 256;
    }
    table[static_cast<size_t>(i)] = static_cast<uint8_t>(stage);
    accumulator += step;
  }
  return table;
}

bool CVCFAlphaSmooth::ParseAttribute(const char* name, const char* value) {
  struct Setting {
    const char* name;
    int* value;
  };
  for (const Setting& s : {Setting{"Low", &Low}, Setting{"High", &High}, Setting{"SrcEnd", &SrcEnd},
                           Setting{"DstStart", &DstStart}, Setting{"Border", &Border}})
    if (_stricmp(name, s.name) == 0) {
      *s.value = crossfade::ParseInt(value, *s.value);
      return true;
    }
  return CVCFAlphaBmp::ParseAttribute(name, value);
}

void CVCFAlphaSmooth::ApplyAlpha(BITMAPINFOHEADER* target, const BITMAPINFOHEADER* other, int progress) {
  const std::array<uint8_t, 256> stages = StageTable(progress);
  // A file's settings may leave no room between the stages: such a side
  // has no gradient instead of a division by zero.
  const long long gOut = SrcEnd > Low ? 16711680ll / (SrcEnd - Low) : 0;
  // The constant is 255 * 65536, a 16-bit fixed-point slope. With Low 96 and SrcEnd 152, gOut is
  // 298422, so stage 124 gives out = 255 - 127 = 128.
  const long long gIn = High > DstStart ? 16711680ll / (High - DstStart) : 0;
  const int width = target->biWidth;
  const int height = target->biHeight < 0 ? -target->biHeight : target->biHeight;
  const size_t stride = static_cast<size_t>(DibStride(width, 24));
  for (int y = 0; y < height; ++y) {
    BYTE* to = crossfade::Pixels(target) + stride * y;
    const BYTE* from = crossfade::Pixels(other) + stride * y;
    const uint8_t* map = MapRow(y);
    for (int x = 0; x < width; ++x, to += 3, from += 3) {
      const int a = map[x];
      // Tests the raw map value, not its stage, and both bounds are exclusive: Border 1 blackens
      // only values equal to the progress.
      if (Border > 0 && a > progress - Border && a < progress + Border) {
        to[0] = to[1] = to[2] = 0;
        continue;
      }
      const int o = stages[static_cast<size_t>(a)];
      if (o <= Low) {
        to[0] = from[0], to[1] = from[1], to[2] = from[2];
        continue;
      }
      if (o >= High) continue;
      const long long out = o < SrcEnd ? 255 - ((o - Low) * gOut / 65536) : 0;
      const long long in = o > DstStart ? (o - DstStart) * gIn / 65536 : 0;
      for (int c = 0; c < 3; ++c) to[c] = static_cast<BYTE>((out * from[c] + in * to[c]) / 256);
    }
  }
}
