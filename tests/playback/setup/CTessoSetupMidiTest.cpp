// A song setup as its song's event route: the crossfader's control change
// sets the engine's bus levels, and the notes of the video slots reach
// the main window and hold a clip's note or trigger its effect scenes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <mutex>
#include <vector>

#include "audio/buffer/CTableInfo.h"
#include "effects/core/CEffectBlock.h"
#include "effects/core/CEffectMask.h"
#include "effects/core/CVidEff.h"
#include "effects/time/CStroboscop.h"
#include "playback/engine/CPlayEngine.h"
#include "playback/midi/CMidiProcessor.h"
#include "playback/setup/CTessoSetup.h"
#include "playback/unit/IPlaybackHost.h"

namespace {

using namespace songslot;

// Feeds packed MIDI words, with the status in the low byte, then the note or controller, then the
// value, into a song setup and reads back what changed. SendMidiEvent takes an event through the
// setup's MIDI processor, which hands clip notes to a post function; OnVideoNote is the way back,
// where such a note changes the clip's header and scene triggers. The fixture's post function only
// records, so a test that needs both halves calls OnVideoNote itself or installs a post function
// that does. The bus level test alone makes an engine.
TEST(SetupEvents, TheCrossfaderControllerSetsTheBusLevels) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  std::recursive_mutex playerLock, deckLock;
  IPlaybackHost host;
  CPlayEngine engine(352800, playerLock, host);
  ASSERT_TRUE(engine.Init());
  CTessoSetup setup(&engine, &host, &deckLock);
  setup.ResetToEmptySong(1, 1);
  // The middle value 63 keeps both buses full, and each end silences one of them. 126 is already
  // the far end, so 127 gives the same levels.
  const struct {
    int value;
    int bus0, bus1;
  } rows[] = {{0, 32767, 0}, {63, 32767, 32767}, {126, 0, 32767}, {127, 0, 32767}};
  for (const auto& row : rows) {
    // Channel 0, controller 16.
    setup.DispatchMidiEvent(1001, 0xB0u | 16u << 8 | static_cast<DWORD>(row.value) << 16, 0);
    EXPECT_EQ(engine.GetBus(0)->m_targetVolume, row.bus0) << "crossfader " << row.value;
    EXPECT_EQ(engine.GetBus(1)->m_targetVolume, row.bus1) << "crossfader " << row.value;
  }
  // Another controller leaves the mix alone.
  setup.DispatchMidiEvent(1001, 0xB0u | 11u << 8 | 5u << 16, 0);
  // Bus 0 still stands at 0 from the last row; a 5 taken for a crossfader value would have raised
  // it.
  EXPECT_EQ(engine.GetBus(0)->m_targetVolume, 0);
}

// One call of the processor's post function, kept for checking. wParam holds the slot in its upper
// 16 bits and the song in the lower ones; lParam holds the packed event.
struct Posted {
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};

// A clip on video slot 16 (root 47): its notes come on channel 0.
class VideoNotes : public ::testing::Test {
 protected:
  void SetUp() override {
    setup.ResetToEmptySong(0, 1);
    CEffectSetupRecord& clip = *setup.GetVideoSetup(CTessoSetup::kVideoSlot1);
    // Both fields matter: the slot takes notes as a video clip only while it is marked used and
    // its kind is video.
    SetInt(clip.header, kUsed, 1);
    SetInt(clip.header, kKind, kKindVideo);
    setup.GetMidiProcessor()->SetPost([this](UINT m, WPARAM w, LPARAM l) { posted.push_back({m, w, l}); });
  }
  CTessoSetup setup;
  std::vector<Posted> posted;
};

TEST_F(VideoNotes, AClipsNotesReachTheMainWindowAsItsSlotsNotes) {
  setup.SendMidiEvent(0x7F2F90, 0);  // note 47, velocity 127
  // Status 0x80 is a note-off on channel 0, here for the same note 47 (0x2F).
  setup.SendMidiEvent(0x002F80, 0);
  ASSERT_EQ(posted.size(), 2u);
  EXPECT_EQ(posted[0].message, CMidiProcessor::kVideoNoteOn);
  EXPECT_EQ(posted[0].wParam, static_cast<WPARAM>(16 << 16)) << "slot 16 of song 0";
  // The mask compares note and velocity and leaves the status byte out.
  EXPECT_EQ(posted[0].lParam & 0xFFFF00, 0x7F2F00);
  EXPECT_EQ(posted[1].message, CMidiProcessor::kVideoNoteOff);
  posted.clear();
  SetInt(setup.GetVideoSetup(CTessoSetup::kVideoSlot1)->header, kUsed, 0);
  setup.SendMidiEvent(0x7F2F90, 0);
  EXPECT_TRUE(posted.empty()) << "a slot without its clip takes no note";
}

// The processor's tracks are rebuilt from the slots after a change, not
// at every event: a value only the processor's track holds outlives the
// events until a slot changes.
TEST_F(VideoNotes, TheTracksFollowTheSlotsWhenTheyChangeNotAtEveryEvent) {
  setup.SendMidiEvent(0x7F2F90, 0);
  TMidiTrack& track = setup.GetMidiProcessor()->GetTrack(CTessoSetup::kVideoSlot1);
  ASSERT_EQ(track.triggerKind, 1);
  // A marker the slots know nothing of: a rebuild puts transpose back to 0, so its survival shows
  // that no rebuild took place.
  track.transpose = 5;
  setup.SendMidiEvent(0x002F80, 0);
  setup.SendMidiEvent(0x7F2F90, 0);
  EXPECT_EQ(track.transpose, 5) << "no rebuild without a change";
  SetInt(setup.GetVideoSetup(CTessoSetup::kVideoSlot1)->header, kUsed, 0);
  // The slot was changed through its record without telling the processor; the next event, even a
  // note-off, has to notice and rebuild the track.
  setup.SendMidiEvent(0x002F80, 0);
  EXPECT_EQ(track.triggerKind, 0) << "the slot's change reached its track";
  EXPECT_EQ(track.transpose, 0);
  setup.ClearSlots(0, CTessoSetup::kSlots - 1);
  SetInt(setup.GetVideoSetup(CTessoSetup::kVideoSlot1)->header, kUsed, 1);
  SetInt(setup.GetVideoSetup(CTessoSetup::kVideoSlot1)->header, kKind, kKindVideo);
  posted.clear();
  setup.SendMidiEvent(0x7F2F90, 0);
  EXPECT_EQ(posted.size(), 1u) << "a cleared and refilled slot takes its notes again";
}

TEST_F(VideoNotes, TheRootKeyHoldsTheNoteAndTheNotesBelowTriggerScenes) {
  CEffectSetupRecord& clip = *setup.GetVideoSetup(CTessoSetup::kVideoSlot1);
  // The eight scenes lie on the notes from root - 11 upwards, so scene = note - 36: 0x24 is 36 and
  // gives scene 0, 0x2B is 43 and gives scene 7, and 0x2C would be 8 and is refused. The rows run
  // in order on one clip, and the second releases the note held by the first.
  const struct {
    DWORD event;
    BOOL on;
    int held, storedNote, storedVelocity;
    int scene, trigger;  // scene -1: no scene changes
    const char* what;
  } rows[] = {
      {0x642F90, TRUE, 1, 47, 100, -1, 0, "the root key holds the clip's note"},
      {0x002F80, FALSE, 0, 0, 0, -1, 0, "its note-off lets go"},
      {0x402490, TRUE, 0, 0, 0, 0, effectblock::kTriggerOn, "root - 11: the first scene on"},
      {0x002480, FALSE, 0, 0, 0, 0, effectblock::kTriggerOff, "and off"},
      {0x402B90, TRUE, 0, 0, 0, 7, effectblock::kTriggerOn, "root - 4: the eighth scene"},
      {0x402C90, TRUE, 0, 0, 0, -1, 0, "root - 3 is no scene"},
  };
  for (const auto& row : rows) {
    int before[8];
    // Triggers from earlier rows stay in the clip, so each row compares with the state just before
    // its event: only the addressed scene may change.
    for (int s = 0; s < 8; ++s) before[s] = clip.block.SlotRecord(s, 5);
    setup.OnVideoNote(row.event, CTessoSetup::kVideoSlot1, 0, row.on);
    EXPECT_EQ(GetInt(clip.header, kNoteHeld), row.held) << row.what;
    EXPECT_EQ(GetInt(clip.header, kStoredNote), row.storedNote) << row.what;
    EXPECT_EQ(GetInt(clip.header, kStoredVelocity), row.storedVelocity) << row.what;
    for (int s = 0; s < 8; ++s)
      EXPECT_EQ(clip.block.SlotRecord(s, 5), s == row.scene ? row.trigger : before[s]) << row.what << ", scene " << s;
  }
}

TEST_F(VideoNotes, ASceneNoteReachesTheEffectsOfItsScene) {
  CEffectSetupRecord& clip = *setup.GetVideoSetup(CTessoSetup::kVideoSlot1);
  CVidEffDescriptor descriptor;
  descriptor.identity = CEffectMask(0, 0x40000000);
  // The stroboscope draws again once its trigger lets go.
  CStroboscop strobe(2, descriptor);
  // Gives scene 2 the stroboscope's identity, which ties the effect to that scene. Its note is 36
  // + 2 = 38, or 0x26; the last row's 0x25 is scene 1.
  clip.block.SetSlotMask(2, descriptor.identity);
  const struct {
    DWORD event;
    BOOL on;
    int doNotDraw;
    const char* what;
  } rows[] = {
      {0x402690, TRUE, 1, "its note-on leaves the picture held"},
      {0x002680, FALSE, 0, "its note-off reaches the stroboscope"},
      {0x002580, FALSE, 1, "another scene's note-off does not"},
  };
  for (const auto& row : rows) {
    // Set again for each row, or the 0 left by the second row would still be there in the third.
    clip.block[effectblock::kDoNotDraw] = 1;
    setup.OnVideoNote(row.event, CTessoSetup::kVideoSlot1, 0, row.on);
    EXPECT_EQ(clip.block[effectblock::kDoNotDraw], row.doNotDraw) << row.what;
  }
}

TEST_F(VideoNotes, TheSongsNotesOffEndAHeldClipNote) {
  setup.SendMidiEvent(0x7F2F90, 0);
  // The fixture's post function does not pass notes back, so the clip is told by hand; now the
  // processor has a sounding note and the clip a held one.
  setup.OnVideoNote(0x7F2F90, CTessoSetup::kVideoSlot1, 0, TRUE);
  // Drops the recorded note-on, so that the first entry checked below comes from SendNotesOff.
  posted.clear();
  setup.SendNotesOff(0, 0, CTessoSetup::kSlots - 1);
  EXPECT_EQ(GetInt(setup.GetVideoSetup(CTessoSetup::kVideoSlot1)->header, kNoteHeld), 0);
  ASSERT_FALSE(posted.empty());
  EXPECT_EQ(posted[0].message, CMidiProcessor::kVideoNoteOff) << "the clip's note-off reaches the window";
  EXPECT_EQ(setup.GetMidiProcessor()->GetSoundingCount(), 0);
}

TEST_F(VideoNotes, TheSongsNotesOffDropScenesNoFrameTookAndEndHeldOnes) {
  CEffectSetupRecord& clip = *setup.GetVideoSetup(CTessoSetup::kVideoSlot1);
  // The main window hands the processor's clip notes back to the song.
  setup.GetMidiProcessor()->SetPost([this](UINT m, WPARAM w, LPARAM l) {
    // Undoes the packing of wParam: 16 << 16 becomes slot 16 and song 0. The call runs inside
    // SendMidiEvent or SendNotesOff, so its effect is there when they return.
    setup.OnVideoNote(static_cast<DWORD>(l), static_cast<int>(w >> 16), static_cast<int>(w & 0xFFFF),
                      m == CMidiProcessor::kVideoNoteOn);
  });
  // Scene 0 held through the processor; scene 3 triggered straight from a
  // dialog's note, which no frame has taken before the song stops.
  setup.SendMidiEvent(0x402490, 0);
  // 0x27 is 39, so scene 3. The processor never saw this note and has no note-off to send for it;
  // the stop must clear the trigger itself.
  setup.OnVideoNote(0x402790, CTessoSetup::kVideoSlot1, 0, TRUE);
  ASSERT_EQ(clip.block.SlotRecord(0, effectblock::kSlotTrigger), effectblock::kTriggerOn);
  setup.SendNotesOff(0, 0, CTessoSetup::kSlots - 1);
  EXPECT_EQ(clip.block.SlotRecord(3, effectblock::kSlotTrigger), 0) << "the pending scene does not start";
  // The two scenes end differently: the pending one is wiped to 0, while the held one must keep an
  // off trigger for its effects. A stop that wiped every trigger would fail here.
  EXPECT_EQ(clip.block.SlotRecord(0, effectblock::kSlotTrigger), effectblock::kTriggerOff)
      << "the held scene's note-off still reaches the effects";
  CEffectSetupRecord& other = *setup.GetVideoSetup(CTessoSetup::kVideoSlot2);
  SetInt(other.header, kKind, kKindVideo);
  // Planted directly in the second video slot; the range below ends at the first one, so this
  // pending trigger must survive.
  other.block.SlotRecord(1, effectblock::kSlotTrigger) = effectblock::kTriggerOn;
  setup.SendNotesOff(0, 0, CTessoSetup::kVideoSlot1);
  EXPECT_EQ(other.block.SlotRecord(1, effectblock::kSlotTrigger), effectblock::kTriggerOn) << "outside the range";
}

}  // namespace
