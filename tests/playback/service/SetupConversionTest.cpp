// Songs converted on the calling thread play on the real playlist player's
// first deck while the real engine renders offline (SDL's dummy driver):
// the file holds what the engine mixed, master chain and all unless the
// target bypasses it, and the engine is left as it was found.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "audio/convert/CConversionManager.h"
#include "audio/convert/CEncFileInfo.h"
#include "audio/convert/IConversionRenderer.h"
#include "audio/effects/RegisterBuiltInAudioEffects.h"
#include "audio/encoders/AudioEncoderFactory.h"
#include "files/arrays/CFileInfoArray.h"
#include "files/model/CFileInfo.h"
#include "foundation/records/PlayerFileRecord.h"
#include "files/model/MediaTypes.h"
#include "playback/service/IMasterSound.h"
#include "playback/midi/CMidiSong.h"
#include "audio/files/RegisterACMFileReader.h"
#include "mainwnd/controller/CConversionPlayer.h"
#include "mainwnd/controller/CTessoMain.h"
#include "playback/service/IPlaybackServices.h"
#include "platform/files/PathConversion.h"
#include "playback/engine/CPlayEngine.h"
#include "playback/service/CPlaybackService.h"
#include "playback/setup/CTessoSetup.h"
#include "playback/unit/CPlayUnit.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"

namespace {

// The 16-bit samples of a WAVE file's data chunk.
std::vector<int16_t> SetupConversionSamples(const std::string& path) {
  // A file that cannot be opened yields no bytes, so the loop never runs and the result is empty;
  // the callers' size checks then fail.
  std::ifstream in(path, std::ios::binary);
  std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  // The first 12 bytes are the RIFF id, the size and the WAVE id. After them come chunks, each
  // with a four-byte id and a four-byte length, so at least 8 bytes must remain for a header.
  for (size_t at = 12; at + 8 <= bytes.size();) {
    uint32_t size = 0;
    std::memcpy(&size, bytes.data() + at + 4, 4);
    if (std::memcmp(bytes.data() + at, "data", 4) == 0) {
      // A length that reaches past the end of the file is cut to the bytes really there, which
      // keeps the copy below inside the buffer.
      const size_t length = std::min<size_t>(size, bytes.size() - at - 8);
      std::vector<int16_t> samples(length / 2);
      std::memcpy(samples.data(), bytes.data() + at + 8, samples.size() * 2);
      return samples;
    }
    // Chunks are padded to an even length and the pad byte is not counted in size: a chunk of 5
    // bytes moves on by 8 + 5 + 1 = 14.
    at += 8 + size + (size & 1);
  }
  return {};
}

TEST(SetupConversion, TheSongIsRenderedThroughTheEngineAndTheEngineIsLeftAsFound) {
  if (!lumira::test::HaveProgram("sox")) GTEST_SKIP() << "sox is not installed";
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  RegisterACMFileReader();
  RegisterBuiltInAudioEffects();
  // The folder and the mutex are declared before program, so they outlive the service and the
  // player that use them, also when an ASSERT leaves the test early.
  lumira::test::TempDir dir;
  std::recursive_mutex lock;
  // The program's own controller, as the conversions find it.
  struct Program {
    Program() { SetConversionPlayer(&player); }
    // Runs on every way out of the test. The global player pointer is cleared and the controller
    // deleted while the service still exists; only after this body are the members destroyed,
    // service first and player last.
    ~Program() {
      SetConversionPlayer(nullptr);
      CTessoMain::DeleteInstance();
      if (service) service->Unregister();
    }
    CConversionPlayer player;
    std::unique_ptr<CPlaybackService> service;
  } program;
  program.service = std::make_unique<CPlaybackService>(nullptr, lock);
  ASSERT_TRUE(program.service->Create());
  program.service->Register();
  CPlayEngine* engine = program.service->GetEngine();
  ASSERT_TRUE(engine->StartOutput());
  ASSERT_NE(GetConversionRenderer(), nullptr) << "the service registers the renderer";
  // The first call makes the controller. The engine already runs by then, so the playlist player
  // is there at once.
  CTessoMain* controller = CTessoMain::GetInstance();
  ASSERT_NE(controller, nullptr);
  ASSERT_NE(controller->GetPlaylistPlayer(), nullptr);
  const std::string song = dir.file("tone.wav");
  int code = -1;
  lumira::test::RunProgram(
      {"sox", "-n", "-r", "44100", "-c", "2", "-b", "16", song, "synth", "2", "sine", "440", "vol", "0.5"}, &code);
  ASSERT_EQ(code, 0);
  const std::vector<int16_t> original = SetupConversionSamples(song);
  // Two seconds at 44100 frames make 88200 frames, each with a left and a right sample: 176400
  // values.
  ASSERT_EQ(original.size(), 2u * 88200);
  IMasterSound* master = program.service->GetMasterSound();
  ASSERT_NE(master, nullptr);
  // Every band of the equaliser far from flat: the master chain changes
  // the tone audibly wherever it runs.
  for (int band = 0; band < IMasterSound::kBands; ++band) master->SetBand(band, 0);

  // The same song goes through twice: with the master chain bypassed the result must match the
  // source, and with the chain in place it must differ clearly.
  const struct {
    const char* name;
    bool bypass;
    bool likeTheFile;
  } rows[] = {
      {"bypassed", true, true},
      {"equalised", false, false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    CFileInfo source;
    source.SetPath(platform::ToDrivePath(song).c_str());
    source.SetType(GetFileTypeOfExtension(song.c_str()));
    ASSERT_EQ(source.GetMediaClass(), MediaClassAudio);
    TEncoderSettings settings;
    InitEncoderSettings(kEncoderWave, &settings, false);
    CEncFileInfo target;
    target.SetDestinationFolder(platform::ToDrivePath(dir.file(row.name)).c_str());
    // The output takes the source's name, tone.wav, so each row needs a folder of its own to keep
    // the results and the source apart.
    ASSERT_TRUE(std::filesystem::create_directory(dir.file(row.name)));
    target.SetOption(CEncFileInfo::kBypassFx, row.bypass);
    CFileInfo result;
    ASSERT_TRUE(GetConversionManager().ConvertFile(&source, &settings, &target, &result, 2));
    const std::vector<int16_t> made = SetupConversionSamples(dir.file(std::string(row.name) + "/tone.wav"));
    // Fatal because the loop below uses one index for both vectors.
    ASSERT_EQ(made.size(), original.size()) << "as long as the song plays";
    double difference = 0;
    double loudness = 0;
    // Past the voice's fade in.
    for (size_t i = 2 * 4410; i < made.size(); ++i) {
      difference += std::fabs(static_cast<double>(made[i]) - original[i]);
      loudness += std::fabs(static_cast<double>(made[i]));
    }
    // The loop skips 2 * 4410 samples, a tenth of a second in stereo, so the averages divide by
    // 176400 - 8820 = 167580.
    const size_t counted = made.size() - 2 * 4410;
    // Needed beside the difference check: a silent file would also differ from the source by more
    // than 100 and let the equalised row pass.
    EXPECT_GT(loudness / counted, 100) << "the song was heard";
    // Averages in 16-bit steps: under 2 leaves room for rounding only, while over 100 cannot come
    // from rounding.
    if (row.likeTheFile) EXPECT_LT(difference / counted, 2.0);
    else EXPECT_GT(difference / counted, 100.0);
    EXPECT_FALSE(engine->IsOffline()) << "online again, as the engine was";
    // A bypass left on by the first row would also carry into the second and take the equaliser
    // out of it.
    EXPECT_FALSE(engine->GetMasterBypass());
    EXPECT_FALSE(engine->GetUnit(0)->GetRenderInfo().m_started);
    CTessoSetup* deck = controller->GetPlaylistPlayer()->GetDeck(0);
    ASSERT_NE(deck, nullptr);
    EXPECT_EQ(deck->HasSongContent(), CMidiSong::kStopped);
  }

  // A list's conversion first lets go of both decks, so that no reader
  // holds a file that is converted or written.
  CFileInfo played;
  played.SetPath(platform::ToDrivePath(song).c_str());
  played.SetType(GetFileTypeOfExtension(song.c_str()));
  // LoadMedia takes the song as a stored record, so the file info is exported into a buffer of
  // exactly that size first.
  uint8_t stored[PlayerFileRecord::Size] = {};
  ASSERT_TRUE(played.ExportPlayerRecord(stored));
  CTessoSetup* other = controller->GetPlaylistPlayer()->GetDeck(1);
  ASSERT_NE(other, nullptr);
  // The deck is loaded only under its setup lock, waited for up to five seconds. The result is
  // kept and checked after the unlock, because a failing ASSERT before it would return with the
  // deck still locked.
  ASSERT_EQ(other->LockSetup(5000), static_cast<DWORD>(WAIT_OBJECT_0));
  const int loaded = other->LoadMedia(stored);
  other->UnlockSetup();
  ASSERT_TRUE(loaded);
  // Proves that deck 1 really holds the song; without this the empty name expected at the end
  // would show nothing.
  ASSERT_FALSE(controller->GetPlaylistPlayer()->GetDeckLoadedFile(1).empty());
  CFileInfoArray list;
  list.Add(new CFileInfo(played));
  TEncoderSettings settings;
  InitEncoderSettings(kEncoderWave, &settings, false);
  CEncFileInfo target;
  target.SetDestinationFolder(platform::ToDrivePath(dir.file("list")).c_str());
  ASSERT_TRUE(std::filesystem::create_directory(dir.file("list")));
  target.SetOption(CEncFileInfo::kBypassFx, true);
  EXPECT_TRUE(GetConversionManager().ConvertFiles(list, &settings, &target, nullptr, 0, nullptr));
  EXPECT_TRUE(std::filesystem::exists(dir.file("list/tone.wav")));
  EXPECT_EQ(controller->GetPlaylistPlayer()->GetDeckLoadedFile(1), "");
}

}  // namespace
