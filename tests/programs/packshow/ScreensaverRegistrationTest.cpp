// A made screensaver is installed by telling the screensaver daemons of
// the desktop about it: one line added to XScreenSaver's list, the rest of
// the user's file kept byte for byte; an entry the MATE screensaver offers.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/display/Display.h"
#include "platform/user/User.h"
#include "programs/packshow/CreateSlideshowDialog.h"
#include "programs/packshow/PackJob.h"
#include "programs/packshow/ScreensaverRegistration.h"
#include "tests/support/Prerequisite.h"
#include "tests/support/RunProgram.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using lumira::test::TempDir;

// The head of a list as XScreenSaver's settings write it.
const std::string kList =
    "mode:\t\trandom\n"
    "programs:\t\t\t\t\t\t\t\t      \\\n"
    "\t\t\t\tmaze -root\t\t\t\t    \\n\\\n"
    "-\t\t\t\tattraction -root\t\t\t    \\n\\\n"
    "  GL: \t\t\t\tsuperquadrics -root\t\t\t    \\n\\\n"
    "\n"
    "\n"
    "pointerPollTime:    0:00:05\n";
// A path without quote, backslash or line break, the three characters for which the table below
// expects a refusal.
const std::string kSaver = "/home/ann/.local/share/lumira/screensavers/Beach";
// Ends the "programs:" line of kList: six blanks, a backslash and a line break. The entry lines
// have a written-out \n before their backslash, so a search from the top of the text stops at the
// head of the list.
constexpr char kListLineEnd[] = "      \\\n";

// `text` with the entry of `path` heading the list.
std::string Listed(const std::string& text, const std::string& path) {
  // `text` must hold the line end searched for, since a failed find is not caught here. Applied
  // twice, the later path stands before the earlier one, as the row of the longer name needs it.
  std::string result = text;
  // sizeof counts the closing zero, so 1 is taken off: 9 - 1 = 8 characters are skipped and the
  // entry starts on the line after "programs:".
  result.insert(result.find(kListLineEnd) + sizeof kListLineEnd - 1, "\t\t\t\t'" + path + "' -root \\n\\\n");
  return result;
}

// Each row is a settings text and a saver's path. The longer name in the third row is the path
// plus "2", which a search for the bare path would wrongly take for the saver itself.
TEST(XScreenSaverListTest, TheSaverIsAddedAsOneLineAndEveryOtherByteStays) {
  const struct {
    const char* what;
    std::string text;
    std::string path;
    // No value means that the text cannot take the entry. A saver that is listed already gives the
    // text back unchanged, which is a success and not a refusal.
    std::optional<std::string> expected;
  } rows[] = {
      {"a list as the settings write it", kList, kSaver, Listed(kList, kSaver)},
      {"a saver listed already is not listed twice", Listed(kList, kSaver), kSaver, Listed(kList, kSaver)},
      {"a saver of a longer name does not count as listed", Listed(kList, kSaver + "2"), kSaver,
       Listed(Listed(kList, kSaver + "2"), kSaver)},
      {"the list indented, the file without a final line break", "  programs: \\\n\tmaze -root \\n",
       kSaver, "  programs: \\\n\t\t\t\t'" + kSaver + "' -root \\n\\\n\tmaze -root \\n"},
      {"an empty list on one line cannot grow without rewriting it", "programs:\nmode: one\n", kSaver,
       std::nullopt},
      {"no list at all: the daemon's own defaults would be lost", "mode: random\n", kSaver, std::nullopt},
      {"a list whose first line ends the file", "programs: \\", kSaver, std::nullopt},
      {"a quote in the path would end the command early", kList, "/home/ann/Ann's show", std::nullopt},
      {"a backslash in the path would be read as an escape", kList, "/home/ann/a\\b", std::nullopt},
      {"a line break in the path would end the entry", kList, "/home/ann/a\nb", std::nullopt},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    // The whole text is compared, so a changed blank or tab anywhere in the user's part fails the
    // row.
    EXPECT_EQ(WithXScreenSaverProgram(row.text, row.path), row.expected);
  }
}

// Points HOME and XDG_DATA_HOME into a temporary folder, so that registering writes there and not
// into the settings of whoever runs the tests.
class SaverDaemonsTest : public ::testing::Test {
 protected:
  SaverDaemonsTest() : home_("HOME", home.path().string()), data_("XDG_DATA_HOME", home.file(".local/share")) {}

  // A PATH holding only the named programs (each a script that does nothing).
  std::string PathWith(const std::vector<std::string>& programs) const {
    // An existing folder is no error here, but programs from an earlier call in the same test
    // would still be in it.
    fs::create_directories(bin.path());
    for (const std::string& name : programs) {
      bin.write(name, "#!/bin/sh\nexit 0\n");
      // The scripts need the execute permission to count as programs on a PATH.
      fs::permissions(bin.path() / name, fs::perms::owner_all);
    }
    return bin.path().string();
  }

  // The folders must be declared before the environment entries: members are built in order of
  // declaration, and home_ and data_ take their values from `home`.
  TempDir home, bin;
  lumira::test::ScopedEnv home_, data_;
};

TEST_F(SaverDaemonsTest, EachInstalledDaemonIsToldAndTheMessageSaysWhere) {
  SaverDaemons daemons;
  {
    // The narrow PATH lasts only for this block. The search for desktop-file-validate further down
    // needs the usual one.
    const lumira::test::ScopedEnv path("PATH", PathWith({"xscreensaver", "mate-screensaver"}));
    daemons = FindSaverDaemons();
  }
  ASSERT_TRUE(daemons.xscreensaver);
  ASSERT_TRUE(daemons.mate);
  const std::string settings = home.write(".xscreensaver", kList);
  const std::string saver = home.file("Beach show");

  const SaverRegistration told = RegisterScreensaver(daemons, "Beach show", saver);
  // The message is evaluated only if the check fails, and then `refused` has a first element to
  // read.
  EXPECT_TRUE(told.refused.empty()) << told.refused.front();
  // Stops the test here on another count, because both elements are indexed below: XScreenSaver's
  // message comes first, MATE's second.
  ASSERT_EQ(told.registered.size(), 2u);
  EXPECT_NE(told.registered[0].find("~/.xscreensaver"), std::string::npos) << told.registered[0];
  const std::string expected = Listed(kList, saver);
  EXPECT_EQ(TempDir::read(settings), expected);

  // The blank of the name becomes an underscore in the file name, while the Name line inside the
  // file keeps it.
  const fs::path entry = home.path() / ".local/share/applications/screensavers/lumira-Beach_show.desktop";
  ASSERT_TRUE(fs::exists(entry));
  EXPECT_NE(told.registered[1].find(entry.string()), std::string::npos) << told.registered[1];
  const std::string text = TempDir::read(entry.string());
  EXPECT_NE(text.find("\nCategories=Screensaver;\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\nName=Beach show\n"), std::string::npos) << text;
  if (lumira::test::HaveProgram("desktop-file-validate")) {
    // Starts at -1 so that a code which was never set does not pass for the 0 of a valid entry.
    int code = -1;
    const std::string said = lumira::test::RunProgram({"desktop-file-validate", entry.string()}, &code, true);
    EXPECT_EQ(code, 0) << said;
  }

  // Made again under the same name: nothing is listed twice.
  EXPECT_EQ(RegisterScreensaver(daemons, "Beach show", saver).registered.size(), 2u);
  // The second call still reports both daemons as registered, though it leaves the list byte for
  // byte as it was.
  EXPECT_EQ(TempDir::read(settings), expected);
}

// With no ~/.xscreensaver there is no list to extend. The registration is refused with a pointer
// to xscreensaver-settings, and no file is created.
TEST_F(SaverDaemonsTest, XScreenSaverWithoutSettingsIsNotGivenANewListThatHidesItsOwn) {
  const lumira::test::ScopedEnv path("PATH", PathWith({"xscreensaver"}));
  const SaverRegistration told = RegisterScreensaver(FindSaverDaemons(), "Beach", home.file("Beach"));
  EXPECT_TRUE(told.registered.empty());
  ASSERT_EQ(told.refused.size(), 1u);
  EXPECT_NE(told.refused[0].find("xscreensaver-settings"), std::string::npos) << told.refused[0];
  EXPECT_FALSE(fs::exists(home.path() / ".xscreensaver"));
  // No MATE screensaver is on this PATH, so its folder of entries must not appear either.
  EXPECT_FALSE(fs::exists(home.path() / ".local/share/applications/screensavers"));
}

TEST_F(SaverDaemonsTest, WithoutADaemonTheInstallBoxIsOffAndTheDialogSaysWhy) {
  constexpr int kInstall = 4060;
  constexpr int kInstallNote = 4095;
  lumira::display::StartDisplay(lumira::display::DisplayKind::Headless);
  // The dialogs of all rows are created from this one buffer, so it has to outlive the loop.
  const std::vector<BYTE> dialogTemplate = SlideshowDialogTemplate();
  const struct {
    const char* what;
    std::vector<std::string> daemons;
    bool boxOn;
  } rows[] = {
      {"no daemon", {}, false},
      {"XScreenSaver", {"xscreensaver"}, true},
      {"the MATE screensaver", {"mate-screensaver"}, true},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    // A folder of its own for each row, or the program of one row would still be found in the
    // next.
    TempDir programs;
    for (const std::string& name : row.daemons) {
      programs.write(name, "#!/bin/sh\n");
      fs::permissions(programs.path() / name, fs::perms::owner_all);
    }
    // Must be in place before the dialog is created, because the state of the box and its note are
    // read straight after that.
    const lumira::test::ScopedEnv path("PATH", programs.path().string());
    // The dialog gets the address of this job, which therefore has to live until DestroyWindow at
    // the end of the pass.
    PackJob job;
    job.mode = kPackScreensaver;
    job.target = "Saver";
    HWND dialog = ::CreateDialogIndirectParam(nullptr, dialogTemplate.data(), nullptr, CreateSlideshowDialogProc,
                                              reinterpret_cast<LPARAM>(&job));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(::IsWindowEnabled(::GetDlgItem(dialog, kInstall)) != FALSE, row.boxOn);
    char note[512] = {};
    ::GetDlgItemText(dialog, kInstallNote, note, sizeof note);
    // The note and the box go together: an enabled box has an empty note, a disabled one gives the
    // reason.
    EXPECT_EQ(std::string(note), row.boxOn ? std::string() : std::string(NoSaverDaemonText()));
    ::DestroyWindow(dialog);
  }
  lumira::display::StopDisplay();
}

}  // namespace
