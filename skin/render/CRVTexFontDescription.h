#pragma once
// The description file of a bitmap font (name.bmp.description.txt): a name
// line, four integers (three kept for reference, then the font height), and
// one line per glyph, "label. code: width". Outside input: the reader takes
// any text and either accepts it whole or refuses it.

#include <array>
#include <string>

class CRVTexFontDescription {
 public:
  static constexpr size_t kMaxHeaderLength = 127;
  // Larger files are refused unread.
  static constexpr size_t kMaxFileSize = 1 << 20;

  // False for a missing number line, a glyph line without "." or ":", a
  // code that reads 0 (an empty line among them) or a negative width.
  bool Parse(const std::string& text);

  std::string header;
  std::array<int, 3> numbers{};
  int fontHeight = 0;
  std::array<int, 256> widths{};
  int firstCode = 255;
  int lastCode = 0;
};
