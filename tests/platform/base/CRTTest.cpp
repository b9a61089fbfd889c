#include <cerrno>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "platform/base/CRT.h"
#include "platform/base/CString.h"
#include "platform/base/WinError.h"

namespace {

TEST(CRT, TextToNumberSaturatesAtThirtyTwoBits) {
  struct Case {
    const char* text;
    int base;
    LONG expected;
    bool range;
    size_t consumed;
  } cases[] = {
      {"123", 10, 123, false, 3},
      {"  -42xyz", 10, -42, false, 5},
      {"2147483647", 10, 2147483647, false, 10},
      {"2147483648", 10, INT32_MAX, true, 10},
      {"-2147483648", 10, INT32_MIN, false, 11},
      {"-2147483649", 10, INT32_MIN, true, 11},
      {"99999999999999999999999", 10, INT32_MAX, true, 23},
      {"0x1F", 0, 31, false, 4},
      {"017", 0, 15, false, 3},
      {"ff", 16, 255, false, 2},
      {"abc", 10, 0, false, 0},
      {"", 10, 0, false, 0},
  };
  for (const auto& c : cases) {
    char* end = nullptr;
    errno = 0;
    EXPECT_EQ(_tcstol(c.text, &end, c.base), c.expected) << c.text;
    EXPECT_EQ(errno == ERANGE, c.range) << c.text;
    EXPECT_EQ(static_cast<size_t>(end - c.text), c.consumed) << c.text;
  }
  EXPECT_EQ(_ttoi("5000000000"), INT32_MAX);
  EXPECT_EQ(_ttol("-5000000000"), INT32_MIN);
  EXPECT_EQ(_ttoi(nullptr), 0);
  EXPECT_EQ(_atoi64("-9223372036854775809"), INT64_MIN);
  EXPECT_EQ(_atoi64("1099511627776"), 1099511627776LL);
}

TEST(CRT, UnsignedConversionWrapsNegativesAndSaturatesOverflow) {
  struct Case {
    const char* text;
    ULONG expected;
    bool range;
  } cases[] = {
      {"4294967295", 4294967295u, false},
      {"4294967296", UINT32_MAX, true},
      {"-1", 4294967295u, false},
      {"-4294967296", UINT32_MAX, true},
      {"0xFFFFFFFF", 4294967295u, false},
      {"99999999999999999999999", UINT32_MAX, true},
  };
  for (const auto& c : cases) {
    errno = 0;
    EXPECT_EQ(_tcstoul(c.text, nullptr, 0), c.expected) << c.text;
    EXPECT_EQ(errno == ERANGE, c.range) << c.text;
  }
}

TEST(CRT, FloatingPointParsesInTheCLocale) {
  char* end = nullptr;
  EXPECT_DOUBLE_EQ(_tcstod("2.5e1,7", &end), 25.0);
  EXPECT_STREQ(end, ",7");
  EXPECT_DOUBLE_EQ(_tstof("0.125"), 0.125);
}

TEST(CRT, NumberToTextTable) {
  char buffer[72];
  struct Case {
    std::string actual;
    const char* expected;
  } cases[] = {
      {_itoa(-123, buffer, 10), "-123"},
      {_itoa(-1, buffer, 16), "ffffffff"},
      {_itoa(255, buffer, 2), "11111111"},
      {_ltoa(INT32_MIN, buffer, 10), "-2147483648"},
      {_ultoa(4294967295u, buffer, 10), "4294967295"},
      {_i64toa(INT64_MIN, buffer, 10), "-9223372036854775808"},
      {_i64toa(-1, buffer, 16), "ffffffffffffffff"},
      {_ui64toa(35, buffer, 36), "z"},
      {_itoa(5, buffer, 1), ""},
  };
  for (const auto& c : cases) EXPECT_EQ(c.actual, c.expected);
}

TEST(CRT, SplitPathTable) {
  struct Case {
    const char* path;
    const char* drive;
    const char* dir;
    const char* fname;
    const char* ext;
  } cases[] = {
      {"C:\\Photos\\2024\\img.001.JPG", "C:", "\\Photos\\2024\\", "img.001", ".JPG"},
      {"C:file.txt", "C:", "", "file", ".txt"},
      {"\\\\server\\share\\a.b", "", "\\\\server\\share\\", "a", ".b"},
      {"D:/mixed\\seps/name", "D:", "/mixed\\seps/", "name", ""},
      {"C:\\dir.with.dots\\noext", "C:", "\\dir.with.dots\\", "noext", ""},
      {".hidden", "", "", "", ".hidden"},
      {"C:\\Bilder\\\xC3\xA9t\xC3\xA9.png", "C:", "\\Bilder\\", "\xC3\xA9t\xC3\xA9", ".png"},
      {"", "", "", "", ""},
      {"C:\\", "C:", "\\", "", ""},
  };
  for (const auto& c : cases) {
    char drive[_MAX_DRIVE];
    char dir[_MAX_DIR];
    char fname[_MAX_FNAME];
    char ext[_MAX_EXT];
    _splitpath(c.path, drive, dir, fname, ext);
    EXPECT_STREQ(drive, c.drive) << c.path;
    EXPECT_STREQ(dir, c.dir) << c.path;
    EXPECT_STREQ(fname, c.fname) << c.path;
    EXPECT_STREQ(ext, c.ext) << c.path;
  }
  char fname[_MAX_FNAME];
  _splitpath("C:\\a\\b.c", nullptr, nullptr, fname, nullptr);
  EXPECT_STREQ(fname, "b") << "null outputs are skipped";

  const std::string longName(400, 'x');
  _splitpath(longName.c_str(), nullptr, nullptr, fname, nullptr);
  EXPECT_EQ(std::strlen(fname), static_cast<size_t>(_MAX_FNAME - 1)) << "long parts are cut to the buffer";
}

TEST(CRT, MakePathTable) {
  struct Case {
    const char* drive;
    const char* dir;
    const char* fname;
    const char* ext;
    const char* expected;
  } cases[] = {
      {"C", "\\Photos", "img", "jpg", "C:\\Photos\\img.jpg"},
      {"C:", "\\Photos\\", "img", ".jpg", "C:\\Photos\\img.jpg"},
      {nullptr, "dir/", "a", nullptr, "dir/a"},
      {"", "", "name", "", "name"},
      {"D:", nullptr, nullptr, ".txt", "D:.txt"},
  };
  for (const auto& c : cases) {
    char path[_MAX_PATH];
    _makepath(path, c.drive, c.dir, c.fname, c.ext);
    EXPECT_STREQ(path, c.expected);
  }
  char path[_MAX_PATH];
  const std::string longDir(300, 'd');
  _makepath(path, "C", longDir.c_str(), "f", "x");
  EXPECT_EQ(std::strlen(path), static_cast<size_t>(_MAX_PATH - 1));
}

TEST(CRT, MultiByteSteppingOverUtf8) {
  const auto* text = reinterpret_cast<const unsigned char*>("a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x93\xB7z");
  std::string steps;
  for (const unsigned char* p = text; *p; p = _mbsinc(p)) steps += std::to_string(_mbsinc(p) - p);
  EXPECT_EQ(steps, "12341");
  EXPECT_EQ(_mbslen(text), 5u);
  const unsigned char* end = text + std::strlen(reinterpret_cast<const char*>(text));
  EXPECT_EQ(_mbsdec(text, end), end - 1);
  EXPECT_EQ(_mbsdec(text, end - 1), end - 5);
  EXPECT_EQ(_mbsdec(text, text), nullptr);
  EXPECT_EQ(_mbsnextc(text + 1), 0xE9u);
  EXPECT_EQ(_mbsnextc(text + 3), 0x20ACu);
  EXPECT_EQ(_mbschr(text, 0x20AC), text + 3);
  EXPECT_EQ(_mbschr(text, 0xAC), nullptr) << "a trail byte value is not a character";
  EXPECT_EQ(_mbschr(text, 0), end);

  const auto* path = reinterpret_cast<const unsigned char*>("C:\\\xC3\xA9\\x\\y");
  EXPECT_EQ(_mbsrchr(path, '\\'), path + 7);
  EXPECT_EQ(_mbsrchr(path, 'q'), nullptr);
  EXPECT_STREQ(_tcsinc("\xC3\xA9x"), "x");
  EXPECT_EQ(_tcsnextc("\xE2\x82\xAC"), 0x20ACu);
}

TEST(CRT, CaseInsensitiveComparisons) {
  struct Case {
    const char* what;
    int actual;
    int expected;
  } cases[] = {
      {"_stricmp ASCII", _stricmp("Hello", "hELLO"), 0},
      {"_stricmp leaves non-ASCII", _stricmp("\xC3\x84", "\xC3\xA4") != 0, 1},
      {"_stricmp orders", _stricmp("a", "B"), -1},
      {"_strnicmp prefix", _strnicmp("abcX", "ABCy", 3), 0},
      {"_mbsicmp folds Unicode",
       _mbsicmp(reinterpret_cast<const unsigned char*>("\xC3\x84RGER"), reinterpret_cast<const unsigned char*>("\xC3\xA4rger")), 0},
      {"_mbsnbicmp bytes", _mbsnbicmp(reinterpret_cast<const unsigned char*>("\xD0\x96x"), reinterpret_cast<const unsigned char*>("\xD0\xB6y"), 2), 0},
      {"lstrcmpi", lstrcmpi("\xC3\x89t\xC3\xA9", "\xC3\xA9T\xC3\x89"), 0},
      {"lstrcmpi null", lstrcmpi(nullptr, ""), 0},
      {"lstrcmp", lstrcmp("a", "b"), -1},
      {"_tcsicmp", _tcsicmp("ABC", "abd"), -1},
      {"lstrlen null", lstrlen(nullptr), 0},
  };
  for (const auto& c : cases) EXPECT_EQ(c.actual, c.expected) << c.what;

  char text[] = "Gr\xC3\x9C\xC3\x9F" "E";
  EXPECT_STREQ(_strlwr(text), "gr\xC3\xBC\xC3\x9F" "e");
  EXPECT_STREQ(_strupr(text), "GR\xC3\x9C\xC3\x9F" "E");
}

TEST(CRT, CompareStringGivesTheThreeWayCodes) {
  struct Case {
    const char* what;
    DWORD flags;
    const char* a;
    int lengthA;
    const char* b;
    int lengthB;
    int expected;
  } cases[] = {
      {"folded Unicode equal", NORM_IGNORECASE, "\\\\SERVER\\\xC3\x84", -1, "\\\\server\\\xC3\xA4", -1, CSTR_EQUAL},
      {"case counts without the flag", 0, "B", -1, "a", -1, CSTR_LESS_THAN},
      {"ignoring case orders by letter", NORM_IGNORECASE, "B", -1, "a", -1, CSTR_GREATER_THAN},
      {"counted texts", NORM_IGNORECASE, "abcX", 3, "ABCy", 3, CSTR_EQUAL},
      {"a count past the terminator stops there", 0, "ab", 10, "ab", -1, CSTR_EQUAL},
      {"a prefix is less", 0, "ab", -1, "abc", -1, CSTR_LESS_THAN},
  };
  for (const auto& c : cases)
    EXPECT_EQ(CompareStringA(LOCALE_USER_DEFAULT, c.flags, c.a, c.lengthA, c.b, c.lengthB), c.expected) << c.what;
  SetLastError(0);
  EXPECT_EQ(CompareString(LOCALE_USER_DEFAULT, 0, nullptr, -1, "a", -1), 0);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
}

TEST(CRT, LstrcpynAlwaysTerminatesOnACharacterBoundary) {
  char buffer[5];
  EXPECT_STREQ(lstrcpyn(buffer, "abcdef", 5), "abcd");
  EXPECT_STREQ(lstrcpyn(buffer, "ab\xE2\x82\xAC", 5), "ab") << "the euro sign does not fit";
  EXPECT_STREQ(lstrcpyn(buffer, nullptr, 5), "");
  buffer[0] = 'q';
  lstrcpyn(buffer, "abc", 0);
  EXPECT_EQ(buffer[0], 'q') << "a zero-length copy writes nothing";
}

TEST(CRT, SnprintfHasWindowsTermination) {
  char buffer[8];
  std::memset(buffer, '#', sizeof buffer);
  EXPECT_EQ(_snprintf(buffer, sizeof buffer, "%d", 42), 2);
  EXPECT_STREQ(buffer, "42");

  std::memset(buffer, '#', sizeof buffer);
  EXPECT_EQ(_snprintf(buffer, 4, "abcd"), 4) << "exactly full: no terminator";
  EXPECT_EQ(std::string(buffer, 5), "abcd#");

  std::memset(buffer, '#', sizeof buffer);
  EXPECT_EQ(_snprintf(buffer, 4, "%s", CString("abcdef")), -1) << "too long: -1";
  EXPECT_EQ(std::string(buffer, 5), "abcd#");

  EXPECT_EQ(_snprintf(nullptr, 0, "%I64u", static_cast<UINT64>(12345)), 5) << "null buffer measures";
  EXPECT_EQ(_scprintf("%-20.20s|", "x"), 21);

  char big[2048];
  const std::string longText(3000, 'w');
  EXPECT_EQ(wsprintf(big, "%s", longText.c_str()), 1023) << "wsprintf stops at 1024 bytes";
  EXPECT_EQ(wsprintf(big, "%lu-%s", static_cast<DWORD>(7), CString("x")), 3);
  EXPECT_STREQ(big, "7-x");
}

TEST(CRT, BoundedSprintfLeavesAnEmptyBufferWhenTooLong) {
  char buffer[6];
  EXPECT_EQ(sprintf_s(buffer, "%s", "12345"), 5);
  EXPECT_STREQ(buffer, "12345");
  EXPECT_EQ(sprintf_s(buffer, "%s", "123456"), -1);
  EXPECT_STREQ(buffer, "");
  EXPECT_EQ(_stprintf(buffer, "%lu", static_cast<DWORD>(42)), 2);
  EXPECT_STREQ(buffer, "42");
  char* pointer = buffer;
  EXPECT_EQ(sprintf_s(pointer, 3, "%d", 100), -1);
  EXPECT_EQ(sprintf_s(nullptr, 3, "x"), -1);
}

TEST(CRT, ScanfReadsWindowsFormats) {
  INT64 big = 0;
  LONG small = 0;
  UINT64 hex = 0;
  EXPECT_EQ(_stscanf("9000000000 -17 ff", "%I64d %ld %I64x", &big, &small, &hex), 3);
  EXPECT_EQ(big, 9000000000LL);
  EXPECT_EQ(small, -17);
  EXPECT_EQ(hex, 0xFFu);

  int a = 0;
  int b = 0;
  int c = 0;
  EXPECT_EQ(_stscanf("0x1A 017 9", "%i %i %i", &a, &b, &c), 3);
  EXPECT_EQ(a, 26);
  EXPECT_EQ(b, 15);
  EXPECT_EQ(c, 9);

  double d = 0;
  EXPECT_EQ(_stscanf("2.75", "%lf", &d), 1);
  EXPECT_DOUBLE_EQ(d, 2.75);
}

}  // namespace
