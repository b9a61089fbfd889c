// The ".rvv" motion-JPEG stream on files written by the test's own fixture
// writer from JPEGs that ffmpeg draws: lengths and times, frame picking,
// seeking, start and stop, and the refusal of damaged and hostile tables.
#include "video/streams/CJpegVideoStream.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/files/PathConversion.h"
#include "tests/support/Prerequisite.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"
#include "video/files/CMMVideoFile.h"
#include "video/files/CVCMFile.h"
#include "video/files/RegisterVideoFiles.h"
#include "files/manager/CTavikQZ.h"
#include "files/model/CFileInfo.h"

namespace {

using lumira::test::RunProgram;
using lumira::test::TempDir;

// At the 25 frames a second that MakeRvv asks for, 250 frames last ten seconds and each frame
// covers 40 ms. The times asked for in the tests below follow from these numbers.
constexpr int kWidth = 160, kHeight = 120, kFrames = 250;

#define REQUIRE_TOOLS()                                                        \
  LUMIRA_REQUIRE_TOOL(lumira::test::HaveProgram("ffmpeg"), "ffmpeg");         \
  LUMIRA_REQUIRE_TOOL(lumira::test::HaveProgram("djpeg"), "djpeg")

// The numbered JPEGs of ffmpeg's test picture, made once for every test.
class JpegFrames {
 public:
  // The first call runs ffmpeg and later calls reuse its result. The static object also keeps the
  // temporary folder until the program ends, so paths from Frame stay valid in every test.
  static JpegFrames& Get() {
    static JpegFrames frames;
    return frames;
  }
  // Stream frames count from 0 but ffmpeg numbers its images from 1, so Frame(0) is f0001.jpg and
  // Frame(249) is f0250.jpg.
  std::string Frame(int index) const {
    char name[32];
    std::snprintf(name, sizeof name, "f%04d.jpg", index + 1);
    return dir.file(name);
  }
  bool ok = false;
  TempDir dir;

 private:
  JpegFrames() {
    // Starts as a failure, so a run that leaves the status untouched does not count as a success.
    int status = -1;
    RunProgram({"ffmpeg", "-v", "error", "-f", "lavfi", "-i",
                "testsrc=size=" + std::to_string(kWidth) + "x" + std::to_string(kHeight) + ":rate=25", "-frames:v",
                std::to_string(kFrames), "-q:v", "4", dir.file("f%04d.jpg")},
               &status);
    ok = status == 0;
  }
};

// Writes a ".rvv" file of the first `count` frames with the fixture writer;
// its drive path, or empty on failure.
std::string MakeRvv(const TempDir& dir, const std::string& name, int count, std::vector<std::string> options = {}) {
  std::vector<std::string> arguments = {"python3", std::string(TESTS_VIDEO_DIR) + "/streams/make_rvv.py",
                                        "--width", std::to_string(kWidth), "--height", std::to_string(kHeight),
                                        "--fps", "25", "--out", dir.file(name)};
  // The options come after the defaults, so a test can give --fps again with another value, as the
  // test at thirty frames a second does.
  arguments.insert(arguments.end(), options.begin(), options.end());
  for (int i = 0; i < count; ++i) arguments.push_back(JpegFrames::Get().Frame(i));
  int status = -1;
  RunProgram(arguments, &status, true);
  // The script writes to a path of the host system, while the stream and the readers are opened by
  // drive path.
  return status == 0 ? platform::ToDrivePath(dir.file(name)) : std::string();
}

// djpeg's bottom-up BMP rows of a JPEG, as the stream's DIB holds them.
std::vector<BYTE> Djpeg(const std::string& jpeg) {
  int status = -1;
  const std::string bmp = RunProgram({"djpeg", "-bmp", jpeg}, &status);
  // A BMP has a 14-byte file header and a 40-byte info header before its pixels. The empty result
  // for anything shorter makes MaxDifference return 256, so a failed djpeg can't pass as a match.
  if (status != 0 || bmp.size() < 54) return {};
  DWORD offset = 0;
  // Bytes 10 to 13 of the file header give the offset of the first pixel byte.
  std::memcpy(&offset, bmp.data() + 10, 4);
  return std::vector<BYTE>(bmp.begin() + offset, bmp.end());
}

// Largest difference of two equally long runs of bytes; 256 when they differ
// in length.
int MaxDifference(const BYTE* a, const std::vector<BYTE>& b, size_t size) {
  // Two bytes differ by 255 at most, so 256 can't be mistaken for a real difference and exceeds
  // every tolerance used here.
  if (b.size() != size) return 256;
  int most = 0;
  for (size_t i = 0; i < size; ++i) most = std::max(most, std::abs(a[i] - b[i]));
  return most;
}

// Owns one reference of a stream.
struct Stream {
  // The reference is given back by the destructor, so an assertion that leaves a test early still
  // releases the stream.
  Stream() : s(new CJpegVideoStream) { s->AddRef(); }
  ~Stream() { s->Release(); }
  CJpegVideoStream* operator->() const { return s; }
  CJpegVideoStream* s;
};

// A 24-bit DIB as used here has no colour table, so the pixels begin right behind the header.
const BYTE* Pixels(const BITMAPINFOHEADER* frame) { return reinterpret_cast<const BYTE*>(frame) + sizeof(*frame); }
// DIB rows are padded to a multiple of four bytes. Here 160 × 3 = 480 needs no padding, which
// gives 480 × 120 = 57600 bytes.
constexpr size_t kFrameBytes = static_cast<size_t>((kWidth * 3 + 3) & ~3) * kHeight;

class JpegVideoStreamTest : public testing::Test {
 protected:
  // A fatal failure in SetUp keeps the test body from running, so no test works on frames that
  // were not drawn.
  void SetUp() override {
    ASSERT_TRUE(JpegFrames::Get().ok);
  }
  TempDir dir;
};

TEST_F(JpegVideoStreamTest, LengthTimesAndDecodedFrames) {
  REQUIRE_TOOLS();
  const std::string path = MakeRvv(dir, "clip.rvv", kFrames);
  ASSERT_FALSE(path.empty());
  Stream stream;
  // Preset to 7, a value that Open is not expected to give, so the 0 and -2 below must have been
  // written by the call.
  LONG r1 = 7, r2 = 7;
  ASSERT_EQ(stream->Open(path.c_str(), &r1, &r2), S_OK);
  EXPECT_EQ(r1, 0);
  EXPECT_EQ(r2, -2);
  LONGLONG length = 0;
  ASSERT_EQ(stream->GetLength(2, 2, &length), S_OK);
  EXPECT_EQ(length, 10000) << "250 frames at 25 fps";
  // Here length still holds 10000 from the call before, so the 0 shows that this call succeeds and
  // also writes its result. The next two calls vary one argument each: 3 in the first place is
  // refused, and 1 in the second is a unit that is not supported.
  EXPECT_EQ(stream->GetLength(1, 2, &length), S_OK);
  EXPECT_EQ(length, 0);
  EXPECT_EQ(stream->GetLength(3, 2, &length), E_FAIL);
  EXPECT_EQ(stream->GetLength(2, 1, &length), VIDEO_E_UNITS);
  RVVideoStreamInfo info;
  ASSERT_EQ(stream->GetStreamInfo(&info), S_OK);
  EXPECT_EQ(info.kind, 1024u);
  EXPECT_EQ(info.width, kWidth);
  EXPECT_EQ(info.height, kHeight);
  EXPECT_EQ(info.frameRate, 25.0);

  LONGLONG at = 0;
  BITMAPINFOHEADER* frame = nullptr;
  EXPECT_EQ(stream->GetFrame(2, &at, nullptr, &frame), VIDEO_E_NOTSTARTED) << "before Start";
  ASSERT_EQ(stream->Start(0, nullptr, nullptr), S_OK);
  EXPECT_EQ(stream->GetFrame(1, &at, nullptr, &frame), VIDEO_E_UNITS);
  // The stream is started and the unit is right, so only the missing time can cause this refusal.
  EXPECT_EQ(stream->GetFrame(2, nullptr, nullptr, &frame), E_POINTER);

  // The rows sit on the edges of the 40 ms frames: 39 / 40 gives frame 0, 40 / 40 gives frame 1
  // and 9999 / 40 gives 249. The length itself, 10000, would give 250 but is held at the last
  // frame, and one millisecond more fails.
  const struct {
    LONGLONG ms;
    int frame;
  } times[] = {{0, 0}, {39, 0}, {40, 1}, {5000, 125}, {9999, 249}, {10000, 249}};
  for (const auto& t : times) {
    SCOPED_TRACE(t.ms);
    at = t.ms;
    ASSERT_EQ(stream->GetFrame(2, &at, nullptr, &frame), S_OK);
    EXPECT_EQ(frame->biWidth, kWidth);
    EXPECT_EQ(frame->biHeight, kHeight);
    EXPECT_EQ(frame->biBitCount, 24);
    // One level of difference per byte is allowed because two JPEG decoders may round differently.
    EXPECT_LE(MaxDifference(Pixels(frame), Djpeg(JpegFrames::Get().Frame(t.frame)), kFrameBytes), 1);
  }
  at = 10001;
  EXPECT_EQ(stream->GetFrame(2, &at, nullptr, &frame), E_FAIL) << "past the end";
  stream->Stop();
  at = 0;
  EXPECT_EQ(stream->GetFrame(2, &at, nullptr, &frame), VIDEO_E_NOTSTARTED) << "after the last Stop";
}

TEST_F(JpegVideoStreamTest, SequentialFramesSeekOnceAndRepeatsShowThePreviousFrame) {
  REQUIRE_TOOLS();
  // Frames 5 and 6 are both marked as repeats, so frame 6 has to show the picture of frame 4
  // although another repeat lies between them.
  const std::string path = MakeRvv(dir, "repeat.rvv", 10, {"--repeat", "5", "--repeat", "6"});
  ASSERT_FALSE(path.empty());
  Stream stream;
  ASSERT_EQ(stream->OpenWithFormat(path.c_str(), MEDIASUBTYPE_RGB24, 0), S_OK);
  ASSERT_EQ(stream->Start(0, nullptr, nullptr), S_OK);
  BITMAPINFOHEADER* frame = nullptr;
  // At 40 ms a frame these times are frames 0, 1 and 2. Only the first read has to position the
  // file, since each later one begins where the last ended.
  for (LONGLONG ms : {0, 40, 80}) ASSERT_EQ(stream->GetFrame(2, &ms, nullptr, &frame), S_OK);
  EXPECT_EQ(stream->GetSeekCount(), 1) << "frames 0, 1, 2 lie back to back";
  LONGLONG first = 0;
  ASSERT_EQ(stream->GetFrame(2, &first, nullptr, &frame), S_OK);
  EXPECT_EQ(stream->GetSeekCount(), 2) << "2 then 0 seeks again";

  // 160 / 40 is frame 4 and 240 / 40 is frame 6; frame 5 is never asked for.
  LONGLONG four = 160, six = 240;
  ASSERT_EQ(stream->GetFrame(2, &four, nullptr, &frame), S_OK);
  // Copied before the next GetFrame, because the frame pointer leads to memory of the stream,
  // which may be filled anew.
  const std::vector<BYTE> previous(Pixels(frame), Pixels(frame) + kFrameBytes);
  ASSERT_EQ(stream->GetFrame(2, &six, nullptr, &frame), S_OK);
  EXPECT_EQ(std::memcmp(Pixels(frame), previous.data(), kFrameBytes), 0) << "frame 6 repeats frame 4";
  // The comparison above would also pass if both pictures were wrong in the same way, so the copy
  // is checked against the source JPEG too.
  EXPECT_LE(MaxDifference(previous.data(), Djpeg(JpegFrames::Get().Frame(4)), kFrameBytes), 1);
}

TEST_F(JpegVideoStreamTest, StartsAreCountedAndOpenersMustAgree) {
  REQUIRE_TOOLS();
  const std::string path = MakeRvv(dir, "count.rvv", 3);
  ASSERT_FALSE(path.empty());
  Stream stream;
  EXPECT_EQ(stream->OpenWithFormat(path.c_str(), MEDIASUBTYPE_RGB24, 0), S_OK);
  std::string other = path;
  // The cast to unsigned char is needed because toupper is undefined for negative values, which a
  // plain char may hold.
  for (char& c : other) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  EXPECT_EQ(stream->OpenWithFormat(other.c_str(), MEDIASUBTYPE_RGB24, 0), S_OK) << "same path, other case";
  // A stream stays with the file it was first opened on. The refusal does not disturb that file,
  // as the starts that follow succeed.
  EXPECT_EQ(stream->OpenWithFormat("C:\\elsewhere.rvv", MEDIASUBTYPE_RGB24, 0), E_FAIL);

  ASSERT_EQ(stream->Start(0, nullptr, nullptr), S_OK);
  ASSERT_EQ(stream->Start(0, nullptr, nullptr), S_OK);
  LONGLONG at = 0;
  BITMAPINFOHEADER* frame = nullptr;
  // Two starts need two stops: the first leaves the stream running and only the second ends it.
  stream->Stop();
  EXPECT_EQ(stream->GetFrame(2, &at, nullptr, &frame), S_OK) << "one starter is left";
  stream->Stop();
  EXPECT_EQ(stream->GetFrame(2, &at, nullptr, &frame), VIDEO_E_NOTSTARTED);

  void* plugIn = nullptr;
  // This reference is separate from the one that Stream holds, so it is released by hand below.
  ASSERT_EQ(stream->QueryInterface(IID_IRVVideoImportPlugIn, &plugIn), S_OK);
  RVVideoModuleInfo module;
  ASSERT_EQ(static_cast<IRVVideoImportPlugIn*>(plugIn)->GetInfo(&module), S_OK);
  EXPECT_STREQ(module.extensions, "RVV");
  EXPECT_STREQ(module.name, "Internal RVV Import");
  EXPECT_EQ(module.description, nullptr);
  EXPECT_TRUE(module.classId == CLSID_JpegVideoStream);
  // Comes after the last comparison of the module's strings, which must not be used once the
  // structure is freed.
  FreeVideoModuleInfo(module);
  static_cast<IRVVideoImportPlugIn*>(plugIn)->Release();
  void* none = nullptr;
  EXPECT_EQ(stream->QueryInterface(IID_IDropTarget, &none), E_NOINTERFACE);
  EXPECT_EQ(none, nullptr);
  EXPECT_EQ(stream->QueryInterface(IID_IUnknown, nullptr), E_POINTER);
}

TEST_F(JpegVideoStreamTest, DamagedAndHostileFilesAreRefused) {
  REQUIRE_TOOLS();
  // Open and GetStreamInfo succeed in every row, because the frame table is judged only by Start.
  // The flag tells whether Start accepts the table; for the oversized chunk it does, and the error
  // appears when a frame is read.
  const struct {
    const char* what;
    std::vector<std::string> options;
    bool starts;
  } cases[] = {
      {"table mode 16 opens but does not start", {"--table-mode", "16"}, false},
      {"an offset behind the file's end", {"--forge", "past-end"}, false},
      {"decreasing offsets", {"--forge", "decreasing"}, false},
      {"a count of 2^62 frames", {"--forge", "huge-count"}, false},
      {"a chunk larger than the buffer starts, its frames fail", {"--forge", "big-chunk"}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each round writes the same file name again. The stream is local to the round, so it is
    // released before the next file is made.
    const std::string path = MakeRvv(dir, "bad.rvv", 5, c.options);
    ASSERT_FALSE(path.empty());
    Stream stream;
    RVVideoStreamInfo info;
    EXPECT_EQ(stream->Open(path.c_str(), nullptr, nullptr), S_OK);
    EXPECT_EQ(stream->GetStreamInfo(&info), S_OK);
    EXPECT_EQ(stream->Start(0, nullptr, nullptr), c.starts ? S_OK : E_FAIL);
    // 40 ms is frame 1 of the five. The check below accepts any error, since a stream that did not
    // start and a chunk that can't be read fail for different reasons.
    LONGLONG at = 40;
    BITMAPINFOHEADER* frame = nullptr;
    EXPECT_NE(stream->GetFrame(2, &at, nullptr, &frame), S_OK);
  }

  // Not a video of this kind at all.
  const std::string text = platform::ToDrivePath(dir.write("text.rvv", "RVRIFF64 but nothing that follows fits"));
  Stream stream;
  EXPECT_EQ(stream->Open(text.c_str(), nullptr, nullptr), E_FAIL);
  LONGLONG length = 0;
  // After a refused Open there is no file behind the stream, so both calls answer with a plain
  // failure.
  EXPECT_EQ(stream->GetLength(2, 2, &length), E_FAIL);
  EXPECT_EQ(stream->Start(0, nullptr, nullptr), E_FAIL);
}

TEST_F(JpegVideoStreamTest, GeneralReaderAndRecordReadTheRvvHeader) {
  REQUIRE_TOOLS();
  std::string path = MakeRvv(dir, "upper.RVV", kFrames);
  ASSERT_FALSE(path.empty());
  EXPECT_TRUE(CMMVideoFile::CanRead(path.c_str())) << "the extension in any case";
  CMMVideoFile reader(path.c_str());
  ASSERT_EQ(reader.Open(), CMMVideoFile::kOpened);
  EXPECT_EQ(reader.GetFrameCount(), 250u);
  EXPECT_EQ(reader.GetFrameRate(), 25.0);
  EXPECT_EQ(reader.GetFrameFormat().biWidth, kWidth);
  EXPECT_EQ(reader.GetFrameFormat().biHeight, kHeight);
  std::vector<BYTE> pixels(kFrameBytes);
  // The buffer receives the pixels alone, but the result also counts the 40 bytes of a
  // BITMAPINFOHEADER: 57600 + 40 = 57640. Frame number 1000 is held at 249.
  EXPECT_EQ(reader.ReadFrame(1000, pixels.data(), static_cast<DWORD>(pixels.size())), kFrameBytes + 40)
      << "beyond the end: the last frame";
  EXPECT_LE(MaxDifference(pixels.data(), Djpeg(JpegFrames::Get().Frame(249)), kFrameBytes), 1);
  EXPECT_EQ(reader.ReadFrame(3, pixels.data(), 100), 0u) << "no room";
  reader.Close();

  // The file model measures ".rvv" videos through the registered reader.
  RegisterVideoFiles();
  // 100 frames at 25 a second last 4000 ms, the length the record must report below.
  const std::string lower = MakeRvv(dir, "clip.rvv", 100);
  CFileInfo record;
  ASSERT_EQ(GetTavikQZ()->GetFileInfo(lower.c_str(), &record, FALSE, nullptr, FALSE, FALSE), 1);
  // The length means something only while this flag is set, so it is asserted before GetLengthMs
  // is compared.
  ASSERT_TRUE(record.m_streamFlags & CStreamInfo::LengthValid);
  EXPECT_EQ(record.GetLengthMs(), 4000);
  EXPECT_EQ(record.m_width, static_cast<DWORD>(kWidth));
  CVCMFile file;
  VideoFormatInfo format;
  ASSERT_EQ(file.Open(lower.c_str(), &format), CVCMFile::kOpened);
  EXPECT_EQ(format.width, kWidth);
  EXPECT_EQ(format.height, kHeight);
  EXPECT_EQ(format.frameCount, 100u);
}

// At a rate whose frames do not fall on whole milliseconds the reader
// still reads each frame by its number, and counts every frame.
TEST_F(JpegVideoStreamTest, TheGeneralReaderFindsEachFrameAtThirtyFramesASecond) {
  REQUIRE_TOOLS();
  // The second --fps replaces the 25 from MakeRvv. A frame now lasts 33.33 ms, so going through
  // whole milliseconds would lose frames: frame 1 cut to 33 ms gives 33 × 30 / 1000 = 0.99, which
  // is frame 0, and the length cut to 3333 ms would count 99 frames.
  const std::string path = MakeRvv(dir, "thirty.rvv", 100, {"--fps", "30"});
  ASSERT_FALSE(path.empty());
  CMMVideoFile reader(path.c_str());
  ASSERT_EQ(reader.Open(), CMMVideoFile::kOpened);
  EXPECT_EQ(reader.GetFrameCount(), 100u);
  std::vector<BYTE> pixels(kFrameBytes);
  // Every third frame falls on a whole millisecond, such as frame 99 at 3300 ms. The other numbers
  // here are not multiples of three, so each would show a time that was cut.
  for (DWORD n : {1u, 2u, 29u, 31u, 50u, 98u, 99u}) {
    ASSERT_EQ(reader.ReadFrame(n, pixels.data(), static_cast<DWORD>(pixels.size())), kFrameBytes + 40) << n;
    EXPECT_LE(MaxDifference(pixels.data(), Djpeg(JpegFrames::Get().Frame(static_cast<int>(n))), kFrameBytes), 1)
        << "frame " << n;
  }
}

}  // namespace
