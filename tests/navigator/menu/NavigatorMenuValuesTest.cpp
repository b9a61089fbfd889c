// The skin values of the topic panel as the menu reads them: whether the
// skin's motion values count, and the gap between topics.

#include <gtest/gtest.h>

#include "navigator/menu/NavigatorMenuValues.h"

TEST(NavigatorMenuValues, TheSkinsMotionValuesCountOnlyWhenItAsksForThem) {
  struct Case {
    const char* value;
    bool asks;
  };
  for (const Case c : {Case{"", false}, Case{"0", false}, Case{"1", true}, Case{"yes", true}, Case{"00", true}})
    EXPECT_EQ(SkinAsksForMenuValues(c.value), c.asks) << "\"" << c.value << "\"";
}

TEST(NavigatorMenuValues, TheTopicGapIsTheNumberItsTextStartsWith) {
  struct Case {
    const char* text;
    int gap;
  };
  for (const Case c : {Case{"2", 2}, Case{"12px", 12}, Case{"x3", 0}, Case{"", 0}, Case{" 4", 0},
                       Case{"99999999999999999999", 999999}})
    EXPECT_EQ(LeadingNumber(c.text), c.gap) << "\"" << c.text << "\"";
}
