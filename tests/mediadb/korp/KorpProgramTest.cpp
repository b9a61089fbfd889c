// The background program as its own process, on the test's database: it
// brings a file copied into a watched folder into the database and ends on
// its shut-down option.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "platform/base/CString.h"
#include "platform/files/PathConversion.h"
#include "rvdba/frame/RVDBResult.h"
#include "platform/kernel/Synch.h"
#include "rvdba/mapping/RVDBWatchFolder.h"
#include "rvdba/server/CDBAccess.h"
#include "rvdba/server/CDBServerInstance.h"
#include "rvdba/server/RVDBConnection.h"
#include "tests/rvdba/mapping/MappingTestEnv.h"
#include "tests/support/ProgramLock.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"
#include "tests/support/WaitUntil.h"

namespace {

namespace fs = std::filesystem;
using lumira::test::RunProgram;
using lumira::test::TempDir;
using lumira::test::WaitUntil;
using rvdba::test::FakeDatabase;

std::string KorpFolder() {
  CString database;
  EXPECT_EQ(rvdba::RVDBGetDatabaseLocation(database), rvdba::RVDB_OK);
  std::string linux;
  EXPECT_TRUE(platform::ToLinuxPath(std::string(database.GetString()) + "\\KORP", linux));
  return linux;
}

std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Rows of T_Files for the file name, as another program reads them.
std::string FilesNamed(const std::string& name) {
  const auto values = FakeDatabase::Isql(
      "SELECT COUNT(*) FROM T_Files F JOIN T_Filename N ON N.C_FilenameID = F.C_RefFilenameID WHERE N.C_Filename = '" +
      name + "';");
  return values.empty() ? "" : values.front();
}

class KorpProgram : public testing::Test {
 protected:
  // The tests of the real background program take turns.
  lumira::test::ProgramLock korpTurn_{"LumiraKorpTests"};
  void SetUp() override {
    if (!lumira::test::HaveProgram("isql-fb")) GTEST_SKIP() << "isql-fb is not installed";
    // The program's singletons live until it ends; only its work matters here.
    setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
  }
  void TearDown() override { unsetenv("ASAN_OPTIONS"); }

  FakeDatabase database;
};

TEST_F(KorpProgram, AddsAFileCopiedIntoAWatchedFolderAndEndsOnShutdown) {
  TempDir dir;
  fs::create_directories(dir.path() / "Watched" / "Old");
  dir.write("Watched/Old/before.mp3", "there before the start");
  const std::string watched = platform::ToDrivePath(dir.file("Watched")) + "\\";
  ASSERT_EQ(rvdba::RVDBAddWatchFolder(watched.c_str()), rvdba::RVDB_OK);
  const std::string log = KorpFolder() + "/korp_service.log";
  fs::remove(log);

  std::atomic<int> exitCode{-2};
  std::string korpOutput;
  std::thread korp([&] {
    int code = -1;
    korpOutput = RunProgram({KORP_PROGRAM}, &code, true);
    exitCode = code;
  });
  const bool watching = WaitUntil([&] { return ReadText(log).find("Watching " + watched) != std::string::npos; },
                                  std::chrono::seconds(60));
  EXPECT_TRUE(watching) << ReadText(log);
  EXPECT_TRUE(rvdba::CDBAccess::IsKORPRunning());
  // One runs per collection: another collection of the same user may start
  // its own.
  HANDLE other = CreateMutex(
      nullptr, FALSE, rvdba::CDBServerInstance::BackgroundProgramMutex(platform::ToDrivePath(dir.file("Other"))).c_str());
  ASSERT_NE(other, nullptr);
  EXPECT_EQ(WaitForSingleObject(other, 0), WAIT_OBJECT_0);
  ReleaseMutex(other);
  CloseHandle(other);
  EXPECT_TRUE(WaitUntil([] { return FilesNamed("before.mp3") == "1"; }, std::chrono::seconds(30)))
      << "a file there before the start, in a subfolder";

  // Copied from elsewhere, as a user would.
  dir.write("elsewhere/song.mp3", "a song");
  fs::copy_file(dir.file("elsewhere/song.mp3"), dir.file("Watched/song.mp3"));
  EXPECT_TRUE(WaitUntil([] { return FilesNamed("song.mp3") == "1"; }, std::chrono::seconds(10))) << ReadText(log);

  // A second start while one runs only passes its option on.
  int again = -1;
  RunProgram({KORP_PROGRAM, "/watchdirchanged"}, &again);
  EXPECT_EQ(again, 0);
  int shutdown = -1;
  RunProgram({KORP_PROGRAM, "/shutdownkorp"}, &shutdown);
  EXPECT_EQ(shutdown, 0);
  EXPECT_TRUE(WaitUntil([&] { return exitCode.load() != -2; }, std::chrono::seconds(30)));
  korp.join();
  EXPECT_EQ(exitCode.load(), 0) << korpOutput;
  EXPECT_NE(ReadText(log).find("Shut down."), std::string::npos) << ReadText(log);
  EXPECT_EQ(ReadText(log).find("could not be told"), std::string::npos) << "the file watchers hear of new files";
  EXPECT_EQ(rvdba::RVDBRemoveWatchFolder(watched.c_str()), rvdba::RVDB_OK);
}

TEST_F(KorpProgram, ShutdownWithNoneRunningAndUnknownOptions) {
  const struct {
    std::vector<std::string> arguments;
    int exitCode;
  } cases[] = {
      {{KORP_PROGRAM, "/shutdownkorp"}, 0},  // nothing runs: nothing to end
      {{KORP_PROGRAM, "--shutdownkorp"}, 0},
      {{KORP_PROGRAM, "/nosuchoption"}, 2},
  };
  for (const auto& c : cases) {
    int code = -1;
    RunProgram(c.arguments, &code);
    EXPECT_EQ(code, c.exitCode) << c.arguments.back();
  }
}

}  // namespace
