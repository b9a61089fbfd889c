// What a data disc's job does before the burn dialog: the effects question,
// the copies and conversions in the burn folder, and the main window's
// progress box over the gathering steps.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "burn/dvd/CBurnDvdSupport.h"
#include "burn/manager/CBurnManager.h"
#include "export/dialogs/RegisterPictureExport.h"
#include "files/arrays/CFileInfoArray.h"
#include "files/model/MediaTypes.h"
#include "foundation/threads/CBkgActivityController.h"
#include "platform/files/PathConversion.h"
#include "tests/burn/manager/BurnJobFixture.h"
#include "tests/burn/support/MainWindowBox.h"
#include "tests/imaging/ImagingTestPictures.h"
#include "tests/support/ModalAnswers.h"
#include "tests/support/Prerequisite.h"
#include "tests/support/RunProgram.h"

namespace fs = std::filesystem;

namespace {

using burn_test::Album;
using burn_test::BurnJob;
using burn_test::Questions;

// Returns a set, so neither the order nor a repeat of a name in the listing matters to the
// comparison. In each line the name stands between '/ and a closing quote. Lines without that
// shape, such as the program's own messages, are passed over.
std::set<std::string> CollectingImageNames(const std::string& image) {
  const std::string listing =
      lumira::test::RunProgram({"xorriso", "-indev", image, "-find", "/", "-type", "f", "-exec", "lsdl"});
  std::set<std::string> names;
  size_t start = 0;
  while (start < listing.size()) {
    size_t end = listing.find('\n', start);
    // A last line without a newline ends at the end of the text. The step to end + 1 then leaves
    // start past the size and the loop stops.
    if (end == std::string::npos) end = listing.size();
    const std::string line = listing.substr(start, end - start);
    const size_t open = line.find("'/");
    // The quote search comes first, so back() is never called on an empty line. For '/a.jpg' open
    // is 0 and the size 8: the name starts at 2 and is 8 - 0 - 3 = 5 characters long, a.jpg.
    if (open != std::string::npos && line.back() == '\'') names.insert(line.substr(open + 2, line.size() - open - 3));
    start = end + 1;
  }
  return names;
}

// The size of a picture on the image, "width height".
std::string CollectingPictureSize(const std::string& image, const std::string& name, const std::string& out) {
  // xorriso copies from the image to the hard disk only once osirrox is on, so that option stands
  // before the extraction.
  lumira::test::RunProgram({"xorriso", "-osirrox", "on", "-indev", image, "-extract", "/" + name, out});
  return lumira::test::RunProgram({"identify", "-format", "%w %h", out});
}

// Only a fragment of the question, looked for in all the texts the job showed. It has to stay a
// literal part of the program's wording.
constexpr const char* kEffectsQuestion = "burn the optimization effects";

// Yes bakes the rotation into the copy, so the picture on the disc is 600 x 800 and no side file
// goes with it. No leaves the picture at 800 x 600 and puts the side file beside it under the same
// number, 01, so that the two still match by name.
TEST_F(BurnJob, ThePhotosEffectsGoOnTheDiscOnlyWhenTheAnswerIsYes) {
  LUMIRA_REQUIRE_TOOL(lumira::test::HaveProgram("identify"), "imagemagick");
  RegisterPictureExport();
  // A photo turned by its side file: 800 x 600 as it lies, 600 x 800 with
  // its effects applied.
  const std::string turned = Source("turned.jpg");
  // Source() has just written plain text under this name and made the src folder. The real JPEG
  // replaces that text. The side file below needs the folder too, so Source() must run first.
  ASSERT_TRUE(imaging_test::WriteJpeg(platform::ToDrivePath(turned), 800, 600));
  std::ofstream(dir_.path() / "src" / "turned.jpx") << "[Detail]\nRotation=90.000000\n";
  const std::string plain = Source("plain.jpg");
  ASSERT_TRUE(imaging_test::WriteJpeg(platform::ToDrivePath(plain), 800, 600));
  const std::string song = Source("song.mp3");

  struct Case {
    const char* what;
    bool album;            // the album's job, else a selection without its order
    bool withSideFile;     // the turned photo is part of the job
    int answer;
    // Whether the effects question is expected. The last case has no side file, so its Yes must
    // not lead to a question or to an export page.
    bool asked;
    const char* picture;   // the photo's name on the disc
    const char* size;
    std::set<std::string> names;
  } const cases[] = {
      {"album, Yes", true, true, IDYES, true, "01 turned.jpg", "600 800",
       {"01 turned.jpg", "02 song.mp3", "Trip.alb"}},
      {"album, No", true, true, IDNO, true, "01 turned.jpg", "800 600",
       {"01 turned.jpg", "01 turned.jpx", "02 song.mp3", "Trip.alb"}},
      {"selection with a side file, Yes", false, true, IDYES, true, "turned.jpg", "600 800",
       {"turned.jpg", "song.mp3"}},
      {"selection without side files", false, false, IDYES, false, "plain.jpg", "800 600", {"plain.jpg", "song.mp3"}},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The title also names the album file on the disc: Trip gives Trip.alb. The selection cases
    // have no title and expect no album file.
    Album album(c.album ? "Trip" : "");
    album.Add(c.withSideFile ? turned : plain, FileTypePicture);
    album.Add(song, 0);
    // Each case burns onto an image of its own. n is raised here, so the picture extracted below
    // carries the next number: effects0.iso goes with out1.jpg.
    const std::string image = dir_.file("effects" + std::to_string(n++) + ".iso");
    CBurnDvdSupport support({CString(("stdio:" + image).c_str())}, false);
    manager_.SetBurnSupport(&support);
    // Registers itself as the program's question box when built and withdraws when destroyed, so
    // it has to live for the whole job.
    Questions questions(c.answer);
    // The count is compared with its value before the job, not with zero, so the check holds
    // whatever else keeps activities suspended.
    const LONG suspended = CBkgActivityController::GetInstance()->GetSuspendCount();
    // The CD profile's export page comes before the photos are converted.
    int pages = 0;
    std::vector<lumira::test::ModalAnswers::Step> steps;
    // Only the first and third cases convert a photo, so only they get a step. The other two run
    // with an empty list.
    if (c.answer == IDYES && c.asked)
      steps.emplace_back([&](HWND page) {
        ++pages;
        ::SendMessage(page, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
      });
    // Has to be in place before the job starts, because the job does not return while a modal page
    // is waiting for its button.
    lumira::test::ModalAnswers answers(steps);
    int result = 0;
    if (c.album) {
      result = manager_.BurnDataDiscFromPlaylist(&album, BURN_DATA_CD, "Trip");
    } else {
      CFileInfoArray files;
      files.FillFromPlaylist(&album);
      result = manager_.BurnDataDiscFromFiles(files, BURN_DATA_CD, "Selection", CBurnManagerParams{});
    }
    // Stops the test here on failure, since the checks below read an image that only a finished
    // burn leaves behind.
    ASSERT_EQ(result, 1) << questions.All();
    EXPECT_EQ(questions.All().find(kEffectsQuestion) != std::string::npos, c.asked) << questions.All();
    EXPECT_EQ(pages, static_cast<int>(steps.size()));
    EXPECT_EQ(CollectingImageNames(image), c.names);
    EXPECT_EQ(CollectingPictureSize(image, c.picture, dir_.file("out" + std::to_string(n) + ".jpg")), c.size);
    EXPECT_TRUE(BurnFolderEmpty());
    EXPECT_EQ(CBkgActivityController::GetInstance()->GetSuspendCount(), suspended);
    // The photo on the hard disk keeps its side file and its size.
    EXPECT_EQ(lumira::test::RunProgram({"identify", "-format", "%w %h", turned}), "800 600");
    EXPECT_TRUE(fs::exists(dir_.path() / "src" / "turned.jpx"));
  }
}

// The three ways the box can go: it runs to the end, it is cancelled, or it can't be made. Only
// the first reaches the burn dialog and writes an image.
TEST_F(BurnJob, TheGatheringRunsUnderTheMainWindowsBoxWhoseCancelBurnsNothing) {
  struct Case {
    const char* what;
    int cancelAt;
    bool makes;
    // Serves as the job's return value and also as the number of burn dialogs expected, 1 after a
    // full gathering and 0 otherwise.
    int result;
    const char* message;  // a text the job shows, or null
  } const cases[] = {
      {"to the end", 0, true, 1, nullptr},
      {"cancelled while gathering", 1, true, 0, nullptr},
      {"no box", 0, false, 0, "No free memory available"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Album album("Trip");
    for (int i = 0; i < 12; ++i) album.Add(Source("p" + std::to_string(i) + ".jpg"), FileTypePicture);
    const std::string image = dir_.file(std::string(c.what) + ".iso");
    CBurnDvdSupport support({CString(("stdio:" + image).c_str())}, false);
    manager_.SetBurnSupport(&support);
    Questions questions(IDNO);
    // The manager serves all three cases and its counter runs on, so only the difference belongs
    // to this case.
    const int dialogs = manager_.dialogs;
    const LONG suspended = CBkgActivityController::GetInstance()->GetSuspendCount();
    burn_test::MainWindowBox window(c.cancelAt, c.makes);

    EXPECT_EQ(manager_.BurnDataDiscFromPlaylist(&album, BURN_DATA_CD, "Trip"), c.result) << questions.All();

    // The burn itself shows a message of its own after the gathering.
    ASSERT_GE(window.shown, 1);
    // Only the first box belongs to the gathering. The check above makes sure there is one before
    // it is read.
    EXPECT_EQ(window.shownTemplates[0], 3101u);
    EXPECT_EQ(window.closed, c.makes ? window.shown : 0) << "the box goes before the burn dialog";
    EXPECT_EQ(manager_.dialogs - dialogs, c.result);
    // The existence test comes first because file_size throws for a file that isn't there.
    EXPECT_EQ(fs::exists(image) && fs::file_size(image) > 0, c.result == 1);
    EXPECT_TRUE(BurnFolderEmpty());
    EXPECT_EQ(CBkgActivityController::GetInstance()->GetSuspendCount(), suspended);
    if (c.message) EXPECT_NE(questions.All().find(c.message), std::string::npos) << questions.All();
    // Without a box there are no texts, bar or positions to look at.
    if (!c.makes) continue;
    EXPECT_EQ(window.shownTexts[0], "Collecting information for burning...");
    EXPECT_TRUE(window.bar);
    EXPECT_TRUE(window.GetBox().cancelOffered);
    const std::vector<int>& positions = window.GetBox().positions;
    // An empty list would let the loop below pass without checking anything, and would leave
    // max_element with nothing to point at.
    ASSERT_FALSE(positions.empty());
    // The gathering starts where the conversion's stretch begins.
    for (int percent : positions) {
      EXPECT_GE(percent, 20);
      EXPECT_LE(percent, 100);
    }
    // Only the full run must get as far as 60. A cancelled one may stop at any point from 20 on.
    if (c.result) EXPECT_GE(*std::max_element(positions.begin(), positions.end()), 60);
  }
}

}  // namespace
