// The skinned two-pane splitter: which pane follows a size change, the
// bar's drag limits, collapsing, the bar's drawing and the message hook.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/display/Display.h"
#include "platform/files/PathConversion.h"
#include "platform/gdi/Gdi.h"
#include "platform/mfc/CWnd.h"
#include "tests/support/TempDir.h"
#include "ui/splitter/CRvSplitter.h"
#include "ui/splitter/CRvSplitterFrame.h"
#include "ui/splitter/CRvSplitterView.h"
#include "ui/splitter/IUnhandledMsgDst.h"

namespace {

using lumira::test::TempDir;

// A 24-bit bitmap of `width` x `height` whose rows are given top first.
std::string Bitmap(int width, const std::vector<COLORREF>& rows) {
  // The height follows from the number of rows, so the pictures for the bar (6 rows) and the grip
  // (4 rows) need no separate argument.
  const int height = static_cast<int>(rows.size());
  // Rows in a bitmap file are padded to a multiple of four bytes: 2 pixels take 6 bytes, and (6 +
  // 3) & ~3 gives 8.
  const int stride = (width * 3 + 3) & ~3;
  // 54 is the 14-byte file header plus the 40-byte info header, so the 2 x 6 picture takes 54 + 6
  // * 8 = 102 bytes.
  const uint32_t size = 54 + stride * height;
  std::string file(size, '\0');
  // Writes the lowest byte first, as the bitmap headers require, whatever the byte order of the
  // host.
  auto put = [&file](size_t at, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) file[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
  };
  file[0] = 'B';
  file[1] = 'M';
  put(2, size, 4);
  put(10, 54, 4);
  put(14, 40, 4);
  put(18, width, 4);
  put(22, height, 4);
  put(26, 1, 2);
  put(28, 24, 2);
  for (int row = 0; row < height; ++row) {
    // A positive height means the file stores the bottom row first, so file row 0 takes the last
    // entry of `rows`.
    const COLORREF colour = rows[height - 1 - row];
    for (int x = 0; x < width; ++x) {
      const size_t at = 54 + row * stride + x * 3;
      file[at] = static_cast<char>(GetBValue(colour));
      file[at + 1] = static_cast<char>(GetGValue(colour));
      file[at + 2] = static_cast<char>(GetRValue(colour));
    }
  }
  return file;
}

// Stands at the end of the splitter's message chain. It claims only the probe message, answers it
// with 77 and notes which window passed it on; declining the others leaves normal window handling
// in place.
class Recorder : public IUnhandledMsgDst {
 public:
  bool OnUnhandledMessage(HWND window, LRESULT& result, UINT message, WPARAM, LPARAM) override {
    if (message != kProbe) return false;
    windows.push_back(window);
    result = 77;
    return true;
  }
  static constexpr UINT kProbe = 1360;
  std::vector<HWND> windows;
};

class Splitter : public ::testing::Test {
 protected:
  // The display has to run before the parent window is created. The parent sits at 0, 0, so screen
  // coordinates read in the tests equal frame coordinates.
  void SetUp() override {
    lumira::display::StartDisplay(lumira::display::DisplayKind::Headless);
    ASSERT_TRUE(
        parent_.CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP | WS_VISIBLE, 0, 0, 1000, 400, nullptr, nullptr));
  }
  void TearDown() override {
    // Some tests end the frame themselves, so it is destroyed only if it still has a window. The
    // order is child, parent, then display, since windows need the display while they close.
    if (frame_.GetSafeHwnd()) frame_.DestroyWindow();
    parent_.DestroyWindow();
    lumira::display::StopDisplay();
  }
  // A frame of `width` x 300 whose first pane wants 300 (at least 100) and
  // whose second needs at least 80.
  void Make(int fixedPane, int width = 600, int orientation = 0) {
    ASSERT_TRUE(frame_.Create(&parent_, RECT{0, 0, width, 300}, orientation, 4, fixedPane));
    CRvSplitter& splitter = frame_.GetSplitter();
    splitter.SetPaneInfo(0, 300, 100);
    // 304 is the first pane's 300 plus the 4 wide bar; at the default width of 600 the second pane
    // gets 296.
    splitter.SetPaneInfo(1, width - 304, 80);
    splitter.RecalcLayout();
  }
  // Reads back the current size only; the minimum is fetched because GetPaneInfo returns both.
  int Pane(int index) {
    int current = 0, minimum = 0;
    frame_.GetSplitter().GetPaneInfo(index, current, minimum);
    return current;
  }
  void Resize(int width) { frame_.MoveWindow(0, 0, width, 300, TRUE); }
  // Plays a whole drag with messages sent straight to the splitter, so it has finished on return.
  // The first pane changes by the distance moved, not to the pointer's position: from 300, a drag
  // from 301 to 200 gives 300 - 101 = 199. `from` should lie on the bar, which starts where the
  // first pane ends.
  void Drag(int from, int to) {
    CRvSplitter& splitter = frame_.GetSplitter();
    splitter.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(from, 10));
    splitter.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(to, 10));
    splitter.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(to, 10));
  }

  CWnd parent_;
  CRvSplitterFrame frame_;
};

// The free pane takes what the frame's width leaves after the bar and the fixed pane: 700 - 4 -
// 296 = 400. At width 300 that would be 0, so the first pane is held at 100 and the second gives
// way to 300 - 4 - 100 = 196. At width 350 with the first pane fixed, only 46 would remain for a
// second pane that needs 80, so the first drops to 100 and the second gets 246.
TEST_F(Splitter, TheFixedPaneKeepsItsSizeWhenTheFrameChanges) {
  struct Case {
    int fixedPane;
    int width;
    int first, second;
    const char* what;
  } cases[] = {
      {1, 700, 400, 296, "fixed second pane: widening by 100 widens only the first"},
      {1, 500, 200, 296, "fixed second pane: narrowing shrinks only the first"},
      {1, 300, 100, 196, "the first pane never goes below its minimum"},
      {0, 700, 300, 396, "fixed first pane: widening widens only the second"},
      {0, 350, 100, 246, "when both do not fit, the first pane falls back to its minimum"},
  };
  for (const Case& c : cases) {
    Make(c.fixedPane);
    Resize(c.width);
    EXPECT_EQ(Pane(0), c.first) << c.what;
    EXPECT_EQ(Pane(1), c.second) << c.what;
    // Make creates the frame anew for the next case, so the old window has to go first.
    frame_.DestroyWindow();
  }
}

TEST_F(Splitter, DraggingTheBarStopsAtEitherPanesMinimum) {
  Make(1);
  Drag(301, 200);
  EXPECT_EQ(Pane(0), 199);
  // The bar now starts at 199, so 200 grabs it one pixel in. The move asks for 199 - 190 = 9,
  // which is raised to the minimum of 100.
  Drag(200, 10);
  EXPECT_EQ(Pane(0), 100) << "the first pane stops at its minimum instead of vanishing";
  // Asks for 100 + 489 = 589, but the second pane's 80 and the bar's 4 leave at most 600 - 4 - 80
  // = 516.
  Drag(101, 590);
  EXPECT_EQ(Pane(1), 80) << "the second pane keeps its minimum";
  EXPECT_EQ(Pane(0), 516);
  CRvSplitterView* second = frame_.GetSplitter().GetPane(1);
  ASSERT_NE(second, nullptr);
  RECT place;
  second->GetWindowRect(&place);
  // The second pane starts behind the bar, at 516 + 4.
  EXPECT_EQ(place.left, 520);
  EXPECT_EQ(place.right - place.left, 80);
}

TEST_F(Splitter, ALockedBarCannotBeDragged) {
  Make(1);
  frame_.SetLocked(true);
  // The same drag moves an unlocked bar to 199.
  Drag(301, 200);
  EXPECT_EQ(Pane(0), 300);
}

TEST_F(Splitter, CollapsingGivesTheFirstPaneEverythingAndExpandingRestores) {
  Make(1);
  // Moves the first pane off its initial 300 to 399, so that the later restore can be told apart
  // from a reset to the starting layout.
  Drag(301, 400);
  ASSERT_EQ(Pane(0), 399);
  ASSERT_EQ(Pane(1), 197);
  CRvSplitter& splitter = frame_.GetSplitter();
  // Collapsing hides the second pane and gives the bar's 4 pixels away too, so the first pane gets
  // the full 600.
  frame_.SetCollapsed(true);
  EXPECT_TRUE(splitter.IsLocked());
  EXPECT_EQ(Pane(0), 600);
  EXPECT_FALSE(splitter.GetPane(1)->IsWindowVisible());
  Drag(399, 200);
  EXPECT_EQ(Pane(0), 600) << "collapsing locks the bar";
  frame_.SetCollapsed(false);
  EXPECT_FALSE(splitter.IsLocked());
  // The first pane does not return to 399: the bar's 4 are taken off, giving 395, and the second
  // pane gets 600 - 4 - 395 = 201.
  EXPECT_EQ(Pane(0), 395) << "the remembered first size less the bar's gap";
  EXPECT_EQ(Pane(1), 201);
  EXPECT_TRUE(splitter.GetPane(1)->IsWindowVisible());
}

TEST_F(Splitter, ExpandingGivesTheSecondPaneAtLeastItsMinimum) {
  Make(1);
  CRvSplitter& splitter = frame_.GetSplitter();
  splitter.SetPaneInfo(1, 20, 20);
  splitter.RecalcLayout();
  Drag(301, 590);
  frame_.SetCollapsed(true);
  // The minimum rises to 150 while the pane is hidden, so expanding has to apply the new minimum
  // and not just bring back the earlier, smaller size.
  splitter.SetPaneInfo(1, 0, 150);
  frame_.SetCollapsed(false);
  EXPECT_EQ(Pane(1), 150) << "raised to its minimum";
}

TEST_F(Splitter, TheBarIsDrawnFromTheSkinsPictures) {
  TempDir skin;
  const COLORREF top = RGB(0, 0, 200), bottom = RGB(0, 200, 0), grip = RGB(250, 250, 0);
  // The two halves differ in colour so that the test can tell which half lands at which end of the
  // bar.
  const std::string bar = skin.write("Splitter.bmp", Bitmap(2, {top, top, top, bottom, bottom, bottom}));
  const std::string handle = skin.write("SplitGrab.bmp", Bitmap(2, {grip, grip, grip, grip}));
  Make(1);
  CRvSplitter& splitter = frame_.GetSplitter();
  splitter.SetFillColor(RGB(10, 20, 30));

  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  // Made compatible with the screen, not with `dc`: a new memory DC holds a monochrome bitmap, and
  // one compatible with it would lose the colours compared below.
  HBITMAP bitmap = CreateCompatibleBitmap(screen, 8, 100);
  HGDIOBJ old = SelectObject(dc, bitmap);
  // The bar is 4 wide but the pictures only 2, so the later checks at x = 3 also show that the
  // drawing covers the bar's full width.
  const RECT rect{0, 0, 4, 100};
  splitter.OnDrawSplitter(dc, CRvSplitter::kSplitBar, rect);
  EXPECT_EQ(GetPixel(dc, 1, 50), RGB(10, 20, 30)) << "without pictures the bar is the fill colour";
  EXPECT_EQ(GetPixel(dc, 1, 1), RGB(10, 20, 30));

  ASSERT_TRUE(splitter.LoadBarPicture(platform::ToDrivePath(bar).c_str()));
  ASSERT_TRUE(splitter.LoadGripPicture(platform::ToDrivePath(handle).c_str()));
  splitter.OnDrawSplitter(dc, CRvSplitter::kSplitBar, rect);
  // Source rows count from the bitmap's bottom row, as the picture's drawing
  // does: its first half is the lower one and goes to the bar's top.
  EXPECT_EQ(GetPixel(dc, 3, 1), bottom) << "the picture's lower half at the bar's top";
  // Each half is three rows high, so y = 98 falls into the last three rows of the bar, 97 to 99.
  EXPECT_EQ(GetPixel(dc, 3, 98), top) << "its upper half at the bar's bottom";
  EXPECT_EQ(GetPixel(dc, 3, 20), RGB(10, 20, 30)) << "the fill colour between them";
  // A grip of 4 rows centred in 100 covers rows 48 to 51.
  EXPECT_EQ(GetPixel(dc, 3, 49), grip) << "the grip centred";

  splitter.SetLocked(true);
  splitter.OnDrawSplitter(dc, CRvSplitter::kSplitBar, rect);
  EXPECT_EQ(GetPixel(dc, 3, 49), RGB(10, 20, 30)) << "a locked bar has no grip";

  // Plants a colour that no drawing here uses, so that any painting for the split box would show.
  SetPixel(dc, 3, 49, RGB(1, 2, 3));
  splitter.OnDrawSplitter(dc, CRvSplitter::kSplitBox, rect);
  EXPECT_EQ(GetPixel(dc, 3, 49), RGB(1, 2, 3)) << "only the bar is drawn";
  // A bitmap cannot be deleted while it is selected into a DC, so the old one goes back first.
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
  ReleaseDC(nullptr, screen);
}

TEST_F(Splitter, PanesHostWindowsThatOutliveTheSplitter) {
  Make(1);
  CWnd first, second;
  for (CWnd* window : {&first, &second})
    ASSERT_TRUE(window->CreateEx(0, AfxRegisterWndClass(0), "", WS_CHILD | WS_VISIBLE, RECT{0, 0, 5, 5}, &parent_, 0));
  // The windows start as 5 x 5 children of the test's parent; this call moves them into the panes
  // and sizes them to fit.
  ASSERT_TRUE(frame_.SetPaneWindows(&first, &second));
  CRvSplitter& splitter = frame_.GetSplitter();
  EXPECT_EQ(first.GetParent(), splitter.GetPane(0));
  EXPECT_EQ(second.GetParent(), splitter.GetPane(1));
  RECT client;
  second.GetClientRect(&client);
  EXPECT_EQ(client.right, 296) << "the hosted window fills its pane";
  EXPECT_EQ(client.bottom, 300);
  Resize(700);
  first.GetClientRect(&client);
  EXPECT_EQ(client.right, 400) << "and follows it";
  // Windows perish with their parent, so the hosted ones survive only because they leave the panes
  // before those are destroyed.
  frame_.DestroyWindow();
  EXPECT_TRUE(IsWindow(first.GetSafeHwnd())) << "hosted windows belong to their creators";
  EXPECT_TRUE(IsWindow(second.GetSafeHwnd()));
  first.DestroyWindow();
  second.DestroyWindow();
}

// A creator may end a hosted window and delete its object while a pane
// still hosts it (the navigator's topics do): the pane lays out and ends
// without touching the object.
TEST_F(Splitter, APaneOutlivesTheWindowItHosted) {
  Make(1);
  // Allocated on the heap so that the object itself, and not only its window, can end while the
  // pane lives on.
  auto* first = new CWnd;
  CWnd second;
  for (CWnd* window : {first, &second})
    ASSERT_TRUE(window->CreateEx(0, AfxRegisterWndClass(0), "", WS_CHILD | WS_VISIBLE, RECT{0, 0, 5, 5}, &parent_, 0));
  ASSERT_TRUE(frame_.SetPaneWindows(first, &second));
  CRvSplitterView* pane = frame_.GetSplitter().GetPane(0);
  first->DestroyWindow();
  delete first;
  EXPECT_EQ(pane->GetHostedWindow(), nullptr) << "a window that ended is hosted no more";
  // Forces a layout of the emptied pane; a stale pointer to the deleted object would be used here
  // or when the frame closes.
  Resize(700);
  frame_.DestroyWindow();
  EXPECT_TRUE(IsWindow(second.GetSafeHwnd())) << "the live one still goes back to its creator";
  second.DestroyWindow();
}

TEST_F(Splitter, UnhandledMessagesReachTheHook) {
  Make(1);
  Recorder hook;
  frame_.SetMessageHook(&hook);
  CRvSplitter& splitter = frame_.GetSplitter();
  EXPECT_EQ(splitter.GetPane(1)->SendMessage(Recorder::kProbe), 77);
  EXPECT_EQ(splitter.SendMessage(Recorder::kProbe), 77);
  EXPECT_EQ(frame_.SendMessage(Recorder::kProbe), 77);
  // Exactly three entries for three probes: a message that passes from pane to splitter to frame
  // must not be reported again on the way.
  ASSERT_EQ(hook.windows.size(), 3u);
  EXPECT_EQ(hook.windows[0], splitter.GetPane(1)->GetSafeHwnd());
  EXPECT_EQ(hook.windows[2], frame_.GetSafeHwnd());
  // The hook is a local of this test while the frame lives until TearDown, so it is taken out
  // before it goes out of scope. The probe then gets the default answer, 0.
  frame_.SetMessageHook(nullptr);
  EXPECT_EQ(frame_.SendMessage(Recorder::kProbe), 0);
}

TEST_F(Splitter, TwoRowsOrNothing) {
  // Orientation 1 stacks the panes, so sizes and minimums now count along the height of 300.
  Make(1, 600, 1);
  CRvSplitter& splitter = frame_.GetSplitter();
  splitter.SetPaneInfo(0, 150, 50);
  splitter.RecalcLayout();
  const RECT bar = splitter.GetBarRect();
  EXPECT_EQ(bar.top, 150);
  // The top pane's 150 plus the bar's thickness of 4.
  EXPECT_EQ(bar.bottom, 154);
  EXPECT_EQ(bar.right, 600) << "a row splitter's bar spans the width";
  frame_.DestroyWindow();
  CRvSplitterFrame odd;
  EXPECT_FALSE(odd.Create(&parent_, RECT{0, 0, 100, 100}, 2, 4, 0)) << "orientation 2 does not exist";
}

}  // namespace
