// The engine's video slots over the program's video sources: a slot given a
// clip shows its frames by number, one that lets go of it shows black, and a
// stream slot shows the load picture, then the error picture of a stream
// that cannot connect, or the frames of one that plays.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "app/route/IMessageBoxRoute.h"
#include "effects/core/CEffectBlock.h"
#include "engine/core/CVideoEngine.h"
#include "engine/core/EngineServices.h"
#include "engine/core/IVideoSources.h"
#include "engine/setup/CEffectSetupRecord.h"
#include "engine/setup/IVideoArrangement.h"
#include "platform/files/PathConversion.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/user/User.h"
#include "tests/support/HttpsTestServer.h"
#include "tests/support/Prerequisite.h"
#include "tests/support/ProgramPalettes.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"
#include "video/clips/SongClipStreams.h"
#include "video/files/RegisterVideoFiles.h"
#include "video/sources/CStreamSourceList.h"
#include "video/sources/CVideoSourceManager.h"

namespace {

using namespace effectblock;
using lumira::test::RunProgram;
using lumira::test::TempDir;

constexpr int kSlotWidth = 64;
constexpr int kSlotHeight = 48;
// 64 × 3 = 192 bytes, already a multiple of four, so rows of this width carry no padding and can
// be compared without rounding.
constexpr size_t kSlotStride = kSlotWidth * 3;
// The clip words of a jump and of the step's timing.
constexpr int kSlotJumpRequest = 11;
constexpr int kSlotJumpFrame = 12;
constexpr int kSlotStepTaken = kSongPosition + 1;

// Counts the messages and drops their text. The comma expression raises the count first and then
// returns IDOK.
class SlotMessages : public IMessageBoxRoute {
 public:
  SlotMessages() { SetMessageBoxRoute(this); }
  ~SlotMessages() override { SetMessageBoxRoute(nullptr); }
  int ShowMessageBox(LPCSTR, UINT) override { return ++shown, IDOK; }
  int shown = 0;
};

class EngineVideoSlots : public testing::Test {
 protected:
  // The readers and the video sources are registered and the services set before the engine is
  // built, so that it starts with all of them in place.
  EngineVideoSlots() {
    RegisterVideoFiles();
    RegisterVideoSources();
    engine::SetServices(EngineServices());
    m_engine = std::make_unique<CVideoEngine>();
  }
  // Clearing the stream sources keeps the next test from starting with a pointer to a list that
  // lived in this test's body.
  ~EngineVideoSlots() override {
    m_engine.reset();
    engine::SetStreamSources(nullptr);
  }

  // Puts the engine's first video setup in use and returns it by reference. Changes to the record
  // are therefore seen by the next RenderFrame, and the reference is good only while the engine
  // lives. `flags` chooses where the picture comes from.
  CEffectSetupRecord& ShowLayer(uint32_t flags) {
    CEffectSetupRecord& layer = *m_engine->GetOwnArrangement().GetVideoSetup(0);
    layer.SetLayerKind(CEffectSetupRecord::kVideoLayerInUse);
    layer.block[kLayerState] = 1;
    layer.block[kLayerFlags] = static_cast<int32_t>(flags);
    layer.block[kFadeMode] = 0;
    return layer;
  }
  // One frame at `frame` of the layer's clip (a jump, so that no time
  // passes between frames).
  void Render(CEffectSetupRecord& layer, int frame, int width = kSlotWidth, int height = kSlotHeight) {
    // The jump words are written anew for each frame, so a call doesn't depend on what the
    // previous one left in the block.
    layer.block[kSlotJumpRequest] = 1;
    layer.block[kSlotJumpFrame] = frame;
    layer.block[kSlotStepTaken] = 0;
    // Room for a 40 byte header and rows rounded up to four bytes: a width of 33 needs 99 bytes
    // and takes 100. The fill of 0x55 marks what the engine never touched, which tells an undrawn
    // frame from a black one.
    m_a.assign(40 + static_cast<size_t>((width * 3 + 3) & ~3) * height, 0x55);
    m_b = m_a;
    m_engine->SetRedraw();
    // A fatal failure leaves only this helper; the calling test goes on with its next line.
    ASSERT_EQ(m_engine->RenderFrame(nullptr, width, height, m_a.data(), m_b.data(), 1, nullptr), 1);
  }
  // The largest difference of the frame's rows from a top-down BGR picture.
  int Difference(const std::vector<BYTE>& topDown) const {
    // The engine's rows run bottom-up, so picture row 0 is matched with row 47, at byte 40 + 47 ×
    // 192 = 9064. The last frame must have been rendered at 64 × 48, and `topDown` must hold all
    // 9216 bytes, as neither size is checked.
    int worst = 0;
    for (int y = 0; y < kSlotHeight; ++y)
      for (size_t i = 0; i < kSlotStride; ++i)
        worst = std::max(worst, std::abs(m_a[40 + (kSlotHeight - 1 - y) * kSlotStride + i] - topDown[y * kSlotStride + i]));
    return worst;
  }
  // Decodes one frame with ffmpeg itself, as a reference that doesn't pass through the engine. The
  // select filter counts frames from 0, like the slot does.
  std::vector<BYTE> FrameOf(const std::string& clip, int frame) {
    const std::string raw = dir.file("frame" + std::to_string(frame) + ".raw");
    int status = -1;
    // The backslash keeps the comma inside the select expression; a bare one would start a new
    // filter. Frame 51 is asked for twice in one test, and -y lets the second run overwrite the
    // first file.
    RunProgram({"ffmpeg", "-v", "error", "-i", clip, "-vf", "select=eq(n\\," + std::to_string(frame) + ")",
                "-frames:v", "1", "-pix_fmt", "bgr24", "-f", "rawvideo", "-y", raw},
               &status);
    EXPECT_EQ(status, 0);
    std::ifstream in(raw, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  TempDir dir;
  std::unique_ptr<CVideoEngine> m_engine;
  std::vector<BYTE> m_a, m_b;
};

TEST_F(EngineVideoSlots, AVideoFileSlotShowsItsFramesByNumberUntilItLetsGo) {
  LUMIRA_REQUIRE_TOOL(lumira::test::HaveProgram("ffmpeg"), "ffmpeg");
  const std::string clip = dir.file("clip.mp4");
  int status = -1;
  RunProgram({"ffmpeg", "-v", "error", "-f", "lavfi", "-i", "testsrc=size=64x48:rate=25:duration=4", "-c:v", "libx264",
              "-pix_fmt", "yuv420p", clip},
             &status);
  ASSERT_EQ(status, 0);

  CEffectSetupRecord& layer = ShowLayer(kSourceLive);
  // The record has to be filled before OpenSlotVideo, which finds the clip through it and writes
  // the id, frame range and size into the block.
  SongClipStreams::ReadFileRecord(platform::ToDrivePath(clip), layer.fileRecord);
  ASSERT_TRUE(m_engine->OpenSlotVideo(layer));
  EXPECT_EQ(layer.block[kSourceHandle], 1);
  EXPECT_EQ(layer.block[kLastFrame], 99);
  EXPECT_EQ(layer.block[kFramesPerSecond], 25);
  EXPECT_EQ(layer.block[kShownWidth], kSlotWidth);

  // A jump into the middle, a step to the very next frame and a jump back, so that both reading on
  // and seeking are covered.
  for (int frame : {50, 51, 7}) {
    Render(layer, frame);
    // Up to 2 levels per colour byte are allowed, since the clip is stored as YUV and two
    // conversions to BGR may round differently.
    EXPECT_LE(Difference(FrameOf(clip, frame)), 2) << "frame " << frame;
  }
  // A frame of another size is stretched into the whole frame.
  Render(layer, 7, 32, 24);
  // Only the first pixel byte is looked at: Difference expects a 64 × 48 frame, and this one has
  // 24 rows of 96 bytes.
  EXPECT_NE(m_a[40], 0x55);
  // A preview playing the slot's settings shows the same source.
  CEffectBlock preview = layer.block;
  // The jump goes into the copy, so the layer's own words stay as they are; the copied source
  // handle is what leads to the same source.
  preview[kSlotJumpRequest] = 1;
  preview[kSlotJumpFrame] = 51;
  preview[kSlotStepTaken] = 0;
  CVideoEngine::FrameTarget target;
  // The target holds only a pointer, so `preview` has to outlive the RenderFrame call.
  target.clip = &preview;
  m_a.assign(40 + kSlotStride * kSlotHeight, 0x55);
  ASSERT_EQ(m_engine->RenderFrame(&target, kSlotWidth, kSlotHeight, m_a.data(), m_b.data(), 1, nullptr), 1);
  EXPECT_LE(Difference(FrameOf(clip, 51)), 2) << "the preview's frame";

  // A new source for the same slot takes the next id; the old one is gone.
  ASSERT_TRUE(m_engine->OpenSlotVideo(layer));
  EXPECT_EQ(layer.block[kSourceHandle], 2);
  m_engine->ReleaseSlotVideo(layer.block);
  // A handle of 0 means no source, so the layer can still be rendered after its release.
  EXPECT_EQ(layer.block[kSourceHandle], 0);
  Render(layer, 50);
  // Zero and not 0x55: the engine paints the frame black here and doesn't just leave it alone.
  EXPECT_TRUE(std::all_of(m_a.begin() + 40, m_a.end(), [](BYTE b) { return b == 0; })) << "no source, no picture";

  // A file that holds no video gives the slot no source frames.
  const std::string text = dir.write("notes.mp4", "not a film at all");
  SongClipStreams::ReadFileRecord(platform::ToDrivePath(text), layer.fileRecord);
  EXPECT_FALSE(m_engine->OpenSlotVideo(layer));
  Render(layer, 0);
  EXPECT_TRUE(std::all_of(m_a.begin() + 40, m_a.end(), [](BYTE b) { return b == 0; }));
}

TEST_F(EngineVideoSlots, AStreamSlotShowsTheLoadThenTheErrorPictureOrTheStreamsFrames) {
  LUMIRA_REQUIRE_TOOL(lumira::test::HaveProgram("ffmpeg"), "ffmpeg");
  TempDir folder;
  const std::string palette = lumira::test::MakeProgramPalettes(folder);
  ASSERT_FALSE(palette.empty());
  CStreamSourceList streams(palette, 200);
  // The engine reaches the list through this global pointer, so it must be set before the first
  // stream frame is rendered.
  engine::SetStreamSources(&streams);
  // Has to be in place before the first render, because the failed connection reports itself from
  // inside that call.
  SlotMessages messages;

  CEffectSetupRecord& layer = ShowLayer(kSourceBitmapFile);
  const auto* load = reinterpret_cast<const BITMAPINFOHEADER*>(streams.GetLoadPicture());
  const auto* error = reinterpret_cast<const BITMAPINFOHEADER*>(streams.GetErrorPicture());
  ASSERT_NE(load, nullptr);
  ASSERT_NE(error, nullptr);
  // True if the last frame holds exactly this picture. The pixels begin right after the header, at
  // `picture + 1`, and the sizes are compared first so that memcmp can't run past the end of m_a.
  // The height may be negative in a DIB, hence the abs.
  const auto shows = [&](const BITMAPINFOHEADER* picture) {
    const size_t bytes = static_cast<size_t>((picture->biWidth * 3 + 3) & ~3) * std::abs(picture->biHeight);
    return m_a.size() == 40 + bytes && std::memcmp(m_a.data() + 40, picture + 1, bytes) == 0;
  };
  // A bitmap file's path is no stream: nothing is drawn.
  ASSERT_TRUE(layer.SetBlockPath(kStreamPath, "C:\\pictures\\a.bmp"));
  Render(layer, 0);
  // The fill is still there, unlike the black of a video slot that lost its source.
  EXPECT_EQ(m_a[40], 0x55);
  // The path was not even entered in the list as a failed stream.
  EXPECT_EQ(streams.GetStreamState("C:\\pictures\\a.bmp"), -1);

  ASSERT_TRUE(layer.SetBlockPath(kStreamPath, "http://127.0.0.1:9/none.ts"));
  // Rendered at the picture's own size, so nothing is stretched and the bytes can be compared
  // exactly.
  Render(layer, 0, load->biWidth, std::abs(load->biHeight));
  EXPECT_TRUE(shows(load)) << "while it connects";
  EXPECT_EQ(messages.shown, 1);
  // This render makes the second request for the same name, which turns the load picture into the
  // error picture.
  Render(layer, 0, error->biWidth, std::abs(error->biHeight));
  EXPECT_TRUE(shows(error)) << "after the second attempt";
  EXPECT_EQ(messages.shown, 1) << "no second message";

  lumira::test::HttpsTestServer server;
  LUMIRA_REQUIRE_TOOL(server.Running(), "python3 and openssl for the test server");
  int status = -1;
  RunProgram({"ffmpeg", "-v", "error", "-f", "lavfi", "-i", "testsrc=size=96x64:rate=25:duration=2", "-c:v",
              "mpeg2video", "-f", "mpegts", dir.file("live.ts")},
             &status);
  ASSERT_EQ(status, 0);
  server.Answer("/live.ts", TempDir::read(dir.file("live.ts")));
  const std::string url = server.Url("/live.ts");
  // Only the path changes; the same layer picks up the new stream on its next render, whatever
  // became of the old one.
  ASSERT_TRUE(layer.SetBlockPath(kStreamPath, url.c_str()));
  Render(layer, 0);
  EXPECT_EQ(streams.GetStreamState(url.c_str()), 2) << "running";
  // The block reports the stream's own size of 96 × 64, although the frame was rendered at 64 ×
  // 48.
  EXPECT_EQ(layer.block[kShownWidth], 96);
  EXPECT_EQ(layer.block[kShownHeight], 64);
  EXPECT_FALSE(shows(load));
  // A byte that is neither the fill nor black shows that picture content was drawn. The frames
  // aren't compared exactly, as a stream's current frame isn't chosen by number.
  EXPECT_TRUE(std::any_of(m_a.begin() + 40, m_a.end(), [](BYTE b) { return b != 0x55 && b != 0; }));
  EXPECT_EQ(messages.shown, 1);
}

}  // namespace
