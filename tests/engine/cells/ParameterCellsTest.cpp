/*
 * Checks the cells through which GUI threads and the engine thread exchange values. A value is
 * found by bank and id: a request waits until a frame takes it, the state holds what the frame
 * works with, and shared values stay for every reader. Some tests go through CVideoEngine and
 * others use CVideoEngineParameterStore directly. The last one runs writers and a taker at the
 * same time to show that no request is lost.
 */
#include <map>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/cells/CVideoEngineParameterStore.h"
#include "engine/core/CVideoEngine.h"

namespace {

using Bank = CVideoEngineParameterStore::Bank;

TEST(ParameterCells, RequestsStateAndSharedValues) {
  CVideoEngine engine;
  // Starts at -1, so that the 0 expected below must have been written by the call.
  int32_t value = -1;
  EXPECT_EQ(engine.GetStateInt(CVideoEngine::kColourTemperature, &value), 1);
  EXPECT_EQ(value, 0) << "state 18 reads 0 before any picture";

  // Two writes to one id do not queue: the second replaces the first while it waits, and a single
  // take empties the cell.
  const int32_t first[2] = {1, 1}, second[2] = {1, 2};
  engine.PostRequestBlob(CVideoEngine::kColourStyle, first, sizeof first);
  engine.PostRequestBlob(CVideoEngine::kColourStyle, second, sizeof second);
  int32_t taken[2] = {};
  EXPECT_EQ(engine.TakeRequestBlob(CVideoEngine::kColourStyle, taken, sizeof taken), 1);
  EXPECT_EQ(taken[1], 2) << "only the second write reaches the frame";
  EXPECT_EQ(engine.TakeRequestBlob(CVideoEngine::kColourStyle, taken, sizeof taken), 0) << "taken once";

  // The block is 100 bytes long after the first write. A write of 136 bytes, a write as an integer
  // and a take into 99 bytes must all fail.
  std::vector<uint8_t> options(136, 7);
  EXPECT_EQ(engine.PostRequestBlob(CVideoEngine::kTextOptions, options.data(), 100), 1);
  EXPECT_EQ(engine.PostRequestBlob(CVideoEngine::kTextOptions, options.data(), 136), 0)
      << "the first write fixed the block at 100 bytes";
  EXPECT_EQ(engine.PostRequestInt(CVideoEngine::kTextOptions, 1), 0) << "another type fails";
  EXPECT_EQ(engine.TakeRequestBlob(CVideoEngine::kTextOptions, options.data(), 99), 0) << "too small a buffer";

  // A new engine already holds 1 here without any write, and reading it twice gives the same
  // value.
  EXPECT_EQ(engine.GetSharedInt(CVideoEngine::kSharedFitZoom, &value), 1);
  EXPECT_EQ(value, 1);
  EXPECT_EQ(engine.GetSharedInt(CVideoEngine::kSharedFitZoom, &value), 1) << "shared values are never taken";
  value = -5;
  EXPECT_EQ(engine.GetStateInt(999, &value), 0);
  EXPECT_EQ(value, -5) << "no value leaves the output as it was";
}

// The engine thread writes a corrected value back only over the one it
// read: a value a GUI thread wrote in between is kept.
TEST(ParameterCells, AReplaceWritesOnlyOverTheValueItExpects) {
  CVideoEngine engine;
  constexpr int32_t id = CVideoEngine::kSharedCentreOffset;
  const int32_t read[2] = {10, 20}, moved[2] = {15, 20}, corrected[2] = {12, 20};
  // With no value in the cell there is nothing to match, so the replacement fails and does not
  // create one.
  EXPECT_EQ(engine.ReplaceSharedBlob(id, read, corrected, sizeof corrected), 0) << "nothing to replace yet";
  engine.SetSharedBlob(id, read, sizeof read);
  // Plays the GUI thread that writes between the engine's read and its correction. The cell now
  // holds 15 and not the expected 10, so writing 12 must fail and leave 15.
  engine.SetSharedBlob(id, moved, sizeof moved);
  EXPECT_EQ(engine.ReplaceSharedBlob(id, read, corrected, sizeof corrected), 0);
  int32_t held[2] = {};
  engine.GetSharedBlob(id, held, sizeof held);
  EXPECT_EQ(held[0], 15) << "the value written in between was lost";
  // The expected value now matches what the cell holds, so the same correction goes through.
  EXPECT_EQ(engine.ReplaceSharedBlob(id, moved, corrected, sizeof corrected), 1);
  engine.GetSharedBlob(id, held, sizeof held);
  EXPECT_EQ(held[0], 12);
}

// A command reads the newest value, the request while one waits, else the
// state; the frame's take writes the request as the state at once, so that
// a command while the frame works starts from what it took, not from the
// values before it.
TEST(ParameterCells, TheNewestValueIsTheWaitingRequestThenWhatTheFrameTook) {
  CVideoEngineParameterStore store;
  const int32_t id = CVideoEngine::kHueSaturationValue;
  // The two blocks differ only in their first number, 5 against 1200, which is enough to tell
  // where a value came from.
  const int32_t before[4] = {5, 6, 7, 0}, asked[4] = {1200, 6, 7, 0};
  store.WriteBlock(Bank::kState, id, before, sizeof before);
  int32_t newest[4] = {};
  ASSERT_EQ(store.ReadNewestBlock(id, newest, sizeof newest), 1);
  EXPECT_EQ(newest[0], 5) << "no request: the state";
  store.WriteBlock(Bank::kRequests, id, asked, sizeof asked);
  ASSERT_EQ(store.ReadNewestBlock(id, newest, sizeof newest), 1);
  EXPECT_EQ(newest[0], 1200) << "the waiting request";
  EXPECT_TRUE(store.IsRequestPending(id)) << "reading the newest takes nothing";
  int32_t taken[4] = {};
  // Takes the request and writes it as the state in one call. With a separate take and write, a
  // reader in between would find no request and still get the old 5.
  ASSERT_EQ(store.TakeBlockIntoState(id, taken, sizeof taken), 1);
  EXPECT_EQ(taken[0], 1200);
  EXPECT_FALSE(store.IsRequestPending(id));
  ASSERT_EQ(store.ReadNewestBlock(id, newest, sizeof newest), 1);
  EXPECT_EQ(newest[0], 1200) << "taken: the state holds what was asked for";
  EXPECT_EQ(store.TakeBlockIntoState(id, taken, sizeof taken), 0) << "taken once";

  // The same rule for single integers: the request of 1024 wins over the state of 0 and becomes
  // the state when it is taken.
  const int32_t temperature = CVideoEngine::kColourTemperature;
  store.WriteInt(Bank::kState, temperature, 0);
  store.WriteInt(Bank::kRequests, temperature, 1024);
  int32_t value = -1;
  ASSERT_EQ(store.ReadNewestInt(temperature, value), 1);
  EXPECT_EQ(value, 1024);
  ASSERT_EQ(store.TakeIntIntoState(temperature, value), 1);
  // Reset so that the 1024 below must come from the state cell and not from the call before.
  value = -1;
  ASSERT_EQ(store.ReadInt(Bank::kState, temperature, value, false), 1);
  EXPECT_EQ(value, 1024);
}

TEST(ParameterCells, ArraysGrowByFive) {
  CVideoEngineParameterStore store;
  EXPECT_EQ(store.GetCapacity(Bank::kRequests), 10u);
  // Ten cells are there from the start, so the eleventh id forces one growth, from 10 to 15. Only
  // the state bank is written, yet the request bank grows with it.
  for (int id = 0; id < 11; ++id) store.WriteInt(Bank::kState, id, id);
  EXPECT_EQ(store.GetCapacity(Bank::kRequests), 15u) << "request and state cells are made together";
  int32_t value = 0;
  EXPECT_EQ(store.ReadInt(Bank::kRequests, 3, value, true), 0) << "the request cell exists but holds nothing";
}

// Eight GUI threads write while the engine thread takes: every write
// arrives (each writer also makes new cells, so the arrays grow meanwhile).
TEST(ParameterCells, EightWritersLoseNoWrite) {
  CVideoEngineParameterStore store;
  constexpr int kWriters = 8;
  constexpr int kWrites = 200;
  std::atomic<int> running{kWriters};
  // Filled by the taker thread and, after its join, by this one. The two never use it at the same
  // time, so it needs no lock.
  std::map<int32_t, int32_t> seen;
  auto takeAll = [&] {
    for (int w = 0; w < kWriters; ++w) {
      for (int k = 0; k < kWrites; ++k) {
        // Gives each writer its own block of ids, 1000 to 1199 for the first and 8000 to 8199 for
        // the last. No id is written twice, so no write can hide another.
        const int32_t id = 1000 * (w + 1) + k;
        int32_t value = 0;
        if (store.ReadInt(Bank::kRequests, id, value, true)) seen[id] = value;
      }
    }
  };
  std::thread taker([&] {
    while (running.load() > 0) takeAll();
  });
  std::vector<std::thread> writers;
  for (int w = 0; w < kWriters; ++w) {
    writers.emplace_back([&, w] {
      // The value depends on both k and the writer: writer 2 with k = 5 writes 17 to id 3005. A
      // value that lands in the wrong cell is therefore noticed.
      for (int k = 0; k < kWrites; ++k) store.WriteInt(Bank::kRequests, 1000 * (w + 1) + k, k * 3 + w);
      // Counted down only after the writer's last write, so the taker keeps going while writes may
      // still come.
      --running;
    });
  }
  for (std::thread& writer : writers) writer.join();
  taker.join();
  // Collects what was written behind the taker in its last pass, after it had already gone by
  // those ids.
  takeAll();
  // Must come before the loop, because operator[] on the map would quietly add a missing id with
  // the value 0. All 8 * 200 = 1600 writes have to be there.
  ASSERT_EQ(seen.size(), static_cast<size_t>(kWriters * kWrites));
  for (int w = 0; w < kWriters; ++w)
    for (int k = 0; k < kWrites; ++k) EXPECT_EQ(seen[1000 * (w + 1) + k], k * 3 + w);
}

}  // namespace
