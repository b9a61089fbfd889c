// The main window hands the skin's link pictures to every tooltip when it
// starts; a skin without them leaves the pictures the tooltips have.

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

#include "gfx/dib/CRV_DIB.h"
#include "skin/controls/tooltip/TooltipShared.h"
#include "tests/mainwnd/window/MainWindowFixture.h"
#include "ui/tooltip/ToolTipLinkBitmaps.h"

namespace {

using ToolTipLinkBitmaps = mainwnd_test::MainWindow;

TEST_F(ToolTipLinkBitmaps, TheMainWindowGivesTheTooltipsTheSkinsLinkPictures) {
  auto& shared = tooltip_shared::State();
  for (auto& sheet : shared.sheets) sheet.reset();
  Open();
  // The "more" arrow's colour in each state; the sheets are kept as
  // normal, under the mouse, pressed.
  const struct {
    int sheet;
    COLORREF arrow;
    const char* what;
  } rows[] = {
      {0, RGB(0x3d, 0x9b, 0xe9), "LnkPlain"},
      {1, RGB(0x7c, 0xc0, 0xff), "LnkMover"},
      {2, RGB(0x1d, 0x5a, 0x94), "LnkPress"},
  };
  for (const auto& row : rows) {
    const CRV_DIB* sheet = shared.sheets[row.sheet].get();
    ASSERT_NE(sheet, nullptr) << row.what;
    EXPECT_EQ(sheet->GetPixelColor(POINT{6, 8}), row.arrow) << row.what;
    EXPECT_EQ(sheet->GetPixelColor(POINT{0, 0}), RGB(255, 0, 255)) << row.what << ": magenta around";
  }

  const CRV_DIB* before = shared.sheets[0].get();
  for (const char* name : {"LnkPlain.bmp", "LnkPress.bmp", "LnkMover.bmp"})
    std::remove(dir_.file(std::string("Skins/Default/") + name).c_str());
  std::unique_ptr<CRV_DIB> missing(LoadLinkBitmap("LnkPlain", "bmp"));
  EXPECT_EQ(missing, nullptr) << "no skin file and no program bitmap";
  LoadToolTipLinkBitmaps();
  EXPECT_EQ(shared.sheets[0].get(), before) << "nothing replaces the pictures the tooltips have";
}

}  // namespace
