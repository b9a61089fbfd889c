/*
 * Checks the toolkit-wide switches, the button face colour and the default font. The switches are
 * process globals, so the test needs them untouched at its start and leaves them off.
 */
#include "skin/controls/defaults/ToolkitDefaults.h"

#include <gtest/gtest.h>

#include <cstring>

#include "platform/gdi/Gdi.h"

namespace {

TEST(ToolkitDefaults, SwitchesStartOffAndReturnTheirPreviousValue) {
  struct Case {
    const char* what;
    bool (*set)(bool);
    const BYTE* flag;
  } cases[] = {
      {"animated", &SetAnimatedControls, &g_bAnimatedControls},
      {"shaped", &SetShapedControls, &g_bShapedControls},
      {"tooltips", &SetTooltipsEnabled, &g_bTooltips},
      {"draw", &SetDrawControls, &g_bDrawControls},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(*c.flag, 0) << c.what;
    // Each setter returns the value from before the call: false on the first, true on the second.
    EXPECT_FALSE(c.set(true)) << c.what;
    EXPECT_EQ(*c.flag, 1) << c.what;
    EXPECT_TRUE(c.set(false)) << c.what;
    EXPECT_EQ(*c.flag, 0) << c.what;
  }
  EXPECT_EQ(g_btnFaceColor, GetSysColor(COLOR_BTNFACE));
}

TEST(ToolkitDefaults, DefaultFontIsArialTenAntialiased) {
  LOGFONT font;
  // Filled with a non-zero pattern, so that a field the function forgot to set would not pass as
  // 0.
  std::memset(&font, 0x55, sizeof font);
  GetDefaultLogFont(&font);
  EXPECT_STREQ(font.lfFaceName, "Arial");
  EXPECT_EQ(font.lfHeight, 10);
  EXPECT_EQ(font.lfWidth, 0);
  EXPECT_EQ(font.lfWeight, FW_NORMAL);
  EXPECT_EQ(font.lfItalic, 0);
  EXPECT_EQ(font.lfUnderline, 0);
  EXPECT_EQ(font.lfQuality, ANTIALIASED_QUALITY);
  EXPECT_EQ(font.lfCharSet, ANSI_CHARSET);
  // A null pointer is accepted and must simply do nothing.
  GetDefaultLogFont(nullptr);
}

}  // namespace
