// The symbolic-name table of skin files and the generic drawing options read
// through it.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "foundation/ini/CRVIniFileReader.h"
#include "gfx/draw/CRVStringAndIntTable.h"
#include "gfx/draw/ReadGenericOptions.h"
#include "gfx/draw/tagsRVGUIGenericOptions.h"
#include "platform/user/User.h"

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

// A window of the given class name, registered here when nobody has yet.
HWND WindowOfClass(const char* className, DWORD style) {
  WNDCLASSEX known{};
  known.cbSize = sizeof known;
  if (!GetClassInfoEx(nullptr, className, &known)) {
    WNDCLASSEX c{};
    c.cbSize = sizeof c;
    c.lpfnWndProc = DefWindowProc;
    c.lpszClassName = className;
    if (!RegisterClassEx(&c)) return nullptr;
  }
  return CreateWindowEx(0, className, "", style, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
}

TEST(SymbolicValuesTest, WindowStylesWithTheirClassPartAndTypeNames) {
  const CRVStringAndIntTable table;
  const DWORD style = WS_POPUP | WS_VISIBLE | 3;  // an automatic check box
  HWND button = WindowOfClass("Button", style);
  ASSERT_NE(button, nullptr);
  HWND other = WindowOfClass("LumiraNoStyleClass", style);
  ASSERT_NE(other, nullptr);
  struct Case {
    HWND window;
    const char* expected;
  } const cases[] = {
      {button, "WS_POPUP | WS_VISIBLE | BS_AUTOCHECKBOX"},
      {other, "WS_POPUP | WS_VISIBLE"},
      {nullptr, "WS_POPUP | WS_VISIBLE"},
  };
  for (const Case& c : cases) {
    std::string text = "old: ";
    EXPECT_TRUE(table.StyleToText(static_cast<int>(style), text, c.window));
    EXPECT_EQ(text, std::string("old: ") + c.expected) << "the names are appended";
  }
  DestroyWindow(button);
  DestroyWindow(other);

  struct TypeCase {
    bool (CRVStringAndIntTable::*convert)(int, std::string&) const;
    int style;
    const char* expected;
  } const types[] = {
      {&CRVStringAndIntTable::StaticStyleToText, 0x12 | 0x200, "SS_ETCHEDFRAME | SS_CENTERIMAGE"},
      {&CRVStringAndIntTable::StaticStyleToText, 0xC000, "SS_ENDELLIPSIS | SS_PATHELLIPSIS | SS_WORDELLIPSIS | SS_ELLIPSISMASK"},
      {&CRVStringAndIntTable::ComboBoxStyleToText, 3 | 0x100, "CBS_DROPDOWNLIST | CBS_SORT"},
      {&CRVStringAndIntTable::EditStyleToText, 4 | 0x800, "ES_MULTILINE | ES_READONLY"},
      {&CRVStringAndIntTable::ListBoxStyleToText, 0x2002, "LBS_SORT | LBS_NODATA"},
  };
  for (const TypeCase& c : types) {
    std::string text;
    EXPECT_TRUE((table.*c.convert)(c.style, text));
    EXPECT_EQ(text, c.expected) << std::hex << c.style;
  }
}

TEST(SymbolicValuesTest, WindowsNamesHaveTheirDocumentedValues) {
  const CRVStringAndIntTable table;
  struct Case {
    const char* name;
    int value;
  } const cases[] = {
      {"CLEARTYPE_NATURAL_QUALITY", 6}, {"FF_DECORATIVE", 0x50},       {"DT_END_ELLIPSIS", 0x8000},
      {"DT_PATH_ELLIPSIS", 0x4000},     {"TPM_RETURNCMD", 0x100},      {"TPM_NONOTIFY", 0x80},
      {"WS_POPUP", static_cast<int>(0x80000000u)},                      {"WS_EX_PALETTEWINDOW", 0x188},
      {"WS_EX_CONTROLPARENT", 0x10000}, {"WS_EX_STATICEDGE", 0x20000}, {"BS_OWNERDRAW", 0xB},
      {"BS_VCENTER", 0xC00},            {"SS_REALSIZEIMAGE", 0x800},   {"ES_NUMBER", 0x2000},
      {"CBS_LOWERCASE", 0x4000},        {"LBS_NODATA", 0x2000},        {"SBS_SIZEBOXBOTTOMRIGHTALIGN", 4},
      {"RVE_OPT_BACKGROUND", 0x200000}, {"RVSB_OPT_STATICLESS", 0x100}, {"RVGUI_CENTER", 0x600},
      {"RVBDLG_FLG_ALL_MENU_BUTTONS", 0x780}, {"RVE_XFLG_USERVSCROLLBARS", 0x30}, {"RVTFM_SCANBACKGROUND", 1},
      {"RVB_OPT_STARTICONANIMATION", 0x40000000}, {"RVTVX_CUT_ITEMS", 0x200000},
      {"RVTV_DESIGN_QUARNEL", static_cast<int>(0x80000000u)},
  };
  for (const Case& c : cases) EXPECT_EQ(table.GetValue(c.name), c.value) << c.name;
}

}  // namespace
