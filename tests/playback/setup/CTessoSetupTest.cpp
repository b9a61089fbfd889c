// A new song and its slots: names, tempo, tracks, the slot roles, and the
// rules for loading a file into a slot.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "foundation/records/PlayerFileRecord.h"
#include "playback/midi/CMidiSong.h"
#include "playback/setup/CTessoSetup.h"
#include "playback/unit/IPlaybackHost.h"
#include "platform/user/User.h"

namespace {

using namespace songslot;
namespace pfr = PlayerFileRecord;

// Appends every message to one string, so a test that compares the whole string also proves that
// nothing else was shown. The type is overwritten each time and tells of the last message only.
class RecordingHost : public IPlaybackHost {
 public:
  // Answers at once as if the user had pressed OK, so a call that reports an error returns without
  // a window.
  int ShowMessage(const char* text, UINT type) override {
    messages += text;
    lastType = type;
    return IDOK;
  }
  std::string messages;
  UINT lastType = 0;
};

class CountingListener : public ITessoSetupListener {
 public:
  void OnContentChanged(CTessoSetup*) override { ++content; }
  int content = 0;
};

// The slot has to be one that GetVideoSetup knows, 0 to 23: outside that range it returns null,
// and the result is used here unchecked.
std::string SlotName(CTessoSetup& setup, int slot) {
  return GetText(setup.GetVideoSetup(slot)->header, kName, kNameBytes);
}

// The offset is a byte position in the slot's header, given as one of the field constants such as
// kKind or kRootKey. The same slot range holds as for SlotName.
int32_t Param(CTessoSetup& setup, int slot, size_t offset) { return GetInt(setup.GetVideoSetup(slot)->header, offset); }

TEST(CTessoSetup, NewSongOfEachDeck) {
  for (int song : {0, 1}) {
    CTessoSetup setup;
    setup.ResetToEmptySong(song, 1);
    EXPECT_EQ(setup.GetSongName(), "Empty Song " + std::to_string(song + 1));
    EXPECT_EQ(GetInt(setup.GetSongHeader(), pfr::Type), 9);
    EXPECT_DOUBLE_EQ(setup.GetTempo(), 120.0);
    EXPECT_DOUBLE_EQ(setup.GetBaseTempo(), 120.0);
    EXPECT_DOUBLE_EQ(setup.GetPitchShift(), 0.0);
    EXPECT_EQ(GetInt(setup.GetHeaderBlock(), kHeaderFlags), 1);
    ASSERT_NE(setup.GetSequencer(), nullptr);
    // The two decks' sequencers differ by their dispatch type: 1000 for song 0 and 1001 for song
    // 1.
    EXPECT_EQ(setup.GetSequencer()->GetDispatchType(), 1000 + song);
    EXPECT_EQ(setup.HasSongContent(), 0);
    for (int track = 0; track < CTessoSetup::kTracks; ++track) {
      const uint8_t* record = setup.GetTrackRecord(track);
      EXPECT_EQ(GetInt(record, kTrackIndex), track);
      EXPECT_EQ(GetInt(record, kTrackVolume), 32767);
      EXPECT_EQ(GetInt(record, kTrackPan), 100);
      EXPECT_EQ(GetInt(record, kTrackGain), 16384);
    }
    // Gives 8 for song 0 and 24 for song 1, so the audio tracks of the two decks do not share a
    // channel value.
    EXPECT_EQ(setup.GetVideoSetup(CTessoSetup::kAudioTrackSlot)->audio[kAudioChannel], 16 * song + 8);
    EXPECT_EQ(setup.GetTrackRecord(9), nullptr);
  }
}

TEST(CTessoSetup, SlotRolesOfANewSong) {
  CTessoSetup setup;
  setup.ResetToEmptySong(0, 1);
  struct Row {
    int slot;
    const char* name;
    int32_t kind, type, root, keyLow, keyHigh;
  };
  // A sample's key range is its root alone: slot 7 gives 7 + 36 = 43 and slot 8 gives 8 + 64 = 72,
  // each for low, root and high. The video and general slots have a root too but answer to the
  // whole range 0 to 127.
  const Row rows[] = {
      {0, "Sample 1", kKindAudio, kTypeAudioObject, 36, 36, 36},      // samples 0-7: root slot + 36
      {7, "Sample 8", kKindAudio, kTypeAudioObject, 43, 43, 43},
      {8, "Sample 9", kKindAudio, kTypeAudioObject, 72, 72, 72},      // samples 8-15: root slot + 64
      {16, "Video 1", kKindEmpty, kTypeKeyMapped, 47, 0, 127},
      {17, "Video 2", kKindEmpty, kTypeKeyMapped, 83, 0, 127},
      {18, "Sample 19", kKindEmpty, kTypeKeyMapped, 60, 0, 127},      // general slots
      {20, "AudioTrack", kKindTrackPlaceholder, kTypeAudioObject, 44, 44, 44},
      {23, "Sample 24", kKindEmpty, kTypeKeyMapped, 60, 0, 127},
  };
  for (const Row& row : rows) {
    // All rows run through the same checks, so the slot number in the trace is what tells which
    // row failed.
    SCOPED_TRACE(row.slot);
    EXPECT_EQ(SlotName(setup, row.slot), row.name);
    EXPECT_EQ(Param(setup, row.slot, kKind), row.kind);
    EXPECT_EQ(Param(setup, row.slot, kType), row.type);
    EXPECT_EQ(Param(setup, row.slot, kRootKey), row.root);
    EXPECT_EQ(Param(setup, row.slot, kKeyLow), row.keyLow);
    EXPECT_EQ(Param(setup, row.slot, kKeyHigh), row.keyHigh);
    // An audio kind does not mean that something is loaded: samples 0 to 15 have their kind from
    // the start and still count as unused.
    EXPECT_EQ(Param(setup, row.slot, kUsed), 0);
    EXPECT_EQ(Param(setup, row.slot, kSlotNumber), row.slot);
    EXPECT_EQ(GetText(setup.GetSlotFileRecord(row.slot), pfr::DisplayName, pfr::PathSize), "No file loaded");
  }
  EXPECT_EQ(setup.GetVideoSetup(20)->audio[kAudioFlags], kAudioStartsSilent);
  // Slots run from 0 to 23. One past the end and one before the start both give null, which
  // callers with a computed slot must expect.
  EXPECT_EQ(setup.GetVideoSetup(24), nullptr);
  EXPECT_EQ(setup.GetVideoSetup(-1), nullptr);
}

// The second argument of ResetToEmptySong decides how the sample slots are prepared; slot 3 is
// looked at for all of them. Kind 1, used by most other tests, gives an unused audio object there.
TEST(CTessoSetup, KindsOfSampleSlots) {
  struct Row {
    int kind;
    int32_t used, slotKind, type, flags;
  };
  // Flags are compared as a whole, so an extra bit fails as much as a missing one. Kind 6 carries
  // the 5 of kind 2 together with the tempo fit of kind 5.
  const Row rows[] = {
      {2, 1, kKindMidiSample, kTypeAudioObject, 5},     // MIDI-started samples
      {3, 0, kKindAudio, kTypeMidi, 0},
      {5, 0, kKindAudio, kTypeMidi, kAudioTempoFit},
      {6, 0, kKindAudio, kTypeAudioObject, 5 | kAudioTempoFit},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.kind);
    // Each row gets its own setup, so nothing from the kind before can pass for a result of this
    // one.
    CTessoSetup setup;
    setup.ResetToEmptySong(1, row.kind);
    EXPECT_EQ(Param(setup, 3, kUsed), row.used);
    EXPECT_EQ(Param(setup, 3, kKind), row.slotKind);
    EXPECT_EQ(Param(setup, 3, kType), row.type);
    EXPECT_EQ(setup.GetVideoSetup(3)->audio[kAudioFlags], row.flags);
  }
}

TEST(CTessoSetup, LoadingIntoASlotMarksTheSongModifiedExceptTheAudioTrack) {
  CTessoSetup setup;
  setup.ResetToEmptySong(0, 1);
  uint8_t record[pfr::Size] = {};
  SetText(record, pfr::PhysicalPath, pfr::PathSize, "C:\\Music\\song.wav");
  // The audio track goes first, while the song is still unmodified. After the load into slot 3 the
  // mark is set, and the exception could no longer be seen.
  EXPECT_EQ(setup.LoadSlotFile(CTessoSetup::kAudioTrackSlot, record, 0, FALSE), 1);
  EXPECT_FALSE(setup.IsModified());
  EXPECT_EQ(setup.LoadSlotFile(3, record, 0, FALSE), 1);
  EXPECT_TRUE(setup.IsModified());
  // Slot 24 is one past the last, and the load reports 0 instead of writing anywhere.
  EXPECT_EQ(setup.LoadSlotFile(24, record, 0, FALSE), 0);
  // Clearing the slots also takes back the modified mark that the load into slot 3 had set.
  setup.ClearSlots(0, 23);
  EXPECT_FALSE(setup.IsModified());
}

TEST(CTessoSetup, ALockedSlotRefusesEveryFile) {
  RecordingHost host;
  CTessoSetup setup(nullptr, &host);
  setup.ResetToEmptySong(0, 1);
  // What locks a slot is the type in the slot's own file record, not the one in the record being
  // loaded, which stays 0 here. It is written after the reset, since the reset fills the slots'
  // records.
  SetInt(setup.GetSlotFileRecord(5), pfr::Type, CTessoSetup::kSourceTypeLocked);
  uint8_t record[pfr::Size] = {};
  SetText(record, pfr::PhysicalPath, pfr::PathSize, "C:\\Music\\other.wav");
  EXPECT_EQ(setup.LoadSlotFile(5, record, 0, TRUE), 0);
  EXPECT_EQ(host.messages, "Inserting the file \"C:\\Music\\other.wav\" into current setup is not permitted.");
  EXPECT_EQ(host.lastType, static_cast<UINT>(MB_ICONERROR));
  // The refusal comes before the slot is taken into use, so a locked slot is left unused.
  EXPECT_EQ(Param(setup, 5, kUsed), 0);
}

// This thread is the holder, so whether others are kept out has to be asked from a second thread.
TEST(CTessoSetup, TheSetupMutexIsHeldUntilUnlocked) {
  CTessoSetup setup;
  EXPECT_EQ(setup.LockSetup(0), 0u);
  // Both start as the opposite of what is expected, so the checks fail if the thread never sets
  // them.
  bool busyElsewhere = false, freeElsewhere = true;
  std::thread other([&] {
    busyElsewhere = setup.IsBusy();
    // The limited wait matters: the unlock comes only after the join, so a wait without end would
    // leave both threads stuck.
    freeElsewhere = setup.TryLock(10);
  });
  // Joined before the unlock, so the other thread surely asks while the setup is held. The join
  // also makes its two plain bools readable here without a race.
  other.join();
  setup.UnlockSetup();
  EXPECT_TRUE(busyElsewhere);
  EXPECT_FALSE(freeElsewhere);
  EXPECT_FALSE(setup.IsBusy());
  EXPECT_TRUE(setup.TryLock(0));
}

}  // namespace

namespace {

TEST(CTessoSetup, VideoSlotsSwapAndCopyKeepingTheirNumbers) {
  CTessoSetup setup;
  setup.ResetToEmptySong(0, 1);
  SetText(setup.GetSlotFileRecord(16), pfr::PhysicalPath, pfr::PathSize, "C:\\a.avi");
  SetText(setup.GetSlotFileRecord(17), pfr::PhysicalPath, pfr::PathSize, "C:\\b.avi");
  // Only slot 16 becomes a video, so finding that kind in slot 17 after the swap proves that the
  // kind moved along with the path.
  setup.GetVideoSetup(16)->SetLayerKind(kKindVideo);
  setup.SwapVideoSlots();
  EXPECT_EQ(GetText(setup.GetSlotFileRecord(16), pfr::PhysicalPath, pfr::PathSize), "C:\\b.avi");
  EXPECT_EQ(GetText(setup.GetSlotFileRecord(17), pfr::PhysicalPath, pfr::PathSize), "C:\\a.avi");
  EXPECT_EQ(Param(setup, 16, kSlotNumber), 16);
  EXPECT_EQ(Param(setup, 17, kSlotNumber), 17);
  EXPECT_EQ(setup.GetVideoSetup(17)->GetLayerKind(), kKindVideo);

  // The target is song 1 and the source song 0, so the check of the song number can tell a kept
  // number from a copied one.
  CTessoSetup other;
  other.ResetToEmptySong(1, 1);
  other.CopyVideoSlots(setup);
  EXPECT_EQ(GetText(other.GetSlotFileRecord(17), pfr::PhysicalPath, pfr::PathSize), "C:\\a.avi");
  EXPECT_EQ(Param(other, 17, kSongNumber), 1);
  EXPECT_EQ(GetText(other.GetSlotFileRecord(16), pfr::PhysicalPath, pfr::PathSize), "");

  setup.SetAsStreamingVideo(16, "http://example.org/live");
  EXPECT_EQ(GetText(setup.GetSlotFileRecord(16), pfr::DisplayName, pfr::PathSize), "Internet Streaming Video");
  // The key range is the root and the eleven keys below it: 83 - 11 = 72 up to 83. Without the
  // swap, slot 16 would have root 47 and the range 36 to 47.
  EXPECT_EQ(Param(setup, 16, kKeyLow), 83 - 11) << "slot 16 holds the swapped record of root 83";
  EXPECT_EQ(Param(setup, 16, kKeyHigh), 83);
  EXPECT_EQ(GetInt(setup.GetSlotFileRecord(16), pfr::Type), 12);
}

TEST(CTessoSetup, AFileIsLoadedWhenItsPathIsTheSongs) {
  CTessoSetup setup;
  setup.ResetToEmptySong(0, 1);
  uint8_t record[pfr::Size] = {};
  SetText(record, pfr::PhysicalPath, pfr::PathSize, "C:\\Music\\song.wav");
  ASSERT_EQ(setup.LoadSlotFile(CTessoSetup::kAudioTrackSlot, record, 0, FALSE), 1);
  EXPECT_TRUE(setup.IsFileLoaded(record));
  // A second record with nothing but the path filled in shows that the match comes from the path,
  // not from the buffer used for loading.
  uint8_t other[pfr::Size] = {};
  SetText(other, pfr::PhysicalPath, pfr::PathSize, "C:\\Music\\SONG.WAV");
  EXPECT_TRUE(setup.IsFileLoaded(other)) << "paths compare without case";
  SetText(other, pfr::PhysicalPath, pfr::PathSize, "C:\\Music\\other.wav");
  EXPECT_FALSE(setup.IsFileLoaded(other));
  SetInt(other, pfr::Type, 9);
  EXPECT_FALSE(setup.IsFileLoaded(other)) << "a song file against the song's own record";
}

// The files a song's video slots read from, for whoever moves or deletes
// them: only video slots in use count.
TEST(CTessoSetup, TheVideoFilesInUseAreThoseOfTheUsedVideoSlots) {
  // Kind 2 matters here: it marks sample slots as used from the start, so the empty list below
  // also shows that used slots of another kind are left out.
  CTessoSetup setup;
  setup.ResetToEmptySong(0, 2);
  // Sets the three things the list depends on, without loading a file. The path goes into FullPath
  // in the host's own form, unlike the drive paths other tests put into PhysicalPath.
  const auto put = [&](int slot, int32_t kind, int32_t used, const char* path) {
    CEffectSetupRecord* record = setup.GetVideoSetup(slot);
    record->SetLayerKind(kind);
    SetInt(record->header, kUsed, used);
    std::strncpy(reinterpret_cast<char*>(record->fileRecord + pfr::FullPath), path, pfr::PathSize - 1);
  };
  EXPECT_TRUE(setup.GetVideoFilesInUse().empty()) << "a new song reads no video";
  put(CTessoSetup::kVideoSlot2, kKindVideo, 1, "/home/ann/Clips/beach.mov");
  // This slot fails on use alone, and the sample in slot 3 on kind alone, so each condition is
  // tested by itself.
  put(CTessoSetup::kVideoSlot1, kKindVideo, 0, "/home/ann/Clips/unused.mov");
  put(3, kKindAudio, 1, "/home/ann/Samples/kick.wav");
  put(5, kKindVideo, 1, "");
  put(CTessoSetup::kVideoPreviewSlot, kKindVideo, 1, "/home/ann/Clips/preview.mp4");
  // Comparing vectors checks the order and the count too, so a path listed twice would fail.
  EXPECT_EQ(setup.GetVideoFilesInUse(),
            (std::vector<std::string>{"/home/ann/Clips/beach.mov", "/home/ann/Clips/preview.mp4"}))
      << "not an unused slot, a sample or a slot without a file";
}

}  // namespace
