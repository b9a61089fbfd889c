// The sequencer's timing and play states, and the processor turning notes
// into sample voices of the play engine.
#include "playback/midi/CMidiSong.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <mutex>
#include <vector>

#include "app/memory/TypedAlloc.h"
#include "audio/buffer/CAudioBuffer.h"
#include "mainwnd/controller/CTessoMain.h"
#include "playback/engine/CPlayEngine.h"
#include "playback/engine/TPlaySlot.h"
#include "playback/midi/CMidiProcessor.h"
#include "playback/unit/IPlaybackHost.h"

namespace {

// Steps the sequencer and the note processor by hand, with block lengths and due times given in
// frames, so no result depends on real time. The song tests add events, set the song's end, call
// Play and then AdvanceAt, and read back what came out through a dispatch object that stores the
// type, message and due time in order of arrival. The processor tests feed packed MIDI messages
// straight into ProcessEvent or FilterInput and look at the slot, the track and the engine's
// voices. A message holds the status in its low byte, then the two data bytes: 0x403C90 is a
// note-on on channel 0, note 60, velocity 64.
struct Recorder : IMidiEventDispatch {
  void DispatchMidiEvent(int type, DWORD message, LONGLONG due) override { events.push_back({type, message, due}); }
  struct Event {
    int type;
    DWORD message;
    LONGLONG due;
  };
  std::vector<Event> events;
};

// Positions count from zero, so At(0, 1, 0, ...) is the second beat of the first bar, 22,050
// frames in at 120 beats per minute. Bar, beat and tick are cut to 16 bits.
TMidiEvent At(int bar, int beat, int tick, int32_t message) {
  TMidiEvent event;
  event.bar = static_cast<uint16_t>(bar);
  event.beat = static_cast<uint16_t>(beat);
  event.tick = static_cast<uint16_t>(tick);
  event.message = message;
  return event;
}

TEST(CMidiSong, TimingAt120BeatsPerMinute) {
  CMidiSong song(120.0, 1000);
  // A beat has 384 ticks: 22,050 frames / 384 = 57.42.
  EXPECT_NEAR(song.GetFramesPerTick(), 57.42, 0.005);
  // 500,000 microseconds a beat / 384 = 1302.08, cut to a whole number.
  EXPECT_EQ(song.GetMicrosecondsPerTick(), 1302);
  // The conversion has to use the fractional frames per tick: 384 times a rounded 57 would give
  // 21,888.
  EXPECT_EQ(song.TicksToFrames(384), 22050) << "one beat is half a second";
  song.SetTempo(60.0);
  EXPECT_EQ(song.GetMicrosecondsPerTick(), 2604);
  // The first song is still alive, so the baseline already includes its buffer; the checks below
  // look at the difference.
  const int32_t held = GetTypedAllocCount(CMidiSong::kEventMemory);
  {
    CMidiSong another(120.0, 1001);
    EXPECT_GE(GetTypedAllocCount(CMidiSong::kEventMemory) - held, 120000) << "the events' buffer is counted";
  }
  EXPECT_EQ(GetTypedAllocCount(CMidiSong::kEventMemory), held) << "and given back";
}

TEST(CMidiSong, EventsGoOutInTheBlockTheyFallInto) {
  CMidiSong song(120.0, 1001);
  Recorder dispatch;
  song.SetDispatch(&dispatch);
  // One beat (22,050 frames) in, and one tick (57 frames) after it.
  song.AddEvent(At(0, 1, 1, 0x403C90));
  // Added after the later event on purpose: the song has to sort by position, not by the order of
  // the calls.
  song.AddEvent(At(0, 1, 0, 0x7F3C90));
  song.SetSongEnd(10 * 44100);
  // The song starts at clock position 1000, and due times are on that same clock, which is why the
  // checks below add 1000.
  ASSERT_TRUE(song.Play(nullptr, 1000));
  song.AdvanceAt(1000, 22050);
  ASSERT_EQ(dispatch.events.size(), 1u) << "an event exactly at the block's end goes out in it";
  EXPECT_EQ(dispatch.events[0].type, 1001);
  EXPECT_EQ(dispatch.events[0].message, 0x7F3C90u) << "kept in time order";
  EXPECT_EQ(dispatch.events[0].due, 1000 + 22050);
  // This block runs from 22,050 to 22,150 frames into the song, so the event at 22,107 falls
  // inside it.
  song.AdvanceAt(1000 + 22050, 100);
  ASSERT_EQ(dispatch.events.size(), 2u) << "one tick later waits for the next block";
  EXPECT_EQ(dispatch.events[1].due, 1000 + 22050 + 57);
}

// Neither song gets SetDispatch here, so their events go through the controller, which picks the
// route by the type given to the song's constructor: 1000 goes to route 0 and 1001 to route 1.
TEST(CMidiSong, WithoutADispatchOfItsOwnTheControllerRoutesTheSongsEvents) {
  CTessoMain* controller = CTessoMain::GetInstance();
  ASSERT_NE(controller, nullptr);
  Recorder songA, songB;
  controller->SetSongEventRoute(0, &songA);
  controller->SetSongEventRoute(1, &songB);
  CMidiSong first(120.0, 1000), second(120.0, 1001);
  for (CMidiSong* song : {&first, &second}) {
    song->AddEvent(At(0, 0, 1, 0x403C90));
    song->SetSongEnd(44100);
    ASSERT_TRUE(song->Play(nullptr, 0));
    // Tick 1 lies 57 frames in, well within this block of 1,000.
    song->AdvanceAt(0, 1000);
  }
  ASSERT_EQ(songA.events.size(), 1u);
  EXPECT_EQ(songA.events[0].type, 1000);
  ASSERT_EQ(songB.events.size(), 1u) << "each song's events reach its own route";
  EXPECT_EQ(songB.events[0].message, 0x403C90u);
  controller->DispatchMidiEvent(1002, 0x403C90, 0);
  EXPECT_EQ(songA.events.size() + songB.events.size(), 2u) << "no song has type 1002";
  // The routes are plain pointers to objects on this test's stack, so they are withdrawn before
  // those go away. The third song has type 1000 again and would reach the first recorder if route
  // 0 were still set.
  controller->SetSongEventRoute(0, nullptr);
  controller->SetSongEventRoute(1, nullptr);
  CMidiSong third(120.0, 1000);
  third.AddEvent(At(0, 0, 1, 0x403C90));
  third.SetSongEnd(44100);
  ASSERT_TRUE(third.Play(nullptr, 0));
  third.AdvanceAt(0, 1000);
  EXPECT_EQ(songA.events.size(), 1u) << "a withdrawn route hears nothing";
  CTessoMain::DeleteInstance();
}

// Each case advances one block from position 0 and checks the state and the overshoot, the frames
// by which the block ran past the boundary. With the stop at 1000 and a block of 1,500 frames it
// is 500; if the end at 1200 is passed too, it is counted from there, 300.
TEST(CMidiSong, PlayStates) {
  struct Case {
    int startState;
    LONGLONG stop, end;
    int frames;
    int state;
    LONGLONG overshoot;
    const char* what;
  } cases[] = {
      {CMidiSong::kPlaying, 1000, 5000, 500, CMidiSong::kPlaying, 0, "inside the song"},
      {CMidiSong::kPlaying, 1000, 5000, 1500, CMidiSong::kStopPassed, 500, "past the stop position"},
      {CMidiSong::kPlaying, 1000, 1200, 1500, CMidiSong::kEndPassed, 300, "past stop and end: 4, then 6"},
      {CMidiSong::kSpecialStart, 1000, 1200, 1500, CMidiSong::kSpecialStopPassed, 300, "special start keeps 8"},
      {CMidiSong::kPaused, 1000, 1200, 1500, CMidiSong::kPaused, 0, "paused: nothing passes"},
  };
  for (const Case& c : cases) {
    CMidiSong song(120.0, 1000);
    // Far beyond the block, so the song is not empty but no event comes due.
    song.AddEvent(At(100, 0, 0, 0x90));
    song.SetSongEnd(c.end);
    // Play refuses a song without an end, so SetSongEnd has to come first.
    ASSERT_TRUE(song.Play(nullptr, 0));
    song.SetStopPosition(c.stop);
    // Forced directly, so the special start and the pause can be tested without the calls that
    // normally lead to them.
    song.SetPlayState(c.startState);
    song.AdvanceAt(0, c.frames);
    EXPECT_EQ(song.GetPlayState(), c.state) << c.what;
    EXPECT_EQ(song.GetOvershoot(), c.overshoot) << c.what;
  }
  // Stop takes the states to 0, except 4 (stop position passed) and 5, which it leaves as they
  // are.
  struct StopCase {
    int state, after;
  } stops[] = {{1, 0}, {2, 0}, {3, 0}, {4, 4}, {5, 5}, {6, 0}, {7, 0}, {8, 0}};
  for (const StopCase& c : stops) {
    CMidiSong song(120.0, 1000);
    song.SetPlayState(c.state);
    song.Stop(nullptr);
    EXPECT_EQ(song.GetPlayState(), c.after) << "Stop in state " << c.state;
  }
  CMidiSong empty(120.0, 1000);
  EXPECT_FALSE(empty.Play(nullptr, 0)) << "no song end";
  empty.SetSongEnd(44100);
  EXPECT_TRUE(empty.Play(nullptr, 0)) << "no events: a music file's song plays its audio track";
}

class CMidiProcessorTest : public ::testing::Test {
 protected:
  // The driver variable has to be set before Init. If Init fails, the fatal assertion leaves SetUp
  // and the test body does not run, so no test meets a null processor.
  void SetUp() override {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    engine = std::make_unique<CPlayEngine>(352800, playerLock, host);
    ASSERT_TRUE(engine->Init());
    samples.Create(44100, CAudioBuffer::kShort);
    processor = std::make_unique<CMidiProcessor>(*engine, setupLock, 0);
  }
  // Makes the track play the fixture's shared sample buffer through the caller's slot. The track
  // keeps only the slot's address, so the slot has to live as long as events are sent to the
  // track. The returned reference lets a test set the remaining fields.
  TMidiTrack& SampleTrack(int index, TPlaySlot& slot) {
    slot.samples = &samples;
    TMidiTrack& track = processor->GetTrack(index);
    track.triggerKind = 1;
    track.slot = &slot;
    return track;
  }

  // The order of these members matters: they are destroyed from the bottom up, so the processor
  // goes before the engine it refers to, and the engine before the buffer, the host and the locks.
  std::recursive_mutex playerLock;
  std::recursive_mutex setupLock;
  IPlaybackHost host;
  CAudioBuffer samples;
  std::unique_ptr<CPlayEngine> engine;
  std::unique_ptr<CMidiProcessor> processor;
};

// Both tracks answer the same note. Each offset applies to the velocity as it came in: 64 + 10 =
// 74 and 64 + 20 = 84. Writing the first sum back into the message would make the second 94.
TEST_F(CMidiProcessorTest, EachTrackOffsetsTheIncomingVelocity) {
  TPlaySlot a, b;
  SampleTrack(0, a).velocityOffset = 10;
  SampleTrack(1, b).velocityOffset = 20;
  processor->ProcessEvent(0x403C90, 0);  // note 60, velocity 64
  ASSERT_GE(a.voice, 0);
  ASSERT_GE(b.voice, 0);
  EXPECT_EQ(engine->GetVoice(a.voice)->velocity, 74);
  EXPECT_EQ(engine->GetVoice(b.voice)->velocity, 84) << "not 94: the offsets do not add up";
}

TEST_F(CMidiProcessorTest, NotesStartAndStopVoices) {
  TPlaySlot slot;
  TMidiTrack& track = SampleTrack(0, slot);
  track.lowestNote = 48;
  track.highestNote = 72;
  // The zone is checked against the note as played, before the transposition: note 47 in the
  // second case is refused, although 47 + 2 = 49 would lie inside 48 to 72.
  track.transpose = 2;
  struct Case {
    DWORD message;
    bool sounds;
    const char* what;
  } cases[] = {
      {0x403C91, false, "another channel"},
      {0x402F90, false, "below the note zone"},
      {0x403C90, true, "in the zones: starts the voice"},
      {0x003C90, false, "velocity 0 is a note-off"},
      {0x403C90, true, "again"},
      {0x003C80, false, "note-off"},
  };
  // The cases build on each other: a note-off means something only because the case before it left
  // a voice sounding.
  for (const Case& c : cases) {
    processor->ProcessEvent(c.message, 0);
    EXPECT_EQ(slot.voice >= 0, c.sounds) << c.what;
    EXPECT_EQ(processor->GetSoundingCount(), c.sounds ? 1 : 0) << c.what;
  }
}

TEST_F(CMidiProcessorTest, PlayModeFourStartsTheVoiceSoundingOnTheKeyNote) {
  TPlaySlot slot;
  slot.type = TPlaySlot::kAudio;
  TMidiTrack& track = SampleTrack(0, slot);
  track.playMode = TMidiTrack::kKeyNoteStart;
  track.lowestNote = 48;
  track.highestNote = 72;
  // Not the zone's lowest note, which starts and stops the other modes.
  track.keyNote = 50;
  // A one-time request: the key note starts the voice twice below, but the callback may run only
  // once.
  track.stateBits |= TMidiTrack::kNoteOnsPending;
  std::vector<LONGLONG> pendingSent;
  processor->SetPendingNoteOns([&](LONGLONG due) { pendingSent.push_back(due); });
  struct Case {
    DWORD message;
    LONGLONG due;
    bool sounds;
    int playing;
    const char* what;
  } cases[] = {
      {0x403C90, 0, false, 0, "a note other than the key note starts nothing"},
      {0x503290, 0, true, 1, "the key note starts the voice"},
      {0x603290, 0, true, 1, "again while it sounds: no second voice"},
      {0x003C80, 0, true, 1, "the other note's end leaves it"},
      {0x003280, 0, false, 0, "the key note's end stops it (now: no stop delay)"},
      {0x403290, 0, true, 1, "and the key note brings it in again"},
  };
  // Counts over the whole engine, because a second voice started by mistake would not show in the
  // slot, which holds a single index.
  const auto activeVoices = [&] {
    int active = 0;
    for (int i = 0; i < CPlayEngine::kVoices; ++i) active += engine->GetVoice(i)->active ? 1 : 0;
    return active;
  };
  for (const Case& c : cases) {
    processor->ProcessEvent(c.message, c.due);
    EXPECT_EQ((track.stateBits & TMidiTrack::kSounding) != 0, c.sounds) << c.what;
    EXPECT_EQ(activeVoices(), c.playing) << c.what;
  }
  ASSERT_GE(slot.voice, 0);
  EXPECT_EQ(engine->GetVoice(slot.voice)->state, CPlayEngine::kRestarted) << "audible, not running silently";
  // Set by the last key note, velocity 64: 32,767 * 63 / 127 = 16,254, and 32,767 - 16,254 =
  // 16,513. The first start had velocity 80.
  EXPECT_EQ(slot.volume, 16513) << "the level follows velocity 64: 32,767 less 63/127 of it";
  EXPECT_EQ(pendingSent.size(), 1u) << "the pending note-ons go out with the first key note only";
}

TEST_F(CMidiProcessorTest, CountAndPriorityGates) {
  TPlaySlot slot;
  TMidiTrack& track = SampleTrack(0, slot);
  // Notes pass while the counter is no higher than the threshold. The first brings it to 1 and
  // sounds; the second brings it to 2 and is held back, yet still has an entry in the sounding
  // count so that its note-off can be matched.
  track.flags = TMidiTrack::kCountUpTo;
  track.threshold = 1;
  processor->ProcessEvent(0x403C90, 0);
  EXPECT_GE(slot.voice, 0) << "the first note is within the count";
  processor->ProcessEvent(0x403E90, 0);
  EXPECT_EQ(processor->GetSoundingCount(), 2) << "the second is held back with a marker";
  EXPECT_EQ(track.counter, 2);
  processor->ProcessEvent(0x003E80, 0);
  EXPECT_EQ(track.counter, 1) << "its note-off counts down";
  EXPECT_GE(slot.voice, 0) << "and stops nothing";
}

}  // namespace

namespace {

TEST_F(CMidiProcessorTest, CycleGatesLetEveryNthNoteThrough) {
  struct Row {
    DWORD flags;
    int trackIndex;
    int length;
    std::vector<bool> through;
    const char* what;
  };
  const Row rows[] = {
      {TMidiTrack::kCycle, 0, 3, {false, false, true, false, false, true}, "every third note"},
      // Track 1 of length 3 starts counting at 1: the note that brings the
      // count to 4 is held back and the count restarts at 1.
      {TMidiTrack::kCycleByTrack, 1, 3, {true, true, false, true, true, false}, "all but every third, shifted"},
  };
  for (const Row& row : rows) {
    TPlaySlot slot;
    TMidiTrack& track = SampleTrack(row.trackIndex, slot);
    track.flags = row.flags;
    track.cycleLength = row.length;
    // The plain cycle starts at 0, so three notes count 1, 2, 3 and the third passes. The cycle by
    // track starts at the track's index modulo the length, here 1 % 3 = 1.
    track.cycleCounter = row.flags == TMidiTrack::kCycleByTrack ? row.trackIndex % row.length : 0;
    for (size_t i = 0; i < row.through.size(); ++i) {
      processor->ProcessEvent(0x403C90, 0);
      EXPECT_EQ(slot.voice >= 0, row.through[i]) << row.what << ", note " << i;
      // Ends the note before the next one, so that a voice seen after the next note-on was started
      // by that note.
      processor->ProcessEvent(0x003C80, 0);
    }
    EXPECT_EQ(processor->GetSoundingCount(), 0) << row.what;
    // The slot dies with this pass, so the track must drop its pointer to it; the reset also keeps
    // track 0 from answering the notes meant for track 1.
    track = TMidiTrack();
  }
}

TEST_F(CMidiProcessorTest, ProgramChangesAnnounceTheirName) {
  std::vector<std::pair<WPARAM, std::string>> posted;
  processor->SetPost([&](UINT message, WPARAM w, LPARAM l) {
    // The name arrives as a pointer inside the LPARAM and is copied into a string right away, so
    // the check does not depend on how long the pointer stays valid.
    if (message == CMidiProcessor::kProgramChange) posted.emplace_back(w, reinterpret_cast<const char*>(l));
  });
  processor->SetProgramName(5, "Strings");
  // A program change has one data byte: 0x05C3 is program 5 on channel 3.
  processor->ProcessEvent(0x05C3, 0);
  processor->ProcessEvent(0x06C3, 0);
  ASSERT_EQ(posted.size(), 1u) << "a program without a name sends nothing";
  EXPECT_EQ(posted[0].first, 3u) << "wParam: the channel";
  EXPECT_EQ(posted[0].second, "Strings");
}

// FilterInput returns the message to pass on, 0 to drop it, or a different message in its place.
TEST_F(CMidiProcessorTest, LiveNotesAreFilteredByTheTracks) {
  TPlaySlot slot;
  TMidiTrack& track = SampleTrack(0, slot);
  track.lowestNote = 60;
  track.highestNote = 72;
  EXPECT_EQ(processor->FilterInput(0x403C90, 0), 0x403C90u) << "a plain track takes the note";
  EXPECT_EQ(processor->FilterInput(0x403090, 0), 0u) << "no track for note 48";
  // The controller number here is 48, below the track's lowest note; it passes because the zone
  // applies to notes alone.
  EXPECT_EQ(processor->FilterInput(0x0730B0, 0), 0x0730B0u) << "a control change passes";
  track.keyStart = true;
  track.playMode = 2;
  EXPECT_EQ(processor->FilterInput(0x003C80, 0), 0u) << "mode 2: a note-off before the voice runs is dropped";
  // The voice below starts at 1000. At 2000 it is 1,000 frames old, under the minimum of 4,410, so
  // the note-off is dropped; at 9000 it is 8,000 frames old and may end.
  processor->SetMinimumNoteFrames(4410);
  processor->ProcessEvent(0x403C90, 1000);
  ASSERT_TRUE(track.stateBits & TMidiTrack::kKeyStartRunning);
  EXPECT_EQ(processor->FilterInput(0x003C80, 2000), 0u) << "younger than the minimum note length";
  EXPECT_EQ(processor->FilterInput(0x003C80, 9000), 0x003C80u) << "old enough to end";
  EXPECT_EQ(processor->FilterInput(0x403C90, 9000), 0x003C80u) << "a second press becomes its note-off";
  track.playMode = 3;
  EXPECT_EQ(processor->FilterInput(0x403C90, 9000), 0u) << "other modes do not count";
}

TEST_F(CMidiProcessorTest, TheHoldControllerGatesAndHoldsNotes) {
  TPlaySlot slot;
  TMidiTrack& track = SampleTrack(0, slot);
  struct Row {
    DWORD flags;
    int hold;
    bool starts;
    const char* what;
  };
  const Row rows[] = {
      {TMidiTrack::kSkipWhileHeld, 127, false, "0x4 skips while the hold is down"},
      {TMidiTrack::kSkipWhileHeld, 0, true, "0x4 plays while it is up"},
      {TMidiTrack::kSkipWhileReleased, 0, false, "0x8 skips while the hold is up"},
      {TMidiTrack::kSkipWhileReleased, 127, true, "0x8 plays while it is down"},
  };
  for (const Row& row : rows) {
    track.flags = row.flags;
    processor->SetHoldController(0, row.hold);
    processor->ProcessEvent(0x403C90, 0);
    EXPECT_EQ(slot.voice >= 0, row.starts) << row.what;
    // The hold goes up before the note-off; with it down, the note would be kept sounding into the
    // next row.
    processor->SetHoldController(0, 0);
    processor->ProcessEvent(0x003C80, 0);
    if (slot.voice >= 0) engine->StopVoice(slot.voice, 0, TRUE);
  }
  // Without the gate flags the hold no longer decides whether a note starts, only how long it
  // lasts.
  track.flags = 0;
  processor->SetHoldController(0, 127);
  processor->ProcessEvent(0x403C90, 0);
  const int voice = slot.voice;
  ASSERT_GE(voice, 0);
  processor->ProcessEvent(0x003C80, 0);
  EXPECT_EQ(processor->GetSoundingCount(), 1) << "let go with the hold down: it sounds on";
  EXPECT_EQ(engine->GetVoice(voice)->active, 1);
  // No further note event is needed: releasing the hold itself ends the note whose note-off came
  // in while it was down.
  processor->SetHoldController(0, 0);
  EXPECT_EQ(processor->GetSoundingCount(), 0) << "letting the hold up ends it";
  EXPECT_EQ(slot.voice, -1);
}

TEST_F(CMidiProcessorTest, NotesAndVelocitiesAreSentAsControllers) {
  Recorder sent;
  processor->SetDispatch(&sent);
  TPlaySlot slot;
  TMidiTrack& track = SampleTrack(0, slot);
  track.outputChannel = 2;
  track.valueMap[60] = 100;
  // The two note flags together give one message, carrying the mapped value; the velocity gives
  // the second.
  track.flags = TMidiTrack::kNoteToController | TMidiTrack::kMappedNoteToController | TMidiTrack::kVelocityToController;
  track.noteController = 7;
  track.velocityController = 10;
  processor->ProcessEvent(0x403C90, 500);
  ASSERT_EQ(sent.events.size(), 2u);
  EXPECT_EQ(sent.events[0].type, 1000);
  EXPECT_EQ(sent.events[0].message, 0x6407B2u) << "the mapped note (100) as controller 7 on channel 2";
  EXPECT_EQ(sent.events[1].message, 0x400AB2u) << "the velocity (64) as controller 10";
  EXPECT_EQ(sent.events[1].due, 500);
  EXPECT_GE(slot.voice, 0) << "the note still sounds";
  processor->ProcessEvent(0x003C80, 0);

  track.noteController = TMidiTrack::kInternalController | 5;
  // The value is stored under this index, 3, and not under the 5 in the controller number. The
  // mapping flag is off now, so the plain note number, 61, is kept.
  track.parameterIndex = 3;
  track.flags = TMidiTrack::kNoteToController;
  processor->ProcessEvent(0x403D90, 600);
  EXPECT_EQ(track.parameters[3], 61) << "an internal controller keeps the value";
  EXPECT_EQ(sent.events.size(), 2u) << "and sends nothing";
  processor->ProcessEvent(0x003D80, 0);
  // Stores the value like the internal controller above, but then ends the note, so neither a
  // voice nor a sounding entry is left.
  track.noteController = TMidiTrack::kInternalAndEnd;
  processor->ProcessEvent(0x403E90, 700);
  EXPECT_EQ(track.parameters[3], 62);
  EXPECT_EQ(slot.voice, -1) << "129 ends the note there";
  EXPECT_EQ(processor->GetSoundingCount(), 0);
}

}  // namespace
