// The symbolic-name table of skin files and the generic drawing options read
// through it.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "foundation/ini/CRVIniFileReader.h"
#include "gfx/draw/CRVStringAndIntTable.h"
#include "gfx/draw/ReadGenericOptions.h"
#include "gfx/draw/tagsRVGUIGenericOptions.h"

namespace {

TEST(SymbolicValuesTest, NameExpressions) {
  const CRVStringAndIntTable table;
  struct Case {
    const char* text;
    int expected;
    const char* what;
  } const cases[] = {
      {"WS_CHILD | WS_VISIBLE | WS_TABSTOP", 0x50010000, "three styles"},
      {"  WS_CHILD|WS_VI SIBLE |WS_TABSTOP ", 0x50010000, "blanks anywhere"},
      {"ws_child", 0, "names are case-sensitive"},
      {"WS_CHILD | FOO | WS_VISIBLE", 0x50000000, "unknown names add nothing"},
      {"RVB_HANDLE_KEYS", static_cast<int>(0xC0000000), "a combined name"},
      {"RVCB_DEFAULT_BUTTONFLAGS", static_cast<int>(0xE8100008), "a ready-made set"},
      {"RVB_DIB_INVALID | RVDIB_IMG_TILEX", 2, "the name of value -1 adds nothing"},
      {"RVDIB_IMG_TILEX|RVDIB_IMG_TILEY|0", 6, "the name 0"},
      {"3", 0, "numbers are not names"},
  };
  for (const Case& c : cases) {
    int value = 0;
    EXPECT_TRUE(table.ParseFlags(c.text, &value)) << c.what;
    EXPECT_EQ(value, c.expected) << c.what;
  }
  int untouched = 7;
  EXPECT_FALSE(table.ParseFlags("", &untouched));
  EXPECT_EQ(untouched, 7);
  EXPECT_EQ(table.GetValue("RVB_DIB_INVALID"), -1);
  EXPECT_EQ(table.GetValue("SRCCOPY"), 0xCC0020);
  EXPECT_EQ(table.Size(), 788u);
}

TEST(SymbolicValuesTest, StylesBackToNames) {
  const CRVStringAndIntTable table;
  struct Case {
    bool (CRVStringAndIntTable::*convert)(int, std::string&) const;
    int style;
    const char* expected;
  } const cases[] = {
      {&CRVStringAndIntTable::ButtonStyleToText, 0x300, "BS_LEFT | BS_RIGHT | BS_CENTER"},
      {&CRVStringAndIntTable::ButtonStyleToText, 0, ""},
      {&CRVStringAndIntTable::ScrollBarStyleToText, 1, "SBS_HORZ | SBS_VERT"},
      {&CRVStringAndIntTable::ExStyleToText, 0x300, "WS_EX_CLIENTEDGE | WS_EX_OVERLAPPEDWINDOW | WS_EX_WINDOWEDGE"},
      {&CRVStringAndIntTable::ExStyleToText, 0, ""},
  };
  for (const Case& c : cases) {
    std::string text;
    EXPECT_TRUE((table.*c.convert)(c.style, text));
    EXPECT_EQ(text, c.expected) << std::hex << c.style;
  }
}

TEST(SymbolicValuesTest, GenericOptionsFromASkinSection) {
  const CRVStringAndIntTable table;
  CRVIniFileReader reader;
  const char* text =
      "[Button]\r\n"
      "face.type=RVDIB_IMG_STRETCH\r\n"
      "face.flags=RVDIB_IMG_FLAG_TRANSPARENT\r\n"
      "face.source=0, 0, 32,16\r\n"
      "face.borders=4 5 6 7\r\n"
      "face.center=RVDIB_IMG_TILEX | RVDIB_IMG_TILEY\r\n"
      "face.left=RVDIB_IMG_SPARE\r\n"
      "face.quality=3\r\n"
      "face.ROP=SRCCOPY\r\n"
      "face.transparency=1,2,3\r\n"
      "face.centerColor=255 0 0\r\n";
  ASSERT_TRUE(reader.LoadFromText(text, static_cast<int>(std::strlen(text))));
  tagsRVGUIGenericOptions options;
  options.top = 9;  // absent keys leave their fields alone
  ASSERT_TRUE(ReadGenericOptions(&table, &options, &reader, "Button", "face"));
  EXPECT_EQ(options.type, 1);
  EXPECT_EQ(options.flags, 1u);
  EXPECT_EQ(options.source.right, 32);
  EXPECT_EQ(options.source.bottom, 16);
  EXPECT_EQ(options.borders.left, 4);
  EXPECT_EQ(options.borders.bottom, 7);
  EXPECT_EQ(options.center, 6);
  EXPECT_EQ(options.left, 8u);
  EXPECT_EQ(options.top, 9u);
  EXPECT_EQ(options.quality, 3);
  EXPECT_EQ(options.ROP, 0xCC0020);
  EXPECT_EQ(options.transparency, RGB(1, 2, 3));
  EXPECT_EQ(options.centerColor, RGB(255, 0, 0));

  EXPECT_FALSE(ReadGenericOptions(&table, &options, &reader, "Button", "missing"));
  EXPECT_FALSE(ReadGenericOptions(nullptr, &options, &reader, "Button", "face"));
  EXPECT_FALSE(ReadGenericOptions(&table, &options, &reader, nullptr, "face"));
}

}  // namespace
