// The picture button: the picture sits in the middle of the background
// bitmap; selected, the face moves one pixel down and right under a grey
// line along the left and top edges.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/base/ResourceStrings.h"
#include "platform/gdi/Gdi.h"
#include "platform/user/Controls.h"
#include "platform/user/User.h"
#include "tests/support/TempDir.h"
#include "ui/controls/CDDBButton.h"

namespace {

constexpr UINT kPicture = 900;
constexpr COLORREF kBack = RGB(0, 0, 200);
constexpr COLORREF kFront = RGB(220, 0, 0);
constexpr COLORREF kPaper = RGB(255, 255, 255);

// A one-colour 32-bit DIB section of that size.
HBITMAP Filled(int width, int height, COLORREF colour, uint32_t** pixels = nullptr) {
  BITMAPINFO info{};
  // The negative height makes the rows run from the top down, and at 32 bits a pixel a row needs
  // no padding, so width * height values fill the whole section.
  info.bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  auto* out = static_cast<uint32_t*>(bits);
  // A COLORREF keeps red in its low byte and the DIB keeps blue there, so the channels change
  // places: RGB(220, 0, 0), which is 0x0000DC, becomes 0xFFDC0000 with the top byte set to opaque.
  const uint32_t value = 0xFF000000u | (static_cast<uint32_t>(GetRValue(colour)) << 16) |
                         (static_cast<uint32_t>(GetGValue(colour)) << 8) | GetBValue(colour);
  for (int i = 0; i < width * height; ++i) out[i] = value;
  // The pixels belong to the bitmap, so the pointer handed out is valid only until the bitmap is
  // deleted.
  if (pixels) *pixels = out;
  return bitmap;
}

// ASSERT_TRUE returns from the function it stands in, which is why this helper has to return void.
void WritePicture(const std::string& path, int width, int height, COLORREF colour) {
  HBITMAP bitmap = Filled(width, height, colour);
  ASSERT_TRUE(SaveBitmapToPng(bitmap, path.c_str(), FALSE));
  DeleteObject(bitmap);
}

class DDBButtonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The string resources are one instance shared by the whole process, so the old path is kept
    // here and put back in TearDown; otherwise later tests would look in a deleted folder.
    oldStrings_ = ResourceStrings::Instance().GetPath();
    ResourceStrings::Instance().SetPath(folder_.file("strings.txt"));
    std::filesystem::create_directories(folder_.path() / "bitmaps");
    // A 20 x 10 background and a 4 x 2 picture: the picture lies at 8..11
    // across and 4..5 down.
    WritePicture(folder_.file("bitmaps/283.png"), 20, 10, kBack);
    // The file name carries the number kPicture asks for. The corner comes from (20 - 4) / 2 = 8
    // and (10 - 2) / 2 = 4.
    WritePicture(folder_.file("bitmaps/900.png"), 4, 2, kFront);
    ASSERT_TRUE(parent_.CreateEx(0, AfxRegisterWndClass(0), "parent", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr));
    ASSERT_TRUE(button_.Create("", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, RECT{0, 0, 20, 10}, &parent_, 5));
  }
  void TearDown() override {
    // The button goes before its parent, because destroying a window destroys its children with
    // it.
    button_.DestroyWindow();
    parent_.DestroyWindow();
    ResourceStrings::Instance().SetPath(oldStrings_);
  }

  // Draws the button into a white 24 x 14 surface; the pixel at (x, y).
  struct Drawn {
    HDC dc = nullptr;
    HBITMAP bitmap = nullptr;
    HGDIOBJ previous = nullptr;
    COLORREF At(int x, int y) const { return GetPixel(dc, x, y) & 0xFFFFFF; }
    // The bitmap has to be selected out of the DC before it is deleted, since GDI does not delete
    // a bitmap that is still selected.
    ~Drawn() {
      SelectObject(dc, previous);
      DeleteObject(bitmap);
      DeleteDC(dc);
    }
  };
  // Hands DrawItem a filled-in request directly, so no paint message or visible window takes part.
  // Each Drawn serves for one call, since a second would overwrite the handles its destructor has
  // to free.
  void Draw(Drawn& drawn, UINT action, UINT state) {
    drawn.dc = CreateCompatibleDC(nullptr);
    // The surface starts white, a colour in neither picture, so a pixel still white was not drawn
    // on.
    drawn.bitmap = Filled(24, 14, kPaper);
    drawn.previous = SelectObject(drawn.dc, drawn.bitmap);
    DRAWITEMSTRUCT item{};
    item.CtlType = ODT_BUTTON;
    item.CtlID = 5;
    item.itemAction = action;
    item.itemState = state;
    item.hwndItem = button_.m_hWnd;
    item.hDC = drawn.dc;
    item.rcItem = RECT{0, 0, 20, 10};
    button_.DrawItem(&item);
  }

  lumira::test::TempDir folder_;
  std::string oldStrings_;
  CWnd parent_;
  CDDBButton button_;
};

// Selection moves the picture's corners from (8, 4) and (11, 5) to (9, 5) and (12, 6), so (8, 4)
// turns to background. In the focus case every probed pixel has to stay white.
TEST_F(DDBButtonTest, ThePictureSitsInTheMiddleAndMovesWhenSelected) {
  ASSERT_TRUE(button_.LoadBitmaps(kPicture));
  const COLORREF grey = RGB(128, 128, 128);
  const struct {
    const char* what;
    UINT action;
    UINT state;
    struct {
      int x, y;
      COLORREF colour;
    } pixels[5];
  } cases[] = {
      {"drawn whole",
       ODA_DRAWENTIRE,
       0,
       {{8, 4, kFront}, {11, 5, kFront}, {12, 5, kBack}, {0, 0, kBack}, {19, 9, kBack}}},
      {"selected",
       ODA_SELECT,
       ODS_SELECTED,
       {{9, 5, kFront}, {12, 6, kFront}, {8, 4, kBack}, {0, 0, grey}, {17, 0, grey}}},
      {"a focus change only",
       ODA_FOCUS,
       0,
       {{8, 4, kPaper}, {0, 0, kPaper}, {12, 5, kPaper}, {1, 1, kPaper}, {19, 9, kPaper}}},
  };
  for (const auto& c : cases) {
    // A new surface for each case keeps the pixels of one drawing from satisfying the checks of
    // the next.
    Drawn drawn;
    Draw(drawn, c.action, c.state);
    for (const auto& p : c.pixels) EXPECT_EQ(drawn.At(p.x, p.y), p.colour) << c.what << " at " << p.x << "," << p.y;
  }
}

// Number 901 has no file. The background file does exist, yet it must not be drawn alone, so the
// corner stays white.
TEST_F(DDBButtonTest, AMissingPictureLeavesNothingToDraw) {
  EXPECT_FALSE(button_.LoadBitmaps(kPicture + 1));
  Drawn drawn;
  Draw(drawn, ODA_DRAWENTIRE, 0);
  EXPECT_EQ(drawn.At(0, 0), kPaper);
  EXPECT_TRUE(button_.LoadBitmaps(kPicture)) << "loaded again over the failed load";
}

TEST_F(DDBButtonTest, WithItsPicturesTheButtonIsOwnerDrawnAndWithoutThemItShowsItsText) {
  // Reads the style from the live window. The button type is a value in the low bits and not a set
  // of flags, and BS_PUSHBUTTON is 0, so it has to be masked and compared whole.
  const auto type = [this] { return static_cast<UINT>(::GetWindowLong(button_.m_hWnd, GWL_STYLE)) & BS_TYPEMASK; };
  EXPECT_TRUE(button_.ShowPictureOrText(kPicture));
  EXPECT_EQ(type(), static_cast<UINT>(BS_OWNERDRAW));
  EXPECT_FALSE(button_.ShowPictureOrText(kPicture + 1));
  EXPECT_EQ(type(), static_cast<UINT>(BS_PUSHBUTTON)) << "a missing picture gives the text back";
  EXPECT_TRUE(button_.ShowPictureOrText(kPicture));
  EXPECT_EQ(type(), static_cast<UINT>(BS_OWNERDRAW));
}

}  // namespace
