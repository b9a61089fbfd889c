// The similarity and duplicate search of the program from end to end: 40
// real photographs catalogued in the media database (real Firebird), their
// containers extracted from the thumbnails by the identification library
// and kept in the media cache, a photo database built from them and
// searched with one photograph.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "faces/binding/MirvoBinding.h"
#include "faces/similarity/CLentixManager.h"
#include "fileinfo/search/CFileSearchResultLentix.h"
#include "fileinfo/search/CLentixSearchDescription.h"
#include "files/model/CFileInfo.h"
#include "foundation/progress/IProgressDlg.h"
#include "foundation/paths/RvPath.h"
#include "platform/files/PathConversion.h"
#include "tests/libs/lentix/PhotoFiles.h"
#include "tests/mediadb/support/MediaDbTestEnv.h"
#include "tests/support/TempDir.h"
#include "thumbs/rvc3/CRVC3Manager.h"

namespace {

using lumira::test::TempDir;

// The main window's progress box as the search page hands it over: keeps
// the texts it was given, and is cancelled at the given pump.
class RecordingProgress : public IProgressDlg {
 public:
  explicit RecordingProgress(int cancelAtPump = -1) : m_cancelAt(cancelAtPump) {}
  BOOL Create(UINT, CWnd*) override { return TRUE; }
  void SetText(LPCTSTR text) override { texts.emplace_back(text); }
  void SetTextById(UINT) override {}
  void SetSubText(LPCTSTR) override {}
  void SetSubTextById(UINT) override {}
  void SetPos(int) override {}
  void SetSubPos(int) override {}
  void EnableCancel(BOOL) override {}
  void ShowCancel(int) override {}
  BOOL IsCancelled() override { return m_pumps == m_cancelAt; }
  void Close() override {}
  void CloseIfCancelled() override {}
  void PumpMessages() override { ++m_pumps; }
  bool Shown(const std::string& start) const {
    for (const std::string& t : texts)
      if (t.rfind(start, 0) == 0) return true;
    return false;
  }
  std::vector<std::string> texts;

 private:
  int m_cancelAt;
  int m_pumps = 0;
};
namespace fs = std::filesystem;

class LentixSearchTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    s_files = new TempDir();
    s_photos = new std::vector<std::pair<std::string, std::string>>(
        lentix_test::WriteFixturePhotoFiles(*s_files, LENTIX_PHOTOS));
  }
  static void TearDownTestSuite() {
    delete s_photos;
    delete s_files;
  }

  void SetUp() override {
    fs::create_directories(cacheDir.path() / "global");
    CRVC3Manager* cache = CRVC3Manager::GetInstance();
    ASSERT_TRUE(cache->SetEnabled(true));
    ASSERT_TRUE(cache->SetGlobalMode(false));
    ASSERT_TRUE(cache->SetGlobalCacheDir(
        RvOSAL::RvPath(platform::ToDrivePath((cacheDir.path() / "global").string()).c_str())));
    ASSERT_EQ(s_photos->size(), 40u);
    for (const auto& [name, file] : *s_photos) {
      const std::string path = env.File("mnt/disk", "D:", "Photos/" + name + ".jpg", TempDir::read(file));
      mediadb::test::Record record;
      env.ReadFromDisk(path, record.get());
      ASSERT_TRUE(env.handler.WriteFileInfo(record.get(), nullptr, FALSE, FALSE, nullptr)) << name;
      paths[name] = path;
      names[Folded(path)] = name;
    }
  }
  void TearDown() override { CRVC3Manager::GetInstance()->ReleaseUnusedFiles(); }

  static std::string Folded(std::string path) {
    for (char& c : path) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return path;
  }

  // The names of the photographs found, best first; empty when no result
  // list was attached.
  CLentixSearchDescription* Description(const std::string& sampleName, int searchType, int maxResults) {
    CLentixSearchDescription* description = new CLentixSearchDescription();
    mediadb::test::Record sample;
    env.ReadFromDisk(paths.at(sampleName), sample.get());
    EXPECT_TRUE(description->SetSample(sample.get()));
    description->m_range = CLentixSearchDescription::kAllPhotos;
    description->m_searchType = searchType;
    description->m_maxResults = maxResults;
    return description;
  }

  std::vector<std::string> Search(const std::string& sampleName, int searchType, int maxResults) {
    CLentixSearchDescription* description = Description(sampleName, searchType, maxResults);
    std::vector<std::string> found;
    if (CLentixManager::SearchSimilarPhotos(description->GetSample(), description, nullptr)) {
      CFileSearchResultLentix* result = nullptr;
      EXPECT_TRUE(description->GetResult(&result));
      for (int i = 0; result && i < result->GetFileCount(); ++i) {
        const auto name = names.find(Folded(result->GetPath(i)));
        found.push_back(name == names.end() ? result->GetPath(i) : name->second);
      }
      if (result) result->Release();
    }
    description->Release();
    return found;
  }

  static TempDir* s_files;
  static std::vector<std::pair<std::string, std::string>>* s_photos;
  mediadb::test::MediaDbTestEnv env;
  TempDir cacheDir;
  std::map<std::string, std::string> paths;
  std::map<std::string, std::string> names;
};

TempDir* LentixSearchTest::s_files = nullptr;
std::vector<std::pair<std::string, std::string>>* LentixSearchTest::s_photos = nullptr;

// Slow, about 14 s on two processors under the sanitizers: each search kind builds the descriptors
// of forty photos.
TEST_F(LentixSearchTest, ThePhotoItsCopyAndItsResizedCopyComeFirst) {
  // The photograph and its exact copy have the same container: either
  // comes first, the resized copy third.
  const std::set<std::string> same = {"rose", "rose-copy"};
  const struct {
    const char* what;
    int searchType;
    int maxResults;
  } cases[] = {
      {"similar photos: three descriptors fused by rank", CLentixSearchDescription::kSimilar, 10},
      {"duplicates: the colour layout, the confident ones", CLentixSearchDescription::kDuplicates, 10},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<std::string> found = Search("rose", c.searchType, c.maxResults);
    ASSERT_GE(found.size(), 3u);
    EXPECT_LE(found.size(), c.searchType == CLentixSearchDescription::kSimilar ? 10u : 39u);
    EXPECT_TRUE(same.count(found[0])) << found[0];
    EXPECT_TRUE(same.count(found[1])) << found[1];
    EXPECT_NE(found[0], found[1]);
    EXPECT_EQ(found[2], "rose-resized");
  }
  // The first search examined every photograph; their containers stay in
  // the cache for the next search.
  CLentixManager worker;
  for (const auto& [name, path] : paths) EXPECT_TRUE(worker.HasValidLentixData(path.c_str())) << name;
}

// As the search page runs it: the build and the search with the main
// window's progress box. The first build examines every photograph, the
// second finds them all in the cache; a cancel ends the build without a
// result.
// Slow, about 15 s on two processors under the sanitizers: the first build computes the descriptors
// of forty photos.
TEST_F(LentixSearchTest, TheSecondSearchTakesEveryContainerFromTheCache) {
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run);
    CLentixSearchDescription* description = Description("rose-resized", CLentixSearchDescription::kSimilar, 3);
    RecordingProgress progress;
    CLentixManager worker(description);
    ASSERT_TRUE(worker.StartSimilaritySearch(description, &progress));
    EXPECT_TRUE(progress.Shown(run == 0 ? "Analyze 40 new" : "Analyze 0 new")) << progress.texts.size();
    ASSERT_TRUE(worker.RunSimilaritySearch(description->GetSample(), description, &progress));
    CFileSearchResultLentix* result = nullptr;
    ASSERT_TRUE(description->GetResult(&result));
    ASSERT_EQ(result->GetFileCount(), 3);
    EXPECT_EQ(names[Folded(result->GetPath(0))], "rose-resized");
    result->Release();
    description->Release();
  }
  CLentixSearchDescription* description = Description("rose", CLentixSearchDescription::kSimilar, 3);
  RecordingProgress cancelling(1);
  CLentixManager worker(description);
  EXPECT_FALSE(worker.StartSimilaritySearch(description, &cancelling));
  CFileSearchResultLentix* result = nullptr;
  EXPECT_FALSE(description->GetResult(&result));
  description->Release();
}

// A search asked from the progress box while the build still runs (the
// box pumps the window's messages) waits for the build instead of taking
// its database away; the user's cancel ends the wait and, as the box is
// the build's too, the build. The worker builds and searches again after.
// Slow, about 13 s on two processors under the sanitizers: two builds of the descriptors of forty
// photos.
TEST_F(LentixSearchTest, ASearchAskedDuringTheBuildWaitsForIt) {
  class SearchAtFirstPump : public RecordingProgress {
   public:
    using RecordingProgress::RecordingProgress;
    void PumpMessages() override {
      RecordingProgress::PumpMessages();
      if (!worker || asked) return;
      asked = true;
      nestedFound = worker->RunSimilaritySearch(description->GetSample(), description, this);
    }
    CLentixManager* worker = nullptr;
    CLentixSearchDescription* description = nullptr;
    bool asked = false;
    bool nestedFound = true;
  };
  CLentixSearchDescription* description = Description("rose-resized", CLentixSearchDescription::kSimilar, 3);
  SearchAtFirstPump progress(4);
  CLentixManager worker(description);
  progress.worker = &worker;
  progress.description = description;
  EXPECT_FALSE(worker.StartSimilaritySearch(description, &progress));
  EXPECT_TRUE(progress.asked);
  EXPECT_FALSE(progress.nestedFound) << "the cancelled wait gives no result";
  CFileSearchResultLentix* result = nullptr;
  EXPECT_FALSE(description->GetResult(&result));
  RecordingProgress again;
  ASSERT_TRUE(worker.StartSimilaritySearch(description, &again));
  ASSERT_TRUE(worker.RunSimilaritySearch(description->GetSample(), description, &again));
  ASSERT_TRUE(description->GetResult(&result));
  EXPECT_EQ(result->GetFileCount(), 3);
  EXPECT_EQ(names[Folded(result->GetPath(0))], "rose-resized");
  result->Release();
  description->Release();
}

}  // namespace
