/*
 * Checks how single instances are made on first use and deleted when the application closes. Each
 * instance registers with a shared closing listener, whose notification makes it delete itself, so
 * the list must bear entries vanishing while it is being walked. An application object, if one is
 * set, is asked to supply instances before a default one is made. That listener and the counters
 * are shared by the whole process, so tests end what they started.
 */
#include "foundation/config/CSingleton.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "foundation/config/CConfigManFactory.h"
#include "foundation/config/CConfigurationManager.h"

namespace {

int g_made = 0;
int g_deleted = 0;

class Counted : public CSingleton<Counted> {
 public:
  Counted() { ++g_made; }
  ~Counted() override { ++g_deleted; }
};

class Made : public CSingleton<Made> {
 public:
  // The default of 0 marks an instance made without a factory, while the one from Application
  // carries 7.
  explicit Made(int madeBy = 0) : origin(madeBy) {}
  int origin;
};

struct Ear : IApplicationClosingListener {
  int heard = 0;
  void OnApplicationClosing() override { ++heard; }
};

// Supplies both kinds of instance: a new Made for the singleton to keep, and a manager that
// remains a member here and must not be deleted by others.
class Application : public IApplicationObject, public CSingletonFactory<Made>, public CConfigManFactory {
 public:
  void CreateInstance(Made** instance) override { *instance = new Made(7); }
  CConfigurationManager* GetConfigurationManager() override { return &manager; }
  CConfigurationManager manager{"C:\\Programs\\FactoryApp\\app"};
};

TEST(CApplicationClosingListener, AddingTwiceKeepsOneEntry) {
  CApplicationClosingListener list;
  Ear ear;
  list.AddListener(&ear);
  list.AddListener(&ear);
  list.NotifyClosing();
  EXPECT_EQ(ear.heard, 1);
  list.RemoveListener(&ear);
  list.NotifyClosing();
  EXPECT_EQ(ear.heard, 1);
}

// Ends another listener while the application closes.
struct Ender : IApplicationClosingListener {
  CApplicationClosingListener* list = nullptr;
  Ear* victim = nullptr;
  void OnApplicationClosing() override { list->RemoveListener(victim); }
};

// The ender stands before its victim, so the victim's turn is still to come when it is removed. It
// may already be destroyed in real use, so it must not be called, while the entry behind it must
// still get its turn.
TEST(CApplicationClosingListener, AListenerRemovedDuringTheNotificationIsNotCalled) {
  CApplicationClosingListener list;
  Ear first, victim, last;
  Ender ender;
  ender.list = &list;
  ender.victim = &victim;
  list.AddListener(&first);
  list.AddListener(&ender);
  list.AddListener(&victim);
  list.AddListener(&last);
  list.NotifyClosing();
  EXPECT_EQ(first.heard, 1);
  EXPECT_EQ(victim.heard, 0);
  EXPECT_EQ(last.heard, 1);
  EXPECT_FALSE(list.IsClosing());
}

TEST(CSingleton, ClosingDeletesTheInstanceWithoutDisturbingTheOthers) {
  // One ear is registered before the singleton and one after it, so an entry skipped because the
  // list shrank would show on either side.
  Ear before, after;
  GetApplicationClosingListener()->AddListener(&before);
  Counted* first = Counted::GetInstance();
  EXPECT_EQ(Counted::GetInstance(), first);
  GetApplicationClosingListener()->AddListener(&after);
  const int made = g_made;

  GetApplicationClosingListener()->NotifyClosing();
  // An absolute count: no other test may have deleted a Counted before this one.
  EXPECT_EQ(g_deleted, 1);
  EXPECT_FALSE(Counted::HasInstance());
  EXPECT_EQ(before.heard, 1);
  EXPECT_EQ(after.heard, 1);

  Counted* second = Counted::GetInstance();
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(g_made, made + 1);
  GetApplicationClosingListener()->RemoveListener(&before);
  GetApplicationClosingListener()->RemoveListener(&after);
  DestroyApplicationClosingListener();
  // Its registration went with the listener; it ends as closing ends it.
  second->OnApplicationClosing();
  EXPECT_EQ(g_deleted, 2);
  EXPECT_FALSE(Counted::HasInstance());
}

TEST(CSingleton, TheApplicationObjectsFactoriesAreAskedFirst) {
  Application application;
  // Must come before the first GetInstance, since a factory is asked only when there is no
  // instance yet.
  SetApplicationObject(&application);
  EXPECT_EQ(Made::GetInstance()->origin, 7);
  EXPECT_EQ(GetConfigurationManager(), &application.manager);
  // Cleared before the local application ends, or the global pointer would outlive the object.
  SetApplicationObject(nullptr);
  EXPECT_NE(GetConfigurationManager(), &application.manager);
  GetApplicationClosingListener()->NotifyClosing();
  EXPECT_FALSE(Made::HasInstance());
}

TEST(CSingleton, RacingFirstCallersGetOneInstance) {
  std::vector<Counted*> seen(8, nullptr);
  std::vector<std::thread> threads;
  // Each thread writes only its own slot of a vector that never grows, so no lock is needed; the
  // joins make the results visible here.
  for (int i = 0; i < 8; ++i) threads.emplace_back([&seen, i] { seen[i] = Counted::GetInstance(); });
  for (auto& t : threads) t.join();
  for (Counted* p : seen) EXPECT_EQ(p, seen[0]);
  // Deletes the shared instance, so nothing is left behind for other tests.
  GetApplicationClosingListener()->NotifyClosing();
}

}  // namespace
