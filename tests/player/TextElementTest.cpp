// Text elements rendered on the headless display at 640 × 480: the page
// of a plain and a rich text element in the font the presentation carries
// equals its checked-in frame (LUMIRA_UPDATE_GOLDEN writes it anew), and
// the text is where its boxes are, in its colours, wrapped.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "glimview/GlimviewProgram.h"
#include "platform/display/Display.h"
#include "platform/files/PathConversion.h"
#include "platform/imaging/ImageCodecs.h"
#include "player/FontRegistry.h"
#include "player/PageDisplay.h"
#include "player/Player.h"
#include "player/PresentationInput.h"
#include "player/RasterEngine.h"
#include "tests/player/PlayerTestFiles.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"

namespace {

// Edge pixels may round differently where another FreeType or compiler
// decodes the same outlines; whole glyphs may not.
constexpr int kEdgePixelsAllowed = 40;

struct Ink {
  int pixels = 0;
  int red = 0;
  int darkBlue = 0;
  int bands = 0;  // runs of rows with ink, separated by empty rows
};

Ink InkIn(const FrameSurface* surface, int x0, int y0, int x1, int y1) {
  Ink ink;
  bool previousRow = false;
  for (int y = y0; y < y1; ++y) {
    bool row = false;
    for (int x = x0; x < x1; ++x) {
      const DWORD c = ReadPixel(surface, x, y) & 0xFFFFFF;
      if (c == 0xFFFFFF) continue;
      row = true;
      ++ink.pixels;
      const int r = static_cast<int>(c >> 16), g = static_cast<int>((c >> 8) & 255), b = static_cast<int>(c & 255);
      if (r > 150 && g < 60 && b < 60) ++ink.red;
      if (r < 40 && g < 60 && b > 100) ++ink.darkBlue;
    }
    if (row && !previousRow) ++ink.bands;
    previousRow = row;
  }
  return ink;
}

TEST(TextElementTest, TextPageRendersInItsBoxesAndAsTheCheckedInFrame) {
  lumira::test::TempDir dir;
  const std::string show = player_test::WriteTextShow(dir.path().string());
  if (show.empty()) GTEST_SKIP() << "DejaVu Sans missing";
  lumira::display::StartDisplay(lumira::display::DisplayKind::Headless);
  StartPlayerServices();
  ASSERT_TRUE(RegisterPlayerClass());
  ASSERT_TRUE(OpenPresentation(kSourceFile, platform::ToDrivePath(show)));
  Player* player = CurrentPlayer();
  ASSERT_EQ(player->surface->frameRect.width, 640);
  ASSERT_EQ(player->surface->frameRect.height, 480);
  std::string path;
  FontSourceInfo info;
  ASSERT_TRUE(PlayerFonts().FindFont("DejaVu Sans", &path, &info));
  EXPECT_EQ(info.sourceKind, kFontEmbedded) << "the presentation's own font draws its text";
  SetTargetPage(player, "Text");
  ASSERT_EQ(ShowCurrentPage(player, 0, 0), 1);
  const FrameSurface* frame = player->surface.get();

  const Ink title = InkIn(frame, 32, 24, 608, 84);
  EXPECT_GT(title.pixels, 400);
  EXPECT_GT(title.darkBlue, 200) << "the plain text keeps its colour";
  EXPECT_EQ(title.bands, 1);
  const Ink rich = InkIn(frame, 32, 110, 412, 450);
  EXPECT_GT(rich.red, 300) << "the red run";
  EXPECT_GE(rich.bands, 3) << "a 48 pt line and a paragraph wrapped onto two lines";
  const Ink outside = InkIn(frame, 420, 110, 640, 480);
  EXPECT_EQ(outside.pixels, 0) << "nothing is drawn outside the boxes";

  const bool update = std::getenv("LUMIRA_UPDATE_GOLDEN") != nullptr;
  const std::string golden = std::string(GOLDEN_FRAMES) + "/Text.png";
  const std::string made = update ? golden : dir.file("Text.png");
  ASSERT_TRUE(lumira::imaging::EncodePngFile(made.c_str(), frame->bits, 640, 480, false, false));
  if (!update) {
    int code = -1;
    const std::string difference =
        lumira::test::RunProgram({"compare", "-metric", "AE", made, golden, dir.file("Text-diff.png")}, &code, true);
    EXPECT_LE(std::atoi(difference.c_str()), kEdgePixelsAllowed) << difference << " pixels differ";
  }
  ClosePresentation();
  EndPlayerServices();
  lumira::display::StopDisplay();
}

}  // namespace
