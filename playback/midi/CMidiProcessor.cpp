#include "playback/midi/CMidiProcessor.h"

#include <algorithm>

#include "playback/engine/CPlayEngine.h"
#include "playback/engine/TPlaySlot.h"

namespace {
// Marker statuses of notes held back by a gate, so the note-off finds them.
constexpr int kCountedOut = 254;
constexpr int kBlocked = 255;
}  // namespace

TMidiTrack::TMidiTrack() {
  heldNotes.reserve(128);
  for (size_t i = 0; i < valueMap.size(); ++i) valueMap[i] = static_cast<BYTE>(i);
}

CMidiProcessor::CMidiProcessor(CPlayEngine& engine, std::recursive_mutex& setupLock, int songIndex)
    : m_engine(engine), m_setupLock(setupLock), m_song(songIndex) {}

CMidiProcessor::~CMidiProcessor() = default;

int CMidiProcessor::GetSoundingCount() const {
  return static_cast<int>(std::count_if(m_nodes.begin(), m_nodes.end(), [](const Node& n) { return n.used; }));
}

void CMidiProcessor::ProcessEvent(DWORD message, LONGLONG dueTime) {
  const int status = static_cast<int>(message & 0xF0);
  const int channel = static_cast<int>(message & 0x0F);
  const int note = static_cast<int>((message >> 8) & 0x7F);
  const int velocity = static_cast<int>((message >> 16) & 0x7F);
  std::lock_guard lock(m_midiLock);
  if (status == 0x90 && velocity > 0)
    NoteOn(channel, note, velocity, dueTime);
  else if (status == 0x80 || status == 0x90)
    NoteOff(channel, note, dueTime);
}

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
    if (!TakeNode()) continue;
    if (track.flags != 0 && !PassesGates(t, channel, note, velocity, dueTime)) continue;
    Trigger(t, channel, note, velocity, dueTime);
  }
}

bool CMidiProcessor::PassesGates(int trackIndex, int channel, int note, int velocity, LONGLONG dueTime) {
  TMidiTrack& track = m_tracks[static_cast<size_t>(trackIndex)];
  auto marker = [&](int status) {
    if (Node* node = TakeNode()) {
      *node = Node{true, channel, note, velocity, status, note, velocity, dueTime, trackIndex, -1};
    }
    return false;
  };
  if (track.flags & TMidiTrack::kCountUpTo) {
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
      blocked = highest ? note <= *high : note >= *low;
    }
    track.heldNotes.push_back(note);
    if (blocked) return marker(kBlocked);
  }
  return true;
}

void CMidiProcessor::Trigger(int trackIndex, int channel, int note, int velocity, LONGLONG dueTime) {
  TMidiTrack& track = m_tracks[static_cast<size_t>(trackIndex)];
  Node* node = TakeNode();
  if (!node) return;
  int outputNote;
  int outputVelocity = track.valueMap[static_cast<size_t>(velocity)];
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
  if (track.outputKind == TMidiTrack::kSampleVoice && track.slot) {
    std::lock_guard setup(m_setupLock);
    if (track.playMode == 1 || outputNote == track.lowestNote) {
      std::lock_guard player(m_engine.GetPlayerLock());
      m_engine.StartVoice(track.slot, &node->voice, outputNote, outputVelocity, dueTime);
      track.stateBits |= 0x2;
    }
  } else if (track.outputKind == TMidiTrack::kVideoEffect && m_post) {
    m_post(kVideoNoteOn, static_cast<WPARAM>(track.videoEffect * 65536 + m_song),
           static_cast<LPARAM>(outputVelocity * 65536 + outputNote * 256 + node->outputStatus));
  }
}

void CMidiProcessor::NoteOff(int channel, int note, LONGLONG dueTime) {
  for (Node& node : m_nodes) {
    if (!node.used || node.channel != channel || node.note != note) continue;
    TMidiTrack& track = m_tracks[static_cast<size_t>(node.track)];
    const bool marker = node.outputStatus == kCountedOut || node.outputStatus == kBlocked;
    if (!marker && track.outputKind == TMidiTrack::kSampleVoice) {
      std::lock_guard setup(m_setupLock);
      if ((track.playMode == 1 || node.outputNote == track.lowestNote) && node.voice >= 0) {
        m_engine.StopVoice(node.voice, dueTime, FALSE);
        track.stateBits &= ~DWORD{0x6};
      }
    } else if (!marker && track.outputKind == TMidiTrack::kVideoEffect && m_post) {
      m_post(kVideoNoteOff, static_cast<WPARAM>(track.videoEffect * 65536 + m_song),
             static_cast<LPARAM>(node.velocity * 65536 + node.note * 256 + channel));
    }
    if (track.flags & (TMidiTrack::kHighestPriority | TMidiTrack::kLowestPriority)) {
      auto held = std::find(track.heldNotes.begin(), track.heldNotes.end(), note);
      if (held != track.heldNotes.end()) track.heldNotes.erase(held);
    }
    if (track.flags & (TMidiTrack::kCountUpTo | TMidiTrack::kCountAbove)) --track.counter;
    node = Node{};
  }
}
