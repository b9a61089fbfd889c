// The similarity search worker with the real identification library and
// the real media cache: a container kept in the cache and checked against
// the photo database's feature version, the time estimate, and a sample
// that yields no container.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "faces/binding/MirvoBinding.h"
#include "faces/similarity/CLentixContainerData.h"
#include "faces/similarity/CLentixManager.h"
#include "fileinfo/search/CFileSearchResultLentix.h"
#include "fileinfo/search/CLentixSearchDescription.h"
#include "files/model/CFileInfo.h"
#include "foundation/paths/RvPath.h"
#include "libs/lentix/IGXRManager.h"
#include "libs/lentix/IGXRXtr.h"
#include "platform/files/PathConversion.h"
#include "tests/app/startup/TestApplicationCalls.h"
#include "tests/faces/TestBitmap.h"
#include "tests/support/TempDir.h"
#include "thumbs/rvc3/CRVC3Manager.h"
#include "thumbs/rvc3/CRVC3ObjectLentix.h"

namespace {

using lumira::test::TempDir;
using RvOSAL::RvPath;
namespace fs = std::filesystem;

class CLentixManagerTest : public testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(dir.path() / "global");
    CRVC3Manager* cache = CRVC3Manager::GetInstance();
    ASSERT_TRUE(cache->SetEnabled(true));
    ASSERT_TRUE(cache->SetGlobalMode(false));
    ASSERT_TRUE(cache->SetGlobalCacheDir(RvPath(platform::ToDrivePath((dir.path() / "global").string()).c_str())));
    fs::copy_file(std::string(FACES_PHOTOS) + "/astronaut.jpg", dir.file("astronaut.jpg"));
    photo = platform::ToDrivePath(dir.file("astronaut.jpg"));
    IGXRManager* made = nullptr;
    GetFaceDetectorAndManager(nullptr, &made);
    manager.reset(made);
    ASSERT_TRUE(manager);
  }
  void TearDown() override { CRVC3Manager::GetInstance()->ReleaseUnusedFiles(); }

  MirvoRef<IGXRContainer> Container() {
    IGXRContainer* container = nullptr;
    EXPECT_EQ(manager->CreateContainer(container), GXR_Ok);
    return MirvoRef<IGXRContainer>(container);
  }

  TempDir dir;
  std::string photo;
  MirvoRef<IGXRManager> manager;
};

TEST_F(CLentixManagerTest, ACachedContainerOfAnotherFeatureVersionIsMissing) {
  // A face container (feature version of the face database) stands in the
  // cache where a photo container belongs.
  IGXRXtr* extractor = nullptr;
  ASSERT_EQ(manager->CreateExtractor(IGXRManager::GXR_T_EIGENFACE, extractor, nullptr, 0), GXR_Ok);
  MirvoRef<IGXRXtr> xtr(extractor);
  TestBitmap bitmap;
  IGXRContainer* face = nullptr;
  ASSERT_EQ(xtr->ExtractByPosition(face, bitmap, nullptr, S_Position{0.2f, 0.2f, 0.8f, 0.8f}), GXR_Ok);
  MirvoRef<IGXRContainer> stored(face);
  CRVC3ObjectLentix cached{RvPath(photo.c_str())};
  CLentixContainerData data(stored.get(), nullptr);
  ASSERT_EQ(cached.Set(&data, 1), CRvExtendedLentixObject::Delivered);

  CLentixManager worker;
  MirvoRef<IGXRContainer> loaded = Container();
  EXPECT_EQ(worker.LoadLentixData(photo.c_str(), loaded.get()), CLentixManager::kMissing);
  EXPECT_FALSE(worker.HasValidLentixData(photo.c_str()));

  // Marked as having no data: usable as an answer, not extracted again.
  ASSERT_EQ(cached.Set(nullptr, 0), CRvExtendedLentixObject::Delivered);
  EXPECT_EQ(worker.LoadLentixData(photo.c_str(), loaded.get()), CLentixManager::kNoData);
  EXPECT_TRUE(worker.HasValidLentixData(photo.c_str()));
}

// A file that no decoder reads: examined, it is cached as having no data
// (not examined again), and as the sample it runs no search, which the
// user is told as an error.
TEST_F(CLentixManagerTest, ASampleWithoutAContainerRunsNoSearch) {
  lumira::test::TestApplicationCalls calls;
  std::ofstream(dir.file("broken.jpg"), std::ios::binary) << "\xFF\xD8 not a picture";
  const std::string broken = platform::ToDrivePath(dir.file("broken.jpg"));
  CLentixManager worker;
  MirvoRef<IGXRContainer> container = Container();
  EXPECT_EQ(worker.LoadLentixData(broken.c_str(), container.get()), CLentixManager::kMissing);
  EXPECT_EQ(worker.ExtractLentixData(broken.c_str(), nullptr), 1);
  EXPECT_EQ(worker.LoadLentixData(broken.c_str(), container.get()), CLentixManager::kNoData);
  EXPECT_TRUE(worker.HasValidLentixData(broken.c_str()));
  CFileInfo sample;
  sample.SetPath(broken.c_str());
  CLentixSearchDescription* description = new CLentixSearchDescription();
  EXPECT_FALSE(worker.RunSimilaritySearch(&sample, description, nullptr));
  ASSERT_EQ(calls.messages.size(), 1u);
  EXPECT_EQ(calls.messages[0].second & MB_ICONMASK, MB_ICONERROR) << calls.messages[0].first;
  CFileSearchResultLentix* result = nullptr;
  EXPECT_FALSE(description->GetResult(&result));
  description->Release();
}

// A photo examined once keeps its container in the cache: the photo
// extractor's, of the photo database's feature version.
TEST_F(CLentixManagerTest, AnExaminedPhotoKeepsItsContainer) {
  CLentixManager worker;
  EXPECT_FALSE(worker.HasValidLentixData(photo.c_str()));
  worker.UpdateLentixData(photo.c_str());
  EXPECT_TRUE(worker.HasValidLentixData(photo.c_str()));
  MirvoRef<IGXRContainer> container = Container();
  ASSERT_EQ(worker.LoadLentixData(photo.c_str(), container.get()), CLentixManager::kUsable);
  char version[8] = {};
  int len = sizeof version;
  ASSERT_EQ(container->GetFeatureVersion(version, len), GXR_Ok);
  EXPECT_STREQ(version, "V10");
}

TEST_F(CLentixManagerTest, TheTimeLeftFollowsTheTimeSoFar) {
  const struct {
    int remaining, done;
    unsigned elapsed;
    int seconds;
  } rows[] = {
      {2, 1, 10000, 20},   // three photos, ten seconds for the first
      {0, 3, 30000, 0},    // done
      {50, 10, 999, 4},    // 99 ms each
      {1, 0, 5000, 0},     // nothing done yet
  };
  for (const auto& row : rows)
    EXPECT_EQ(CLentixManager::EstimateSecondsLeft(row.remaining, row.done, row.elapsed), row.seconds)
        << row.remaining << " " << row.done;
}

TEST_F(CLentixManagerTest, ARangeAboveThePeriodBuildsNoCondition) {
  CLentixSearchDescription* description = new CLentixSearchDescription();
  description->m_range = 4;
  CLentixManager worker(description);
  rvdba::IRVDBCondition* condition = nullptr;
  EXPECT_FALSE(worker.BuildSearchCondition(&condition));
  EXPECT_EQ(condition, nullptr);
  description->Release();
}

}  // namespace
