/*
 * Checks which windows are painted, when, and over which pixels. The fixture's handler answers
 * WM_PAINT by filling the whole client area with the window's colour from colors_, and leaves it
 * to the clipping set by BeginPaint which pixels really change. A typical test changes a colour,
 * invalidates something, pumps the queue and reads with At which pixels took the new colour, while
 * the recorder tells which windows got which messages. Further tests cover shaped and keyed
 * windows, screen DCs, composing part of the screen, and drawing from a second thread.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <map>
#include <thread>
#include <vector>

#include "UserTestSupport.h"
#include "platform/base/RectFunctions.h"
#include "platform/gdi/Gdi.h"
#include "platform/user/ScreenComposer.h"
#include "platform/user/User.h"

namespace {

using lumira::test::MakeWindow;
using lumira::test::TheRecorder;

// Starts without windows. Tests make them with Build, which a loop may call again after destroying
// the last top_; the new handles then get their own entries in the maps.
class PaintTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TheRecorder() = lumira::test::Recorder{};
    TheRecorder().handler = [this](HWND window, UINT message, WPARAM, LPARAM, LRESULT& result) {
      if (message != WM_PAINT) return false;
      PAINTSTRUCT paint;
      HDC hdc = BeginPaint(window, &paint);
      // Kept in client coordinates for tests that check how much was asked to be painted.
      rcPaint_[window] = paint.rcPaint;
      RECT client;
      GetClientRect(window, &client);
      // A window with no entry gets the zero colour, black, so a colour has to be set before the
      // painting that should show it.
      HBRUSH brush = CreateSolidBrush(colors_[window]);
      FillRect(hdc, &client, brush);  // clipped to the update region
      DeleteObject(brush);
      EndPaint(window, &paint);
      result = 0;
      return true;
    };
  }
  void TearDown() override {
    // Tests that loop destroy top_ themselves, hence the check. The child goes with its parent.
    if (IsWindow(top_)) DestroyWindow(top_);
  }
  // The child covers (10, 10) to (50, 50) of the parent, so (5, 5) is a point of the parent alone
  // and (20, 20) one of the child.
  void Build(DWORD parentStyle) {
    top_ = MakeWindow(WS_POPUP | WS_VISIBLE | parentStyle, 0, 0, 100, 100);
    child_ = MakeWindow(WS_CHILD | WS_VISIBLE, 10, 10, 40, 40, top_, 1);
    colors_[top_] = RGB(255, 0, 0);
    colors_[child_] = RGB(0, 255, 0);
    // Settles the first painting, so that after the Clear the record holds only what the test
    // itself causes. Clear leaves the handler in place, and later repaints depend on it.
    lumira::test::Pump();
    TheRecorder().Clear();
  }
  COLORREF At(int x, int y) {
    auto picture = lumira::user::SnapshotWindow(top_);
    // The snapshot holds red in bits 16 to 23, while a COLORREF holds it in the low byte, so the
    // channels are taken apart and put together again.
    const uint32_t p = picture->Pixel(x, y);
    return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
  }
  HWND top_ = nullptr;
  HWND child_ = nullptr;
  std::map<HWND, COLORREF> colors_;
  std::map<HWND, RECT> rcPaint_;
};

TEST_F(PaintTest, ShowingPaintsParentThenChild) {
  Build(0);
  EXPECT_EQ(At(5, 5), RGB(255, 0, 0));
  EXPECT_EQ(At(20, 20), RGB(0, 255, 0));
  EXPECT_EQ(At(60, 60), RGB(255, 0, 0));
}

TEST_F(PaintTest, InvalidatingAChildPaintsOnlyItsUpdateRegion) {
  Build(0);
  colors_[child_] = RGB(0, 0, 255);
  // In the child's coordinates: this covers (10, 10) to (20, 20) of the parent, so the pixel at
  // (15, 15) changes and the one at (25, 25) does not.
  RECT part{0, 0, 10, 10};
  InvalidateRect(child_, &part, TRUE);
  lumira::test::Pump();
  EXPECT_TRUE(TheRecorder().MessagesOf(top_, {WM_PAINT}).empty()) << "the parent is not repainted";
  EXPECT_EQ(TheRecorder().MessagesOf(child_, {WM_PAINT}).size(), 1u);
  EXPECT_EQ(rcPaint_[child_].right, 10);
  EXPECT_EQ(At(15, 15), RGB(0, 0, 255)) << "inside the update region";
  EXPECT_EQ(At(25, 25), RGB(0, 255, 0)) << "outside it the old pixels stay";
  EXPECT_EQ(At(5, 5), RGB(255, 0, 0));
}

TEST_F(PaintTest, ParentPaintingCoversChildrenUnlessItClipsThem) {
  for (DWORD style : {DWORD{0}, WS_CLIPCHILDREN}) {
    SCOPED_TRACE(style);
    Build(style);
    colors_[top_] = RGB(255, 255, 0);
    InvalidateRect(top_, nullptr, TRUE);
    // Has to be asked before the pump, because painting empties the update region.
    const bool childInvalid = GetUpdateRect(child_, nullptr, FALSE) != FALSE;
    EXPECT_EQ(childInvalid, style == 0) << "an unclipping parent takes its children along";
    lumira::test::Pump();
    EXPECT_EQ(At(5, 5), RGB(255, 255, 0));
    EXPECT_EQ(At(20, 20), RGB(0, 255, 0)) << "the child shows after its parent painted";
    DestroyWindow(top_);
  }
}

// A change of activation (a message box over a dialog closing) and a
// scroll bar's arrows repaint the frame alone: repainting the client area
// without the children, of a parent that does not clip them, covered them
// with nothing to paint them again (a dialog lost its progress bar).
TEST_F(PaintTest, FrameRepaintsLeaveTheClientAreaAndItsChildrenAlone) {
  const struct {
    const char* what;
    std::function<void(HWND)> change;
  } rows[] = {
      {"activation", [](HWND top) { DefWindowProc(top, WM_NCACTIVATE, FALSE, 0); }},
      {"scroll bar arrows", [](HWND top) { EnableScrollBar(top, SB_VERT, ESB_DISABLE_BOTH); }},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    Build(WS_VSCROLL);
    // The new colour would show at (5, 5) if the client area were painted again, so finding the
    // old red there proves that it was not.
    colors_[top_] = RGB(255, 255, 0);
    row.change(top_);
    lumira::test::Pump();
    EXPECT_EQ(At(20, 20), RGB(0, 255, 0)) << "the child stays";
    EXPECT_EQ(At(5, 5), RGB(255, 0, 0)) << "the client area was not painted again";
    DestroyWindow(top_);
  }
}

TEST_F(PaintTest, ValidatingAndUpdateWindow) {
  Build(0);
  InvalidateRect(child_, nullptr, FALSE);
  // Takes back the whole update region, so no WM_PAINT is due when the queue is next looked at.
  ValidateRect(child_, nullptr);
  EXPECT_EQ(lumira::test::Pump(), 0);
  InvalidateRect(child_, nullptr, FALSE);
  // Called on the parent, which has nothing to update itself, yet it paints the child's pending
  // region at once.
  UpdateWindow(top_);
  EXPECT_EQ(TheRecorder().MessagesOf(child_, {WM_PAINT}).size(), 1u) << "painted without the queue";
  EXPECT_FALSE(GetUpdateRect(child_, nullptr, FALSE));
  // Asks for a WM_PAINT although nothing is invalid, which takes the child's count from one to
  // two.
  RedrawWindow(child_, nullptr, nullptr, RDW_INTERNALPAINT);
  lumira::test::Pump();
  EXPECT_EQ(TheRecorder().MessagesOf(child_, {WM_PAINT}).size(), 2u);
}

TEST_F(PaintTest, SiblingsThatClipDoNotDrawOverEachOther) {
  Build(0);
  // This window covers (30, 30) to (70, 70) and shares (30, 30) to (50, 50) with child_. That
  // makes (35, 35) the contested point and (15, 15) one that only child_ can paint.
  HWND over = MakeWindow(WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, 30, 30, 40, 40, top_, 2);
  // The window behind is the one repainted below, and it is its own WS_CLIPSIBLINGS that keeps it
  // off the sibling in front.
  SetWindowLongPtr(child_, GWL_STYLE, GetWindowLongPtr(child_, GWL_STYLE) | WS_CLIPSIBLINGS);
  SetWindowPos(over, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  colors_[over] = RGB(0, 0, 0);
  lumira::test::Pump();
  EXPECT_EQ(At(35, 35), RGB(0, 0, 0));
  colors_[child_] = RGB(255, 255, 255);
  InvalidateRect(child_, nullptr, FALSE);
  lumira::test::Pump();
  EXPECT_EQ(At(35, 35), RGB(0, 0, 0)) << "the child behind is clipped by the one in front";
  EXPECT_EQ(At(15, 15), RGB(255, 255, 255));
}

TEST_F(PaintTest, WindowRegionLimitsPaintingAndHitTesting) {
  Build(0);
  // The region belongs to the system after this call and must not be deleted here. It is in the
  // child's coordinates, so what remains is (10, 10) to (30, 30) of the parent: (20, 20) is still
  // the child and (40, 40) no longer is.
  SetWindowRgn(child_, CreateRectRgn(0, 0, 20, 20), TRUE);
  lumira::test::Pump();
  EXPECT_EQ(At(20, 20), RGB(0, 255, 0));
  EXPECT_EQ(At(40, 40), RGB(255, 0, 0)) << "the parent repainted where the child no longer is";
  EXPECT_EQ(WindowFromPoint(POINT{15, 15}), child_);
  EXPECT_EQ(WindowFromPoint(POINT{40, 40}), top_);
  // GetWindowRgn copies into a region that already exists, so an empty one is made first; this
  // copy stays the test's to delete.
  HRGN copy = CreateRectRgn(0, 0, 0, 0);
  EXPECT_NE(GetWindowRgn(child_, copy), ERROR);
  RECT box;
  GetRgnBox(copy, &box);
  EXPECT_EQ(box.right, 20);
  DeleteObject(copy);
}

}  // namespace

namespace {

// A shape with holes and a colour key together: the snapshot cuts away
// exactly the pixels the region leaves out or that carry the key, row runs
// of the region and all.
TEST_F(PaintTest, ASnapshotCutsAwayWhatTheShapeAndTheColourKeyLeaveOut) {
  struct Case {
    const char* name;
    bool keyed;
  };
  for (const Case& c : {Case{"shape", false}, Case{"shape and key", true}}) {
    SCOPED_TRACE(c.name);
    Build(0);
    const COLORREF key = RGB(0, 255, 0);  // the child's colour
    if (c.keyed) {
      // A colour key only applies to a layered window, so the style has to be set before the
      // attributes.
      SetWindowLong(top_, GWL_EXSTYLE, GetWindowLong(top_, GWL_EXSTYLE) | WS_EX_LAYERED);
      SetLayeredWindowAttributes(top_, key, 255, LWA_COLORKEY);
    }
    // An ellipse with a bar cut out of its middle: rows with one, two and no runs.
    HRGN shape = CreateEllipticRgn(0, 0, 100, 80);
    HRGN bar = CreateRectRgn(30, 20, 70, 60);
    CombineRgn(shape, shape, bar, RGN_DIFF);
    // SetWindowRgn takes shape over, so a copy is kept to compare with. That is also why bar and
    // expected are deleted at the end and shape is not.
    HRGN expected = CreateRectRgn(0, 0, 0, 0);
    CombineRgn(expected, shape, nullptr, RGN_COPY);
    SetWindowRgn(top_, shape, TRUE);
    lumira::test::Pump();
    auto picture = lumira::user::SnapshotWindow(top_);
    ASSERT_TRUE(picture);
    int wrong = 0;
    for (int y = 0; y < 100; ++y) {
      for (int x = 0; x < 100; ++x) {
        const uint32_t p = picture->Pixel(x, y);
        // The square that Build gives the child; with the key set all of it is cut away, as the
        // child is painted in exactly that colour.
        const bool inChild = x >= 10 && x < 50 && y >= 10 && y < 50;
        const bool shown = PtInRegion(expected, x, y) && !(c.keyed && inChild);
        // A shown pixel must be fully opaque, and a cut one must be zero altogether, colour
        // included; a leftover colour with zero alpha counts as wrong.
        if (shown != (p >> 24 == 0xFF) || (!shown && p != 0)) ++wrong;
      }
    }
    EXPECT_EQ(wrong, 0);
    DeleteObject(bar);
    DeleteObject(expected);
    DestroyWindow(top_);
  }
}

TEST_F(PaintTest, RedrawWindowFlagsChooseWhatIsPaintedAndWhen) {
  using Messages = std::vector<UINT>;
  struct Case {
    const char* what;
    UINT flags;
    Messages topNow, childNow;      // before the queue is looked at
    Messages topLater, childLater;  // after pumping
  } cases[] = {
      {"invalidating waits for the queue", RDW_INVALIDATE, {}, {}, {WM_PAINT}, {}},
      {"update now paints at once", RDW_INVALIDATE | RDW_UPDATENOW, {WM_PAINT}, {}, {}, {}},
      {"all children too", RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW, {WM_PAINT}, {WM_PAINT}, {}, {}},
      {"erasing now", RDW_INVALIDATE | RDW_ERASE | RDW_ERASENOW, {WM_PAINT, WM_ERASEBKGND}, {}, {}, {}},  // erased inside BeginPaint
      {"the frame", RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW, {WM_PAINT, WM_NCPAINT}, {}, {}, {}},
      {"an internal paint has nothing to update", RDW_INTERNALPAINT, {}, {}, {WM_PAINT}, {}},
  };
  const std::initializer_list<UINT> watched = {WM_PAINT, WM_ERASEBKGND, WM_NCPAINT};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // With WS_CLIPCHILDREN, invalidating the parent leaves the child alone, so the child is
    // painted only in the row that asks for RDW_ALLCHILDREN.
    Build(WS_CLIPCHILDREN);
    // Drops the rectangles of Build's own painting, so that the internal paint checked below is
    // judged by its own rectangle.
    rcPaint_.clear();
    ASSERT_TRUE(RedrawWindow(top_, nullptr, nullptr, c.flags));
    EXPECT_EQ(TheRecorder().MessagesOf(top_, watched), c.topNow);
    EXPECT_EQ(TheRecorder().MessagesOf(child_, watched), c.childNow);
    // Separates the two halves of a row: what came during RedrawWindow has been compared, and from
    // here only what the queue brings is counted.
    TheRecorder().Clear();
    lumira::test::Pump();
    EXPECT_EQ(TheRecorder().MessagesOf(top_, {WM_PAINT}), c.topLater);
    EXPECT_EQ(TheRecorder().MessagesOf(child_, {WM_PAINT}), c.childLater);
    if (c.flags == RDW_INTERNALPAINT) {
      EXPECT_TRUE(IsRectEmpty(&rcPaint_[top_]));
    }
    DestroyWindow(top_);
  }
  Build(0);
  RedrawWindow(top_, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
  RedrawWindow(top_, nullptr, nullptr, RDW_VALIDATE | RDW_ALLCHILDREN);
  lumira::test::Pump();
  EXPECT_TRUE(TheRecorder().MessagesOf(top_, {WM_PAINT}).empty()) << "validated again before the queue looked";
  EXPECT_TRUE(TheRecorder().MessagesOf(child_, {WM_PAINT}).empty());
}

}  // namespace

namespace {

// Pictures made compatible with the screen are in colour; a memory DC's
// initial bitmap is the only monochrome reference.
TEST(ScreenDC, CompatibleBitmapsOfTheScreenAreInColour) {
  // Both functions have the same signature, and a null window asks either for the whole screen.
  for (HDC (*get)(HWND) : {&GetDC, &GetWindowDC}) {
    HDC screen = get(nullptr);
    ASSERT_NE(screen, nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 8, 8);
    BITMAP info{};
    ASSERT_EQ(GetObject(bitmap, sizeof info, &info), static_cast<int>(sizeof info));
    EXPECT_EQ(info.bmBitsPixel, 32);
    HDC memory = CreateCompatibleDC(screen);
    HGDIOBJ old = SelectObject(memory, bitmap);
    SetPixel(memory, 1, 1, RGB(200, 10, 30));
    EXPECT_EQ(GetPixel(memory, 1, 1), RGB(200, 10, 30));
    // A bitmap cannot be deleted while it is selected into a DC, so the old one goes back first.
    SelectObject(memory, old);
    DeleteDC(memory);
    DeleteObject(bitmap);
    EXPECT_EQ(ReleaseDC(nullptr, screen), 1);
  }
}

}  // namespace

namespace {

// A translucent window shows the screen composed under it: the part of the
// screen it covers composed alone is that part of the whole screen's
// picture, and it follows what repaints below.
TEST_F(PaintTest, APartOfTheScreenComposesLikeTheWholeScreen) {
  Build(0);
  // The veil covers (30, 30) to (90, 80) and so lies partly over the child, which ends at 50, and
  // partly over the parent.
  HWND veil = MakeWindow(WS_POPUP | WS_VISIBLE, 30, 30, 60, 50, nullptr, 0, WS_EX_LAYERED | WS_EX_TRANSPARENT);
  colors_[veil] = RGB(0, 0, 255);
  // An alpha of 128 out of 255 is about half, so the colours below still count in the blended
  // pixels.
  SetLayeredWindowAttributes(veil, 0, 128, LWA_ALPHA);
  lumira::test::Pump();
  // Reaches past the veil on all four sides, so the 75 by 60 part holds the veil's edges as well
  // as windows it does not cover.
  const RECT area{20, 25, 95, 85};
  const auto compare = [&](const char* when) -> uint32_t {
    auto whole = lumira::gdi::Surface::Create(200, 200, 32);
    auto part = lumira::gdi::Surface::Create(area.right - area.left, area.bottom - area.top, 32);
    if (!whole || !part) {
      ADD_FAILURE() << "no surfaces";
      return 0;
    }
    lumira::user::ComposeScreen(*whole, RGB(0, 0, 0));
    lumira::user::ComposeScreen(*part, RGB(0, 0, 0), area);
    int differing = 0;
    for (int y = 0; y < part->Height(); ++y)
      for (int x = 0; x < part->Width(); ++x)
        if (part->Pixel(x, y) != whole->Pixel(area.left + x, area.top + y)) ++differing;
    EXPECT_EQ(differing, 0) << when;
    // The screen point (35, 35) lies under the veil and on the child; within the part it is (15,
    // 10). Returning its value lets the caller compare two moments.
    return part->Pixel(35 - area.left, 35 - area.top);
  };
  const uint32_t before = compare("at first");
  colors_[child_] = RGB(255, 255, 0);
  InvalidateRect(child_, nullptr, TRUE);
  lumira::test::Pump();
  // The child turned from green to yellow, so an unchanged pixel would mean that the veil still
  // showed the old picture below it.
  EXPECT_NE(compare("after the child under the veil repainted"), before);
  DestroyWindow(veil);
}

// A film's thread draws its frames into its window while the program's
// thread copies the window's picture to the screen: each copy holds one
// frame whole, never the top of one over the bottom of the one before.
TEST_F(PaintTest, APictureDrawnByAnotherThreadIsCopiedWhole) {
  constexpr int kWidth = 640, kHeight = 480;
  // Build is not used here: the child covers its parent entirely, so the corners of the snapshot
  // come from the film's window.
  top_ = MakeWindow(WS_POPUP | WS_VISIBLE, 0, 0, kWidth, kHeight);
  child_ = MakeWindow(WS_CHILD | WS_VISIBLE, 0, 0, kWidth, kHeight, top_, 1);
  // Both windows start out black, so a copy taken before the first frame has equal corners and
  // does not count as torn.
  colors_[top_] = colors_[child_] = RGB(0, 0, 0);
  lumira::test::Pump();
  // DIB rows are padded to a multiple of four bytes; 640 times 3 is 1920, which already is one.
  const int stride = kWidth * 3;
  std::vector<uint8_t> red(size_t(stride) * kHeight), blue(red.size());
  for (size_t i = 0; i < red.size(); i += 3) {
    red[i + 2] = 255;  // B, G, R
    blue[i] = 255;
  }
  BITMAPINFO info{};
  // A positive height means that the rows run from the bottom up, which makes no difference to
  // frames of a single colour.
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), kWidth, kHeight, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
  std::atomic<bool> done{false};
  std::thread film([&] {
    // Taken and released on the film's own thread, as ReleaseDC must be called by the thread that
    // called GetDC.
    HDC dc = GetDC(child_);
    for (int frame = 0; frame < 100; ++frame) {
      // Successive frames differ in colour and each has only one, so a copy that mixes two of them
      // shows red at one corner and blue at the opposite one. That is why comparing the first and
      // last pixels is enough.
      const auto& bits = frame % 2 ? blue : red;
      SetDIBitsToDevice(dc, 0, 0, kWidth, kHeight, 0, 0, 0, kHeight, bits.data(), &info, DIB_RGB_COLORS);
    }
    ReleaseDC(child_, dc);
    done = true;
  });
  int torn = 0, copies = 0;
  while (!done) {
    auto picture = lumira::user::SnapshotWindow(top_);
    ASSERT_TRUE(picture);
    ++copies;
    if ((picture->Pixel(0, 0) & 0xFFFFFF) != (picture->Pixel(kWidth - 1, kHeight - 1) & 0xFFFFFF)) ++torn;
  }
  film.join();
  // Had no copy been made while the film ran, a torn count of zero would prove nothing.
  EXPECT_GT(copies, 0);
  EXPECT_EQ(torn, 0) << "of " << copies << " copies";
}

}  // namespace
