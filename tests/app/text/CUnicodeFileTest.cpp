#include "app/text/CUnicodeFile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/files/PathConversion.h"
#include "tests/support/TempDir.h"

namespace {

struct Read {
  bool unicode = false;
  std::vector<std::string> lines;  // each with its result: "+" TRUE, "-" FALSE
};

Read ReadAll(const std::string& linuxPath) {
  Read result;
  CUnicodeFile file;
  EXPECT_TRUE(file.Open(platform::ToDrivePath(linuxPath).c_str(), CFile::modeRead));
  result.unicode = file.IsUnicode();
  for (int guard = 0; guard < 100; ++guard) {
    CString line;
    const BOOL more = file.ReadString(line);
    result.lines.push_back((more ? "+" : "-") + std::string(line.GetString()));
    if (!more) break;
  }
  return result;
}

// UTF-16 of `text` (UTF-8), with the mark for the byte order.
std::string Utf16(const std::u16string& text, bool littleEndian) {
  std::string bytes = littleEndian ? "\xFF\xFE" : "\xFE\xFF";
  for (char16_t unit : text) {
    const char low = static_cast<char>(unit & 0xFF);
    const char high = static_cast<char>(unit >> 8);
    bytes += littleEndian ? std::string{low, high} : std::string{high, low};
  }
  return bytes;
}

TEST(CUnicodeFileTest, Utf16InBothOrdersReadsAsItsUtf8Text) {
  const std::u16string text = u"ab\r\nc";
  const std::u16string wide = u"[Ä€日]\r\nx\U0001F600y\n";
  struct Case {
    const char* what;
    std::string bytes;
    bool unicode;
    std::vector<std::string> lines;
  } cases[] = {
      {"little-endian", Utf16(text, true), true, {"+ab", "-c"}},
      {"big-endian", Utf16(text, false), true, {"+ab", "-c"}},
      {"8-bit: the base hands out a last line without its end", "ab\r\nc", false, {"+ab", "+c", "-"}},
      {"beyond Latin-1, little-endian", Utf16(wide, true), true, {"+[Ä€日]", "+x\xF0\x9F\x98\x80y", "-"}},
      {"beyond Latin-1, big-endian", Utf16(wide, false), true, {"+[Ä€日]", "+x\xF0\x9F\x98\x80y", "-"}},
      {"a mark inside the text is dropped", Utf16(u"a\uFEFFb\n", true), true, {"+ab", "-"}},
      {"8-bit section line keeps its bracket", "[.ShellClassInfo]\r\nName=x\r\n", false,
       {"+[.ShellClassInfo]", "+Name=x", "-"}},
      {"empty file", "", false, {"-"}},
      {"one byte", "\xFF", false, {"+\xFF", "-"}},
      {"odd byte at the end of UTF-16", Utf16(u"ab", true) + "\x41", true, {"-ab"}},
  };
  lumira::test::TempDir dir;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Read read = ReadAll(dir.write("t.txt", c.bytes));
    EXPECT_EQ(read.unicode, c.unicode);
    EXPECT_EQ(read.lines, c.lines);
  }
}

TEST(CUnicodeFileTest, ReadingStartsBehindTheMarkAndCloseForgetsIt) {
  lumira::test::TempDir dir;
  const std::string path = dir.write("t.txt", Utf16(u"z\n", true));
  CUnicodeFile file;
  ASSERT_TRUE(file.Open(platform::ToDrivePath(path).c_str(), CFile::modeRead));
  EXPECT_EQ(file.GetPosition(), 2u);
  EXPECT_TRUE(file.IsLittleEndian());
  file.Close();
  EXPECT_FALSE(file.IsUnicode());
  EXPECT_FALSE(file.Open(platform::ToDrivePath(dir.file("missing.txt")).c_str(), CFile::modeRead));
}

}  // namespace
