/*
 * Builds blocks of dropped file names and reads them back, then does the same through a global
 * memory handle. Good blocks come from MakeDropFilesBlock, while the refused ones are put together
 * byte by byte, so the reader is also tested on layouts the builder did not make. The last test
 * takes the path of a window that gets a drop: a handle goes in, and a count, lengths and cut
 * names come out.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/kernel/GlobalMemory.h"
#include "platform/user/DropFiles.h"

namespace {

using lumira::user::MakeDropFilesBlock;
using lumira::user::ReadDropFileNames;

std::vector<BYTE> Bytes(std::initializer_list<int> values) { return std::vector<BYTE>(values.begin(), values.end()); }

TEST(DropFiles, NamesComeBackInOrderInBothWidths) {
  const std::vector<std::string> names = {"C:\\tmp\\a.jpg", "D:\\Fotos\\Über.png", "C:\\b c.mp3"};
  for (bool wide : {false, true}) {
    const std::vector<BYTE> block = MakeDropFilesBlock(names, POINT{7, -3}, wide);
    std::vector<std::string> read;
    POINT point{};
    ASSERT_TRUE(ReadDropFileNames(block.data(), block.size(), read, &point)) << wide;
    EXPECT_EQ(read, names);
    EXPECT_EQ(point.x, 7);
    EXPECT_EQ(point.y, -3);
  }
}

TEST(DropFiles, ForgedBlocksAreRefused) {
  // A header of 20 bytes: names at `offset`, wide flag `wide`.
  auto header = [](uint32_t offset, bool wide) {
    std::vector<BYTE> h(20, 0);
    // Bytes 4 to 15 stay zero, and the wide flag starts at byte 16. Only its low byte is set,
    // which is enough for a non-zero value.
    std::memcpy(h.data(), &offset, 4);
    h[16] = wide ? 1 : 0;
    return h;
  };
  auto with = [](std::vector<BYTE> head, std::vector<BYTE> tail) {
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
  };
  const struct {
    const char* what;
    std::vector<BYTE> block;
  } cases[] = {
      {"shorter than the header", Bytes({20, 0, 0, 0})},
      {"names past the end", with(header(4000, false), Bytes({'a', 0, 0}))},
      {"names inside the header", with(header(8, false), Bytes({'a', 0, 0}))},
      {"a name without its zero", with(header(20, false), Bytes({'a', 'b'}))},
      {"a list without its end", with(header(20, false), Bytes({'a', 0}))},
      {"a wide name cut in half", with(header(20, true), Bytes({'a', 0, 'b'}))},
      {"a wide list without its end", with(header(20, true), Bytes({'a', 0, 0, 0}))},
  };
  for (const auto& c : cases) {
    // Starts with an entry, so the check below proves that a refusal empties the list and does not
    // merely leave it untouched.
    std::vector<std::string> names = {"left over"};
    EXPECT_FALSE(ReadDropFileNames(c.block.data(), c.block.size(), names)) << c.what;
    EXPECT_TRUE(names.empty()) << c.what;
  }
}

TEST(DropFiles, DragQueryFileCountsAndCopiesFromAGlobalBlock) {
  const std::vector<BYTE> bytes = MakeDropFilesBlock({"C:\\one.jpg", "C:\\two.jpg"}, POINT{}, true);
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
  // The block is moveable, so its handle has to be locked to get an address to copy to.
  std::memcpy(GlobalLock(block), bytes.data(), bytes.size());
  GlobalUnlock(block);
  EXPECT_EQ(DragQueryFile(block, 0xFFFFFFFFu, nullptr, 0), 2u);
  // Without a buffer the length comes back, not counting the zero: "C:\two.jpg" has 10 characters.
  EXPECT_EQ(DragQueryFile(block, 1, nullptr, 0), 10u);
  char name[6];
  // Six bytes hold five characters and the zero, and the result counts the five.
  EXPECT_EQ(DragQueryFile(block, 1, name, sizeof name), 5u);
  EXPECT_STREQ(name, "C:\\tw") << "cut to the buffer";
  EXPECT_EQ(DragQueryFile(block, 2, name, sizeof name), 0u);
  GlobalFree(block);
}

}  // namespace
