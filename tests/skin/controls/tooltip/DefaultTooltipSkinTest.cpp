// The tooltip look that scripts/resources/make-tooltip-skin draws, read by a real tip:
// styles, a graphic link cut from the link sheets, a static image, a link
// font, and the whole tip painted.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "platform/display/Display.h"
#include "platform/files/PathConversion.h"
#include "platform/mfc/Mfc.h"
#include "platform/user/User.h"
#include "skin/controls/tooltip/CRV_ToolTip.h"
#include "tests/skin/controls/support/RecordingWindow.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"

namespace {

// Finds the link sheets in the made skin rather than beside the test.
class SkinFolderTip : public CRV_ToolTip {
 public:
  explicit SkinFolderTip(std::string folder) : m_folder(std::move(folder)) {}
  // Two of the names passed in are ignored; the path is built from the folder, the picture's name
  // and its extension, cut to the given buffer size.
  void AdjustLinkBitmapPath(char* path, int size, const char*, const char*, const char* name, const char* extension,
                            int sheet) override {
    std::snprintf(path, static_cast<size_t>(size), "%s\\bitmaps\\%s.%s", m_folder.c_str(), name, extension);
    sheets += sheet;
  }
  // Sum of the sheet numbers asked for, which shows repeated or missing requests.
  int sheets = 0;

 private:
  std::string m_folder;
};

TEST(DefaultTooltipSkinTest, MadeSkinGivesStylesLinksStaticsAndPaints) {
  if (!lumira::test::HaveProgram("convert")) GTEST_SKIP() << "ImageMagick is missing";
  lumira::test::TempDir dir;
  int exitCode = -1;
  lumira::test::RunProgram({"bash", LUMIRA_MAKE_TOOLTIP_SKIN, dir.path().string()}, &exitCode);
  // A failed script ends the test here, before the display is started, so nothing has to be
  // stopped.
  ASSERT_EQ(exitCode, 0);
  const std::string folder = platform::ToDrivePath(dir.path().string());

  lumira::display::StartDisplay(lumira::display::DisplayKind::Headless);
  {
    // The block makes the tip and the owner end before StopDisplay.
    skin_controls_test::RecordingWindow owner;
    ASSERT_TRUE(owner.Make(300, 200));
    SkinFolderTip tip(folder);
    ASSERT_TRUE(tip.Create(&owner, CS_DROPSHADOW, nullptr));
    // Mixed case on purpose: the lookup folds it.
    CRV_ToolTip::SetSettingsFile((folder + "\\bitmaps\\default\\SURFACE.INI").c_str());
    tip.SetDefaultStyle("Default", nullptr);
    EXPECT_EQ(tip.GetTemplate().borderWidth, 1);
    EXPECT_EQ(tip.GetTemplate().forcedWidth, 360);
    EXPECT_EQ(g_ttDefaultColors[5], RGB(255, 255, 225));

    ASSERT_TRUE(tip.UpdateTipText("</TT_STATIC INI=\"INFO\"></TT_STYLE INI=\"LINKED\">Header\n"
                                  "<GL INI=\"MORE\"></GL> and <TL INI=\"HELP\">help</TL>",
                                  0, nullptr));
    const tagsTTTool& tool = *tip.FindTool(0);
    // Each link is stored as one character holding its position counted from 1, so links[0] is
    // \x01 and links[1] is \x02. The static and style tags leave nothing in the text.
    EXPECT_EQ(tool.text, "Header\n\x01 and \x02");
    // One request each for sheets 1, 2 and 3 gives 6; loading any of them again would raise the
    // sum.
    EXPECT_EQ(tip.sheets, 1 + 2 + 3);
    ASSERT_EQ(tool.links.size(), 2u);
    ASSERT_TRUE(tool.links[0].graphic);
    EXPECT_EQ(tool.links[0].normal->GetWidth(), 16);
    // The middle of the 16 pixel picture is compared, and the normal and hover pictures differ
    // there, so swapped sheets would be noticed.
    EXPECT_EQ(tool.links[0].normal->GetPixelColor(POINT{8, 8}), RGB(0x28, 0x28, 0xc8));
    EXPECT_EQ(tool.links[0].hover->GetPixelColor(POINT{8, 8}), RGB(0x64, 0x64, 0xff));
    EXPECT_EQ(tool.links[0].actionText, "more");
    EXPECT_EQ(tool.links[1].font, 1);  // the tip's own font is entry 0
    EXPECT_EQ(tip.GetFontCount(), 2);
    ASSERT_EQ(tool.statics.size(), 1u);
    EXPECT_EQ(tool.statics[0].image->GetWidth(), 16);
    // The line break after the style tag's first word ends the header, leaving the links in the
    // body.
    EXPECT_EQ(tool.header.lines, 1);
    EXPECT_EQ(tool.style, 1);

    POINT at{40, 40};
    ASSERT_TRUE(tip.Show(0, &at, 0));
    // Painting comes before the last checks because it gives the links their rectangles.
    tip.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    EXPECT_TRUE(tip.GetFlags() & TT_MULTILINE);
    EXPECT_EQ(tip.GetContentOffset().x, 4);  // half the rounding
    // The tool is looked up again after Show, and a right edge beyond the left one proves that the
    // text link was laid out.
    EXPECT_GT(tip.FindTool(0)->links[1].rect.right, tip.FindTool(0)->links[1].rect.left);
    owner.DestroyWindow();
  }
  lumira::display::StopDisplay();
}

}  // namespace
