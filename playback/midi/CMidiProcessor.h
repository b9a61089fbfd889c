#pragma once
// Turns a song's note events into actions of its 24 tracks: a track whose
// zones match a note starts its sample voice in the play engine (output
// kind 2) or triggers a video effect through the main window (kind 3);
// the note-off stops or ends what the note started. Notes are shaped on
// the way: velocity offset and value map, transpose, count gates and note
// priorities. The MIDI port (kind 1) opens nothing here, so its notes go
// nowhere.
//
// Each matching track adds its own velocity offset to the incoming
// velocity; the offsets do not add up along the track order.

#include <array>
#include <functional>
#include <mutex>
#include <vector>

#include "platform/base/WinTypes.h"

class CPlayEngine;
struct TPlaySlot;

struct TMidiTrack {
  enum : int { kPort = 1, kSampleVoice = 2, kVideoEffect = 3 };
  enum : DWORD {
    kLowestPriority = 0x1,
    kHighestPriority = 0x2,
    kFixedNote = 0x200,
    kCountUpTo = 0x800,
    kCountAbove = 0x1000,
    kMappedNote = 0x4000000,
  };

  int triggerKind = 0;
  int inputChannel = 0;
  int lowestNote = 0;
  int highestNote = 127;
  int lowestVelocity = 1;
  int highestVelocity = 127;
  int velocityOffset = 0;
  int outputChannel = 0;
  int transpose = 0;
  // Identity unless set; 0 mutes a velocity.
  std::array<BYTE, 128> valueMap{};
  DWORD flags = 0;
  int counter = 0;
  int threshold = 0;
  int outputKind = kSampleVoice;
  // 1 plays while held; other modes start on the zone's lowest note.
  int playMode = 1;
  int videoEffect = 0;
  DWORD stateBits = 0;
  // The slot the track plays; not owned.
  TPlaySlot* slot = nullptr;
  std::vector<int> heldNotes;

  TMidiTrack();
};

class CMidiProcessor {
 public:
  static constexpr int kTracks = 24;
  static constexpr int kNodes = 256;
  static constexpr UINT kVideoNoteOn = 1232;
  static constexpr UINT kVideoNoteOff = 1233;
  // Message, wParam, lParam to the main window.
  using PostFunction = std::function<void(UINT, WPARAM, LPARAM)>;

  CMidiProcessor(CPlayEngine& engine, std::recursive_mutex& setupLock, int songIndex);
  virtual ~CMidiProcessor();

  TMidiTrack& GetTrack(int index) { return m_tracks[static_cast<size_t>(index)]; }
  void SetPost(PostFunction post) { m_post = std::move(post); }
  // One channel message (status in bits 0-7, data bytes above) due at `dueTime`.
  void ProcessEvent(DWORD message, LONGLONG dueTime);
  int GetSoundingCount() const;

 private:
  struct Node {
    bool used = false;
    int channel = 0;
    int note = 0;
    int velocity = 0;
    int outputStatus = 0;
    int outputNote = 0;
    int outputVelocity = 0;
    LONGLONG dueTime = 0;
    int track = 0;
    int voice = -1;
  };
  void NoteOn(int channel, int note, int velocity, LONGLONG dueTime);
  void NoteOff(int channel, int note, LONGLONG dueTime);
  // False when the track's gates hold the note back (a marker node may be
  // left for the note-off).
  bool PassesGates(int trackIndex, int channel, int note, int velocity, LONGLONG dueTime);
  Node* TakeNode();
  void Trigger(int trackIndex, int channel, int note, int velocity, LONGLONG dueTime);

  CPlayEngine& m_engine;
  std::recursive_mutex& m_setupLock;
  // The MIDI lock: one event at a time, taken before the setup lock.
  std::mutex m_midiLock;
  int m_song;
  std::array<TMidiTrack, kTracks> m_tracks;
  std::array<Node, kNodes> m_nodes;
  PostFunction m_post;
};
