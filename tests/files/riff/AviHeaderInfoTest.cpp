// The AVI header walk takes the first video stream's facts, reports
// interleaved DV, and survives long or damaged headers.
#include "files/riff/AviHeaderInfo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "files/manager/CTavikQZ.h"
#include "files/model/CFileInfo.h"
#include "foundation/paths/CTessoPath.h"
#include "platform/base/LittleEndian.h"
#include "platform/files/PathConversion.h"
#include "tests/support/Prerequisite.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"

namespace {

using Bytes = std::vector<uint8_t>;
using lumira::test::TempDir;

// Appends exactly four characters without a terminator, as RIFF ids and form types are stored.
void Text(Bytes& out, const char* four) { out.insert(out.end(), four, four + 4); }

// A chunk is its id, a 32-bit little-endian size and the data. Data of odd length is followed by
// one zero byte that the size leaves out: 3 bytes give a size of 3 but 12 bytes in the file.
Bytes Chunk(const char* id, const Bytes& data) {
  Bytes out;
  Text(out, id);
  le::Put(out, static_cast<uint32_t>(data.size()));
  out.insert(out.end(), data.begin(), data.end());
  if (data.size() & 1) out.push_back(0);
  return out;
}

// The form type belongs to the list's data, so a list around one 64-byte chunk has a size of 68.
Bytes List(const char* form, const std::vector<Bytes>& children) {
  Bytes data;
  Text(data, form);
  for (const Bytes& child : children) data.insert(data.end(), child.begin(), child.end());
  return Chunk("LIST", data);
}

// Rate divided by scale is the number of frames per second, and length counts frames. The defaults
// give 25 frames per second and a duration of two seconds.
struct Timing {
  uint32_t scale = 1, rate = 25, length = 50;
};

// A stream header of `type`, by default 25 frames per second and 50 frames,
// a frame rectangle of 320 x 240, padded to `size` bytes.
Bytes StreamHeader(const char* type, size_t size = 56, Timing timing = {}) {
  Bytes h;
  Text(h, type);
  Text(h, "dvsd");
  // The order is fixed by the format: after the two four-character codes, scale lands at byte 20,
  // rate at 24 and length at 32. The rectangle's four 16-bit values follow at 48 and end the
  // header at 56.
  for (uint32_t v : {0u, 0u, 0u, timing.scale, timing.rate, 0u, timing.length, 0u, 0u, 0u}) le::Put(h, v);
  for (int16_t v : {int16_t{0}, int16_t{0}, int16_t{320}, int16_t{240}}) le::Put(h, v);
  h.resize(size, 0);
  return Chunk("strh", h);
}

// Nests the headers as RIFF, then the hdrl list, with the main header before the streams. There is
// no list of frames, so a reader has to manage with the headers alone. Returns the drive form of
// the path.
std::string WriteAvi(const TempDir& dir, const std::string& name, const std::vector<Bytes>& headerChildren) {
  std::vector<Bytes> children = {Chunk("avih", Bytes(56, 0))};
  children.insert(children.end(), headerChildren.begin(), headerChildren.end());
  Bytes data;
  Text(data, "AVI ");
  const Bytes headers = List("hdrl", children);
  data.insert(data.end(), headers.begin(), headers.end());
  const Bytes riff = Chunk("RIFF", data);
  dir.write(name, std::string(riff.begin(), riff.end()));
  return platform::ToDrivePath(dir.file(name));
}

TEST(AviHeaderInfo, TakesTheVideoStreamsFacts) {
  TempDir dir;
  // An iavs stream holds sound and picture interleaved; it counts as video and sets the DV flag.
  // In long.avi the walk has to pass a 200-byte audio header to reach the video stream behind it.
  // A stream header of 20 bytes ends before the length and the rectangle, so it yields nothing.
  struct Case {
    const char* name;
    std::vector<Bytes> streams;
    BOOL found, dv;
    int width;
  } cases[] = {
      {"dv.avi", {List("strl", {StreamHeader("iavs")})}, TRUE, TRUE, 320},
      {"long.avi", {List("strl", {StreamHeader("auds", 200)}), List("strl", {StreamHeader("vids", 100)})},
       TRUE, FALSE, 320},
      {"audio.avi", {List("strl", {StreamHeader("auds")})}, FALSE, FALSE, 0},
      {"short.avi", {List("strl", {Chunk("strh", Bytes(20, 0))})}, FALSE, FALSE, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh record for each row, so that a failed read must leave the width at 0.
    VideoFormatInfo info;
    BOOL dv = FALSE;
    EXPECT_EQ(ReadAviHeaderInfo(WriteAvi(dir, c.name, c.streams).c_str(), &info, &dv), c.found);
    EXPECT_EQ(dv, c.dv);
    EXPECT_EQ(info.width, c.width);
    if (c.found) {
      EXPECT_EQ(info.height, 240);
      EXPECT_FLOAT_EQ(info.framesPerSecond, 25.0f);
      EXPECT_EQ(info.frameCount, 50u);
    }
  }
  // Only the id is there, without a size. The null shows that the DV flag is optional.
  dir.write("text.avi", "RIFF");
  VideoFormatInfo info;
  EXPECT_FALSE(ReadAviHeaderInfo(platform::ToDrivePath(dir.file("text.avi")).c_str(), &info, nullptr));
}

// Frame counts and rates come from the file: a length no file can have is
// unknown, both from the header and in the record a full read fills.
TEST(AviHeaderInfo, ImpossibleLengthsAreUnknown) {
  TempDir dir;
  // At 1000 frames per second, 4294967295 frames last as many milliseconds, which is still
  // accepted. At one frame per second the same count would last about 136 years and is reported as
  // -1. A rate of 0 gives -1 too, as there is nothing to divide by.
  struct Case {
    const char* name;
    Timing timing;
    LONGLONG ms;
  } cases[] = {
      {"plain.avi", {1, 25, 50}, 2000},
      {"fast.avi", {1, 1000, 0xFFFFFFFF}, 4294967295LL},
      {"every-frame-a-second.avi", {1, 1, 0xFFFFFFFF}, -1},
      {"huge-scale.avi", {0xFFFFFFFF, 1, 50}, -1},
      {"both.avi", {0xFFFFFFFF, 1, 0xFFFFFFFF}, -1},
      {"no-rate.avi", {1, 0, 50}, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = WriteAvi(dir, c.name, {List("strl", {StreamHeader("vids", 56, c.timing)})});
    VideoFormatInfo info;
    ASSERT_TRUE(ReadAviHeaderInfo(path.c_str(), &info, nullptr));
    EXPECT_EQ(AviLengthMs(info), c.ms);
    // Only the unknown lengths go on to the full read, which must succeed and leave the length
    // marked as not valid.
    if (c.ms >= 0) continue;
    CFileInfo record;
    ASSERT_EQ(GetTavikQZ()->ReadFileInfoFromDisk(CTessoPath(path.c_str()), &record, 0, nullptr, nullptr), 1);
    EXPECT_EQ(record.m_streamFlags & CStreamInfo::LengthValid, 0) << "length " << record.m_length;
  }
}

// A file from another writer guards against a mistake that the builders above and the reader might
// share. Three seconds at 10 frames per second make the 30 frames.
TEST(AviHeaderInfo, ReadsWhatFfmpegWrites) {
  LUMIRA_REQUIRE_TOOL(lumira::test::HaveProgram("ffmpeg"), "ffmpeg");
  TempDir dir;
  // Starts as a failure, so an exit code that was never stored cannot pass for success.
  int code = -1;
  lumira::test::RunProgram({"ffmpeg", "-loglevel", "error", "-y", "-f", "lavfi", "-i",
                            "testsrc=size=176x144:rate=10:duration=3", "-c:v", "mjpeg", dir.file("clip.avi")},
                           &code);
  ASSERT_EQ(code, 0);
  VideoFormatInfo info;
  ASSERT_TRUE(ReadAviHeaderInfo(platform::ToDrivePath(dir.file("clip.avi")).c_str(), &info, nullptr));
  EXPECT_EQ(info.width, 176);
  EXPECT_EQ(info.height, 144);
  EXPECT_FLOAT_EQ(info.framesPerSecond, 10.0f);
  EXPECT_EQ(info.frameCount, 30u);
}

}  // namespace
