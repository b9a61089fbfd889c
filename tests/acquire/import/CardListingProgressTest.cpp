// A long listing of a card or a camera is shown as it goes and can be
// stopped: the files found until then stay listed. A card tells its
// progress every tenth file against the space its volume uses; a camera is
// counted first and shown only when it holds more than five files.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "plugins/RVWIA/CRVWIA.h"
#include "acquire/import/CardFiles.h"
#include "platform/files/PathConversion.h"
#include "tests/acquire/import/ListingRecorder.h"
#include "tests/support/TempDir.h"

namespace {

using lumira::test::ListingRecorder;

// An empty port list handed to CRVWIA, so the camera test depends on no attached device, only on
// the folder named after "disk:" in its path.
std::vector<platform::GphotoPort> NoCameras() { return {}; }

// Photos go into DCIM/100TEST and the others, as .txt, one level up in DCIM. The folders are made
// even when both counts are zero, so an empty card still has its DCIM. Numbering from 1000 keeps
// four digits in the photo names.
void MakeCard(lumira::test::TempDir& dir, const std::string& name, int photos, int others) {
  std::filesystem::create_directories(dir.path() / name / "DCIM/100TEST");
  for (int i = 0; i < photos; ++i) dir.write(name + "/DCIM/100TEST/IMG_" + std::to_string(1000 + i) + ".jpg", "x");
  for (int i = 0; i < others; ++i) dir.write(name + "/DCIM/NOTE_" + std::to_string(i) + ".txt", "x");
}

TEST(CardListingProgress, ACardShowsEveryTenthFileAndStopsWhereTheUserSays) {
  const struct Case {
    const char* what;
    int photos, others;
    // The step, counted from 1, at which the recorder asks to stop; 0 lets the listing run to its
    // end.
    size_t stopAt;
    // Steps count files seen, not files listed: 5 photos and 15 notes make 20 files, so two steps
    // but only 5 listed. With 25 photos the steps fall at 10 and 20, and the last five bring none.
    size_t listed, steps;
    bool stopped;
  } cases[] = {
      {"25 photos: two steps, all listed", 25, 0, 0, 25, 2, false},
      {"stopped at the first step: ten listed", 25, 0, 1, 10, 1, true},
      {"other files count towards the steps", 5, 15, 0, 5, 2, false},
      {"an empty card is opened and never stepped", 0, 0, 0, 0, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    lumira::test::TempDir dir;
    MakeCard(dir, "card", c.photos, c.others);
    ListingRecorder progress(c.stopAt);
    const CardListing listing = ListCardFiles(platform::ToDrivePath(dir.file("card")), kCardMaxFiles, &progress);
    EXPECT_EQ(progress.opened, 1);
    EXPECT_EQ(listing.files.size(), c.listed);
    EXPECT_EQ(progress.steps.size(), c.steps);
    EXPECT_EQ(listing.stopped, c.stopped);
    // Stopping early or finding nothing still counts as having reached the card.
    EXPECT_TRUE(listing.reached);
    int last = 0;
    for (const auto& [text, percent] : progress.steps) {
      EXPECT_FALSE(text.empty());
      // The percentage may repeat between steps but must not fall.
      EXPECT_GE(percent, last);
      EXPECT_LE(percent, 100);
      last = percent;
    }
  }
}

TEST(CardListingProgress, ACameraIsShownOnlyWithMoreThanFiveFiles) {
  const struct Case {
    const char* what;
    int photos;
    size_t stopAt;
    int opened;
    size_t listed, steps;
    bool stopped;
  } cases[] = {
      {"five files: no box", 5, 0, 0, 5, 0, false},
      {"seven files: a step each", 7, 0, 1, 7, 7, false},
      {"stopped at the third", 7, 3, 1, 3, 3, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    lumira::test::TempDir dir;
    MakeCard(dir, "card", c.photos, 0);
    auto* module = new rvwia::CRVWIA(&NoCameras);
    ListingRecorder progress(c.stopAt);
    const CardListing listing =
        ListCameraFiles(module, "gphoto2:Directory Browse@disk:" + dir.file("card"), kCardMaxFiles, &progress);
    EXPECT_TRUE(listing.reached);
    EXPECT_EQ(progress.opened, c.opened);
    EXPECT_EQ(listing.files.size(), c.listed);
    EXPECT_EQ(progress.steps.size(), c.steps);
    EXPECT_EQ(listing.stopped, c.stopped);
    // A stopped listing ends short of 100, and five files leave no steps, where back() and front()
    // would be undefined.
    if (!c.stopped && !progress.steps.empty()) {
      EXPECT_EQ(progress.steps.back().second, 100);
      // Whole-number division: with seven photos the first step shows 100 / 7 = 14.
      EXPECT_EQ(progress.steps.front().second, 100 / c.photos);
    }
    // The checks above are EXPECT, which carry on after a failure, so the module is released in
    // each case.
    module->Release();
  }
}

}  // namespace
