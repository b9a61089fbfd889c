#include <gtest/gtest.h>

#include "UserTestSupport.h"
#include "platform/base/WinError.h"
#include "platform/user/User.h"

namespace {

using lumira::test::MakeWindow;
using lumira::test::TheRecorder;

class ScrollBarTest : public ::testing::Test {
 protected:
  void SetUp() override { TheRecorder() = lumira::test::Recorder{}; }
  void TearDown() override {
    if (IsWindow(window_)) DestroyWindow(window_);
    lumira::test::Pump();
  }
  HWND window_ = nullptr;
};

SCROLLINFO Info(UINT mask, int min, int max, UINT page, int pos) {
  return SCROLLINFO{sizeof(SCROLLINFO), mask, min, max, page, pos, 0};
}

TEST_F(ScrollBarTest, WindowBarsKeepPositionsInsideRangeAndPage) {
  window_ = MakeWindow(WS_POPUP | WS_VSCROLL, 0, 0, 50, 50);
  int min = -1;
  int max = -1;
  ASSERT_TRUE(GetScrollRange(window_, SB_VERT, &min, &max));
  EXPECT_EQ(min, 0);
  EXPECT_EQ(max, 100) << "a standard bar starts with 0 to 100";

  struct Case {
    SCROLLINFO set;
    int pos;
    UINT page;
  };
  const Case cases[] = {
      {Info(SIF_ALL, 0, 99, 10, 20), 20, 10},
      {Info(SIF_POS, 0, 0, 0, 95), 90, 10},      // the page leaves room up to max - page + 1
      {Info(SIF_POS, 0, 0, 0, -5), 0, 10},       // below the range
      {Info(SIF_PAGE, 0, 0, 500, 0), 0, 100},    // a page is never larger than the range
      {Info(SIF_ALL, 10, 20, 0, 30), 20, 0},     // without a page the position reaches max
      {Info(SIF_RANGE, 30, 5, 0, 0), 0, 0},      // a reversed range leaves nothing to scroll
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.set.fMask);
    EXPECT_EQ(SetScrollInfo(window_, SB_VERT, &c.set, FALSE), c.pos);
    SCROLLINFO got = Info(SIF_ALL, 0, 0, 0, 0);
    ASSERT_TRUE(GetScrollInfo(window_, SB_VERT, &got));
    EXPECT_EQ(got.nPos, c.pos);
    EXPECT_EQ(got.nTrackPos, c.pos);
    EXPECT_EQ(got.nPage, c.page);
  }

  SetScrollRange(window_, SB_VERT, 0, 50, FALSE);
  EXPECT_EQ(SetScrollPos(window_, SB_VERT, 40, TRUE), 0);
  EXPECT_EQ(GetScrollPos(window_, SB_VERT), 40);
  EXPECT_EQ(GetScrollPos(window_, SB_HORZ), 0);
}

TEST_F(ScrollBarTest, MissingBarsAndBadRequestsFail) {
  window_ = MakeWindow(WS_POPUP, 0, 0, 50, 50);
  SCROLLINFO got = Info(SIF_ALL, 0, 0, 0, 0);
  SetLastError(0);
  EXPECT_FALSE(GetScrollInfo(window_, SB_HORZ, &got)) << "no bar and no information given";
  EXPECT_EQ(GetLastError(), ERROR_NO_SCROLLBARS);
  const SCROLLINFO set = Info(SIF_ALL, 0, 10, 2, 4);
  EXPECT_EQ(SetScrollInfo(window_, SB_HORZ, &set, TRUE), 4);
  EXPECT_TRUE(GetScrollInfo(window_, SB_HORZ, &got)) << "information once given is kept";
  EXPECT_EQ(got.nMax, 10);

  SCROLLINFO bad = set;
  bad.cbSize = 3;
  EXPECT_EQ(SetScrollInfo(window_, SB_HORZ, &bad, FALSE), 0);
  EXPECT_FALSE(GetScrollInfo(window_, SB_HORZ, &bad));
  EXPECT_EQ(SetScrollInfo(window_, 7, &set, FALSE), 0);
  EXPECT_EQ(SetScrollInfo(nullptr, SB_VERT, &set, FALSE), 0);
  EXPECT_EQ(SetScrollInfo(window_, SB_VERT, nullptr, FALSE), 0);
  SCROLLINFO none = Info(0, 0, 0, 0, 0);
  EXPECT_FALSE(GetScrollInfo(window_, SB_HORZ, &none));
}

TEST_F(ScrollBarTest, ControlBarsAreAskedThroughTheirMessages) {
  window_ = MakeWindow(WS_POPUP, 0, 0, 50, 50);
  SCROLLINFO stored = Info(SIF_ALL, 0, 0, 0, 0);
  TheRecorder().handler = [&](HWND, UINT message, WPARAM, LPARAM lParam, LRESULT& result) {
    auto* info = reinterpret_cast<SCROLLINFO*>(lParam);
    if (message == SBM_SETSCROLLINFO) {
      stored = *info;
      result = stored.nPos;
      return true;
    }
    if (message == SBM_GETSCROLLINFO) {
      if (info->fMask & SIF_POS) info->nPos = stored.nPos;
      result = TRUE;
      return true;
    }
    return false;
  };
  const SCROLLINFO set = Info(SIF_ALL, 0, 10, 2, 6);
  EXPECT_EQ(SetScrollInfo(window_, SB_CTL, &set, TRUE), 6);
  EXPECT_EQ(stored.nMax, 10);
  EXPECT_EQ(GetScrollPos(window_, SB_CTL), 6);
  EXPECT_EQ(SetScrollPos(window_, SB_CTL, 3, FALSE), 6);
  EXPECT_EQ(stored.nPos, 3);
}

}  // namespace
