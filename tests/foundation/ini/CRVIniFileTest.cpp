/*
 * Exercises settings files end to end in temporary folders: values go in through typed writers or
 * as raw text, come back through the typed getters, and in several tests the bytes on disk are
 * compared too. The fixture tests share one open handle and mostly write to section "s", so a
 * later step sees what an earlier one stored under the same key. The other tests manage their own
 * handles because they need a closed one, a memory-only copy, a held file, a full disk or several
 * threads. Handles are closed first and the static FlushAll(true) runs afterwards, while the
 * temporary folder still exists.
 */
#include "foundation/ini/CRVIniFile.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstring>
#include <functional>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/files/FileApi.h"
#include "platform/files/PathConversion.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/kernel/Clock.h"
#include "platform/kernel/Synch.h"
#include "tests/support/SmallDisk.h"
#include "tests/support/TempDir.h"
#include "tests/support/WaitUntil.h"

namespace {

using lumira::test::TempDir;
namespace fs = std::filesystem;

// Tests keep two forms of one path: the Linux form for std::filesystem and TempDir::read, and this
// drive form for the class and for CreateFile.
std::string IniDriveForm(const std::string& linuxPath) { return platform::ToDrivePath(linuxPath); }

// The folder is declared before the handle, so it is destroyed after it and the handle never
// outlives the place its file lives in.
class CRVIniFileTest : public testing::Test {
 protected:
  // Only a path is passed here and no h.ini is created first, so opening a file that does not
  // exist yet has to succeed. A failed ASSERT in SetUp keeps the test body from running on a
  // closed handle.
  void SetUp() override { ASSERT_TRUE(file.CRVIniFileOpen(IniDriveForm(dir.file("h.ini")).c_str())); }
  // gtest calls this before the members are destroyed, so whatever FlushAll still writes finds its
  // folder.
  void TearDown() override {
    file.Close();
    CRVIniFile::FlushAll(true);
  }
  // Reads the value as text. The marker default tells a missing key from one stored with an empty
  // value, which would otherwise both read as "".
  std::string Stored(const char* key) { return file.GetString("s", key, "<missing>").str(); }

  TempDir dir;
  CRVIniFile file;
};

// The defaults -7, 7 and -7.5 appear in no stored text, so a result shows whether it was parsed or
// defaulted. Note the first row: for "abc" the 32-bit getters give 0 while the 64-bit and double
// getters give their default.
TEST_F(CRVIniFileTest, NumberTable) {
  struct Case {
    const char* stored;  // null: key missing
    INT getInt;
    UINT getUInt;
    INT64 getInt64;
    double getDouble;
    const char* what;
  } cases[] = {
      {"abc", 0, 0, -7, -7.5, "no digits: 0 for 32-bit, the default for 64-bit and double"},
      {"", -7, 7, -7, -7.5, "empty: the default"},
      {nullptr, -7, 7, -7, -7.5, "missing: the default"},
      {"  42xyz", 42, 42, 42, 42, "white space and trailing text"},
      {"-1", -1, 0xFFFFFFFFu, -1, -1, "negative keeps its bit pattern as UINT"},
      {"4294967295", 2147483647, 4294967295u, 4294967295ll, 4294967295.0, "UINT maximum"},
      {"99999999999999999999999", 2147483647, 4294967295u, 9223372036854775807ll, 1e23, "saturation"},
      {"0.5", 0, 0, 0, 0.5, "decimal point"},
      {"+3", 3, 3, 3, 3, "plus sign"},
  };
  for (const auto& c : cases) {
    // All rows reuse key "k". Writing a null value removes the key, so the null row does not see
    // the text of the row before it.
    if (c.stored) ASSERT_TRUE(file.WriteString("s", "k", c.stored));
    else file.WriteString("s", "k", nullptr);
    EXPECT_EQ(file.GetInt("s", "k", -7), c.getInt) << c.what;
    EXPECT_EQ(file.GetUInt("s", "k", 7), c.getUInt) << c.what;
    EXPECT_EQ(file.GetInt64("s", "k", -7), c.getInt64) << c.what;
    EXPECT_DOUBLE_EQ(file.GetDouble("s", "k", -7.5), c.getDouble) << c.what;
  }
}

// Pins the exact text each typed writer leaves in the file, since other readers of the file depend
// on it. The lambdas let one loop call writers with different signatures.
TEST_F(CRVIniFileTest, WrittenFormsTable) {
  struct Case {
    std::function<bool(CRVIniFile&)> write;
    const char* stored;
    const char* what;
  } cases[] = {
      {[](CRVIniFile& f) { return f.WriteUInt("s", "k", 4294967295u); }, "4294967295", "WriteUInt %u"},
      {[](CRVIniFile& f) { return f.WriteInt("s", "k", -5); }, "-5", "WriteInt %d"},
      {[](CRVIniFile& f) { return f.WriteInt64("s", "k", -9000000000ll); }, "-9000000000", "WriteInt64"},
      {[](CRVIniFile& f) { return f.WriteDouble("s", "k", 0.5); }, "0.500000", "WriteDouble six decimals"},
      {[](CRVIniFile& f) { return f.WriteInt64Hex("s", "k", 0x1234ABCDEFll); }, "1234abcdef", "hex lower case"},
      {[](CRVIniFile& f) { return f.WriteRect("s", "k", RECT{1, -2, 3, 4}); }, "1,-2,3,4", "rectangle"},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(c.write(file)) << c.what;
    EXPECT_EQ(Stored("k"), c.stored) << c.what;
  }
  // The value is above the INT maximum: read through GetInt it would saturate to 2147483647, as
  // the number table shows, so the unsigned getter has to parse it on its own.
  file.WriteUInt("s", "u", 4294967295u);
  EXPECT_EQ(file.GetUInt("s", "u", 0), 4294967295u) << "WriteUInt reads back whole";
}

// Default 99 matches no parsed row. Blanks and brackets around the digits are tolerated, and 16
// digits fill all 64 bits, so sixteen f's read as -1. Text without usable digits has two outcomes:
// "g1" gives 0, but "___" gives the default.
TEST_F(CRVIniFileTest, HexTable) {
  struct Case {
    const char* stored;
    INT64 expected;
  } cases[] = {{"ff", 0xff},
               {"(0x1F).", 0},  // "0x1F" parses "0" and stops at 'x'
               {" [abcdef12] ", 0xabcdef12},
               {"123456789", 0x123456789ll},
               {"ffffffffffffffff", -1},
               {"12345678901234567", 99},  // 17 digits: the default
               {"___", 99},
               {"g1", 0}};
  for (const auto& c : cases) {
    file.WriteString("s", "h", c.stored);
    EXPECT_EQ(file.GetInt64Hex("s", "h", 99), c.expected) << c.stored;
  }
}

// Each byte takes two hex digits and one key holds at most 1000 of them, so 500 bytes fit under
// "b" while 501 are split into "b_0" and "b_1". The test crosses that limit in both directions.
TEST_F(CRVIniFileTest, BinaryBlocks) {
  std::vector<BYTE> block(501);
  // 7 shares no factor with 256, so 256 neighbouring bytes are all different and a shifted or
  // repeated piece would show in the comparison.
  for (size_t i = 0; i < block.size(); ++i) block[i] = static_cast<BYTE>(i * 7);
  ASSERT_TRUE(file.WriteBinary("s", "b", block.data(), 501));
  EXPECT_EQ(Stored("b_0").size(), 1000u);
  EXPECT_EQ(Stored("b_1"), "ac") << "the 501st byte, 3500 mod 256";
  DWORD size = 0;
  // With a null target the call only reports the length, which lets a caller size its buffer
  // first.
  EXPECT_TRUE(file.GetBinary("s", "b", nullptr, &size, nullptr, 0));
  EXPECT_EQ(size, 501u);
  std::vector<BYTE> back(600);
  // The size goes in as the capacity of the buffer and comes out as the number of bytes delivered,
  // so it is set again before a read.
  size = 600;
  ASSERT_TRUE(file.GetBinary("s", "b", back.data(), &size, nullptr, 0));
  ASSERT_EQ(size, 501u);
  EXPECT_TRUE(std::equal(block.begin(), block.end(), back.begin()));
  // A shorter block replaces the pieces, so no stale piece is read with it.
  ASSERT_TRUE(file.WriteBinary("s", "b", block.data(), 500));
  // 500 bytes make exactly 1000 digits, the most that stays in a single key.
  EXPECT_EQ(Stored("b").size(), 1000u);
  EXPECT_EQ(Stored("b_0"), "<missing>");
  EXPECT_EQ(Stored("b_1"), "<missing>");
  // And a longer one replaces the single key.
  ASSERT_TRUE(file.WriteBinary("s", "b", block.data(), 501));
  EXPECT_EQ(Stored("b"), "<missing>");
  size = 600;
  ASSERT_TRUE(file.GetBinary("s", "b", back.data(), &size, nullptr, 0));
  EXPECT_EQ(size, 501u);
  // Missing and malformed blocks.
  const BYTE fallback[] = {1, 2, 3};
  // The capacity also limits the default: of its three bytes only 1 and 2 are copied and the size
  // stays 2. The result is still false, so a caller can tell a default from stored data.
  size = 2;
  EXPECT_FALSE(file.GetBinary("s", "none", back.data(), &size, fallback, 3));
  EXPECT_EQ(size, 2u);
  EXPECT_EQ(back[1], 2);
  // Three digits do not make whole bytes, and the "zz" below has no hex digits at all; both are
  // refused rather than read in part.
  file.WriteString("s", "odd", "abc");
  size = 10;
  EXPECT_FALSE(file.GetBinary("s", "odd", back.data(), &size, nullptr, 0));
  file.WriteString("s", "bad", "zz");
  EXPECT_FALSE(file.GetBinary("s", "bad", back.data(), &size, nullptr, 0));
  // A default overlapping the target is copied aside first.
  std::vector<BYTE> overlap = {9, 8, 7, 6};
  // The target begins one byte after the source. A plain forward copy would spread the first byte
  // and give 9,9,9,9; copying the default aside first gives 9,9,8,7.
  size = 3;
  EXPECT_FALSE(file.GetBinary("s", "none", overlap.data() + 1, &size, overlap.data(), 3));
  EXPECT_EQ(overlap, (std::vector<BYTE>{9, 9, 8, 7}));
}

// The fields start at 5 so that a coordinate left untouched would show. With "1, 2" stored, right
// and bottom become 0 instead of keeping their old value, and the read still counts as successful.
TEST_F(CRVIniFileTest, Rectangles) {
  RECT r{5, 5, 5, 5};
  file.WriteString("s", "r", "1, 2");
  EXPECT_TRUE(file.GetRect("s", "r", r));
  EXPECT_EQ(r.left, 1);
  EXPECT_EQ(r.top, 2);
  EXPECT_EQ(r.right, 0);
  EXPECT_EQ(r.bottom, 0);
  file.WriteString("s", "r", "");
  // Set back to 5 so that the zeros checked below must come from the failing call.
  r = RECT{5, 5, 5, 5};
  EXPECT_FALSE(file.GetRect("s", "r", r));
  // The OR of the four fields is 0 only if every one of them is 0.
  EXPECT_EQ(r.left | r.top | r.right | r.bottom, 0);
  // Blanks around the numbers are skipped and the fifth number is ignored.
  file.WriteString("s", "r", " 1 , 2 , 3 , 4 , 5 ");
  EXPECT_TRUE(file.GetRect("s", "r", r));
  EXPECT_EQ(r.bottom, 4);
}

// A font is spread over several keys with the prefix "f.", and weight, character set, pitch and
// family are stored by name. The numbers are chosen so that each has such a name, for example 200
// for FW_EXTRALIGHT.
TEST_F(CRVIniFileTest, Fonts) {
  LOGFONTA font{};
  font.lfHeight = 12;
  font.lfWeight = 200;
  font.lfItalic = 1;
  font.lfCharSet = 204;
  // One byte carries two settings: the low part 0x02 is the pitch and the high part 0x20 the
  // family. They are stored under separate keys and must be joined again on reading.
  font.lfPitchAndFamily = 0x22;
  std::strcpy(font.lfFaceName, "Liberation Sans");
  ASSERT_TRUE(file.WriteFont("s", "f", font));
  EXPECT_EQ(Stored("f.weight"), "FW_EXTRALIGHT");
  EXPECT_EQ(Stored("f.charset"), "RUSSIAN_CHARSET");
  EXPECT_EQ(Stored("f.pitch"), "VARIABLE_PITCH");
  EXPECT_EQ(Stored("f.family"), "FF_SWISS");
  EXPECT_EQ(Stored("f.height"), "12");
  LOGFONTA back{};
  ASSERT_TRUE(file.GetFont("s", "f", back));
  // The text on disk keeps the written 12; the sign changes only on reading. GDI takes a negative
  // height as the character height and a positive one as the cell height, so a font does not come
  // back field for field.
  EXPECT_EQ(back.lfHeight, -12) << "height reads as minus its absolute value";
  EXPECT_EQ(back.lfWeight, 200);
  EXPECT_EQ(back.lfCharSet, 204);
  EXPECT_EQ(back.lfPitchAndFamily, 0x22);
  EXPECT_STREQ(back.lfFaceName, "Liberation Sans");
  // Names match in any case, and a number is found inside other text. An unknown name or an empty
  // value leaves the field as the caller set it, here 123.
  struct Case {
    const char* stored;
    LONG weight;
  } cases[] = {{"fw_bold", 700}, {"700", 700}, {"weight -300px", -300}, {"FW_UNKNOWN", 123}, {"", 123}};
  for (const auto& c : cases) {
    file.WriteString("s", "g.weight", c.stored);
    LOGFONTA f{};
    f.lfWeight = 123;
    // Only the weight key exists under "g", yet the call succeeds; absent keys are no failure.
    EXPECT_TRUE(file.GetFont("s", "g", f));
    EXPECT_EQ(f.lfWeight, c.weight) << c.stored;
  }
  // The face name field has 32 characters including the terminator, so 40 letters are cut to 31.
  file.WriteString("s", "g.name", std::string(40, 'n').c_str());
  LOGFONTA f{};
  file.GetFont("s", "g", f);
  EXPECT_EQ(std::strlen(f.lfFaceName), 31u);
}

// Sections are listed in the order they were created, b before a. Keys need not follow the order
// of writing: y is written first but x is listed first.
TEST_F(CRVIniFileTest, SectionLists) {
  file.WriteString("b", "y", "2");
  // One pair of quotes around a value is dropped on reading, so the entry comes back as 1.
  file.WriteString("b", "x", "\"1\"");
  file.WriteString("a", "k", "v");
  CStringArray names;
  ASSERT_TRUE(file.GetSectionNames(names));
  ASSERT_EQ(names.GetSize(), 2);
  EXPECT_EQ(names[0].str(), "b");
  CStringArray keys, values;
  ASSERT_TRUE(file.GetSectionEntries("b", keys, values));
  ASSERT_EQ(keys.GetSize(), 2);
  EXPECT_EQ(keys[0].str(), "x");
  EXPECT_EQ(values[0].str(), "1");
  // Output arrays have to be empty on entry; one leftover element in the values array is enough
  // for a refusal.
  CStringArray notEmpty;
  notEmpty.Add("x");
  CStringArray moreKeys;
  EXPECT_FALSE(file.GetSectionEntries("b", moreKeys, notEmpty));
  CStringArray lines;
  lines.Add("p=1");
  // A line without an equals sign becomes a key with an empty value, not a missing key.
  lines.Add("q");
  EXPECT_TRUE(file.WriteSectionLines("c", lines));
  EXPECT_EQ(file.GetString("c", "q", "<missing>").str(), "");
  // Sections and keys are found whatever their case.
  EXPECT_TRUE(file.HasSection("C"));
  EXPECT_TRUE(file.HasKey("c", "P"));
  EXPECT_FALSE(file.HasKey("c", "r"));
  CStringArray none;
  EXPECT_FALSE(file.GetSectionLines("missing", none));
}

// The first line is valid on its own, so a writer that stored line by line would leave section "d"
// behind with p in it. The whole list has to be checked before the first write.
TEST_F(CRVIniFileTest, SectionLinesWithAnEmptyLineAreRefusedWhole) {
  CStringArray lines;
  lines.Add("p=1");
  lines.Add("");
  lines.Add("r=3");
  EXPECT_FALSE(file.WriteSectionLines("d", lines)) << "the lines after the empty one cannot be written";
  EXPECT_FALSE(file.HasSection("d")) << "nothing of a refused list is written";
}

// The rule for a handle that was never opened: getters mostly answer empty or zero and ignore the
// caller's default, and every change is refused.
TEST(CRVIniFile, ClosedHandleAnswers) {
  CRVIniFile closed;
  char buffer[8] = "keep";
  DWORD size = 4;
  RECT r{1, 1, 1, 1};
  EXPECT_FALSE(closed.IsOpen());
  EXPECT_EQ(closed.GetString("s", "k", "d").str(), "");
  EXPECT_EQ(closed.GetStringToBuffer("s", "k", "d", buffer, sizeof buffer), 0);
  // A length of 0 comes with an untouched buffer, so the caller must not take its content for an
  // answer.
  EXPECT_STREQ(buffer, "keep");
  EXPECT_EQ(closed.GetUInt("s", "k", 5), 0u);
  EXPECT_EQ(closed.GetInt("s", "k", 5), 0);
  EXPECT_EQ(closed.GetInt64("s", "k", 5), 0);
  EXPECT_EQ(closed.GetDouble("s", "k", 5), 0);
  // The exception among the number getters: the hex reader returns the default even when closed.
  EXPECT_EQ(closed.GetInt64Hex("s", "k", 5), 5);
  EXPECT_FALSE(closed.GetBinary("s", "k", buffer, &size, nullptr, 0));
  // A failed rectangle read still clears its output, unlike the string buffer above.
  EXPECT_FALSE(closed.GetRect("s", "k", r));
  EXPECT_EQ(r.left, 0);
  EXPECT_FALSE(closed.WriteString("s", "k", "v"));
  EXPECT_FALSE(closed.HasSection("s"));
  EXPECT_FALSE(closed.HasKey("s", "k"));
  EXPECT_FALSE(closed.Flush());
  EXPECT_FALSE(closed.DeleteFile());
  EXPECT_FALSE(closed.Close());
}

// Lines are the only structure the file has, so text that would read back as something else is
// refused on writing. The first value would turn into three lines: k=a, a header [evil] and x=1.
TEST(CRVIniFile, UnstorableTextIsRefused) {
  TempDir dir;
  CRVIniFile file;
  ASSERT_TRUE(file.CRVIniFileOpen(IniDriveForm(dir.file("u.ini")).c_str()));
  struct Case {
    const char* section;
    const char* key;
    const char* value;
    const char* what;
  } cases[] = {
      {"s", "k", "a\r\n[evil]\r\nx=1", "line break in a value"},
      {"s", "k\n", "v", "line break in a key"},
      {"s]x", "k", "v", "] in a section name"},
      {"s", "a=b", "v", "= in a key"},
      {"s", ";k", "v", "a key read back as a comment"},
      {"s", "[k", "v", "a key read back as a header"},
  };
  for (const auto& c : cases) EXPECT_FALSE(file.WriteString(c.section, c.key, c.value)) << c.what;
  // The refusal depends on length alone; the limit lies somewhere between the accepted 10000
  // characters and these 20000.
  EXPECT_FALSE(file.WriteString("s", "k", std::string(20000, 'x').c_str())) << "longer than a line can hold";
  EXPECT_TRUE(file.WriteString("s", "k", std::string(10000, 'x').c_str()));
  EXPECT_FALSE(file.HasSection("evil"));
  file.Close();
  CRVIniFile::FlushAll(true);
}

// A memory-only copy is never written, so its values may hold the line
// breaks of decoded texts; they read back whole.
TEST(CRVIniFile, MemoryOnlyCopiesKeepLineBreaksInValues) {
  TempDir dir;
  // The file is written with bare \n line ends, whereas a save writes \r\n. Even a save of
  // unchanged content would therefore show in the comparison at the end.
  const std::string path = IniDriveForm(dir.write("m.ini", "[s]\nk=1\n"));
  CRVIniFile memory;
  ASSERT_TRUE(memory.CRVIniFileOpen(path.c_str(), CRVIniFile::OPEN_MEMORY_ONLY));
  EXPECT_TRUE(memory.WriteString("s", "text", "a\nb"));
  EXPECT_EQ(std::string(memory.GetString("s", "text", "").GetString()), "a\nb");
  EXPECT_FALSE(memory.WriteString("s", "k\n", "v")) << "keys stay on one line";
  // The second half of "a\nb" must stay part of the value and not turn into a key named b.
  EXPECT_FALSE(memory.HasKey("s", "b"));
  memory.Close();
  CRVIniFile::FlushAll(true);
  EXPECT_EQ(TempDir::read(dir.file("m.ini")), "[s]\nk=1\n") << "the file is untouched";
}

// Deleting also closes the handle. The global flush afterwards is part of the check: a change
// still pending for this path would bring the file back.
TEST(CRVIniFile, DeleteFileReportsTheDeletion) {
  TempDir dir;
  const std::string linuxPath = dir.write("d.ini", "[s]\nk=1\n");
  CRVIniFile file;
  ASSERT_TRUE(file.CRVIniFileOpen(IniDriveForm(linuxPath).c_str()));
  EXPECT_TRUE(file.DeleteFile());
  EXPECT_FALSE(file.IsOpen());
  EXPECT_FALSE(fs::exists(linuxPath));
  CRVIniFile::FlushAll(true);
  EXPECT_FALSE(fs::exists(linuxPath)) << "the emptied content is not written back";
}

TEST(CRVIniFile, FailedSaveIsReportedAndRetried) {
  TempDir dir;
  // The file sits in a folder of its own, so removing that folder makes the save fail while the
  // temporary folder itself remains.
  fs::create_directories(dir.path() / "sub");
  const std::string linuxPath = dir.file("sub/f.ini");
  CRVIniFile file;
  ASSERT_TRUE(file.CRVIniFileOpen(IniDriveForm(linuxPath).c_str()));
  ASSERT_TRUE(file.WriteInt("s", "k", 1));
  fs::remove_all(dir.path() / "sub");
  EXPECT_FALSE(file.Flush()) << "the folder is gone";
  fs::create_directories(dir.path() / "sub");
  // No value is written between the two flushes, so success with k=1 on disk proves that the
  // failed save did not drop the change.
  EXPECT_TRUE(file.Flush()) << "the change was kept and is written now";
  EXPECT_EQ(TempDir::read(linuxPath), "[s]\r\nk=1\r\n");
  file.Close();
  CRVIniFile::FlushAll(true);
}

// Another party holds the file open without sharing it: opening and saving
// wait for it a bounded time and then fail instead of hanging the caller,
// succeed once it lets go while they wait, and a failed save keeps the change.
TEST(CRVIniFile, HeldFileIsWaitedForABoundedTime) {
  using Clock = std::chrono::steady_clock;
  TempDir dir;
  const std::string linuxPath = dir.write("held.ini", "[s]\nk=1\n");
  const std::string path = IniDriveForm(linuxPath);
  CRVIniFile::FlushAll(true);
  // A share mode of 0 makes any other open of the file fail for as long as this handle lives.
  auto hold = [&] {
    return CreateFile(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                      nullptr);
  };
  HANDLE holder = hold();
  ASSERT_NE(holder, INVALID_HANDLE_VALUE);
  CRVIniFile file;
  auto start = Clock::now();
  EXPECT_FALSE(file.CRVIniFileOpen(path.c_str())) << "a file that cannot be read does not open";
  EXPECT_LT(Clock::now() - start, std::chrono::seconds(10)) << "the wait is bounded";
  // The holder keeps the file a moment longer than an open takes and then
  // lets go, well inside the bounded wait: the open waits for it.
  constexpr auto kHeldFor = std::chrono::milliseconds(300);
  start = Clock::now();
  // The thread uses the holder variable by reference, so it has to be joined before that variable
  // is assigned again further down.
  std::thread release([&] {
    std::this_thread::sleep_for(kHeldFor);
    CloseHandle(holder);
  });
  EXPECT_TRUE(file.CRVIniFileOpen(path.c_str())) << "the holder let go during the wait";
  // The start is taken before the thread exists and the sleep lasts at least 300 ms, so an open
  // that truly waited cannot finish sooner.
  EXPECT_GE(Clock::now() - start, kHeldFor) << "the opener waited";
  release.join();
  EXPECT_EQ(file.GetInt("s", "k", 0), 1);
  ASSERT_TRUE(file.WriteInt("s", "k", 2));
  // Now the file is held during a save, not an open. The handle in use does not keep the file
  // itself locked, otherwise this second hold would fail.
  holder = hold();
  ASSERT_NE(holder, INVALID_HANDLE_VALUE);
  start = Clock::now();
  EXPECT_FALSE(file.Flush());
  EXPECT_LT(Clock::now() - start, std::chrono::seconds(10)) << "the wait is bounded";
  CloseHandle(holder);
  EXPECT_TRUE(file.Flush()) << "the change was kept";
  EXPECT_EQ(TempDir::read(linuxPath), "[s]\r\nk=2\r\n");
  file.Close();
  CRVIniFile::FlushAll(true);
}

// A save that does not fit on the disk fails and keeps the file as it was
// saved before, with no temporary beside it, and the change waits for the
// next save, which succeeds once there is room.
TEST(CRVIniFile, ASaveOnAFullDiskKeepsTheOldFileAndTheChange) {
  TempDir dir;
  const std::string folder = dir.file("small");
  fs::create_directory(folder);
  // The steps report by exit code instead of gtest assertions. Codes 1 and 2 mean the preparation
  // failed; 3 to 6 are explained in the message at the end.
  const int code = lumira::test::ExitCodeOnSmallDisk(folder, 256 << 10, [&] {
    const std::string linuxPath = folder + "/full.ini";
    CRVIniFile file;
    if (!file.CRVIniFileOpen(IniDriveForm(linuxPath).c_str()) || !file.WriteString("s", "k", "old") || !file.Flush())
      return 1;
    const std::string before = TempDir::read(linuxPath);
    // 4096 bytes stay free, while 200 keys of about 208 bytes each need some 41 KB. That cannot
    // fit now but does fit on the 256 KB disk once the filler is gone.
    if (!lumira::test::FillDiskLeaving(folder, 4096)) return lumira::test::kCannotArrange;
    const std::string value(200, 'x');
    for (int key = 0; key < 200; ++key)
      if (!file.WriteString("s", ("big" + std::to_string(key)).c_str(), value.c_str())) return 2;
    if (file.Flush()) return 3;
    if (TempDir::read(linuxPath) != before) return 4;
    // The filler goes before the folder is listed, because the loop accepts no name except
    // full.ini, and before the retry, which needs the room.
    fs::remove(folder + "/filler");
    for (const auto& entry : fs::directory_iterator(folder))
      if (entry.path().filename() != "full.ini") return 5;
    // big199 was the last key written, so finding it shows that the change was kept to its end.
    if (!file.Flush() || TempDir::read(linuxPath).find("big199=xxx") == std::string::npos) return 6;
    file.Close();
    CRVIniFile::FlushAll(true);
    return 0;
  });
  if (code == lumira::test::kCannotArrange) GTEST_SKIP() << "no small file system can be mounted here";
  EXPECT_EQ(code, 0) << "3: the save did not fail, 4: the old file changed, 5: a temporary stayed, 6: the change "
                        "was not kept";
}

// Eight threads, each with its own handle on one path, write 200 keys each. The key holds the
// thread number, as in k3_150, so no two threads write the same key and all 1600 must survive.
TEST(CRVIniFile, ManyThreadsOnOneFile) {
  TempDir dir;
  const std::string path = IniDriveForm(dir.file("t.ini"));
  constexpr int kThreads = 8, kKeys = 200;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&, t] {
      CRVIniFile file;
      // A thread that cannot open the file just ends; its missing keys then fail the final check.
      if (!file.CRVIniFileOpen(path.c_str())) return;
      for (int k = 0; k < kKeys; ++k) {
        const std::string key = "k" + std::to_string(t) + "_" + std::to_string(k);
        file.WriteInt("s", key.c_str(), k);
        file.GetInt("s", key.c_str(), -1);
        // Saves at k = 0, 50, 100 and 150, while other threads may be writing to the same file.
        if (k % 50 == 0) file.Flush();
      }
    });
  for (auto& t : threads) t.join();
  CRVIniFile::FlushAll(true);
  CRVIniFile file;
  ASSERT_TRUE(file.CRVIniFileOpen(path.c_str()));
  for (int t = 0; t < kThreads; ++t)
    for (int k = 0; k < kKeys; ++k)
      EXPECT_EQ(file.GetInt("s", ("k" + std::to_string(t) + "_" + std::to_string(k)).c_str(), -1), k);
  file.Close();
  CRVIniFile::FlushAll(true);
}

}  // namespace
