/*
 * Reads, writes, steps over, cuts and case-maps UTF-8 text by whole characters, and converts it to
 * and from UTF-16 and Windows-1252. Decode is the one reader: stepping, cutting, case mapping,
 * validation and ToUtf16 take their lengths and code points from it, and Append writes code points
 * back. A malformed byte travels between the two as a value from 0xDC80 to 0xDCFF, which no
 * well-formed sequence decodes to. The case and code page tables are constants, so no state is
 * kept between calls.
 */
#include "platform/base/Utf8.h"

#include <cstring>

namespace utf8 {

namespace {

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Ranges where upper and lower case sit in a fixed distance (`delta`) or in
// alternating even/odd pairs (`delta` 1, upper case on `parity`).
struct CaseRange {
  // In a plain range only the upper-case letters lie between `first` and `last`; in an alternating
  // one both cases do. With parity 1, 0x0139 is upper case and 0x013A its lower case.
  char32_t first;
  char32_t last;  // inclusive, upper-case range
  int delta;
  int parity;     // -1 for a plain offset, else the parity of upper-case letters
};

// The ranges do not overlap, so the first hit settles a lookup. Gaps are deliberate borders:
// 0x00D7 is the multiplication sign and 0x00F7, 32 further on, the division sign, and neither has
// a case. Likewise 0x0130 and 0x0131, the dotted and dotless i, stay unchanged.
constexpr CaseRange kRanges[] = {
    {0x0041, 0x005A, 32, -1},   {0x00C0, 0x00D6, 32, -1},   {0x00D8, 0x00DE, 32, -1},
    {0x0100, 0x012F, 1, 0},     {0x0132, 0x0137, 1, 0},     {0x0139, 0x0148, 1, 1},
    {0x014A, 0x0177, 1, 0},     {0x0179, 0x017E, 1, 1},     {0x0182, 0x0185, 1, 0},
    {0x01CD, 0x01DC, 1, 1},     {0x01DE, 0x01EF, 1, 0},     {0x01F8, 0x021F, 1, 0},
    {0x0222, 0x0233, 1, 0},     {0x0246, 0x024F, 1, 0},     {0x0370, 0x0373, 1, 0},
    {0x0391, 0x03A1, 32, -1},   {0x03A3, 0x03AB, 32, -1},   {0x03D8, 0x03EF, 1, 0},
    {0x0400, 0x040F, 80, -1},   {0x0410, 0x042F, 32, -1},   {0x0460, 0x0481, 1, 0},
    {0x048A, 0x04BF, 1, 0},     {0x04C1, 0x04CE, 1, 1},     {0x04D0, 0x052F, 1, 0},
    {0x0531, 0x0556, 48, -1},   {0x10A0, 0x10C5, 7264, -1}, {0x1E00, 0x1E95, 1, 0},
    {0x1EA0, 0x1EFF, 1, 0},     {0x1F08, 0x1F0F, -8, -1},   {0x1F18, 0x1F1D, -8, -1},
    {0x1F28, 0x1F2F, -8, -1},   {0x1F38, 0x1F3F, -8, -1},   {0x1F48, 0x1F4D, -8, -1},
    {0x1F68, 0x1F6F, -8, -1},   {0x2160, 0x216F, 16, -1},   {0x24B6, 0x24CF, 26, -1},
    {0x2C00, 0x2C2F, 48, -1},   {0xFF21, 0xFF3A, 32, -1},
};

// Single pairs outside the ranges above.
constexpr struct { char32_t upper, lower; } kPairs[] = {
    {0x0178, 0x00FF}, {0x0386, 0x03AC}, {0x0388, 0x03AD}, {0x0389, 0x03AE}, {0x038A, 0x03AF},
    {0x038C, 0x03CC}, {0x038E, 0x03CD}, {0x038F, 0x03CE}, {0x0187, 0x0188}, {0x018B, 0x018C},
    {0x0191, 0x0192}, {0x0198, 0x0199}, {0x01A7, 0x01A8}, {0x01AC, 0x01AD}, {0x01AF, 0x01B0},
    {0x01B8, 0x01B9}, {0x01BC, 0x01BD}, {0x01C4, 0x01C6}, {0x01C7, 0x01C9}, {0x01CA, 0x01CC},
    {0x01F1, 0x01F3}, {0x0181, 0x0253}, {0x0186, 0x0254}, {0x0189, 0x0256}, {0x018A, 0x0257},
    {0x018F, 0x0259}, {0x0190, 0x025B}, {0x0193, 0x0260}, {0x0194, 0x0263}, {0x0196, 0x0269},
    {0x0197, 0x0268}, {0x019C, 0x026F}, {0x019D, 0x0272}, {0x01A9, 0x0283}, {0x01AE, 0x0288},
    {0x01B1, 0x028A}, {0x01B2, 0x028B}, {0x01B7, 0x0292}, {0x1E9E, 0x00DF},
};

}  // namespace

size_t SequenceLength(const char* s) {
  if (*s == '\0') return 0;
  return SequenceLength(s, s + std::strlen(s));
}

// Gives 0 only when `s` has reached `end`; a zero byte before `end` counts as one character,
// unlike in the overload above.
size_t SequenceLength(const char* s, const char* end) {
  size_t length = 0;
  Decode(s, end, &length);
  return length;
}

// Collects the payload bits of the lead byte, then six from each continuation byte. E2 82 AC
// starts with 2, becomes 0x82 and then 0x20AC, with length 3.
char32_t Decode(const char* s, const char* end, size_t* length) {
  size_t dummy = 0;
  size_t& n = length ? *length : dummy;
  if (s >= end) {
    n = 0;
    return 0;
  }
  const auto* u = reinterpret_cast<const unsigned char*>(s);
  const unsigned char c = u[0];
  // Set before the checks, so each malformed return consumes exactly one byte and a caller's loop
  // moves on.
  n = 1;
  if (c < 0x80) return c;
  size_t need = 0;
  char32_t cp = 0;
  // The smallest code point that needs this many bytes. C0 80 would give 0, below 0x80, and is
  // refused as an overlong form.
  char32_t min = 0;
  if ((c & 0xE0) == 0xC0) {
    need = 1, cp = c & 0x1F, min = 0x80;
  } else if ((c & 0xF0) == 0xE0) {
    need = 2, cp = c & 0x0F, min = 0x800;
  } else if ((c & 0xF8) == 0xF0) {
    need = 3, cp = c & 0x07, min = 0x10000;
  } else {
    return 0xDC00 + c;
  }
  // Comes before the loop so that no byte at or past `end` is read: E2 82 alone has 2 bytes left
  // and needs more than 2.
  if (static_cast<size_t>(end - s) <= need) return 0xDC00 + c;
  for (size_t i = 1; i <= need; ++i) {
    if (!IsContinuation(u[i])) return 0xDC00 + c;
    cp = (cp << 6) | (u[i] & 0x3F);
  }
  // Refusing surrogates here is what keeps 0xDC80 to 0xDCFF free to mean a malformed byte.
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0xDC00 + c;
  n = need + 1;
  return cp;
}

// The range for malformed bytes must be tested first, or the three-byte branch would encode it as
// a character.
void Append(std::string& out, char32_t cp) {
  if (cp >= 0xDC80 && cp <= 0xDCFF) {
    out += static_cast<char>(cp - 0xDC00);  // a malformed byte goes back as it came
  } else if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp <= 0x10FFFF) {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += "\xEF\xBF\xBD";
  }
}

const char* Previous(const char* start, const char* current) {
  if (current <= start) return start;
  // Walk back over at most three continuation bytes, then check that the
  // sequence found really spans up to `current`; otherwise the byte before
  // `current` is a character of its own.
  const char* p = current - 1;
  // Three is the largest number of continuation bytes a sequence can have.
  int back = 0;
  while (p > start && back < 3 && IsContinuation(static_cast<unsigned char>(*p))) --p, ++back;
  size_t length = 0;
  // In 61 E2 82 AC the walk from the end stops at E2, whose length 3 reaches `current`. In 61 82
  // it stops at 61, whose length 1 falls short, so 82 stands alone.
  Decode(p, current, &length);
  return p + length == current ? p : current - 1;
}

char32_t ToLower(char32_t cp) {
  if (cp < 0x80) return (cp >= 'A' && cp <= 'Z') ? cp + 32 : cp;
  for (const auto& r : kRanges) {
    if (cp < r.first || cp > r.last) continue;
    // Computed as signed because some distances are negative: 0x1F08 with -8 gives 0x1F00.
    if (r.parity < 0) return static_cast<char32_t>(static_cast<int>(cp) + r.delta);
    if (static_cast<int>(cp & 1) == r.parity) return cp + 1;
    return cp;
  }
  for (const auto& p : kPairs)
    if (p.upper == cp) return p.lower;
  return cp;
}

char32_t ToUpper(char32_t cp) {
  if (cp < 0x80) return (cp >= 'a' && cp <= 'z') ? cp - 32 : cp;
  // Needs its own line: 0x03C2 less 32 is 0x03A2, which falls in the gap between the two Greek
  // ranges.
  if (cp == 0x03C2) return 0x03A3;  // final sigma
  for (const auto& r : kRanges) {
    if (r.parity < 0) {
      // Shifts back first and then asks whether the result is an upper-case letter of the range:
      // 0x0451 less 80 is 0x0401, inside 0x0400 to 0x040F.
      const auto upper = static_cast<char32_t>(static_cast<int>(cp) - r.delta);
      if (upper >= r.first && upper <= r.last) return upper;
    } else if (cp > r.first && cp <= r.last + 1 && static_cast<int>((cp - 1) & 1) == r.parity) {
      return cp - 1;
    }
  }
  for (const auto& p : kPairs)
    if (p.lower == cp && p.upper != 0x1E9E) return p.upper;  // ß stays ß in upper case
  return cp;
}

// Final sigma and the micro sign join the ordinary Greek small letters, so all three forms of
// sigma compare equal. The result is for comparing, not for display.
char32_t Fold(char32_t cp) {
  if (cp == 0x03C2) return 0x03C3;
  if (cp == 0x00B5) return 0x03BC;
  return ToLower(cp);
}

namespace {

template <typename Map>
std::string MapCase(const std::string& s, Map map) {
  std::string out;
  // Only a starting size, since a mapped letter can change length: U+1E9E takes three bytes and
  // its lower case U+00DF two.
  out.reserve(s.size());
  const char* p = s.data();
  const char* end = p + s.size();
  while (p < end) {
    size_t n = 0;
    const char32_t cp = Decode(p, end, &n);
    // Both kinds are a single byte here. Malformed bytes are copied untouched, so case mapping
    // does not damage text in another encoding.
    if (cp < 0x80 || (cp >= 0xDC80 && cp <= 0xDCFF)) {
      out.append(p, n);
      if (cp < 0x80) out.back() = static_cast<char>(map(cp));
    } else {
      Append(out, map(cp));
    }
    p += n;
  }
  return out;
}

}  // namespace

// The lambda picks the char32_t overload; the bare name is overloaded and could not be deduced as
// a template argument.
std::string ToLower(const std::string& s) { return MapCase(s, [](char32_t c) { return ToLower(c); }); }
std::string ToUpper(const std::string& s) { return MapCase(s, [](char32_t c) { return ToUpper(c); }); }

// With 61 E2 82 AC and room for 3 bytes, the first character fits, the next would need 4, and the
// result is 1. Each step is at least one byte because `fit` is below `length`.
size_t FitLength(const char* s, size_t length, size_t maxBytes) {
  const char* end = s + length;
  size_t fit = 0;
  while (fit < length) {
    const size_t n = SequenceLength(s + fit, end);
    if (fit + n > maxBytes) break;
    fit += n;
  }
  return fit;
}

void CopyTerminated(char* out, size_t size, const char* s, size_t length) {
  if (!out || size == 0) return;
  // One byte is held back for the terminator; a buffer of size 1 receives just that.
  const size_t fit = FitLength(s, length, size - 1);
  // Unlike memcpy, this allows `out` and `s` to overlap.
  std::memmove(out, s, fit);
  out[fit] = '\0';
}

std::string FromUtf16(const char16_t* s, size_t length) {
  std::string out;
  if (!s) return out;
  out.reserve(length);
  for (size_t i = 0; i < length; ++i) {
    char32_t cp = s[i];
    if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < length && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
      // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600; the extra increment then skips the
      // second half.
      cp = 0x10000 + ((cp - 0xD800) << 10) + (s[i + 1] - 0xDC00);
      ++i;
    } else if (cp >= 0xD800 && cp <= 0xDFFF) {
      // Left as it is, a unit from 0xDC80 to 0xDCFF would be taken by Append for a malformed byte.
      cp = 0xFFFD;  // an unpaired surrogate has no UTF-8 form
    }
    Append(out, cp);
  }
  return out;
}

std::string FromUtf16(const char16_t* s) {
  if (!s) return {};
  size_t length = 0;
  while (s[length]) ++length;
  return FromUtf16(s, length);
}

std::u16string ToUtf16(const char* s) { return s ? ToUtf16(s, std::strlen(s)) : std::u16string(); }

std::u16string ToUtf16(const char* s, size_t length) {
  std::u16string out;
  if (!s) return out;
  const char* end = s + length;
  while (s < end) {
    size_t n = 0;
    char32_t cp = Decode(s, end, &n);
    // The marker value would otherwise go out as an unpaired low surrogate.
    if (cp >= 0xDC80 && cp <= 0xDCFF) cp = 0xFFFD;
    if (cp >= 0x10000) {
      // The 20 bits left are split in halves: 0x1F600 leaves 0xF600, giving D83D and DE00.
      cp -= 0x10000;
      out += static_cast<char16_t>(0xD800 + (cp >> 10));
      out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
    } else {
      out += static_cast<char16_t>(cp);
    }
    s += n;
  }
  return out;
}

namespace {

// The bytes 0x80 to 0x9F that Windows-1252 gives other characters.
constexpr struct {
  char16_t character;
  unsigned char byte;
} kWindows1252High[] = {
    {0x20AC, 0x80}, {0x201A, 0x82}, {0x0192, 0x83}, {0x201E, 0x84}, {0x2026, 0x85}, {0x2020, 0x86},
    {0x2021, 0x87}, {0x02C6, 0x88}, {0x2030, 0x89}, {0x0160, 0x8A}, {0x2039, 0x8B}, {0x0152, 0x8C},
    {0x017D, 0x8E}, {0x2018, 0x91}, {0x2019, 0x92}, {0x201C, 0x93}, {0x201D, 0x94}, {0x2022, 0x95},
    {0x2013, 0x96}, {0x2014, 0x97}, {0x02DC, 0x98}, {0x2122, 0x99}, {0x0161, 0x9A}, {0x203A, 0x9B},
    {0x0153, 0x9C}, {0x017E, 0x9E}, {0x0178, 0x9F},
};

}  // namespace

// Most C1 controls have no byte: U+0080 gives -1, because byte 0x80 is the euro sign.
int ToWindows1252(char32_t cp) {
  if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<int>(cp);
  if (cp == 0x81 || cp == 0x8D || cp == 0x8F || cp == 0x90 || cp == 0x9D) return static_cast<int>(cp);
  for (const auto& m : kWindows1252High)
    if (m.character == cp) return m.byte;
  return -1;
}

std::string FromWindows1252(const char* s, size_t length) {
  std::string out;
  out.reserve(length);
  for (size_t i = 0; i < length; ++i) {
    const auto byte = static_cast<unsigned char>(s[i]);
    // Stays the answer for bytes the table lacks, so 0x81 becomes U+0081.
    char32_t cp = byte;
    if (byte >= 0x80 && byte <= 0x9F)
      for (const auto& m : kWindows1252High)
        if (m.byte == byte) cp = m.character;
    Append(out, cp);
  }
  return out;
}

// Empty text is valid, and so are zero bytes inside the text.
bool IsValid(const char* s, size_t length) {
  const char* end = s + length;
  while (s < end) {
    size_t n = 0;
    const char32_t cp = Decode(s, end, &n);
    if (n == 0 || (cp >= 0xDC80 && cp <= 0xDCFF && n == 1 && static_cast<unsigned char>(*s) >= 0x80)) return false;
    s += n;
  }
  return true;
}

}  // namespace utf8
