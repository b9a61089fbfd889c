#include "seamjoin/PanoLibrary.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/kernel/Modules.h"
#include "seamjoin/BaseImage.h"
#include "seamjoin/BmpFile.h"
#include "seamjoin/PanoServices.h"
#include "seamjoin/PanoSettings.h"
#include "seamjoin/PanoramaBase.h"
#include "seamjoin/StatusTexts.h"
#include "tests/seamjoin/SeamjoinTestSupport.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"

namespace seamjoin {
namespace {

using test::DrivePath;

using test::Host;

class PanoLibraryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Host::workFolder = DrivePath(dir_.path().string());
    table_ = Host::Table();
    ASSERT_NE(InitLibrary(&table_), nullptr);
  }
  void TearDown() override {
    if (table_.Close) table_.Close();
  }

  std::string Photo(const std::string& name, int width = 4, int height = 3) {
    BaseImage image(width, height, 4);
    test::FillPattern(image);
    const std::string path = DrivePath(dir_.file(name));
    EXPECT_TRUE(SaveBmp(image, path, false));
    return path;
  }

  lumira::test::TempDir dir_;
  TPanoramaCallbacks table_{};
};

TEST_F(PanoLibraryTest, FillsTheLibrarySideAndTheDefaults) {
  EXPECT_NE(table_.SetText, nullptr);
  EXPECT_NE(table_.AddImage, nullptr);
  EXPECT_NE(table_.Stitch, nullptr);
  EXPECT_NE(table_.FetchResult, nullptr);
  EXPECT_NE(table_.Close, nullptr);
  EXPECT_EQ(Settings().OverlapMaxPercent, 70);
  EXPECT_DOUBLE_EQ(Settings().FocalLengthMm, 40.0);
  EXPECT_EQ(WorkFile("pan_crop"), Host::workFolder + "\\pan_crop");
}

TEST_F(PanoLibraryTest, AWorkFolderEndingInABackslashGetsNoSecond) {
  table_.Close();
  Host::workFolder += "\\";
  ASSERT_NE(InitLibrary(&table_), nullptr);
  EXPECT_EQ(WorkFile("x"), Host::workFolder + "x");
}

TEST_F(PanoLibraryTest, NoWorkFolderNoPanorama) {
  table_.Close();
  const std::string kept = Host::workFolder;
  Host::workFolder.clear();
  TPanoramaCallbacks table = Host::Table();
  EXPECT_EQ(InitLibrary(&table), nullptr) << "the work files would land in the root folder";
  EXPECT_EQ(table.AddImage, nullptr);
  Host::workFolder = kept;
  ASSERT_NE(InitLibrary(&table_), nullptr);
}

TEST_F(PanoLibraryTest, OnlyOnePanoramaAtATime) {
  TPanoramaCallbacks second = Host::Table();
  EXPECT_EQ(InitLibrary(&second), nullptr);
  EXPECT_EQ(second.AddImage, nullptr);
  table_.Close();
  EXPECT_NE(InitLibrary(&second), nullptr);
  table_ = second;
}

TEST_F(PanoLibraryTest, StatusTextsByIdFormattedWhole) {
  table_.SetText(StatusTexts::SearchOverlap, "Search for image overlap %d and %d...");
  table_.SetText(6002, "ignored");
  EXPECT_EQ(Texts().Format(StatusTexts::SearchOverlap, 1, 2), "Search for image overlap 1 and 2...");
  EXPECT_EQ(Texts().Get(6002), "");
  EXPECT_EQ(Texts().Format(StatusTexts::DeformImage, 1), "") << "never set";
  table_.SetText(StatusTexts::DeformImage, "first %d");
  table_.SetText(StatusTexts::DeformImage, (std::string(400, 'x') + " %d %s %n").c_str());
  const std::string long_text = Texts().Format(StatusTexts::DeformImage, 3);
  EXPECT_EQ(long_text, std::string(400, 'x') + " 3 %s %n") << "kept whole; only %d takes an argument";
}

TEST_F(PanoLibraryTest, PhotosThatCannotBeReadWholeAreRefused) {
  const std::string good = Photo("good.bmp");
  std::string bytes = lumira::test::TempDir::read(dir_.file("good.bmp"));
  const std::string cut = DrivePath(dir_.write("cut.bmp", bytes.substr(0, bytes.size() - 5)));
  const std::string text = DrivePath(dir_.write("text.bmp", "not a picture"));
  EXPECT_EQ(table_.AddImage(cut.c_str()), 0);
  EXPECT_EQ(table_.AddImage(text.c_str()), 0);
  EXPECT_EQ(table_.AddImage(DrivePath(dir_.file("missing.bmp")).c_str()), 0);
  EXPECT_EQ(table_.AddImage(good.c_str()), 1);
  ASSERT_EQ(Engine()->PhotoCount(), 1u);
  EXPECT_EQ(Engine()->Photo(0).GetRow(0)[0], 3) << "pixels loaded";
}

// Failed allocations are told to the host as an error, once, and end the
// step with its failure result instead of a crash.
TEST_F(PanoLibraryTest, AllocationFailuresReachTheHostsStatusLine) {
  Host::statusTexts.clear();
  EXPECT_THROW(BaseImage(0x7FFFFFFF, 4, 8), std::bad_alloc);
  EXPECT_EQ(Host::statusTexts, (std::vector<std::string>{"Out of memory!"}));
}

TEST_F(PanoLibraryTest, SevenPhotosAtMost) {
  const std::string photo = Photo("p.bmp");
  for (int i = 0; i < 7; ++i) EXPECT_EQ(table_.AddImage(photo.c_str()), 1) << i;
  EXPECT_EQ(table_.AddImage(photo.c_str()), 0);
  int width = 0, height = 0;
  EXPECT_EQ(table_.Stitch(&width, &height), 0);
}

TEST_F(PanoLibraryTest, ResultRowsBottomFirstAndCloseKeepsTheHostsPhotos) {
  const std::string photo = Photo("photo.bmp");
  ASSERT_EQ(table_.AddImage(photo.c_str()), 1);
  Photo("pan_crop", 3, 2);
  std::vector<int> order;
  table_.FetchResult(&order, [](void* sink, int y) -> void* {
    static uint8_t row[12];
    static_cast<std::vector<int>*>(sink)->push_back(y);
    return row;
  });
  EXPECT_EQ(order, (std::vector<int>{1, 0}));
  table_.Close();
  table_.Close = nullptr;
  EXPECT_FALSE(std::filesystem::exists(dir_.file("pan_crop")));
  EXPECT_TRUE(std::filesystem::exists(dir_.file("photo.bmp")));
  EXPECT_EQ(Engine(), nullptr);
}

// The program's way in: the library loaded by name, one entry point.
TEST(SeamjoinLibrary, LoadsByNameWithOnlyInitPanoExported) {
  HMODULE module = LoadLibrary(DrivePath(SEAMJOIN_LIBRARY).c_str());
  ASSERT_NE(module, nullptr);
  auto init = reinterpret_cast<InitPanoFunction>(GetProcAddress(module, "InitPano"));
  ASSERT_NE(init, nullptr);
  EXPECT_EQ(GetProcAddress(module, "AddImage"), nullptr);

  lumira::test::TempDir dir;
  Host::workFolder = DrivePath(dir.path().string());
  TPanoramaCallbacks table = Host::Table();
  ASSERT_NE(init(&table), nullptr);
  TPanoramaCallbacks again = Host::Table();
  EXPECT_EQ(init(&again), nullptr);
  EXPECT_EQ(table.AddImage(DrivePath(dir.write("x.bmp", "BM")).c_str()), 0);
  table.Close();
  // Not unloaded: the platform code inside keeps singletons for the life of
  // the process, which an unload would leave behind unreachable.

  if (lumira::test::HaveProgram("nm")) {
    const std::string symbols = lumira::test::RunProgram({"nm", "-D", "--defined-only", SEAMJOIN_LIBRARY});
    EXPECT_NE(symbols.find(" InitPano"), std::string::npos);
    EXPECT_EQ(symbols.find("seamjoin"), std::string::npos) << symbols;
  }
}

// The way a C program reaches the library until the program's panorama
// command exists: a host in plain C, linked to seamjoin.so by name.
TEST(SeamjoinLibrary, PlainCHostDrivesTheLibrary) {
  lumira::test::TempDir dir;
  BaseImage photo(4, 3, 4);
  test::FillPattern(photo);
  const std::string good = DrivePath(dir.file("photo.bmp"));
  ASSERT_TRUE(SaveBmp(photo, good, false));
  const std::string bad = DrivePath(dir.write("broken.bmp", "BM not a bitmap"));
  BaseImage result(3, 2, 4);
  ASSERT_TRUE(SaveBmp(result, DrivePath(dir.file("pan_crop")), true));

  int exitCode = -1;
  const std::string out =
      lumira::test::RunProgram({PANO_HOST, DrivePath(dir.path().string()), good, bad}, &exitCode);
  EXPECT_EQ(exitCode, 0) << out;
  EXPECT_EQ(out,
            "init 1\n"
            "again 0\n"  // one panorama at a time
            "add 1 1\n"
            "add 2 0\n"
            "stitch 0\n"  // the stitching stages are not in the library yet
            "rows 2 first 1\n"  // bottom row first
            "closed\n");
  EXPECT_FALSE(std::filesystem::exists(dir.file("pan_crop"))) << "the library's result file is gone";
  EXPECT_TRUE(std::filesystem::exists(dir.file("photo.bmp"))) << "the host's photo stays";
}

}  // namespace
}  // namespace seamjoin
