// The skin values of the topic panel as the menu reads them: whether the
// skin's motion values count, how they move a topic, and the gap between
// topics.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

#include "navigator/menu/NavigatorMenuValues.h"
#include "skin/core/assistant/AssistantMotion.h"
#include "skin/core/assistant/CRV_AssistantOptions.h"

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

// A topic that moves to its new place with the default skin's values
// (TopicBounceAcceleration 0.0025, TopicBounceFrictionFactor 0.3) comes to
// rest by the clock in well under a second, however late the timer ticks
// come, and bounces past its place by only a little.
TEST(NavigatorMenuValues, ATopicMovedWithTheSkinsValuesSettlesBeforeASecondHasPassed) {
  CRV_AssistantOptions record;
  SetMenuValue(record, 3, 0.0025);
  SetMenuValue(record, 4, 0.3);
  SpringParams params;
  params.stiffness = record.GetMotionParam(3);
  params.friction = record.GetMotionParam(4);
  params.restThreshold = record.GetMotionParam(6);
  params.maxLead = record.GetIntParam(1);
  struct Case {
    const char* what;
    double from, to;
    uint32_t tick;  // ms between timer ticks
  } cases[] = {
      {"up the navigator", 622, 52, 30},
      {"down the navigator", 52, 622, 30},
      {"up, with late ticks under load", 622, 52, 250},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SpringState state;
    state.position = c.from;
    uint32_t elapsed = 0;
    double farthest = 0;
    while (!state.atRest && elapsed < 10000) {
      StepSpring(&state, c.to, c.tick, params);
      elapsed += c.tick;
      farthest = std::max(farthest, (c.to > c.from ? 1 : -1) * (state.position - c.to));
    }
    EXPECT_TRUE(state.atRest);
    EXPECT_LE(elapsed, 800u) << "ms to settle";
    EXPECT_LE(farthest, 20) << "px past its place: at most the spacing";
  }
}
