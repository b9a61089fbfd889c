#include "playback/player/PlayingSongVideo.h"

#include "engine/setup/IVideoArrangement.h"
#include "mainwnd/controller/CTessoMain.h"
#include "playback/setup/CTessoSetup.h"
#include "platform/kernel/Synch.h"

namespace playingsongs {

namespace {

constexpr DWORD kSetupWaitMs = 2000;

template <typename Action>
bool ForEachPlayingSong(Action action) {
  if (!CTessoMain::HasInstance()) return false;
  CTessoMain* controller = CTessoMain::GetInstance();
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

bool ConnectVideoSetup(IVideoArrangement& own) {
  return ForEachPlayingSong([&own](CTessoSetup& song) {
    for (int layer : {CTessoSetup::kVideoSlot1, CTessoSetup::kVideoSlot2})
      if (const CEffectSetupRecord* from = own.GetVideoSetup(layer)) song.CopySlot(layer, *from);
  });
}

void ReleaseVideo() {
  ForEachPlayingSong([](CTessoSetup& song) { song.ReleaseVideoSlots(CTessoSetup::kVideoSlot1, CTessoSetup::kVideoSlot2); });
}

}  // namespace playingsongs
