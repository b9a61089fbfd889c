// The consumers of remote-control and media keys.
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "app/remote/CRemoteConsumerList.h"

namespace {

// Keeps key and state of each call in order of arrival. With removeSelf set it leaves the list
// from inside the call, while the list is still handing the key round.
struct Recorder : CRemoteControlConsumer {
  void OnRemoteKey(int keyNumber, int state) override {
    seen.emplace_back(keyNumber, state);
    if (removeSelf) CRemoteConsumerList::GetConsumerList().RemoveConsumer(this);
  }
  std::vector<std::pair<int, int>> seen;
  bool removeSelf = false;
};

// A source that reports itself available; the list it is built with is the one its Dispatch
// reaches.
class TestSource : public CRemoteControl {
 public:
  explicit TestSource(CRemoteConsumerList& owner) : CRemoteControl(owner) {}
  BOOL IsAvailable() const override { return TRUE; }
};

class CRemoteConsumerListTest : public ::testing::Test {
 protected:
  // Several tests end with recorders on their stack still registered. Destroying the shared list
  // drops those addresses before the next test asks for it.
  void TearDown() override { CRemoteConsumerList::DestroyConsumerList(); }
};

TEST_F(CRemoteConsumerListTest, MediaKeysArriveAsPressThenRelease) {
  struct Case {
    int appCommand;
    int keyNumber;
  };
  // Key number 0 marks a command that must reach nobody. Commands 14 and 47 share key 42.
  const Case cases[] = {{9, 15}, {10, 14}, {11, 41}, {14, 42}, {46, 39}, {47, 42}, {50, 40}, {52, 17},
                        {8, 0},  {15, 0},  {45, 0},  {53, 0}};
  for (const Case& c : cases) {
    Recorder recorder;
    CRemoteConsumerList& list = CRemoteConsumerList::GetConsumerList();
    list.AddConsumer(&recorder);
    // The device bits above the command stay out of it.
    list.OnAppCommand(0x319, 0, static_cast<LPARAM>((c.appCommand << 16) | 0x80000000u));
    // Command 9, for example, must arrive as {15, 0} and then {15, -1}.
    const std::vector<std::pair<int, int>> expected =
        c.keyNumber ? std::vector<std::pair<int, int>>{{c.keyNumber, 0}, {c.keyNumber, -1}}
                    : std::vector<std::pair<int, int>>{};
    EXPECT_EQ(recorder.seen, expected) << c.appCommand;
    list.RemoveConsumer(&recorder);
  }
  Recorder other;
  CRemoteConsumerList::GetConsumerList().AddConsumer(&other);
  // Command 14 would give key 42, but the message is not 0x319, so it has to be ignored.
  CRemoteConsumerList::GetConsumerList().OnAppCommand(0x0100, 0, 14 << 16);
  EXPECT_TRUE(other.seen.empty());
}

TEST_F(CRemoteConsumerListTest, ConsumersInOrderAndOnlyOnce) {
  CRemoteConsumerList& list = CRemoteConsumerList::GetConsumerList();
  Recorder first, second, third;
  EXPECT_TRUE(list.AddConsumer(&first));
  EXPECT_FALSE(list.AddConsumer(&first));
  EXPECT_TRUE(list.AddConsumer(&second));
  EXPECT_TRUE(list.AddConsumer(&third));
  // The second recorder leaves during the first broadcast. The third still sees both keys, so a
  // removal in the middle of a round must not skip the one behind it.
  second.removeSelf = true;
  list.Broadcast(39, 0);
  list.Broadcast(39, 1);
  EXPECT_EQ(first.seen.size(), 2u);
  EXPECT_EQ(second.seen.size(), 1u);
  EXPECT_EQ(third.seen.size(), 2u);
  // It has already removed itself, so there is nothing left to remove.
  EXPECT_FALSE(list.RemoveConsumer(&second));
}

TEST_F(CRemoteConsumerListTest, RemoteIsAvailableOnlyWithASource) {
  CRemoteConsumerList& list = CRemoteConsumerList::GetConsumerList();
  EXPECT_FALSE(list.IsRemoteAvailable());
  auto source = std::make_unique<TestSource>(list);
  TestSource* raw = source.get();
  list.SetSource(std::move(source));
  EXPECT_TRUE(list.IsRemoteAvailable());
  Recorder recorder;
  list.AddConsumer(&recorder);
  raw->Dispatch(43, -1);
  EXPECT_EQ(recorder.seen, (std::vector<std::pair<int, int>>{{43, -1}}));
}

}  // namespace
