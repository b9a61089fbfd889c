/*
 * Parses a JSON array of flat objects by recursive descent, in one pass over the text. A single
 * position moves forward through all the methods: each starts where the last one stopped and
 * leaves the position just behind what it read. Structure is checked on the way, and a mismatch
 * throws with the character position. Whatever follows the closing bracket of the array is not
 * read.
 */
#include "bench/mediadb/ExiftoolJson.h"

#include <cctype>
#include <cstdint>
#include <stdexcept>

namespace lumira::bench {

namespace {

class JsonReader {
 public:
  // Only a reference is kept, so the text must outlive the reader.
  explicit JsonReader(const std::string& text) : m_text(text) {}

  std::vector<ExiftoolRecord> Records() {
    std::vector<ExiftoolRecord> records;
    Expect('[');
    if (Peek() == ']') return ++m_at, records;
    for (;;) {
      records.push_back(Record());
      if (Peek() == ',') {
        ++m_at;
        continue;
      }
      Expect(']');
      return records;
    }
  }

 private:
  ExiftoolRecord Record() {
    ExiftoolRecord record;
    Expect('{');
    if (Peek() == '}') return ++m_at, record;
    for (;;) {
      Skip();
      std::string name = String();
      Expect(':');
      Skip();
      // If a name occurs twice in one object, the later value replaces the earlier one.
      record[std::move(name)] = Value();
      if (Peek() == ',') {
        ++m_at;
        continue;
      }
      Expect('}');
      return record;
    }
  }

  std::string Value() {
    if (m_at >= m_text.size()) Fail("a value");
    const char c = m_text[m_at];
    if (c == '"') return String();
    if (c == '[' || c == '{') return Nested();
    const size_t start = m_at;
    // Numbers, true, false and null end at a comma, a closing bracket or white space, which is
    // left for the caller. From "12.5}" this takes "12.5". The word itself is not checked.
    while (m_at < m_text.size() && m_text[m_at] != ',' && m_text[m_at] != '}' && m_text[m_at] != ']' &&
           !std::isspace(static_cast<unsigned char>(m_text[m_at])))
      ++m_at;
    if (m_at == start) Fail("a value");
    return m_text.substr(start, m_at - start);
  }

  // A list or group as its text, with strings stepped over whole.
  std::string Nested() {
    const size_t start = m_at;
    int depth = 0;
    // The first character is the opening bracket, so the depth is 1 after one pass. In ["a]",2]
    // the string is stepped over whole, so its bracket doesn't count and the list ends at the last
    // one.
    do {
      if (m_at >= m_text.size()) Fail("the end of a list");
      const char c = m_text[m_at];
      if (c == '"') {
        String();
        continue;
      }
      if (c == '[' || c == '{') ++depth;
      if (c == ']' || c == '}') --depth;
      ++m_at;
    } while (depth > 0);
    return m_text.substr(start, m_at - start);
  }

  std::string String() {
    if (m_at >= m_text.size() || m_text[m_at] != '"') Fail("a string");
    std::string out;
    // Each pass ends on the last character it used, and the loop's increment moves on from there.
    // Escapes rely on this too.
    for (++m_at; m_at < m_text.size(); ++m_at) {
      const char c = m_text[m_at];
      if (c == '"') {
        ++m_at;
        return out;
      }
      if (c != '\\') {
        out += c;
        continue;
      }
      if (++m_at >= m_text.size()) break;
      switch (m_text[m_at]) {
        case 'n': out += '\n'; break;
        case 't': out += '\t'; break;
        case 'r': out += '\r'; break;
        case 'b': out += '\b'; break;
        case 'f': out += '\f'; break;
        case 'u': AppendCodePoint(out); break;
        // Covers the quote, the backslash and the slash, which stand for themselves.
        default: out += m_text[m_at]; break;
      }
    }
    Fail("the end of a string");
  }

  // \uXXXX as UTF-8; exiftool writes other characters as they are.
  void AppendCodePoint(std::string& out) {
    // The position is on the "u" here, so the last digit is 4 further on and must lie inside the
    // text. Afterwards the position rests on that digit.
    if (m_at + 4 >= m_text.size()) Fail("four hex digits");
    const uint32_t code = static_cast<uint32_t>(std::stoul(m_text.substr(m_at + 1, 4), nullptr, 16));
    m_at += 4;
    if (code < 0x80) {
      out += static_cast<char>(code);
    } else if (code < 0x800) {
      // For example, 00E9 gives the bytes C3 A9: the upper bits, 3, go into the first byte and the
      // lower six, 29 hex, into the second.
      out += static_cast<char>(0xC0 | (code >> 6));
      out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
      out += static_cast<char>(0xE0 | (code >> 12));
      out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (code & 0x3F));
    }
  }

  void Skip() {
    while (m_at < m_text.size() && std::isspace(static_cast<unsigned char>(m_text[m_at]))) ++m_at;
  }
  char Peek() {
    Skip();
    // The zero at the end of the text equals none of the characters the callers look for, so
    // truncated input ends in Fail.
    return m_at < m_text.size() ? m_text[m_at] : '\0';
  }
  void Expect(char c) {
    if (Peek() != c) Fail(std::string("'") + c + "'");
    ++m_at;
  }
  [[noreturn]] void Fail(const std::string& what) const {
    throw std::runtime_error("exiftool's output lacks " + what + " at character " + std::to_string(m_at));
  }

  const std::string& m_text;
  size_t m_at = 0;
};

}  // namespace

std::vector<ExiftoolRecord> ReadExiftoolJson(const std::string& text) { return JsonReader(text).Records(); }

}  // namespace lumira::bench
