/*
 * Builds a small bitmap byte by byte, saves it in a temporary folder, loads it as a group header
 * picture and reads back what it paints on a white off-screen surface. Each region of the bitmap
 * has its own colour, so one pixel tells which part landed where, and white means nothing was
 * drawn there. The last test leaves the picture aside and checks the label, key and size of a
 * group row.
 */
#include <gtest/gtest.h>

#include <string>

#include "browser/grouping/CGroupHeaderImage.h"
#include "browser/grouping/CYVCGroupItem.h"
#include "platform/files/PathConversion.h"
#include "platform/gdi/Gdi.h"
#include "platform/user/User.h"
#include "tests/support/TempDir.h"

namespace {

constexpr COLORREF kRed = RGB(255, 0, 0), kGreen = RGB(0, 255, 0), kBlue = RGB(0, 0, 255);
constexpr COLORREF kMagenta = RGB(255, 0, 255), kWhite = RGB(255, 255, 255);

// Low byte first, as the bitmap format wants it whatever the host's byte order: 54 becomes 36 00
// in hex.
void Put16(std::string& out, unsigned v) {
  out += static_cast<char>(v & 0xFF);
  out += static_cast<char>((v >> 8) & 0xFF);
}
void Put32(std::string& out, unsigned v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}

// A 10 x 4 picture: a red left cap of 2, a blue right cap of 2, a green
// middle whose top row is magenta.
std::string HeaderBmp() {
  const int width = 10, height = 4, stride = 32;  // 30 bytes padded to 32
  std::string bmp = "BM";
  // The pixels start at 54, after a 14-byte file header and a 40-byte info header, so the whole
  // file has 54 + 32 * 4 = 182 bytes.
  Put32(bmp, 54 + stride * height);
  Put32(bmp, 0);
  Put32(bmp, 54);
  Put32(bmp, 40);
  Put32(bmp, width);
  Put32(bmp, height);
  Put16(bmp, 1);
  Put16(bmp, 24);
  // The six zeros complete the info header: 4 + 4 + 4 + 2 + 2 bytes are already written, and 24
  // more make 40. A zero compression field means plain pixels.
  for (int i = 0; i < 6; ++i) Put32(bmp, 0);
  for (int row = height - 1; row >= 0; --row) {  // bottom-up
    std::string line;
    for (int x = 0; x < width; ++x) {
      // The caps are tested before the top row, so columns 0-1 and 8-9 stay red and blue even in
      // row 0; magenta fills only columns 2-7 there.
      const COLORREF c = x < 2 ? kRed : x >= width - 2 ? kBlue : row == 0 ? kMagenta : kGreen;
      // A 24-bit bitmap stores each pixel as blue, green, red, the reverse of the macro's argument
      // order.
      line += static_cast<char>(GetBValue(c));
      line += static_cast<char>(GetGValue(c));
      line += static_cast<char>(GetRValue(c));
    }
    line.resize(stride, '\0');
    bmp += line;
  }
  return bmp;
}

// Draws the header over a white surface and hands back its pixels' reader.
struct Surface {
  Surface() {
    screen = ::GetDC(nullptr);
    dc = ::CreateCompatibleDC(screen);
    // Made from the screen's context, because a new memory context holds a monochrome bitmap and
    // would yield another one.
    bitmap = ::CreateCompatibleBitmap(screen, 40, 8);
    old = ::SelectObject(dc, bitmap);
    RECT all{0, 0, 40, 8};
    HBRUSH white = ::CreateSolidBrush(kWhite);
    ::FillRect(dc, &all, white);
    ::DeleteObject(white);
  }
  ~Surface() {
    ::SelectObject(dc, old);
    ::DeleteObject(bitmap);
    ::DeleteDC(dc);
    ::ReleaseDC(nullptr, screen);
  }
  // GetPixel answers 0xFFFFFFFF outside the bitmap, and the mask turns that into white. Keep x
  // below 40 and y below 8, or a check for white proves nothing.
  COLORREF At(int x, int y) const { return ::GetPixel(dc, x, y) & 0xFFFFFF; }
  HDC screen, dc;
  HBITMAP bitmap;
  HGDIOBJ old;
};

TEST(CGroupHeaderImage, CapsStayAndTheMiddleStretchesWithTheKeyLettingTheRowThrough) {
  lumira::test::TempDir dir;
  const std::string path = platform::ToDrivePath(dir.write("GroupItemexplorerBG.bmp", HeaderBmp()));
  const struct {
    const char* what;
    bool keyed;
    COLORREF middleTop;
  } rows[] = {{"keyed", true, kWhite}, {"not keyed", false, kMagenta}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    CGroupHeaderImage image;
    const COLORREF key = kMagenta;
    ASSERT_TRUE(image.LoadFromPath(path.c_str(), row.keyed ? &key : nullptr, 2, 2));
    EXPECT_EQ(image.GetHeight(), 4);
    Surface surface;
    // With caps of 2 in a row 30 wide, the left cap covers x 0-1, the right cap 28-29, and the
    // picture's six middle columns fill the 26 between.
    image.Draw(surface.dc, 0, 0, 30, 100);  // taller than the picture: its own height
    EXPECT_EQ(surface.At(0, 1), kRed);
    EXPECT_EQ(surface.At(1, 3), kRed);
    EXPECT_EQ(surface.At(28, 1), kBlue);
    EXPECT_EQ(surface.At(29, 3), kBlue);
    EXPECT_EQ(surface.At(15, 2), kGreen) << "the middle is stretched";
    EXPECT_EQ(surface.At(15, 0), row.middleTop);
    EXPECT_EQ(surface.At(15, 5), kWhite) << "nothing below the picture";
    EXPECT_EQ(surface.At(31, 1), kWhite) << "nothing right of the row";
  }
}

TEST(CGroupHeaderImage, NothingIsDrawnWithoutPictureOrRoomForTheMiddle) {
  lumira::test::TempDir dir;
  const std::string path = platform::ToDrivePath(dir.write("h.bmp", HeaderBmp()));
  CGroupHeaderImage missing;
  EXPECT_FALSE(missing.LoadFromPath(platform::ToDrivePath(dir.file("none.bmp")).c_str(), nullptr, 2, 2));
  EXPECT_TRUE(missing.IsEmpty());
  // The three draws below share this surface. It has to stay white through all of them, so a stray
  // pixel from an earlier draw also fails a later check.
  Surface surface;
  missing.Draw(surface.dc, 0, 0, 30, 4);
  EXPECT_EQ(surface.At(0, 1), kWhite);

  CGroupHeaderImage image;
  ASSERT_TRUE(image.LoadFromPath(path.c_str(), nullptr, 2, 2));
  // The caps take 2 + 2 = 4, the full width of the row.
  image.Draw(surface.dc, 0, 0, 4, 4);
  EXPECT_EQ(surface.At(0, 1), kWhite) << "a row no wider than the caps";
  CGroupHeaderImage wideCaps;
  ASSERT_TRUE(wideCaps.LoadFromPath(path.c_str(), nullptr, 5, 5));
  wideCaps.Draw(surface.dc, 0, 0, 30, 4);
  EXPECT_EQ(surface.At(0, 1), kWhite) << "caps that leave no middle of the picture";
}

TEST(CYVCGroupItem, ShowsItsLabelAtTheGroupRowHeight) {
  CGroupKey key;
  key.key = 7;
  key.SetLabel("Last week");
  auto* item = new CYVCGroupItem(key);
  item->AddRef();
  EXPECT_EQ(item->GetText(), CString("Last week"));
  EXPECT_EQ(item->GetGroupKey().key, 7);
  EXPECT_EQ(item->GetItemSize().cy, 24) << "the height at start";
  // The height is static and shared by all group rows, so it is set back to 24 below; the check of
  // the starting height depends on that.
  CYVCGroupItem::SetGroupRowHeight(30);
  EXPECT_EQ(item->GetItemSize().cx, 30);
  EXPECT_EQ(item->GetFileInfo(TRUE), nullptr);
  CYVCGroupItem::SetGroupRowHeight(24);
  item->Release();
}

}  // namespace
