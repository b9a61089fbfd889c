/*
 * Checks CString, whose indexes and lengths count bytes while trimming, case mapping and reversal
 * work on whole UTF-8 characters. Where one call can be judged alone, the tests collect text,
 * result and label in a table of TextCase rows and compare them in one loop. The editing and
 * buffer tests instead carry one string through a chain of calls, so an expected value there
 * depends on the calls before it. The last test points the shared ResourceStrings instance at a
 * temporary file and leaves it on a missing one.
 */
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/base/CString.h"
#include "platform/base/ResourceStrings.h"
#include "tests/support/TempDir.h"

namespace {

// One row of a table: what the row checks, the result, the expected text.
struct TextCase {
  const char* what;
  // Held by value, so the row keeps the result even where the call was made on a temporary CString
  // that is gone once the table is built.
  CString actual;
  const char* expected;
};

TEST(CString, ExtractionClampsOutOfRangeArguments) {
  const CString s("abcdef");
  // A negative start moves to 0 and leaves the count alone: Mid(-3, 2) gives "ab", not an empty
  // string. A count that is too long stops at the end, so Mid(4, 99) on six bytes gives two.
  const TextCase cases[] = {
      {"Mid from 2", s.Mid(2), "cdef"},
      {"Mid 2,3", s.Mid(2, 3), "cde"},
      {"Mid past end", s.Mid(10), ""},
      {"Mid negative first", s.Mid(-3, 2), "ab"},
      {"Mid count too long", s.Mid(4, 99), "ef"},
      {"Left 2", s.Left(2), "ab"},
      {"Left negative", s.Left(-1), ""},
      {"Left too long", s.Left(50), "abcdef"},
      {"Right 2", s.Right(2), "ef"},
      {"Right too long", s.Right(50), "abcdef"},
      {"SpanIncluding", CString("aabxa").SpanIncluding("ab"), "aab"},
      {"SpanExcluding", CString("key=value").SpanExcluding("=;"), "key"},
      {"SpanIncluding UTF-8", CString("\xC3\xA9\xC3\xA9x").SpanIncluding("\xC3\xA9"), "\xC3\xA9\xC3\xA9"},
  };
  // CString converts to a C string here, so the contents are compared and not the addresses. The
  // label names the failing row.
  for (const auto& c : cases) EXPECT_STREQ(c.actual, c.expected) << c.what;
}

TEST(CString, SearchReturnsByteIndexOrMinusOne) {
  const CString s("a.b.c");
  EXPECT_EQ(s.Find('.'), 1);
  // The result counts from the beginning of the string, not from the start index: searching from 2
  // finds the dot at 3, not at 1.
  EXPECT_EQ(s.Find('.', 2), 3);
  EXPECT_EQ(s.Find('.', 99), -1);
  EXPECT_EQ(s.Find("b.c"), 2);
  EXPECT_EQ(s.Find("zz"), -1);
  EXPECT_EQ(s.Find(""), 0);
  EXPECT_EQ(s.ReverseFind('.'), 3);
  EXPECT_EQ(s.ReverseFind('x'), -1);
  // The earliest match in the text wins, whatever the order of the set: 'b' at 2 comes before 'c'
  // at 4, though "cb" lists 'c' first.
  EXPECT_EQ(s.FindOneOf("cb"), 2);
  EXPECT_EQ(s.FindOneOf("xyz"), -1);
}

TEST(CString, EditingOperationsReturnCountsAndLengths) {
  CString s("one two two");
  EXPECT_EQ(s.Replace("two", "three"), 2);
  EXPECT_STREQ(s, "one three three");
  EXPECT_EQ(s.Replace("", "x"), 0) << "an empty pattern replaces nothing";
  // One 'e' in "one" and two in each "three" make 5. The capitals written here are what the next
  // Remove takes out, leaving ten bytes.
  EXPECT_EQ(s.Replace('e', 'E'), 5);
  EXPECT_EQ(s.Remove('E'), 5);
  EXPECT_STREQ(s, "on thr thr");
  EXPECT_EQ(s.Insert(0, "X"), 11);
  EXPECT_EQ(s.Insert(99, '!'), 12) << "an index past the end appends";
  EXPECT_STREQ(s, "Xon thr thr!");
  // Delete returns the new length, not the number removed: 12 less the three bytes "on " is 9. The
  // next call asks for 99 bytes from index 7 but finds two, which leaves 7.
  EXPECT_EQ(s.Delete(1, 3), 9);
  EXPECT_EQ(s.Delete(7, 99), 7);
  EXPECT_STREQ(s, "Xthr th");

  CString grow("aXa");
  EXPECT_EQ(grow.Replace("a", "aa"), 2) << "replacement text is not searched again";
  EXPECT_STREQ(grow, "aaXaa");
}

TEST(CString, TrimmingWorksOnWholeCharacters) {
  // The order inside a trim set does not matter, and both ends are cut until a character outside
  // the set is met: "-=a=-" with "=-" loses two characters on each side.
  const TextCase cases[] = {
      {"blanks", CString(" \t a b \r\n").Trim(), "a b"},
      {"left only", CString("  a ").TrimLeft(), "a "},
      {"right only", CString("  a ").TrimRight(), "  a"},
      {"one char", CString("xxaxx").Trim('x'), "a"},
      {"set", CString("-=a=-").Trim("=-"), "a"},
      {"all trimmed", CString("   ").Trim(), ""},
      {"UTF-8 set", CString("\xC2\xBB" "a" "\xC2\xAB").Trim("\xC2\xAB\xC2\xBB"), "a"},
      // "é" ends in byte A9, "©" is C2 A9: trimming "©" must not cut into "é".
      {"partial sequence kept", CString("\xC3\xA9").TrimRight("\xC2\xA9"), "\xC3\xA9"},
      {"non-breaking bytes are not blanks", CString("a\xC2\xA0").TrimRight(), "a\xC2\xA0"},
  };
  for (const auto& c : cases) EXPECT_STREQ(c.actual, c.expected) << c.what;
}

TEST(CString, CaseMappingAndReversalKeepUtf8Valid) {
  // Reversal must move a multi-byte character as one unit. Turning "\xC3\xA9" round byte by byte
  // would put the continuation byte first, which is not valid UTF-8.
  const TextCase cases[] = {
      {"ASCII lower", CString("AbC").MakeLower(), "abc"},
      {"ASCII upper", CString("AbC").MakeUpper(), "ABC"},
      {"Latin-1 upper", CString("\xC3\xA4\xC3\xB6\xC3\xBC").MakeUpper(), "\xC3\x84\xC3\x96\xC3\x9C"},
      {"Cyrillic lower", CString("\xD0\x9F\xD0\xA0").MakeLower(), "\xD0\xBF\xD1\x80"},
      {"reverse ASCII", CString("abc").MakeReverse(), "cba"},
      {"reverse UTF-8", CString("a\xC3\xA9z").MakeReverse(), "z\xC3\xA9" "a"},
  };
  for (const auto& c : cases) EXPECT_STREQ(c.actual, c.expected) << c.what;
}

TEST(CString, Comparisons) {
  // The case-sensitive results are expected to be exactly -1, 0 or 1. The unequal CompareNoCase
  // check below relies on the sign alone.
  EXPECT_EQ(CString("abc").Compare("abd"), -1);
  EXPECT_EQ(CString("abc").Compare("abc"), 0);
  EXPECT_EQ(CString("b").Compare("abc"), 1);
  EXPECT_EQ(CString("ABC").CompareNoCase("abc"), 0);
  EXPECT_EQ(CString("\xC3\x84pfel").CompareNoCase("\xC3\xA4PFEL"), 0) << "Unicode simple folding";
  EXPECT_LT(CString("apple").CompareNoCase("Banana"), 0);
  EXPECT_EQ(CString("x").Compare(nullptr), 1) << "a null pointer compares as empty";

  const CString a("a");
  const CString b("b");
  EXPECT_TRUE(a == "a");
  EXPECT_TRUE("a" == a);
  EXPECT_TRUE(a != b);
  EXPECT_TRUE(a < b);
  EXPECT_TRUE("b" > a);
  EXPECT_TRUE(b >= "b");
}

TEST(CString, ConcatenationAndAccess) {
  // The first operand has to be a CString, since two string literals cannot be added in C++.
  CString s = CString("ab") + "cd" + 'e';
  s += CString("f");
  s += 'g';
  s += "h";
  EXPECT_STREQ("<" + s + ">", "<abcdefgh>");
  EXPECT_EQ(s.GetLength(), 8);
  EXPECT_EQ(s[0], 'a');
  // Reading past the end yields a zero, and the write at -1 below changes nothing, so index 1 is
  // the sole difference in the final text.
  EXPECT_EQ(s.GetAt(99), '\0');
  s.SetAt(1, 'B');
  s.SetAt(-1, 'x');
  EXPECT_STREQ(s, "aBcdefgh");
  EXPECT_STREQ(CString('-', 3), "---");
  EXPECT_STREQ(CString("abcdef", 3), "abc");
  EXPECT_STREQ(CString(static_cast<LPCTSTR>(nullptr)), "");
  s.Empty();
  EXPECT_TRUE(s.IsEmpty());
}

TEST(CString, TokenizeSkipsEmptyTokensAndEndsWithMinusOne) {
  const CString s(";a;;bc;");
  std::vector<std::string> tokens;
  int pos = 0;
  // pos is both the cursor and the end mark, so it is tested after a call and before its token is
  // stored. The third call meets just the trailing separator, sets pos to -1, and its empty result
  // is not pushed.
  for (CString t = s.Tokenize(";", pos); pos != -1; t = s.Tokenize(";", pos)) tokens.push_back(t.GetString());
  EXPECT_EQ(tokens, (std::vector<std::string>{"a", "bc"}));

  int start = 0;
  EXPECT_STREQ(CString("").Tokenize(";", start), "");
  EXPECT_EQ(start, -1);
}

TEST(CString, BufferAccessFollowsTheTerminator) {
  CString s("abc");
  // Writing through the pointer bypasses the string's own length. ReleaseBuffer must follow before
  // the string is used again; without an argument it takes the length from the terminating zero,
  // here 5.
  char* buffer = s.GetBuffer(10);
  std::strcpy(buffer, "hello");
  s.ReleaseBuffer();
  EXPECT_STREQ(s, "hello");
  EXPECT_EQ(s.GetLength(), 5);

  buffer = s.GetBufferSetLength(3);
  buffer[0] = 'J';
  // With an argument, the given length counts and no terminator is searched for.
  s.ReleaseBuffer(3);
  EXPECT_STREQ(s, "Jel");

  // Asking for a buffer of 0 keeps the existing "Jel", which the release then cuts to one byte.
  s.GetBuffer(0);
  s.ReleaseBuffer(1);
  EXPECT_STREQ(s, "J");
}

TEST(CString, FormatPassesStringsAsText) {
  CString name("Ann");
  CString s;
  // The CString goes in without a cast and arrives as text for %s. The cast to INT64 comes before
  // the shift, so that 1 << 40 is computed in 64 bits.
  s.Format("%s has %d photos, %I64d bytes", name, 3, static_cast<INT64>(1) << 40);
  EXPECT_STREQ(s, "Ann has 3 photos, 1099511627776 bytes");
  s.AppendFormat(" [%-5s]", CString("x"));
  EXPECT_STREQ(s, "Ann has 3 photos, 1099511627776 bytes [x    ]");
}

// A variadic function of the kind that hands its arguments on as a va_list;
// it appends to "prefix:" or replaces it.
CString ThroughVaList(bool append, LPCTSTR format, ...) {
  // The list is opened and closed in this function, and just one branch reads it, because a
  // va_list that has been consumed cannot be read again without a fresh start or copy.
  va_list args;
  va_start(args, format);
  CString s("prefix:");
  if (append) s.AppendFormatV(format, args);
  else s.FormatV(format, args);
  va_end(args);
  return s;
}

TEST(CString, FormatVTakesAVaList) {
  EXPECT_STREQ(ThroughVaList(true, "%s=%I64u", "size", static_cast<UINT64>(5000000000ull)), "prefix:size=5000000000");
  EXPECT_STREQ(ThroughVaList(false, "%ld/%s", static_cast<LONG>(-3), "x"), "-3/x");
}

TEST(CString, LoadStringReadsTheResourceTable) {
  lumira::test::TempDir dir;
  // The table covers a byte order mark, a comment line, both line endings and a line whose id is
  // no number. Entry 102 holds a backslash and an 'n' as two characters, which loading turns into
  // one line break.
  const std::string path = dir.write("strings.txt",
                                     "\xEF\xBB\xBF# comment\n"
                                     "101\tOpen folder\r\n"
                                     "102\tLine one\\nLine two\n"
                                     "103\t%d files\n"
                                     "bad\tignored\n");
  ResourceStrings::Instance().SetPath(path);

  CString s;
  EXPECT_TRUE(s.LoadString(101));
  EXPECT_STREQ(s, "Open folder");
  EXPECT_TRUE(s.LoadString(102));
  EXPECT_STREQ(s, "Line one\nLine two");
  EXPECT_FALSE(s.LoadString(999)) << "an absent id is FALSE";
  EXPECT_STREQ(s, "Line one\nLine two") << "and leaves the string alone";
  // The pointer carries the number 101 instead of an address, and the constructor loads that
  // string rather than reading memory there.
  EXPECT_STREQ(CString(reinterpret_cast<LPCTSTR>(101)), "Open folder") << "MAKEINTRESOURCE construction";
  // An unsigned first argument selects the overload that takes its format text from the table.
  s.Format(103u, 7);
  EXPECT_STREQ(s, "7 files");

  // Changing the path drops what was loaded before: id 101 was found earlier and now fails.
  ResourceStrings::Instance().SetPath(dir.file("missing.txt"));
  EXPECT_FALSE(s.LoadString(101));
}

}  // namespace
