// Burn jobs of the burn manager through the program's own burn dialog onto
// libburn's image-file drive, read back with xorriso.
#include "burn/manager/CBurnManager.h"

#include <filesystem>
#include <string>
#include <vector>

#include "burn/dvd/CBurnDvdSupport.h"
#include "burn/kinds/BurnResult.h"
#include "burn/manager/BurnCounters.h"
#include "export/dialogs/CExportPictureDlgNoUseCase.h"
#include "export/dialogs/CExportPictureDlgUseCase.h"
#include "export/dialogs/RegisterPictureExport.h"
#include "fileinfo/rename/RegisterRenameServices.h"
#include "files/arrays/CFileInfoArray.h"
#include "files/model/MediaTypes.h"
#include "foundation/threads/CBkgActivityController.h"
#include "foundation/usage/CCRMInt.h"
#include "foundation/usage/NamedUsageCounter.h"
#include "platform/kernel/Time.h"
#include "tests/burn/manager/BurnJobFixture.h"
#include "platform/files/PathConversion.h"
#include "tests/imaging/ImagingTestPictures.h"
#include "tests/support/ModalAnswers.h"
#include "tests/support/RunProgram.h"

namespace fs = std::filesystem;

namespace {

using burn_test::Album;
using burn_test::BurnJob;
using burn_test::Questions;

// xorriso's long listing of every file of the image, one per line.
std::string ImageListing(const std::string& image) {
  return lumira::test::RunProgram({"xorriso", "-indev", image, "-find", "/", "-type", "f", "-exec", "lsdl"});
}

// The file names of a listing, in the order xorriso lists them.
std::vector<std::string> NamesOf(const std::string& listing) {
  // A vector keeps the listing's order and any repeated name, so the tests can compare whole
  // sequences.
  std::vector<std::string> names;
  size_t start = 0;
  while (start < listing.size()) {
    size_t end = listing.find('\n', start);
    if (end == std::string::npos) end = listing.size();
    const std::string line = listing.substr(start, end - start);
    const size_t open = line.find("'/");
    // Takes what stands between '/ and the closing quote, leaving out two characters in front and
    // one behind. Lines without a quoted path are skipped, and the quote search before back()
    // keeps empty lines out of it.
    if (open != std::string::npos && line.back() == '\'') names.push_back(line.substr(open + 2, line.size() - open - 3));
    start = end + 1;
  }
  return names;
}

// The tests read a counter before and after a job and compare the difference, so its earlier value
// doesn't matter.
UINT Count(const char* name) { return burn_usage::Counter(name).GetCount(); }

// Whether a window below `host`, at any depth, has the control id `id`.
bool PictureDiscWindowHolds(HWND host, int id) {
  // The callback can't capture anything, as Windows takes a plain function pointer. The wanted id
  // and the answer therefore travel through the LPARAM.
  struct Search {
    int id;
    bool found;
  } search{id, false};
  ::EnumChildWindows(
      host,
      [](HWND child, LPARAM param) -> BOOL {
        auto* s = reinterpret_cast<Search*>(param);
        // Overwritten for each child, which is right only because the enumeration stops at the
        // first match. Going on would let a later child reset it to false. With no children at all
        // it keeps its starting value, false.
        s->found = ::GetDlgCtrlID(child) == s->id;
        return s->found ? FALSE : TRUE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// The names are added out of alphabetical order on purpose of the check: zebra comes first. The
// two-digit numbers make name order equal album order, and the album file follows under the
// album's title, without a number.
TEST_F(BurnJob, AlbumBurnsInAlbumOrderWithItsAlbumFile) {
  Album album("Holiday");
  album.Add(Source("zebra.mp3"), 0);
  album.Add(Source("sunset.jpg"), FileTypePicture);
  album.Add(Source("alpha.mp3"), 0);
  album.Add(Source("beach.jpg"), FileTypePicture);
  album.Add(Source("middle.mp3"), 0);
  const std::string image = dir_.file("album.iso");
  CBurnDvdSupport support({CString(("stdio:" + image).c_str())}, false);
  manager_.SetBurnSupport(&support);
  Questions questions;
  // Read before the job, so that the check after it can ask for exactly one more disc.
  const UINT dvds = Count("BurnDVD");
  const LONG suspended = CBkgActivityController::GetInstance()->GetSuspendCount();

  ASSERT_EQ(manager_.BurnDataDiscFromPlaylist(&album, BURN_DATA_DVD, "Holiday"), 1) << questions.All();

  const std::vector<std::string> names = NamesOf(ImageListing(image));
  const std::vector<std::string> expected = {"01 zebra.mp3", "02 sunset.jpg", "03 alpha.mp3", "04 beach.jpg",
                                             "05 middle.mp3", "Holiday.alb"};
  // Compares the whole sequence, so a missing, extra or wrongly numbered file fails as well.
  EXPECT_EQ(std::vector<std::string>(names.begin(), names.end()), expected) << ImageListing(image);
  EXPECT_EQ(Count("BurnDVD"), dvds + 1);
  EXPECT_TRUE(BurnFolderEmpty()) << "the copies go once the disc is written";
  EXPECT_EQ(CBkgActivityController::GetInstance()->GetSuspendCount(), suspended);
  EXPECT_NE(questions.All().find("successful"), std::string::npos) << questions.All();
  // The sources keep their names.
  EXPECT_TRUE(fs::exists(dir_.path() / "src" / "zebra.mp3"));
}

// A plain selection gets no numbers and no album file. The files are added as b, a and expected as
// a, b, because the image is read back in the listing's order, not in the order of adding.
TEST_F(BurnJob, SelectionWithoutAlbumOrderBurnsTheFilesAsTheyAreBesideTheOpticalDrives) {
  CFileInfoArray files;
  Album sources("");
  sources.Add(Source("b.jpg"), FileTypePicture);
  sources.Add(Source("a.jpg"), FileTypePicture);
  // The selection is filled from a list without a title, which serves only as a carrier for the
  // two files.
  files.FillFromPlaylist(&sources);
  const std::string image = dir_.file("selection.iso");
  // The optical drives are looked for too, as in the program: the image
  // drive must still be written.
  CBurnDvdSupport support({CString(("stdio:" + image).c_str())}, true);
  manager_.SetBurnSupport(&support);
  Questions questions;
  CBurnManagerParams params;
  ASSERT_EQ(manager_.BurnDataDiscFromFiles(files, BURN_DATA_DVD, "Selection", params), 1) << questions.All();
  const std::vector<std::string> names = NamesOf(ImageListing(image));
  EXPECT_EQ(names, (std::vector<std::string>{"a.jpg", "b.jpg"})) << ImageListing(image);
}

// The television kind takes the two pictures only, renames and resizes them. The slideshow kind
// keeps names and size, numbers all three entries, the song among them, and adds the album file.
TEST_F(BurnJob, PictureDiscsHoldTheAlbumsPicturesAsTheirKindNeedsThem) {
  RegisterPictureExport();
  RegisterRenameServices();
  Album album("Holiday");
  for (const char* name : {"sunset.jpg", "beach.jpg"}) {
    const std::string photo = Source(name);
    // Source() leaves plain text, which can't be resized, so a real JPEG takes its place. 800 x
    // 600 is 4:3, and so is the 1440 x 1080 expected for television: both sides grow by 1.8.
    ASSERT_TRUE(imaging_test::WriteJpeg(platform::ToDrivePath(photo), 800, 600)) << photo;
    album.Add(photo, FileTypePicture);
  }
  // Tells the two kinds apart: the song is missing from the television names and is number 03 on
  // the slideshow disc.
  album.Add(Source("song.mp3"), 0);
  struct Case {
    BurnKind kind;
    std::vector<std::string> names;
    const char* counter;
    const char* size;  // of the first picture on the disc
    bool asks;         // the television profile's export page comes first
  } const cases[] = {
      // Numbered for the players' name order; only pictures play on a TV.
      {BURN_TV_JPEG, {"01TVJPG.jpg", "02TVJPG.jpg"}, "BurnJPEG", "1440 1080", true},
      {BURN_SLIDESHOW_DISC, {"01 sunset.jpg", "02 beach.jpg", "03 song.mp3", "Holiday.alb"}, "BurnSlideshow",
       "800 600", false},
  };
  for (const Case& c : cases) {
    // The kind's number keeps the two images apart in the shared folder.
    const std::string image = dir_.file("pictures" + std::to_string(c.kind) + ".iso");
    CBurnDvdSupport support({CString(("stdio:" + image).c_str())}, false);
    manager_.SetBurnSupport(&support);
    Questions questions;
    const UINT counted = Count(c.counter);
    const LONG suspended = CBkgActivityController::GetInstance()->GetSuspendCount();
    // Becomes true only inside the step, when the page has the detail control and lacks the folder
    // field. If no page comes it stays false, which is what the slideshow case expects.
    bool fixedPage = false;
    std::vector<lumira::test::ModalAnswers::Step> steps;
    if (c.asks)
      steps.emplace_back([&](HWND dialog) {
        fixedPage = PictureDiscWindowHolds(dialog, CExportPictureDlgUseCase::kDetail) &&
                    !PictureDiscWindowHolds(dialog, CExportPictureDlgNoUseCase::kFolderEdit);
        ::SendMessage(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
      });
    lumira::test::ModalAnswers answers(steps);
    ASSERT_EQ(manager_.BurnPicturesDisc(&album, c.kind, "Holiday"), 1) << questions.All();
    // Catches an expected page that never came, which the result of the job alone would not show.
    EXPECT_EQ(answers.answered, c.asks ? 1 : 0);
    EXPECT_EQ(fixedPage, c.asks);
    EXPECT_EQ(NamesOf(ImageListing(image)), c.names) << ImageListing(image);
    EXPECT_EQ(Count(c.counter), counted + 1) << c.counter;
    EXPECT_TRUE(BurnFolderEmpty());
    EXPECT_EQ(CBkgActivityController::GetInstance()->GetSuspendCount(), suspended);
    // Without the tool only the size check is left out. Names, counter and cleanup have been
    // checked by then.
    if (!lumira::test::HaveProgram("identify")) continue;
    const std::string out = dir_.file("first" + std::to_string(c.kind) + ".jpg");
    // The extraction uses the first expected name, so it also depends on the numbering being
    // right.
    lumira::test::RunProgram({"xorriso", "-osirrox", "on", "-indev", image, "-extract", "/" + c.names[0], out});
    EXPECT_EQ(lumira::test::RunProgram({"identify", "-format", "%w %h", out}), c.size) << c.names[0];
  }
}

// The recording engine stands in: it reads the first 40 % of the files and
// then answers the result it was given.
class StandInSupport : public CBurnDvdSupport {
 public:
  StandInSupport(const std::string& image, int result)
      : CBurnDvdSupport({CString(("stdio:" + image).c_str())}, false), m_result(result) {}
  // Takes the place of the real burn, so nothing is written to the image. The paths it reads are
  // kept for the test to count.
  int BurnPlaylist(const TAryOfBurnArrays& lists, TBurnSettings&) override {
    for (IBurnFilesIface* list : lists)
      for (int i = 0; i < list->GetCount() * 4 / 10; ++i) read.emplace_back(list->GetFileInfo(i)->GetPath());
    return m_result;
  }
  std::vector<std::string> read;

 private:
  int m_result;
};

// Both results must look the same from outside, with a return value of 0, no counted disc, no disc
// path in the album and an empty burn folder. Only the message tells the user which of the two
// happened.
TEST_F(BurnJob, FailedAndSimulatedBurnsWriteNothingAndLeaveNoCopies) {
  struct Case {
    const char* what;
    int result;
    const char* message;
  };
  const Case cases[] = {
      {"the recorder fails after 40 %", BURN_ERR_WRITE, "Error burning CD/DVD"},
      {"only a simulation ran", BURN_SIMULATION_ONLY, "Nothing was written"},
  };
  std::vector<std::string> messages;
  for (const Case& c : cases) {
    Album album("Trip");
    for (const char* name : {"1.jpg", "2.jpg", "3.jpg", "4.jpg", "5.jpg"}) album.Add(Source(name), FileTypePicture);
    StandInSupport support(dir_.file(std::string(c.what) + ".iso"), c.result);
    manager_.SetBurnSupport(&support);
    Questions questions;
    const UINT dvds = Count("BurnDVD");
    EXPECT_EQ(manager_.BurnDataDiscFromPlaylist(&album, BURN_DATA_DVD, "Trip"), 0) << c.what;
    // Shows that the job really got as far as the engine. Without it, a job that gave up earlier
    // would pass the other checks too.
    EXPECT_EQ(support.read.size(), 2u) << c.what;
    EXPECT_EQ(Count("BurnDVD"), dvds) << c.what << ": no disc counts as burned";
    for (int i = 0; i < album.GetCount(); ++i)
      EXPECT_STREQ(album.GetEntryText(i), "") << c.what << ": no entry learns a disc path";
    EXPECT_TRUE(BurnFolderEmpty()) << c.what;
    EXPECT_NE(questions.All().find(c.message), std::string::npos) << c.what << "\n" << questions.All();
    // All() puts a newline after each text, so this looks for a text that ends in the word.
    EXPECT_EQ(questions.All().find("successful\n"), std::string::npos) << c.what;
    // Kept beyond the pass, because the question box with its texts is gone at the end of each
    // one.
    messages.push_back(questions.All());
  }
  EXPECT_NE(messages[0], messages[1]);
}

// The return value is 1 and the usage counter rises only when the setting names a file that
// exists. An empty path and a path to a missing file both give 0 and count nothing.
TEST_F(BurnJob, TheCoverEditorStartsOnlyWhenItIsInstalled) {
  lumira::test::TempDir common;
  // Has to be set before the install settings are opened, so that they are looked for in the
  // temporary folder.
  setenv("LUMIRA_COMMON_DIR", common.path().c_str(), 1);
  ASSERT_TRUE(app_.OpenInstallSettings());
  const std::string started = dir_.file("started");
  // The script writes its argument count to a .part file and renames it when done. The file the
  // test waits for thus appears with its content complete, never half written.
  const std::string editor = dir_.write("editor.sh", "#!/bin/sh\necho \"$#\" >\"" + started + ".part\"\nmv \"" +
                                                         started + ".part\" \"" + started + "\"\n");
  // A freshly written file has no execute permission, and the script can't be started without it.
  fs::permissions(editor, fs::perms::owner_all);
  struct Case {
    const char* what;
    std::string path;  // "install"/"CoverEditorPath"
    int result;
  } const cases[] = {
      {"not installed", "", 0},
      {"its file is gone", platform::ToDrivePath(dir_.file("gone.sh")), 0},
      {"installed", platform::ToDrivePath(editor), 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    app_.WriteInstallSetting("install", "CoverEditorPath", c.path.c_str());
    const UINT counted = NamedUsageCounter(25, "Extern").GetCount();
    Album album("Holiday");
    EXPECT_EQ(manager_.StartCoverEditor(&album), c.result);
    // The result doubles as the expected rise of the counter: 0 for the first two cases, 1 for the
    // last.
    EXPECT_EQ(NamedUsageCounter(25, "Extern").GetCount(), counted + c.result);
  }
  // The editor gets no arguments.
  for (int i = 0; i < 200 && !fs::exists(started); ++i) Sleep(50);
  EXPECT_EQ(lumira::test::TempDir::read(started), "0\n");
  // The environment belongs to the whole test process, so later tests would otherwise see a folder
  // that is removed with this test.
  unsetenv("LUMIRA_COMMON_DIR");
}

// The job has to turn back before it counts files or opens the burn dialog. Both file counters are
// watched, the one for a single file and the one for several.
TEST_F(BurnJob, EmptyAlbumAsksForOneAndCountsNothing) {
  Album album("Empty");
  Questions questions;
  const UINT many = Count("CountBurnFilesX");
  const UINT one = Count("CountBurnFiles1");
  EXPECT_EQ(manager_.BurnDataDiscFromPlaylist(&album, BURN_DATA_DVD, "Empty"), 0);
  EXPECT_NE(questions.All().find("You first need a photo album"), std::string::npos);
  // Can be compared with zero, since each test gets a new fixture and with it a new manager.
  EXPECT_EQ(manager_.dialogs, 0);
  EXPECT_EQ(Count("CountBurnFilesX"), many);
  EXPECT_EQ(Count("CountBurnFiles1"), one);
}

TEST(MakeDateTitle, PrefixUnderscoreAndUnpaddedDate) {
  SYSTEMTIME now{};
  GetSystemTime(&now);
  char date[32];
  // Month and day are written without leading zeros, so the fifth of March ends in 3-5, not 03-05.
  // Three 16-bit numbers and two dashes need at most 17 characters, which fit the buffer.
  std::snprintf(date, sizeof date, "%d-%d-%d", now.wYear, now.wMonth, now.wDay);
  CString title;
  MakeDateTitle(title, "Photo album");
  EXPECT_EQ(std::string(title.GetString()), std::string("Photo album_") + date);
  // The same string is passed again, still holding the first title. The call must replace it, not
  // append to it, and an empty prefix must bring no underscore.
  MakeDateTitle(title, "");
  EXPECT_EQ(std::string(title.GetString()), date);
}

}  // namespace
