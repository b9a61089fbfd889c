// A photo's spoken comment plays beside the song in the song's audio
// preview slot, mixed by the play engine with the song: loaded whole when
// short, else streamed, started at once at full velocity.

#include <mutex>
#include <string>

#include "playback/engine/CPlayEngine.h"
#include "playback/setup/CTessoSetup.h"
#include "platform/kernel/Kernel.h"

using namespace songslot;

namespace {

constexpr int kCommentVelocity = 127;

}  // namespace

bool CTessoSetup::PlayComment(const std::string& path) {
  MarkTracksStale();
  StopComment();
  if (!m_engine || path.empty()) return false;
  std::lock_guard hold(m_mutex);
  CEffectSetupRecord& record = m_slots[kAudioPreviewSlot];
  // The slot stays unused for the song, so that starting the song does
  // not start the comment again.
  SetInt(record.header, kType, kTypeAudioObject);
  // On the song's own channel the comment follows the song's volume and
  // the deck's place on the crossfader, as the song does.
  record.audio[kAudioChannel] = m_slots[kAudioTrackSlot].audio[kAudioChannel];
  if (!LoadSlotAudio(kAudioPreviewSlot, path, 0)) {
    OutputDebugString(("Song setup: the comment " + path + " cannot be read\n").c_str());
    ResetSlot(kAudioPreviewSlot);
    return false;
  }
  m_commentInSlot = true;
  SyncPlaySlot(kAudioPreviewSlot);
  TPlaySlot& play = m_playSlots[static_cast<size_t>(kAudioPreviewSlot)];
  // At the song's own tempo the comment is neither stretched nor resampled.
  play.tempo = GetTempo();
  {
    std::lock_guard player(m_engine->GetPlayerLock());
    int voice = -1;
    m_engine->StartVoice(&play, &voice, play.rootKey, kCommentVelocity, m_engine->GetSampleTime());
    if (voice >= 0) {
      // An audio object's voice starts silent until its note sounds it.
      m_engine->SetObjectVelocity(&play, kCommentVelocity);
      return true;
    }
  }
  // No voice was free: the comment does not stay loaded in the slot.
  m_commentInSlot = false;
  ResetSlot(kAudioPreviewSlot);
  return false;
}

void CTessoSetup::StopComment() {
  // A song's own sample in the slot stays.
  std::lock_guard hold(m_mutex);
  if (!m_commentInSlot) return;
  m_commentInSlot = false;
  ResetSlot(kAudioPreviewSlot);
}

bool CTessoSetup::IsCommentPlaying() {
  if (!m_engine || !m_commentInSlot) return false;
  std::lock_guard player(m_engine->GetPlayerLock());
  return m_engine->FindVoiceOfObject(&m_playSlots[static_cast<size_t>(kAudioPreviewSlot)]) != nullptr;
}
