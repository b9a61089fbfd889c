// The engine's video file source with the program's parts: the file the
// dialog gives goes into the setup of "VazazOR\Movies", whose layer opens
// it as the own song's clip, and the frames show the film.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/route/IMessageBoxRoute.h"
#include "engine/core/CSetupList.h"
#include "engine/core/CVideoEngine.h"
#include "engine/core/EngineServices.h"
#include "engine/setup/CEffectSetupRecord.h"
#include "engine/setup/VisualSetups.h"
#include "gfx/dib/DibPixelFunctions.h"
#include "platform/files/PathConversion.h"
#include "playback/setup/CTessoSetup.h"
#include "tests/support/Prerequisite.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"
#include "video/clips/RegisterVideoClips.h"
#include "video/clips/SongClipStreams.h"

namespace {

// The buffers, Render and Colours must agree on this size. At 24 bits a row takes 160 * 3 = 480
// bytes, already a multiple of four, so no padding follows it.
constexpr int kWidth = 160, kHeight = 120;

// Counts the distinct colours of a 24-bit frame behind its first 40 bytes. A frame of one colour
// gives 1, so the result tells a drawn picture from a plain one. The buffer must hold 40 bytes
// plus kHeight full rows, since nothing here checks its size.
size_t Colours(const std::vector<BYTE>& buffer) {
  std::set<uint32_t> colours;
  const BYTE* bits = buffer.data() + 40;
  const int stride = DibStride(kWidth, 24);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      const BYTE* p = bits + y * stride + x * 3;
      // Packs the three bytes of a pixel into one key: 1, 2, 3 becomes 0x030201.
      colours.insert(p[0] | p[1] << 8 | p[2] << 16);
    }
  return colours.size();
}

// Answers the message boxes shown while it lives and keeps their count.
class AnsweredMessages : public IMessageBoxRoute {
 public:
  // The route is global, so one such object may live at a time: the destructor sets the route to
  // null and does not bring back an earlier one.
  AnsweredMessages() { SetMessageBoxRoute(this); }
  ~AnsweredMessages() override { SetMessageBoxRoute(nullptr); }
  int ShowMessageBox(LPCSTR, UINT) override {
    ++shown;
    return IDOK;
  }
  int shown = 0;
};

class VideoFileSource : public testing::Test {
 protected:
  void SetUp() override {
    // The skip returns from SetUp, but TearDown still runs, so TearDown has to cope with an engine
    // that was never made.
    if (!lumira::test::HaveProgram("ffmpeg")) GTEST_SKIP() << "ffmpeg is not installed";
    std::filesystem::create_directories(dir_.path() / "VazazOR" / "Movies");
    std::filesystem::create_directories(dir_.path() / "VazazOR" / "QZMovies");
    ASSERT_TRUE(visualsetups::WriteVideoFileSetups(Program() + "VazazOR\\"));
    CVideoEngine::SetDataFolder(Program().c_str());
    RegisterVideoClips(true);
  }
  void TearDown() override {
    // The arrangement belongs to the engine, so its streams are forgotten while the engine still
    // lives. After the reset below there would be no arrangement to ask for.
    if (engine_) SongClipStreams::Forget(dynamic_cast<CTessoSetup*>(&engine_->GetOwnArrangement()));
    engine_.reset();
    // Empty services replace those of the test, whose askVideoFile refers to local variables that
    // ended with the test body.
    engine::SetServices(EngineServices());
    RegisterVideoClips(false);
    CVideoEngine::SetDataFolder(nullptr);
  }
  std::string Program() const { return platform::ToDrivePath(dir_.path().string()) + "\\"; }
  std::string Film() {
    // Starts as a failure, so a run that never sets the status does not pass for a success. The
    // check below is an EXPECT because ASSERT needs a function that returns void.
    int status = -1;
    lumira::test::RunProgram({"ffmpeg", "-v", "error", "-f", "lavfi", "-i", "testsrc=rate=25:size=64x48",
                              "-frames:v", "25", "-c:v", "mjpeg", "-y", dir_.file("film.avi")},
                             &status);
    EXPECT_EQ(status, 0);
    return platform::ToDrivePath(dir_.file("film.avi"));
  }
  int Render() {
    engine_->SetRedraw();
    return engine_->RenderFrame(nullptr, kWidth, kHeight, a_.data(), b_.data(), 1, nullptr);
  }

  lumira::test::TempDir dir_;
  std::unique_ptr<CVideoEngine> engine_;
  // b_ is initialised from a_, so a_ has to stay declared before it.
  std::vector<BYTE> a_ = std::vector<BYTE>(40 + DibStride(kWidth, 24) * kHeight, 0);
  std::vector<BYTE> b_ = a_;
};

TEST_F(VideoFileSource, TheChosenFilmPlaysInTheOwnSetup) {
  const std::string film = Film();
  std::string answer = film;
  EngineServices services;
  services.makeOwnSong = []() -> std::unique_ptr<IVideoArrangement> { return std::make_unique<CTessoSetup>(); };
  services.drawClip = [](IVideoArrangement* song, const CEffectBlock& clip, BYTE* frame, int width, int height) {
    return SongClipStreams::DrawClip(dynamic_cast<CTessoSetup*>(song), clip, frame, width, height);
  };
  // Stands in for the file dialog. It reads `answer` by reference at each call, so the test picks
  // another file by assigning to that variable after the services are installed.
  services.askVideoFile = [&](std::string& path, std::vector<uint8_t>& record) {
    path = answer;
    // The record gets its full size first, because ReadFileRecord receives just a bare pointer to
    // write through.
    record.assign(CEffectSetupRecord::kFileRecordBytes, 0);
    SongClipStreams::ReadFileRecord(path, record.data());
    return true;
  };
  engine::SetServices(std::move(services));
  engine_ = std::make_unique<CVideoEngine>();
  ASSERT_EQ(engine_->SetSourceMode(CSetupList::kVideoFile), 1);
  ASSERT_EQ(Render(), 1);
  EXPECT_GT(Colours(a_), 20u) << "the test picture's bars and gradient";

  // A file that holds no film (the file dialog refuses one; here it went
  // after it was chosen) is told and leaves the layer without a picture.
  AnsweredMessages messages;
  answer = platform::ToDrivePath(dir_.write("notes.avi", "not a film at all"));
  ASSERT_EQ(engine_->SetSourceMode(CSetupList::kMovie), 1);
  // Wipes the film's colours out of the buffer. If the layer draws nothing, the picture stays at
  // 77 throughout and counts as one colour; a leftover or newly drawn film would give more.
  std::fill(a_.begin() + 40, a_.end(), BYTE{77});
  Render();
  EXPECT_LE(Colours(a_), 1u);
  // The count covers both the change of mode and the frame after it: the user is told once, not
  // once for each step.
  EXPECT_EQ(messages.shown, 1);
}

}  // namespace
