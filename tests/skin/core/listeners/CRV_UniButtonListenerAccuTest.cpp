/*
 * Runs the button's listener list through all its events and checks who hears them. A table pairs
 * each event's name with its mask bit and a call that fires it, and a recording listener writes
 * the same names down, so one loop can check every bit. The remaining tests cover the answers to
 * questions when nobody has an opinion, events fired from inside a handler, and listeners removed
 * while a delivery is running.
 */
#include "skin/core/listeners/CRV_UniButtonListenerAccu.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/base/Geometry.h"
#include "platform/kernel/Messages.h"
#include "skin/core/listeners/CRV_Sender.h"
#include "skin/core/listeners/CRV_UniButtonListener.h"

namespace {

using Accu = CRV_UniButtonListenerAccu;

// Hears every event and writes its name down; optional hooks run inside the
// down event.
struct Log : CRV_UniButtonListener {
  std::vector<std::string> heard;
  std::function<void()> onDown;
  bool OnButtonPreTranslate(const CRV_Sender&, MSG*) override { return heard.push_back("pretranslate"), false; }
  void OnButtonMouseMove(const CRV_Sender&, const CPoint&) override { heard.push_back("mousemove"); }
  void OnButtonMouseEnter(const CRV_Sender&, const CPoint&, UINT) override { heard.push_back("mouseenter"); }
  void OnButtonMouseLeave(const CRV_Sender&) override { heard.push_back("mouseleave"); }
  void OnButtonDown(const CRV_Sender&, UINT, const CPoint&) override {
    heard.push_back("down");
    if (onDown) onDown();
  }
  bool OnButtonMayPress(const CRV_Sender&, UINT, const CPoint&) override { return heard.push_back("maypress"), true; }
  void OnButtonUp(const CRV_Sender&, UINT, const CPoint&) override { heard.push_back("up"); }
  void OnButtonClicked(const CRV_Sender&, UINT, const CPoint&) override { heard.push_back("clicked"); }
  void OnButtonDoubleClick(const CRV_Sender&, UINT, const CPoint&) override { heard.push_back("doubleclick"); }
  void OnButtonRightDown(const CRV_Sender&, UINT, const CPoint&) override { heard.push_back("rightdown"); }
  void OnButtonRightUp(const CRV_Sender&, UINT, const CPoint&) override { heard.push_back("rightup"); }
  void OnButtonDraw(const CRV_Sender&, CDC*, const CRect&) override { heard.push_back("draw"); }
  void OnButtonSetFocus(const CRV_Sender&, CWnd*) override { heard.push_back("setfocus"); }
  void OnButtonKillFocus(const CRV_Sender&, CWnd*) override { heard.push_back("killfocus"); }
  bool OnButtonMoved(const CRV_Sender&, int, int) override { return heard.push_back("moved"), false; }
};

struct Event {
  const char* name;
  DWORD bit;
  std::function<void(Accu&)> fire;
};

// The lambdas capture by value because the locals they use are gone once the table is returned.
// The pretranslate entry is mutable as well: otherwise its copy of message would be const and
// &message would not convert to MSG*.
std::vector<Event> AllEvents() {
  const CRV_Sender sender;
  const CPoint point(3, 4);
  const CRect client(0, 0, 10, 10);
  MSG message{};
  return {
      {"pretranslate", Accu::EVENT_PRETRANSLATE, [=](Accu& a) mutable { a.OnButtonPreTranslate(sender, &message); }},
      {"down", Accu::EVENT_DOWN, [=](Accu& a) { a.OnButtonDown(sender, 1, point); }},
      {"up", Accu::EVENT_UP, [=](Accu& a) { a.OnButtonUp(sender, 1, point); }},
      {"doubleclick", Accu::EVENT_DOUBLECLICK, [=](Accu& a) { a.OnButtonDoubleClick(sender, 1, point); }},
      {"moved", Accu::EVENT_MOVED, [=](Accu& a) { a.OnButtonMoved(sender, 5, 6); }},
      {"rightdown", Accu::EVENT_RIGHTDOWN, [=](Accu& a) { a.OnButtonRightDown(sender, 2, point); }},
      {"rightup", Accu::EVENT_RIGHTUP, [=](Accu& a) { a.OnButtonRightUp(sender, 2, point); }},
      {"clicked", Accu::EVENT_CLICKED, [=](Accu& a) { a.OnButtonClicked(sender, 1, point); }},
      {"draw", Accu::EVENT_DRAW, [=](Accu& a) { a.OnButtonDraw(sender, nullptr, client); }},
      {"mousemove", Accu::EVENT_MOUSEMOVE, [=](Accu& a) { a.OnButtonMouseMove(sender, point); }},
      {"mouseenter", Accu::EVENT_MOUSEENTER, [=](Accu& a) { a.OnButtonMouseEnter(sender, point, 0); }},
      {"mouseleave", Accu::EVENT_MOUSELEAVE, [=](Accu& a) { a.OnButtonMouseLeave(sender); }},
      {"maypress", Accu::EVENT_MAYPRESS, [=](Accu& a) { a.OnButtonMayPress(sender, 1, point); }},
      {"setfocus", Accu::EVENT_SETFOCUS, [=](Accu& a) { a.OnButtonSetFocus(sender, nullptr); }},
      {"killfocus", Accu::EVENT_KILLFOCUS, [=](Accu& a) { a.OnButtonKillFocus(sender, nullptr); }},
  };
}

TEST(CRV_UniButtonListenerAccu, EachEventReachesTheListenerWhoseMaskHoldsItsBit) {
  for (const Event& event : AllEvents()) {
    SCOPED_TRACE(event.name);
    // A new list and new recorders for each event keep the counts independent of the rows before.
    Accu list;
    Log all, only, none;
    list.RegisterListener(&all);
    list.RegisterListener(&only, event.bit);
    // The fifteen events fill the fifteen low bits, 0x7FFF. Clearing one of them leaves a mask for
    // the other fourteen: bit 0x40, for example, gives 0x7FBF. The result is never 0, which
    // matters because a listener registered without a mask hears everything.
    list.RegisterListener(&none, ~event.bit & 0x7FFF);
    for (const Event& each : AllEvents()) each.fire(list);
    EXPECT_EQ(all.heard.size(), AllEvents().size());
    // Every event is fired, yet only the one named may arrive. Two events sharing a bit would put
    // a second name here.
    EXPECT_EQ(only.heard, std::vector<std::string>{event.name});
    EXPECT_EQ(none.heard.size(), AllEvents().size() - 1);
  }
}

TEST(CRV_UniButtonListenerAccu, QuestionsWithoutListenersOrOpinions) {
  Accu list;
  const CRV_Sender sender;
  MSG message{};
  // With nobody to ask, each question gives its neutral result: not handled, allowed, not handled.
  // A listener with the default answers must not change that.
  EXPECT_FALSE(list.OnButtonPreTranslate(sender, &message));
  EXPECT_TRUE(list.OnButtonMayPress(sender, 1, CPoint(0, 0)));
  EXPECT_FALSE(list.OnButtonMoved(sender, 1, 1));
  CRV_UniButtonListener indifferent;  // default answers: handles nothing, vetoes nothing
  list.RegisterListener(&indifferent);
  EXPECT_FALSE(list.OnButtonPreTranslate(sender, &message));
  EXPECT_TRUE(list.OnButtonMayPress(sender, 1, CPoint(0, 0)));
  EXPECT_FALSE(list.OnButtonMoved(sender, 1, 1));
}

TEST(CRV_UniButtonListenerAccu, NoEventOfTheListIsDeliveredFromInsideAHandler) {
  Accu list;
  Log a, b;
  const CRV_Sender sender;
  // Runs while the list is still delivering the outer down event. The nested up shows that a
  // different event is blocked too. A nested down that got through would call this hook again and
  // recurse.
  a.onDown = [&] {
    list.OnButtonUp(sender, 1, CPoint(0, 0));
    list.OnButtonDown(sender, 1, CPoint(0, 0));
  };
  list.RegisterListener(&a);
  list.RegisterListener(&b);
  list.OnButtonDown(sender, 1, CPoint(0, 0));
  EXPECT_EQ(a.heard, std::vector<std::string>{"down"});
  // The second listener is reached after the nested calls were dropped, so dropping them does not
  // end the outer delivery.
  EXPECT_EQ(b.heard, std::vector<std::string>{"down"});
  // The guard is lifted after the delivery.
  list.OnButtonUp(sender, 1, CPoint(0, 0));
  EXPECT_EQ(b.heard, (std::vector<std::string>{"down", "up"}));
}

TEST(CRV_UniButtonListenerAccu, AListenerRemovedDuringADeliveryIsNotCalled) {
  Accu list;
  Log a, b, c;
  // The first listener takes out both itself and the one due next. The delivery has to survive the
  // loss of its current and its following entry, skip b, and still go on to c.
  a.onDown = [&] {
    list.UnregisterListener(&a);
    list.UnregisterListener(&b);
  };
  list.RegisterListener(&a);
  list.RegisterListener(&b);
  list.RegisterListener(&c);
  list.OnButtonDown(CRV_Sender(), 1, CPoint(0, 0));
  EXPECT_EQ(a.heard, std::vector<std::string>{"down"});
  EXPECT_TRUE(b.heard.empty());
  EXPECT_EQ(c.heard, std::vector<std::string>{"down"});
}

}  // namespace
