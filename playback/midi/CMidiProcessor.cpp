/*
 * Takes a song's channel messages one at a time and turns them into voices, window messages and
 * control changes, with a fixed pool of nodes remembering which notes are down. A note-on is
 * offered to each track in turn: zones, gates, controller mapping, then the trigger, which fills a
 * node with the track, the shaped note and the voice. A note-off looks nodes up by input channel
 * and note, and ending a node undoes what its note-on did to the voice, the priority list and the
 * count. ProcessEvent takes the setup lock, then the MIDI lock; the player lock is added around a
 * voice start.
 */
#include "playback/midi/CMidiProcessor.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "playback/service/IPlaybackController.h"
#include "playback/engine/CPlayEngine.h"
#include "playback/engine/TPlaySlot.h"

namespace {
// Marker statuses of notes held back by a gate, so the note-off finds them.
constexpr int kCountedOut = 254;
// Both markers lie outside 0x90 to 0x9F, the statuses Trigger stores for output channels 0 to 15,
// so a held-back note cannot be mistaken for a sounding one.
constexpr int kBlocked = 255;

// The MIDI lock: the processors of both songs take their events one at a
// time, before the setup lock.
std::mutex& MidiLock() {
  // The function static gives all processors the same mutex. It is not recursive, so a callback
  // run under it must not enter a method that takes it again.
  static std::mutex lock;
  return lock;
}

std::unique_lock<std::recursive_mutex> HoldSetup(std::recursive_mutex* lock) {
  // A null lock yields a guard that owns nothing, so a processor without an engine runs the same
  // code. The lock is recursive, which lets Trigger and EndNode take it again inside ProcessEvent.
  return lock ? std::unique_lock(*lock) : std::unique_lock<std::recursive_mutex>();
}
}  // namespace

TMidiTrack::TMidiTrack() {
  heldNotes.reserve(128);
  // Zero in the map mutes a velocity, so the array's initial zeros would drop every note; identity
  // lets an unset track pass velocities unchanged.
  for (size_t i = 0; i < valueMap.size(); ++i) valueMap[i] = static_cast<BYTE>(i);
}

CMidiProcessor::CMidiProcessor(CPlayEngine& engine, std::recursive_mutex& setupLock, int songIndex)
    : m_engine(&engine), m_setupLock(&setupLock), m_song(songIndex) {}

CMidiProcessor::CMidiProcessor(int songIndex) : m_engine(nullptr), m_setupLock(nullptr), m_song(songIndex) {}

CMidiProcessor::~CMidiProcessor() = default;

// Counts every node in use, including the markers of held-back notes that GetSoundingNotes leaves
// out.
int CMidiProcessor::GetSoundingCount() const {
  return static_cast<int>(std::count_if(m_nodes.begin(), m_nodes.end(), [](const Node& n) { return n.used; }));
}

void CMidiProcessor::ProcessEvent(DWORD message, LONGLONG dueTime) {
  const int status = static_cast<int>(message & 0xF0);
  const int channel = static_cast<int>(message & 0x0F);
  const int note = static_cast<int>((message >> 8) & 0x7F);
  const int velocity = static_cast<int>((message >> 16) & 0x7F);
  // The sequencers hand their events on under the setup lock: taking it
  // first keeps one order with the MIDI lock whoever sends.
  const auto setup = HoldSetup(m_setupLock);
  LONGLONG pendingDue = -1;
  {
    std::lock_guard lock(MidiLock());
    // A note-on with velocity 0 is a note-off by MIDI convention, so it falls through to the next
    // branch.
    if (status == 0x90 && velocity > 0) {
      NoteOn(channel, note, velocity, dueTime);
    } else if (status == 0x80 || status == 0x90) {
      NoteOff(channel, note, dueTime);
    } else if (status == 0xC0) {
      // For a program change the first data byte is the program number. The message carries a
      // pointer into this object's own table, not a copy, so the processor must still exist when
      // the name is read.
      const char* name = m_programNames[static_cast<size_t>(note)].data();
      if (*name && m_post) m_post(kProgramChange, static_cast<WPARAM>(channel), reinterpret_cast<LPARAM>(name));
    }
    // Fetched and cleared under the lock, so one request from a key note is sent once.
    pendingDue = std::exchange(m_pendingDue, -1);
  }
  // The callback's notes come back through ProcessEvent, which would deadlock on the MIDI lock if
  // it were still held here.
  if (pendingDue >= 0 && m_pendingNoteOns) m_pendingNoteOns(pendingDue);
}

void CMidiProcessor::Reset() {
  std::lock_guard lock(MidiLock());
  // Nodes are only forgotten: no voice is stopped and no note-off is posted. The tracks keep their
  // configuration and their stored internal parameters.
  for (Node& node : m_nodes) node = Node{};
  for (TMidiTrack& track : m_tracks) {
    track.stateBits = 0;
    track.counter = 0;
    track.cycleCounter = 0;
    track.heldNotes.clear();
  }
  m_hold.fill(0);
  m_pendingDue = -1;
}

void CMidiProcessor::ConfigureTracks(const std::function<void(int, TMidiTrack&)>& fill) {
  std::lock_guard lock(MidiLock());
  // The callback runs under the MIDI lock, so it must not send events or reset the processor.
  for (int t = 0; t < kTracks; ++t) fill(t, m_tracks[static_cast<size_t>(t)]);
}

std::vector<std::pair<int, int>> CMidiProcessor::GetSoundingNotes(int first, int last) const {
  std::lock_guard lock(MidiLock());
  std::vector<std::pair<int, int>> notes;
  for (const Node& node : m_nodes)
    if (node.used && node.track >= first && node.track <= last && node.outputStatus != kCountedOut &&
        node.outputStatus != kBlocked)
      notes.emplace_back(node.channel, node.note);
  return notes;
}

void CMidiProcessor::SetProgramName(int program, const char* name) {
  if (program < 0 || program > 127) return;
  std::lock_guard lock(MidiLock());
  auto& stored = m_programNames[static_cast<size_t>(program)];
  // Clearing the whole buffer first and copying at most 259 bytes keeps a terminator in place,
  // even for a longer name. A null name leaves the entry empty.
  stored.fill('\0');
  if (name) std::strncpy(stored.data(), name, stored.size() - 1);
}

const CMidiProcessor::Node* CMidiProcessor::FindSounding(int channel, int note) const {
  for (const Node& node : m_nodes)
    if (node.used && node.channel == channel && node.note == note) return &node;
  return nullptr;
}

// Asks the tracks what a live note means to them. The first track that decides the matter returns
// at once; otherwise the message passes if at least one track counts it, and is dropped if none
// does.
DWORD CMidiProcessor::FilterInput(DWORD message, LONGLONG now) {
  const int status = static_cast<int>(message & 0xF0);
  if (status != 0x80 && status != 0x90) return message;
  const int channel = static_cast<int>(message & 0x0F);
  const int note = static_cast<int>((message >> 8) & 0x7F);
  const int velocity = static_cast<int>((message >> 16) & 0x7F);
  const bool noteOff = status == 0x80 || velocity == 0;
  std::lock_guard lock(MidiLock());
  bool counts = false;
  for (const TMidiTrack& track : m_tracks) {
    if (track.triggerKind != 1 || track.inputChannel != channel) continue;
    if (note < track.lowestNote || note > track.highestNote) continue;
    // Velocity limits apply to presses only. A release carries no useful velocity, and testing it
    // could leave its note sounding.
    if (!noteOff && (velocity < track.lowestVelocity || velocity > track.highestVelocity ||
                     track.valueMap[static_cast<size_t>(velocity)] == 0))
      continue;
    if (track.outputKind != TMidiTrack::kSampleVoice || !track.keyStart) {
      counts = true;
      continue;
    }
    // A key-start track in another play mode has no say, so the note passes only if a different
    // track wants it.
    if (track.playMode != 2 && track.playMode != 4) continue;
    const bool running = track.playMode == 2 ? (track.stateBits & TMidiTrack::kKeyStartRunning) != 0
                                             : (track.stateBits & TMidiTrack::kSounding) != 0;
    const Node* sounding = running ? FindSounding(channel, note) : nullptr;
    if (noteOff) {
      if (track.playMode == 2 && !running) return 0;
      if (track.playMode == 4 && !running) continue;
      counts = true;
      // A key-start note let go at once would end what it only just began.
      const LONGLONG age = sounding ? now - sounding->dueTime : 0;
      // With a minimum of 1,000 frames, a release 400 frames after the due time is dropped and one
      // after 1,000 passes. At the default minimum of 0 none is dropped.
      if (sounding && age >= 1 && age < m_minimumNoteFrames) return 0;
    } else {
      counts = true;
      // A second press of a running key-start note ends it.
      if (sounding) return static_cast<DWORD>(0x80 | channel) | static_cast<DWORD>(note) << 8;
    }
  }
  return counts ? message : 0;
}

// Returns a free node without reserving it: it stays free until the caller writes one with `used`
// set. Null means all 512 are taken.
CMidiProcessor::Node* CMidiProcessor::TakeNode() {
  for (Node& node : m_nodes)
    if (!node.used) return &node;
  return nullptr;
}

void CMidiProcessor::NoteOn(int channel, int note, int incoming, LONGLONG dueTime) {
  for (int t = 0; t < kTracks; ++t) {
    const TMidiTrack& track = m_tracks[static_cast<size_t>(t)];
    if (track.triggerKind != 1 || track.inputChannel != channel) continue;
    if (note < track.lowestNote || note > track.highestNote) continue;
    if (incoming < track.lowestVelocity || incoming > track.highestVelocity) continue;
    if (track.valueMap[static_cast<size_t>(incoming)] == 0) continue;
    // Each track shapes the velocity that came in, not the one the track
    // before it made.
    const int velocity = std::clamp(incoming + track.velocityOffset, 0, 127);
    // With the pool full the note is skipped before a gate counts it, since no node would be there
    // for the note-off to take the count back.
    if (!TakeNode()) continue;
    if (track.flags != 0 && !PassesGates(t, channel, note, velocity, dueTime)) continue;
    if (!MapControllers(t, note, velocity, dueTime)) continue;
    Trigger(t, channel, note, velocity, dueTime);
  }
}

bool CMidiProcessor::LeaveMarker(int trackIndex, int channel, int note, int velocity, LONGLONG dueTime, int status) {
  // The marker remembers the input channel, note and track, which is all EndNode needs to undo the
  // gate's bookkeeping. The result is false in every case, so a gate can return it directly as
  // "held back".
  if (Node* node = TakeNode()) *node = Node{true, channel, note, velocity, status, note, velocity, dueTime, trackIndex, -1};
  return false;
}

bool CMidiProcessor::PassesCycle(int trackIndex, int channel, int note, int velocity, LONGLONG dueTime) {
  TMidiTrack& track = m_tracks[static_cast<size_t>(trackIndex)];
  if (!(track.flags & (TMidiTrack::kCycle | TMidiTrack::kCycleByTrack)) || track.cycleLength <= 0) return true;
  bool held;
  if (track.flags & TMidiTrack::kCycle) {
    // With a cycle length of 4 the counter reaches 1, 2 and 3 for notes that are held back; the
    // fourth passes and restarts the cycle.
    held = ++track.cycleCounter < track.cycleLength;
    if (!held) track.cycleCounter = 0;
  } else {
    // Here one note per cycle is held back and the rest pass, shifted by track. Track 5 with
    // length 4 has phase 1: the fifth note is the first held back, the counter returns to 1, and
    // after that every fourth note is.
    const int phase = trackIndex % track.cycleLength;
    held = ++track.cycleCounter == track.cycleLength + phase;
    if (held) track.cycleCounter = phase;
  }
  if (!held) return true;
  // By now PassesGates may have counted the note or listed it as held, so a marker must stay for
  // the note-off to reverse that. With neither kind of gate there is nothing to reverse.
  if (track.flags & (TMidiTrack::kCountUpTo | TMidiTrack::kCountAbove))
    return LeaveMarker(trackIndex, channel, note, velocity, dueTime, kCountedOut);
  if (track.flags & (TMidiTrack::kHighestPriority | TMidiTrack::kLowestPriority))
    return LeaveMarker(trackIndex, channel, note, velocity, dueTime, kBlocked);
  return false;
}

bool CMidiProcessor::PassesGates(int trackIndex, int channel, int note, int velocity, LONGLONG dueTime) {
  TMidiTrack& track = m_tracks[static_cast<size_t>(trackIndex)];
  auto marker = [&](int status) { return LeaveMarker(trackIndex, channel, note, velocity, dueTime, status); };
  const int hold = m_hold[static_cast<size_t>(channel)];
  // These gates look at the end values only: a controller between 1 and 126 passes both, although
  // from 64 up it already keeps released notes sounding.
  if ((track.flags & TMidiTrack::kSkipWhileHeld) && hold == 127) return false;
  if ((track.flags & TMidiTrack::kSkipWhileReleased) && hold == 0) return false;
  if (track.flags & TMidiTrack::kCountUpTo) {
    // The counter follows notes that are down, because EndNode lowers it again. With a threshold
    // of 2, a third note pressed while two are down is held back here, whereas the branch below
    // holds back the first two and passes the third.
    if (++track.counter > track.threshold) return marker(kCountedOut);
  } else if (track.flags & TMidiTrack::kCountAbove) {
    if (++track.counter <= track.threshold) return marker(kCountedOut);
  }
  if (track.flags & (TMidiTrack::kHighestPriority | TMidiTrack::kLowestPriority)) {
    const bool highest = (track.flags & TMidiTrack::kHighestPriority) != 0;
    bool blocked;
    if (track.heldNotes.empty()) {
      blocked = highest ? note == 0 : note == 127;
    } else {
      const auto [low, high] = std::minmax_element(track.heldNotes.begin(), track.heldNotes.end());
      // An equal note is blocked too. With 60 and 64 held under highest priority, 62 and 64 are
      // blocked and 67 passes.
      blocked = highest ? note <= *high : note >= *low;
    }
    // Listed even when blocked, as the marker's end removes one entry for it.
    track.heldNotes.push_back(note);
    if (blocked) return marker(kBlocked);
  }
  return PassesCycle(trackIndex, channel, note, velocity, dueTime);
}

void CMidiProcessor::Trigger(int trackIndex, int channel, int note, int velocity, LONGLONG dueTime) {
  TMidiTrack& track = m_tracks[static_cast<size_t>(trackIndex)];
  Node* node = TakeNode();
  if (!node) return;
  int outputNote;
  int outputVelocity = track.valueMap[static_cast<size_t>(velocity)];
  // A note of 60 with transpose 12 gives 72. A fixed note ignores the key pressed: transpose -12
  // gives 48. A mapped note spends the value map on the key, so the velocity stays unmapped.
  if (!(track.flags & TMidiTrack::kFixedNote)) {
    outputNote = note + track.transpose;
  } else if (track.flags & TMidiTrack::kMappedNote) {
    outputNote = track.valueMap[static_cast<size_t>(note)];
    outputVelocity = velocity;
  } else {
    outputNote = track.transpose + 60;
  }
  outputNote = std::clamp(outputNote, 0, 127);
  *node = Node{true, channel, note, velocity, 0x90 | track.outputChannel, outputNote, outputVelocity, dueTime,
               trackIndex, -1};
  if (track.outputKind == TMidiTrack::kSampleVoice && track.slot && m_engine) {
    const auto setup = HoldSetup(m_setupLock);
    if (track.playMode == TMidiTrack::kKeyNoteStart) {
      // No part of the song runs patterns, so the key note brings the
      // track's voice in itself.
      if (outputNote == track.keyNote) StartKeyNoteVoice(track, *node, dueTime);
    } else if (track.keyStart && outputNote == track.lowestNote) {
      // The key-start voice runs on until its note ends it: a second start
      // while it runs would take another voice.
      if (!(track.stateBits & TMidiTrack::kKeyStartRunning)) {
        std::lock_guard player(m_engine->GetPlayerLock());
        // The node's voice member receives the started voice, which EndNode needs for stopping it;
        // -1 means this note started none.
        m_engine->StartVoice(track.slot, &node->voice, outputNote, outputVelocity, dueTime);
        track.stateBits |= TMidiTrack::kKeyStartRunning;
      }
    } else if (track.playMode == TMidiTrack::kPlayWhileHeld || outputNote == track.lowestNote) {
      std::lock_guard player(m_engine->GetPlayerLock());
      m_engine->StartVoice(track.slot, &node->voice, outputNote, outputVelocity, dueTime);
      track.stateBits |= TMidiTrack::kVoiceStarted;
    }
  } else if (track.outputKind == TMidiTrack::kVideoEffect && m_post) {
    // The low word packs like a MIDI message: velocity 100, note 60 and status 0x92 give 0x643C92.
    // The wParam holds the effect in its high word and the song in its low word.
    m_post(kVideoNoteOn, static_cast<WPARAM>(track.videoEffect * 65536 + m_song),
           static_cast<LPARAM>(outputVelocity * 65536 + outputNote * 256 + node->outputStatus));
  }
}

void CMidiProcessor::StartKeyNoteVoice(TMidiTrack& track, Node& node, LONGLONG dueTime) {
  // Once started, the voice is left alone by further key notes until EndNode clears the bit.
  if (!(track.stateBits & TMidiTrack::kVoiceStarted)) {
    std::lock_guard player(m_engine->GetPlayerLock());
    // The song's start set its audio objects running silently: the key
    // note makes that voice audible instead of starting a second one.
    if (const TPlayVoice* running = m_engine->FindVoiceOfObject(track.slot))
      node.voice = static_cast<int>(running - m_engine->GetVoice(0));
    else
      m_engine->StartVoice(track.slot, &node.voice, node.outputNote, node.outputVelocity, dueTime);
    m_engine->SetObjectVelocity(track.slot, node.outputVelocity);
    track.stateBits |= TMidiTrack::kVoiceStarted | TMidiTrack::kSounding;
  }
  if (track.stateBits & TMidiTrack::kNoteOnsPending) {
    // The request is served once. It is only noted here, because ProcessEvent can send it after
    // releasing the MIDI lock.
    track.stateBits &= ~TMidiTrack::kNoteOnsPending;
    m_pendingDue = dueTime;
  }
}

void CMidiProcessor::NoteOff(int channel, int note, LONGLONG dueTime) {
  // The loop does not stop at the first match: one key can own a node for each track it triggered
  // and for each repeated press.
  for (Node& node : m_nodes) {
    if (!node.used || node.held || node.channel != channel || node.note != note) continue;
    const TMidiTrack& track = m_tracks[static_cast<size_t>(node.track)];
    const bool marker = node.outputStatus == kCountedOut || node.outputStatus == kBlocked;
    // A held hold controller keeps the note sounding until it is let up.
    if (!marker && track.outputKind == TMidiTrack::kSampleVoice && m_hold[static_cast<size_t>(channel)] >= 64 &&
        !(track.flags & TMidiTrack::kSkipWhileReleased)) {
      node.held = true;
      continue;
    }
    EndNode(node, dueTime);
  }
}

bool CMidiProcessor::MapControllers(int trackIndex, int note, int velocity, LONGLONG dueTime) {
  TMidiTrack& track = m_tracks[static_cast<size_t>(trackIndex)];
  const DWORD flags = track.flags;
  if (flags & TMidiTrack::kNoteToController) {
    const int value = (flags & TMidiTrack::kMappedNoteToController) ? track.valueMap[static_cast<size_t>(note)] : note;
    // The note's controller goes first, so one that ends the note also prevents the velocity's
    // from being sent.
    if (!SendController(track, track.noteController, value, dueTime)) return false;
  }
  if (flags & TMidiTrack::kVelocityToController) {
    const int value =
        (flags & TMidiTrack::kMappedVelocityToController) ? track.valueMap[static_cast<size_t>(velocity)] : velocity;
    if (!SendController(track, track.velocityController, value, dueTime)) return false;
  }
  return true;
}

bool CMidiProcessor::SendController(TMidiTrack& track, int controller, int value, LONGLONG dueTime) {
  if (controller & TMidiTrack::kInternalController) {
    // A parameter index outside 0 to 15 drops the value, but the controller number still decides
    // whether the note goes on.
    if (track.parameterIndex >= 0 && track.parameterIndex < static_cast<int>(TMidiTrack::kParameters))
      track.parameters[static_cast<size_t>(track.parameterIndex)] = value;
    return controller != TMidiTrack::kInternalAndEnd;
  }
  IMidiEventDispatch* dispatch = m_dispatch;
  if (!dispatch) dispatch = playback::GetController();
  if (dispatch) {
    // Output channel 2, controller 7 and value 100 make 0x6407B2.
    const DWORD message = static_cast<DWORD>(0xB0 | (track.outputChannel & 0x0F)) |
                          static_cast<DWORD>(controller & 0x7F) << 8 | static_cast<DWORD>(value & 0x7F) << 16;
    dispatch->DispatchMidiEvent(IMidiEventDispatch::kFirstSongType + m_song, message, dueTime);
  }
  return true;
}

void CMidiProcessor::SetHoldController(int channel, int value) {
  if (channel < 0 || channel > 15) return;
  std::lock_guard lock(MidiLock());
  m_hold[static_cast<size_t>(channel)] = std::clamp(value, 0, 127);
  // From 64 up the pedal counts as down, the same limit NoteOff uses, so released notes stay.
  if (value >= 64) return;
  for (Node& node : m_nodes)
    if (node.used && node.held && node.channel == channel) EndNode(node, node.dueTime);
}

void CMidiProcessor::EndNode(Node& node, LONGLONG dueTime) {
  TMidiTrack& track = m_tracks[static_cast<size_t>(node.track)];
  const int channel = node.channel;
  const int note = node.note;
  const bool marker = node.outputStatus == kCountedOut || node.outputStatus == kBlocked;
  if (!marker && track.outputKind == TMidiTrack::kSampleVoice && m_engine) {
    const auto setup = HoldSetup(m_setupLock);
    // Mode 4's voice came with the key note, the others' with the zone's
    // lowest note: the same note ends it.
    const int startNote = track.playMode == TMidiTrack::kKeyNoteStart ? track.keyNote : track.lowestNote;
    // A node that did not start the voice must not stop it: outside play-while-held only the
    // starting note does, and only if it has a voice.
    if ((track.playMode == TMidiTrack::kPlayWhileHeld || node.outputNote == startNote) && node.voice >= 0) {
      m_engine->StopVoice(node.voice, dueTime, FALSE);
      track.stateBits &= ~(TMidiTrack::kVoiceStarted | TMidiTrack::kKeyStartRunning | TMidiTrack::kSounding);
    }
  } else if (!marker && track.outputKind == TMidiTrack::kVideoEffect && m_post) {
    m_post(kVideoNoteOff, static_cast<WPARAM>(track.videoEffect * 65536 + m_song),
           static_cast<LPARAM>(node.velocity * 65536 + note * 256 + channel));
  }
  if (track.flags & (TMidiTrack::kHighestPriority | TMidiTrack::kLowestPriority)) {
    // Removes a single entry, since a note pressed twice is listed twice and has a node for each
    // press.
    auto held = std::find(track.heldNotes.begin(), track.heldNotes.end(), note);
    if (held != track.heldNotes.end()) track.heldNotes.erase(held);
  }
  // Balances the increment in PassesGates, for markers as well as for notes that sounded.
  if (track.flags & (TMidiTrack::kCountUpTo | TMidiTrack::kCountAbove)) --track.counter;
  // Freed last, after everything above has read the node.
  node = Node{};
}
