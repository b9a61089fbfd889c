// A song with a sox-made WAVE file as its audio track, played on the play
// engine rendering offline (as exports do) with SDL's dummy sound driver.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "audio/buffer/CAudioBuffer.h"
#include "audio/files/RegisterACMFileReader.h"
#include "foundation/records/PlayerFileRecord.h"
#include "playback/engine/CPlayEngine.h"
#include "playback/engine/TPlaySlot.h"
#include "playback/midi/CMidiSong.h"
#include "playback/setup/CTessoSetup.h"
#include "playback/unit/CPlayUnit.h"
#include "playback/unit/IPlaybackHost.h"
#include "platform/files/PathConversion.h"
#include "platform/kernel/Synch.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"

namespace {

using namespace songslot;
namespace pfr = PlayerFileRecord;
using lumira::test::TempDir;

constexpr int kFrames = 88200;  // two seconds

class SongPlay : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!lumira::test::HaveProgram("sox")) GTEST_SKIP() << "sox is not installed";
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    RegisterACMFileReader();
    wav = dir.file("tone.wav");
    int code = -1;
    lumira::test::RunProgram(
        {"sox", "-n", "-r", "44100", "-c", "2", "-b", "16", wav, "synth", "2", "sine", "440", "sine", "660", "vol", "0.5"},
        &code);
    ASSERT_EQ(code, 0);
    engine = std::make_unique<CPlayEngine>(352800, lock, host);
    ASSERT_TRUE(engine->Init());
    ASSERT_TRUE(engine->StartOutput());
    engine->SetOfflineMode(TRUE);
    setup = std::make_unique<CTessoSetup>(engine.get(), &host);
    setup->ResetToEmptySong(0, 1);
    SetText(record, pfr::PhysicalPath, pfr::PathSize, platform::ToDrivePath(wav));
  }
  void TearDown() override {
    if (setup) setup->StopSong(-1);
    setup.reset();
    engine.reset();
  }
  // The file's own samples (after its 44-byte header).
  std::vector<int16_t> FileSamples() {
    std::ifstream in(wav, std::ios::binary);
    std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::vector<int16_t> samples((bytes.size() - 44) / 2);
    std::memcpy(samples.data(), bytes.data() + 44, samples.size() * 2);
    return samples;
  }
  // Renders one block and advances the song by it, as the pump does. The
// ring holds the mix as fractions of full scale.
  const float* Render(int frames) {
    engine->RenderBlockForExport(frames * 4, FALSE);
    setup->OnSequencerTick(nullptr, frames);
    return static_cast<const float*>(engine->GetUnit(0)->GetMixRing()->GetFramePtr(0));
  }
  TPlayVoice* TrackVoice() {
    const int index = setup->GetPlaySlot(CTessoSetup::kAudioTrackSlot)->voice;
    return index >= 0 ? engine->GetVoice(index) : nullptr;
  }

  TempDir dir;
  std::string wav;
  std::recursive_mutex lock;
  IPlaybackHost host;
  std::unique_ptr<CPlayEngine> engine;
  std::unique_ptr<CTessoSetup> setup;
  uint8_t record[pfr::Size] = {};
};

TEST_F(SongPlay, LoadFileSetsLengthAndMarkers) {
  SetInt(record, pfr::StreamStart, 4410);
  ASSERT_EQ(setup->LoadFile(0, record, TRUE), 1);
  EXPECT_EQ(setup->GetSongLength(), kFrames);
  EXPECT_EQ(setup->GetPlayStart(), 4410);
  EXPECT_EQ(setup->GetPlayEnd(), kFrames);
  EXPECT_EQ(GetInt(setup->GetSongHeader(), pfr::Type), 9);
  EXPECT_DOUBLE_EQ(setup->GetTempo(), 120.0);
  EXPECT_EQ(setup->GetVideoSetup(20)->GetLayerKind(), kKindAudio);
  EXPECT_FALSE(setup->IsModified());
  EXPECT_EQ(GetTrackSourceFrames(setup->GetPlaySlot(CTessoSetup::kAudioTrackSlot)), kFrames);
  EXPECT_EQ(GetTrackSourceFrames(nullptr), 0);
  // An end beyond the file is cut to its length; a missing file loads nothing.
  SetInt(record, pfr::StreamEnd, 10 * kFrames);
  ASSERT_EQ(setup->LoadFile(0, record, TRUE), 1);
  EXPECT_EQ(setup->GetPlayEnd(), kFrames);
  SetText(record, pfr::PhysicalPath, pfr::PathSize, platform::ToDrivePath(dir.file("none.wav")));
  EXPECT_EQ(setup->LoadFile(0, record, TRUE), 0);
  EXPECT_EQ(setup->GetVideoSetup(20)->GetLayerKind(), kKindTrackPlaceholder);
}

// Songs of every kind the reader knows load as 16-bit stereo at 44100 Hz:
// a mono 22050 Hz WAV, an MP3 and an Ogg Vorbis file made from the tone.
TEST_F(SongPlay, CompressedAndOtherRateSongsLoad) {
  if (!lumira::test::HaveProgram("ffmpeg")) GTEST_SKIP() << "ffmpeg is not installed";
  const struct {
    const char* name;
    std::vector<std::string> options;
    int slack;  // frames a codec may add or take at the ends
  } rows[] = {
      {"mono.wav", {"-ac", "1", "-ar", "22050"}, 2},
      {"tone.mp3", {"-c:a", "libmp3lame", "-b:a", "128k"}, 2400},
      {"tone.ogg", {"-c:a", "libvorbis", "-q:a", "4"}, 2400},
  };
  for (const auto& row : rows) {
    const std::string song = dir.file(row.name);
    std::vector<std::string> command = {"ffmpeg", "-loglevel", "error", "-y", "-i", wav};
    command.insert(command.end(), row.options.begin(), row.options.end());
    command.push_back(song);
    int code = -1;
    lumira::test::RunProgram(command, &code);
    ASSERT_EQ(code, 0) << row.name;
    SetText(record, pfr::PhysicalPath, pfr::PathSize, platform::ToDrivePath(song));
    ASSERT_EQ(setup->LoadFile(0, record, TRUE), 1) << row.name;
    EXPECT_NEAR(setup->GetSongLength(), kFrames, row.slack) << row.name;
    ASSERT_EQ(setup->StartSong(engine->GetSampleTime(), 0), 1) << row.name;
    const float* ring = Render(4000);
    float peak = 0;
    for (int i = 2000; i < 8000; ++i) peak = std::max(peak, std::fabs(ring[i]));
    EXPECT_GT(peak, 0.3f) << row.name << ": the song plays";
    setup->StopSong(-1);
  }
}

TEST_F(SongPlay, StartedSongPlaysTheFilesSamples) {
  ASSERT_EQ(setup->LoadFile(0, record, TRUE), 1);
  ASSERT_EQ(setup->StartSong(engine->GetSampleTime(), 0), 1);
  EXPECT_EQ(setup->HasSongContent(), CMidiSong::kPlaying);
  const std::vector<int16_t> file = FileSamples();
  const float* ring = Render(4000);
  // Past the voice's short fade-in, the mix is the file.
  int worst = 0;
  for (int i = 100; i < 4000; ++i)
    for (int c = 0; c < 2; ++c) worst = std::max(worst, std::abs(static_cast<int>(std::lround(ring[2 * i + c] * 32767.0)) - file[2 * i + c]));
  EXPECT_LE(worst, 1);
  EXPECT_EQ(setup->GetSequencer()->GetRenderPosition(), 4000);
}

// A song streamed from its file plays the same samples as one held whole,
// across the flips of its voice's halves.
TEST_F(SongPlay, StreamedSongPlaysTheFilesSamplesAcrossItsHalves) {
  setup->SetWholeLoadLimit(kFrames / 2);
  ASSERT_EQ(setup->LoadFile(0, record, TRUE), 1);
  EXPECT_EQ(setup->GetSongLength(), kFrames);
  ASSERT_NE(setup->GetPlaySlot(CTessoSetup::kAudioTrackSlot)->stream, nullptr);
  EXPECT_EQ(setup->GetPlaySlot(CTessoSetup::kAudioTrackSlot)->samples, nullptr);
  EXPECT_EQ(GetTrackSourceFrames(setup->GetPlaySlot(CTessoSetup::kAudioTrackSlot)), kFrames);
  ASSERT_EQ(setup->StartSong(engine->GetSampleTime(), 0), 1);
  const std::vector<int16_t> file = FileSamples();
  constexpr int kBlock = 4000;
  int worst = 0;
  for (int block = 0; block < 12; ++block) {
    const float* ring = Render(kBlock);
    for (int i = block == 0 ? 100 : 0; i < kBlock; ++i)
      for (int c = 0; c < 2; ++c)
        worst = std::max(worst, std::abs(static_cast<int>(std::lround(ring[2 * i + c] * 32767.0)) -
                                         file[2 * (block * kBlock + i) + c]));
  }
  EXPECT_LE(worst, 1);
  setup->StopSong(-1);
  setup->ResetToEmptySong(0, 1);
}

TEST_F(SongPlay, ListenersHearTheContentAndThePosition) {
  struct Listener : ITessoSetupListener {
    void OnContentChanged(CTessoSetup*) override { ++content; }
    void OnPosition(CTessoSetup*) override { ++position; }
    int content = 0, position = 0;
  } listener;
  setup->AddListener(&listener);
  ASSERT_EQ(setup->LoadFile(0, record, TRUE), 1);
  EXPECT_EQ(listener.content, 1);
  ASSERT_EQ(setup->StartSong(engine->GetSampleTime(), 0), 1);
  Render(1000);
  Render(1000);
  EXPECT_GE(listener.position, 1) << "the first block of a playing song is told";
  setup->RemoveListener(&listener);
}

TEST_F(SongPlay, PositionByPercentMovesSequencerAndVoices) {
  ASSERT_EQ(setup->LoadFile(0, record, TRUE), 1);
  ASSERT_EQ(setup->StartSong(engine->GetSampleTime(), 0), 1);
  Render(1000);
  setup->SetPositionByPercent(50);
  EXPECT_EQ(setup->GetPosition(), kFrames / 2);
  EXPECT_EQ(setup->GetSequencer()->GetRenderPosition(), kFrames / 2);
  const std::vector<int16_t> file = FileSamples();
  const float* ring = Render(1000);
  ASSERT_NE(TrackVoice(), nullptr);
  EXPECT_EQ(TrackVoice()->position, kFrames / 2 + 1000);
  int worst = 0;
  for (int i = 0; i < 1000; ++i)
    worst = std::max(worst, std::abs(static_cast<int>(std::lround(ring[2 * i] * 32767.0)) - file[2 * (kFrames / 2 + i)]));
  EXPECT_LE(worst, 1);
  EXPECT_EQ(setup->GetSequencer()->GetRenderPosition(), kFrames / 2 + 1000);
}

TEST_F(SongPlay, ScrubStepsWaitForTheRenderThatMovesTheVoices) {
  ASSERT_EQ(setup->LoadFile(0, record, TRUE), 1);
  ASSERT_EQ(setup->StartSong(engine->GetSampleTime(), 0), 1);
  Render(1000);
  setup->ScrubStep(20000);
  EXPECT_TRUE(setup->GetSequencer()->HasJump());
  setup->ScrubStep(20000);
  EXPECT_EQ(setup->GetSequencer()->GetRenderPosition(), 21000) << "a second step before the render is dropped";
  Render(1000);
  EXPECT_FALSE(setup->GetSequencer()->HasJump());
  ASSERT_NE(TrackVoice(), nullptr);
  EXPECT_EQ(TrackVoice()->position, 22000) << "the voice followed the one step";
  setup->ScrubStep(-15000);
  Render(1000);
  EXPECT_EQ(TrackVoice()->position, 8000);
  EXPECT_EQ(setup->GetSequencer()->GetRenderPosition(), 8000);
  setup->ScrubStep(-20000);
  EXPECT_FALSE(setup->GetSequencer()->HasJump()) << "before the song's start: no step";
}

TEST_F(SongPlay, AnEngineThatOutlivesTheSongForgetsItsSequencer) {
  ASSERT_EQ(setup->LoadFile(0, record, TRUE), 1);
  ASSERT_EQ(setup->StartSong(engine->GetSampleTime(), 0), 1);
  Render(1000);
  ASSERT_EQ(engine->GetSong(0).sequencer, setup->GetSequencer());
  setup.reset();
  EXPECT_EQ(engine->GetSong(0).sequencer, nullptr);
  // Under ASan a sequencer kept by the engine is a use after free here.
  engine->RenderBlockForExport(4000, FALSE);
  EXPECT_EQ(engine->GetPlayingTempo(), 0.0);
}

TEST_F(SongPlay, PauseHoldsThePosition) {
  ASSERT_EQ(setup->LoadFile(0, record, TRUE), 1);
  ASSERT_EQ(setup->StartSong(engine->GetSampleTime(), 0), 1);
  Render(2000);
  EXPECT_EQ(setup->PauseSong(), 1);
  EXPECT_EQ(setup->HasSongContent(), CMidiSong::kPaused);
  Render(2000);
  const float* ring = Render(2000);
  EXPECT_EQ(setup->GetSequencer()->GetRenderPosition(), 2000);
  float loudest = 0;
  for (int i = 0; i < 4000; ++i) loudest = std::max(loudest, std::fabs(ring[i]));
  EXPECT_EQ(loudest, 0.0f) << "the paused song is silent";
  setup->PauseSong();
  EXPECT_EQ(setup->HasSongContent(), CMidiSong::kPlaying);
  Render(1000);
  EXPECT_EQ(setup->GetSequencer()->GetRenderPosition(), 3000);
  setup->StopSong(-1);
  EXPECT_EQ(setup->HasSongContent(), CMidiSong::kStopped);
}

TEST_F(SongPlay, ExportWithoutAnEncoderWritesNothing) {
  ASSERT_EQ(setup->LoadFile(0, record, TRUE), 1);
  TExportJob job;
  job.sourceRecord = record;
  job.targetFile = platform::ToDrivePath(dir.file("out.mp3"));
  EXPECT_FALSE(setup->ExportAudio(job));
  EXPECT_EQ(job.failure, "encoder missing");
  EXPECT_FALSE(std::filesystem::exists(dir.file("out.mp3")));
}

TEST_F(SongPlay, RoutingNeedsMoreThanOneUnit) {
  setup->SetOutputRouting(1, TRUE);
  EXPECT_EQ(setup->GetRoutingMask(), 2);
  EXPECT_TRUE(setup->IsRoutedTo(0));
  EXPECT_FALSE(setup->IsRoutedTo(1));
}

}  // namespace

namespace {

int ActiveVoices(CPlayEngine& engine) {
  int active = 0;
  for (int i = 0; i < CPlayEngine::kVoices; ++i) active += engine.GetVoice(i)->active ? 1 : 0;
  return active;
}

// The audio track sounds through the song's MIDI processor: the start's
// key note makes the voice the start set running audible, its note-off
// ends it, and the next start brings it in again.
TEST_F(SongPlay, TheAudioTracksKeyNoteGoesThroughTheProcessor) {
  ASSERT_EQ(setup->LoadFile(0, record, TRUE), 1);
  for (int start = 0; start < 2; ++start) {
    ASSERT_EQ(setup->StartSong(engine->GetSampleTime(), 0), 1);
    ASSERT_NE(TrackVoice(), nullptr) << "start " << start;
    EXPECT_EQ(ActiveVoices(*engine), 1) << "start " << start << ": one voice, not a second for the note";
    EXPECT_EQ(TrackVoice()->state, CPlayEngine::kRestarted) << "start " << start << ": audible";
    EXPECT_EQ(setup->GetMidiProcessor()->GetSoundingCount(), 1) << "start " << start;
    Render(1000);
    // Channel 4 (slot 20's), note 44 (its root key).
    setup->SendMidiEvent(0x002C84, engine->GetSampleTime());
    // The slot's fade length of 10 fades it over 1,000 frames.
    Render(1200);
    Render(100);
    EXPECT_EQ(ActiveVoices(*engine), 0) << "start " << start << ": the key note's end stops the track";
    EXPECT_EQ(setup->GetMidiProcessor()->GetSoundingCount(), 0) << "start " << start;
    setup->StopSong(-1);
  }
}

// A start while another thread holds the setup for a moment (the window
// reading a slot) still makes the track audible.
TEST_F(SongPlay, AStartWhileTheSetupIsHeldStillSendsTheTracksKeyNote) {
  ASSERT_EQ(setup->LoadFile(0, record, TRUE), 1);
  // The player lock stops the start after its notes-off, which take the
  // setup themselves; the setup is taken meanwhile and held past the key
  // note's turn.
  std::unique_lock<std::recursive_mutex> player(engine->GetPlayerLock());
  std::atomic<int> started{0};
  std::thread start([&] { started = setup->StartSong(engine->GetSampleTime(), 0) + 1; });
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  ASSERT_EQ(setup->LockSetup(1000), WAIT_OBJECT_0);
  player.unlock();
  std::this_thread::sleep_for(std::chrono::milliseconds(150));
  setup->UnlockSetup();
  start.join();
  ASSERT_EQ(started, 2);
  ASSERT_NE(TrackVoice(), nullptr);
  EXPECT_EQ(TrackVoice()->state, CPlayEngine::kRestarted) << "audible";
  EXPECT_EQ(setup->GetMidiProcessor()->GetSoundingCount(), 1) << "the key note reached the processor";
  setup->StopSong(-1);
}

// A pending note-on of an audio object goes out with the next key note
// and only once.
TEST_F(SongPlay, PendingNoteOnsGoOutOnce) {
  ASSERT_EQ(setup->LoadFile(0, record, TRUE), 1);
  CEffectSetupRecord& track = *setup->GetVideoSetup(CTessoSetup::kAudioTrackSlot);
  track.audio[kAudioFlags] |= kAudioNoteOnPending;
  ASSERT_EQ(setup->StartSong(engine->GetSampleTime(), 0), 1);
  EXPECT_FALSE(track.audio[kAudioFlags] & kAudioNoteOnPending) << "sent and cleared";
  EXPECT_EQ(setup->GetMidiProcessor()->GetSoundingCount(), 2) << "the start's key note and the pending one";
  EXPECT_EQ(ActiveVoices(*engine), 1) << "the second note starts no second voice";
  setup->SendPendingNoteOns(engine->GetSampleTime());
  EXPECT_EQ(setup->GetMidiProcessor()->GetSoundingCount(), 2) << "nothing waits any more";
  setup->StopSong(-1);
}

}  // namespace
