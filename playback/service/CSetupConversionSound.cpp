#include "playback/service/CSetupConversionSound.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "audio/buffer/CAudioBuffer.h"
#include "files/model/MediaTypes.h"
#include "foundation/records/PlayerFileRecord.h"
#include "playback/service/IPlaybackController.h"
#include "playback/service/IPlaybackServices.h"
#include "playback/engine/CPlayEngine.h"
#include "playback/midi/CMidiSong.h"
#include "playback/playlist/CSetupPlaylist.h"
#include "playback/setup/CTessoSetup.h"
#include "playback/service/CPlaybackService.h"
#include "playback/unit/CPlayUnit.h"

namespace {

// The deck the conversions play on.
constexpr int kConversionDeck = 0;
// A load waits this long for the pump to leave the deck.
constexpr DWORD kConversionLoadLockMs = 5000;

CTessoSetup* ConversionDeck(IControllerPlaylistPlayer* player) {
  return player ? player->GetDeck(kConversionDeck) : nullptr;
}

}  // namespace

bool MixExportBlock(CPlayEngine& engine, int frames, int16_t* out) {
  if (frames <= 0 || !out) return false;
  engine.RenderBlockForExport(frames * CPlayEngine::kFrameBytes, FALSE);
  CAudioBuffer* ring = engine.GetUnit(0) ? engine.GetUnit(0)->GetMixRing() : nullptr;
  if (!ring) return false;
  const auto* mix = static_cast<const float*>(ring->GetFramePtr(0));
  for (int i = 0; i < 2 * frames; ++i)
    out[i] = static_cast<int16_t>(std::clamp(mix[i] * 32767.0f, -32768.0f, 32767.0f));
  return true;
}

CSetupConversionSound::~CSetupConversionSound() {
  if (!m_engaged) return;
  if (m_player) m_player->StopDeck(kConversionDeck, -1);
  m_engine.SetMasterBypass(FALSE);
  if (CPlayUnit* unit = m_engine.GetUnit(0)) unit->GetRenderInfo().m_started = FALSE;
  if (!m_wasOffline) m_engine.SetOfflineMode(FALSE);
  if (m_setup && m_crossfadeMs >= 0) m_setup->SetCrossfadeLength(m_crossfadeMs);
}

int CSetupConversionSound::Open(CConversionInfo& job) {
  IPlaybackController* controller = playback::GetController();
  if (!controller) return kConvertNoOutput;
  m_player = controller ? controller->GetPlaylistPlayer() : nullptr;
  CTessoSetup* setup = ConversionDeck(m_player);
  uint8_t stored[PlayerFileRecord::Size] = {};
  if (!setup || !job.GetSource().ExportPlayerRecord(stored)) return kConvertNoOutput;
  // The pump keeps out of the engine while it renders for the file, even
  // for a caller that left the engine online.
  m_wasOffline = m_engine.IsOffline() != FALSE;
  m_engine.SetOfflineMode(TRUE);
  m_engaged = true;
  m_player->SetCurrentDeck(kConversionDeck);
  for (int deck = 0; deck < 2; ++deck) m_player->StopDeck(deck, -1);
  if (!setup->IsFileLoaded(stored)) {
    if (setup->LockSetup(kConversionLoadLockMs) != WAIT_OBJECT_0) return kConvertNoOutput;
    const int loaded = job.GetSource().GetType() == CSetupPlaylist::kTypeSongSetup
                           ? setup->LoadSongFile(stored, 0, CTessoSetup::kSlots - 1)
                           : setup->LoadMedia(stored);
    setup->UnlockSetup();
    if (!loaded) return kConvertNoOutput;
  }
  // The player fades a song out over the crossfade before its end, for the
  // next one to come in; a converted song keeps its end.
  m_setup = setup;
  m_crossfadeMs = static_cast<int>(std::llround(static_cast<double>(setup->GetCrossfadeFrames()) / 44.1));
  setup->SetCrossfadeLength(0);
  const LONGLONG length = setup->GetPlayEnd() - setup->GetPlayStart();
  if (length <= 0 || length > static_cast<LONGLONG>(UINT32_MAX)) return kConvertNoOutput;
  m_frames = static_cast<DWORD>(length);
  if (CPlayUnit* unit = m_engine.GetUnit(0)) {
    unit->ResetRenderInfo();
    unit->GetRenderInfo().m_started = TRUE;
  }
  m_engine.SetMasterBypass(m_bypass ? TRUE : FALSE);
  m_player->ToggleDeck(kConversionDeck, m_engine.GetSampleTime());
  if (setup->HasSongContent() != CMidiSong::kPlaying) return kConvertNoOutput;
  return -1;
}

int CSetupConversionSound::ReadFrames(DWORD frame, DWORD count, void* buffer) {
  // The engine renders in order only.
  if (!m_player || frame != m_done || !buffer) return 0;
  IPlaybackController* controller = playback::GetController();
  const int block = std::max(1, m_engine.GetMixBlockFrames());
  auto* out = static_cast<int16_t*>(buffer);
  DWORD done = 0;
  while (done < count) {
    const int frames = static_cast<int>(std::min<DWORD>(count - done, static_cast<DWORD>(block)));
    // As the pump does: the decks step, then the engine mixes the block.
    if (controller) controller->OnAudioTick(frames);
    if (!MixExportBlock(m_engine, frames, out + 2 * done)) return 0;
    done += static_cast<DWORD>(frames);
  }
  m_done += done;
  return static_cast<int>(done);
}

std::unique_ptr<IConversionSound> CSetupConversionRenderer::MakeSound(const CFileInfo& source, DWORD,
                                                                      bool bypassEffects) {
  CPlayEngine* engine = m_service.GetEngine();
  if (!engine) return nullptr;
  // Videos keep their sound as the file holds it.
  if (source.GetMediaClass() != MediaClassAudio && source.GetType() != CSetupPlaylist::kTypeSongSetup) return nullptr;
  IPlaybackController* controller = playback::GetController();
  if (!controller || !ConversionDeck(controller->GetPlaylistPlayer())) return nullptr;
  return std::make_unique<CSetupConversionSound>(*engine, bypassEffects);
}
