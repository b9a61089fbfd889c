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
  int32_t value = -1;
  EXPECT_EQ(engine.GetStateInt(CVideoEngine::kColourTemperature, &value), 1);
  EXPECT_EQ(value, 0) << "state 18 reads 0 before any picture";

  const int32_t first[2] = {1, 1}, second[2] = {1, 2};
  engine.PostRequestBlob(CVideoEngine::kColourStyle, first, sizeof first);
  engine.PostRequestBlob(CVideoEngine::kColourStyle, second, sizeof second);
  int32_t taken[2] = {};
  EXPECT_EQ(engine.TakeRequestBlob(CVideoEngine::kColourStyle, taken, sizeof taken), 1);
  EXPECT_EQ(taken[1], 2) << "only the second write reaches the frame";
  EXPECT_EQ(engine.TakeRequestBlob(CVideoEngine::kColourStyle, taken, sizeof taken), 0) << "taken once";

  std::vector<uint8_t> options(136, 7);
  EXPECT_EQ(engine.PostRequestBlob(CVideoEngine::kTextOptions, options.data(), 100), 1);
  EXPECT_EQ(engine.PostRequestBlob(CVideoEngine::kTextOptions, options.data(), 136), 0)
      << "the first write fixed the block at 100 bytes";
  EXPECT_EQ(engine.PostRequestInt(CVideoEngine::kTextOptions, 1), 0) << "another type fails";
  EXPECT_EQ(engine.TakeRequestBlob(CVideoEngine::kTextOptions, options.data(), 99), 0) << "too small a buffer";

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
  EXPECT_EQ(engine.ReplaceSharedBlob(id, read, corrected, sizeof corrected), 0) << "nothing to replace yet";
  engine.SetSharedBlob(id, read, sizeof read);
  engine.SetSharedBlob(id, moved, sizeof moved);
  EXPECT_EQ(engine.ReplaceSharedBlob(id, read, corrected, sizeof corrected), 0);
  int32_t held[2] = {};
  engine.GetSharedBlob(id, held, sizeof held);
  EXPECT_EQ(held[0], 15) << "the value written in between was lost";
  EXPECT_EQ(engine.ReplaceSharedBlob(id, moved, corrected, sizeof corrected), 1);
  engine.GetSharedBlob(id, held, sizeof held);
  EXPECT_EQ(held[0], 12);
}

TEST(ParameterCells, ArraysGrowByFive) {
  CVideoEngineParameterStore store;
  EXPECT_EQ(store.GetCapacity(Bank::kRequests), 10u);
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
  std::map<int32_t, int32_t> seen;
  auto takeAll = [&] {
    for (int w = 0; w < kWriters; ++w) {
      for (int k = 0; k < kWrites; ++k) {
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
      for (int k = 0; k < kWrites; ++k) store.WriteInt(Bank::kRequests, 1000 * (w + 1) + k, k * 3 + w);
      --running;
    });
  }
  for (std::thread& writer : writers) writer.join();
  taker.join();
  takeAll();
  ASSERT_EQ(seen.size(), static_cast<size_t>(kWriters * kWrites));
  for (int w = 0; w < kWriters; ++w)
    for (int k = 0; k < kWrites; ++k) EXPECT_EQ(seen[1000 * (w + 1) + k], k * 3 + w);
}

}  // namespace
