/*
 * Checks the list of named meta frames, the "META" chunk it is written to and parsed from, and the
 * map of feature objects that travels in such frames. A small helper builds lists of one-byte
 * frames, and results are mostly compared as the comma-separated names left in a list.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "libs/lentix/CFeatObjMap.h"
#include "libs/lentix/CFeatureObject.h"
#include "libs/lentix/CMetaVec.h"
#include "libs/lentix/FeatureObjException.h"
#include "tests/libs/lentix/FrameNames.h"

namespace {

using lentix::test::FrameNames;

CMetaVec Frames(const std::vector<std::string>& names) {
  CMetaVec frames;
  for (const std::string& name : names) {
    // The call returns the new frame's data for the caller to fill. It returns null for a refused
    // name, so the names given here must have a usable length.
    frames.addNew(static_cast<uint32_t>(name.size()), name.data(), 1)[0] = 'x';
  }
  return frames;
}

TEST(MetaFrames, ListOperations) {
  EXPECT_STREQ(CMetaVec::TagName(12), "FeatObj");
  EXPECT_STREQ(CMetaVec::TagName(17), "XMLObj");
  EXPECT_STREQ(CMetaVec::TagName(18), "_inv_tag_");

  CMetaVec frames = Frames({"a", "b", "a", "c"});
  const std::string longName(300, 'n');
  // A chunk holds the name length in one byte, so 300 would not fit; an empty name is refused as
  // well.
  EXPECT_EQ(frames.addNew(300, longName.data(), 1), nullptr);
  EXPECT_EQ(frames.addNew(0, "", 1), nullptr);
  // The search starts at index 1 and so passes over the "a" at index 0.
  EXPECT_EQ(frames.find("a", 1, 1), 2);
  EXPECT_EQ(frames.removeAllNamed("a", 1), 2u);
  EXPECT_EQ(FrameNames(frames), "b,c");
  const unsigned char* data = nullptr;
  // An index outside the list is answered with 0, here and in the remove below, not with an
  // exception.
  EXPECT_EQ(frames.dataByIndex(5, &data), 0u);
  EXPECT_EQ(frames.remove(-1), 0);

  // Text frames end in a zero byte beyond their data.
  SMetaFrame text(3, 5, "VER", "V01ab");
  EXPECT_EQ(text.dataLength(), 5u);
  EXPECT_STREQ(reinterpret_cast<const char*>(text.data()), "V01ab");
  EXPECT_EQ(SMetaFrame().dataLength(), 0u);
  // Even an empty frame has a readable zero byte, so its data can be used as an empty string.
  EXPECT_EQ(SMetaFrame().data()[0], 0);

  CMetaVec mixed = Frames({"FeatObj", "TIME", "FeatObj"});
  // Source and target are the same list. The two "FeatObj" frames, type 12, are dropped and the
  // one copied frame replaces the old content instead of following it.
  EXPECT_EQ(mixed.copyExcept(mixed, 12), 1u);
  EXPECT_EQ(FrameNames(mixed), "TIME");
}

TEST(MetaFrames, ChunksAreParsedWithinTheirBytes) {
  CMetaVec frames = Frames({"TIME", "Tuid"});
  std::vector<unsigned char> chunk(frames.chunkSize());
  ASSERT_EQ(frames.writeChunk(chunk.data()), chunk.size());
  CMetaVec back;
  EXPECT_EQ(back.parseChunk(chunk.data(), chunk.size()), chunk.size());
  EXPECT_EQ(FrameNames(back), "TIME,Tuid");

  // Offsets into the chunk: 0 "META", 5 the first name's length, 6 the name "TIME", 10 the data
  // length. A bad first frame ends the parse after 5 bytes, whereas a wrong "META" consumes
  // nothing.
  struct Case {
    const char* what;
    std::size_t at;
    unsigned char value;
    std::size_t consumed;
  } damaged[] = {
      {"name length 0", 5, 0, 5},
      {"name past the end", 5, 200, 5},
      {"data past the end", 10, 100, 5},
      {"not META", 0, 'X', 0},
  };
  for (const Case& c : damaged) {
    std::vector<unsigned char> bytes = chunk;
    bytes[c.at] = c.value;
    CMetaVec parsed;
    EXPECT_EQ(parsed.parseChunk(bytes.data(), bytes.size()), c.consumed) << c.what;
  }
}

TEST(FeatureObjectMap, FramesCarryTheObjectsByName) {
  CFeatObjMap map;
  EXPECT_THROW(map.add(nullptr), FeatureObjException);
  auto first = std::make_unique<CFeatureObject<unsigned char>>("same", 0);
  first->matrix().setSize(1, 1);
  map.add(std::move(first));
  // Same name, other element type and width: the later object replaces the earlier one, and the
  // width 2 shows below which of them was written.
  auto second = std::make_unique<CFeatureObject<unsigned int>>("same", 0);
  second->matrix().setSize(1, 2);
  map.add(std::move(second));
  EXPECT_EQ(map.objectCount(), 1u);
  EXPECT_EQ(map.find("same")->getElementType(), "uint");

  CMetaVec frames;
  EXPECT_EQ(map.writeFrames(frames), 1u);
  CFeatObjMap back;
  // Null reads the objects without asking for a particular name; a name that is not in the frames
  // throws.
  back.readFrames(frames, nullptr);
  EXPECT_EQ(back.find("same")->getMatrixView().cols, 2u);

  const std::string sfm = "SFM";
  // Stays empty if nothing is thrown, so the comparison below fails in that case too.
  std::string message;
  try {
    CFeatObjMap none;
    none.readFrames(frames, &sfm);
  } catch (const FeatureObjException& error) {
    message = error.what();
  }
  EXPECT_EQ(message, "CFeatureObject: feature SFM not found in stream");
}

}  // namespace
