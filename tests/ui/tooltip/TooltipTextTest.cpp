/*
 * Checks how a control's tooltip is put together from help text, shortcuts and link rows, with the
 * closing style tag depending on which parts are present. The link file is a setting that outlasts
 * a call, so both tests set it before composing.
 */
#include "ui/tooltip/TooltipText.h"

#include <gtest/gtest.h>

#include "platform/files/PathConversion.h"
#include "tests/support/TempDir.h"

namespace {

TEST(TooltipText, HelpShortcutsAndStyleTag) {
  // Without a link file no link rows can alter the expected texts.
  SetTooltipLinkFile("");
  struct Case {
    const char* help;
    const char* shortcuts;
    bool shown;
    const char* text;
    int footerLines;
  } cases[] = {
      {"", "", false, "", 0},
      {"Play", "", true, "Play</TT_STYLE INI=\"NSK\">", 0},
      {"Play", "Space", true, "Play\n<TL INI=\"SHC\">Keyboard shortcut: Space</TL></TT_STYLE INI=\"SK\">", 0},
      {"Play", "Space / P", true,
       "Play\n<TL INI=\"SHC\">Keyboard shortcut: Space\n Keyboard shortcut: P</TL></TT_STYLE INI=\"SK\">", 2},
      {"Play</TT_STYLE INI=\"X\">", "", true, "Play</TT_STYLE INI=\"X\">", 0},
  };
  // Shortcuts separated by " / " get a line each, and only then is footerLines not 0. Help that
  // already carries a style tag gets no second one.
  for (const Case& c : cases) {
    ControlTooltipText tip;
    EXPECT_EQ(ComposeControlTooltip(c.help, c.shortcuts, 500, tip), c.shown) << c.help << c.shortcuts;
    EXPECT_EQ(tip.text, CString(c.text)) << c.help << c.shortcuts;
    EXPECT_EQ(tip.footerLines, c.footerLines) << c.help << c.shortcuts;
  }
}

TEST(TooltipText, LinkRowsComeFromTheControlsSections) {
  lumira::test::TempDir folder;
  const std::string file = folder.write("Tooltip.ini",
                                        "[Ctrl1_500]\nLNK_ACTIONFLAG=1\n[Ctrl3_500]\nLNK_ACTIONFLAG=5\n"
                                        "[Ctrl5_500]\nLNK_ACTIONFLAG=3\n[Ctrl2_500x]\nLNK_ACTIONFLAG=3\n"
                                        "[Ctrl2_600]\nLNK_ACTIONFLAG=3\n");
  SetTooltipLinkFile(platform::ToDrivePath(file).c_str());
  CString text;
  // Control 500 gets links from Ctrl1 and Ctrl3 although there is no Ctrl2_500, so a gap does not
  // end the search. The section Ctrl2_500x must not count as 500.
  EXPECT_TRUE(AppendTooltipLinks(text, 500));
  EXPECT_EQ(text, CString("</TT_STATIC INI=\"NFO\"/></TT_STATIC INI=\"SEP\">\n"
                          " <GL INI=\"Ctrl1_500\">Video</GL> <GL INI=\"Ctrl3_500\">Help</GL>"));
  CString none;
  EXPECT_FALSE(AppendTooltipLinks(none, 700));
  EXPECT_TRUE(none.IsEmpty());
  ControlTooltipText tip;
  ComposeControlTooltip("Info", "", 600, tip);
  EXPECT_EQ(tip.text.Right(24), CString("</TT_STYLE INI=\"LINKED\">"));
  // The file vanishes with the temporary folder, so the setting is cleared.
  SetTooltipLinkFile("");
}

}  // namespace
