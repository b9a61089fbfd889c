// The "SetupLoad" worker with real song setups: a deck locked by someone
// else, and a stop while a long load runs.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "files/model/CFileInfo.h"
#include "foundation/threads/CRVThread.h"
#include "platform/kernel/Synch.h"
#include "platform/kernel/Threads.h"
#include "playback/player/CSetupLoadThread.h"
#include "playback/playlist/CPlaylistEntry.h"
#include "playback/setup/CTessoSetup.h"
#include "tests/playback/playlist/PlaylistTestSupport.h"

namespace {

// Two decks and a loader that counts its jobs; `block` makes the first job
// wait for `release` after telling `entered`.
class Target : public CSetupLoadThread::ITarget {
 public:
  Target() {
    for (int deck = 0; deck < 2; ++deck) decks[deck].ResetToEmptySong(deck, 1);
  }
  ~Target() override {
    CloseHandle(entered);
    CloseHandle(release);
  }
  CTessoSetup* GetSetupForLoad(int table) override { return table == 0 || table == 1 ? &decks[table] : nullptr; }
  BOOL LoadEntryIntoSetup(int, CFileInfo*, CPlaylistEntry&, CTessoSetup* setup, int, int, int, int) override {
    CString name;
    CRVThread::FindRegisteredName(GetCurrentThreadId(), name);
    threadName = name.GetString();
    loadedInto.push_back(setup == &decks[0] ? 0 : 1);
    // A load brings its own song data, cue block included.
    setup->SetPlayCue({7, 70, 700});
    if (block && loadedInto.size() == 1) {
      SetEvent(entered);
      WaitForSingleObject(release, INFINITE);
    }
    return TRUE;
  }
  CTessoSetup decks[2];
  bool block = false;
  HANDLE entered = CreateEvent(nullptr, TRUE, FALSE, nullptr);
  HANDLE release = CreateEvent(nullptr, TRUE, FALSE, nullptr);
  std::vector<int> loadedInto;
  std::string threadName;
};

struct Events {
  Events() {
    for (HANDLE& event : done) event = CreateEvent(nullptr, TRUE, FALSE, nullptr);
  }
  ~Events() {
    for (HANDLE event : done) CloseHandle(event);
  }
  HANDLE done[2];
};

CPlaylistEntry Entry(const char* path) {
  CFileInfo* record = playlisttest::Record(path);
  record->AddRef();
  CPlaylistEntry entry(record, 2951);
  record->Release();
  return entry;
}

TEST(CSetupLoadThread, ALockedDeckDropsItsJobAndLetsTheDeckGo) {
  Target target;
  CSetupLoadThread loader(target);
  ASSERT_TRUE(loader.Start(TRUE));
  EXPECT_FALSE(loader.Start(TRUE)) << "already running";
  Events events;
  // Someone else holds deck 0 for longer than the job waits.
  ASSERT_EQ(target.decks[0].LockSetup(0), static_cast<DWORD>(WAIT_OBJECT_0));
  for (int deck = 0; deck < 2; ++deck) {
    target.decks[deck].SetLoadPending(TRUE);
    ASSERT_TRUE(loader.PostLoad(deck + 1, Entry("C:\\m\\a.wav"), deck, events.done[deck], 0, 0, 0));
  }
  // Jobs run in order: once deck 1's is done, deck 0's has ended.
  ASSERT_EQ(WaitForSingleObject(events.done[1], 5000), static_cast<DWORD>(WAIT_OBJECT_0));
  EXPECT_EQ(WaitForSingleObject(events.done[0], 0), static_cast<DWORD>(WAIT_TIMEOUT)) << "a dropped job tells nobody";
  EXPECT_EQ(target.loadedInto, std::vector<int>{1});
  EXPECT_EQ(target.threadName, "SetupLoad");
  for (int deck = 0; deck < 2; ++deck) EXPECT_FALSE(target.decks[deck].IsLoadPending()) << deck;
  target.decks[0].UnlockSetup();
  EXPECT_FALSE(target.decks[0].IsBusy()) << "the dropped job left no mark that keeps the deck busy";
  EXPECT_TRUE(loader.Stop());
  EXPECT_FALSE(loader.Stop()) << "not running";
  EXPECT_FALSE(loader.PostLoad(3, Entry("C:\\m\\a.wav"), 0, nullptr, 0, 0, 0)) << "nothing is queued without a thread";
}

TEST(CSetupLoadThread, StopDuringALongLoadReturnsAtTheJobsNextStep) {
  Target target;
  target.block = true;
  CSetupLoadThread loader(target);
  ASSERT_TRUE(loader.Start(FALSE));
  Events events;
  for (int deck = 0; deck < 2; ++deck) {
    target.decks[deck].SetLoadPending(TRUE);
    ASSERT_TRUE(loader.PostLoad(deck + 1, Entry("C:\\m\\a.wav"), deck, events.done[deck], 0, 0, 0));
  }
  ASSERT_EQ(WaitForSingleObject(target.entered, 5000), static_cast<DWORD>(WAIT_OBJECT_0));
  std::atomic<bool> stopped{false};
  std::thread stopper([&] {
    loader.Stop();
    stopped = true;
  });
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!loader.IsStopping() && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
  ASSERT_TRUE(loader.IsStopping());
  EXPECT_FALSE(stopped) << "the load in hand still runs";
  EXPECT_TRUE(target.decks[0].IsBusy()) << "the job holds deck 0";
  SetEvent(target.release);
  stopper.join();
  EXPECT_TRUE(stopped);
  EXPECT_FALSE(loader.IsRunning());
  EXPECT_EQ(WaitForSingleObject(events.done[0], 0), static_cast<DWORD>(WAIT_TIMEOUT)) << "stopped between steps";
  EXPECT_EQ(WaitForSingleObject(events.done[1], 0), static_cast<DWORD>(WAIT_TIMEOUT)) << "the queued job never ran";
  EXPECT_EQ(target.loadedInto, std::vector<int>{0});
  for (int deck = 0; deck < 2; ++deck) {
    EXPECT_FALSE(target.decks[deck].IsBusy()) << deck << ": mutex free and no mark left";
  }
}

// A song-setup file gets the player's cue back after its load; any other
// file keeps what the load left.
TEST(CSetupLoadThread, OnlyASongSetupGetsThePlayersCueBack) {
  const struct {
    const char* path;
    int state;
  } rows[] = {{"C:\\m\\a.wav", 7}, {"C:\\m\\a.mak", 3}};
  for (const auto& row : rows) {
    Target target;
    CSetupLoadThread loader(target);
    ASSERT_TRUE(loader.Start(TRUE));
    Events events;
    target.decks[0].SetPlayCue({3, 220500, 1000});
    CPlaylistEntry entry = Entry(row.path);
    if (std::string(row.path).ends_with(".mak")) entry.GetFileInfo(TRUE)->SetType(9);
    ASSERT_TRUE(loader.PostLoad(1, entry, 0, events.done[0], 0, 0, 0));
    ASSERT_EQ(WaitForSingleObject(events.done[0], 5000), static_cast<DWORD>(WAIT_OBJECT_0)) << row.path;
    EXPECT_EQ(target.decks[0].GetPlayCue().state, row.state) << row.path;
  }
}

// A "load next" or "start" the player sets while a song setup loads is the
// deck's cue after the load; the cue of before does not come back over it.
TEST(CSetupLoadThread, AStartSetDuringASongSetupLoadIsKept) {
  Target target;
  target.block = true;
  CSetupLoadThread loader(target);
  ASSERT_TRUE(loader.Start(TRUE));
  Events events;
  target.decks[0].SetPlayCue({3, 220500, 1000});
  CPlaylistEntry entry = Entry("C:\\m\\a.mak");
  entry.GetFileInfo(TRUE)->SetType(9);
  ASSERT_TRUE(loader.PostLoad(1, entry, 0, events.done[0], 0, 0, 0));
  ASSERT_EQ(WaitForSingleObject(target.entered, 5000), static_cast<DWORD>(WAIT_OBJECT_0));
  target.decks[0].SetPlayStart(1, 0);
  SetEvent(target.release);
  ASSERT_EQ(WaitForSingleObject(events.done[0], 5000), static_cast<DWORD>(WAIT_OBJECT_0));
  EXPECT_EQ(target.decks[0].GetPlayCue().state, 1);
  EXPECT_EQ(target.decks[0].GetPlayCue().countdown, 0);
}

}  // namespace
