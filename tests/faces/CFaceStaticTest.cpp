// The face picture control drawn off-screen: the frames of the selected
// and the other faces, where a face's label goes, the box list's order and
// selection, and the drag that starts a rubber band.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <vector>

#include "faces/dialogs/CFaceStatic.h"
#include "platform/base/ResourceStrings.h"
#include "platform/display/Display.h"
#include "platform/gdi/Gdi.h"
#include "platform/kernel/Modules.h"
#include "platform/mfc/CDC.h"
#include "platform/mfc/CWnd.h"
#include "platform/user/Controls.h"
#include "platform/user/User.h"
#include "tests/support/TempDir.h"

namespace {

// Side of the square control and of the memory picture it is painted into. A picture of 100 x 100
// leaves a margin of 50 on each side.
constexpr int kSide = 200;

// A grey bottom-up 24-bit picture of w × h.
std::shared_ptr<BITMAPINFOHEADER> GreyPicture(int w, int h) {
  // Rows of a DIB are padded to a multiple of four bytes: a width of 101 needs 303 bytes and takes
  // 304.
  const int stride = (w * 3 + 3) & ~3;
  // Header and pixels share one block, as a packed DIB requires, and calloc leaves the header
  // fields not set below at zero.
  auto* dib = static_cast<BITMAPINFOHEADER*>(std::calloc(1, sizeof(BITMAPINFOHEADER) + stride * h));
  dib->biSize = sizeof(BITMAPINFOHEADER);
  dib->biWidth = w;
  dib->biHeight = h;
  dib->biPlanes = 1;
  dib->biBitCount = 24;
  // A 24-bit picture has no colour table, so the pixels start right behind the header. Filling
  // with 0x80 sets all three channels, which reads back as RGB(128, 128, 128).
  std::memset(reinterpret_cast<unsigned char*>(dib) + dib->biSize, 0x80, static_cast<size_t>(stride) * h);
  // The block comes from calloc, so the pointer needs free as its deleter instead of the default
  // delete.
  return std::shared_ptr<BITMAPINFOHEADER>(dib, [](BITMAPINFOHEADER* p) { std::free(p); });
}

// Gives the same name for every box. An empty name means the face has no caption, and the
// suggestion flag stays false, so a name counts as confirmed.
class Captions : public IFaceCaptionSource {
 public:
  bool GetFaceCaption(const RECT&, CString& text, bool& suggestion) override {
    text = name;
    suggestion = false;
    return !name.IsEmpty();
  }
  CString name;
};

class Owner : public CWnd {
 public:
  // A popup that is never made visible; it only serves as the parent the child controls need.
  Owner() { CreateEx(0, AfxRegisterWndClass(0), "owner", WS_POPUP, 0, 0, 400, 400, nullptr, nullptr); }
  ~Owner() override { DestroyWindow(); }
};

class CFaceStaticTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Comes before the first window is created, since the windows need a running display.
    lumira::display::StartDisplay(lumira::display::DisplayKind::Headless);
    owner = std::make_unique<Owner>();
    ASSERT_TRUE(picture.Create("", WS_CHILD | WS_VISIBLE, RECT{0, 0, kSide, kSide}, owner.get(), 6097));
    picture.SetCaptionSource(&captions);
    // Blue occurs neither in the grey photo nor in the frames, so a margin pixel cannot be
    // mistaken for either.
    picture.SetBackgroundColour(RGB(0, 0, 255));
  }
  // Undoes SetUp in reverse: the child control, then its parent, then the display both depend on.
  void TearDown() override {
    picture.DestroyWindow();
    owner.reset();
    lumira::display::StopDisplay();
  }
  // Paints the control into a memory picture and keeps its pixels.
  void Paint() {
    HDC screen = ::GetDC(picture.m_hWnd);
    HDC memory = ::CreateCompatibleDC(screen);
    HBITMAP bitmap = ::CreateCompatibleBitmap(screen, kSide, kSide);
    // The previous bitmap is kept and selected back at the end, because a bitmap still selected
    // into a device context cannot be deleted.
    HGDIOBJ old = ::SelectObject(memory, bitmap);
    CDC dc;
    dc.Attach(memory);
    // Draws directly into the memory context, so no paint message has to arrive and the result is
    // complete on return.
    picture.DrawContent(&dc);
    pixels.assign(kSide * kSide, 0);
    // The colours are copied out because the bitmap is deleted before the test looks at them
    // through At.
    for (int y = 0; y < kSide; ++y)
      for (int x = 0; x < kSide; ++x) pixels[y * kSide + x] = ::GetPixel(memory, x, y);
    // Without this the CDC would delete the context in its destructor, after DeleteDC below has
    // already done so.
    dc.Detach();
    ::SelectObject(memory, old);
    ::DeleteObject(bitmap);
    ::DeleteDC(memory);
    ::ReleaseDC(picture.m_hWnd, screen);
  }
  // Client coordinates from 0 to kSide - 1, valid only after Paint; there is no range check.
  COLORREF At(int x, int y) const { return pixels[y * kSide + x]; }

  std::unique_ptr<Owner> owner;
  CFaceStatic picture;
  Captions captions;
  std::vector<COLORREF> pixels;
};

// A 100 × 100 photo in a 200 × 200 control is shown at its size, centred:
// picture (x, y) is client (x + 50, y + 50).
TEST_F(CFaceStaticTest, TheSelectedFaceIsFramedYellowRedYellowTheOthersBlackWhiteBlack) {
  picture.ShowPicture(GreyPicture(100, 100), SIZE{100, 100});
  picture.AddFaceBox(RECT{10, 10, 40, 40});
  picture.AddFaceBox(RECT{60, 10, 90, 40});
  ASSERT_EQ(picture.GetSelectedBox().left, 10) << "the first box added is selected";
  Paint();
  // The first box starts at picture x = 10, which is client 60, so its three one-pixel frames lie
  // at 60, 61 and 62 and the photo shows from 63. The second starts at 60, client 110. Row 75
  // crosses both boxes at half height, away from the corners.
  const struct {
    int x, y;
    COLORREF colour;
    const char* what;
  } rows[] = {
      {60, 75, RGB(255, 255, 0), "selected: outer frame"},
      {61, 75, RGB(255, 0, 0), "selected: middle frame"},
      {62, 75, RGB(255, 255, 0), "selected: inner frame"},
      {63, 75, RGB(128, 128, 128), "selected: the photo inside"},
      {110, 75, RGB(0, 0, 0), "other: outer frame"},
      {111, 75, RGB(255, 255, 255), "other: middle frame"},
      {112, 75, RGB(0, 0, 0), "other: inner frame"},
      {20, 20, RGB(0, 0, 255), "the margin has the background colour"},
  };
  for (const auto& row : rows) EXPECT_EQ(At(row.x, row.y), row.colour) << row.what;

  // The box is named by its rectangle, in picture coordinates. Only the middle frames are checked
  // afterwards, as red or white there already tells the two styles apart.
  picture.SelectBox(RECT{60, 10, 90, 40});
  Paint();
  EXPECT_EQ(At(61, 75), RGB(255, 255, 255)) << "the first box is no longer selected";
  EXPECT_EQ(At(111, 75), RGB(255, 0, 0)) << "the second one is";
}

TEST_F(CFaceStaticTest, AConfirmedNameIsLabelledYellowOnRedBelowTheSelectedFace) {
  picture.ShowPicture(GreyPicture(100, 100), SIZE{100, 100});
  picture.AddFaceBox(RECT{10, 10, 40, 40});
  captions.name = "Ann";
  Paint();
  // The label starts 2 pixels below the frame (client 90): white, black,
  // then red behind the text.
  EXPECT_EQ(At(62, 92), RGB(255, 255, 255));
  // Each probe lies one row deeper than the one before: 92 is the white border, 93 the black one
  // and 94 the red ground.
  EXPECT_EQ(At(63, 93), RGB(0, 0, 0));
  EXPECT_EQ(At(64, 94), RGB(255, 0, 0));
  EXPECT_TRUE(picture.HasNamedFace());
  captions.name.Empty();
  // The caption source is asked again at each call, so the answer changes without a repaint.
  EXPECT_FALSE(picture.HasNamedFace());
}

TEST_F(CFaceStaticTest, ALabelGoesBelowAboveOrInsideAndStaysInTheWindow) {
  // With 5 pixels around it, a text of 30 x 10 makes a label of 40 x 20. Below a box ending at 60
  // it runs from 62 to 82. Below one ending at 180 it would reach 202, past the window's 200, so
  // it goes above, ending 2 pixels over the box top at 98. If that would start above the window,
  // it sits inside, 2 pixels over the bottom edge.
  const SIZE text{30, 10}, window{200, 200};
  const struct {
    RECT box;
    RECT label;
    const char* what;
  } rows[] = {
      {{20, 20, 60, 60}, {20, 62, 60, 82}, "room below: 7 under the box, 5 around the text"},
      {{20, 100, 60, 180}, {20, 78, 60, 98}, "no room below: above the box"},
      {{20, 10, 60, 190}, {20, 168, 60, 188}, "room neither below nor above: inside at the bottom"},
      {{180, 20, 199, 60}, {159, 62, 199, 82}, "reaching the right edge: shifted left"},
  };
  for (const auto& row : rows) {
    const RECT r = CFaceStatic::GetLabelRect(row.box, text, window);
    EXPECT_EQ(r.left, row.label.left) << row.what;
    EXPECT_EQ(r.top, row.label.top) << row.what;
    EXPECT_EQ(r.right, row.label.right) << row.what;
    EXPECT_EQ(r.bottom, row.label.bottom) << row.what;
  }
}

TEST_F(CFaceStaticTest, BoxesKeepTheirOrderAndTheSelectionMovesOnWhenOneGoes) {
  picture.AddFaceBox(RECT{50, 10, 60, 20});
  picture.AddFaceBox(RECT{10, 30, 20, 40});
  picture.AddFaceBox(RECT{10, 5, 20, 15});
  std::vector<LONG> order;
  // Packs left and top into one number, so (10, 5) becomes 1005. This is unambiguous while the
  // tops stay below 100.
  for (const RECT& r : picture.GetBoxes()) order.push_back(r.left * 100 + r.top);
  EXPECT_EQ(order, (std::vector<LONG>{1005, 1030, 5010})) << "by left edge, then top edge";
  EXPECT_EQ(picture.GetSelectedBox().left, 50) << "the first box added stays selected";
  // Next and previous follow the sorted order and not the order of adding: the box at 50 was added
  // first but stands last.
  EXPECT_FALSE(picture.HasNextBox());
  EXPECT_TRUE(picture.HasPreviousBox());

  picture.RemoveFaceBox(RECT{50, 10, 60, 20});
  EXPECT_EQ(picture.GetSelectedBox().top, 30) << "the last box gone: the one before it";
  picture.RemoveFaceBox(RECT{1, 1, 2, 2});
  EXPECT_EQ(picture.GetBoxes().size(), 2u) << "a box not in the list changes nothing";
  picture.RemoveFaceBox(RECT{10, 30, 20, 40});
  // At this point it is the only box, whichever one was selected before, so removing it leaves
  // nothing to move on to.
  picture.RemoveFaceBox(RECT{10, 5, 20, 15});
  const RECT none = picture.GetSelectedBox();
  EXPECT_TRUE(::IsRectEmpty(&none) != FALSE) << "the only box gone: no selection";
}

// The zoom view of the manual face asks for the left and right eye under
// the program's eye marker, for the mouth under the mouth marker, and
// shows the arrow once all three are set.
TEST_F(CFaceStaticTest, TheZoomViewShowsTheMarkerOfThePointItWaitsFor) {
  lumira::test::TempDir folder;
  // The string path belongs to a shared instance, so the old one is kept and put back at the end
  // for later tests.
  const std::string oldStrings = ResourceStrings::Instance().GetPath();
  ResourceStrings::Instance().SetPath(folder.file("strings.txt"));
  // The markers are saved by number in a "cursors" folder beside the path just set, and the check
  // on the loaded cursor below fails if they are not found there.
  std::filesystem::create_directories(folder.path() / "cursors");
  for (WORD id : {CFaceStatic::kEyeCursor, CFaceStatic::kMouthCursor}) {
    BITMAPINFO info{};
    // The negative height makes the 32 x 32 picture top-down. Its pixels are never filled in,
    // since the test compares cursor handles and not shapes.
    info.bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), 32, -32, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HBITMAP shape = ::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    ASSERT_TRUE(SaveBitmapToPng(shape, folder.file("cursors/" + std::to_string(id) + ".png").c_str(), TRUE));
    ::DeleteObject(shape);
  }
  picture.ShowPicture(GreyPicture(100, 100), SIZE{100, 100});
  CFaceStatic zoom;
  ASSERT_TRUE(zoom.Create("", WS_CHILD | WS_VISIBLE, RECT{0, 0, kSide, kSide}, owner.get(), 6098));
  zoom.ShowZoom(picture, RECT{0, 0, 100, 100});
  // Comparing handles works because LoadCursor gives the same handle each time for the same
  // resource of a module.
  const auto program = [](WORD id) { return ::LoadCursor(::GetModuleHandle(nullptr), MAKEINTRESOURCE(id)); };
  // The rows build on each other: each adds one point to those already set. The second pair of
  // coordinates is twice the first, the scale of a 100 pixel picture in a 200 pixel control.
  const struct {
    TFaceOrganPoint added;
    HCURSOR expected;
    const char* what;
  } rows[] = {
      {{}, program(CFaceStatic::kEyeCursor), "no point yet: an eye"},
      {{30, 40, 60, 80}, program(CFaceStatic::kEyeCursor), "one eye set: the other eye"},
      {{70, 40, 140, 80}, program(CFaceStatic::kMouthCursor), "both eyes set: the mouth"},
      {{50, 80, 100, 160}, ::LoadCursor(nullptr, IDC_ARROW), "all three set: the arrow"},
  };
  // If the markers failed to load, the expected cursor would be null and would match the null set
  // before each message, so the loop would prove nothing. The two markers must also differ, or the
  // step from eye to mouth would go unnoticed.
  ASSERT_TRUE(rows[0].expected);
  ASSERT_NE(rows[0].expected, rows[2].expected);
  bool first = true;
  for (const auto& row : rows) {
    // Skipped for the first row, whose empty point only fills the column; that row checks the view
    // with no points.
    if (!first) zoom.AddOrganPoint(row.added);
    first = false;
    ::SetCursor(nullptr);
    ::SendMessage(zoom.m_hWnd, WM_SETCURSOR, reinterpret_cast<WPARAM>(zoom.m_hWnd), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    // The cursor was cleared just before the message, so a match can only come from the control's
    // answer to it and not from the row before.
    EXPECT_EQ(::GetCursor(), row.expected) << row.what;
  }
  // This control is a local child of the owner window, so it goes before TearDown destroys its
  // parent.
  zoom.DestroyWindow();
  ResourceStrings::Instance().SetPath(oldStrings);
}

// The check is a static function of two points, so this test needs neither the fixture nor a
// display.
TEST(CFaceStaticDragTest, ADragStartsARectangleOnlyPastThreePixelsBothWays) {
  // Both distances must exceed 3, in either direction: (10, 4) starts a rectangle, while (10, 2)
  // and (3, 10) are too flat or too narrow.
  const struct {
    int dx, dy;
    bool starts;
  } rows[] = {{10, 2, false}, {10, 4, true}, {-10, -4, true}, {4, 10, true}, {3, 10, false}, {0, 0, false}};
  for (const auto& row : rows)
    EXPECT_EQ(CFaceStatic::StartsRubberBand(POINT{100, 100}, POINT{100 + row.dx, 100 + row.dy}), row.starts)
        << row.dx << " x " << row.dy;
}

}  // namespace
