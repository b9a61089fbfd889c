/*
 * Runs the same pairs of texts through two families of comparisons that ignore case: utf8 folds
 * letters by Unicode rules, ascii folds A to Z and compares other bytes as they are. A Row holds
 * the expected answer for both, and CheckTable takes the two functions as pointers, so one loop
 * serves equality, prefix, suffix and ordering. The last test instead feeds in text cut at every
 * byte, to check that broken sequences are handled within the bounds of the view.
 */
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "platform/base/NoCase.h"

namespace {

using namespace std::string_view_literals;

struct Row {
  const char* what;
  // A plain literal ends at its first zero byte when it becomes a view. Rows with an embedded zero
  // therefore need the sv suffix, which keeps the full length.
  std::string_view a;
  std::string_view b;
  bool utf8;
  bool ascii;
};

// The order of the arguments matters for prefix, suffix and ordering: a is the text or left side,
// b the prefix, suffix or right side.
void CheckTable(const char* function, const Row* begin, const Row* end, bool (*unicode)(std::string_view, std::string_view),
                bool (*bytes)(std::string_view, std::string_view)) {
  for (const Row* row = begin; row != end; ++row) {
    EXPECT_EQ(unicode(row->a, row->b), row->utf8) << "utf8::" << function << ": " << row->what;
    EXPECT_EQ(bytes(row->a, row->b), row->ascii) << "ascii::" << function << ": " << row->what;
  }
}

TEST(NoCase, EqualInBothMeanings) {
  // Some literals are split, as in "\xFF" "a", because a hex escape takes in all hex digits that
  // follow and would swallow the letter. The German name with a capital umlaut on both sides
  // passes in both families, since just its ASCII letters differ in case.
  const Row rows[] = {
      {"both empty", "", "", true, true},
      {"empty against text", "", "a", false, false},
      {"ASCII letters", "Photo.JPG", "photo.jpg", true, true},
      {"digits and marks stay themselves", "a-1", "A_1", false, false},
      {"a user's name in German", "\xC3\x84rger", "\xC3\x84RGER", true, true},
      {"umlaut folded only as a name", "\xC3\xA4rger", "\xC3\x84RGER", true, false},
      {"Greek final sigma", "\xCF\x82", "\xCE\xA3", true, false},
      {"Cyrillic", "\xD0\xB4\xD0\xB0", "\xD0\x94\xD0\x90", true, false},
      {"same length, other letter", "abc", "abd", false, false},
      {"longer text", "abc", "ab", false, false},
      {"an embedded zero counts", "a\0b"sv, "A\0B"sv, true, true},
      {"text past an embedded zero", "a\0b"sv, "a"sv, false, false},
      {"malformed byte equals itself", "\xFF" "a", "\xFF" "A", true, true},
      {"malformed byte is no letter", "\xC3", "\xC3\xA4", false, false},
      {"truncated sequence against its letter", "\xC3\x84", "\xC3", false, false},
  };
  CheckTable("EqualNoCase", std::begin(rows), std::end(rows), utf8::EqualNoCase, ascii::EqualNoCase);
}

TEST(NoCase, StartsWithInBothMeanings) {
  // The byte \xC3 is the first half of the two-byte letter before "x". The ascii family compares
  // bytes and accepts it as a prefix, while the utf8 family sees an incomplete character and
  // refuses.
  const Row rows[] = {
      {"empty prefix", "abc", "", true, true},
      {"empty text, empty prefix", "", "", true, true},
      {"empty text", "", "a", false, false},
      {"URI scheme", "HTTP://host", "http://", true, true},
      {"prefix longer than the text", "ht", "http", false, false},
      {"whole text", "Folder", "FOLDER", true, true},
      {"folder with umlaut", "C:\\\xC3\xBC" "ber\\a.jpg", "c:\\\xC3\x9C" "BER\\", true, false},
      {"prefix stops inside a character", "\xC3\xA4x", "\xC3", false, true},
      {"other letter", "abc", "abd", false, false},
      {"malformed bytes on both sides", "\x80\xFFtail", "\x80\xFF", true, true},
  };
  CheckTable("StartsWithNoCase", std::begin(rows), std::end(rows), utf8::StartsWithNoCase, ascii::StartsWithNoCase);
}

TEST(NoCase, EndsWithInBothMeanings) {
  // An incomplete sequence in front of the suffix does not spoil the match: "\xE2\x82" before
  // ".dll" is simply not part of the tail.
  const Row rows[] = {
      {"empty suffix", "abc", "", true, true},
      {"empty text", "", ".jpg", false, false},
      {"extension", "IMG_0001.JPG", ".jpg", true, true},
      {"suffix longer than the text", "jpg", ".jpg", false, false},
      {"whole text", "A.TGA", "a.tga", true, true},
      {"title with umlaut", "Sch\xC3\x96N", "sch\xC3\xB6n", true, false},
      {"suffix starts inside a character", "x\xC3\xA4", "\xA4", false, true},
      {"other letter", "a.jpg", ".jpe", false, false},
      {"malformed byte before the tail", "\xE2\x82.dll", ".DLL", true, true},
      {"multi-byte tail", "\xE2\x82\xAC\xC3\x84", "\xC3\xA4", true, false},
  };
  CheckTable("EndsWithNoCase", std::begin(rows), std::end(rows), utf8::EndsWithNoCase, ascii::EndsWithNoCase);
}

TEST(NoCase, LessOrdersByTheFoldedText) {
  // The underscore lies between 'Z' and 'a', so it sorts before letters only if folding goes to
  // lower case. For the two umlauts the ascii family compares raw bytes and finds 84 less than A4;
  // the utf8 family finds them equal, so neither is less.
  const Row rows[] = {
      {"empty before text", "", "a", true, true},
      {"nothing before empty", "", "", false, false},
      {"case does not order", "B", "b", false, false},
      {"folded letters order", "a", "B", true, true},
      {"prefix first", "Ab", "abc", true, true},
      {"underscore before letters, as the C run-time lowers", "_", "a", true, true},
      {"umlauts equal as names", "\xC3\x84", "\xC3\xA4", false, true},
      {"ASCII before non-ASCII", "z", "\xC3\xA4", true, true},
  };
  CheckTable("LessNoCase", std::begin(rows), std::end(rows), utf8::LessNoCase, ascii::LessNoCase);
}

TEST(NoCase, MalformedTextNeverReadsPastItsEnd) {
  // Every cut of a text with broken and whole sequences: the view ends
  // where the buffer's bytes go on, which ASan would catch a read into.
  const std::string text = "\xF0\x9F\x93\xB7\xC3\xA4\xE2\x82\xFF\x80" "A\xC3";
  // The text has 12 bytes, so the cuts run from the empty view to the whole text in 13 rounds.
  for (size_t cut = 0; cut <= text.size(); ++cut) {
    const std::string part = text.substr(0, cut);
    const std::string_view view(part.data(), part.size());
    EXPECT_TRUE(utf8::EqualNoCase(view, view)) << cut;
    EXPECT_TRUE(utf8::StartsWithNoCase(view, view)) << cut;
    utf8::StartsWithNoCase(text, view);  // a cut inside a character may go either way, but safely
    utf8::EndsWithNoCase(text, text.substr(cut));
    EXPECT_TRUE(utf8::EndsWithNoCase(view, view)) << cut;
    // A text must not be less than itself, or sorted containers and sorting by this order would
    // break.
    EXPECT_FALSE(utf8::LessNoCase(view, view)) << cut;
    // Byte comparison knows no characters, so both parts of a cut match wherever it falls, even
    // inside a sequence.
    EXPECT_TRUE(ascii::StartsWithNoCase(text, view)) << cut;
    EXPECT_TRUE(ascii::EndsWithNoCase(text, text.substr(cut))) << cut;
  }
}

}  // namespace
