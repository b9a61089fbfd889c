/*
 * Checks the reader that walks a RIFF variant with 8-character ids and 64-bit sizes. Builders put
 * together whole files in memory, a fixture writes them to disk and opens them, and the tests step
 * through the chunks by calling the reader again with the same parent until it returns false. The
 * first test compares positions and sizes of a complete file; the second takes cut files and sizes
 * that would wrap the position or keep the walk from ending.
 */
#include "files/riff/Riff64Chunk.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/base/LittleEndian.h"
#include "platform/files/Files.h"
#include "tests/support/TempDir.h"

namespace {

using Bytes = std::vector<uint8_t>;

void Id(Bytes& out, const char* id) { out.insert(out.end(), id, id + 8); }

// The header takes 16 bytes: the id and a 64-bit little-endian size. Unlike in plain RIFF there is
// no padding, so after 3 bytes of data the next chunk follows at once.
Bytes ChunkBytes(const char* id, const Bytes& data) {
  Bytes out;
  Id(out, id);
  le::Put(out, static_cast<uint64_t>(data.size()));
  out.insert(out.end(), data.begin(), data.end());
  return out;
}

// The size counts the children only. The form type comes after it as part of a 24-byte header, so
// an empty container has size 0 and still takes up 24 bytes.
Bytes Container(const char* id, const char* form, const std::vector<Bytes>& children) {
  Bytes body;
  for (const Bytes& child : children) body.insert(body.end(), child.begin(), child.end());
  Bytes out;
  Id(out, id);
  le::Put(out, static_cast<uint64_t>(body.size()));
  Id(out, form);
  out.insert(out.end(), body.begin(), body.end());
  return out;
}

// Owns a temporary file with the given bytes and an open read handle on it. The handle's file
// position is shared by the chunk reader and ReadHere.
class RiffFile {
 public:
  explicit RiffFile(const Bytes& bytes) {
    const std::string linux = dir.file("video.rvv");
    // The stream is a temporary that closes at the end of this statement, so all bytes are in the
    // file before it is opened below.
    std::ofstream(linux, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                  static_cast<std::streamsize>(bytes.size()));
    handle = CreateFileA(platform::ToDrivePath(linux).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                         OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  }
  ~RiffFile() {
    // Closed here, before the folder member removes the file.
    if (handle != INVALID_HANDLE_VALUE) CloseHandle(handle);
  }
  // Reads from wherever the last call left the handle and moves it on. The result shrinks to the
  // bytes really read.
  Bytes ReadHere(DWORD count) {
    Bytes out(count);
    DWORD read = 0;
    ReadFile(handle, out.data(), count, &read, nullptr);
    out.resize(read);
    return out;
  }

  lumira::test::TempDir dir;
  HANDLE handle = INVALID_HANDLE_VALUE;
};

// The id has no terminator, so its length must be given.
std::string IdOf(const TRiff64Chunk& chunk) { return std::string(chunk.id, 8); }

TEST(Riff64Chunk, WalksAVideoFileChunkByChunk) {
  const Bytes header(64, 0x11);
  const Bytes frame(10, 0x22);
  const Bytes audio(3, 0x33);
  const Bytes file = Container("RVRIFF64", "RVJVID64",
                               {ChunkBytes("RVJVHD64", header),
                                Container("RVLIST64", "RVJVFL64", {ChunkBytes("RVJVVF64", frame), ChunkBytes("RVJVAF64", audio)}),
                                ChunkBytes("RVJVFT64", {})});
  RiffFile riff(file);
  ASSERT_NE(riff.handle, INVALID_HANDLE_VALUE);

  TRiff64Chunk root;
  // Without a parent the chunk at the start of the file is read.
  ASSERT_TRUE(ReadRiff64Chunk(riff.handle, root, nullptr));
  EXPECT_EQ(IdOf(root), "RVRIFF64");
  EXPECT_EQ(std::string(root.formType, 8), "RVJVID64");
  EXPECT_EQ(root.dataSize, file.size() - 24);
  EXPECT_EQ(GetRiff64HeaderSize(root), 24u);

  struct Expected {
    const char* id;
    UINT64 position;
    UINT64 size;
  };
  // header at 24 (16 + 64 bytes), list at 104 (24 + 16+10 + 16+3), trailer at 173.
  const Expected top[] = {{"RVJVHD64", 24, 64}, {"RVLIST64", 104, 45}, {"RVJVFT64", 173, 0}};
  TRiff64Chunk child;
  TRiff64Chunk list;
  for (const Expected& e : top) {
    ASSERT_TRUE(ReadRiff64Chunk(riff.handle, child, &root)) << e.id;
    EXPECT_EQ(IdOf(child), e.id);
    EXPECT_EQ(child.position, e.position) << e.id;
    EXPECT_EQ(child.dataSize, e.size) << e.id;
    if (IdOf(child) == "RVJVHD64") {
      // This moves the file position by 4, yet the next child is still expected at 104. The walk
      // must not depend on where the last read stopped.
      EXPECT_EQ(riff.ReadHere(4), Bytes(4, 0x11)) << "positioned at the data";
    }
    // Copied because the next turn overwrites child with the trailer; the list's own children are
    // walked from this copy later.
    if (IdOf(child) == "RVLIST64") list = child;
  }
  EXPECT_FALSE(ReadRiff64Chunk(riff.handle, child, &root)) << "no child after the last";

  // The first child follows the list's 24-byte header, 104 + 24 = 128. The second follows 16 + 10
  // bytes later, at 154.
  const Expected inner[] = {{"RVJVVF64", 128, 10}, {"RVJVAF64", 154, 3}};
  TRiff64Chunk item;
  for (const Expected& e : inner) {
    ASSERT_TRUE(ReadRiff64Chunk(riff.handle, item, &list)) << e.id;
    EXPECT_EQ(IdOf(item), e.id);
    EXPECT_EQ(item.position, e.position);
    EXPECT_EQ(item.dataSize, e.size);
  }
  // The last successful call left the handle at the data of the audio chunk. This must come before
  // the next call, which may move it.
  EXPECT_EQ(riff.ReadHere(3), audio);
  EXPECT_FALSE(ReadRiff64Chunk(riff.handle, item, &list));
}

TEST(Riff64Chunk, EdgeCases) {
  {
    // One byte less than the 16 of a plain header.
    RiffFile shortFile(Bytes(15, 0));
    TRiff64Chunk chunk;
    EXPECT_FALSE(ReadRiff64Chunk(shortFile.handle, chunk, nullptr)) << "shorter than a header";
  }
  {
    Bytes truncated = Container("RVRIFF64", "RVJVID64", {});
    // Keeps the id, the size and half of the form type.
    truncated.resize(20);
    RiffFile shortFile(truncated);
    TRiff64Chunk chunk;
    EXPECT_FALSE(ReadRiff64Chunk(shortFile.handle, chunk, nullptr)) << "container without its form type";
  }
  {
    // A plain chunk of 100 bytes at 24 is followed by its sibling at 140.
    const Bytes file = Container("RVRIFF64", "RVJVID64", {ChunkBytes("RVJVHD64", Bytes(100, 1)), ChunkBytes("RVJVFT64", Bytes(8, 2))});
    RiffFile riff(file);
    TRiff64Chunk root, child;
    ASSERT_TRUE(ReadRiff64Chunk(riff.handle, root, nullptr));
    ASSERT_TRUE(ReadRiff64Chunk(riff.handle, child, &root));
    ASSERT_TRUE(ReadRiff64Chunk(riff.handle, child, &root));
    EXPECT_EQ(child.position, 140u);
    // The reader fills formType for plain chunks as well, with the eight bytes behind the header.
    // Here those are the whole data of the second chunk.
    EXPECT_EQ(std::string(child.formType, 8), std::string(8, '\2')) << "plain chunk: first data bytes";
  }
  {
    // The first child is read without a test against the container's end.
    Bytes file = Container("RVRIFF64", "RVJVID64", {});
    const Bytes behind = ChunkBytes("RVJVFT64", Bytes(8, 3));
    file.insert(file.end(), behind.begin(), behind.end());
    RiffFile riff(file);
    TRiff64Chunk root, child;
    ASSERT_TRUE(ReadRiff64Chunk(riff.handle, root, nullptr));
    ASSERT_TRUE(ReadRiff64Chunk(riff.handle, child, &root));
    EXPECT_EQ(IdOf(child), "RVJVFT64");
    // The container has size 0 and ends at 24. The step to a further child is tested against that
    // end and fails.
    EXPECT_FALSE(ReadRiff64Chunk(riff.handle, child, &root));
  }
  {
    // A size that would wrap the 64-bit position ends the walk.
    Bytes file = Container("RVRIFF64", "RVJVID64", {ChunkBytes("RVJVHD64", Bytes(8, 0))});
    // The child starts at 24 and its size follows the 8-byte id. With all bits set, 24 + 16 + size
    // wraps round to 39, which lies inside the file and could pass for a valid position.
    for (int i = 0; i < 8; ++i) file[24 + 8 + i] = 0xFF;
    RiffFile riff(file);
    TRiff64Chunk root, child;
    ASSERT_TRUE(ReadRiff64Chunk(riff.handle, root, nullptr));
    // The first child is still delivered; its size matters only for the step to the next one.
    ASSERT_TRUE(ReadRiff64Chunk(riff.handle, child, &root));
    EXPECT_FALSE(ReadRiff64Chunk(riff.handle, child, &root));
  }
  {
    // A size that wraps the sum exactly round to the chunk itself would
    // hand out the same chunk for ever.
    Bytes file = Container("RVRIFF64", "RVJVID64", {ChunkBytes("RVJVHD64", Bytes(8, 0))});
    // This is 2^64 - 16. Added to the 16-byte header it makes exactly 2^64, which is 0 in 64 bits,
    // so the next position would be 24 again.
    const uint64_t wrapping = ~uint64_t{0} - 15;
    // Stores the value with its lowest byte first, as the size field has it.
    for (int i = 0; i < 8; ++i) file[24 + 8 + i] = static_cast<uint8_t>(wrapping >> (8 * i));
    RiffFile riff(file);
    TRiff64Chunk root, child;
    ASSERT_TRUE(ReadRiff64Chunk(riff.handle, root, nullptr));
    ASSERT_TRUE(ReadRiff64Chunk(riff.handle, child, &root));
    EXPECT_FALSE(ReadRiff64Chunk(riff.handle, child, &root));
  }
}

}  // namespace
