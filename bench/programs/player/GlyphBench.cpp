// Text: 10,000 glyphs of DejaVu Sans at 12 to 72 points measured and
// drawn into a 1920 × 1080 frame by the player's glyph engine, against
// FreeType rendering the same glyphs at the same sizes (FT_Render_Glyph,
// unhinted) and blending their coverage into the same frame.

#include <benchmark/benchmark.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/Comparison.h"
#include "platform/gdi/TrueTypeFont.h"
#include "programs/player/FrameSurface.h"
#include "programs/player/GlyphEngine.h"
#include "programs/player/RasterEngine.h"

namespace {

using lumira::bench::Comparison;

// Draws 250 lines of 40 characters into one shared frame, through MeasureText and DrawText on one
// side and a hand-written FreeType blend on the other. Size and position follow from the line
// number alone, so every round repeats the same layout. Data() loads the surface and both fonts
// once; a side whose font or frame is missing returns without drawing.
constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr int kGlyphs = 10000;
// kLine has 41 characters, so each line leaves out the last one; a value above 41 would read past
// the text.
constexpr int kPerLine = 40;
constexpr const char* kFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kLine = "The quick brown fox jumps over a lazy dog";

// The player's own memory surface, kept for the process: a top-down 32-bit
// frame whose rows the FreeType side writes directly as well.
struct Setup {
  FrameSurface* surface = nullptr;
  uint32_t* frame = nullptr;
  std::unique_ptr<TrueTypeFont> font;
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  Setup() {
    InitBlendTables();
    // The FreeType side finds a pixel at y * kWidth + x, which holds only if the rows have no
    // padding. Otherwise frame stays null and both sides skip their work.
    if (CreateMemorySurface(kWidth, kHeight, 32, &surface) != S_OK || surface->stride != kWidth * 4) return;
    frame = reinterpret_cast<uint32_t*>(surface->bits);
    std::fill_n(frame, size_t{kWidth} * kHeight, 0xFFFFFFu);
    font = TrueTypeFont::FromFile(kFontPath, 0, 0, nullptr);
    if (FT_Init_FreeType(&library) == 0) FT_New_Face(library, kFontPath, 0, &face);
  }
};

Setup& Data() {
  static Setup setup;
  return setup;
}

int PointsOf(int line) { return 12 + (line * 5) % 61; }

void OurGlyphs() {
  Setup& s = Data();
  if (!s.font || !s.frame) return;
  for (int line = 0; line * kPerLine < kGlyphs; ++line) {
    CharFormat format;
    format.height = format.width = PointsOf(line);
    TextExtent extent;
    MeasureText(s.font.get(), kLine, kPerLine, format, &extent, nullptr);
    // The top is at most 979, so the 100-pixel box ends inside the frame.
    const float y = static_cast<float>((line * 37) % (kHeight - 100));
    const float rect[4] = {10, y, kWidth, y + 100};
    DrawText(s.surface, kLine, kPerLine, s.font.get(), &format, rect, nullptr);
  }
  benchmark::DoNotOptimize(s.frame);
}

void FreeTypeGlyphs() {
  Setup& s = Data();
  if (s.face == nullptr || !s.frame) return;
  for (int line = 0; line * kPerLine < kGlyphs; ++line) {
    // Points to pixels at 96 dpi: 72 becomes 96, 13 becomes 17.
    const int pixels = PointsOf(line) * 4 / 3;
    FT_Set_Pixel_Sizes(s.face, 0, static_cast<FT_UInt>(pixels));
    const int baseline = (line * 37) % (kHeight - 100) + pixels;
    // The pen counts 1/64 pixels, like the glyph's advance, so fractions add up along the line.
    int pen = 10 << 6;
    for (int i = 0; i < kPerLine; ++i) {
      if (FT_Load_Char(s.face, static_cast<unsigned char>(kLine[i]), FT_LOAD_NO_HINTING) != 0) continue;
      FT_Render_Glyph(s.face->glyph, FT_RENDER_MODE_NORMAL);
      const FT_Bitmap& bitmap = s.face->glyph->bitmap;
      const int left = (pen >> 6) + s.face->glyph->bitmap_left, top = baseline - s.face->glyph->bitmap_top;
      for (unsigned row = 0; row < bitmap.rows; ++row) {
        const int y = top + static_cast<int>(row);
        if (y < 0 || y >= kHeight) continue;
        for (unsigned col = 0; col < bitmap.width; ++col) {
          const int x = left + static_cast<int>(col);
          // Without this check, x = 1920 would land on the first pixel of the next row.
          if (x < 0 || x >= kWidth) continue;
          const unsigned a = bitmap.buffer[row * static_cast<unsigned>(bitmap.pitch) + col];
          if (a == 0) continue;
          uint32_t& p = s.frame[static_cast<size_t>(y) * kWidth + static_cast<size_t>(x)];
          // The text is black, so only the background's share remains: coverage 128 turns white
          // 255 into 127.
          const unsigned keep = 255 - a;
          const uint32_t r = ((p >> 16) & 255) * keep / 255, g = ((p >> 8) & 255) * keep / 255, b = (p & 255) * keep / 255;
          p = (r << 16) | (g << 8) | b;
        }
      }
      pen += static_cast<int>(s.face->glyph->advance.x);
    }
  }
  benchmark::DoNotOptimize(s.frame);
}

LUMIRA_COMPARISON([] {
  Comparison c("player/text 10000 glyphs at 12-72 pt into a 1920x1080 frame", "FreeType FT_Render_Glyph", "<= 2.0");
  c.ours.prepare = [] { Data(); };
  c.ours.run = OurGlyphs;
  c.theirs.run = FreeTypeGlyphs;
  return c;
});

void BM_Glyphs(benchmark::State& state) {
  for (auto _ : state) OurGlyphs();
}
BENCHMARK(BM_Glyphs)->Unit(benchmark::kMillisecond);

}  // namespace
