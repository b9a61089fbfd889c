#include <array>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "effects/core/CEffectBlock.h"
#include "engine/core/CVideoEngine.h"
#include "engine/core/ClipPosition.h"
#include "engine/core/EngineServices.h"
#include "engine/setup/CEffectSetupRecord.h"
#include "engine/setup/CEngineArrangement.h"
#include "platform/kernel/Time.h"
#include "tests/effects/support/RecordingEffect.h"

namespace {

using namespace effectblock;
using lumira::test::RecordingEffect;

// Four pixels make 12 bytes, already a multiple of four, so rows have no padding and the tests can
// step by 12.
constexpr int kFrameWidth = 4;
constexpr int kFrameHeight = 3;
// A 40-byte bitmap header stands before the pixels, so the buffer is 40 + 36 = 76 bytes and the
// first pixel is at 40.
constexpr size_t kBuffer = 40 + 12 * kFrameHeight;

// A video-file renderer that paints the frame one grey.
class Painter : public ILayerSourceRenderer {
 public:
  // Fills 12 bytes for each row, the whole of a four-pixel-wide frame. In a wider one just the
  // first 12 × height bytes are painted, the same ones on each call.
  void Render(CEffectSetupRecord&, BYTE* frame, int, int height, CVidParam*) override {
    ++calls;
    std::fill(frame, frame + 12 * height, BYTE{50});
  }
  int calls = 0;
};

// Gives the engine one painted source and two buffers. They start at zero, so a byte that differs
// shows that something was drawn there.
class FrameTest : public ::testing::Test {
 protected:
  FrameTest() {
    EngineServices services;
    // The services hold a plain pointer to the fixture's member, so the destructor takes the
    // engine down first and then replaces the services with empty ones.
    services.videoFiles = &m_painter;
    engine::SetServices(std::move(services));
    m_engine = std::make_unique<CVideoEngine>();
  }
  ~FrameTest() override {
    m_engine.reset();
    engine::SetServices(EngineServices());
  }

  // Sets what a layer needs to be shown, with its source kind in the flags. Other fields keep what
  // an earlier call or test row left in them, so a test that reuses a layer must set those itself.
  // The index has to be one the arrangement has, as the pointer is not checked.
  CEffectSetupRecord& ShowLayer(int index, uint32_t flags) {
    CEffectSetupRecord& layer = *m_engine->GetOwnArrangement().GetVideoSetup(index);
    layer.SetLayerKind(CEffectSetupRecord::kVideoLayerInUse);
    layer.block[kLayerState] = 1;
    layer.block[kLayerFlags] = static_cast<int32_t>(flags);
    layer.block[kFadeMode] = 0;
    return layer;
  }

  // Returns what RenderFrame does: 1 when a frame was composed, 0 when the buffers were left
  // alone.
  int Render() {
    m_engine->SetRedraw();
    return m_engine->RenderFrame(nullptr, kFrameWidth, kFrameHeight, m_a.data(), m_b.data(), 1, nullptr);
  }

  Painter m_painter;
  std::unique_ptr<CVideoEngine> m_engine;
  std::vector<BYTE> m_a = std::vector<BYTE>(kBuffer, 0);
  std::vector<BYTE> m_b = std::vector<BYTE>(kBuffer, 0);
};

// The layer count decides where the result is: with one layer it is in A, with two in B. A caller
// has to ask GetLayerCount after rendering to know which buffer to show.
TEST_F(FrameTest, OneLayerDrawsIntoAAndTwoIntoB) {
  ShowLayer(0, kSourceVideoFile);
  EXPECT_EQ(Render(), 1);
  EXPECT_EQ(m_engine->GetLayerCount(), 1);
  EXPECT_EQ(m_a[40], 50);
  EXPECT_EQ(m_b[40], 0);
  // The second layer's grey is keyed out as black, so B shows the first.
  CEffectSetupRecord& second = ShowLayer(3, kSourceVideoFile);
  second.block[kMixMode] = 0x2000;
  // The painter's grey of 50 lies below this level, so all of the second layer drops out and the
  // first one's 50 remains.
  second.block[kBlackBoxLevel] = 60;
  EXPECT_EQ(Render(), 1);
  EXPECT_EQ(m_engine->GetLayerCount(), 2);
  EXPECT_EQ(m_b[40], 50) << "the first of two layers draws into B";
  EXPECT_EQ(m_engine->RenderFrame(nullptr, kFrameWidth, kFrameHeight, m_a.data(), m_b.data(), 1, nullptr), 1)
      << "a video layer asks for the next frame itself";
}

// The painter leaves 50 and the effect 200, so the byte tells which ran last. Dimming comes after
// both: 200 × 128 / 256 = 100, while 200 × 1024 / 256 = 800 is held at 255.
TEST_F(FrameTest, LayerStepsInTheirOrder) {
  RecordingEffect effect(CEffectMask(0x100), 200, nullptr, "fx");
  struct Row {
    const char* what;
    int32_t effectsFirst;
    int32_t doNotDraw;
    uint32_t dimFlag;
    int32_t dim;
    int expected;
  } rows[] = {
      {"effects after the source", 0, 0, 0, 65535, 200},
      {"effects before the source", 1, 0, 0, 65535, 50},
      {"effects but no source", 0, 1, 0, 65535, 200},
      {"dim 128 halves every byte", 0, 0, kFlagDim, 128, 100},
      {"65535 leaves the frame untouched", 0, 0, kFlagDim, 65535, 200},
      {"a factor above 256 never wraps a byte", 0, 0, kFlagDim, 1024, 255},
  };
  for (const Row& row : rows) {
    CEffectSetupRecord& layer = ShowLayer(0, kSourceVideoFile | row.dimFlag);
    // The same mask the effect was made with, which is what switches it on for this layer.
    layer.block.SetMask(kActiveMask, CEffectMask(0x100));
    layer.block[kEffectsFirst] = row.effectsFirst;
    layer.block[kDoNotDraw] = row.doNotDraw;
    layer.block[kDim] = row.dim;
    // Clears the last row's result but not the header, so a step that draws nothing cannot pass on
    // old bytes.
    std::fill(m_a.begin() + 40, m_a.end(), BYTE{0});
    EXPECT_EQ(Render(), 1) << row.what;
    EXPECT_EQ(m_a[40 + 5], row.expected) << row.what;
  }
}

// A shown layer without a source still counts as a frame and returns 1, though the painter is not
// called. A source on a layer that is not shown gives 0.
TEST_F(FrameTest, LayersWithoutSourceOrNotShownDrawNothing) {
  CEffectSetupRecord& layer = ShowLayer(0, 0);
  EXPECT_EQ(Render(), 1);
  EXPECT_EQ(m_painter.calls, 0) << "no source kind";
  layer.block[kLayerState] = 0;
  layer.block[kLayerFlags] = kSourceVideoFile;
  EXPECT_EQ(Render(), 0) << "no shown layer leaves the frame untouched";
  EXPECT_EQ(m_engine->RenderFrame(nullptr, 0, kFrameHeight, m_a.data(), m_b.data(), 1, nullptr), 0) << "zero size";
}

TEST_F(FrameTest, PickedPixelBecomesTheWhitePoint) {
  ShowLayer(0, kSourceVideoFile);
  Render();
  // Row 0 from the top is the last row of the bottom-up frame.
  BYTE* pixel = m_a.data() + 40 + 12 * (kFrameHeight - 1) + 3 * 2;
  // Written by hand after rendering, with values unlike the painter's 50. The pick must therefore
  // read what the buffer held when RenderFrame was called, not a newly painted frame.
  pixel[0] = 0x11, pixel[1] = 0x22, pixel[2] = 0x33;
  struct Row {
    const char* what;
    int32_t x, y;
    bool posted;
  } rows[] = {{"inside", 2, 0, true}, {"left of the frame", -1, 0, false}, {"below the frame", 0, kFrameHeight, false}};
  for (const Row& row : rows) {
    const int32_t point[2] = {row.x, row.y};
    m_engine->PostRequestBlob(CVideoEngine::kRequestPickPixel, point, sizeof point);
    m_engine->RenderFrame(nullptr, kFrameWidth, kFrameHeight, m_a.data(), m_b.data(), 1, nullptr);
    int32_t white[2] = {};
    // Taking the white point also removes it, so the rows outside the frame find none left over
    // from the first. Rows count from 0, which makes y = 3 the first one below the frame.
    EXPECT_EQ(m_engine->TakeRequestBlob(CVideoEngine::kWhitePoint, white, sizeof white), row.posted ? 1 : 0)
        << row.what;
    if (row.posted) EXPECT_EQ(white[1], 0x00112233) << "0x00BBGGRR";
  }
}

}  // namespace

namespace {

TEST_F(FrameTest, AnOnScreenTextIsDrawnOverTheFrameUntilItIsEnded) {
  // 240 pixels make 720 bytes a row, again without padding, and leave room for a text that the
  // four-pixel frame could not hold.
  constexpr int w = 240, h = 80;
  const size_t bytes = 40 + static_cast<size_t>(w * 3) * h;
  std::vector<BYTE> a(bytes, 0), b(bytes, 0);
  ShowLayer(0, kSourceVideoFile);
  // Clears the buffer first, since the painter covers only part of a frame this wide and an
  // earlier text would otherwise stay. The returned vector is a copy, so later renders do not
  // change it.
  const auto render = [&] {
    m_engine->SetRedraw();
    std::fill(a.begin(), a.end(), BYTE{0});
    EXPECT_EQ(m_engine->RenderFrame(nullptr, w, h, a.data(), b.data(), 1, nullptr), 1);
    return a;
  };
  const std::vector<BYTE> plain = render();
  m_engine->ShowOnScreenText("Gamma 50%", 5000);
  EXPECT_NE(render(), plain) << "the text stands over the frame";
  EXPECT_TRUE(m_engine->IsOnScreenTextActive());
  EXPECT_TRUE(m_engine->IsRedrawSet()) << "frames are composed anew while the text runs";
  m_engine->ShowOnScreenText("", 0);
  EXPECT_FALSE(m_engine->IsOnScreenTextActive()) << "a duration of 0 ends the text";
  EXPECT_EQ(render(), plain);
}

}  // namespace

namespace {

using namespace effectblock;

// A preview's clip: the jump it asks for, the frames the time brings while
// it plays, and its end with and without the endless loop.
constexpr int kClipTestFirst = 3, kClipTestJump = 11, kClipTestJumpFrame = 12;

// Builds a clip from the fields Step works with. Bit 0 of the state means playing, bit 0x2 of the
// flags means looping, and first and last are both frames of the clip.
CEffectBlock ClipPositionClipOf(int first, int last, int current, bool playing, bool loop, int fps = 25) {
  CEffectBlock clip;
  clip[kClipTestFirst] = first;
  clip[kLastFrame] = last;
  clip[kCurrentFrame] = current;
  clip[kLayerState] = playing ? 1 : 0;
  clip[kLayerFlags] = loop ? 0x2 : 0;
  clip[kFramesPerSecond] = fps;
  return clip;
}

// At 25 frames a second a frame lasts 40 ms, so 400 ms from frame 20 reach 30. Without the loop
// that is held at 24 and the clip stops; with it, 30 - 25 = 5. In the clip from 50 to 59, 58 + 5 =
// 63 goes back by ten to 53. Two steps of 20 ms must add up to one frame, so the remainder has to
// be kept.
TEST(ClipPosition, APlayingClipMovesOnByTheTimeAndEndsOrLoopsAtItsLastFrame) {
  struct Case {
    const char* what;
    CEffectBlock clip;
    DWORD start;     // the first step's time, which only starts the timing
    DWORD steps[2];  // the times of the steps after it (0: none)
    int frame;
    bool playing;
  } cases[] = {
      {"a second at 25 frames", ClipPositionClipOf(0, 99, 10, true, false), 1000, {2000, 0}, 35, true},
      {"no rate plays 25 frames", ClipPositionClipOf(0, 99, 0, true, false, 0), 1000, {1400, 0}, 10, true},
      {"half frames add up", ClipPositionClipOf(0, 99, 0, true, false), 1000, {1020, 1040}, 1, true},
      {"at rest nothing moves", ClipPositionClipOf(0, 99, 7, false, false), 1000, {5000, 0}, 7, false},
      {"the end stops it", ClipPositionClipOf(0, 24, 20, true, false), 1000, {1400, 0}, 24, false},
      {"the endless loop starts again", ClipPositionClipOf(0, 24, 20, true, true), 1000, {1400, 0}, 5, true},
      {"the loop keeps to the clip's frames", ClipPositionClipOf(50, 59, 58, true, true), 1000, {1200, 0}, 53, true},
      {"the timer's wrap is a short step", ClipPositionClipOf(0, 99, 0, true, false), 0xFFFFFFFFu - 19, {20, 0}, 1, true},
  };
  for (Case& c : cases) {
    // Starts the timing without moving the frame. For the wrap case it is 20 ms before the counter
    // returns to 0, so the step at 20 is 40 ms later, one frame.
    clipposition::Step(c.clip, c.start);
    for (DWORD at : c.steps)
      if (at) clipposition::Step(c.clip, at);
    EXPECT_EQ(c.clip[kCurrentFrame], c.frame) << c.what;
    EXPECT_EQ((c.clip[kLayerState] & 1) != 0, c.playing) << c.what;
  }
}

TEST(ClipPosition, AJumpIsTakenOnceAndTheTimeCountsFromThere) {
  CEffectBlock clip = ClipPositionClipOf(0, 99, 40, true, false);
  clipposition::Step(clip, 1000);
  clip[kClipTestJump] = 1;
  clip[kClipTestJumpFrame] = 12;
  // The jump replaces the frame first, then the 200 ms since the last step add five: 12 + 5 = 17,
  // not 40 + 5.
  clipposition::Step(clip, 1200);
  EXPECT_EQ(clip[kCurrentFrame], 12 + 5) << "the jump, then a fifth of a second";
  EXPECT_EQ(clip[kClipTestJump], 0) << "the request is taken";
  // The same time again adds no frames, so a jump still pending would show as 12.
  clipposition::Step(clip, 1200);
  EXPECT_EQ(clip[kCurrentFrame], 17) << "taken once";
  // Stopped, the clip still jumps, and starts timing anew when it plays.
  clip[kLayerState] = 0;
  clip[kClipTestJump] = 1;
  clip[kClipTestJumpFrame] = 3;
  clipposition::Step(clip, 5000);
  EXPECT_EQ(clip[kCurrentFrame], 3);
  clip[kLayerState] = 1;
  // The first step after a rest just starts the timing again. Counting from the step at 5000 would
  // have added 100 frames.
  clipposition::Step(clip, 9000);
  EXPECT_EQ(clip[kCurrentFrame], 3) << "the time at rest does not count";
  clipposition::Step(clip, 9040);
  EXPECT_EQ(clip[kCurrentFrame], 4);
}

// One second is 25 frames at the plain rate, 12 whole ones at half speed and 50 at double.
// Backwards, 10 - 25 is held at 0 and stops the clip, while the looping one goes 3 - 10 = -7 and
// comes round by 25 frames to 18.
TEST(ClipPosition, TheSpeedSwitchesChangeTheRateAndTheDirection) {
  struct Case {
    const char* what;
    CEffectBlock clip;
    uint32_t active;     // the active effects' first word
    int slot;            // a slot whose mask holds `slotBits` (-1: none)
    bool slotEnabled;
    uint32_t slotBits;
    DWORD until;         // one step from 1000 ms to here
    int frame;
    bool playing;
  } cases[] = {
      {"play backwards steps back", ClipPositionClipOf(0, 99, 50, true, false), 0x200, -1, false, 0, 2000, 25, true},
      {"backwards the first frame ends it", ClipPositionClipOf(0, 99, 10, true, false), 0x200, -1, false, 0, 2000, 0,
       false},
      {"backwards the loop goes on from the last frame", ClipPositionClipOf(0, 24, 3, true, true), 0x200, -1, false, 0,
       1400, 18, true},
      {"half speed", ClipPositionClipOf(0, 99, 0, true, false), 0x80, -1, false, 0, 2000, 12, true},
      {"double speed", ClipPositionClipOf(0, 99, 0, true, false), 0x100, -1, false, 0, 2000, 50, true},
      {"half and double together: the plain rate", ClipPositionClipOf(0, 99, 0, true, false), 0x180, -1, false, 0, 2000,
       25, true},
      {"an enabled slot's switch counts", ClipPositionClipOf(0, 99, 50, true, false), 0, 2, true, 0x200, 2000, 25, true},
      {"a switched-off slot's does not", ClipPositionClipOf(0, 99, 50, true, false), 0, 2, false, 0x200, 2000, 75, true},
  };
  for (Case& c : cases) {
    c.clip.SetMask(kActiveMask, CEffectMask(c.active));
    // Sets all eight slots in each case. With slot -1 none matches, so all are switched off with
    // empty masks and the active mask alone decides.
    for (int slot = 0; slot < 8; ++slot) {
      c.clip[kSlotEnabled + slot] = slot == c.slot && c.slotEnabled ? 1 : 0;
      c.clip.SetSlotMask(slot, CEffectMask(slot == c.slot ? c.slotBits : 0));
    }
    clipposition::Step(c.clip, 1000);
    clipposition::Step(c.clip, c.until);
    EXPECT_EQ(c.clip[kCurrentFrame], c.frame) << c.what;
    EXPECT_EQ((c.clip[kLayerState] & 1) != 0, c.playing) << c.what;
  }
}

// The song's video slots: each layer draws its clip's frame, and the upper
// one is mixed onto the lower by its mix mode.
class SlotLayers : public ::testing::Test {
 protected:
  SlotLayers() {
    EngineServices services;
    services.drawClip = [this](IVideoArrangement*, const CEffectBlock& clip, BYTE* frame, int width, int height) {
      // Recorded before the picture is refused, so a clip that has none still shows up with its
      // frame number.
      drawn.push_back({clip[kLayerNumber], clip[kCurrentFrame]});
      if (clip[kLayerNumber] == kNoPicture) return false;
      const bool blue = clip[kLayerNumber] == kBlue;
      for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
          BYTE* p = frame + y * 12 + x * 3;
          p[0] = blue ? 255 : 200, p[1] = blue ? 0 : 200, p[2] = blue ? 0 : 200;
        }
      return true;
    };
    engine::SetServices(std::move(services));
    m_engine = std::make_unique<CVideoEngine>();
  }
  ~SlotLayers() override {
    m_engine.reset();
    engine::SetServices(EngineServices());
  }

  // Like FrameTest's ShowLayer, but it also sets the mix mode and empties the active mask, so no
  // effect changes the colours. Levels are left to the test.
  CEffectSetupRecord& ShowSlot(int index, uint32_t flags, uint32_t mixMode = 0) {
    CEffectSetupRecord& layer = *m_engine->GetOwnArrangement().GetVideoSetup(index);
    layer.SetLayerKind(CEffectSetupRecord::kVideoLayerInUse);
    layer.block[kLayerState] = 1;
    layer.block[kLayerFlags] = static_cast<int32_t>(flags);
    layer.block[kFadeMode] = 0;
    layer.block[kMixMode] = static_cast<int32_t>(mixMode);
    layer.block.SetMask(kActiveMask, CEffectMask());
    return layer;
  }

  // The first pixel of the buffer the output window shows.
  std::array<int, 3> Shown() {
    m_engine->SetRedraw();
    EXPECT_EQ(m_engine->RenderFrame(nullptr, kFrameWidth, kFrameHeight, m_a.data(), m_b.data(), 1, nullptr), 1);
    // Chosen after the render, because the number of layers decides which buffer holds the
    // finished picture.
    const BYTE* p = (m_engine->GetLayerCount() < 2 ? m_a : m_b).data() + 40;
    return {p[0], p[1], p[2]};
  }

  // Used both as the index of a slot and as the layer number drawClip is handed. ShowSlot does not
  // write that number, so the setup at an index must already carry it.
  static constexpr int kGrey = 16, kBlue = 17, kNoPicture = 5;
  std::vector<std::pair<int, int>> drawn;
  std::unique_ptr<CVideoEngine> m_engine;
  // Filled with 7 rather than 0, so that black in the result means it was drawn and not merely
  // left.
  std::vector<BYTE> m_a = std::vector<BYTE>(kBuffer, 7);
  std::vector<BYTE> m_b = std::vector<BYTE>(kBuffer, 7);
};

// At level 128 the lower slot weighs 127 and the upper 128, each shifted down on its own: blue is
// 99 + 127 = 226, green and red are 99.
TEST_F(SlotLayers, EachSlotDrawsItsClipAndTheUpperOneMixesByItsMode) {
  ShowSlot(kGrey, kSourceVideoFile);
  EXPECT_EQ(Shown(), (std::array<int, 3>{200, 200, 200})) << "one slot alone";
  const struct {
    const char* what;
    uint32_t mode;
    std::array<int, 3> expected;
  } rows[] = {
      {"blue box: B's blue is keyed out", 0x800, {200, 200, 200}},
      {"standard mix at 128", 0x4000000, {(200 * 127 >> 8) + (255 * 128 >> 8), 200 * 127 >> 8, 200 * 127 >> 8}},
      {"no mode: B covers A", 0, {255, 0, 0}},
  };
  for (const auto& row : rows) {
    CEffectSetupRecord& b = ShowSlot(kBlue, kSourceLive, row.mode);
    b.block[kLevel] = 128;
    b.block[kBlueBoxLevel] = 255;
    EXPECT_EQ(Shown(), row.expected) << row.what;
    EXPECT_EQ(m_engine->GetLayerCount(), 2) << row.what;
  }
  EXPECT_TRUE(m_engine->IsRedrawSet()) << "a playing clip asks for the next frame";
}

TEST_F(SlotLayers, AClipMovesOnBetweenFramesAndAMissingPictureIsBlack) {
  // Nothing asked for a frame: a slot given its clip afterwards is drawn.
  m_engine->RenderFrame(nullptr, kFrameWidth, kFrameHeight, m_a.data(), m_b.data(), 1, nullptr);
  ASSERT_FALSE(m_engine->IsRedrawSet());
  // ShowSlot does not ask for a redraw, so the 1 returned below must come from the engine noticing
  // the newly shown slot.
  CEffectSetupRecord& slot = ShowSlot(kNoPicture, kSourceVideoFile | kFlagLoop);
  EXPECT_EQ(m_engine->RenderFrame(nullptr, kFrameWidth, kFrameHeight, m_a.data(), m_b.data(), 1, nullptr), 1);
  ASSERT_EQ(drawn.size(), 1u);
  // Drops the first draw, so that entries 0 and 1 are the two renders compared at the end.
  drawn.clear();
  slot.block[3] = 0;
  // Far enough off that about 50 frames of progress cannot reach the end and loop back.
  slot.block[kLastFrame] = 1000;
  slot.block[kFramesPerSecond] = 25;
  EXPECT_EQ(Shown(), (std::array<int, 3>{0, 0, 0})) << "no picture: black, not what the buffer held";
  // As though the last frame had been two seconds ago.
  slot.block[kSongPosition] = static_cast<int32_t>(timeGetTime() - 2000);
  Shown();
  ASSERT_EQ(drawn.size(), 2u);
  EXPECT_GE(drawn[1].second - drawn[0].second, 50) << "two seconds at 25 frames";
  // The upper bound leaves ten frames, or 400 ms, for a slow machine.
  EXPECT_LT(drawn[1].second - drawn[0].second, 60);
}

}  // namespace
