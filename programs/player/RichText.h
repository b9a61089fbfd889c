#pragma once
// The rich text a TEXT element may hold: the RTF words for fonts, colours,
// sizes, bold, italic, underline, strikeout, capitals, sub- and
// superscript, alignment, indents, tabs, line and paragraph breaks. 8-bit
// characters (and \'xx) are read in the code page of their font's
// character set and kept as UTF-8; other words and groups are passed over.
// A presentation's text is outside input: the length, group depth and
// tables are bounded.

#include <cstddef>
#include <string>

#include "platform/base/WinTypes.h"
#include "programs/player/TextModel.h"

constexpr size_t kMaxRichTextBytes = size_t{4} << 20;

// 8-bit text in the code page of a Windows character set, byte by byte,
// as UTF-8: the symbol set maps to the private area from 0xF000, the ANSI
// set is 1252, and the double-byte sets (Shift-JIS and the Chinese and
// Korean ones) keep a lead byte until its trail byte comes. Bytes that
// are no character of the page give nothing.
class EightBitDecoder {
 public:
  explicit EightBitDecoder(LONG charset);
  void Feed(unsigned char byte, std::string* out);

 private:
  LONG charset_;
  UINT codePage_ = 1252;
  bool doubleByte_ = false;
  int lead_ = -1;
};
std::string EightBitToUtf8(const std::string& text, LONG charset);

// `defaults` is the format of text before any word changes it.
HRESULT ReadRichText(const char* rtf, size_t length, const CharFormat& defaults, TextDocument* document);
// The document as RTF that ReadRichText reads back to the same runs.
std::string WriteRichText(const TextDocument& document);
// Plain text as it stands inside a rich text group: braces and backslashes
// escaped, other characters as \'xx or \u words.
std::string EscapeRichText(const std::string& text);
