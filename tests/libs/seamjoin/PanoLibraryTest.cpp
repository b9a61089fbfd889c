/*
 * Drives the panorama library as its host does, at three levels: through the callback table within
 * the test process, through the shared library loaded by name, and through a separate program in
 * plain C. The order is the same in each: InitLibrary or InitPano fills the library's half of the
 * table, AddImage takes the photos, Stitch and FetchResult deliver the result, and Close removes
 * the work files. Only one panorama can be open, so each test has to close its own before the next
 * one begins. Host keeps the work folder and the status texts in static members, which the tests
 * set or clear before they rely on them.
 */
#include "libs/seamjoin/PanoLibrary.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/kernel/Modules.h"
#include "libs/seamjoin/BaseImage.h"
#include "libs/seamjoin/BmpFile.h"
#include "libs/seamjoin/PanoServices.h"
#include "libs/seamjoin/PanoSettings.h"
#include "libs/seamjoin/PanoramaBase.h"
#include "libs/seamjoin/StatusTexts.h"
#include "tests/libs/seamjoin/SeamjoinTestSupport.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"

namespace seamjoin {
namespace {

using test::DrivePath;

using test::Host;

// Opens a panorama before each test and closes it afterwards. A test that closes or replaces it
// has to leave table_ in a state that TearDown can close.
class PanoLibraryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Has to come before InitLibrary, which refuses a host without a work folder.
    Host::workFolder = DrivePath(dir_.path().string());
    table_ = Host::Table();
    ASSERT_NE(InitLibrary(&table_), nullptr);
  }
  void TearDown() override {
    // A test that has closed for good sets Close to null, so the panorama is not closed twice.
    if (table_.Close) table_.Close();
  }

  // Writes a small patterned BMP into the work folder and returns its path in the form the library
  // takes.
  std::string Photo(const std::string& name, int width = 4, int height = 3) {
    BaseImage image(width, height, 4);
    test::FillPattern(image);
    const std::string path = DrivePath(dir_.file(name));
    EXPECT_TRUE(SaveBmp(image, path, false));
    return path;
  }

  // Outlives TearDown, so the folder still exists when Close removes the work files from it.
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
  // The folder has changed since SetUp, so the library is closed and opened again with the new
  // value.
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
  // A refused table gets no library functions; a host can tell by the null pointers as well as by
  // the result.
  EXPECT_EQ(table.AddImage, nullptr);
  Host::workFolder = kept;
  // Opened again with the folder restored, so that TearDown finds a panorama to close.
  ASSERT_NE(InitLibrary(&table_), nullptr);
}

TEST_F(PanoLibraryTest, OnlyOnePanoramaAtATime) {
  TPanoramaCallbacks second = Host::Table();
  EXPECT_EQ(InitLibrary(&second), nullptr);
  EXPECT_EQ(second.AddImage, nullptr);
  table_.Close();
  EXPECT_NE(InitLibrary(&second), nullptr);
  // The open panorama now belongs to the second table; handing it to table_ lets TearDown close
  // it.
  table_ = second;
}

TEST_F(PanoLibraryTest, StatusTextsByIdFormattedWhole) {
  table_.SetText(StatusTexts::SearchOverlap, "Search for image overlap %d and %d...");
  // 6002 is an id the library has no use for: the text is dropped without an error and reads back
  // as empty.
  table_.SetText(6002, "ignored");
  EXPECT_EQ(Texts().Format(StatusTexts::SearchOverlap, 1, 2), "Search for image overlap 1 and 2...");
  EXPECT_EQ(Texts().Get(6002), "");
  EXPECT_EQ(Texts().Format(StatusTexts::DeformImage, 1), "") << "never set";
  table_.SetText(StatusTexts::DeformImage, "first %d");
  // Replaces the text set one line above. The temporary string is gone after this call, so the
  // library needs its own copy for Format to work.
  table_.SetText(StatusTexts::DeformImage, (std::string(400, 'x') + " %d %s %n").c_str());
  const std::string long_text = Texts().Format(StatusTexts::DeformImage, 3);
  // The texts come from the host and are not passed to printf as a format: %s and %n have no
  // argument here and stay as plain characters.
  EXPECT_EQ(long_text, std::string(400, 'x') + " 3 %s %n") << "kept whole; only %d takes an argument";
}

TEST_F(PanoLibraryTest, PhotosThatCannotBeReadWholeAreRefused) {
  const std::string good = Photo("good.bmp");
  std::string bytes = lumira::test::TempDir::read(dir_.file("good.bmp"));
  // Five bytes short: the header is intact and promises more pixels than the file holds.
  const std::string cut = DrivePath(dir_.write("cut.bmp", bytes.substr(0, bytes.size() - 5)));
  const std::string text = DrivePath(dir_.write("text.bmp", "not a picture"));
  EXPECT_EQ(table_.AddImage(cut.c_str()), 0);
  EXPECT_EQ(table_.AddImage(text.c_str()), 0);
  EXPECT_EQ(table_.AddImage(DrivePath(dir_.file("missing.bmp")).c_str()), 0);
  EXPECT_EQ(table_.AddImage(good.c_str()), 1);
  // The three refused photos leave no gap, so the good one has index 0.
  ASSERT_EQ(Engine()->PhotoCount(), 1u);
  EXPECT_EQ(Engine()->Photo(0).GetRow(0)[0], 3) << "pixels loaded";
}

// Failed allocations are told to the host as an error, once, and end the
// step with its failure result instead of a crash.
TEST_F(PanoLibraryTest, AllocationFailuresReachTheHostsStatusLine) {
  // The list is static and may hold texts of earlier tests.
  Host::statusTexts.clear();
  // One row would take 0x7FFFFFFF * 8 = 17179869176 bytes, more than 32 bits can hold, so the size
  // must not be cut to an int on the way to the allocation.
  EXPECT_THROW(BaseImage(0x7FFFFFFF, 4, 8), std::bad_alloc);
  // Comparing the whole list also proves that the message came only once.
  EXPECT_EQ(Host::statusTexts, (std::vector<std::string>{"Out of memory!"}));
}

TEST_F(PanoLibraryTest, SevenPhotosAtMost) {
  const std::string photo = Photo("p.bmp");
  for (int i = 0; i < 7; ++i) EXPECT_EQ(table_.AddImage(photo.c_str()), 1) << i;
  // The eighth photo is refused by the result alone; the seven before it stay.
  EXPECT_EQ(table_.AddImage(photo.c_str()), 0);
  int width = 0, height = 0;
  EXPECT_EQ(table_.Stitch(&width, &height), 0);
}

TEST_F(PanoLibraryTest, ResultRowsBottomFirstAndCloseKeepsTheHostsPhotos) {
  const std::string photo = Photo("photo.bmp");
  ASSERT_EQ(table_.AddImage(photo.c_str()), 1);
  // The host sizes its rows by the size the crop gave it.
  Engine()->SetCrop(CropQuad{{0, 0}, {3, 0}, {3, 2}, {0, 2}});
  int width = 0, height = 0;
  ASSERT_TRUE(Engine()->CropAndSave(DrivePath(dir_.file("pan_crop")), width, height));
  // Fatal, because the callback below offers a row of just 12 bytes, 3 pixels of 4 bytes.
  ASSERT_EQ(width, 3);
  ASSERT_EQ(height, 2);
  std::vector<int> order;
  // The lambda captures nothing, as only then does it convert to a plain function pointer; the
  // list of rows travels through the sink pointer instead.
  table_.FetchResult(&order, [](void* sink, int y) -> void* {
    // Static, because the library writes to the row after the callback has returned it.
    static uint8_t row[12];
    static_cast<std::vector<int>*>(sink)->push_back(y);
    return row;
  });
  // Row 1 comes before row 0: a host that appends rows as they arrive would get the picture upside
  // down.
  EXPECT_EQ(order, (std::vector<int>{1, 0}));
  table_.Close();
  // Tells TearDown that nothing is left to close.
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
  // Other functions are reached through the table only, so looking one up by name has to fail.
  EXPECT_EQ(GetProcAddress(module, "AddImage"), nullptr);

  lumira::test::TempDir dir;
  Host::workFolder = DrivePath(dir.path().string());
  TPanoramaCallbacks table = Host::Table();
  ASSERT_NE(init(&table), nullptr);
  TPanoramaCallbacks again = Host::Table();
  EXPECT_EQ(init(&again), nullptr);
  // Two bytes pass for the start of a BMP but hold no header, so the photo is refused.
  EXPECT_EQ(table.AddImage(DrivePath(dir.write("x.bmp", "BM")).c_str()), 0);
  table.Close();
  // Not unloaded: the platform code inside keeps singletons for the life of
  // the process, which an unload would leave behind unreachable.

  if (lumira::test::HaveProgram("nm")) {
    // Lists the dynamic symbols. C++ names carry their namespace even when mangled, so one
    // exported by mistake would show up as "seamjoin", while InitPano stands there under its plain
    // C name.
    const std::string symbols = lumira::test::RunProgram({"nm", "-D", "--defined-only", SEAMJOIN_LIBRARY});
    EXPECT_NE(symbols.find(" InitPano"), std::string::npos);
    EXPECT_EQ(symbols.find("seamjoin"), std::string::npos) << symbols;
  }
}

// A C program's way in: a host in plain C, linked to seamjoin.so by name.
TEST(SeamjoinLibrary, PlainCHostStopsAtAPhotoTheLibraryCannotRead) {
  lumira::test::TempDir dir;
  BaseImage photo(4, 3, 4);
  test::FillPattern(photo);
  const std::string good = DrivePath(dir.file("photo.bmp"));
  ASSERT_TRUE(SaveBmp(photo, good, false));
  const std::string bad = DrivePath(dir.write("broken.bmp", "BM not a bitmap"));

  int exitCode = -1;
  const std::string out =
      lumira::test::RunProgram({PANO_HOST, DrivePath(dir.path().string()), good, bad}, &exitCode);
  // The host returns 0 for a refused photo too; the refusal shows in its output, not in the exit
  // code.
  EXPECT_EQ(exitCode, 0) << out;
  // The status line comes before "add 2 0", because the library reports the error while AddImage
  // is still running. No stitch line follows, since the host leaves its loop at the first refusal.
  EXPECT_EQ(out,
            "init 1\n"
            "again 0\n"  // one panorama at a time
            "add 1 1\n"
            "status Cannot read the photo " + bad + ".\n"
            "add 2 0\n"
            "closed\n");
  EXPECT_FALSE(std::filesystem::exists(dir.file("pan_crop")));
  EXPECT_TRUE(std::filesystem::exists(dir.file("photo.bmp"))) << "the host's photo stays";
}

// Three overlapping crops of one picture, one of them darker and tilted,
// make one picture again: of the region's size, close to it, without a
// visible seam; nothing of the library's work files stays behind.
class StitchedCrops : public ::testing::Test {
 protected:
  // The photos cover the columns 20 to 239, 196 to 415 and 372 to 591 of the scene, so neighbours
  // share 44 columns and all three together span the 572 columns of the region.
  void SetUp() override {
    if (!lumira::test::HaveProgram("convert") || !lumira::test::HaveProgram("compare"))
      GTEST_SKIP() << "ImageMagick is not installed";
    work_ = dir_.path() / "work";
    std::filesystem::create_directories(work_);
    // The fixed seed makes the same random picture in each run, so the limits in the tests meet
    // the same input.
    Magick({"convert", "-seed", "7", "-size", "620x300", "plasma:fractal", "-blur", "0x1", File("scene.png")});
    Magick({"convert", File("scene.png"), "-crop", "572x260+20+20", "+repage", File("region.png")});
    Magick({"convert", File("scene.png"), "-crop", "220x260+20+20", "+repage", "BMP3:" + File("a.bmp")});
    // Cut 10 pixels larger on each side before the turn by 1 degree; the corners the turn leaves
    // blank, about 2 to 3 pixels deep, then fall outside the 220 x 260 cut from the centre.
    Magick({"convert", File("scene.png"), "-crop", "240x280+186+10", "+repage", "-rotate", "1", "-gravity",
            "center", "-crop", "220x260+0+0", "+repage", "-evaluate", "multiply", "0.85", "BMP3:" + File("b.bmp")});
    Magick({"convert", File("scene.png"), "-crop", "220x260+372+20", "+repage", "BMP3:" + File("c.bmp")});
  }
  std::string File(const std::string& name) { return (dir_.path() / name).string(); }
  // A failed assertion here leaves only this helper, so the caller runs on; after a failure in
  // SetUp, gtest does not start the test body.
  void Magick(const std::vector<std::string>& args) {
    int code = -1;
    const std::string out = lumira::test::RunProgram(args, &code);
    ASSERT_EQ(code, 0) << out;
  }
  // Builds the command line in the order the program expects: options, work folder, photos. The
  // photos go to the library and get drive paths, while the file after -o is opened by the host
  // program itself and keeps its plain path.
  std::string Host(std::vector<std::string> options, const std::vector<std::string>& photos) {
    options.insert(options.begin(), PANO_HOST);
    options.push_back(DrivePath(work_.string()));
    for (const std::string& photo : photos) options.push_back(DrivePath(File(photo)));
    int code = -1;
    std::string out = lumira::test::RunProgram(options, &code);
    EXPECT_EQ(code, 0) << out;
    return out;
  }
  // Returns the normalized error, 0 for equal images and 1 for the largest difference. It is the
  // number in brackets: from "1234 (0.0188)" comes 0.0188. compare prints it on the error stream,
  // hence the redirection, and its exit code is not checked because it is not 0 for images that
  // merely differ.
  double Rmse(const std::string& a, const std::string& b) {
    int code = -1;
    const std::string out = lumira::test::RunProgram({"sh", "-c", "compare -metric RMSE '" + a + "' '" + b +
                                                                      "' null: 2>&1"}, &code);
    const size_t open = out.find('(');
    // Output without a bracket means that nothing was measured; 1.0 then fails the limit in the
    // test.
    return open == std::string::npos ? 1.0 : std::stod(out.substr(open + 1));
  }
  // The photos and results lie one folder higher, so whatever is found here was left by the
  // library.
  std::vector<std::string> WorkFiles() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(work_)) names.push_back(entry.path().filename());
    return names;
  }

  lumira::test::TempDir dir_;
  std::filesystem::path work_;
};

// Slow, about 40 s on two processors under the sanitizers: a whole stitch of three photos by the
// host program, then ImageMagick's comparisons.
TEST_F(StitchedCrops, MakeTheRegionAgainWithoutASeam) {
  const std::string out = Host({"-o", File("result.ppm")}, {"a.bmp", "b.bmp", "c.bmp"});
  // Fatal, because the host prints the size line searched for below only after a successful
  // stitch.
  ASSERT_NE(out.find("stitch 1\n"), std::string::npos) << out;
  int width = 0, height = 0;
  ASSERT_EQ(std::sscanf(out.substr(out.find("size ")).c_str(), "size %d %d", &width, &height), 2) << out;
  EXPECT_NEAR(width, 572, 572 * 0.02) << "the crop cuts the tilted photo's corners only";
  EXPECT_NEAR(height, 260, 260 * 0.07);
  // As many rows as the result is high, beginning with the bottom one.
  EXPECT_NE(out.find("rows " + std::to_string(height) + " first " + std::to_string(height - 1)), std::string::npos);
  EXPECT_TRUE(WorkFiles().empty()) << "the library's work files are gone after Close";

  // The common area: the result lies about (5, 6) inside the region.
  const std::string cut = std::to_string(width - 10) + "x" + std::to_string(height - 12);
  Magick({"convert", File("result.ppm"), "-crop", cut + "+5+6", "+repage", File("r.png")});
  Magick({"convert", File("region.png"), "-crop", cut + "+10+12", "+repage", File("s.png")});
  // The photos are bent onto a cylinder and the levels of the whole row are
  // stretched, so the result is near the region rather than equal to it.
  EXPECT_LT(Rmse(File("r.png"), File("s.png")), 0.17);

  // A seam shows as a step between neighbouring columns: the columns around
  // the two joins change no more than the columns elsewhere.
  Magick({"convert", File("result.ppm"), "-colorspace", "gray", "-depth", "8", "gray:" + File("g.raw")});
  const std::string gray = lumira::test::TempDir::read(File("g.raw"));
  // The raw format has no header, just one byte per pixel, which the index y * width + x below
  // depends on.
  ASSERT_EQ(gray.size(), static_cast<size_t>(width) * height);
  std::vector<double> step(static_cast<size_t>(width), 0.0);
  // Starts at 1, as column 0 has no left neighbour; its step stays 0, and the average below
  // divides by width - 1.
  for (int x = 1; x < width; ++x) {
    for (int y = 0; y < height; ++y)
      step[static_cast<size_t>(x)] += std::abs(static_cast<uint8_t>(gray[static_cast<size_t>(y) * width + x]) -
                                               static_cast<uint8_t>(gray[static_cast<size_t>(y) * width + x - 1]));
    step[static_cast<size_t>(x)] /= height;
  }
  double overall = 0;
  for (int x = 1; x < width; ++x) overall += step[static_cast<size_t>(x)];
  overall /= width - 1;
  // The limit grows with the picture's own detail: an average step of 2 allows less than 7. The
  // added 1 keeps rounding in a nearly flat picture from counting as a seam.
  for (int x = 1; x < width; ++x) EXPECT_LT(step[static_cast<size_t>(x)], 3 * overall + 1) << "column " << x;
}

TEST_F(StitchedCrops, CancelAtTheSecondPollLeavesNothingBehind) {
  // The host answers "go on" to the first poll and "cancelled" from the second on, so the stitch
  // has begun its work before it is stopped.
  const std::string out = Host({"-c", "2"}, {"a.bmp", "b.bmp", "c.bmp"});
  EXPECT_NE(out.find("stitch 0\n"), std::string::npos) << out;
  EXPECT_TRUE(WorkFiles().empty()) << "no pan0_ file stays";
}

TEST_F(StitchedCrops, AnUnreadableSecondPhotoEndsWithAnErrorAndNoResult) {
  // 100 bytes keep the 54 bytes of headers but only a sliver of the pixels, so the file is
  // recognised as a BMP and still cannot be read whole.
  std::filesystem::resize_file(File("b.bmp"), 100);
  const std::string out = Host({}, {"a.bmp", "b.bmp", "c.bmp"});
  EXPECT_NE(out.find("status Cannot read the photo"), std::string::npos) << out;
  // The host stops at the second photo: the third is not offered and no stitch is tried.
  EXPECT_EQ(out.find("stitch"), std::string::npos) << out;
  EXPECT_TRUE(WorkFiles().empty());
}

// A work file that cannot be written ends the stitch with a message and
// without a result: the run does not go on with a photo missing.
TEST_F(PanoLibraryTest, AWorkFileThatCannotBeWrittenEndsTheStitch) {
  const std::string photo = Photo("photo.bmp", 64, 48);
  ASSERT_EQ(table_.AddImage(photo.c_str()), 1);
  // A folder in the place of the copy of the last photo.
  std::filesystem::create_directories(dir_.file("pan0_oi_360.bmp"));
  // The folder inside makes it non-empty, so simply removing the obstacle as if it were an old
  // file does not work either.
  std::filesystem::create_directories(dir_.file("pan0_oi_360.bmp") + "/x");
  Host::statusTexts.clear();
  int width = 0, height = 0;
  EXPECT_EQ(table_.Stitch(&width, &height), 0);
  ASSERT_FALSE(Host::statusTexts.empty());
  // Only the last text is compared, as messages on the progress of the run may come before it.
  EXPECT_EQ(Host::statusTexts.back(), "A work file of the panorama could not be written.");
  EXPECT_FALSE(std::filesystem::exists(dir_.file("pan_crop")));
  // The engine is still there after the failure, because only Close ends it.
  EXPECT_EQ(Engine()->stage(), 1) << "rewound, photos kept";
}

}  // namespace
}  // namespace seamjoin
