/*
 * Runs the ZIP commands against real files in a FakeMachine folder and checks the archives, the
 * questions asked and the messages sent. ZipUser stands in for the dialogs: it returns prepared
 * folders and parameters and hands out a Progress that records positions and can report a cancel.
 * ScriptedUser answers the message boxes. Both register themselves globally on construction, so
 * they must exist before CZipManager is called. The fixture supplies an album of two records plus
 * an edit file, and tests read the recorded lists afterwards.
 */
#include "files/zip/CZipManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "files/arrays/CFileInfoArray.h"
#include "files/manager/CTavikQZ.h"
#include "files/zip/IZipCommandUI.h"
#include "foundation/paths/CTessoPath.h"
#include "foundation/progress/IProgressDlg.h"
#include "foundation/usage/CCRMDataManager.h"
#include "platform/files/PathConversion.h"
#include "platform/user/UserTypes.h"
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

std::string Drive(const fs::path& path) { return platform::ToDrivePath(path.string()); }

class Progress : public IProgressDlg {
 public:
  BOOL Create(UINT, CWnd*) override { return TRUE; }
  void SetText(LPCTSTR) override {}
  void SetTextById(UINT) override {}
  void SetSubText(LPCTSTR) override {}
  void SetSubTextById(UINT) override {}
  void SetPos(int) override {}
  void SetSubPos(int percent) override { subPositions.push_back(percent); }
  void EnableCancel(BOOL) override {}
  void ShowCancel(int) override {}
  // A plain flag that stays set until the test clears it, so a cancel is seen at whichever point
  // the command first asks.
  BOOL IsCancelled() override { return cancelled; }
  void Close() override {}
  void CloseIfCancelled() override {}
  void PumpMessages() override {}
  BOOL cancelled = FALSE;
  std::vector<int> subPositions;
};

// The dialogs as the user fills them: folders picked in turn, the
// parameters entered, and a progress area unless the window has none.
class ZipUser : public IZipCommandUI {
 public:
  ZipUser() { SetZipCommandUI(this); }
  ~ZipUser() override { SetZipCommandUI(nullptr); }
  ZipUser(const ZipUser&) = delete;
  ZipUser& operator=(const ZipUser&) = delete;

  // Each call uses up one entry of picks, and an empty list acts as a user who cancels. The
  // counter picked runs on through the whole test.
  BOOL PickFolder(const char*, CString& folder) override {
    if (picks.empty()) return FALSE;
    folder = picks.front().c_str();
    picks.erase(picks.begin());
    ++picked;
    return TRUE;
  }
  int AskZipParameters(UINT form, ZipParameters& parameters) override {
    forms.push_back(form);
    parameters = entered;
    return ZipParametersAccepted(form, parameters) ? IDOK : IDCANCEL;
  }
  IProgressDlg* ShowProgressMessage(UINT textId, UINT) override {
    progressTexts.push_back(textId);
    // A null return plays the window that has no progress area.
    return hasProgressArea ? &progress : nullptr;
  }
  void CloseProgressMessage() override { ++closed; }

  std::vector<std::string> picks;
  int picked = 0;
  ZipParameters entered;
  std::vector<UINT> forms;
  std::vector<UINT> progressTexts;
  int closed = 0;
  bool hasProgressArea = true;
  Progress progress;
};

// Members are destroyed in reverse order: the records go first, then both scripted users
// unregister, and the machine with its folder goes last.
class ZipCommands : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(machine.dir.path() / "album");
    machine.dir.write("album/a.jpg", "picture a");
    machine.dir.write("album/a.jpx", "edits of a");
    machine.dir.write("album/b.mp3", "song b");
    // The edit file a.jpx is left out of the records on purpose: if it turns up in an archive,
    // PackFiles found it beside a.jpg.
    for (const char* name : {"a.jpg", "b.mp3"}) Add(machine.dir.path() / "album" / name);
  }
  void Add(const fs::path& path) {
    Record record;
    GetTavikQZ()->ReadFileInfoFromDisk(CTessoPath(Drive(path).c_str()), record.get(), TRUE, nullptr, nullptr);
    records.Add(record.get());
  }
  std::string Read(const fs::path& path) {
    return RunProgram({"cat", path.string()});
  }

  FakeMachine machine;
  ScriptedUser user;
  ZipUser zip;
  CFileInfoArray records;
};

TEST_F(ZipCommands, PackedArchiveWithPasswordPassesUnzipAndCarriesTheEditFile) {
  LUMIRA_REQUIRE_TOOL(HaveProgram("unzip"), "unzip");
  // The folder is not created here, so the command has to make it after the pick.
  const fs::path out = machine.dir.path() / "out";
  zip.picks = {Drive(out)};
  zip.entered.archiveName = "photos";
  zip.entered.password = zip.entered.confirmation = "pw";
  char made[MAX_PATH] = {};
  ASSERT_TRUE(CZipManager().PackFiles(records, Drive(machine.dir.path() / "album").c_str(), nullptr,
                                      CZipManager::kPickFolder | CZipManager::kNotifyNewFile |
                                          CZipManager::kConfirmSuccess,
                                      made));
  const fs::path archive = out / "photos.ZIP";
  EXPECT_EQ(made, Drive(archive));
  int code = -1;
  const std::string listing = RunProgram({"unzip", "-P", "pw", "-t", archive.string()}, &code);
  EXPECT_EQ(code, 0) << listing;
  for (const char* name : {"a.jpg", "a.jpx", "b.mp3"}) EXPECT_NE(listing.find(name), std::string::npos) << listing;
  // The same test with a wrong password must fail, which shows that the entries are really
  // encrypted.
  RunProgram({"unzip", "-P", "wrong", "-t", archive.string()}, &code);
  EXPECT_NE(code, 0);
  ASSERT_EQ(user.asked.size(), 1u);
  EXPECT_NE(user.asked[0].find("created successfully"), std::string::npos);
  // The new-file notice waits in the message queue, and changedPaths stays empty until it is
  // dispatched.
  machine.Pump();
  ASSERT_EQ(machine.changedPaths.size(), 1u);
  // An empty old path with a filled new path describes a file that was created, not renamed.
  EXPECT_EQ(machine.changedPaths[0].first, "");
  EXPECT_EQ(machine.changedPaths[0].second, Drive(archive));
  EXPECT_EQ(zip.closed, 1);
}

TEST_F(ZipCommands, TheSideFileSearchReportsToTheProgressAndTheArchiveCountsAsAnExport) {
  // The search reports after every tenth record.
  for (int i = 0; i < 10; ++i) {
    const std::string name = "album/p" + std::to_string(i) + ".jpg";
    machine.dir.write(name, "picture");
    Add(machine.dir.path() / name);
  }
  const fs::path out = machine.dir.path() / "out";
  fs::create_directories(out);
  zip.entered.archiveName = "photos";
  CCRMDataBase::CountMap& exports = CCRMDataManager::GetInstance()->GetData().m_exportTypes;
  // The counts live in a singleton that outlasts this test, so they are compared with their
  // earlier values, not with fixed numbers.
  const LONG before = exports["ZIP"];
  const LONG picturesBefore = exports["JPG"];
  ASSERT_TRUE(CZipManager().PackFiles(records, nullptr, Drive(out).c_str(), 0, nullptr));
  // Edit files at record 10 of 12, companions at record 10 of 13 (a.jpx
  // joined), then the archive writer's own steps.
  ASSERT_GE(zip.progress.subPositions.size(), 2u);
  // Percentages are cut, not rounded: 10 of 12 is 83.3 and gives 83, 10 of 13 is 76.9 and gives
  // 76.
  EXPECT_EQ(zip.progress.subPositions[0], 83);
  EXPECT_EQ(zip.progress.subPositions[1], 76);
  EXPECT_EQ(exports["ZIP"], before + 1);
  // The pictures inside the archive do not count as exports of their own type.
  EXPECT_EQ(exports["JPG"], picturesBefore);

  // Cancel in the search: no archive, and nothing counted.
  fs::remove(out / "photos.ZIP");
  zip.progress.cancelled = TRUE;
  zip.progress.subPositions.clear();
  EXPECT_FALSE(CZipManager().PackFiles(records, nullptr, Drive(out).c_str(), 0, nullptr));
  // One report means that the edit-file search stopped at record 10 and the companion search never
  // got to its own report.
  EXPECT_EQ(zip.progress.subPositions.size(), 1u);
  EXPECT_FALSE(fs::exists(out / "photos.ZIP"));
  EXPECT_EQ(exports["ZIP"], before + 1);
}

TEST_F(ZipCommands, AFailedPackLeavesTheOlderArchiveAndASuccessfulOneReplacesIt) {
  const fs::path out = machine.dir.path() / "out";
  fs::create_directories(out);
  machine.dir.write("out/photos.ZIP", "older archive");
  zip.entered.archiveName = "photos";
  zip.progress.cancelled = TRUE;
  EXPECT_FALSE(CZipManager().PackFiles(records, nullptr, Drive(out).c_str(), 0, nullptr));
  EXPECT_EQ(Read(out / "photos.ZIP"), "older archive");
  zip.progress.cancelled = FALSE;
  EXPECT_TRUE(CZipManager().PackFiles(records, nullptr, Drive(out).c_str(), 0, nullptr));
  // ZIP data begins with the letters PK, so the older text has been replaced by a real archive.
  EXPECT_EQ(Read(out / "photos.ZIP").substr(0, 2), "PK");
  // Lists the whole folder, so a temporary file left behind by the cancelled or the successful run
  // would show up.
  std::vector<std::string> left;
  for (const auto& entry : fs::directory_iterator(out)) left.push_back(entry.path().filename().string());
  EXPECT_EQ(left, std::vector<std::string>{"photos.ZIP"});
}

// Each row stops the command before an archive appears. The expected messages are compared as a
// whole list, so an extra question fails as well; a missing progress area ends the command
// silently.
TEST_F(ZipCommands, CommandsEndWithoutAnArchive) {
  const fs::path out = machine.dir.path() / "out";
  struct Case {
    const char* what;
    const char* name;
    const char* password;
    const char* confirmation;
    bool progressArea;
    std::vector<std::string> messages;
  } cases[] = {
      {"empty name", "", "", "", true, {"Please enter a name for the ZIP archive."}},
      {"passwords differ", "photos", "pw", "Pw", true, {"The passwords do not match."}},
      {"no progress area", "photos", "", "", false, {}},
  };
  for (const Case& c : cases) {
    // The cases share one fixture, so the questions of the row before must be dropped.
    user.asked.clear();
    zip.entered.archiveName = c.name;
    zip.entered.password = c.password;
    zip.entered.confirmation = c.confirmation;
    zip.hasProgressArea = c.progressArea;
    EXPECT_FALSE(CZipManager().PackFiles(records, nullptr, Drive(out).c_str(), 0, nullptr)) << c.what;
    EXPECT_EQ(user.asked, c.messages) << c.what;
    EXPECT_FALSE(fs::exists(out / "photos.ZIP")) << c.what;
  }
}

TEST_F(ZipCommands, AnUnwritableFolderIsAskedForAgainUntilTheUserCancels) {
  // A folder below a file can neither exist nor be made.
  const std::string blocked = Drive(machine.dir.path() / "album" / "a.jpg" / "inside");
  const fs::path good = machine.dir.path() / "good";
  zip.entered.archiveName = "photos";
  // A single answer serves both refusals, because ScriptedUser repeats its last one. Two blocked
  // picks and a good one make three picks and two questions.
  user.answers = {IDOK};
  zip.picks = {blocked, blocked, Drive(good)};
  EXPECT_TRUE(CZipManager().PackFiles(records, nullptr, nullptr, CZipManager::kPickFolder, nullptr));
  EXPECT_EQ(zip.picked, 3);
  EXPECT_EQ(user.asked.size(), 2u);
  EXPECT_NE(user.asked[0].find("write-protected"), std::string::npos);
  EXPECT_TRUE(fs::exists(good / "photos.ZIP"));

  user.asked.clear();
  user.answers = {IDCANCEL};
  // The good folder stays available, so the command fails because of the cancel and not for want
  // of another pick.
  zip.picks = {blocked, Drive(good)};
  EXPECT_FALSE(CZipManager().PackFiles(records, nullptr, nullptr, CZipManager::kPickFolder, nullptr));
  EXPECT_EQ(user.asked.size(), 1u);
}

// The archive holds a harmless entry, one that climbs out of the target with "..", and one with an
// absolute path. The command must report failure with one message and leave neither outside file
// behind.
TEST_F(ZipCommands, UnpackingAHostileArchiveWritesNothingOutsideTheTarget) {
  LUMIRA_REQUIRE_TOOL(HaveProgram("python3"), "python3");
  const fs::path hostile = machine.dir.path() / "in" / "hostile.zip";
  const fs::path abs = machine.dir.path() / "abs";
  fs::create_directories(hostile.parent_path());
  int code = -1;
  RunProgram({"python3", "-c",
              "import sys, zipfile\n"
              "with zipfile.ZipFile(sys.argv[1], 'w') as z:\n"
              "    z.writestr('ok.txt', 'fine')\n"
              "    z.writestr('../x', 'escaped')\n"
              "    z.writestr(sys.argv[2], 'absolute')\n",
              hostile.string(), abs.string()},
             &code);
  ASSERT_EQ(code, 0);
  const fs::path target = machine.dir.path() / "target";
  fs::create_directories(target);
  CFileInfoArray selection;
  Record record;
  GetTavikQZ()->ReadFileInfoFromDisk(CTessoPath(Drive(hostile).c_str()), record.get(), TRUE, nullptr, nullptr);
  selection.Add(record.get());
  EXPECT_FALSE(CZipManager().UnpackFiles(selection, Drive(target).c_str()));
  // From target, the entry "../x" would land here, directly in the machine's folder.
  EXPECT_FALSE(fs::exists(machine.dir.path() / "x"));
  EXPECT_FALSE(fs::exists(abs));
  EXPECT_EQ(zip.forms, std::vector<UINT>{ZipParameters::kUnpackForm});
  ASSERT_EQ(user.asked.size(), 1u);
  EXPECT_NE(user.asked[0].find("Could not unzip archive."), std::string::npos);
  // Searches the whole tree, target included, so an x written under any folder of the machine is
  // noticed too.
  for (const auto& entry : fs::recursive_directory_iterator(machine.dir.path())) {
    const std::string name = entry.path().filename().string();
    EXPECT_TRUE(name != "x" && entry.path() != abs) << entry.path();
  }
}

TEST_F(ZipCommands, UnpackingTakesTheArchivesOfTheSelectionWithThePassword) {
  const fs::path out = machine.dir.path() / "out";
  fs::create_directories(out);
  zip.entered.archiveName = "photos";
  zip.entered.password = zip.entered.confirmation = "secret";
  ASSERT_TRUE(CZipManager().PackFiles(records, Drive(machine.dir.path() / "album").c_str(), Drive(out).c_str(), 0,
                                      nullptr));
  // Copied before the archive joins the records, so it holds only a.jpg and b.mp3 and serves below
  // as the selection without archives.
  CFileInfoArray selection = records;
  Add(out / "photos.ZIP");
  const fs::path target = machine.dir.path() / "target";
  fs::create_directories(target);
  // Packing has shown a progress text of its own, which must not count for the unpacking.
  zip.progressTexts.clear();
  EXPECT_TRUE(CZipManager().UnpackFiles(records, Drive(target).c_str()));
  EXPECT_EQ(Read(target / "a.jpx"), "edits of a");
  EXPECT_EQ(Read(target / "b.mp3"), "song b");
  // One text for three records: the picture and the song were passed over and only the archive was
  // opened.
  EXPECT_EQ(zip.progressTexts, std::vector<UINT>{17063});

  zip.entered.password = "wrong";
  EXPECT_FALSE(CZipManager().UnpackFiles(records, Drive(machine.dir.path() / "target2").c_str()));
  // The list was not cleared before, so the count also proves that packing without kConfirmSuccess
  // and the first unpacking asked nothing.
  EXPECT_EQ(user.asked.size(), 1u);
  // A selection without archives processes none and says nothing.
  user.asked.clear();
  zip.progressTexts.clear();
  EXPECT_FALSE(CZipManager().UnpackFiles(selection, Drive(target).c_str()));
  EXPECT_TRUE(user.asked.empty());
  EXPECT_TRUE(zip.progressTexts.empty());
}

}  // namespace
