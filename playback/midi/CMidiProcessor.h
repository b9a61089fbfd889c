#pragma once
// Turns a song's note events into actions of its 24 tracks: a track whose
// zones match a note starts its sample voice in the play engine (output
// kind 2) or triggers a video effect through the main window (kind 3);
// the note-off stops or ends what the note started. Notes are shaped on
// the way: velocity offset and value map, transpose, count, cycle and
// hold-controller gates, note priorities and the mapping of notes and
// velocities to controllers. The MIDI port (kind 1) opens nothing here, so
// its notes go nowhere.
//
// Each matching track adds its own velocity offset to the incoming
// velocity; the offsets do not add up along the track order.

#include <array>
#include <functional>
#include <mutex>
#include <vector>

#include "platform/base/WinTypes.h"

class CPlayEngine;
class IMidiEventDispatch;
struct TPlaySlot;

struct TMidiTrack {
  enum : int { kPort = 1, kSampleVoice = 2, kVideoEffect = 3 };
  enum : DWORD {
    kLowestPriority = 0x1,
    kHighestPriority = 0x2,
    kSkipWhileHeld = 0x4,
    kSkipWhileReleased = 0x8,
    kFixedNote = 0x200,
    kCountUpTo = 0x800,
    kCountAbove = 0x1000,
    kCycle = 0x4000,
    kCycleByTrack = 0x8000,
    kNoteToController = 0x400000,
    kMappedNoteToController = 0x800000,
    kVelocityToController = 0x1000000,
    kMappedVelocityToController = 0x2000000,
    kMappedNote = 0x4000000,
  };
  // A controller number with bit 7 set names no controller: the value is
  // kept as the track's internal parameter; 129 also ends the note there.
  static constexpr int kInternalController = 0x80;
  static constexpr int kInternalAndEnd = 129;
  static constexpr size_t kParameters = 16;
  // State bits: the voice was started, the key-start voice runs, the
  // voices sound; the song's pending note-ons wait for the track's next
  // key note.
  enum : DWORD { kVoiceStarted = 0x2, kKeyStartRunning = 0x4, kNoteOnsPending = 0x8, kSounding = 0x10 };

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
  int cycleCounter = 0;
  int cycleLength = 0;
  // The controllers the note and the velocity are sent as, and where an
  // internal one is kept.
  int noteController = 0;
  int velocityController = 0;
  int parameterIndex = 0;
  std::array<int, kParameters> parameters{};
  // A sample track that starts its voice on the zone's lowest note.
  bool keyStart = false;
  int outputKind = kSampleVoice;
  // 1 plays while held; 4 starts the voice sounding on the key note (once
  // until it stops); other modes start on the zone's lowest note.
  enum : int { kPlayWhileHeld = 1, kKeyNoteStart = 4 };
  int playMode = kPlayWhileHeld;
  int keyNote = 60;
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
  static constexpr int kNodes = 512;
  static constexpr UINT kVideoNoteOn = 1232;
  static constexpr UINT kVideoNoteOff = 1233;
  static constexpr UINT kProgramChange = 1245;
  static constexpr size_t kProgramNameBytes = 260;
  // Message, wParam, lParam to the main window.
  using PostFunction = std::function<void(UINT, WPARAM, LPARAM)>;
  // The setup sends the note-ons of its objects that wait for one, due at
  // the time given; called once the event that asked for it is done, so
  // those notes come back through ProcessEvent.
  using PendingNoteOns = std::function<void(LONGLONG)>;

  CMidiProcessor(CPlayEngine& engine, std::recursive_mutex& setupLock, int songIndex);
  // A song that plays on no engine: its sample tracks start nothing, its
  // video tracks still reach the main window.
  explicit CMidiProcessor(int songIndex);
  virtual ~CMidiProcessor();

  void SetSongIndex(int songIndex) { m_song = songIndex; }
  // Forgets every sounding note and what the tracks counted and held (the
  // song's voices were stopped).
  void Reset();
  // Lets `fill` set the tracks from the song's slots while no event is
  // being handled.
  void ConfigureTracks(const std::function<void(int, TMidiTrack&)>& fill);
  // The input channel and note of every sounding note of tracks
  // `first` … `last` (markers of held-back notes excluded).
  std::vector<std::pair<int, int>> GetSoundingNotes(int first, int last) const;

  TMidiTrack& GetTrack(int index) { return m_tracks[static_cast<size_t>(index)]; }
  void SetPost(PostFunction post) { m_post = std::move(post); }
  void SetPendingNoteOns(PendingNoteOns send) { m_pendingNoteOns = std::move(send); }
  // Where the control changes of the controller mapping go, under the
  // song's dispatch type; null (the default): the main controller's.
  void SetDispatch(IMidiEventDispatch* dispatch) { m_dispatch = dispatch; }
  // One channel message (status in bits 0-7, data bytes above) due at
  // `dueTime`. Every processor of the program takes its events in turn.
  void ProcessEvent(DWORD message, LONGLONG dueTime);
  // What becomes of a note that arrives from outside the songs (live
  // input) at clock `now`: the message to use, or 0 to drop it. Other
  // messages pass unchanged.
  DWORD FilterInput(DWORD message, LONGLONG now);
  // The name a program change of `program` announces; an empty name
  // announces nothing.
  void SetProgramName(int program, const char* name);
  // The channel's hold controller (0 … 127): while it is down, notes of
  // sample tracks stay sounding past their note-off; letting it up ends
  // them.
  void SetHoldController(int channel, int value);
  // Notes younger than this are not ended by a note-off from outside.
  void SetMinimumNoteFrames(LONGLONG frames) { m_minimumNoteFrames = frames; }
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
    // Let go of while the hold controller was down: sounds on until it is up.
    bool held = false;
  };
  void NoteOn(int channel, int note, int velocity, LONGLONG dueTime);
  void NoteOff(int channel, int note, LONGLONG dueTime);
  void EndNode(Node& node, LONGLONG dueTime);
  // False when an internal controller 129 ended the note.
  bool MapControllers(int trackIndex, int note, int velocity, LONGLONG dueTime);
  bool SendController(TMidiTrack& track, int controller, int value, LONGLONG dueTime);
  // False when the track's gates hold the note back (a marker node may be
  // left for the note-off).
  bool PassesGates(int trackIndex, int channel, int note, int velocity, LONGLONG dueTime);
  Node* TakeNode();
  // False when the cycle gate holds the note back this time.
  bool PassesCycle(int trackIndex, int channel, int note, int velocity, LONGLONG dueTime);
  bool LeaveMarker(int trackIndex, int channel, int note, int velocity, LONGLONG dueTime, int status);
  const Node* FindSounding(int channel, int note) const;
  void Trigger(int trackIndex, int channel, int note, int velocity, LONGLONG dueTime);
  // Play mode 4: the key note starts the track's voice sounding, once.
  void StartKeyNoteVoice(TMidiTrack& track, Node& node, LONGLONG dueTime);

  CPlayEngine* m_engine;
  std::recursive_mutex* m_setupLock;
  int m_song;
  // The due time of pending note-ons a key note asked for; -1 none.
  LONGLONG m_pendingDue = -1;
  LONGLONG m_minimumNoteFrames = 0;
  std::array<int, 16> m_hold{};
  std::array<std::array<char, kProgramNameBytes>, 128> m_programNames{};
  std::array<TMidiTrack, kTracks> m_tracks;
  std::array<Node, kNodes> m_nodes;
  PostFunction m_post;
  PendingNoteOns m_pendingNoteOns;
  IMidiEventDispatch* m_dispatch = nullptr;
};
