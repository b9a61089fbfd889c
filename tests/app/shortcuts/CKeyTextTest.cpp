// Key texts of the shortcut tables and the shortcut file, read into key codes
// and shown again as readable texts (US layout).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/shortcuts/CKeyText.h"

namespace {

TEST(CKeyTextTest, ReadsKeyListsIntoCodes) {
  struct Case {
    const char* text;
    std::vector<DWORD> codes;
  };
  const Case cases[] = {
      {"0x2f-Shift", {0x42F, 0x82F, 0xC2F}},
      {"0x35-LCtrl", {0x135}},
      // A specific modifier word silences the generic ones.
      {"0x35 RCtrl Shift", {0x235}},
      {"ENTER,NUM_ENTER", {0x9C, 0x1C}},
      {"Ctrl-X", {0x12D, 0x22D, 0x32D}},
      {"PAUSE-LCtrl", {0x145}},
      {"F10", {0x44}},
      {"F1", {0x3B}},
      {"0x9C000", {0x9C000}},
      {"RC_Play", {0x9C000}},
      {"RC_MouseRightUp", {7 * 0x4000}},
      // Generic words are not honoured for remote codes.
      {"RC_Play-Shift", {0x9C000}},
      {"ESC", {0x01}},
      // A key word in the wrong case is no key word: the last character is.
      {"Alt-Enter", {0x1013, 0x2013, 0x3013}},
      // A number that does not start the text reads as 0.
      {"Shift-0x2f", {0x400, 0x800, 0xC00}},
      {"NoShortcut", {}},
      {"noshortcut", {}},
      {"", {}},
      {"a,b,c", {0x2E, 0x30, 0x1E}},
  };
  for (const Case& c : cases) EXPECT_EQ(CKeyText::ReadList(c.text), c.codes) << c.text;
  EXPECT_TRUE(CKeyText::ReadList(nullptr).empty());
}

TEST(CKeyTextTest, CtrlAndShiftTogetherGiveEveryNonzeroCombination) {
  const std::vector<DWORD> codes = CKeyText::ReadList("0x1F-Ctrl-Shift");
  ASSERT_EQ(codes.size(), 15u);
  for (DWORD code : codes) {
    EXPECT_EQ(code & 0xFF, 0x1Fu);
    EXPECT_EQ(code & 0xF000, 0u);
  }
  EXPECT_NE(std::find(codes.begin(), codes.end(), 0x11Fu), codes.end());  // Ctrl alone
  EXPECT_NE(std::find(codes.begin(), codes.end(), 0x81Fu), codes.end());  // Shift alone
  EXPECT_NE(std::find(codes.begin(), codes.end(), 0xF1Fu), codes.end());  // all four
}

TEST(CKeyTextTest, ListsOfAnyLengthAreReadWhole) {
  // 1,000 characters and 4,002 characters: every key counts, the last first.
  for (size_t length : {1000u, 4000u}) {
    std::string list;
    while (list.size() < length) list += "F5,";
    list += "0x21-LCtrl";
    const std::vector<DWORD> codes = CKeyText::ReadList(list.c_str());
    ASSERT_EQ(codes.size(), (list.size() - 10) / 3 + 1) << length;
    EXPECT_EQ(codes.front(), 0x121u);
    EXPECT_EQ(codes.back(), 0x3Fu);
  }
}

TEST(CKeyTextTest, ShowsCodesAsReadableTexts) {
  struct Case {
    DWORD code;
    bool remote;
    const char* text;
  };
  const Case cases[] = {
      {0x39, false, "Space bar"},
      {0x32D, false, "Ctrl+X"},
      {0x12D, false, "LCtrl+X"},
      {0x82F, false, "RShift+V"},
      {0x2000 | 0x3B, false, "Alt Gr+F1"},
      {0x1000 | 0x3E, false, "LAlt+F4"},
      {0xFC9, false, "Ctrl+Shift+Page up"},
      {0x9C000, true, "Remote control: Play"},
      {0x9C000, false, ""},
      {7 * 0x4000, true, "RC_MouseRightUp"},
      {0x35, false, "/"},
  };
  for (const Case& c : cases) EXPECT_EQ(CKeyText::ToText(c.code, c.remote), c.text) << std::hex << c.code;
}

TEST(CKeyTextTest, CodesOfAGenericModifierReadAsOneEntry) {
  EXPECT_EQ(CKeyText::ListToText(CKeyText::ReadList("Ctrl-X"), false), "Ctrl+X");
  EXPECT_EQ(CKeyText::ListToText(CKeyText::ReadList("ENTER,NUM_ENTER"), false), "Number block Enter, Enter");
  std::vector<DWORD> many;
  for (DWORD code = 0x02; code < 0x40; ++code) many.push_back(code);
  const std::string text = CKeyText::ListToText(many, false);
  EXPECT_EQ(std::count(text.begin(), text.end(), ','), 19);
}

}  // namespace
