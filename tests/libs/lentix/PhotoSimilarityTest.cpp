// Searches over the signatures of 40 real photographs: a photograph finds
// itself and its copies first, whichever descriptors weigh, and a saved
// database searches the same after loading.

#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "tests/libs/lentix/PhotoFixtures.h"

namespace {

using namespace lentix_test;

// Searches a photo database with signatures of its own 40 photographs and checks ranking,
// confidence and saving. The suite setup extracts the signatures once, and the tests share them
// through static pointers. Each test builds its own database, selects the descriptors that count
// with WeighOnly, then calls classifyFloat and, where ranks are fused, rankFusion after it.
class PhotoSimilarityTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    s_dir = new lumira::test::TempDir();
    // The files are written into s_dir, so the folder has to exist first. Index i gets id 1000 +
    // i, and the tests rely on this order.
    s_photos = new std::vector<FixturePhoto>(MakeFixturePhotos(*s_dir));
  }
  static void TearDownTestSuite() {
    delete s_photos;
    delete s_dir;
  }
  static const FixturePhoto& Rose() { return s_photos->front(); }

  static lumira::test::TempDir* s_dir;
  static std::vector<FixturePhoto>* s_photos;
};

lumira::test::TempDir* PhotoSimilarityTest::s_dir = nullptr;
std::vector<FixturePhoto>* PhotoSimilarityTest::s_photos = nullptr;

TEST_F(PhotoSimilarityTest, APhotoFindsItselfThenItsCopiesFirst) {
  ASSERT_EQ(s_photos->size(), 40u);
  auto db = PhotoDatabase(*s_photos);
  const std::set<uint64_t> rose = {1000, 1001, 1002, 1003};
  struct Case {
    const char* what;
    std::vector<int32_t> features;
    bool fused;
  } cases[] = {
      {"colour layout alone, with its confidence", {kLayoutFeatureId}, false},
      {"edge histogram alone", {kEdgeHistFeatureId}, false},
      {"three descriptors fused by rank", {kEdgeHistFeatureId, kScalColFeatureId, kColStructFeatureId}, true},
      {"all four by summed distance", {kLayoutFeatureId, kEdgeHistFeatureId, kScalColFeatureId, kColStructFeatureId},
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WeighOnly(*db, c.features);
    std::vector<SClassifierResult> found = db->classifyFloat(Rose().signature, 0, -1);
    ASSERT_EQ(found.size(), 40u);
    if (c.fused) {
      // rankFusion takes no query of its own, so the search has to come first in this case too.
      found = db->rankFusion();
    }
    // The loop below reads ranks 0 to 3, so a shorter fused list must end the test here.
    ASSERT_GE(found.size(), 4u);
    // The photograph and its exact copy have equal signatures: either may
    // come first.
    EXPECT_TRUE(found[0].id == 1000 || found[0].id == 1001) << found[0].id;
    EXPECT_EQ(found[0].distance, 0.0f);
    for (const SClassifierResult& r : found) {
      EXPECT_LE(r.confidence, found[0].confidence) << r.id;
    }
    for (std::size_t i = 0; i < 4; ++i) {
      EXPECT_TRUE(rose.count(found[i].id)) << "rank " << i << " is " << found[i].id;
    }
  }
  // Weights stay in the database between searches, and the last case left four descriptors at 1.
  WeighOnly(*db, {kLayoutFeatureId});
  const std::vector<SClassifierResult>& layout = db->classifyFloat(Rose().signature, 0, -1);
  EXPECT_EQ(layout[0].confidence, 100.0f);
  // Rank 4 is the first place after the four rose files, so another photograph must score strictly
  // lower.
  EXPECT_LT(layout[4].confidence, layout[0].confidence);
  const int32_t confident = CLentixMultiClassifier::countConfident(layout);
  // The photograph and its exact copy tie at the top, hence at least 2.
  EXPECT_GE(confident, 2);
  EXPECT_LT(confident, 40);
}

TEST_F(PhotoSimilarityTest, ASavedDatabaseSearchesTheSameAfterLoading) {
  auto db = PhotoDatabase(*s_photos);
  WeighOnly(*db, {kEdgeHistFeatureId, kScalColFeatureId, kColStructFeatureId});
  // Indexes 0 to 3 are the rose files and the logo variants start at 4, so index 7 is logo-3 with
  // id 1007.
  const std::vector<SClassifierResult> before = db->classifyFloat(s_photos->at(7).signature, 0, -1);
  const std::vector<SClassifierResult> fusedBefore = db->rankFusion();
  std::stringstream stream;
  const uint32_t written = db->saveDatabase(stream);
  EXPECT_EQ(written, stream.str().size());

  auto loaded = std::make_unique<CLentixMultiClassifier>(false, "PIV1", nullptr);
  const CAudioSignMulti system = PhotoSystem();
  loaded->initClassifiers(PhotoSet(), 0, &system);
  // Set before loading and not repeated afterwards, so the searches below need these weights still
  // in effect once loadDatabase returns.
  WeighOnly(*loaded, {kEdgeHistFeatureId, kScalColFeatureId, kColStructFeatureId});
  std::istringstream in(stream.str());
  ASSERT_EQ(loaded->loadDatabase(in), 0);
  EXPECT_TRUE(loaded->storesMetadata());
  EXPECT_EQ(loaded->metadata(), db->metadata());
  EXPECT_EQ(loaded->metadata().at(1002).at("FILENAME"), "rose-resized");
  const std::vector<SClassifierResult> after = loaded->classifyFloat(s_photos->at(7).signature, 0, -1);
  const std::vector<SClassifierResult> fusedAfter = loaded->rankFusion();
  ASSERT_EQ(after.size(), before.size());
  for (std::size_t i = 0; i < before.size(); ++i) {
    EXPECT_EQ(after[i].id, before[i].id) << i;
    // Comparing the bytes demands identical floats, where EXPECT_FLOAT_EQ would accept a
    // difference of a few units in the last place.
    EXPECT_EQ(std::memcmp(&after[i].distance, &before[i].distance, sizeof(float)), 0) << i;
    EXPECT_EQ(std::memcmp(&after[i].confidence, &before[i].confidence, sizeof(float)), 0) << i;
  }
  ASSERT_EQ(fusedAfter.size(), fusedBefore.size());
  for (std::size_t i = 0; i < fusedBefore.size(); ++i) {
    EXPECT_EQ(fusedAfter[i].id, fusedBefore[i].id) << i;
    EXPECT_EQ(std::memcmp(&fusedAfter[i].distance, &fusedBefore[i].distance, sizeof(float)), 0) << i;
  }
  // Saved again, the loaded database gives the same bytes.
  std::stringstream again;
  loaded->saveDatabase(again);
  EXPECT_EQ(again.str(), stream.str());
}

}  // namespace
