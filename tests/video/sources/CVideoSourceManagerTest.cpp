// The engine's video sources over real clips: ids that are never reused,
// the slot prepared from the file, frames by number, and a read error that
// silences a source for good.
#include "video/sources/CVideoSourceManager.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "files/manager/CTavikQZ.h"
#include "files/model/CFileInfo.h"
#include "platform/files/PathConversion.h"
#include "platform/gdi/GdiTypes.h"
#include "tests/support/Prerequisite.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"
#include "video/files/RegisterVideoFiles.h"
#include "video/sources/CVideoSource.h"

namespace {

using lumira::test::RunProgram;
using lumira::test::TempDir;

#define REQUIRE_FFMPEG() LUMIRA_REQUIRE_TOOL(lumira::test::HaveProgram("ffmpeg"), "ffmpeg")

class VideoSourceManagerTest : public testing::Test {
 protected:
  // Has to come before any clip is described or opened, since the file readers are registered
  // here.
  void SetUp() override { RegisterVideoFiles(); }

  // A 4 s MJPEG clip of 64 × 48 at 25 fps; its record.
  bool MakeRecord(const std::string& name, CFileInfo& record) {
    // Starts at -1 so that a run that never reports an exit code counts as failed. The record is
    // read only after ffmpeg ended with 0.
    int status = -1;
    RunProgram({"ffmpeg", "-v", "error", "-f", "lavfi", "-i", "testsrc=size=64x48:rate=25:duration=4", "-c:v",
                "mjpeg", dir.file(name)},
               &status);
    return status == 0 && Describe(name, record);
  }
  // Fills the record from a file already in `dir`. The path is first turned into the drive form
  // the file code works with, and only a result of exactly 1 counts as success.
  bool Describe(const std::string& name, CFileInfo& record) {
    const std::string path = platform::ToDrivePath(dir.file(name));
    return GetTavikQZ()->GetFileInfo(path.c_str(), &record, FALSE, nullptr, FALSE, FALSE) == 1;
  }

  TempDir dir;
};

TEST_F(VideoSourceManagerTest, SourcesPrepareTheSlotAndIdsAreNeverReused) {
  REQUIRE_FFMPEG();
  CFileInfo record;
  ASSERT_TRUE(MakeRecord("clip.avi", record));
  CVideoSourceManager manager;
  VideoSlot slot;
  ASSERT_TRUE(manager.AddSource(&record, slot));
  EXPECT_EQ(slot.sourceId, 1);
  EXPECT_FLOAT_EQ(slot.frameRate, 25.0f);
  EXPECT_EQ(slot.firstFrame, 0);
  // 4 s at 25 fps make 100 frames, numbered 0 to 99. The play range ends one frame earlier, at 98,
  // and the last sub range gets that same end.
  EXPECT_EQ(slot.lastFrame, 99);
  EXPECT_EQ(slot.playStart, 0);
  EXPECT_EQ(slot.playEnd, 98);
  EXPECT_EQ(slot.subEnd[7], 98);
  EXPECT_EQ(slot.width, 64);
  EXPECT_EQ(slot.height, 48);
  VideoFormatInfo format;
  ASSERT_TRUE(manager.GetSourceFormat(slot, format));
  EXPECT_EQ(format.frameCount, 100u);

  const BYTE* frame = manager.GetSourceFrame(1, 10);
  ASSERT_NE(frame, nullptr);
  const auto* header = reinterpret_cast<const BITMAPINFOHEADER*>(frame);
  EXPECT_EQ(header->biWidth, 64);
  EXPECT_EQ(header->biBitCount, 24);
  // The pointers are compared, not the pixels: asking for the same number again must return the
  // very same buffer.
  EXPECT_EQ(manager.GetSourceFrame(1, 10), frame) << "the held frame";
  // 0 is the id of a slot without a source and 5 was never handed out; both are answered with
  // null.
  EXPECT_EQ(manager.GetSourceFrame(0, 10), nullptr);
  EXPECT_EQ(manager.GetSourceFrame(5, 10), nullptr);

  // A slot that gets a new source loses its old one.
  ASSERT_TRUE(manager.AddSource(&record, slot));
  EXPECT_EQ(slot.sourceId, 2);
  // Adding to a slot that already holds id 1 removes source 1 as well as creating source 2, so the
  // caller need not call RemoveSource first.
  EXPECT_EQ(manager.FindSource(1), nullptr);
  manager.RemoveSource(slot);
  EXPECT_EQ(slot.sourceId, 0);
  EXPECT_EQ(manager.FindSource(2), nullptr);
  EXPECT_FALSE(manager.GetSourceFormat(slot, format));
  ASSERT_TRUE(manager.AddSource(&record, slot));
  // Ids 1 and 2 are free again by now, yet the next one is 3. An old id left in a copied slot
  // therefore can't reach a newer source.
  EXPECT_EQ(slot.sourceId, 3) << "numbers only grow";
}

TEST_F(VideoSourceManagerTest, UnreadableFilesGiveNoFrames) {
  REQUIRE_FFMPEG();
  CFileInfo good;
  ASSERT_TRUE(MakeRecord("good.avi", good));
  // The same header with its frames overwritten: it opens, no frame decodes.
  std::string bytes;
  {
    // Binary mode keeps the bytes exact, and the inner block closes the file before the altered
    // copy is written.
    std::ifstream in(dir.file("good.avi"), std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), {});
  }
  const size_t movi = bytes.find("movi");
  // Without this check a missing tag would be ruinous: npos + 4 wraps round to 3, and the loop
  // would overwrite nearly the whole file, header included.
  ASSERT_NE(movi, std::string::npos);
  // Starts after the four letters of the tag, so the headers before it and the tag itself survive
  // while everything behind it is lost.
  for (size_t i = movi + 4; i < bytes.size(); ++i) bytes[i] = static_cast<char>(0x5A);
  dir.write("frameless.avi", bytes);
  CFileInfo frameless;
  ASSERT_TRUE(Describe("frameless.avi", frameless));

  CVideoSourceManager manager;
  VideoSlot slot;
  // Opening still succeeds because the header is intact; the damage shows only when the first
  // frame is read.
  ASSERT_TRUE(manager.AddSource(&frameless, slot));
  EXPECT_EQ(manager.GetSourceFrame(slot.sourceId, 3), nullptr);
  ASSERT_NE(manager.FindSource(slot.sourceId), nullptr);
  EXPECT_EQ(manager.FindSource(slot.sourceId)->GetState(), CVideoSource::kFailed);
  // Another frame number is used, so the null comes from the failed state and not from a repeat of
  // the same request.
  EXPECT_EQ(manager.GetSourceFrame(slot.sourceId, 4), nullptr) << "silent for good";
  VideoFormatInfo format;
  // The format was known when the source opened, but a failed source no longer gives it out.
  EXPECT_FALSE(manager.GetSourceFormat(slot, format));

  // A file that is no video: the node stays, with the slot's id, not open.
  dir.write("words.avi", "RIFF but no more than words");
  CFileInfo words;
  // Path and type are set by hand, so AddSource is reached without GetFileInfo having to accept
  // the file first.
  words.SetPath(platform::ToDrivePath(dir.file("words.avi")).c_str());
  words.SetType(6);
  VideoSlot other;
  EXPECT_FALSE(manager.AddSource(&words, other));
  ASSERT_NE(manager.FindSource(other.sourceId), nullptr);
  EXPECT_EQ(manager.FindSource(other.sourceId)->GetState(), CVideoSource::kNotOpen);
}

}  // namespace
