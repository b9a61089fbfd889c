/*
 * Pins down the UTF-8 helpers on well-formed and malformed bytes: stepping through text, comparing
 * without case, and converting to and from UTF-16 and Windows-1252. Stepping in both directions
 * follows one rule, that a byte outside a valid sequence counts as a character of its own.
 * Malformed text can thus be walked without stopping or skipping its end.
 */
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "platform/base/Utf8.h"

namespace {

// Malformed input gives 1, so a loop that adds the length moves on by a single byte and cannot
// jump over the terminator, as in E2 82 cut short. The terminator gives 0, so such a loop has to
// test for the end itself or it stands still.
TEST(Utf8, SequenceLengthsTable) {
  struct Case {
    const char* what;
    const char* text;
    size_t expected;
  } cases[] = {
      {"ASCII", "a", 1},
      {"two bytes", "\xC3\xA9", 2},
      {"three bytes", "\xE2\x82\xAC", 3},
      {"four bytes", "\xF0\x9F\x93\xB7", 4},
      {"lone continuation", "\x80", 1},
      {"truncated at terminator", "\xE2\x82", 1},
      {"overlong", "\xC0\xAF", 1},
      {"surrogate", "\xED\xA0\x80", 1},
      {"invalid lead", "\xFF", 1},
      {"terminator", "", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(utf8::SequenceLength(c.text), c.expected) << c.what;
}

TEST(Utf8, PreviousStepsBackOverWholeCharacters) {
  // The stray 80 follows a complete four-byte sequence, so going back must not take it for a fifth
  // byte of the camera.
  const char text[] = "a\xC3\xA9\xF0\x9F\x93\xB7\x80z";
  const char* end = text + std::strlen(text);
  std::string steps;
  for (const char* p = end; p > text;) {
    const char* previous = utf8::Previous(text, p);
    steps += std::to_string(p - previous);
    p = previous;
  }
  EXPECT_EQ(steps, "11421") << "z, stray 80, the camera, e-acute, a";
  // At the start there is nothing to step over, and the pointer comes back unchanged.
  EXPECT_EQ(utf8::Previous(text, text), text);
}

// The result is exactly -1, 0 or 1, not just a sign. Characters are folded one for one: in the row
// with the sharp s, U+00DF is compared with a single s, is the greater of the two, and gives 1.
TEST(Utf8, CompareNoCaseTable) {
  struct Case {
    const char* a;
    const char* b;
    int expected;
  } cases[] = {
      {"abc", "ABC", 0},
      {"\xC3\x89t\xC3\xA9", "\xC3\xA9T\xC3\x89", 0},          // Été / éTÉ
      {"\xCE\xA3", "\xCF\x82", 0},                            // Σ and final ς
      {"\xD0\x96", "\xD0\xB6", 0},                            // Ж / ж
      {"stra\xC3\x9F" "e", "STRASSE", 1},                     // no full folding
      {"a", "b", -1},
      {"ab", "a", 1},
      {"", "", 0},
      {"\xFF", "\xFE", 1},                                    // malformed bytes stay distinct
  };
  for (const auto& c : cases) EXPECT_EQ(utf8::CompareNoCase(c.a, c.b), c.expected) << c.a << " / " << c.b;
  // Two bytes end the comparison before X and y, which would differ.
  EXPECT_EQ(utf8::CompareNoCase("abX", "ABy", 2), 0) << "byte limit";
}

TEST(Utf8, Utf16RoundTrip) {
  const char* text = "A\xC3\xA9\xE2\x82\xAC\xF0\x9F\x93\xB7";
  const std::u16string wide = utf8::ToUtf16(text);
  EXPECT_EQ(wide.size(), 5u) << "the camera needs a surrogate pair";
  EXPECT_EQ(utf8::FromUtf16(wide.c_str()), text);
  // The high surrogate is followed by the terminator, which must not be taken for its second half.
  const char16_t lone[] = {u'a', 0xD800, 0};
  EXPECT_EQ(utf8::FromUtf16(lone), "a\xEF\xBF\xBD");
}

// A code point that ToLower leaves alone is passed over. For the others the way back must lead to
// the same capital, so two capitals sharing one small letter would fail for one of them.
TEST(Utf8, CaseMappingRoundTripsOverThePairs) {
  for (char32_t cp = 0; cp < 0x3000; ++cp) {
    const char32_t lower = utf8::ToLower(cp);
    // Capital sharp s lowers to ß, whose upper case stays ß.
    if (lower != cp && cp != 0x1E9E) {
      EXPECT_EQ(utf8::ToUpper(lower), cp) << std::hex << static_cast<unsigned>(cp);
    }
  }
}

// FromWindows1252 does not ask whether the bytes are UTF-8 already: C3 A9 is read as two
// characters and becomes C3 83 C2 A9. A caller that may hold either encoding has to ask IsValid
// first, or the text is encoded twice.
TEST(Utf8, Windows1252TextBecomesUtf8AndValidityIsTold) {
  struct Case {
    std::string bytes;
    bool valid;
    const char* utf8;
    const char* what;
  } cases[] = {
      {"plain", true, "plain", "ASCII is both"},
      {"\xC3\xA9t\xC3\xA9", true, "\xC3\x83\xC2\xA9t\xC3\x83\xC2\xA9", "valid UTF-8, read as bytes"},
      {"\xE9t\xE9", false, "\xC3\xA9t\xC3\xA9", "Latin-1 letters"},
      {"\x80 \x9F", false, "\xE2\x82\xAC \xC5\xB8", "the code page's own 0x80-0x9F"},
      {"\xC3", false, "\xC3\x83", "a cut sequence"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(utf8::IsValid(c.bytes.data(), c.bytes.size()), c.valid) << c.what;
    EXPECT_EQ(utf8::FromWindows1252(c.bytes.data(), c.bytes.size()), c.utf8) << c.what;
  }
}

}  // namespace

TEST(Utf8, Windows1252Table) {
  struct Case {
    char32_t cp;
    // An int, so that -1 for "no such byte" stays apart from the byte 0xFF.
    int byte;
    const char* what;
  } const cases[] = {
      {U'A', 0x41, "ASCII stands for itself"},
      {0x00E9, 0xE9, "Latin-1 letters stand for themselves"},
      {0x00A0, 0xA0, "the first Latin-1 byte"},
      {0x20AC, 0x80, "the euro sign"},
      {0x2026, 0x85, "the ellipsis"},
      {0x0178, 0x9F, "the last remapped byte"},
      {0x0081, 0x81, "an unassigned byte stands for itself"},
      {0x0080, -1, "a control character the code page gives to the euro"},
      {0x0100, -1, "a Latin letter outside the code page"},
      {0x1F4F7, -1, "outside the basic plane"},
  };
  for (const Case& c : cases) EXPECT_EQ(utf8::ToWindows1252(c.cp), c.byte) << c.what;
}
