// An album's soundtrack is the album as the real playlist player plays it
// offline through the real engine (SDL's dummy driver): two songs with a
// crossfade give one file as long as both less the crossfade, read back by
// ffprobe; a song that cannot play ends the mix; and every export leaves
// the album, the decks and the engine as it found them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "audio/convert/RegisterConversionService.h"
#include "audio/encoders/TEncoderSettings.h"
#include "audio/files/RegisterACMFileReader.h"
#include "files/arrays/CFileInfoArray.h"
#include "files/model/CFileInfo.h"
#include "files/model/MediaTypes.h"
#include "mainwnd/controller/CTessoMain.h"
#include "playback/service/IPlaybackServices.h"
#include "platform/files/PathConversion.h"
#include "playback/engine/CPlayEngine.h"
#include "playback/service/CPlaybackService.h"
#include "tests/playback/player/PlayerTestSupport.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"

namespace {

TEST(SoundtrackMix, TwoSongsCrossfadeIntoOneFileAsLongAsBothLessTheFade) {
  if (!lumira::test::HaveProgram("sox")) GTEST_SKIP() << "sox is not installed";
  if (!lumira::test::HaveProgram("ffprobe")) GTEST_SKIP() << "ffprobe is not installed";
  struct Conversions {
    Conversions() { RegisterConversionService(true); }
    ~Conversions() { RegisterConversionService(false); }
  } conversions;
  playertest::PlayerRig rig;
  ASSERT_TRUE(rig.Open(false));
  CPlayEngine* engine = rig.engine;
  CTessoMain* controller = rig.controller.get();
  ISetupPlaylist* album = controller->GetSetupPlaylist(CTessoMain::kAlbumList);
  ASSERT_NE(album, nullptr);
  lumira::test::TempDir& dir = rig.dir;
  // The album's own song and its repeat come back after each export.
  const std::string own = rig.Tone("own.wav", 660, 1);
  ASSERT_FALSE(own.empty());
  ASSERT_GE(album->AddPathEntry(platform::ToDrivePath(own).c_str()), 0);
  album->SetRepeat(TRUE);
  const std::string first = rig.Tone("first.wav", 440, 3), second = rig.Tone("second.wav", 880, 2);
  ASSERT_FALSE(first.empty());
  ASSERT_FALSE(second.empty());
  controller->SetCrossfadeLength(1000);
  const std::string broken = dir.file("broken.wav");
  dir.write("broken.wav", "RIFF but no song");
  const auto list = [](const std::vector<std::string>& files) {
    auto songs = std::make_unique<CFileInfoArray>();
    for (const std::string& file : files) {
      auto* record = new CFileInfo;
      record->SetPath(platform::ToDrivePath(file).c_str());
      record->SetType(GetFileTypeOfExtension(file.c_str()));
      songs->Add(record);
    }
    return songs;
  };
  // The hand-over and the end each fall on one of the controller's render
  // blocks.
  const double block = 2.0 * (CTessoMain::kRenderChunkBytes / 4) / 44100;
  const struct {
    const char* what;
    std::vector<std::string> files;
    DWORD encoder;
    DWORD bitRate;
    const char* file;
    double seconds;
    double within;
  } rows[] = {
      {"WAVE", {first, second}, kEncoderWave, 1411200, "mix.wav", 3.0 + 2.0 - 1.0, block},
      // The encoder's own delay and padding come on top.
      {"MP3 of the online album", {first, second}, 7, 160000, "mix.mp3", 3.0 + 2.0 - 1.0, block + 0.06},
      // A song that cannot be played ends the mix after the one before it:
      // that one whole, then at most the second the player waits for a next.
      {"a broken last song", {first, broken}, kEncoderWave, 1411200, "mix.wav", 3.5, 0.5 + block},
  };
  int number = 0;
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    const std::string folder = dir.file("out-" + std::to_string(++number));
    std::filesystem::create_directories(folder);
    std::string made;
    const auto songs = list(row.files);
    ASSERT_TRUE(controller->ExportMix(*songs, row.encoder, row.bitRate,
                                      (platform::ToDrivePath(folder) + "\\").c_str(), "mix", "Mixing", made));
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) left.push_back(entry.path().filename());
    EXPECT_EQ(left, std::vector<std::string>{row.file}) << "the temporary file was renamed";
    int code = -1;
    const std::string duration =
        lumira::test::RunProgram({"ffprobe", "-v", "error", "-show_entries", "format=duration", "-of", "csv=p=0",
                                  folder + "/" + row.file},
                                 &code);
    ASSERT_EQ(code, 0) << duration;
    EXPECT_NEAR(std::atof(duration.c_str()), row.seconds, row.within) << "the songs less the crossfade";
    EXPECT_EQ(album->GetEntryTotal(), 1) << "the album has its own song back";
    EXPECT_TRUE(album->GetRepeat());
    EXPECT_FALSE(engine->IsOffline()) << "online again, as the engine was";
    EXPECT_FALSE(rig.service->IsPlaylistRendering());
    EXPECT_EQ(controller->GetPlaylistPlayer()->GetDeckLoadedFile(0), "") << "the decks let go of the songs";
    EXPECT_EQ(controller->GetPlaylistPlayer()->GetDeckLoadedFile(1), "");
  }
}

}  // namespace
