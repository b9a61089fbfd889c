#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "acquire/scan/CTessoTwain.h"
#include "acquire/scan/ScanNames.h"
#include "platform/files/SpecialFolders.h"
#include "platform/devices/SaneScanner.h"
#include "platform/files/PathConversion.h"
#include "platform/kernel/Time.h"
#include "tests/support/ModalAnswers.h"
#include "tests/support/RunProgram.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;

namespace {

// SANE's "test" backend as the only scanner: a frontend tester that scans
// a picture without hardware. It is switched on by a configuration folder
// of the test's own (the system's leaves it off).
class TestScanner : public testing::Test {
 protected:
  TestScanner() : config_("SANE_CONFIG_DIR", dir_.file("sane")), temp_("TMPDIR", dir_.file("tmp")) {
    fs::create_directories(dir_.path() / "sane");
    fs::create_directories(dir_.path() / "tmp");
    fs::create_directories(dir_.path() / "scans");
    dir_.write("sane/dll.conf", "test\n");
  }
  std::string Drive(const std::string& name) const { return platform::ToDrivePath(dir_.file(name)); }

  lumira::test::TempDir dir_;
  lumira::test::ScopedEnv config_, temp_;
};

TEST_F(TestScanner, ThePageComesAs24BitPixels) {
  const std::vector<platform::ScannerDevice> devices = platform::ListScanners();
  ASSERT_FALSE(devices.empty());
  EXPECT_EQ(devices.front().name, "test:0");
  platform::ScannedPage page;
  std::string error;
  ASSERT_TRUE(platform::ScanPage("test:0", page, error, 50)) << error;
  // The test scanner's page at 50 dpi, as scanimage scans it.
  EXPECT_EQ(page.width, 157);
  EXPECT_EQ(page.height, 196);
  EXPECT_EQ(page.rgb.size(), static_cast<size_t>(page.width) * page.height * 3);
  EXPECT_FALSE(platform::ScanPage("test:nothing", page, error));
  EXPECT_FALSE(error.empty());
}

// Automatic naming: "Scan <date>", then "Scan <date> - 2", JPEG files at
// the page's size.
TEST_F(TestScanner, AutomaticNamingSavesDatedScans) {
  lumira::test::ScopedEnv locale("LC_ALL", "C");
  platform::ScannedPage page;
  std::string error;
  ASSERT_TRUE(platform::ScanPage("test:0", page, error, 100)) << error;
  CTessoTwain twain;
  twain.SetAutomatic(true);
  twain.SetLastFolder(Drive("scans"));
  const std::string first = twain.SavePage(page, nullptr);
  const std::string second = twain.SavePage(page, nullptr);
  ASSERT_FALSE(first.empty());
  ASSERT_FALSE(second.empty());
  const std::regex dated(R"(.*\\Scan \d\d_\d\d_\d\d\.jpg)"), numbered(R"(.*\\Scan \d\d_\d\d_\d\d - 2\.jpg)");
  EXPECT_TRUE(std::regex_match(first, dated)) << first;
  EXPECT_TRUE(std::regex_match(second, numbered)) << second;
  std::string linuxPath;
  ASSERT_TRUE(platform::ToLinuxPath(first, linuxPath));
  EXPECT_EQ(lumira::test::RunProgram({"identify", "-format", "%wx%h", linuxPath}),
            std::to_string(page.width) + "x" + std::to_string(page.height));
}

// The name the settings dialog offers is free also once it is cleaned as
// the dialog saves it: after "Scan <date> _ 2" the next offer is "- 3".
TEST_F(TestScanner, TheOfferedNameIsFreeAsTheDialogSavesIt) {
  lumira::test::ScopedEnv locale("LC_ALL", "C");
  SYSTEMTIME today{};
  GetLocalTime(&today);
  const std::string folder = Drive("scans") + "\\";
  const std::string first = FreshScanName(folder, ".jpg", today);
  ASSERT_FALSE(first.empty());
  dir_.write("scans/" + first + ".jpg", "page 1");
  const std::string second = FreshScanName(folder, ".jpg", today);
  EXPECT_EQ(second, first + " - 2");
  dir_.write("scans/" + CleanScanName(second) + ".jpg", "page 2");
  EXPECT_EQ(FreshScanName(folder, ".jpg", today), first + " - 3");
}

// A page the target cannot take is kept in the temporary folder, and the
// user is told.
TEST_F(TestScanner, ARefusedPageIsKept) {
  dir_.write("scans/blocked", "a file where the folder should be");
  platform::ScannedPage page;
  page.width = 3, page.height = 2;
  page.rgb.assign(18, 200);
  CTessoTwain twain;
  twain.SetAutomatic(true);
  twain.SetLastFolder(Drive("scans/blocked"));
  std::vector<std::string> texts;
  lumira::test::ModalAnswers answers({lumira::test::ModalAnswers::Box(IDOK, &texts)});
  std::string kept;
  EXPECT_TRUE(twain.SavePage(page, nullptr, &kept).empty());
  ASSERT_FALSE(kept.empty());
  std::string linuxPath;
  ASSERT_TRUE(platform::ToLinuxPath(kept, linuxPath));
  EXPECT_EQ(fs::path(linuxPath).parent_path(), fs::path(platform::PrivateTemporaryLinuxFolder()))
      << "the user's own temporary folder";
  EXPECT_EQ(lumira::test::RunProgram({"identify", "-format", "%wx%h", linuxPath}), "3x2");
  EXPECT_EQ(texts.size(), 1u) << "one message tells of the kept page";
}

TEST(ScanNames, TypedNamesLoseTheCharactersNamesCannotHold) {
  const struct {
    const char* typed;
    const char* saved;
  } rows[] = {{"a:b/c", "a_b_c"}, {"x-y;z,1\\2%3", "x_y_z_1_2_3"}, {"plain name", "plain name"}};
  for (const auto& row : rows) EXPECT_EQ(CleanScanName(row.typed), row.saved);
}

// Rows top-down in, bottom-up BGR out, each row padded to four bytes.
TEST(ScanPage, ThePageBecomesABottomUpDib) {
  platform::ScannedPage page;
  page.width = 1, page.height = 2;
  page.rgb = {1, 2, 3, 4, 5, 6};
  const std::vector<unsigned char> dib = PageToPackedDib(page);
  ASSERT_EQ(dib.size(), 40u + 8u);
  const unsigned char* pixels = dib.data() + 40;
  EXPECT_EQ(std::vector<unsigned char>(pixels, pixels + 3), (std::vector<unsigned char>{6, 5, 4}));
  EXPECT_EQ(std::vector<unsigned char>(pixels + 4, pixels + 7), (std::vector<unsigned char>{3, 2, 1}));
}

}  // namespace
