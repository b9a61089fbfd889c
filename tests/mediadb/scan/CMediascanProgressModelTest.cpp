/*
 * Checks the progress model without a window: its static formatters run over small tables, and
 * scan events go in with or without an engine before bars, lines and flags are read back.
 */
#include <gtest/gtest.h>

#include "mediadb/scan/CMediaScanEngine.h"
#include "mediadb/scan/CMediascanProgressModel.h"
#include "mediadb/scan/IMediaScanEngineListener.h"

namespace {

// The rows fit 100 * n / (n + 5000), rounded: 15000 / 20000 gives 75, and 1000000 comes to 99.5,
// shown as 100. A negative count gives 0.
TEST(CMediascanProgressModel, CountingBarNearsTheEndEverMoreSlowly) {
  const struct {
    int counted;
    int bar;
  } cases[] = {{0, 0}, {5000, 50}, {15000, 75}, {495000, 99}, {1000000, 100}, {-7, 0}};
  for (const auto& c : cases) EXPECT_EQ(CMediascanProgressModel::CountingBar(c.counted), c.bar) << c.counted;
}

// Parts of a second are dropped, so 3599999 ms still reads 59:59. Negative times read as zero, and
// the hours may grow past two digits.
TEST(CMediascanProgressModel, RemainingTimeSwitchesToHoursAtOneHour) {
  const struct {
    long long ms;
    const char* text;
  } cases[] = {{0, "00:00"}, {3599000, "59:59"}, {3600000, "01:00:00"}, {3599999, "59:59"}, {-5, "00:00"},
               {100LL * 3600000 + 61000, "100:01:01"}};
  for (const auto& c : cases) EXPECT_STREQ(CMediascanProgressModel::FormatRemainingTime(c.ms).GetString(), c.text);
}

TEST(CMediascanProgressModel, WithoutAnEngineOnlyTheEndAndImportsShow) {
  CMediascanProgressModel model;
  model.OnEvent(IMediaScanEngineListener::FilesCounted, 5000, nullptr);
  EXPECT_EQ(model.GetSingleBar(), 0) << "a released engine changes nothing";
  model.OnEvent(IMediaScanEngineListener::TitlesImported, 12, nullptr);
  EXPECT_STREQ(model.GetStatusLine().GetString(), "Import playlists (12 titles)");
  model.OnEvent(IMediaScanEngineListener::EndReached, 0, nullptr);
  EXPECT_TRUE(model.IsEndReached());
}

TEST(CMediascanProgressModel, CountingEventsFillTheSingleBarAndTheStatusLine) {
  auto* engine = new CMediaScanEngine(nullptr, nullptr, 0);
  // The test holds a reference of its own until Release, so the engine stays valid through the
  // events.
  engine->AddRef();
  CMediascanProgressModel model;
  model.OnEvent(IMediaScanEngineListener::FilesCounted, 5000, engine);
  EXPECT_EQ(model.GetSingleBar(), 50);
  EXPECT_STREQ(model.GetStatusLine().GetString(), "Find files (5000)");
  model.OnEvent(IMediaScanEngineListener::JobBegun, 0, engine);
  EXPECT_TRUE(model.IsSearching());
  // No job ran in this engine, so both numbers are 0. The file event also ends the searching state
  // that JobBegun set.
  model.OnEvent(IMediaScanEngineListener::FileRead, 0, engine);
  EXPECT_STREQ(model.GetStatusLine().GetString(), "File 0 of 0 being analyzed.");
  EXPECT_FALSE(model.IsSearching());
  engine->Release();
}

}  // namespace
