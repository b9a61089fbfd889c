// The photo extractor and its log: the log is shared and optional, so an
// extractor is made and extracts whatever stands where the log would go,
// and several extractors share the one output object until the last goes.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "libs/lentix/CIGXRObjects.h"
#include "libs/lentix/IGXRXtr.h"
#include "libs/lentix/tools/PhotoSystemData.h"
#include "platform/files/CFile.h"
#include "platform/files/PathConversion.h"
#include "platform/files/SpecialFolders.h"
#include "tests/libs/lentix/PhotoFiles.h"

namespace {

struct ReleasedByLogTest {
  void operator()(IQHIDBase* object) const { object->Release(); }
};
template <typename T>
using LogRef = std::unique_ptr<T, ReleasedByLogTest>;

// The log's place in the common application data folder, as a drive path with backslashes. The
// folder is created if absent.
std::string LogPath() {
  char folder[MAX_PATH] = {};
  EXPECT_EQ(SHGetFolderPath(nullptr, CSIDL_COMMON_APPDATA | CSIDL_FLAG_CREATE, nullptr, 0, folder), S_OK);
  return std::string(folder) + "\\lentix.log";
}

// The filesystem library needs the path in the host's own form, so the drive path is converted
// before each use.
std::string Linux(const std::string& drivePath) {
  std::string linux;
  platform::ToLinuxPath(drivePath, linux);
  return linux;
}

class PhotoExtractorLog : public ::testing::Test {
 protected:
  void SetUp() override {
    IGXRManager* made = nullptr;
    ASSERT_EQ(GetMirvoManager(made), GXR_Ok);
    manager_.reset(made);
    IGXRContainer* system = nullptr;
    ASSERT_EQ(manager_->CreateContainer(system), GXR_Ok);
    system_.reset(system);
    dynamic_cast<CIGXRContainer*>(system)->content()->content() = CAudioSignMulti(MakePhotoSystemData());
    ASSERT_TRUE(lentix_test::DecodeJpeg(std::string(LENTIX_PHOTOS) + "/rose.jpg", picture_));
    // The log path is the same for each test, so it is cleared before and after. remove_all also
    // takes away a folder of that name and does not fail when nothing is there.
    std::filesystem::remove_all(Linux(LogPath()));
  }
  void TearDown() override { std::filesystem::remove_all(Linux(LogPath())); }
  // Gives null when the manager refuses, which the tests check before use.
  LogRef<IGXRXtr> Extractor() {
    IGXRXtr* xtr = nullptr;
    if (manager_->CreateExtractor(IGXRManager::GXR_T_PHOTO, xtr, system_.get(), 1) != GXR_Ok) return nullptr;
    return LogRef<IGXRXtr>(xtr);
  }
  // Succeeds when the call reports success and hands out a container, which is released here
  // because its content does not matter.
  bool Extracts(IGXRXtr& extractor) {
    lentix_test::PictureBitmap bitmap(picture_);
    IGXRContainer* extracted = nullptr;
    const bool ok = extractor.ExtractByPosition(extracted, bitmap, nullptr, S_Position{0, 0, 1, 1}) == GXR_Ok;
    if (extracted) extracted->Release();
    return ok && extracted;
  }

  LogRef<IGXRManager> manager_;
  LogRef<IGXRContainer> system_;
  lentix_test::Picture picture_;
};

TEST_F(PhotoExtractorLog, AnExtractorIsMadeWhateverStandsWhereTheLogGoes) {
  // The rows depend on their order: the third repeats the first, but after the second has run an
  // extractor with the path free for its log.
  const struct {
    const char* what;
    void (*arrange)(const std::string& log);
  } rows[] = {
      {"a folder named as the log", [](const std::string& log) { std::filesystem::create_directories(Linux(log)); }},
      {"no log yet", [](const std::string&) {}},
      {"a folder named as the log, after a log was written",
       [](const std::string& log) { std::filesystem::create_directories(Linux(log)); }},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    // The previous row's extractor was released at the end of its pass, so it no longer uses the
    // path when it is cleared.
    std::filesystem::remove_all(Linux(LogPath()));
    row.arrange(LogPath());
    const LogRef<IGXRXtr> extractor = Extractor();
    ASSERT_NE(extractor, nullptr);
    EXPECT_TRUE(Extracts(*extractor));
  }
}

TEST_F(PhotoExtractorLog, TheLogIsSharedWithAnotherWriter) {
  CFile other;
  // Stays open for writing, with sharing allowed, while the extractor is made and used.
  ASSERT_TRUE(other.Open(LogPath().c_str(), CFile::modeCreate | CFile::modeWrite | CFile::shareDenyNone));
  const LogRef<IGXRXtr> extractor = Extractor();
  ASSERT_NE(extractor, nullptr);
  EXPECT_TRUE(Extracts(*extractor));
  other.Close();
}

// The output object outlives the first of two extractors: the second
// still writes through it (the sanitized build catches a freed one).
TEST_F(PhotoExtractorLog, TwoExtractorsShareTheOutputUntilTheLastGoes) {
  LogRef<IGXRXtr> first = Extractor();
  LogRef<IGXRXtr> second = Extractor();
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  // Releases one of the two users; the shared output has to stay for the other.
  first.reset();
  EXPECT_TRUE(Extracts(*second));
  second.reset();
  // With both gone, a new extractor must be able to set up the output afresh and not reach for the
  // one that was given up.
  const LogRef<IGXRXtr> third = Extractor();
  ASSERT_NE(third, nullptr);
  EXPECT_TRUE(Extracts(*third));
}

}  // namespace
