#pragma once
// One opened font at one pixel size: the face fontconfig picks for a LOGFONT
// (the usual Windows faces resolve to their metric-compatible Liberation and
// DejaVu families), its platform-style metrics and its rendered glyphs.
// Not thread-safe: callers hold TextLock().

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/gdi/GdiTypes.h"

namespace lumira::gdi {

std::mutex& TextLock();
// Fontconfig is started once per process (and stopped at exit); false when
// it cannot start.
bool FontconfigReady();

class FontFace {
 public:
  struct Glyph {
    int left = 0;  // from the pen position to the bitmap's left edge
    int top = 0;   // from the baseline up to the bitmap's top row
    int width = 0;
    int height = 0;
    int advance = 0;
    std::vector<uint8_t> coverage;  // width × height, 0..255
  };

  // Null when no font file can be found or opened.
  static std::unique_ptr<FontFace> Open(const LOGFONT& font);
  ~FontFace();

  const TEXTMETRIC& Metrics() const { return metrics_; }
  const std::string& Family() const { return family_; }
  int UnderlineOffset() const { return underlineOffset_; }  // below the baseline
  int StrikeOffset() const { return strikeOffset_; }        // above the baseline
  int LineThickness() const { return lineThickness_; }
  int Advance(char32_t c);
  const Glyph& GetGlyph(char32_t c);

 private:
  FontFace() = default;
  struct Impl;
  std::unique_ptr<Impl> impl_;
  TEXTMETRIC metrics_{};
  std::string family_;
  int underlineOffset_ = 1;
  int strikeOffset_ = 3;
  int lineThickness_ = 1;
  std::unordered_map<char32_t, Glyph> glyphs_;
  std::unordered_map<char32_t, int> advances_;
};

// The font file and face index fontconfig picks for the request.
bool MatchFontFile(const LOGFONT& font, std::string* file, int* index);

// Decodes one UTF-8 sequence at text[*i] (advancing *i); malformed bytes
// decode as U+FFFD one byte at a time.
char32_t NextCodePoint(const char* text, int length, int* i);

}  // namespace lumira::gdi
