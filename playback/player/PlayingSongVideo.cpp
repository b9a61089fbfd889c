#include "playback/player/PlayingSongVideo.h"

#include <mutex>

#include "engine/setup/IVideoArrangement.h"
#include "playback/service/IPlaybackController.h"
#include "playback/setup/CTessoSetup.h"
#include "platform/kernel/Synch.h"

namespace playingsongs {

namespace {

constexpr DWORD kSetupWaitMs = 2000;

template <typename Action>
bool ForEachPlayingSong(Action action) {
  IPlaybackController* controller = playback::GetController();
  if (!controller) return false;
  bool any = false;
  for (int deck = 0; deck < 2; ++deck) {
    CTessoSetup* song = controller ? controller->GetSetup(deck) : nullptr;
    if (!song || !song->HasSongContent()) continue;
    // A song that loads keeps its layers: its loader would overwrite them.
    if (song->LockSetup(kSetupWaitMs) != WAIT_OBJECT_0) continue;
    action(*song);
    song->UnlockSetup();
    any = true;
  }
  return any;
}

}  // namespace

bool GetSongs(IVideoArrangement** current, IVideoArrangement** other) {
  *current = *other = nullptr;
  IPlaybackController* controller = playback::GetController();
  if (!controller) return true;
  if (!controller) return true;
  // The player goes under this lock, its decks only after the engine's
  // frame. Whoever holds it may wait for a video window, which the
  // engine's frame holds: it is only tried.
  std::unique_lock<std::recursive_mutex> hold;
  if (std::recursive_mutex* lock = controller->GetSetupLock()) {
    hold = std::unique_lock<std::recursive_mutex>(*lock, std::try_to_lock);
    if (!hold.owns_lock()) return false;
  }
  const int deck = controller->GetPlayingSetup();
  if (deck < 0) return true;
  *current = controller->GetSetup(deck);
  *other = controller->GetSetup(1 - deck);
  return true;
}

void ReleaseVideo() {
  ForEachPlayingSong([](CTessoSetup& song) { song.ReleaseVideoSlots(CTessoSetup::kVideoSlot1, CTessoSetup::kVideoSlot2); });
}

}  // namespace playingsongs
