// A file written piece by piece lands under its target name whole or not
// at all: a reader of the folder holding it for a moment only delays the
// rename, a failure or an end in mid-write leaves the old file and no
// temporary, the target keeps its permissions, and a temporary a killed
// writer left is cleared by the next writer of that target.
#include "platform/files/ReplacingFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "platform/files/FileApi.h"
#include "platform/files/PathConversion.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using lumira::test::TempDir;

// The files of the folder other than `keep`.
int OthersIn(const TempDir& dir, const std::string& keep) {
  int others = 0;
  for (const auto& entry : fs::directory_iterator(dir.path()))
    if (entry.path().filename() != keep) ++others;
  return others;
}

mode_t PermissionsOf(const std::string& path) {
  struct stat facts {};
  return ::stat(path.c_str(), &facts) == 0 ? facts.st_mode & 07777 : 0;
}

TEST(ReplacingFile, AReaderHoldingTheFileForAMomentDelaysTheRenameOnly) {
  struct Case {
    const char* what;
    bool commit;  // else: discard
  };
  for (const Case c : {Case{"commit", true}, Case{"discard", false}}) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    const std::string target = platform::ToDrivePath(dir.file("comment.wav"));
    platform::ReplacingFile file;
    ASSERT_TRUE(file.Create(target.c_str()));
    ASSERT_TRUE(file.Write("RIFF", 4));
    // Open for reading, as a lister reading the new file's facts: it lets
    // the writer go on but not the rename or removal.
    HANDLE reader = ::CreateFile(file.GetTemporaryPath().c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                 nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(reader, INVALID_HANDLE_VALUE);
    std::string temporary;
    ASSERT_TRUE(platform::ToLinuxPath(file.GetTemporaryPath(), temporary));
    std::thread release([reader] {
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      ::CloseHandle(reader);
    });
    if (c.commit)
      EXPECT_TRUE(file.Commit()) << "the rename gave up while the reader held the file";
    else
      file.Discard();
    release.join();
    EXPECT_FALSE(fs::exists(temporary)) << "the temporary file stayed";
    EXPECT_EQ(fs::exists(dir.file("comment.wav")), c.commit);
  }
}

TEST(ReplacingFile, WhatFailsOrEndsMidWayLeavesTheOldFileWholeAndNoTemporary) {
  enum class End { kLeftMidWay, kDiscarded };
  struct Case {
    const char* what;
    End end;
  };
  for (const Case c : {Case{"the writer ended mid-write", End::kLeftMidWay}, Case{"discarded", End::kDiscarded}}) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    const std::string old = dir.write("list.txt", "the old list\n");
    {
      platform::ReplacingFile file;
      ASSERT_TRUE(file.Create(platform::ToDrivePath(old).c_str()));
      ASSERT_TRUE(file.Write("half of a new", 13));
      if (c.end == End::kDiscarded) file.Discard();
    }
    EXPECT_EQ(TempDir::read(old), "the old list\n");
    EXPECT_EQ(OthersIn(dir, "list.txt"), 0) << "a temporary was left beside the target";
  }
  // A folder that holds files in the target's place: no rename can
  // replace it, and the failure says so.
  TempDir dir;
  fs::create_directories(dir.path() / "list.txt" / "inside");
  platform::ReplacingFile file;
  ASSERT_TRUE(file.Create(platform::ToDrivePath(dir.file("list.txt")).c_str()));
  ASSERT_TRUE(file.Write("new", 3));
  EXPECT_FALSE(file.Commit());
  EXPECT_TRUE(fs::is_directory(dir.path() / "list.txt" / "inside"));
  EXPECT_EQ(OthersIn(dir, "list.txt"), 0) << "a temporary was left beside the target";
}

TEST(ReplacingFile, TheTargetKeepsItsPermissionsAndANewOneGetsTheUsualOnes) {
  TempDir dir;
  const std::string shared = dir.write("shared.mp3", "old");
  ASSERT_EQ(::chmod(shared.c_str(), 0640), 0);
  const mode_t mask = ::umask(022);
  for (const std::string& name : {std::string("shared.mp3"), std::string("new.mp3")}) {
    platform::ReplacingFile file;
    ASSERT_TRUE(file.Create(platform::ToDrivePath(dir.file(name)).c_str()));
    ASSERT_TRUE(file.Write("new", 3));
    ASSERT_TRUE(file.Commit());
  }
  ::umask(mask);
  EXPECT_EQ(PermissionsOf(shared), 0640u);
  EXPECT_EQ(PermissionsOf(dir.file("new.mp3")), 0644u) << "not the temporary's own user-only mode";
  EXPECT_EQ(TempDir::read(dir.file("new.mp3")), "new");
  // A writer of secrets names the mode of a new file; an old one keeps its own.
  for (const std::string& name : {std::string("shared.mp3"), std::string("secret.ini")}) {
    platform::ReplacingFile file;
    ASSERT_TRUE(file.Create(platform::ToDrivePath(dir.file(name)).c_str()));
    file.SetNewTargetMode(0600);
    ASSERT_TRUE(file.Commit());
  }
  EXPECT_EQ(PermissionsOf(shared), 0640u);
  EXPECT_EQ(PermissionsOf(dir.file("secret.ini")), 0600u);
}

// The caller tells the user why a save failed: the error of the step that
// failed survives the removal of the temporary.
TEST(ReplacingFile, AFailedCommitLeavesTheReasonAsTheLastError) {
  TempDir dir;
  const std::string kept = dir.write("kept.jpg", "first");
  for (const bool openHandle : {true, false}) {
    SCOPED_TRACE(openHandle ? "own handle" : "reserved name");
    platform::ReplacingFile file;
    ASSERT_TRUE(file.Create(platform::ToDrivePath(kept).c_str(), openHandle));
    ::SetLastError(ERROR_SUCCESS);
    EXPECT_FALSE(file.Commit(false));
    EXPECT_EQ(::GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
    EXPECT_EQ(TempDir::read(kept), "first");
    EXPECT_EQ(OthersIn(dir, "kept.jpg"), 0);
  }
}

// An import copies under a free name; when another program takes that
// name before the copy is done, the copy goes under the next free one.
TEST(ReplacingFile, ANewNameTakenMeanwhileKeepsTheCopyForTheNextFreeName) {
  for (const bool openHandle : {true, false}) {
    SCOPED_TRACE(openHandle ? "own handle" : "reserved name");
    TempDir dir;
    const std::string first = platform::ToDrivePath(dir.file("IMG_0001.JPG"));
    const std::string next = platform::ToDrivePath(dir.file("IMG_0001 (2).JPG"));
    platform::ReplacingFile file;
    ASSERT_TRUE(file.Create(first.c_str(), openHandle, platform::ReplacingFile::Naming::kTargetsExtension));
    if (openHandle) {
      ASSERT_TRUE(file.Write("copied", 6));
    } else {
      std::string temporary;
      ASSERT_TRUE(platform::ToLinuxPath(file.GetTemporaryPath(), temporary));
      std::ofstream(temporary, std::ios::binary) << "copied";
    }
    dir.write("IMG_0001.JPG", "theirs");
    ::SetLastError(ERROR_SUCCESS);
    EXPECT_FALSE(file.CommitAsNew(first.c_str()));
    EXPECT_EQ(::GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
    EXPECT_EQ(TempDir::read(dir.file("IMG_0001.JPG")), "theirs");
    EXPECT_EQ(OthersIn(dir, "IMG_0001.JPG"), 1) << "the copy is kept for another name";
    ASSERT_TRUE(file.CommitAsNew(next.c_str()));
    EXPECT_EQ(TempDir::read(dir.file("IMG_0001 (2).JPG")), "copied");
    EXPECT_EQ(TempDir::read(dir.file("IMG_0001.JPG")), "theirs");
    EXPECT_EQ(OthersIn(dir, "IMG_0001.JPG"), 1) << "nothing beside the two photos";
  }
}

TEST(ReplacingFile, TheNextWriterClearsWhatAKilledOneLeft) {
  using Naming = platform::ReplacingFile::Naming;
  struct Case {
    Naming naming;
    const char* end;  // of the temporary's name
  };
  for (const Case c : {Case{Naming::kTmp, ".tmp"}, Case{Naming::kTargetsExtension, ".jpg"}}) {
    SCOPED_TRACE(c.end);
    TempDir dir;
    const std::string target = platform::ToDrivePath(dir.file("scan.jpg"));
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // Killed between its write and its rename, while a writer of the
      // temporary's own (a tag writer rewriting it) had made its own
      // temporaries of it, plain and hidden.
      platform::ReplacingFile file;
      std::string temporary;
      if (!file.Create(target.c_str(), true, c.naming) || !file.Write("part", 4) ||
          !platform::ToLinuxPath(file.GetTemporaryPath(), temporary))
        ::_exit(1);
      const fs::path made(temporary);
      dir.write(made.filename().string() + ".~" + std::to_string(::getpid()) + ".x1.tmp", "tags");
      dir.write("." + made.filename().string() + ".Ab12Cd", "tags");
      ::_exit(0);
    }
    int status = -1;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ASSERT_EQ(OthersIn(dir, "scan.jpg"), 3) << "the killed writer's temporaries";
    int named = 0;
    for (const auto& entry : fs::directory_iterator(dir.path())) named += entry.path().extension() == c.end;
    EXPECT_GE(named, 1) << "the temporary does not end as named";
    platform::ReplacingFile file;
    ASSERT_TRUE(file.Create(target.c_str(), true, c.naming));
    ASSERT_TRUE(file.Write("whole", 5));
    ASSERT_TRUE(file.Commit());
    EXPECT_EQ(TempDir::read(dir.file("scan.jpg")), "whole");
    EXPECT_EQ(OthersIn(dir, "scan.jpg"), 0);
  }
}

TEST(ReplacingFile, TwoCopiesToOneTargetAtOnceLeaveOneWhole) {
  TempDir dir;
  // Large enough that the two copies overlap.
  const std::string one = dir.write("one.html", std::string(4 << 20, 'a'));
  const std::string two = dir.write("two.html", std::string(3 << 20, 'b'));
  const std::string target = platform::ToDrivePath(dir.file("Listing.html"));
  for (int round = 0; round < 10; ++round) {
    SCOPED_TRACE(round);
    bool copiedOne = false, copiedTwo = false;
    std::thread first([&] { copiedOne = platform::CopyReplacing(platform::ToDrivePath(one).c_str(), target.c_str()); });
    std::thread second([&] { copiedTwo = platform::CopyReplacing(platform::ToDrivePath(two).c_str(), target.c_str()); });
    first.join();
    second.join();
    EXPECT_TRUE(copiedOne && copiedTwo);
    const std::string landed = TempDir::read(dir.file("Listing.html"));
    EXPECT_TRUE(landed == TempDir::read(one) || landed == TempDir::read(two)) << "a mix of " << landed.size() << " bytes";
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 3) << "a temporary was left";
  }
}

}  // namespace
