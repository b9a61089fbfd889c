// The player's own icon and hand cursor, and the icon the player's and the
// packager's windows give the desktop.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "programs/glimview/GlimviewProgram.h"
#include "platform/display/Display.h"
#include "platform/display/IconPicture.h"
#include "platform/gdi/Gdi.h"
#include "platform/user/ScreenComposer.h"
#include "platform/user/User.h"
#include "programs/player/PlayerSystem.h"

namespace {

// An icon or cursor unpacked for the checks. Of info only fIcon and the hot spot may be used
// afterwards, because PictureOf deletes its bitmaps.
struct Picture {
  ICONINFO info{};
  std::vector<uint32_t> pixels;
  int width = 0, height = 0;
  // Pixels lie row by row from the top, as 0xAARRGGBB. The range is not checked, so the
  // coordinates must lie inside a picture that was really loaded.
  uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

// GetIconInfo hands its caller two bitmaps of their own, which must be deleted here or each call
// would leak them. A null icon gives an empty picture of width 0. The icon itself is left alone.
Picture PictureOf(HICON icon) {
  Picture picture;
  if (icon == nullptr || !GetIconInfo(icon, &picture.info)) return picture;
  picture.pixels = lumira::display::IconPicture(picture.info, &picture.width, &picture.height);
  DeleteObject(picture.info.hbmColor);
  DeleteObject(picture.info.hbmMask);
  return picture;
}

TEST(OwnPicturesTest, TheProgramIconAndTheHandAreTheOnlyOwnPictures) {
  const struct {
    UINT group;
    bool icon;
    bool cursor;
  } rows[] = {{102, true, false}, {103, false, true}, {104, true, false}, {105, false, false}, {0, false, false}};
  // Each number is asked for both kinds: 102 and 104 answer only as icons, 103 only as a cursor,
  // 105 and 0 as neither.
  for (const auto& row : rows) {
    EXPECT_EQ(LoadOwnIcon(nullptr, row.group) != nullptr, row.icon) << row.group;
    EXPECT_EQ(LoadOwnCursor(nullptr, row.group) != nullptr, row.cursor) << row.group;
  }
  // 15 and 513 lie just outside the sizes that are drawn and give an empty list; a size within
  // them gives one value per pixel, 2304 for 48.
  EXPECT_TRUE(OwnIconPicture(102, 15).empty()) << "below the least size";
  EXPECT_TRUE(OwnIconPicture(102, 513).empty()) << "above the largest";
  EXPECT_EQ(OwnIconPicture(102, 48).size(), 48u * 48u);
}

TEST(OwnPicturesTest, TheIconIsAFramedScreenWithClearCorners) {
  const Picture icon = PictureOf(LoadOwnIcon(nullptr, 102));
  ASSERT_EQ(icon.width, 32);
  ASSERT_EQ(icon.height, 32);
  EXPECT_TRUE(icon.info.fIcon);
  for (const auto& corner : {std::pair{0, 0}, std::pair{31, 0}, std::pair{0, 31}, std::pair{31, 31}})
    EXPECT_EQ(icon.At(corner.first, corner.second) >> 24, 0u) << corner.first << "," << corner.second;
  EXPECT_EQ(icon.At(3, 13), 0xFF223997u) << "the frame";
  // The mask leaves the alpha out, so only the colour is compared here, while the frame above must
  // also be opaque.
  EXPECT_EQ(icon.At(20, 19) & 0xFFFFFF, 0xF28C28u) << "the play mark";
}

TEST(OwnPicturesTest, TheHandPointsWithItsFingerTip) {
  const Picture hand = PictureOf(LoadOwnCursor(nullptr, 103));
  ASSERT_EQ(hand.width, 32);
  EXPECT_FALSE(hand.info.fIcon);
  const int x = static_cast<int>(hand.info.xHotspot), y = static_cast<int>(hand.info.yHotspot);
  EXPECT_EQ(hand.At(x, y), 0xFF000000u) << "the hot spot is the outline's tip";
  // The height stands for "nothing found yet". The outer loop ends after the first row holding a
  // pixel that is not clear, so a wholly clear picture would leave 32 and fail.
  int topmost = hand.height;
  for (int row = 0; row < hand.height && topmost == hand.height; ++row)
    for (int column = 0; column < hand.width; ++column)
      if (hand.At(column, row) >> 24) topmost = row;
  EXPECT_EQ(topmost, y) << "nothing of the hand lies above its tip";
  int white = 0, clear = 0;
  for (uint32_t p : hand.pixels) {
    // A comparison counts as 0 or 1, so the sums are numbers of pixels.
    white += p == 0xFFFFFFFFu;
    clear += (p >> 24) == 0;
  }
  EXPECT_GT(white, 100) << "a white hand in a black outline";
  EXPECT_GT(clear, 32 * 32 / 2) << "around it the pointer is clear";
}

TEST(OwnPicturesTest, WindowsShowTheirClassIconUntilTheyAreGivenOne) {
  lumira::display::StartDisplay(lumira::display::DisplayKind::Headless);
  ASSERT_TRUE(RegisterPlayerClass());
  HWND window = CreateWindowEx(0, "GLIMVIEW window class", "show", WS_POPUP, 0, 0, 64, 48, nullptr, nullptr,
                               nullptr, nullptr);
  ASSERT_NE(window, nullptr);
  HICON classIcon = lumira::user::WindowIcon(window);
  ASSERT_NE(classIcon, nullptr) << "the player's class carries its icon";
  EXPECT_EQ(PictureOf(classIcon).At(3, 13), 0xFF223997u);
  // WM_GETICON answers only for the window's own icon, while WindowIcon falls back to the class's.
  EXPECT_EQ(SendMessage(window, WM_GETICON, ICON_BIG, 0), 0) << "no icon of the window's own yet";
  HICON own = LoadOwnIcon(nullptr, 102);
  // WM_SETICON answers with the icon it replaces: nothing the first time, and the window's own
  // when it is taken back with 0.
  EXPECT_EQ(SendMessage(window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(own)), 0);
  EXPECT_EQ(lumira::user::WindowIcon(window), own) << "the window's own icon wins";
  EXPECT_EQ(reinterpret_cast<HICON>(SendMessage(window, WM_GETICON, ICON_BIG, 0)), own);
  EXPECT_EQ(reinterpret_cast<HICON>(SendMessage(window, WM_SETICON, ICON_BIG, 0)), own) << "the old one is answered";
  EXPECT_EQ(lumira::user::WindowIcon(window), classIcon) << "taken back, the class's shows again";
  // The icon was taken from the window before, so destroying it leaves no window pointing at it.
  DestroyWindow(window);
  DestroyIcon(own);
  lumira::display::StopDisplay();
}

}  // namespace
