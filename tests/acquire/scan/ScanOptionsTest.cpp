// How a page is scanned: the resolution, mode, source and area chosen reach
// SANE's "test" backend as scanimage would set them, a document feeder's
// pages are all taken, and the options window hands over what was chosen.
#include <algorithm>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "acquire/scan/CScanOptionsDlg.h"
#include "acquire/scan/CTessoTwain.h"
#include "platform/devices/SaneScanner.h"
#include "platform/files/PathConversion.h"
#include "platform/user/Controls.h"
#include "platform/user/User.h"
#include "tests/support/ModalAnswers.h"
#include "tests/support/RunProgram.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;

namespace {

// The exact string counts: it is compared with the source list the scanner reports, set as a
// scan's source, and looked up as a whole entry in the options window's list.
constexpr char kFeeder[] = "Automatic Document Feeder";

// The test backend alone, drawing its colour pattern, so that a grey scan
// and a colour scan differ. The backend keeps what was set while the
// process runs: each test starts, and leaves it, as it comes.
class ScanOptions : public testing::Test {
 protected:
  // config_ takes its path from dir_, and members are initialised in the order they are declared,
  // so dir_ has to stay declared before config_.
  ScanOptions() : config_("SANE_CONFIG_DIR", dir_.file("sane")) {
    fs::create_directories(dir_.path() / "sane");
    fs::create_directories(dir_.path() / "scans");
    dir_.write("sane/dll.conf", "test\n");
    dir_.write("sane/test.conf", "number_of_devices 1\ntest-picture \"Color pattern\"\n");
    // Reset scans a page, so it comes after both configuration files are written; earlier, the
    // backend would not find them.
    Reset();
  }
  // A destructor's body runs before the members are destroyed, so the configuration folder and the
  // variable naming it are still there during this last scan.
  ~ScanOptions() override { Reset(); }
  static void Reset() {
    platform::ScanSettings own;
    // The 80 by 100 area is what later tests expect as the scanner's own: DescribeScanner must
    // report it, and the options window must show 80 as its width.
    own.dpi = 50, own.mode = "Gray", own.source = "Flatbed", own.width = 80, own.height = 100;
    std::string error;
    // The scan is only a way to get the settings into the backend. The callback drops the page and
    // returns false to ask for no more, and neither the result nor the error is looked at.
    platform::ScanPages("test:0", own, [](platform::ScannedPage&) { return false; }, error);
  }
  // The size scanimage scans with these arguments, "WxH".
  std::string ScanimageSize(std::vector<std::string> arguments) {
    // The program and the device go in front, so a row lists just the options that differ.
    // scanimage runs as a process of its own and does not see what this process has set in its
    // backend.
    arguments.insert(arguments.begin(), {"scanimage", "-d", "test:0", "--test-picture", "Color pattern"});
    arguments.push_back("--format=pnm");
    arguments.push_back("--output-file=" + dir_.file("expected.pnm"));
    lumira::test::RunProgram(arguments);
    return lumira::test::RunProgram({"identify", "-format", "%wx%h", dir_.file("expected.pnm")});
  }

  lumira::test::TempDir dir_;
  lumira::test::ScopedEnv config_;
};

bool Colourful(const platform::ScannedPage& page) {
  // Writing i + 2 on the left keeps an empty buffer from wrapping the unsigned size, and leaves
  // out an incomplete last triple. Six bytes are checked at 0 and 3; an empty page counts as grey.
  for (size_t i = 0; i + 2 < page.rgb.size(); i += 3)
    if (page.rgb[i] != page.rgb[i + 1] || page.rgb[i + 1] != page.rgb[i + 2]) return true;
  return false;
}

TEST_F(ScanOptions, TheScannerTellsWhatCanBeChosen) {
  platform::ScannerChoices choices;
  std::string error;
  ASSERT_TRUE(platform::DescribeScanner("test:0", choices, error)) << error;
  EXPECT_EQ(choices.modes, (std::vector<std::string>{"Gray", "Color"}));
  EXPECT_EQ(choices.sources, (std::vector<std::string>{"Flatbed", kFeeder}));
  // Its range of 1 to 1200 dpi offers the usual steps.
  EXPECT_EQ(choices.resolutions, (std::vector<int>{50, 75, 100, 150, 200, 300, 600, 1200}));
  EXPECT_DOUBLE_EQ(choices.maxWidth, 200);
  EXPECT_DOUBLE_EQ(choices.maxHeight, 200);
  EXPECT_DOUBLE_EQ(choices.width, 80) << "its own area";
  EXPECT_DOUBLE_EQ(choices.height, 100);
  EXPECT_FALSE(platform::DescribeScanner("test:nothing", choices, error));
  EXPECT_TRUE(platform::IsFeederSource(kFeeder));
  EXPECT_TRUE(platform::IsFeederSource("ADF Duplex"));
  EXPECT_FALSE(platform::IsFeederSource("Flatbed"));
}

TEST_F(ScanOptions, TheChosenResolutionModeAndAreaAreScanned) {
  if (!lumira::test::HaveProgram("scanimage") || !lumira::test::HaveProgram("identify")) GTEST_SKIP();
  struct Row {
    const char* what;
    platform::ScanSettings settings;
    std::vector<std::string> scanimage;
    bool colourful;
  };
  // The rows run in this order on one backend that keeps its settings. The area row leaves it grey
  // with a 20 by 40 area, so the last row names 80 by 100 itself, which is what a fresh scanimage
  // scans without area arguments.
  platform::ScanSettings colour, area, unknownMode;
  colour.dpi = 75, colour.mode = "Color";
  area.dpi = 50, area.mode = "Gray", area.left = 10, area.top = 5, area.width = 20, area.height = 40;
  unknownMode.dpi = 60, unknownMode.mode = "Lineart", unknownMode.width = 80, unknownMode.height = 100;
  const Row rows[] = {
      {"75 dpi in colour", colour, {"--resolution", "75", "--mode", "Color"}, true},
      {"an area in grey", area, {"--resolution", "50", "--mode", "Gray", "-l", "10", "-t", "5", "-x", "20", "-y", "40"},
       false},
      // A mode the scanner lacks leaves its own (grey); 60 dpi lies in its range.
      {"a mode it lacks", unknownMode, {"--resolution", "60", "--mode", "Gray"}, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    std::vector<platform::ScannedPage> pages;
    std::string error;
    // Starts as true, so the check for false below passes only if ScanPages has written to it.
    bool more = true;
    ASSERT_TRUE(platform::ScanPages(
        "test:0", row.settings,
        [&pages](platform::ScannedPage& page) {
          // The page arrives as a non-const reference, so its pixels can be moved out instead of
          // copied. Returning true asks for the next page.
          pages.push_back(std::move(page));
          return true;
        },
        error, nullptr, &more))
        << error;
    ASSERT_EQ(pages.size(), 1u) << "a flatbed scans one page";
    EXPECT_FALSE(more);
    EXPECT_EQ(std::to_string(pages[0].width) + "x" + std::to_string(pages[0].height), ScanimageSize(row.scanimage));
    EXPECT_EQ(Colourful(pages[0]), row.colourful);
  }
}

TEST_F(ScanOptions, AFeederHandsOverEveryPage) {
  platform::ScanSettings settings;
  settings.dpi = 50;
  settings.source = kFeeder;
  // The test backend's feeder holds ten pages.
  struct Row {
    const char* what;
    // The limit covers all pages of one call together. At 50 dpi a page is 157 x 196 = 30772
    // pixels; three make 92316, and the limit of 92416 leaves 100, too few for a fourth.
    uint64_t maxPixels;
    size_t pages;
    bool more;
  } const rows[] = {
      {"all ten", platform::kMaxScanPixels, 10, false},
      {"as many as fit", 157ull * 196 * 3 + 100, 3, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    size_t pages = 0;
    std::string error;
    bool more = false;
    // Reaching the limit is no failure: the call still returns true with an empty error, and only
    // `more` tells that pages were left.
    ASSERT_TRUE(platform::ScanPages(
        "test:0", settings,
        [&pages](platform::ScannedPage& page) {
          EXPECT_EQ(page.width, 157);
          ++pages;
          return true;
        },
        error, nullptr, &more, row.maxPixels))
        << error;
    EXPECT_EQ(pages, row.pages);
    EXPECT_EQ(more, row.more);
    EXPECT_TRUE(error.empty()) << error;
  }
}

// Every page of the feeder is saved, each under a name of its own.
TEST_F(ScanOptions, EachPageOfTheFeederIsSaved) {
  // The date in the file names follows the locale; the pattern below needs three groups of two
  // digits.
  lumira::test::ScopedEnv locale("LC_ALL", "C");
  lumira::test::ScopedEnv temp("TMPDIR", dir_.file("scans"));
  platform::ScanSettings settings;
  settings.dpi = 50;
  settings.source = kFeeder;
  CTessoTwain twain;
  twain.SetAutomatic(true);
  twain.SetLastFolder(platform::ToDrivePath(dir_.file("scans")));
  const std::string last = twain.ScanAndSave("test:0", settings, nullptr);
  ASSERT_FALSE(last.empty());
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir_.path() / "scans"))
    if (entry.path().extension() == ".jpg") names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  ASSERT_EQ(names.size(), 10u);
  // The suffix is optional because the first page gets the bare date and the count begins with " -
  // 2" for the second.
  const std::regex numbered(R"(Scan \d\d_\d\d_\d\d( - (\d+))?\.jpg)");
  for (const std::string& name : names) EXPECT_TRUE(std::regex_match(name, numbered)) << name;
  // The path returned is that of the last page saved, so with ten pages it carries the number 10.
  EXPECT_NE(last.find(" - 10.jpg"), std::string::npos) << last;
}

TEST_F(ScanOptions, TheWindowHandsOverWhatWasChosenAndRefusesAnAreaBeyondTheScanner) {
  platform::ScannerChoices choices;
  std::string error;
  ASSERT_TRUE(platform::DescribeScanner("test:0", choices, error)) << error;
  platform::ScanSettings last;
  last.dpi = 300;
  int boxes = 0;
  std::string shown;
  // Starting at -1 searches the whole list, and only a full match counts, so "150 dpi" must be
  // spelled as the list has it. Text that is not found gives CB_ERR, which as a selection clears
  // the list's choice.
  auto choose = [](HWND dialog, int list, const char* text) {
    const LRESULT index = ::SendDlgItemMessage(dialog, list, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                               reinterpret_cast<LPARAM>(text));
    ::SendDlgItemMessage(dialog, list, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
  };
  // One step for each time a modal window waits: the options window, the refusal box on top of it,
  // then the same options window again. They must be in place before DoModal, which returns only
  // once the window is closed.
  lumira::test::ModalAnswers answers({
      [&](HWND dialog) {
        char text[64] = {};
        ::GetDlgItemText(dialog, CScanOptionsDlg::kResolution, text, sizeof text);
        shown = text;
        ::GetDlgItemText(dialog, CScanOptionsDlg::kWidth, text, sizeof text);
        shown += std::string(", ") + text;
        // 150 + 60 mm from the left: beyond the scanner's 200.
        ::SetDlgItemText(dialog, CScanOptionsDlg::kLeft, "150");
        ::SetDlgItemText(dialog, CScanOptionsDlg::kWidth, "60");
        ::SendMessage(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
      },
      // The refusal; the window stays open for another try.
      [&boxes](HWND box) {
        ++boxes;
        ::SendMessage(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
      },
      [&](HWND dialog) {
        ::SetDlgItemText(dialog, CScanOptionsDlg::kLeft, "12,5");
        ::SetDlgItemText(dialog, CScanOptionsDlg::kWidth, "50");
        choose(dialog, CScanOptionsDlg::kMode, "Gray");
        choose(dialog, CScanOptionsDlg::kSource, kFeeder);
        choose(dialog, CScanOptionsDlg::kResolution, "150 dpi");
        ::SendMessage(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
      },
  });
  CScanOptionsDlg dialog(choices, last, nullptr);
  ASSERT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(shown, "300 dpi, 80") << "the last resolution and the scanner's own area";
  EXPECT_EQ(boxes, 1);
  EXPECT_EQ(answers.answered, 3);
  const platform::ScanSettings& chosen = dialog.GetSettings();
  EXPECT_EQ(chosen.dpi, 150);
  EXPECT_EQ(chosen.mode, "Gray");
  EXPECT_EQ(chosen.source, kFeeder);
  // Typed as "12,5": a comma is taken as the decimal sign. With the width of 50 the area ends at
  // 62.5, within the scanner's 200, so this try is accepted.
  EXPECT_DOUBLE_EQ(chosen.left, 12.5);
  // Top and height were never typed, so they come back as the window first had them, the height
  // from the scanner's own area.
  EXPECT_DOUBLE_EQ(chosen.top, 0);
  EXPECT_DOUBLE_EQ(chosen.width, 50);
  EXPECT_DOUBLE_EQ(chosen.height, 100);
}

}  // namespace
