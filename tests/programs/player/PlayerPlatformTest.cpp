/*
 * Exercises the player's low-level helpers: page-rounded memory blocks and the arrays kept in
 * them, text conversion, random numbers, folder listing, pair lookup and file reading. A call that
 * may move a block returns the new pointer or takes the pointer's address, so the tests carry on
 * with the updated pointer. Blocks handed out by a helper are the caller's to release, through
 * BlockPtr or BlockFree. Files are made in a TempDir and reach the helpers as drive paths from
 * ToDrivePath.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/files/FileApi.h"
#include "platform/files/PathConversion.h"
#include "platform/base/WinError.h"
#include "programs/player/BlockArray.h"
#include "programs/player/PlayerFiles.h"
#include "programs/player/MemoryBlock.h"
#include "programs/player/PlayerSystem.h"
#include "programs/player/PlayerText.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"

namespace {

// Capacity is the size plus 16 bytes, rounded up to 4096: 4080 + 16 fills one page, 4081 needs a
// second, and 20000 + 16 needs five, 20480.
TEST(MemoryBlockTest, CapacityRoundsToPagesAndGrowthKeepsThePlace) {
  BlockPtr small(BlockAlloc(4080));
  BlockPtr large(BlockAlloc(4081));
  EXPECT_EQ(BlockCapacity(small.get()), 4096u);
  EXPECT_EQ(BlockCapacity(large.get()), 8192u);
  BYTE* block = BlockAlloc(100);
  BYTE* same = BlockResize(block, 3000);
  EXPECT_EQ(same, block) << "still inside the first page";
  EXPECT_EQ(BlockSize(same), 3000);
  BYTE* grown = BlockResize(same, 20000);
  ASSERT_NE(grown, nullptr);
  EXPECT_EQ(BlockCapacity(grown), 20480u);
  // 0xFFFFFFF0 + 16 is exactly 2^32, which is 0 in 32 bits. Since grown keeps its old block on
  // refusal, the result must not be assigned over it.
  EXPECT_EQ(BlockResize(grown, 0xFFFFFFF0u), nullptr) << "a size that would wrap is refused";
  EXPECT_EQ(BlockSize(grown), 20000) << "and the block stays as it was";
  EXPECT_EQ(BlockInsert(&grown, -1, nullptr, 0xFFFFFF00u), kBlockBadArgument);
  EXPECT_EQ(BlockInsert(&grown, 20001, "x", 1), kBlockBadArgument);
  ASSERT_EQ(BlockInsert(&grown, 0, "ab", 2), 0u);
  BYTE* removed = nullptr;
  ASSERT_EQ(BlockRemove(&grown, 0, 2, &removed), 0u);
  EXPECT_EQ(std::memcmp(removed, "ab", 2), 0);
  BlockFree(removed);
  BlockFree(grown);
  // -1 tells a missing block from an empty one, whose size is 0.
  EXPECT_EQ(BlockSize(nullptr), -1);
}

TEST(BlockArrayTest, FindReplaceAndRemoveByKey) {
  const DWORD items[] = {1, 10, 2, 20, 1, 30};  // key, value pairs
  BYTE* array = BlockDuplicate(items, 0, sizeof items);
  // The answer is a byte offset, not an index: key 2 is in the second 8-byte item.
  EXPECT_EQ(ArrayFind(array, 8, 0, 2), 8);
  EXPECT_EQ(ArrayFind(array, 8, 0, 9), kArrayNotFound);
  // One item changes, which leaves key 1 in all three, so the removal below empties the array. An
  // empty block still has to be freed.
  EXPECT_EQ(ArrayReplaceKey(array, 8, 0, 2, 1), 1u);
  array = ArrayRemoveKey(array, 8, 0, 1);
  EXPECT_EQ(BlockSize(array), 0);
  BlockFree(array);
}

TEST(PlayerTextTest, Base64LinesOfEightyCharactersWithCrLf) {
  lumira::test::TempDir dir;
  // Sixty bytes fill one 80-character line: 61 bytes spill four characters onto a second line, and
  // 200 make 268 characters on four lines.
  for (DWORD count : {1u, 3u, 61u, 200u}) {
    SCOPED_TRACE(count);
    std::string bytes;
    for (DWORD i = 0; i < count; ++i) bytes += static_cast<char>(i * 37 + 11);
    BYTE* text = nullptr;
    ASSERT_EQ(Base64Encode(reinterpret_cast<const BYTE*>(bytes.data()), count, &text), 0u);
    BlockPtr owner(text);
    const std::string ours(reinterpret_cast<char*>(text));
    std::string theirs = lumira::test::RunProgram({"base64", "-w", "80", dir.write("in", bytes)});
    // The tool ends its last line with a newline, which the player's text lacks after a partial
    // line.
    if (!theirs.empty() && theirs.back() == '\n') theirs.pop_back();
    std::string crlf;
    for (char c : theirs) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    if (count % 60 == 0) crlf += "\r\n";
    EXPECT_EQ(ours, crlf);
  }
  BYTE* none = nullptr;
  EXPECT_NE(Base64Encode(reinterpret_cast<const BYTE*>("x"), 0, &none), 0u) << "an empty input fails";
}

TEST(PlayerTextTest, CharsetsMapToTheirCodePages) {
  UINT codePage = 0;
  ASSERT_EQ(CharsetToCodePage(204, &codePage), S_OK);
  EXPECT_EQ(codePage, 1251u);
  EXPECT_EQ(CharsetToCodePage(100, &codePage), E_FAIL);
  char out[16];
  ASSERT_EQ(Utf8ToCharset("\xD0\x96", out, sizeof out, 204), 0u);
  EXPECT_EQ(static_cast<unsigned char>(out[0]), 0xC6) << "Zhe in Windows-1251";
  ASSERT_EQ(Utf8ToCharset("\xC5\x81", out, sizeof out, 238), 0u);
  EXPECT_EQ(static_cast<unsigned char>(out[0]), 0xA3) << "L with stroke in Windows-1250";
  ASSERT_EQ(Utf8ToCharset("\xE3\x81\x82", out, sizeof out, 128), 0u);
  EXPECT_EQ(std::string(out), "\x82\xA0") << "hiragana a in code page 932";
  // 0x82 is a lead byte and takes 0xA0 with it, so four bytes count as three characters.
  EXPECT_EQ(CountDbcsChars("a\x82\xA0z"), 3u);
}

TEST(PlayerSystemTest, RandomFoldersAndPairs) {
  SeedRandom(12345);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(RandomBelow(1), 0u);
  // Seed 1 makes the first value the multiplier 16807 itself, and the large limit leaves it whole.
  SeedRandom(1);
  EXPECT_EQ(RandomBelow(0x7FFFFFFF), 16807u);

  lumira::test::TempDir dir;
  dir.write("a.txt", "a");
  // Listing a folder must leave the process's current directory as it was, hence the comparison
  // with after.
  char before[MAX_PATH] = {};
  GetCurrentDirectory(MAX_PATH, before);
  const std::string folder = platform::ToDrivePath(dir.path().string());
  EXPECT_EQ(EnumFiles(folder.c_str(), "*.gvp", [](const char*, void*) { return 1; }, nullptr), 0);
  int seen = 0;
  EXPECT_EQ(EnumFiles(
                folder.c_str(), "*.txt",
                [](const char*, void* context) {
                  ++*static_cast<int*>(context);
                  return 1;
                },
                &seen),
            1);
  EXPECT_EQ(seen, 1);
  char after[MAX_PATH] = {};
  GetCurrentDirectory(MAX_PATH, after);
  EXPECT_STREQ(after, before);

  // No count is passed, so the zero pair ends the list.
  const KeyValuePair pairs[] = {{5, 50}, {6, 60}, {0, 0}};
  EXPECT_EQ(LookupPairValue(6, pairs), 60);
  EXPECT_EQ(LookupPairValue(7, pairs), 50) << "absent: the first pair's value";
  LONG value = 0;
  EXPECT_EQ(LookupPairOut(7, pairs, &value), 0);
  WCHAR text[8];
  // The size is in bytes: eight WCHARs hold seven characters and the closing zero.
  EXPECT_EQ(LoadOwnString(nullptr, 20263, text, sizeof text), 7) << "cut to the buffer";
  EXPECT_EQ(text[7], 0);
  EXPECT_EQ(LoadOwnString(nullptr, 1, text, sizeof text), 0);
}

}  // namespace

namespace {

TEST(PlayerFilesTest, WholeFilesAndRefusals) {
  lumira::test::TempDir dir;
  const std::string good = platform::ToDrivePath(dir.write("good.bin", "abcdef"));
  const std::string empty = platform::ToDrivePath(dir.write("empty.bin", ""));
  BYTE* block = nullptr;
  DWORD size = 0;
  ASSERT_EQ(ReadWholeFile(good.c_str(), &block, &size), 0u);
  EXPECT_EQ(size, 6u);
  EXPECT_EQ(std::memcmp(block, "abcdef", 6), 0);
  BlockFree(block);
  // block still holds the freed address here, so the null check below shows that a failed read
  // clears it.
  EXPECT_NE(ReadWholeFile(empty.c_str(), &block, &size), 0u);
  EXPECT_EQ(block, nullptr);
  EXPECT_NE(ReadWholeFile(platform::ToDrivePath(dir.file("missing.bin")).c_str(), &block, &size), 0u);
  HANDLE file = nullptr;
  EXPECT_EQ(FileOpen(good.c_str(), 9, &file), kFileInvalidArgument);
  EXPECT_EQ(FileOpen(nullptr, kFileRead, &file), kFileInvalidArgument);
  ASSERT_EQ(FileOpen(good.c_str(), kFileRead, &file), 0u);
  // Preset to 7 so that the 0 below proves the call wrote it.
  DWORD done = 7;
  EXPECT_EQ(FileRead(file, nullptr, 0, &done), 0u) << "a count of 0 touches nothing";
  EXPECT_EQ(done, 0u);
  char bytes[4];
  // Only two of the six bytes lie beyond offset 4.
  EXPECT_EQ(FileReadAt(file, 4, bytes, 4), static_cast<DWORD>(ERROR_HANDLE_EOF)) << "a short read";
  EXPECT_EQ(FileClose(&file), 0u);
  EXPECT_EQ(FileClose(&file), 0u) << "a cleared handle closes again";
}

// Removing 2 during its own visit slides 3 into its place, and the walk must still visit 3. The
// walk and the callback share the address of the array pointer, so both see the array that
// ArrayRemoveKey returns.
TEST(BlockArrayTest, LiveWalkSurvivesRemovalUnderIt) {
  const DWORD items[] = {1, 2, 3, 4};
  BYTE* array = BlockDuplicate(items, 0, sizeof items);
  struct Walk {
    BYTE** array;
    std::vector<DWORD> seen;
  } walk{&array, {}};
  const DWORD answered = ArrayForEachLive(
      &array, 4, 0,
      [](BYTE* field, DWORD, void* context) {
        auto& w = *static_cast<Walk*>(context);
        DWORD key = 0;
        std::memcpy(&key, field, 4);
        w.seen.push_back(key);
        if (key == 2) *w.array = ArrayRemoveKey(*w.array, 4, 0, 2);
        return 1;
      },
      &walk);
  EXPECT_EQ(walk.seen, (std::vector<DWORD>{1, 2, 3, 4}));
  EXPECT_EQ(answered, 4u);
  BlockFree(array);
}

}  // namespace
