/*
 * Compares text without regard to case in two families. The utf8 functions decode and fold whole
 * characters through FoldedReader, while the ascii ones fold only A to Z and compare other bytes
 * exactly. Neither makes a folded copy of the text.
 */
#include "platform/base/NoCase.h"

#include <cstring>

#include "platform/base/Utf8.h"

namespace {

// Walks a text one folded character at a time; a malformed byte is one
// character (Decode gives it a value no real character has).
class FoldedReader {
 public:
  // Keeps only pointers into the text, which must outlive the reader.
  explicit FoldedReader(std::string_view text) : m_at(text.data()), m_end(text.data() + text.size()) {}
  bool AtEnd() const { return m_at >= m_end; }
  char32_t Next() {
    size_t length = 0;
    const char32_t cp = utf8::Decode(m_at, m_end, &length);
    // Moves on at least one byte even when Decode reports no length, or the loops over a text
    // would never end.
    m_at += length ? length : 1;
    return utf8::Fold(cp);
  }

 private:
  const char* m_at;
  const char* m_end;
};

constexpr unsigned char AsciiFolded(char c) {
  // Unsigned, so that bytes from 0x80 up sort after ASCII instead of before it.
  const auto b = static_cast<unsigned char>(c);
  return b >= 'A' && b <= 'Z' ? static_cast<unsigned char>(b - 'A' + 'a') : b;
}

// Orders by folded code point, not by any language's alphabet. When one text runs out first it
// sorts first: "ab" against "ABC" gives -1.
int FoldedCompare(std::string_view a, std::string_view b) {
  FoldedReader left(a);
  FoldedReader right(b);
  while (!left.AtEnd() && !right.AtEnd()) {
    const char32_t x = left.Next();
    const char32_t y = right.Next();
    if (x != y) return x < y ? -1 : 1;
  }
  if (!left.AtEnd()) return 1;
  if (!right.AtEnd()) return -1;
  return 0;
}

// Whether a character of the text, as FoldedReader reads it, starts at `at`.
bool StartsCharacter(std::string_view text, size_t at) {
  const char* p = text.data();
  const char* end = p + text.size();
  const char* wanted = p + at;
  // Walks from the start in the same steps as FoldedReader. In a text that is one two-byte
  // character, position 1 is stepped over and gives false; the end of the text counts as a start.
  while (p < wanted) {
    size_t length = 0;
    utf8::Decode(p, end, &length);
    p += length ? length : 1;
  }
  return p == wanted;
}

// Both texts must hold `length` bytes; the callers compare sizes first.
bool AsciiSame(const char* a, const char* b, size_t length) {
  for (size_t i = 0; i < length; ++i)
    if (AsciiFolded(a[i]) != AsciiFolded(b[i])) return false;
  return true;
}

}  // namespace

namespace utf8 {

int CompareNoCase(const char* a, const char* b, size_t maxBytes) {
  // Each text ends at its zero or after maxBytes, so neither needs a terminator within that limit.
  return FoldedCompare(std::string_view(a, strnlen(a, maxBytes)), std::string_view(b, strnlen(b, maxBytes)));
}

bool EqualNoCase(std::string_view a, std::string_view b) { return FoldedCompare(a, b) == 0; }

bool LessNoCase(std::string_view a, std::string_view b) { return FoldedCompare(a, b) < 0; }

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  // The cut must fall between characters, or part of one would be compared as malformed bytes.
  return text.size() >= prefix.size() && StartsCharacter(text, prefix.size()) &&
         EqualNoCase(text.substr(0, prefix.size()), prefix);
}

bool EndsWithNoCase(std::string_view text, std::string_view suffix) {
  // Checked first because the unsigned subtraction below would wrap for a longer suffix.
  if (text.size() < suffix.size()) return false;
  const size_t at = text.size() - suffix.size();
  return StartsCharacter(text, at) && EqualNoCase(text.substr(at), suffix);
}

}  // namespace utf8

namespace ascii {

bool EqualNoCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && AsciiSame(a.data(), b.data(), a.size());
}

bool LessNoCase(std::string_view a, std::string_view b) {
  const size_t common = a.size() < b.size() ? a.size() : b.size();
  for (size_t i = 0; i < common; ++i) {
    const unsigned char x = AsciiFolded(a[i]);
    const unsigned char y = AsciiFolded(b[i]);
    if (x != y) return x < y;
  }
  // With equal common parts the shorter text is less: "AB" comes before "abc".
  return a.size() < b.size();
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && AsciiSame(text.data(), prefix.data(), prefix.size());
}

bool EndsWithNoCase(std::string_view text, std::string_view suffix) {
  // The size test must stay in front, since it keeps the start address inside the text.
  return text.size() >= suffix.size() && AsciiSame(text.data() + text.size() - suffix.size(), suffix.data(), suffix.size());
}

}  // namespace ascii
