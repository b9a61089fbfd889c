// Icons of files, folders and stock kinds from the desktop's icon theme,
// and their ghosts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/shell/CShellIcon.h"
#include "app/shell/ShellIconCache.h"
#include "platform/files/PathConversion.h"
#include "platform/gdi/Gdi.h"
#include "platform/imaging/ImageCodecs.h"
#include "platform/user/IconTheme.h"
#include "tests/support/Prerequisite.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"

namespace {

// The icon's colour pixels, top-down 0xAARRGGBB, and its width.
std::vector<uint32_t> PixelsOf(HICON icon, int& width) {
  ICONINFO info{};
  std::vector<uint32_t> pixels;
  // A null icon gives an empty list and leaves width as it was, so callers start width at 0.
  if (!icon || !GetIconInfo(icon, &info)) return pixels;
  BITMAP bm{};
  GetObject(info.hbmColor, sizeof bm, &bm);
  width = bm.bmWidth;
  BITMAPINFO header{};
  header.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  header.bmiHeader.biWidth = bm.bmWidth;
  // A negative height asks GetDIBits for rows from the top down; a positive one would return them
  // bottom-up.
  header.bmiHeader.biHeight = -bm.bmHeight;
  header.bmiHeader.biPlanes = 1;
  header.bmiHeader.biBitCount = 32;
  pixels.resize(static_cast<size_t>(bm.bmWidth) * static_cast<size_t>(bm.bmHeight));
  HDC dc = CreateCompatibleDC(nullptr);
  GetDIBits(dc, info.hbmColor, 0, static_cast<UINT>(bm.bmHeight), pixels.data(), &header, DIB_RGB_COLORS);
  DeleteDC(dc);
  // GetIconInfo hands out copies of both bitmaps, which the caller has to delete; the icon itself
  // stays with its owner.
  DeleteObject(info.hbmColor);
  DeleteObject(info.hbmMask);
  return pixels;
}

// Reads a PNG into the same form as PixelsOf, so that the two lists compare directly. The decoder
// passes the dimensions to the callback and gets the buffer to fill. If it never calls back,
// height stays 0 and the result is empty.
std::vector<uint32_t> PngPixels(const std::string& linuxPath, int& width) {
  std::vector<uint8_t> bits;
  int height = 0, stride = 0;
  lumira::imaging::DecodePngFile(
      platform::ToDrivePath(linuxPath).c_str(),
      [&](int w, int h, int s) {
        width = w;
        height = h;
        stride = s;
        bits.resize(static_cast<size_t>(s) * static_cast<size_t>(h));
        return bits.data();
      },
      lumira::imaging::PngAlpha::Straight);
  std::vector<uint32_t> pixels;
  // The buffer holds the bottom row first, so walking from the last row to the first gives
  // top-down order.
  for (int y = height - 1; y >= 0; --y)
    for (int x = 0; x < width; ++x) {
      // Rows are stepped by stride, which may exceed width times four. Bytes lie as blue, green,
      // red, alpha: 10 20 30 FF becomes 0xFF302010.
      const uint8_t* p = bits.data() + static_cast<size_t>(y) * static_cast<size_t>(stride) + static_cast<size_t>(x) * 4;
      pixels.push_back(static_cast<uint32_t>(p[3]) << 24 | static_cast<uint32_t>(p[2]) << 16 |
                       static_cast<uint32_t>(p[1]) << 8 | p[0]);
    }
  return pixels;
}

TEST(ShellIcon, AFileIsShownWithTheThemesIconOfItsTypeAtTheAskedSize) {
  LUMIRA_REQUIRE_TOOL(!platform::FindThemeIcon("image-x-generic", 16).empty() && lumira::test::HaveProgram("identify"),
                      "adwaita-icon-theme, imagemagick");
  for (const bool large : {false, true}) {
    const int size = large ? 32 : 16;
    // The file does not exist: the extension alone decides.
    CShellIcon* icon = new CShellIcon("C:\\nowhere\\holiday.JPG", "holiday", large, false, true, false);
    icon->AddRef();
    EXPECT_EQ(icon->GetSize(), size);
    EXPECT_EQ(icon->GetDisplayName(), "holiday");
    // identify confirms that the theme's file really has the asked size, so the pixels compare
    // without any scaling in between.
    const std::string theme = platform::FindThemeIcon("image-x-generic", size);
    EXPECT_EQ(lumira::test::RunProgram({"identify", "-format", "%wx%h", theme}),
              std::to_string(size) + "x" + std::to_string(size));
    int width = 0, themeWidth = 0;
    EXPECT_EQ(PixelsOf(icon->GetIcon(), width), PngPixels(theme, themeWidth)) << "the picture icon, " << size;
    // Two empty lists would also compare equal; the width, which starts at 0, shows that an icon
    // was really read.
    EXPECT_EQ(width, size);
    icon->Release();
  }
  CShellIcon* folder = new CShellIcon("C:\\nowhere\\", nullptr, false, false, false, false);
  folder->AddRef();
  int width = 0, themeWidth = 0;
  EXPECT_EQ(PixelsOf(folder->GetIcon(), width), PngPixels(platform::FindThemeIcon("folder", 16), themeWidth));
  folder->Release();
}

TEST(ShellIcon, GhostsLightenOpaquePixelsOnly) {
  // Black, white and red opaque, half-transparent grey, and one pixel that
  // the mask leaves out.
  const uint32_t pixels[5] = {0xFF000000, 0xFFFFFFFF, 0xFFFF0000, 0x80404040, 0x00000000};
  // Mask bits run from the highest down, so 0x08 sets the fifth pixel only. CreateBitmap expects
  // rows padded to 16 bits, hence the second byte.
  const BYTE mask[2] = {0x08, 0};
  HBITMAP colour = CreateBitmap(5, 1, 1, 32, pixels);
  HBITMAP monochrome = CreateBitmap(5, 1, 1, 1, mask);
  ICONINFO info{TRUE, 0, 0, monochrome, colour};
  HICON icon = CreateIconIndirect(&info);
  DeleteObject(colour);
  DeleteObject(monochrome);
  HICON ghost = CShellIcon::MakeGhostIcon(icon);
  int width = 0;
  // The values fit half of each colour channel plus 0x7F: 0x00 becomes 0x7F, 0xFF becomes 0xFE and
  // 0x40 becomes 0x9F. Alpha is kept, as 0x80 in the fourth pixel shows, and the masked pixel
  // stays zero.
  const std::vector<uint32_t> expected{0xFF7F7F7F, 0xFFFEFEFE, 0xFFFE7F7F, 0x809F9F9F, 0x00000000};
  EXPECT_EQ(PixelsOf(ghost, width), expected);
  EXPECT_EQ(CShellIcon::MakeGhostIcon(nullptr), nullptr);
  DestroyIcon(icon);
  DestroyIcon(ghost);
}

TEST(ShellIcon, StockKinds) {
  LUMIRA_REQUIRE_TOOL(!platform::FindThemeIcon("network-server", 32).empty(), "adwaita-icon-theme");
  // Size 0 stands for a kind without an icon: the object is still created, but GetIcon returns
  // null.
  const struct {
    int kind;
    bool ghosted;
    int size;
  } cases[] = {
      {33, false, 16},  // no icon for shell number 85: number 9 instead
      {34, true, 16},   // a ghost keeps the size
      {1, false, 32},   // the program folder, large
      {67, false, 0},   // beyond the kinds
      {5, false, 0},    // the program's strip is not installed in the tests
  };
  for (const auto& c : cases) {
    CShellIcon* icon = new CShellIcon(c.kind, c.ghosted);
    icon->AddRef();
    EXPECT_EQ(icon->GetSize(), c.size) << c.kind;
    EXPECT_EQ(icon->GetIcon() != nullptr, c.size != 0) << c.kind;
    icon->Release();
  }
}

}  // namespace

namespace {

// How many references an icon holds now.
ULONG References(CShellIcon* icon) {
  // Release returns the count that is left, so the pair reads it without changing it. The caller
  // must hold a reference, or this Release would be the last one.
  icon->AddRef();
  return icon->Release();
}

TEST(ShellIconCache, FileIconsAreSharedByExtensionAndFlags) {
  CShellIcon* a = GetShellIconForPath("C:\\x\\one.jpg", false, false, false);
  CShellIcon* b = GetShellIconForPath("C:\\y\\two.jpg", false, false, false);
  CShellIcon* upper = GetShellIconForPath("C:\\y\\THREE.JPG", false, false, false);
  CShellIcon* large = GetShellIconForPath("C:\\x\\one.jpg", true, false, false);
  CShellIcon* ghost = GetShellIconForPath("C:\\x\\one.jpg", false, false, true);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a, b) << "one icon per extension";
  EXPECT_EQ(a, upper) << "extensions compare without case";
  EXPECT_NE(a, large);
  EXPECT_NE(a, ghost);
  EXPECT_EQ(References(a), 4u) << "the cache's and the three callers'";

  CShellIcon* folder = GetShellIconForPath("C:\\x\\folder", false, false, false);
  CShellIcon* stock = GetStockShellIcon(0, false);
  EXPECT_EQ(folder, stock) << "a path without extension shows the stock folder";
  CShellIcon* root1 = GetShellIconForPath("C:", false, false, false);
  CShellIcon* root2 = GetShellIconForPath("C:\\", false, false, false);
  EXPECT_NE(root1, root2) << "drive roots are made each time";
  // The single reference is the caller's: the cache keeps none to a drive root.
  EXPECT_EQ(References(root1), 1u);
  // An unknown kind gives no object at all here, unlike the constructor, which makes one of size
  // 0.
  EXPECT_EQ(GetStockShellIcon(67, false), nullptr);
  EXPECT_EQ(GetShellIconForPath(nullptr, false, false, false), nullptr);

  ClearShellIconCaches();
  EXPECT_EQ(References(a), 3u) << "the cache let go";
  // One Release for each successful call above, not for each object: a, b and upper are the same
  // icon and take its count from 3 to 0.
  for (CShellIcon* icon : {a, b, upper, large, ghost, folder, stock, root1, root2}) icon->Release();
}

}  // namespace
