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
#include "player/TextModel.h"

constexpr size_t kMaxRichTextBytes = size_t{4} << 20;

// 8-bit text in the code page of a Windows character set as UTF-8; the
// symbol set maps to the private area from 0xF000, the ANSI set is 1252.
std::string EightBitToUtf8(const std::string& text, LONG charset);

// `defaults` is the format of text before any word changes it.
HRESULT ReadRichText(const char* rtf, size_t length, const CharFormat& defaults, TextDocument* document);
// The document as RTF that ReadRichText reads back to the same runs.
std::string WriteRichText(const TextDocument& document);
