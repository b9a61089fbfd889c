// The confidence table: lookups relative to the mean of the nearest
// distances, and where the table comes from.

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "libs/lentix/CAudioSignMulti.h"
#include "libs/lentix/CLentixConfidence.h"
#include "libs/lentix/tools/PhotoSystemData.h"
#include "platform/base/ProgramFile.h"
#include "platform/files/ReplaceFile.h"
#include "tests/support/TempDir.h"

namespace {

// A table 0, 10, 20, ... 90 under the name "T".
CAudioSignMulti TableSystem(float scale) {
  auto table = CreateFloatFeatureObject("T", 0);
  table->matrix().setSize(1, 10);
  for (uint32_t i = 0; i < 10; ++i) {
    table->matrix()(0, i) = 10.0f * static_cast<float>(i);
  }
  // The scale travels with the table as a parameter of the feature; setTable replaces it in the
  // tests below.
  table->setFloatParam("scale factor", scale);
  auto s = std::make_unique<CSignDataMulti>();
  s->add(std::move(table));
  return CAudioSignMulti(std::move(s));
}

std::vector<SClassifierResult> Results(const std::vector<float>& distances) {
  std::vector<SClassifierResult> r;
  for (std::size_t i = 0; i < distances.size(); ++i) {
    // The confidence starts at -1, a value no lookup here produces, so an entry that was never
    // filled in would be noticed. Ids start at 100 to keep them apart from the indices.
    r.push_back(SClassifierResult{static_cast<int32_t>(i), distances[i], -1.0f, 100 + i, 0});
  }
  return r;
}

TEST(ConfidenceTest, LookupsRelativeToTheMeanOfTheNearest) {
  struct Case {
    const char* what;
    // The table index is (mean - distance) * scale + 0.5, truncated. A larger scale therefore
    // reaches the end of the table at a smaller gap from the mean.
    float scale;
    std::vector<float> distances;
    // With scale 2 and mean 2, distance 1 gives 2.5, so index 2 and confidence 20. In the third
    // case the mean is about 2.03, and 1.8 gives about 2.8, again index 2. Distance 0 skips the
    // lookup, which would read index 0 at so small a scale.
    std::vector<float> confidences;
  } cases[] = {
      // mean 2: index trunc(10.5) = 10 is past the last -> 100; the mean
      // itself reads index 0; 2.1 gives trunc(-0.5) = 0; 2.2 gives -1.5 -> 0.
      {"mean of all three, beyond the table", 10, {1.0f, 2.0f, 3.0f}, {100, 0, 0}},
      {"inside the table", 2, {1.0f, 2.0f, 3.0f}, {20, 0, 0}},
      {"near the mean", 10, {2.1f, 1.8f, 2.2f}, {0, 20, 0}},
      {"distance 0 is always 100", 0.001f, {0.0f, 5.0f, 7.0f}, {100, 0, 0}},
  };
  const CAudioSignMulti system = TableSystem(1);
  CLentixConfidence confidence("T", &system);
  ASSERT_EQ(confidence.table().cols(), 10u);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The table is handed back unchanged; only the scale differs from case to case.
    confidence.setTable(confidence.table(), c.scale);
    std::vector<SClassifierResult> results = Results(c.distances);
    // 50 is more than the three results, so all of them count for the mean.
    confidence.applyConfidence(results, 50);
    for (std::size_t i = 0; i < results.size(); ++i) {
      EXPECT_EQ(results[i].index, static_cast<int32_t>(i)) << "back in item order";
      EXPECT_EQ(results[i].id, 100 + i);
      EXPECT_FLOAT_EQ(results[i].confidence, c.confidences[i]) << i;
    }
  }
  // Only the nearest n count for the mean: 0.5 reads index 2 against the
  // mean 1.5 of all three, index 0 against its own.
  confidence.setTable(confidence.table(), 2);
  for (auto [n, expected] : {std::pair{std::size_t{50}, 20.0f}, std::pair{std::size_t{1}, 0.0f}}) {
    // The nearest result stands last, so with n = 1 it has to be found by its distance and not by
    // its position.
    std::vector<SClassifierResult> results = Results({3.0f, 1.0f, 0.5f});
    confidence.applyConfidence(results, n);
    EXPECT_FLOAT_EQ(results[2].confidence, expected) << n;
  }
}

TEST(ConfidenceTest, AnEmptyTableGivesAllOrNothing) {
  CAudioSignMulti empty;
  CLentixConfidence confidence("T", &empty);  // reports, does not throw
  EXPECT_EQ(confidence.table().cols(), 0u);
  confidence.setTable(HeapMatrix<float>(), 1.0f);
  std::vector<SClassifierResult> results = Results({1.0f, 2.0f, 4.0f});
  confidence.applyConfidence(results, 50);
  // The mean is 7 / 3, about 2.33. Distances 1 and 2 lie below it and get 100, and 4 lies above
  // and gets 0.
  EXPECT_FLOAT_EQ(results[0].confidence, 100.0f);
  EXPECT_FLOAT_EQ(results[1].confidence, 100.0f);
  EXPECT_FLOAT_EQ(results[2].confidence, 0.0f);
}

// Without system data the table file is read from the program's data
// folder, never from the current directory.
TEST(ConfidenceTest, TheTableFileComesFromTheDataFolder) {
  lumira::test::TempDir dir;
  // The current directory belongs to the whole process, so it is remembered here and restored at
  // the end, before the temporary folder goes away.
  const auto here = std::filesystem::current_path();
  std::filesystem::current_path(dir.path());
  std::vector<unsigned char> bytes;
  CAudioSignMulti(MakePhotoLookupTable()).saveToBuffer(bytes);
  const std::string_view contents(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  // A valid table is placed in the current directory as a decoy. If the lookup ever went there,
  // the first check below would find columns.
  ASSERT_TRUE(platform::ReplaceFileContents(dir.file(CLentixConfidence::kLookupTableFile), contents));
  const std::string installed = CLentixConfidence::lookupTablePath();
  EXPECT_EQ(installed, platform::ProgramLinuxFolder() + "/" + CLentixConfidence::kLookupTableFile);
  // A table left in the data folder would make the first check fail. Removing a file that doesn't
  // exist is no error.
  std::filesystem::remove(installed);
  {
    CLentixConfidence confidence("LAYOUT", nullptr);
    EXPECT_EQ(confidence.table().cols(), 0u) << "read from the current directory";
  }
  // The same bytes now lie in the data folder, so the location alone explains the different
  // outcome.
  ASSERT_TRUE(platform::ReplaceFileContents(installed, contents));
  {
    CLentixConfidence confidence("LAYOUT", nullptr);
    EXPECT_EQ(confidence.table().cols(), kConfidenceTableSize);
    EXPECT_GT(confidence.scaleFactor(), 0.0f);
  }
  // Later tests must not find this table in the data folder.
  std::filesystem::remove(installed);
  std::filesystem::current_path(here);
}

}  // namespace
