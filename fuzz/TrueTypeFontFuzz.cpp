// Feeds arbitrary bytes to the TrueType reader as a font a presentation
// carries, then maps, measures and draws a few characters with whatever
// it accepted. Tables, composites and offsets must stay inside the bytes,
// and drawing inside the frame.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/gdi/TrueTypeFont.h"
#include "programs/player/FrameSurface.h"
#include "programs/player/GlyphEngine.h"
#include "programs/player/RasterEngine.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (size_t{1} << 20)) return 0;
  static FrameSurface* surface = [] {
    InitBlendTables();
    FrameSurface* made = nullptr;
    CreateMemorySurface(64, 32, 32, &made);
    return made;
  }();
  auto font = lumira::gdi::TrueTypeFont::FromMemory(std::vector<uint8_t>(data, data + size), nullptr);
  if (!font) return 0;
  lumira::gdi::GlyphOutline outline;
  for (int glyph = 0; glyph < font->Metrics().numGlyphs && glyph < 64; ++glyph) font->LoadGlyphOutline(glyph, &outline);
  CharFormat format;
  format.height = format.width = 14;
  format.effects = kEffectBold | kEffectItalic | kEffectUnderline | kEffectStrikeout;
  const char text[] = "Ag\xC3\xA9\xEF\xAC\x81";
  TextExtent extent;
  MeasureText(font.get(), text, sizeof text - 1, format, &extent, nullptr);
  const float rect[4] = {0, 0, 64, 32};
  DrawText(surface, text, sizeof text - 1, font.get(), &format, rect, nullptr);
  return 0;
}
