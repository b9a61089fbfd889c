// The similarity search worker with the real identification library and
// the real media cache: a container kept in the cache and checked against
// the photo database's feature version, the time estimate, and a sample
// that yields no container.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "faces/binding/MirvoBinding.h"
#include "faces/similarity/CLentixContainerData.h"
#include "faces/similarity/CLentixManager.h"
#include "faces/similarity/RegisterPhotoIdentification.h"
#include "browser/items/CYVFileItem.h"
#include "browser/items/IPhotoIdentification.h"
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
#include "thumbs/thumbnail/CThumbnailServices.h"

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

// The media scan and the file items have their pictures examined once the
// face recognition registered itself; a picture on an unavailable volume is
// not read.
TEST_F(CLentixManagerTest, TheScanAndTheFileItemsHavePhotosExamined) {
  RegisterPhotoIdentification();
  CLentixManager worker;
  CScanPictureHandler scan;
  scan.ExaminePicture(photo.c_str());
  EXPECT_TRUE(worker.HasValidLentixData(photo.c_str())) << "examined for the scan";

  struct Row {
    const char* what;
    DWORD type, volumeFlags;
    bool examined;
  } rows[] = {
      {"a picture", 27, 0, true},
      {"a picture on a volume that is not read", 27, 1, false},
      {"a song", 4, 0, false},
  };
  int n = 0;
  for (const Row& row : rows) {
    const std::string name = "listed" + std::to_string(n++) + ".jpg";
    fs::copy_file(std::string(FACES_PHOTOS) + "/astronaut.jpg", dir.file(name));
    const std::string listed = platform::ToDrivePath(dir.file(name));
    auto* record = new CFileInfo();
    record->SetPath(listed.c_str());
    record->SetType(row.type);
    record->m_volumeFlags = row.volumeFlags;
    auto* item = new CYVFileItem(record);
    item->AddRef();
    item->UpdateLentixData(record);
    EXPECT_EQ(worker.HasValidLentixData(listed.c_str()), row.examined) << row.what;
    item->Release();
  }
  SetPhotoIdentification(nullptr);
}

// The scan examines photos on its own thread while the lists or a search
// may use a manager on theirs: the shared system container outlives every
// manager still at work (AddressSanitizer reports a use after its release).
TEST_F(CLentixManagerTest, ManagersOnSeveralThreadsShareTheSystemContainer) {
  constexpr int kThreads = 4;
  std::vector<std::string> photos;
  for (int i = 0; i < kThreads; ++i) {
    const std::string name = "copy" + std::to_string(i) + ".jpg";
    fs::copy_file(std::string(FACES_PHOTOS) + "/astronaut.jpg", dir.file(name));
    photos.push_back(platform::ToDrivePath(dir.file(name)));
  }
  std::vector<std::thread> threads;
  for (const std::string& path : photos)
    threads.emplace_back([&path] {
      for (int round = 0; round < 3; ++round) {
        CLentixManager manager;
        manager.ExtractLentixData(path.c_str(), nullptr);
      }
    });
  for (std::thread& thread : threads) thread.join();
  CLentixManager worker;
  for (const std::string& path : photos) EXPECT_TRUE(worker.HasValidLentixData(path.c_str())) << path;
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
