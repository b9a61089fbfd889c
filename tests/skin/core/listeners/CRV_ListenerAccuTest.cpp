/*
 * Drives the shared firing logic of the listener lists through a small click interface and then
 * through the property-changed list. An event goes from a Fire method of the list to the
 * registered listeners whose mask admits its bit, and their answers are combined by the kind of
 * event. Recording listeners write down the calls, so the tests compare order as well as results.
 * Several handlers fire again on the list that is calling them, which has to be dropped rather
 * than recurse.
 */
#include "skin/core/listeners/CRV_ListenerAccu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "skin/core/listeners/CRVPropertyChangedListener.h"
#include "skin/core/listeners/CRVPropertyChangedListenerAccu.h"
#include "skin/core/listeners/CRV_Sender.h"

namespace {

// A list with one guard byte for all its events, as the button's list has.
struct IClickListener : virtual CRV_Listener {
  virtual bool OnQuestion() { return false; }  // any-event, bit 0x1
  virtual bool OnVeto() { return true; }       // all-event, bit 0x2
  virtual void OnClick() {}                    // notification, bit 0x40
};

// The three events pass the same m_guard and the same guard bit 1 to Fire. While one of them is
// being delivered the other two are therefore blocked as well, not only the event itself.
class ClickAccu : public CRV_ListenerAccu {
 public:
  bool FireQuestion() {
    return Fire<IClickListener>(EventKind::AnyEvent, 0x1, m_guard, 1, [](IClickListener* l) { return l->OnQuestion(); });
  }
  bool FireVeto() {
    return Fire<IClickListener>(EventKind::AllEvent, 0x2, m_guard, 1, [](IClickListener* l) { return l->OnVeto(); });
  }
  void FireClick() {
    // OnClick returns nothing, so the lambda supplies true and a notification can go through the
    // same Fire call as the two questions.
    Fire<IClickListener>(EventKind::Notification, 0x40, m_guard, 1, [](IClickListener* l) {
      l->OnClick();
      return true;
    });
  }

 private:
  DWORD m_guard = 0;
};

// Writes each call to a log that several recorders may share, which makes the order between
// listeners visible. The log pointer must be set before an event is fired, since the handlers use
// it without a check.
struct Recorder : IClickListener {
  std::vector<std::string>* log = nullptr;
  std::string name;
  bool answer = false;
  ClickAccu* refire = nullptr;
  bool OnQuestion() override { return log->push_back(name + "?"), answer; }
  bool OnVeto() override { return log->push_back(name + "!"), answer; }
  void OnClick() override {
    log->push_back(name + ".");
    // Both calls run while FireClick is still delivering. Without the guard the first would enter
    // this handler again without end, and the second would add "a?" to the log.
    if (refire) {
      refire->FireClick();
      refire->FireQuestion();
    }
  }
};

struct Stranger : CRV_Listener {};

TEST(CRV_ListenerAccu, EmptyListGivesTheNeutralResult) {
  ClickAccu list;
  EXPECT_FALSE(list.FireQuestion());
  EXPECT_TRUE(list.FireVeto());
}

TEST(CRV_ListenerAccu, AnyEventAsksEveryoneAllEventStopsAtFirstNo) {
  std::vector<std::string> log;
  Recorder a, b, c;
  a.log = b.log = c.log = &log;
  a.name = "a", b.name = "b", c.name = "c";
  a.answer = true;   // any-event: true, later ones still asked
  b.answer = false;  // all-event: stops here
  c.answer = true;
  Stranger s;
  ClickAccu list;
  list.RegisterListener(&a);
  list.RegisterListener(&s);  // does not implement the interface: skipped
  list.RegisterListener(&b);
  list.RegisterListener(&c);
  EXPECT_TRUE(list.FireQuestion());
  EXPECT_EQ(log, (std::vector<std::string>{"a?", "b?", "c?"}));
  log.clear();
  EXPECT_FALSE(list.FireVeto());
  EXPECT_EQ(log, (std::vector<std::string>{"a!", "b!"}));
}

TEST(CRV_ListenerAccu, MasksSelectEventsAndRegisteringAgainReplacesTheMask) {
  std::vector<std::string> log;
  Recorder a;
  a.log = &log, a.name = "a";
  ClickAccu list;
  // Mask 0x40 holds only the click bit, so the question with bit 0x1 passes this listener by and
  // the log gets just "a.".
  list.RegisterListener(&a, 0x40);
  EXPECT_EQ(list.GetListenerMask(&a), 0x40u);
  list.FireQuestion();
  list.FireClick();
  EXPECT_EQ(log, (std::vector<std::string>{"a."}));
  log.clear();
  list.UnregisterListener(&a);
  list.FireClick();
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(list.GetListenerMask(&a), 0x40u);  // the mask outlives the entry
  // Registering without a mask stores 0, and 0 means no filter: the question and the click both
  // arrive afterwards.
  list.RegisterListener(&a);
  EXPECT_EQ(list.GetListenerMask(&a), 0u);
  list.FireQuestion();
  list.FireClick();
  EXPECT_EQ(log, (std::vector<std::string>{"a?", "a."}));
}

TEST(CRV_ListenerAccu, AnEventFiredFromAHandlerOfTheSameListIsDropped) {
  std::vector<std::string> log;
  ClickAccu list;
  Recorder a;
  a.log = &log, a.name = "a", a.refire = &list;
  list.RegisterListener(&a);
  list.FireClick();
  EXPECT_EQ(log, (std::vector<std::string>{"a."}));
}

// Answers a change of property n by firing n + 1 on the same list. If the nested change came back
// here, 7 would lead to 8, 9 and so on without end.
struct PropertyWatcher : CRVPropertyChangedListener {
  CRVPropertyChangedListenerAccu* list = nullptr;
  std::vector<int> heard;
  void OnPropertyChanged(const CRV_Sender& sender, int property) override {
    heard.push_back(property);
    list->FirePropertyChanged(sender, property + 1);  // sets what it watches
  }
};

TEST(CRVPropertyChangedListenerAccu, ListenerDoesNotHearItsOwnNestedChange) {
  CRVPropertyChangedListenerAccu list;
  PropertyWatcher w;
  w.list = &list;
  list.RegisterListener(&w);
  int owner = 0;
  list.FirePropertyChanged(CRV_Sender(&owner, 1006), 7);
  EXPECT_EQ(w.heard, std::vector<int>{7});
  // The block lasts only as long as the delivery. This second, separate firing is heard again,
  // while the 9 fired from inside it is dropped, which leaves 7 and 8.
  list.FirePropertyChanged(CRV_Sender(&owner), 8);
  EXPECT_EQ(w.heard, (std::vector<int>{7, 8}));
}

struct SlotRecorder : CRVPropertyChangedListener {
  std::vector<std::string> calls;
  void OnPropertyChanged(const CRV_Sender&, int property) override {
    calls.push_back("changed " + std::to_string(property));
  }
  void OnPropertyNotification(const CRV_Sender&, int property) override {
    calls.push_back("notification " + std::to_string(property));
  }
};

TEST(CRVPropertyChangedListenerAccu, FiringReachesThePropertyChangedSlotOnly) {
  CRVPropertyChangedListenerAccu list;
  SlotRecorder recorder;
  list.RegisterListener(&recorder);
  int owner = 0;
  list.FirePropertyChanged(CRV_Sender(&owner), 6);
  EXPECT_EQ(recorder.calls, std::vector<std::string>{"changed 6"});

  // A listener that overrides only the change keeps the empty second
  // notification, and calling it neither records nor fires anything.
  PropertyWatcher watcher;
  // With the list set, a change fired by mistake would reach the recorder still registered there
  // and raise its count above 1.
  watcher.list = &list;
  static_cast<CRVPropertyChangedListener&>(watcher).OnPropertyNotification(CRV_Sender(&owner), 6);
  EXPECT_TRUE(watcher.heard.empty());
  EXPECT_EQ(recorder.calls.size(), 1u);
}

}  // namespace
