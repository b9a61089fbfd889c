/*
 * Pins down how Format turns Windows-style format strings into UTF-8 text, and how
 * TranslateScanFormat rewrites scan formats for a platform where long may have 64 bits. The tables
 * pair a finished string with the bytes expected, and the label is printed when a row fails. The
 * remaining tests cover what a row cannot show: the width of a pointer, a variable that must stay
 * untouched, and the numeric locale, which belongs to the whole process and is therefore put back.
 */
#include <clocale>
#include <string>

#include <gtest/gtest.h>

#include "platform/base/Printf.h"
#include "platform/base/WinTypes.h"

namespace {

using printf_format::Format;

TEST(Printf, WindowsFormatsTable) {
  const char16_t wide[] = u"h\u00e9";
  struct Case {
    const char* what;
    // Being a std::string, it makes the comparison with the literal go by content and not by
    // address.
    std::string actual;
    const char* expected;
  } cases[] = {
      {"I64d", Format("%I64d", static_cast<INT64>(-9000000000)), "-9000000000"},
      {"I64u", Format("%I64u", static_cast<UINT64>(18446744073709551615ull)), "18446744073709551615"},
      {"I64x", Format("%I64x", static_cast<UINT64>(0x123456789abull)), "123456789ab"},
      {"I64X padded", Format("%016I64X", static_cast<UINT64>(0xABCull)), "0000000000000ABC"},
      {"I32d", Format("%I32d", -5), "-5"},
      {"ld is 32-bit", Format("%ld %lu %lx", static_cast<LONG>(-1), static_cast<DWORD>(4000000000u), static_cast<DWORD>(255)),
       "-1 4000000000 ff"},
      {"lld", Format("%lld", 1LL << 50), "1125899906842624"},
      {"I64i", Format("%I64i", static_cast<INT64>(-1) << 40), "-1099511627776"},
      {"rect", Format("%i,%i,%i,%i", 0, -2, 640, 480), "0,-2,640,480"},
      {"lf with width", Format("%8.4lf|%3d%%", 3.14159265, 50), "  3.1416| 50%"},
      {"left aligned cut", Format("[%-20.20s]", "short"), "[short               ]"},
      {"cut long", Format("[%-5.5s]", "abcdefgh"), "[abcde]"},
      {"cut never splits UTF-8", Format("[%.2s]", "a\xC3\xA9"), "[a]"},
      {"star width", Format("[%*d]", 4, 7), "[   7]"},
      {"negative star width", Format("[%*d]", -4, 7), "[7   ]"},
      {"S is UTF-16", Format("%S", wide), "h\xC3\xA9"},
      {"ls is UTF-16", Format("%ls", wide), "h\xC3\xA9"},
      {"hs is narrow", Format("%hs", "x"), "x"},
      {"null text", Format("%s", static_cast<const char*>(nullptr)), "(null)"},
      {"percent", Format("100%%"), "100%"},
      {"unknown conversion kept", Format("%y %d", 1), "%y 1"},
      {"trailing percent", Format("50%"), "50%"},
      {"char", Format("%c%c", 'o', 'k'), "ok"},
      {"wide char", Format("%C|%lc", u'\u00e9', 0xD800), "\xC3\xA9|\xEF\xBF\xBD"},
      {"Lf is a double", Format("%.1Lf", 2.25), "2.2"},
      {"float", Format("%.3f", 1.5), "1.500"},
      {"g", Format("%g", 0.0001), "0.0001"},
      {"hex alternate", Format("%#x", 255), "0xff"},
      {"short", Format("%hd", 70000), "4464"},
      {"size", Format("%Iu", static_cast<size_t>(42)), "42"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.actual, c.expected) << c.what;
}

// A conversion whose argument is missing or of the wrong kind stays in the output as its own text,
// while numbers are converted to the kind asked for. (1 << 32) | 7 keeps its low 32 bits for %d
// and prints 7. One argument cannot fill both the star and the number of "%*d", so the whole
// conversion is kept.
TEST(Printf, MismatchedArgumentsAreNeverMisread) {
  struct Case {
    const char* what;
    std::string actual;
    const char* expected;
  } cases[] = {
      {"missing argument", Format("%s and %s", "a"), "a and %s"},
      {"no arguments at all", Format("%d files in %s"), "%d files in %s"},
      {"text for a number", Format("[%5d]", "text"), "[%5d]"},
      {"number for text", Format("%s", 5), "%s"},
      {"int for I64d is widened", Format("%I64d", -5), "-5"},
      {"int64 for d is cut to 32 bits", Format("%d", (static_cast<INT64>(1) << 32) | 7), "7"},
      {"int for f converts", Format("%.1f", 2), "2.0"},
      {"double for d converts", Format("%d", 2.9), "2"},
      {"negative for x", Format("%x", -1), "ffffffff"},
      {"missing star argument", Format("[%*d]", 3), "[%*d]"},
      {"null pointer as text", Format("%s", nullptr), "(null)"},
      {"text for a char", Format("%c", "x"), "%c"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.actual, c.expected) << c.what;
}

TEST(Printf, PointerIsBareUpperCaseHex) {
  const std::string s = Format("%p", reinterpret_cast<void*>(0xABCDEF));
  // Two digits for each byte of a pointer: 16 characters where pointers have 8 bytes, with no 0x
  // in front.
  EXPECT_EQ(s.size(), 2 * sizeof(void*));
  EXPECT_EQ(s.substr(s.size() - 6), "ABCDEF");
}

TEST(Printf, PercentNWritesNothing) {
  int written = 12345;
  // %n still uses up its argument. If it did not, %d would meet the pointer instead of 5.
  EXPECT_EQ(Format("ab%nc%d", &written, 5), "abc5");
  EXPECT_EQ(written, 12345);
}

TEST(Printf, NumbersUseTheCLocaleWhateverTheUserLocale) {
  // de_DE may be missing on a build machine; any comma locale proves it.
  const char* previous = std::setlocale(LC_NUMERIC, nullptr);
  // A copy, because a later setlocale call may overwrite the string it returned earlier.
  const std::string saved = previous ? previous : "C";
  bool switched = false;
  for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "C.UTF-8"})
    if (std::setlocale(LC_NUMERIC, name)) {
      switched = true;
      break;
    }
  EXPECT_EQ(Format("%.2f", 3.25), "3.25");
  // Restored before the skip below, which returns from the test at once.
  std::setlocale(LC_NUMERIC, saved.c_str());
  if (!switched) GTEST_SKIP() << "no other locale installed";
}

// The l goes before integer conversions, since LONG and DWORD have 32 bits, but stays in %lf,
// where scanf needs it to store a double. In "%[^l]%ld" the first l is a character of the set and
// must survive.
TEST(Printf, ScanFormatTranslation) {
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {"%I64d", "%lld"}, {"%I64u,%I64x", "%llu,%llx"}, {"%ld %lu", "%d %u"},
      {"%lf", "%lf"},    {"%I32d", "%d"},              {"%hs", "%s"},
      {"%[^l]%ld", "%[^l]%d"}, {"%*ld%%", "%*d%%"},  {"%10I64d", "%10lld"},
  };
  for (const auto& c : cases) EXPECT_EQ(printf_format::TranslateScanFormat(c.in), c.out) << c.in;
}

}  // namespace
