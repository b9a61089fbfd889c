#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "skin/core/assistant/AssistantGeometry.h"
#include "skin/core/assistant/CRV_AssistantOptions.h"

namespace {

bool Same(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

TEST(AssistantOptionsTest, DefaultRecordHoldsTheShippedValues) {
  CRV_AssistantOptions options;
  EXPECT_EQ(options.GetFlags(), 0);
  EXPECT_EQ(options.GetAssistantWnd(), nullptr);
  const COLORREF colors[] = {RGB(64, 64, 64), RGB(0, 192, 0), RGB(192, 0, 0), RGB(220, 220, 220),
                             RGB(255, 255, 255)};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(options.GetColor(i), colors[i]) << i;
  EXPECT_TRUE(Same(options.GetMargins(0), RECT{5, 5, 5, -16}));
  EXPECT_TRUE(Same(options.GetMargins(1), RECT{5, 25, 5, 5}));
  EXPECT_EQ(options.GetIntParam(0), 150);
  EXPECT_EQ(options.GetIntParam(1), 20);
  EXPECT_EQ(options.GetIntParam(2), 10);
  const double motion[] = {0.00375, 0.00005, 0.6, 0.0003, 0.98, 0.0, 0.0004};
  for (int i = 0; i < 7; ++i) EXPECT_DOUBLE_EQ(options.GetMotionParam(i), motion[i]) << i;
  EXPECT_EQ(options.GetButtonRecord(0), nullptr);
  EXPECT_EQ(options.GetButtonRecord(1), nullptr);
}

TEST(AssistantOptionsTest, SettersAnswerThePreviousValueAndFlagsCombine) {
  CRV_AssistantOptions options;
  EXPECT_EQ(options.ModifyFlags(0x8 | 0x4, 0), 0);
  EXPECT_EQ(options.ModifyFlags(0x1, 0x4), 0xC);
  EXPECT_EQ(options.GetFlags(), 0x9);
  EXPECT_EQ(options.SetColor(2, RGB(1, 2, 3)), RGB(192, 0, 0));
  EXPECT_EQ(options.GetColor(2), RGB(1, 2, 3));
  EXPECT_DOUBLE_EQ(options.SetMotionParam(4, 0.5), 0.5);
  EXPECT_DOUBLE_EQ(options.GetMotionParam(4), 0.5);
  options.SetIntParam(1, 7);
  EXPECT_EQ(options.GetIntParam(1), 7);
  options.SetMargins(1, RECT{1, 2, 3, 4});
  EXPECT_TRUE(Same(options.GetMargins(1), RECT{1, 2, 3, 4}));
}

// Indices outside each range read as 0 and writes to them change nothing
// (before, they reached past the arrays).
TEST(AssistantOptionsTest, IndicesOutsideTheRangesReadZeroAndIgnoreWrites) {
  CRV_AssistantOptions options;
  for (int bad : {-1, 5, 1000}) {
    EXPECT_EQ(options.SetColor(bad, RGB(9, 9, 9)), 0u) << bad;
    EXPECT_EQ(options.GetColor(bad), 0u) << bad;
  }
  for (int bad : {-1, 2}) {
    options.SetMargins(bad, RECT{9, 9, 9, 9});
    EXPECT_TRUE(Same(options.GetMargins(bad), RECT{0, 0, 0, 0})) << bad;
    EXPECT_FALSE(options.SetButtonRecord(bad, nullptr)) << bad;
    EXPECT_EQ(options.GetButtonRecord(bad), nullptr) << bad;
  }
  for (int bad : {-1, 3}) {
    options.SetIntParam(bad, 99);
    EXPECT_EQ(options.GetIntParam(bad), 0) << bad;
  }
  for (int bad : {-1, 7}) {
    EXPECT_DOUBLE_EQ(options.SetMotionParam(bad, 3.0), 0.0) << bad;
    EXPECT_DOUBLE_EQ(options.GetMotionParam(bad), 0.0) << bad;
  }
  // The ranges themselves are untouched.
  EXPECT_EQ(options.GetColor(4), RGB(255, 255, 255));
  EXPECT_TRUE(Same(options.GetMargins(1), RECT{5, 25, 5, 5}));
  EXPECT_EQ(options.GetIntParam(2), 10);
  EXPECT_DOUBLE_EQ(options.GetMotionParam(6), 0.0004);
}

TEST(AssistantOptionsTest, ButtonRecordsArePrivateCopies) {
  CRV_AssistantOptions options;
  CRV_UniButtonSetupRecord setup;
  setup.style = 0x1234;
  std::strcpy(setup.text, "Topic");
  ASSERT_TRUE(options.SetButtonRecord(0, &setup));
  setup.style = 0;
  setup.text[0] = 0;
  const auto* kept = static_cast<const CRV_UniButtonSetupRecord*>(options.GetButtonRecord(0));
  ASSERT_NE(kept, nullptr);
  EXPECT_NE(kept, &setup);
  EXPECT_EQ(kept->style, 0x1234u);
  EXPECT_STREQ(kept->text, "Topic");

  std::string section = "Assistant";
  std::string text = "Open";
  CRV_UniButtonIniDescription ini;
  ini.section = section.c_str();
  ini.text = text.c_str();
  ini.flags = 7;
  ASSERT_TRUE(options.SetButtonRecord(1, &ini));
  section.assign("XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX");  // the caller's buffer changes
  text.clear();
  const auto* keptIni = static_cast<const CRV_UniButtonIniDescription*>(options.GetButtonRecord(1));
  ASSERT_NE(keptIni, nullptr);
  EXPECT_STREQ(keptIni->section, "Assistant");
  EXPECT_STREQ(keptIni->text, "Open");
  EXPECT_EQ(keptIni->key, nullptr);
  EXPECT_EQ(keptIni->flags, 7u);

  EXPECT_TRUE(options.SetButtonRecord(0, nullptr));
  EXPECT_TRUE(options.SetButtonRecord(1, nullptr));
  EXPECT_EQ(options.GetButtonRecord(0), nullptr);
  EXPECT_EQ(options.GetButtonRecord(1), nullptr);
}

TEST(AssistantGeometryTest, MarginsDeflateAndResolveNegativeValuesFromTheOppositeEdge) {
  struct Case {
    RECT rect;
    RECT margins;
    bool deflate;
    RECT expected;
  };
  const Case cases[] = {
      // The default button strip: 16 high, 5 in from left, top and right.
      {{0, 0, 200, 100}, {5, 5, 5, -16}, true, {5, 5, 195, 21}},
      {{0, 0, 200, 100}, {5, 25, 5, 5}, true, {5, 25, 195, 95}},
      {{0, 0, 200, 100}, {-30, 0, 0, 0}, true, {170, 0, 200, 100}},
      {{0, 0, 200, 100}, {0, -10, 0, 0}, true, {0, 90, 200, 100}},
      {{0, 0, 200, 100}, {4, 0, -20, 0}, true, {4, 0, 24, 100}},
      {{10, 10, 20, 20}, {5, 5, 5, 5}, false, {5, 5, 25, 25}},
  };
  for (const Case& c : cases) {
    RECT r = c.rect;
    RECT* out = c.deflate ? DeflateByMargins(&r, c.margins) : InflateByMargins(&r, c.margins);
    EXPECT_EQ(out, &r);
    EXPECT_TRUE(Same(r, c.expected)) << r.left << "," << r.top << "," << r.right << "," << r.bottom;
  }
  EXPECT_EQ(ResolveNegativeMargins(nullptr, RECT{-1, -1, -1, -1}), nullptr);
}

TEST(AssistantGeometryTest, WindowlessHelpersFailCleanly) {
  RECT r{1, 2, 3, 4};
  EXPECT_FALSE(GetWindowRectOrEmpty(nullptr, &r));
  EXPECT_TRUE(Same(r, RECT{0, 0, 0, 0}));
  EXPECT_FALSE(ScreenToParentClient(nullptr, &r));
}

}  // namespace
