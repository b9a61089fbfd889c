// What the rendering engine shows: the song the playlist player plays while
// it has video layers in use, else its own arrangement; a new song steps
// the automatic visualisers on; the player's songs are let go before they
// go.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "effects/core/CEffectBlock.h"
#include "engine/core/CSetupList.h"
#include "engine/core/CVideoEngine.h"
#include "engine/core/EngineServices.h"
#include "engine/setup/VisualSetups.h"
#include "platform/files/PathConversion.h"
#include "playback/setup/CTessoSetup.h"
#include "playback/setup/SongSlot.h"
#include "tests/support/TempDir.h"

namespace {

using namespace songslot;
using lumira::test::TempDir;

// Joins an engine to two decks through service callbacks. The callbacks read the playing deck and
// the busy flag at each call, so a test changes what the player reports by setting these members
// and rendering again.
class EngineSongChoice : public ::testing::Test {
 protected:
  void SetUp() override {
    // The folder for the visual setups must exist before they are written, and the data folder is
    // set before the engine is created below.
    std::filesystem::create_directories(dir.path() / "Visuals" / "Fixed");
    data = platform::ToDrivePath(dir.path().string()) + "\\";
    ASSERT_TRUE(visualsetups::WriteVisualSetups(data + "Visuals\\"));
    CVideoEngine::SetDataFolder(data.c_str());
    decks[0].ResetToEmptySong(0, 1);
    decks[1].ResetToEmptySong(1, 1);
    EngineServices services;
    // There are two ways of having no song: false means the player cannot answer now, and the
    // engine keeps its choice, while true with null pointers means nothing plays, and the engine
    // goes back to its own arrangement.
    services.playerSongs = [this](IVideoArrangement** current, IVideoArrangement** other) {
      if (busy) return false;
      *current = playing < 0 ? nullptr : &decks[playing];
      *other = playing < 0 ? nullptr : &decks[1 - playing];
      return true;
    };
    // Layer 0 goes to the first video slot and layer 1 to the next. With no song playing it
    // returns false, which ConnectToPlayingSong reports as 0.
    services.connectToPlayingSong = [this](const std::vector<CEffectSetupRecord>& layers) {
      if (playing < 0) return false;
      for (size_t i = 0; i < layers.size(); ++i)
        decks[playing].ConnectVideoLayer(CTessoSetup::kVideoSlot1 + static_cast<int>(i), layers[i]);
      return true;
    };
    services.releasePlayerVideo = [this] {
      if (playing >= 0) decks[playing].ReleaseVideoSlots(CTessoSetup::kVideoSlot1, CTessoSetup::kVideoSlot2);
    };
    engine::SetServices(std::move(services));
    engine = std::make_unique<CVideoEngine>();
  }
  // The engine goes first, while the services it was made with still stand. They are then replaced
  // because their callbacks hold this fixture's address and would outlive it in the next test.
  void TearDown() override {
    engine.reset();
    engine::SetServices(EngineServices());
    CVideoEngine::SetDataFolder(nullptr);
  }
  // The engine chooses its song while rendering, so a change to the decks shows in GetActiveSetup
  // only after a call of this.
  void Render() {
    engine->SetRedraw();
    engine->RenderFrame(nullptr, 64, 48, a.data(), b.data(), 1, nullptr);
  }
  // Turning a clip off clears only its use; the kind stays video. This shows that the engine goes
  // by use as well as by kind.
  void UseVideo(CTessoSetup& deck, bool on) {
    CEffectSetupRecord& clip = *deck.GetVideoSetup(CTessoSetup::kVideoSlot1);
    SetInt(clip.header, kUsed, on ? 1 : 0);
    clip.SetLayerKind(kKindVideo);
  }

  TempDir dir;
  std::string data;
  CTessoSetup decks[2];
  // The index of the playing deck, 0 or 1, or -1 when nothing plays; the other deck is 1 -
  // playing.
  int playing = 0;
  bool busy = false;
  std::unique_ptr<CVideoEngine> engine;
  // Each holds 40 + 64 * 3 * 48 = 9256 bytes, matching the 64 by 48 frame that Render asks for, so
  // a larger frame needs larger buffers. The second is copied from the first and must stay
  // declared after it.
  std::vector<BYTE> a = std::vector<BYTE>(40 + 64 * 3 * 48), b = a;
};

TEST_F(EngineSongChoice, TheFramesShowThePlayingSongWhileItHasVideoLayersInUse) {
  IVideoArrangement* own = &engine->GetOwnArrangement();
  // The rows build on each other and must keep their order. When deck 1 takes over, deck 0's clip
  // is still in use, yet the own arrangement shows, because only the playing deck counts.
  const struct {
    const char* what;
    std::function<void()> change;
    IVideoArrangement* shown;
  } rows[] = {
      {"songs without video", [] {}, own},
      {"the playing song's clip", [&] { UseVideo(decks[0], true); }, &decks[0]},
      {"the player busy keeps the choice", [&] { busy = true; }, &decks[0]},
      {"the other deck plays, without video", [&] { busy = false, playing = 1; }, own},
      {"the other deck's clip", [&] { UseVideo(decks[1], true); }, &decks[1]},
      {"its clip let go", [&] { decks[1].ReleaseVideoSlots(16, 17); }, own},
      {"no player", [&] { playing = -1; }, own},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    row.change();
    Render();
    EXPECT_EQ(engine->GetActiveSetup(), row.shown);
    EXPECT_EQ(engine->IsOwnSetupActive(), row.shown == own);
  }
  // Before the player's songs go, the engine lets go of them.
  playing = 0;
  // Deck 0's clip has been in use since the second row, so playing that deck again is enough to
  // bring it back.
  Render();
  ASSERT_EQ(engine->GetActiveSetup(), &decks[0]);
  // No frame is rendered between this and the check, so the engine must drop the pointer within
  // the call. That lets the decks be destroyed right after it.
  engine->ForgetPlayerSongs();
  EXPECT_EQ(engine->GetActiveSetup(), own);
}

TEST_F(EngineSongChoice, ANewSongStepsTheAutomaticVisualisersOn) {
  Render();
  ASSERT_TRUE(engine->GetSetupList().IsAutomatic());
  ASSERT_EQ(engine->GetSetupList().GetIndex(), 0);
  Render();
  EXPECT_EQ(engine->GetSetupList().GetIndex(), 0) << "the same song keeps the setup";
  playing = 1;
  Render();
  // A second frame of the same new song must not step again: the index is 1, not 2.
  Render();
  EXPECT_EQ(engine->GetSetupList().GetIndex(), 1) << "the other deck's song brought the next setup";
  // Sent while the automatic choice is on, the command turns it off. The frame after it still
  // belongs to deck 1, so the change to deck 0 below is a real change of song.
  engine->OnPresetCommand(CVideoEngine::kAutomaticCommand);
  Render();
  playing = 0;
  Render();
  EXPECT_EQ(engine->GetSetupList().GetIndex(), 1) << "without the automatic choice the setup stays";
}

// The monitor's link to the audio: the own setup's video layers go into
// the playing song, which the frames then show, and back.
TEST_F(EngineSongChoice, TheOwnSetupConnectsWithThePlayingSongAndComesBack) {
  Render();
  ASSERT_TRUE(engine->IsOwnSetupActive());
  ASSERT_EQ(engine->GetOwnArrangement().GetVideoSetup(16)->GetLayerKind(), kKindVideo) << "the first visualiser";
  // With nothing playing, the connection must fail and report 0 before the working case is tried.
  playing = -1;
  EXPECT_EQ(engine->ConnectToPlayingSong(nullptr), 0);
  playing = 0;
  EXPECT_EQ(engine->ConnectToPlayingSong(nullptr), 1);
  // The song's layer must carry the very renderer of the own setup, and the own arrangement must
  // still have it after connecting.
  EXPECT_EQ(decks[0].GetVideoSetup(16)->block[effectblock::kVisualRenderer],
            engine->GetOwnArrangement().GetVideoSetup(16)->block[effectblock::kVisualRenderer]);
  Render();
  EXPECT_EQ(engine->GetActiveSetup(), &decks[0]) << "the song now has video layers in use";
  // Deck 0 goes on playing, so it is this call and not a change of song that brings the own setup
  // back.
  engine->TakeOwnSetup();
  Render();
  EXPECT_TRUE(engine->IsOwnSetupActive());
}

// A photo or slide opened while the playing song shows its clip: the song
// lets go of its video layers and the frames show the picture.
TEST_F(EngineSongChoice, APictureShownTakesTheFramesFromThePlayingSongsClip) {
  for (const bool slide : {false, true}) {
    SCOPED_TRACE(slide ? "slide" : "picture");
    // The first round ends with the clip let go, so each round puts it back in use and checks that
    // the song is showing before opening anything.
    UseVideo(decks[0], true);
    Render();
    ASSERT_EQ(engine->GetActiveSetup(), &decks[0]);
    if (slide)
      engine->ShowSlideFile("C:\\nowhere\\photo.jpg", "", CVideoEngine::SlideLook{});
    else
      engine->ShowPictureFile("C:\\nowhere\\photo.jpg", "");
    // Checked before the next frame: opening the picture lets go of the clip itself and does not
    // leave it to the rendering.
    EXPECT_EQ(GetInt(decks[0].GetVideoSetup(CTessoSetup::kVideoSlot1)->header, kUsed), 0) << "the clip was let go";
    Render();
    EXPECT_TRUE(engine->IsOwnSetupActive());
  }
  // With the own arrangement showing, the songs keep what they have.
  UseVideo(decks[1], true);
  engine->ShowPictureFile("C:\\nowhere\\photo.jpg", "");
  EXPECT_EQ(GetInt(decks[1].GetVideoSetup(CTessoSetup::kVideoSlot1)->header, kUsed), 1);
}

}  // namespace
