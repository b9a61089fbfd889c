#pragma once
// The playlist player as the program makes it: the playback service with
// its real play engine on SDL's dummy sound driver, the main controller
// with its playlists and the player, and sox-made tones as the songs. The
// test is the pump: each block runs the controller's step, then the
// engine renders it.

#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "audio/buffer/CAudioBuffer.h"
#include "audio/files/RegisterACMFileReader.h"
#include "mainwnd/controller/CTessoMain.h"
#include "platform/files/PathConversion.h"
#include "playback/engine/CPlayEngine.h"
#include "playback/player/CPlaylistPlayer.h"
#include "playback/playlist/CSetupPlaylist.h"
#include "playback/service/CPlaybackService.h"
#include "playback/setup/CTessoSetup.h"
#include "playback/unit/CPlayUnit.h"
#include "tests/playback/playlist/PlaylistTestSupport.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"

namespace playertest {

class PlayerRig {
 public:
  // False when the sound path cannot be made here.
  bool Open(bool offline) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    RegisterACMFileReader();
    service = std::make_unique<CPlaybackService>(nullptr, lock);
    if (!service->Create()) return false;
    service->Register();
    engine = service->GetEngine();
    if (!engine->StartOutput()) return false;
    engine->SetOfflineMode(offline ? TRUE : FALSE);
    controller = std::make_unique<CTessoMain>();
    player = dynamic_cast<CPlaylistPlayer*>(controller->GetPlaylistPlayer());
    playlist = dynamic_cast<CSetupPlaylist*>(controller->GetSetupPlaylist(CTessoMain::kAlbumList));
    return player && playlist;
  }
  ~PlayerRig() {
    controller.reset();
    if (service) service->Unregister();
    service.reset();
  }
  // A stereo sine of `seconds` at `hz`, made by sox.
  std::string Tone(const std::string& name, int hz, double seconds) {
    const std::string path = dir.file(name);
    int code = -1;
    lumira::test::RunProgram({"sox", "-n", "-r", "44100", "-c", "2", "-b", "16", path, "synth",
                              std::to_string(seconds), "sine", std::to_string(hz), "vol", "0.5"},
                             &code);
    return code == 0 ? path : std::string();
  }
  void Add(const std::string& path) { playlisttest::Add(*playlist, platform::ToDrivePath(path)); }
  CTessoSetup* Deck(int deck) { return player->GetDeck(deck); }
  int State(int deck) { return Deck(deck)->HasSongContent(); }
  // An export of the whole playlist renders offline with both flags.
  void FlagPlaylistRendering() {
    CFileRenderInfo& info = engine->GetUnit(0)->GetRenderInfo();
    info.m_started = TRUE;
    info.m_engineValue |= CPlayUnit::kRenderPlaylist;
  }
  bool IsRendering() { return engine->GetUnit(0)->GetRenderInfo().m_started != FALSE; }
  // One pump step of `frames`; the mix of the block goes to `out` when given.
  void Step(int frames = 441, std::vector<float>* out = nullptr) {
    controller->OnAudioTick(frames);
    Render(frames, out);
  }
  void Render(int frames, std::vector<float>* out = nullptr) {
    engine->RenderBlockForExport(frames * 4, FALSE);
    if (!out) return;
    const auto* ring = static_cast<const float*>(engine->GetUnit(0)->GetMixRing()->GetFramePtr(0));
    out->insert(out->end(), ring, ring + 2 * frames);
  }

  lumira::test::TempDir dir;
  std::recursive_mutex lock;
  std::unique_ptr<CPlaybackService> service;
  CPlayEngine* engine = nullptr;
  std::unique_ptr<CTessoMain> controller;
  CPlaylistPlayer* player = nullptr;
  CSetupPlaylist* playlist = nullptr;
};

}  // namespace playertest
