/*
 * Checks small window helpers on a popup placed at screen position 50,40, to which each test adds
 * the children it needs. Child positions are given in the popup's client area but mostly checked
 * on the screen, so 50 and 40 have to be added to compare them. The tests cover free item ids,
 * docking, clipping of siblings, frame size, showing and shrinking to a given area. The last test
 * is about locale names and needs no window.
 */
#include "skin/controls/windowhelpers/WindowHelpers.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/base/Geometry.h"
#include "platform/display/Display.h"
#include "platform/gdi/Gdi.h"
#include "platform/mfc/CClientDC.h"
#include "platform/mfc/CDC.h"
#include "platform/mfc/CWnd.h"

namespace {

class WindowHelpersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    lumira::display::StartDisplay(lumira::display::DisplayKind::Headless);
    cls_ = AfxRegisterWndClass(0, nullptr, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    ASSERT_TRUE(dialog_.CreateEx(0, cls_, "", WS_POPUP | WS_VISIBLE, 50, 40, 300, 200, nullptr, nullptr));
  }
  void TearDown() override {
    // The children go while their parent window still exists.
    children_.clear();
    dialog_.DestroyWindow();
    lumira::display::StopDisplay();
  }
  // The vector owns the child and the caller gets a plain pointer. It stays valid while further
  // children are added, since each object lives on the heap, and ends when children_ is cleared.
  CWnd* AddChild(UINT id, const RECT& r) {
    auto child = std::make_unique<CWnd>();
    EXPECT_TRUE(child->CreateEx(0, cls_, "", WS_CHILD | WS_VISIBLE, r.left, r.top, r.right - r.left,
                                r.bottom - r.top, dialog_.GetSafeHwnd(), reinterpret_cast<HMENU>(UINT_PTR{id})));
    children_.push_back(std::move(child));
    return children_.back().get();
  }
  const char* cls_ = nullptr;
  CWnd dialog_;
  std::vector<std::unique_ptr<CWnd>> children_;
};

TEST_F(WindowHelpersTest, FreeDialogItemIdIsTheFirstUnusedFrom101) {
  EXPECT_EQ(FindFreeDialogItemId(nullptr), 0u);
  EXPECT_EQ(FindFreeDialogItemId(&dialog_), 101u) << "no items";
  // The gap at 104 must be found before the end of the list, so 106 would be wrong.
  for (UINT id : {101u, 102u, 103u, 105u}) AddChild(id, RECT{0, 0, 5, 5});
  EXPECT_EQ(FindFreeDialogItemId(&dialog_), 104u);
}

// Zero means that no id is free. The second argument is the last id that may be given out, itself
// included: with 101 to 104 taken, a limit of 104 gives 0 and a limit of 105 gives 105.
TEST_F(WindowHelpersTest, NoFreeDialogItemIdAnswersZero) {
  for (UINT id = 101; id <= 104; ++id) AddChild(id, RECT{0, 0, 1, 1});
  EXPECT_EQ(FindFreeDialogItemId(&dialog_, 104), 0u) << "the last id is taken too: not handed out";
  EXPECT_EQ(FindFreeDialogItemId(&dialog_, 105), 105u);
}

TEST_F(WindowHelpersTest, DockingMovesOrStretchesTheNamedEdge) {
  struct Case {
    const char* what;
    DWORD refEdges, winEdges;
    // Zero moves the window and keeps its size; 1 moves the named edge alone.
    int resize;
    // Added when opposite edges meet, and subtracted when the same edges line up: left on right
    // gives 110 + 3 = 113, while right on right gives 110 - 5 = 105. With -60 the right edge goes
    // to 170.
    POINT offset;
    CRect expected;  // the child in screen coordinates
  } cases[] = {
      {"left on the reference's right, size kept", RVGUI_RIGHT, RVGUI_LEFT, 0, {3, 0}, CRect(113, 60, 133, 70)},
      {"right on the reference's right minus dx, size kept", RVGUI_RIGHT, RVGUI_RIGHT, 0, {5, 0},
       CRect(85, 60, 105, 70)},
      {"resize 1: only the right edge moves", RVGUI_RIGHT, RVGUI_RIGHT, 1, {-60, 0}, CRect(130, 60, 170, 70)},
      {"top on the reference's bottom plus dy", RVGUI_BOTTOM, RVGUI_TOP, 0, {0, 2}, CRect(130, 92, 150, 102)},
      {"both reference bits: the right edge wins", RVGUI_LEFT | RVGUI_RIGHT, RVGUI_LEFT, 0, {0, 0},
       CRect(110, 60, 130, 70)},
  };
  for (const Case& c : cases) {
    // Every row starts with new windows, as the previous one moved its child.
    children_.clear();
    CWnd* reference = AddChild(1, RECT{10, 10, 60, 50});  // screen 60,50 - 110,90
    CWnd* window = AddChild(2, RECT{80, 20, 100, 30});    // screen 130,60 - 150,70
    EXPECT_TRUE(DockWindowToWindow(window, reference, c.refEdges, c.winEdges, c.resize, &c.offset)) << c.what;
    CRect rect;
    window->GetWindowRect(&rect);
    EXPECT_EQ(rect, c.expected) << c.what;
  }
  EXPECT_FALSE(DockWindowToWindow(nullptr, &dialog_, RVGUI_LEFT, RVGUI_LEFT, 0, nullptr));
}

// The clipping works in the frame's own coordinates, so 10,10 is taken off each sibling. The
// enclosed one covers 10,10 to 30,30 there and hides 15,15. The one sticking out would cover 90,40
// to 101,50 and the hidden one 40,60 to 50,70, yet the points tested in them stay visible.
TEST_F(WindowHelpersTest, OnlySiblingsWhollyInsideAreClippedOut) {
  CWnd* frame = AddChild(1, RECT{10, 10, 110, 110});
  AddChild(2, RECT{20, 20, 40, 40});    // inside
  AddChild(3, RECT{100, 50, 111, 60});  // one pixel beyond the right edge
  CWnd* hidden = AddChild(4, RECT{50, 70, 60, 80});
  hidden->ShowWindow(SW_HIDE);
  CClientDC screen(&dialog_);
  CDC memory;
  ASSERT_TRUE(memory.CreateCompatibleDC(&screen));
  // A new memory DC holds a bitmap of one pixel, so PtVisible would fail nearly everywhere without
  // one of the frame's size.
  HBITMAP bitmap = ::CreateCompatibleBitmap(screen.GetSafeHdc(), 100, 100);
  // The old bitmap is put back later, because a bitmap cannot be deleted properly while it is
  // selected.
  HGDIOBJ old = ::SelectObject(memory.GetSafeHdc(), bitmap);
  ASSERT_TRUE(ExcludeOverlappingSiblings(&memory, frame));
  EXPECT_FALSE(::PtVisible(memory.GetSafeHdc(), 15, 15)) << "the enclosed sibling, relative to the frame";
  EXPECT_TRUE(::PtVisible(memory.GetSafeHdc(), 95, 45)) << "the sibling sticking out stays";
  EXPECT_TRUE(::PtVisible(memory.GetSafeHdc(), 45, 65)) << "a hidden sibling stays";
  EXPECT_TRUE(::PtVisible(memory.GetSafeHdc(), 5, 5));
  ::SelectObject(memory.GetSafeHdc(), old);
  ::DeleteObject(bitmap);
  EXPECT_FALSE(ExcludeOverlappingSiblings(nullptr, frame));
}

TEST_F(WindowHelpersTest, FrameAdjustmentAndShowingNeedAWindow) {
  RECT rect{0, 0, 100, 50};
  ASSERT_TRUE(AdjustRectForWindow(&dialog_, &rect));
  RECT expected{0, 0, 100, 50};
  ::AdjustWindowRectEx(&expected, WS_POPUP | WS_VISIBLE, FALSE, 0);
  EXPECT_EQ(CRect(rect), CRect(expected));
  EXPECT_FALSE(AdjustRectForWindow(nullptr, &rect));
  CWnd* child = AddChild(1, RECT{0, 0, 5, 5});
  EXPECT_TRUE(ShowControlWindow(child, SW_HIDE));
  EXPECT_FALSE(child->IsWindowVisible());
  // This object never had a window created for it, so there is no handle to show.
  CWnd none;
  EXPECT_FALSE(ShowControlWindow(&none, SW_SHOW));
}

// A dialog larger than the screen is shrunk onto it, its children in
// proportion; one that fits stays as it is, moved onto the screen.
TEST_F(WindowHelpersTest, ADialogLargerThanTheScreenIsShrunkOntoIt) {
  struct Case {
    const char* what;
    // The room available. At 150 × 100 the 300 × 200 dialog is halved, and its child at 150,100
    // with size 50 goes to 75,50 with size 25. At 320 wide the dialog fits but ends at 350, so it
    // moves left by 30 and its child moves with it.
    SIZE area;
    CRect expectedDialog, expectedChild;  // screen coordinates
  } cases[] = {
      {"fits already", SIZE{800, 600}, CRect(50, 40, 350, 240), CRect(200, 140, 250, 190)},
      {"half as wide and as high", SIZE{150, 100}, CRect(0, 0, 150, 100), CRect(75, 50, 100, 75)},
      {"only too far right: moved left", SIZE{320, 600}, CRect(20, 40, 320, 240), CRect(170, 140, 220, 190)},
  };
  EXPECT_FALSE(ShrinkDialogToFit(nullptr, SIZE{800, 600}));
  CWnd* child = AddChild(101, RECT{150, 100, 200, 150});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Both windows are put back first, since the row before may have moved or shrunk them.
    dialog_.MoveWindow(50, 40, 300, 200);
    child->MoveWindow(150, 100, 50, 50);
    ASSERT_TRUE(ShrinkDialogToFit(&dialog_, c.area));
    CRect placed, inside;
    dialog_.GetWindowRect(&placed);
    child->GetWindowRect(&inside);
    EXPECT_EQ(placed, c.expectedDialog);
    EXPECT_EQ(inside, c.expectedChild);
  }
}

TEST(WindowHelpersLanguageTest, ChineseJapaneseAndKoreanAreTheSecondClass) {
  struct Case {
    // In order of precedence: a Korean messages locale wins over an English lang, and an English
    // value in the first wins over both others. With none set the class is 1.
    const char *all, *messages, *lang;
    int expected;
  } cases[] = {
      {nullptr, nullptr, "ja_JP.UTF-8", 2},
      {nullptr, nullptr, "zh_TW.UTF-8", 2},
      {nullptr, "ko_KR.UTF-8", "en_US.UTF-8", 2},
      {"en_GB.UTF-8", "ko_KR.UTF-8", "ja_JP", 1},  // LC_ALL decides
      {"", "", "de_DE.UTF-8", 1},
      {nullptr, nullptr, nullptr, 1},
      {nullptr, nullptr, "C", 1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(LanguageClassOf(c.all, c.messages, c.lang), c.expected) << (c.lang ? c.lang : "(none)");
}

}  // namespace
