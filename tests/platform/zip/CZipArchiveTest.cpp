/*
 * Drives the archive class against real files in temporary folders and judges the outcome with
 * other tools: unzip reads what it wrote, and zip and python3 make what it must read. Paths go
 * through Drive before they reach the archive, while std::filesystem gets the plain Linux ones.
 * Failures arrive as thrown CZipException pointers, which CauseOf turns into a number that can be
 * compared. Several tests then look at the folder itself, since a write that fails or is abandoned
 * must leave neither a temporary file nor a changed older archive.
 */
#include "platform/zip/CZipArchive.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "platform/files/PathConversion.h"
#include "tests/support/Prerequisite.h"
#include "tests/support/RunProgram.h"
#include "tests/support/SmallDisk.h"
#include "tests/support/TempDir.h"

namespace {

using lumira::test::HaveProgram;
using lumira::test::RunProgram;
using lumira::test::TempDir;

std::string Drive(const std::string& linuxPath) { return platform::ToDrivePath(linuxPath); }

// Walks subfolders too and adds one for each regular file. Folders are not counted, so an
// extraction that fails after making its folders still gives 0.
int RegularFiles(const std::filesystem::path& folder) {
  int count = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) count += entry.is_regular_file();
  return count;
}

// Runs `body`, returning the cause of the CZipException it throws (-1 for none).
template <class Body>
int CauseOf(Body body) {
  try {
    body();
  } catch (CZipException* e) {
    // The exception is caught by pointer and Delete ends its life, so the cause is copied out
    // first.
    const int cause = e->m_iCause;
    e->Delete();
    return cause;
  }
  return -1;
}

TEST(CZipArchive, WhatItWritesTheUsualToolsReadBack) {
  LUMIRA_REQUIRE_TOOL(HaveProgram("unzip"), "unzip");
  TempDir dir;
  dir.write("src/a.txt", "alpha");
  dir.write("src/sub/b.bin", std::string(200000, 'b'));
  dir.write("src/sub/\xC3\xA4.txt", "umlaut");
  CZipArchive zip;
  zip.Open(Drive(dir.file("out.zip")).c_str(), CZipArchive::zipCreate);
  // Set before the files are added, because stored names are relative to it: src/sub/b.bin goes in
  // as sub/b.bin.
  zip.SetRootPath(Drive(dir.file("src")).c_str());
  for (const char* name : {"src/a.txt", "src/sub/b.bin", "src/sub/\xC3\xA4.txt"})
    ASSERT_TRUE(zip.AddNewFile(Drive(dir.file(name)).c_str()));
  EXPECT_FALSE(std::filesystem::exists(dir.file("out.zip"))) << "appears only when finished";
  zip.Close();

  int code = -1;
  RunProgram({"unzip", "-tq", dir.file("out.zip")}, &code);
  EXPECT_EQ(code, 0);
  const std::string listing = RunProgram({"unzip", "-Z1", dir.file("out.zip")});
  EXPECT_EQ(listing, "a.txt\nsub/b.bin\nsub/\xC3\xA4.txt\n");
  EXPECT_EQ(RunProgram({"unzip", "-p", dir.file("out.zip"), "sub/b.bin"}), std::string(200000, 'b'));
  CZipArchive reader;
  reader.Open(Drive(dir.file("out.zip")).c_str(), CZipArchive::zipOpenReadOnly);
  // Indexes count from 0, so 1 is sub/b.bin and 3 is the first index past the three entries. There
  // the size is 0 and nothing is thrown.
  EXPECT_EQ(reader.GetEntrySize(1), 200000u);
  EXPECT_EQ(reader.GetEntrySize(3), 0u) << "no such entry";
  // Only the archive is left: no temporary file beside it.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 2);
}

TEST(CZipArchive, ReadsWhatZipMadeWithAPasswordOnlyWithIt) {
  LUMIRA_REQUIRE_TOOL(HaveProgram("zip"), "zip");
  TempDir dir;
  dir.write("in/x/y.txt", "secret data");
  int code = -1;
  // The shell takes the argument after the script as $0, so the folder's path needs no quoting of
  // its own. Working from inside in/ makes the entry names start with x/, and ../made.zip lands
  // beside in/, outside the packed tree.
  RunProgram({"sh", "-c", "cd \"$0\" && zip -q -P pw -r ../made.zip x", dir.file("in")}, &code);
  ASSERT_EQ(code, 0);

  struct Case {
    const char* password;
    int cause;  // -1: extracted
  };
  const Case cases[] = {{"pw", -1}, {"", CZipException::badPassword}, {"wrong", CZipException::badPassword}};
  for (const Case& c : cases) {
    TempDir out;
    CZipArchive zip;
    zip.Open(Drive(dir.file("made.zip")).c_str(), CZipArchive::zipOpenReadOnly);
    zip.SetPassword(c.password);
    int cause = -1;
    // zip -r also stores an entry for the folder x, so the loop tries entries until one throws
    // rather than expecting the failure at index 0. With the right password cause stays -1 and the
    // loop reaches the end.
    for (int i = 0; i < zip.GetCount() && cause < 0; ++i)
      cause = CauseOf([&] { zip.ExtractFile(i, Drive(out.path().string()).c_str()); });
    EXPECT_EQ(cause, c.cause) << c.password;
    EXPECT_EQ(std::filesystem::exists(out.file("x/y.txt")), c.cause < 0) << c.password;
    if (c.cause < 0) {
      EXPECT_EQ(TempDir::read(out.file("x/y.txt")), "secret data");
    } else {
      EXPECT_EQ(RegularFiles(out.path()), 0) << "a failed entry leaves no part behind: " << c.password;
    }
  }
}

TEST(CZipArchive, DamagedArchivesAreRefusedWithAnException) {
  TempDir dir;
  dir.write("src/a.txt", std::string(5000, 'a'));
  {
    CZipArchive zip;
    zip.Open(Drive(dir.file("good.zip")).c_str(), CZipArchive::zipCreate);
    ASSERT_TRUE(zip.AddNewFile(Drive(dir.file("src/a.txt")).c_str(), 0));  // stored, so bytes can be flipped
    zip.Close();
  }
  const std::string good = TempDir::read(dir.file("good.zip"));
  std::string flipped = good;
  // The first run of 100 a's lies in the stored data, as the entry's name holds a single a.
  // Changing one byte ten places in keeps the length and so the directory's offsets, which leaves
  // the checksum as the one thing that no longer matches.
  flipped[good.find(std::string(100, 'a')) + 10] = 'b';
  // cause belongs to Open where opens is false and to ExtractFile where it is true. A zip ends
  // with a record of at least 22 bytes, so dropping the last 30 takes away all or part of it.
  const struct {
    const char* what;
    std::string bytes;
    bool opens;
    int cause;
  } cases[] = {
      {"not an archive", "hello", false, CZipException::badZipFile},
      {"cut in its directory", good.substr(0, good.size() - 30), false, CZipException::badZipFile},
      {"a data byte changed", flipped, true, CZipException::badCrc},
  };
  for (const auto& c : cases) {
    const std::string path = dir.write("bad.zip", c.bytes);
    CZipArchive zip;
    const int opened = CauseOf([&] { zip.Open(Drive(path).c_str(), CZipArchive::zipOpenReadOnly); });
    if (!c.opens) {
      EXPECT_EQ(opened, c.cause) << c.what;
      continue;
    }
    ASSERT_EQ(opened, -1) << c.what;
    TempDir out;
    EXPECT_EQ(CauseOf([&] { zip.ExtractFile(0, Drive(out.path().string()).c_str()); }), c.cause) << c.what;
    EXPECT_EQ(RegularFiles(out.path()), 0) << c.what;
  }
}

TEST(CZipArchive, ExtractingNeverFollowsALinkOutOfTheFolder) {
  LUMIRA_REQUIRE_TOOL(HaveProgram("python3"), "python3");
  TempDir dir;
  TempDir elsewhere;
  const std::string archive = dir.file("a.zip");
  int code = -1;
  RunProgram({"python3", "-c",
              "import sys, zipfile\n"
              "with zipfile.ZipFile(sys.argv[1], 'w') as z:\n"
              "    z.writestr('link/evil', 'x')\n"
              "    z.writestr('file', 'y')\n",
              archive},
             &code);
  ASSERT_EQ(code, 0);
  TempDir target;
  // The folder link would carry link/evil into elsewhere. The file link points at a victim that
  // does not exist, so writing through it would create one there; an empty elsewhere at the end
  // therefore rules out both.
  std::filesystem::create_directory_symlink(elsewhere.path(), target.path() / "link");
  std::filesystem::create_symlink(elsewhere.file("victim"), target.path() / "file");

  CZipArchive zip;
  zip.Open(Drive(archive).c_str(), CZipArchive::zipOpenReadOnly);
  EXPECT_FALSE(zip.ExtractFile(0, Drive(target.path().string()).c_str()));
  EXPECT_TRUE(zip.ExtractFile(1, Drive(target.path().string()).c_str()));
  EXPECT_TRUE(std::filesystem::is_empty(elsewhere.path()));
  EXPECT_FALSE(std::filesystem::is_symlink(target.path() / "file")) << "the link is replaced, not written through";
  EXPECT_EQ(TempDir::read(target.file("file")), "y");
}

TEST(CZipArchive, ANewArchiveAbandonedLeavesTheOldOneAsItWas) {
  TempDir dir;
  const std::string path = dir.write("keep.zip", "the older archive");
  dir.write("a.txt", "a");
  {
    CZipArchive zip;
    zip.Open(Drive(path).c_str(), CZipArchive::zipCreate);
    ASSERT_TRUE(zip.AddNewFile(Drive(dir.file("a.txt")).c_str()));
    // Destroyed without Close.
  }
  {
    CZipArchive zip;
    zip.Open(Drive(path).c_str(), CZipArchive::zipCreate);
    zip.CloseAfterException();
  }
  EXPECT_EQ(TempDir::read(path), "the older archive");
  // keep.zip and a.txt; a temporary left by either attempt would make it three.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 2);
}

// A kill while an archive was written left its hidden temporary; the next
// archive made there removes it, and leaves a running writer's alone.
TEST(CZipArchive, TheNextArchiveRemovesTheLeftoverOfAKilledWriter) {
  TempDir dir;
  const pid_t child = fork();
  if (child == 0) _exit(0);
  // Until it is waited for, a finished child still holds its process id as a zombie. Afterwards
  // the id names no process, as after a kill.
  waitpid(child, nullptr, 0);
  const std::string killed = ".pack.zip." + std::to_string(child) + ".0.5f.part";
  // The test's own parent stands for the running writer. The two names differ in the process id
  // alone, so that is what must decide which file goes.
  const std::string running = ".pack.zip." + std::to_string(getppid()) + ".0.5f.part";
  dir.write(killed, "half an archive");
  dir.write(running, "still being written");
  dir.write("a.txt", "a");
  {
    CZipArchive zip;
    zip.Open(Drive(dir.file("pack.zip")).c_str(), CZipArchive::zipCreate);
    ASSERT_TRUE(zip.AddNewFile(Drive(dir.file("a.txt")).c_str()));
    zip.Close();
  }
  EXPECT_FALSE(std::filesystem::exists(dir.file(killed)));
  EXPECT_TRUE(std::filesystem::exists(dir.file(running)));
  EXPECT_TRUE(std::filesystem::exists(dir.file("pack.zip")));
}

// A pack made on a full disk is finished whole or refused: an archive that
// does not fit leaves the older one of its name as it was and no hidden
// part beside it.
TEST(CZipArchive, APackOnAFullDiskIsWholeOrLeavesTheOlderOne) {
  LUMIRA_REQUIRE_TOOL(HaveProgram("unzip"), "unzip");
  for (const size_t leave : lumira::test::kFullDiskLeaves) {
    SCOPED_TRACE(leave);
    TempDir dir;
    const std::string folder = dir.file("small");
    std::filesystem::create_directory(folder);
    // Photos do not shrink in an archive: 120 KB of noise, between 40 KB and
    // 300 KB.
    std::mt19937 random(7);
    std::string photo(120 << 10, '\0');
    for (char& byte : photo) byte = static_cast<char>(random());
    dir.write("photo.jpg", photo);
    // 200 KB is a dividing line between the amounts tried, not the size needed: with 40 KB free
    // the pack must be refused, with 300 KB it must be made.
    const bool fits = leave > (200 << 10);
    const int code = lumira::test::ExitCodeOnSmallDisk(folder, 1 << 20, [&] {
      const std::string pack = folder + "/pack.zip";
      std::ofstream(pack) << "the older archive";
      if (!lumira::test::FillDiskLeaving(folder, leave)) return lumira::test::kCannotArrange;
      bool made = false;
      CZipArchive zip;
      const int cause = CauseOf([&] {
        zip.Open(Drive(pack).c_str(), CZipArchive::zipCreate);
        zip.AddNewFile(Drive(dir.file("photo.jpg")).c_str(), -1, false);
        zip.Close();
        made = true;
      });
      // An exception can leave the archive open, and it must then be given up by this call before
      // the folder is examined.
      if (cause != -1 && !zip.IsClosed()) zip.CloseAfterException();
      if (made != fits) return 3;
      int tested = -1;
      if (made) RunProgram({"unzip", "-tq", pack}, &tested);
      if (made ? tested != 0 : TempDir::read(pack) != "the older archive") return 4;
      for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().filename() != "pack.zip" && entry.path().filename() != "filler") return 5;
      return 0;
    });
    if (code == lumira::test::kCannotArrange) GTEST_SKIP() << "no small file system can be mounted here";
    EXPECT_EQ(code, 0) << "3: made " << !fits << " where it should be " << fits
                       << ", 4: a broken archive, or the older one changed, 5: a part stayed";
  }
}

// Run by scripts/kill-loops, which kills it at random moments: packs the
// files of LUMIRA_PACK_FOLDER into the archive LUMIRA_PACK_ARCHIVE.
TEST(CZipArchiveChild, PacksTheNamedFolder) {
  const char* folder = std::getenv("LUMIRA_PACK_FOLDER");
  const char* archive = std::getenv("LUMIRA_PACK_ARCHIVE");
  if (!folder || !archive) GTEST_SKIP() << "run by scripts/kill-loops";
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    if (entry.is_regular_file()) files.push_back(entry.path().string());
  // directory_iterator gives no fixed order; sorting makes the entry order the same on each run.
  std::sort(files.begin(), files.end());
  CZipArchive zip;
  zip.Open(Drive(archive).c_str(), CZipArchive::zipCreate);
  zip.SetRootPath(Drive(folder).c_str());
  for (const std::string& file : files) ASSERT_TRUE(zip.AddNewFile(Drive(file).c_str()));
  zip.Close();
}

}  // namespace
