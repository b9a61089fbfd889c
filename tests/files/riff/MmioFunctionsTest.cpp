/*
 * Checks the wrappers around multimedia file access: error messages, seeking, reading, writing and
 * the search for old song names. Messages meant for the user are collected by a scripted user, so
 * the tests can compare their exact text. The files are small ones in a temporary folder, opened
 * through their drive form.
 */
#include "files/riff/MmioFunctions.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "platform/files/PathConversion.h"
#include "tests/files/support/ScriptedUser.h"
#include "tests/support/TempDir.h"

using lumira::test::ScriptedUser;
using lumira::test::TempDir;

namespace {

std::string Drive(const std::string& path) { return platform::ToDrivePath(path); }

TEST(MmioFunctions, ErrorTexts) {
  ScriptedUser user;
  // The blank after the colon in the text for 262 is no slip; the others have a tab there. 300
  // stands for a code without a text of its own.
  const std::pair<MMRESULT, const char*> cases[] = {
      {257, "MIOERROR:\tFILENOTFOUND"}, {261, "MIOERROR:\tCANNOTREAD"}, {262, "MIOERROR: CANNOTWRITE"},
      {265, "MIOERROR:\tCHUNKNOTFOUND"}, {266, "MIOERROR:\tUNBUFFERED"}, {300, "MIOERROR:\tUNKNOWN"},
  };
  for (const auto& [code, text] : cases) {
    // Emptied for each code, so that the comparison sees one message only.
    user.asked.clear();
    EXPECT_EQ(ShowMmioError(code), 0);
    EXPECT_EQ(user.asked, std::vector<std::string>{text}) << code;
  }
}

TEST(MmioFunctions, ReadsSeeksAndLengths) {
  TempDir dir;
  std::string name = Drive(dir.write("data.bin", "0123456789"));
  EXPECT_EQ(GetMmioFileLength(name.data()), 10);
  HMMIO file = MmioOpenFile(name.data(), MMIO_READ);
  ASSERT_NE(file, nullptr);
  // Pairs of origin and offset: 1 counts from the start, 2 from the current position and 3 from
  // the end. That gives 4, then 4 + 2 = 6, then 10 - 3 = 7. The unknown origin 4 just returns the
  // offset.
  const std::pair<int, LONG> seeks[] = {{1, 4}, {2, 2}, {3, -3}, {4, 99}};
  const LONG expected[] = {4, 6, 7, 99};
  for (size_t i = 0; i < std::size(seeks); ++i)
    EXPECT_EQ(MmioSeek(file, seeks[i].second, seeks[i].first), expected[i]) << seeks[i].first;
  // Origin 4 did not move: the position is still 7.
  char buffer[8] = {};
  EXPECT_EQ(MmioRead(file, buffer, 2), 2);
  EXPECT_STREQ(buffer, "78");
  // One byte is left after the 8. A read that cannot be filled returns -1 and not the smaller
  // count.
  EXPECT_EQ(MmioRead(file, buffer, 4), -1);
  MmioClose(file);
  MmioClose(nullptr);
  std::string absent = Drive(dir.file("absent.bin"));
  EXPECT_EQ(GetMmioFileLength(absent.data()), 0);
}

TEST(MmioFunctions, OldSongNamesAreTriedWithAndWithoutTheirMarks) {
  TempDir dir;
  dir.write("song.sh0\xC2\xB0", "marked");
  dir.write("tune.wav", "plain");
  struct Case {
    std::string given;
    std::string opened;  // empty: none
  } cases[] = {
      {"song.sh0", "song.sh0\xC2\xB0"},
      {"tune.wavx", "tune.wav"},
      {"other.sh1", ""},
  };
  for (const Case& c : cases) {
    // MmioOpenFile writes the name it found back into this buffer. That name can be longer than
    // the one given, as the degree sign adds two bytes.
    char name[MAX_PATH] = {};
    std::strcpy(name, Drive(dir.file(c.given)).c_str());
    HMMIO file = MmioOpenFile(name, MMIO_READ);
    EXPECT_EQ(file != nullptr, !c.opened.empty()) << c.given;
    if (file) {
      EXPECT_EQ(std::string(name), Drive(dir.file(c.opened))) << c.given;
      MmioClose(file);
    }
  }
}

TEST(MmioFunctions, AShortWriteIsReported) {
  ScriptedUser user;
  TempDir dir;
  std::string name = Drive(dir.write("data.bin", "x"));
  HMMIO file = MmioOpenFile(name.data(), MMIO_READ);
  ASSERT_NE(file, nullptr);
  // The file was opened for reading only, which makes the write fail.
  EXPECT_EQ(MmioWrite(file, "abc", 3), -1);
  EXPECT_EQ(user.asked, std::vector<std::string>{"Schreibfehler"});
  MMCKINFO chunk{};
  // The end of this chunk does not fit into 32 bits: 0xFFFFFFF0 + 0xFFFF would wrap round to
  // 0xFFEF.
  chunk.dwDataOffset = 0xFFFFFFF0u;
  chunk.cksize = 0xFFFFu;
  EXPECT_EQ(MmioAscend(file, &chunk), 0);
  EXPECT_EQ(user.asked.back(), "Ascend");
  MmioClose(file);
}

}  // namespace
