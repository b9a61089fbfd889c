/*
 * Turns the stored bytes of frame texts into UTF-8 and back. DecodeText falls back to one
 * character per byte when UTF-16 data lacks its byte-order mark or is malformed. EncodeText
 * prefers one byte per character and returns the encoding byte that Terminator and SkipTerminated
 * take.
 */
#include "thumbs/tags/ID3V2Text.h"

#include <cstring>

#include "platform/base/Utf8.h"

namespace ID3V2 {
namespace {

std::string FromLatin1(const BYTE* bytes, size_t size) {
  std::string out;
  for (size_t i = 0; i < size && bytes[i]; ++i) utf8::Append(out, bytes[i]);
  return out;
}

// Units up to the first zero unit; false when they are not well-formed
// UTF-16 (an unpaired surrogate).
bool ReadUnits(const BYTE* bytes, size_t size, bool bigEndian, std::u16string& units) {
  // A lone last byte makes no unit and is dropped.
  for (size_t i = 0; i + 1 < size; i += 2) {
    const char16_t unit = bigEndian ? static_cast<char16_t>((bytes[i] << 8) | bytes[i + 1])
                                    : static_cast<char16_t>(bytes[i] | (bytes[i + 1] << 8));
    if (unit == 0) break;
    units.push_back(unit);
  }
  // Runs after the cut at the zero unit, so bytes behind the terminator cannot make the text fail.
  for (size_t i = 0; i < units.size(); ++i) {
    if (units[i] >= 0xD800 && units[i] < 0xDC00) {
      if (i + 1 >= units.size() || units[i + 1] < 0xDC00 || units[i + 1] >= 0xE000) return false;
      ++i;
    } else if (units[i] >= 0xDC00 && units[i] < 0xE000) {
      return false;
    }
  }
  return true;
}

bool IsLatin1(const std::string& text, std::string& latin1) {
  latin1.clear();
  const char* p = text.data();
  const char* end = p + text.size();
  while (p < end) {
    size_t length = 0;
    const char32_t c = utf8::Decode(p, end, &length);
    // A length of 0 would leave `p` in place and the loop would not end.
    if (c > 0xFF || length == 0) return false;
    latin1.push_back(static_cast<char>(c));
    p += length;
  }
  return true;
}

}  // namespace

std::string DecodeText(BYTE encoding, const BYTE* bytes, size_t size) {
  if (encoding == 3) return std::string(reinterpret_cast<const char*>(bytes), strnlen(reinterpret_cast<const char*>(bytes), size));
  if (encoding == 1 || encoding == 2) {
    bool bigEndian = encoding == 2;
    size_t skip = 0;
    if (encoding == 1) {
      if (size >= 2 && bytes[0] == 0xFF && bytes[1] == 0xFE) {
        skip = 2;
      } else if (size >= 2 && bytes[0] == 0xFE && bytes[1] == 0xFF) {
        skip = 2;
        bigEndian = true;
      } else {
        return FromLatin1(bytes, size);
      }
    }
    std::u16string units;
    if (ReadUnits(bytes + skip, size - skip, bigEndian, units)) return utf8::FromUtf16(units.data(), units.size());
  }
  // Reached for encoding 0, for values above 3 and for UTF-16 that ReadUnits refused.
  return FromLatin1(bytes, size);
}

size_t SkipTerminated(BYTE encoding, const BYTE* bytes, size_t size) {
  if (encoding == 1 || encoding == 2) {
    // Steps by whole units: in 41 00 00 01, little-endian U+0041 U+0100, the two zeros belong to
    // different units and end nothing.
    for (size_t i = 0; i + 1 < size; i += 2)
      if (bytes[i] == 0 && bytes[i + 1] == 0) return i + 2;
    return size;
  }
  const void* zero = std::memchr(bytes, 0, size);
  return zero ? static_cast<size_t>(static_cast<const BYTE*>(zero) - bytes) + 1 : size;
}

// U+20AC becomes E2 82 AC with 3 returned in version 4, and FF FE AC 20 with 1 in version 3. No
// terminator is added.
BYTE EncodeText(const std::string& text, int version, std::string& bytes) {
  // A failed IsLatin1 leaves a partial text in `bytes`, which both branches below overwrite.
  if (IsLatin1(text, bytes)) return 0;
  if (version == 4) {
    bytes = text;
    return 3;
  }
  const std::u16string units = utf8::ToUtf16(text.c_str());
  bytes = "\xFF\xFE";
  for (char16_t unit : units) {
    bytes.push_back(static_cast<char>(unit & 0xFF));
    bytes.push_back(static_cast<char>(unit >> 8));
  }
  return 1;
}

std::string Terminator(BYTE encoding) {
  return encoding == 1 || encoding == 2 ? std::string(2, '\0') : std::string(1, '\0');
}

}  // namespace ID3V2
