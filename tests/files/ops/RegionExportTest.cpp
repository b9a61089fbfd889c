/*
 * Exports regions, stretches of a sound file marked by an in and an out time, into files of their
 * own, and checks the questions and progress shown on the way. Two tests cut real tones made with
 * ffmpeg and measure the result with ffprobe. The others use a type that is counted but not
 * exported, so they need neither tool and no real sound file. Chooser plays the user at the
 * overwrite question, and ProgressWindow stands in for the main window's progress box.
 */
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "files/manager/CQuestionBox.h"
#include "files/model/CFileInfo.h"
#include "files/ops/CMediaFileOperation.h"
#include "files/ops/CRegionOperation.h"
#include "files/ops/IMainWindowProgress.h"
#include "foundation/progress/IProgressDlg.h"
#include "platform/files/PathConversion.h"
#include "tests/files/support/FakeMachine.h"
#include "tests/files/support/ScriptedUser.h"
#include "tests/files/support/Record.h"
#include "tests/support/Prerequisite.h"
#include "tests/support/RunProgram.h"

namespace fs = std::filesystem;
using lumira::test::FakeMachine;
using lumira::test::HaveProgram;
using lumira::test::Record;
using lumira::test::RunProgram;
using lumira::test::ScriptedUser;

namespace {

// Markers count in units of 100 nanoseconds, so 1.5 seconds becomes 15000000.
constexpr LONGLONG kSecond = 10000000;

std::string Drive(const fs::path& path) { return platform::ToDrivePath(path.string()); }

// Answers the multiple-choice box with the button of a given text and the
// file-name box with a given name.
class Chooser : public ScriptedUser {
 public:
  // Buttons are found by their text, so a changed caption makes the answer -1, the same as closing
  // the box. An empty press is used for just that.
  int AskChoice(const char* text, const std::vector<CString>& buttons) override {
    choices.emplace_back(text);
    shown.push_back(buttons.size());
    for (size_t i = 0; i < buttons.size(); ++i)
      if (buttons[i].Compare(press.c_str()) == 0) return static_cast<int>(i);
    return -1;
  }
  // An empty newName acts as a user who leaves the name box without a name.
  BOOL AskFileName(const char*, CString& name) override {
    name = newName.c_str();
    return !newName.empty();
  }
  std::string press;
  std::string newName;
  std::vector<std::string> choices;
  std::vector<size_t> shown;
};

class RegionExport : public ::testing::Test {
 protected:
  void SetUp() override { fs::create_directories(machine.dir.path() / "out"); }
  // Makes six seconds of a 440 Hz sine; ffmpeg picks the format from the extension of the name.
  // The code starts at -1, so a run that never sets it counts as failed.
  std::string Tone(const std::string& name, int rate) {
    const std::string path = machine.dir.file(name);
    int code = -1;
    RunProgram({"ffmpeg", "-loglevel", "error", "-y", "-f", "lavfi", "-i",
                "sine=frequency=440:sample_rate=" + std::to_string(rate) + ":duration=6", path},
               &code);
    EXPECT_EQ(code, 0);
    return path;
  }
  // The region [from, to) seconds of the container as a record.
  static void Region(Record& record, const std::string& container, DWORD type, double from, double to) {
    // The region is addressed as if its container were a folder, as in "tone.mp3\Region 1". The
    // flag set next marks the record as lying inside a container.
    record->SetPath((Drive(container) + "\\Region 1").c_str());
    record->m_stateA |= CFileInfo::A14_InContainer;
    record->SetType(type);
    record->SetDisplayName("Region 1.mp3");
    record->SetInMarker(static_cast<LONGLONG>(from * kSecond));
    record->SetOutMarker(static_cast<LONGLONG>(to * kSecond));
  }
  // Gives -1 when ffprobe prints nothing, which is far from any expected length and so fails the
  // check.
  static double Seconds(const fs::path& file) {
    const std::string out = RunProgram({"ffprobe", "-v", "error", "-show_entries", "format=duration", "-of",
                                        "default=noprint_wrappers=1:nokey=1", file.string()});
    return out.empty() ? -1 : std::stod(out);
  }

  FakeMachine machine;
  Chooser user;
};

TEST_F(RegionExport, ARegionOfA48kHzMp3LastsItsLengthAndIsNamedByItsTags) {
  LUMIRA_REQUIRE_TOOL(HaveProgram("ffmpeg") && HaveProgram("ffprobe"), "ffmpeg");
  const std::string container = Tone("tone.mp3", 48000);
  Record region;
  Region(region, container, 4, 1.5, 4.0);
  region->SetTitle("Intro: part 1/2");
  region->SetArtist("Band");
  CMediaFileOperation operation;
  // The target ends in a backslash and is therefore a folder; the file name is built from the
  // region's tags.
  ASSERT_TRUE(operation.AddCopyFileInfo(region.get(), (Drive(machine.dir.path() / "out") + "\\").c_str(), TRUE));
  EXPECT_TRUE(operation.Execute(CMediaFileOperation::Quiet));
  // Title and artist are joined by " - ". Characters a file name cannot hold are replaced: the
  // colon by a semicolon, the slash by a hyphen.
  const fs::path made = machine.dir.path() / "out" / "Intro; part 1-2 - Band.mp3";
  ASSERT_TRUE(fs::exists(made));
  // From 1.5 to 4.0 is 2.5 seconds. An MP3 is cut at whole frames of 1152 samples, which at 48000
  // Hz last 24 ms, so the length may be off by one frame, plus 1 ms for rounding.
  EXPECT_NEAR(Seconds(made), 2.5, 1152.0 / 48000 + 1e-3);
  EXPECT_TRUE(fs::exists(container));
  machine.Pump();
  ASSERT_EQ(machine.changedPaths.size(), 1u);
  EXPECT_EQ(machine.changedPaths[0].second, Drive(made));
}

TEST_F(RegionExport, AWmaRegionIsCopiedAndOtherTypesAreSkipped) {
  LUMIRA_REQUIRE_TOOL(HaveProgram("ffmpeg") && HaveProgram("ffprobe"), "ffmpeg");
  const std::string wma = Tone("tone.wma", 44100);
  Record region;
  Region(region, wma, 26, 1, 3);
  Record other;
  Region(other, wma, 11, 1, 3);
  CMediaFileOperation operation;
  // Here the target is a full file name, so the tags play no part in it.
  ASSERT_TRUE(operation.AddCopyFileInfo(region.get(), Drive(machine.dir.path() / "out/part.wma").c_str(), TRUE));
  ASSERT_TRUE(operation.AddCopyFileInfo(other.get(), Drive(machine.dir.path() / "out/other.wma").c_str(), TRUE));
  // A skipped type is no failure: the export answers TRUE though other.wma is not made.
  EXPECT_TRUE(operation.ExportRegions());
  EXPECT_NEAR(Seconds(machine.dir.path() / "out/part.wma"), 2.0, 0.1);
  EXPECT_FALSE(fs::exists(machine.dir.path() / "out/other.wma"));
  EXPECT_TRUE(user.choices.empty());
}

// ConfirmOverwrite answers 0 for overwrite, 1 for overwrite all, 2 for rename and 3 for cancel or
// a closed box. The box has three buttons for a single file and a fourth, "Overwrite all", when
// there are several.
TEST_F(RegionExport, AnExistingTargetIsOverwrittenRenamedOrKeptAsTheUserSays) {
  const std::string target = Drive(machine.dir.path() / "out/song.mp3");
  machine.dir.write("out/song.mp3", "older");
  struct Case {
    const char* what;
    bool several;
    std::string press;
    std::string newName;
    int result;
    std::string after;
    size_t buttons;
  } cases[] = {
      {"overwrite", false, "Overwrite", "", 0, target, 3},
      {"overwrite all", true, "Overwrite all", "", 1, target, 4},
      {"rename", false, "Rename", "song 2", 2, Drive(machine.dir.path() / "out/song 2.mp3"), 3},
      {"cancel", true, "Cancel", "", 3, target, 4},
      {"closed", false, "", "", 3, target, 3},
  };
  for (const Case& c : cases) {
    user.press = c.press;
    user.newName = c.newName;
    user.shown.clear();
    // The path goes in and comes out: a rename puts the new name in it and keeps folder and
    // extension, so "song 2" becomes out/song 2.mp3. The other answers leave it as it was.
    CString path = target.c_str();
    EXPECT_EQ(ConfirmOverwrite(path, c.several), c.result) << c.what;
    EXPECT_EQ(std::string(path), c.after) << c.what;
    EXPECT_EQ(user.shown, std::vector<size_t>{c.buttons}) << c.what;
  }
  // A target that does not exist gives the same 0 as "Overwrite", without a question.
  CString absent = Drive(machine.dir.path() / "out/new.mp3").c_str();
  user.shown.clear();
  EXPECT_EQ(ConfirmOverwrite(absent, TRUE), 0);
  EXPECT_TRUE(user.shown.empty());
}

// The regions are of a type that is not exported, so the three older files survive the first round
// and raise the question again in the second.
TEST_F(RegionExport, OverwriteAllAtTheFirstQuestionAsksNoMoreAndCancelStops) {
  for (const char* name : {"a.xyz", "b.xyz", "c.xyz"}) machine.dir.write(std::string("out/") + name, "older");
  for (const std::string press : {"Overwrite all", "Cancel"}) {
    user.press = press;
    user.choices.clear();
    CMediaFileOperation operation;
    // The operation is handed plain pointers, so this vector keeps the records alive until the
    // export is over.
    std::vector<std::unique_ptr<Record>> regions;
    for (const char* name : {"a.xyz", "b.xyz", "c.xyz"}) {
      regions.push_back(std::make_unique<Record>());
      Region(*regions.back(), machine.dir.file("none.mp3"), 11, 0, 1);
      ASSERT_TRUE(operation.AddCopyFileInfo(regions.back()->get(),
                                            Drive(machine.dir.path() / "out" / name).c_str(), TRUE));
    }
    EXPECT_EQ(operation.ExportRegions(), press == "Overwrite all" ? TRUE : FALSE) << press;
    EXPECT_EQ(user.choices.size(), 1u) << press;
    // A region leaves the list before its question is asked: cancelling at the first of three
    // leaves 2.
    EXPECT_EQ(operation.GetRegionCount(), press == "Cancel" ? 2 : 0) << press;
  }
}

// The main window's progress box, recording what the export tells it and
// cancelled at a given step.
class ProgressWindow : public IMainWindowProgress, public IProgressDlg {
 public:
  // Registers itself for as long as it lives, so it must exist before ExportRegions is called.
  ProgressWindow() { SetMainWindowProgress(this); }
  ~ProgressWindow() override { SetMainWindowProgress(nullptr); }
  // A copy would clear the registration in its destructor while the first window is still in use.
  ProgressWindow(const ProgressWindow&) = delete;
  ProgressWindow& operator=(const ProgressWindow&) = delete;

  IProgressDlg* GetProgressBox() override { return showing ? this : nullptr; }
  IProgressDlg* ShowProgressMessageText(const char* text, UINT templateId, BOOL withBar) override {
    // Packs the call into one text to compare, such as "Copy/3094/bar".
    shown.push_back(std::string(text) + "/" + std::to_string(templateId) + (withBar ? "/bar" : ""));
    showing = true;
    return this;
  }
  void CloseProgressMessage() override {
    showing = false;
    ++closed;
  }

  BOOL Create(UINT, CWnd*) override { return TRUE; }
  void SetText(LPCTSTR text) override { texts.emplace_back(text); }
  void SetTextById(UINT) override {}
  void SetSubText(LPCTSTR) override {}
  void SetSubTextById(UINT) override {}
  void SetPos(int percent) override { positions.push_back(percent); }
  void SetSubPos(int) override {}
  void EnableCancel(BOOL) override {}
  void ShowCancel(int) override {}
  // Cancelled exactly while the number of positions set equals cancelAt: with 2, after the second
  // SetPos. With 0 that holds before the first SetPos, so rows that are not to be cancelled need a
  // position set before this is asked.
  BOOL IsCancelled() override { return positions.size() == cancelAt; }
  void Close() override {}
  void CloseIfCancelled() override {}
  void PumpMessages() override { ++pumped; }

  bool showing = false;
  size_t cancelAt = 0;
  std::vector<std::string> shown;
  std::vector<std::string> texts;
  std::vector<int> positions;
  int pumped = 0;
  int closed = 0;
};

TEST_F(RegionExport, SeveralRegionsShowTheProgressBoxWhichCanStopThem) {
  // Positions are the share of regions done before the current one: 0, 33 and 66 percent for
  // three. Cancelling at the second leaves 1, as the second has already been taken off the list.
  const struct {
    const char* what;
    int regions;
    bool alreadyShowing;
    size_t cancelAt;
    std::vector<int> positions;
    int left;
  } rows[] = {
      {"three regions, each counted", 3, false, 0, {0, 33, 66}, 0},
      {"cancelled at the second", 3, false, 2, {0, 33}, 1},
      {"one region shows no box", 1, false, 0, {}, 0},
      {"a box already shown is not taken", 3, true, 0, {}, 0},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    ProgressWindow window;
    // A box that is already open belongs to someone else, so the export must neither set its
    // position nor close it.
    window.showing = row.alreadyShowing;
    window.cancelAt = row.cancelAt;
    CMediaFileOperation operation;
    std::vector<std::unique_ptr<Record>> regions;
    for (int i = 0; i < row.regions; ++i) {
      regions.push_back(std::make_unique<Record>());
      // Of a type that is not exported, so only the counting is seen.
      Region(*regions.back(), machine.dir.file("none.mp3"), 11, 0, 1);
      const std::string target = "out/" + std::to_string(i) + ".xyz";
      ASSERT_TRUE(operation.AddCopyFileInfo(regions.back()->get(), Drive(machine.dir.path() / target).c_str(), TRUE));
    }
    EXPECT_EQ(operation.ExportRegions(), row.cancelAt ? FALSE : TRUE);
    EXPECT_EQ(window.positions, row.positions);
    EXPECT_EQ(operation.GetRegionCount(), row.left);
    const bool boxed = !row.positions.empty();
    EXPECT_EQ(window.shown, boxed ? std::vector<std::string>{"Copy/3094/bar"} : std::vector<std::string>{});
    EXPECT_EQ(window.closed, boxed ? 1 : 0);
    // Messages are pumped once for each position set, the cancelled step included, which gives a
    // press on Cancel the chance to arrive.
    EXPECT_EQ(window.pumped, static_cast<int>(row.positions.size()));
    if (boxed) {
      // The box names the region by its path inside the container, not by its target.
      EXPECT_EQ(window.texts[0], Drive(machine.dir.file("none.mp3")) + "\\Region 1");
    }
  }
}

}  // namespace
