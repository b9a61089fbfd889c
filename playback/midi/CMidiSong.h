#pragma once
// A song's sequencer: its timed MIDI events in time order, the tempo grid,
// the play state the playlist player steers and the song's positions on
// the engine's sample clock (44,100 frames a second). While the song plays,
// every event that falls into the current block goes, with its exact due
// time on the clock, to the event dispatch.
//
// Play states: 0 stopped, 1 playing, 2 playing with display refreshes,
// 3 paused, 4 stop position passed, 5 playing out the tail after the
// hand-over, 6 end passed, 7 playing in the special start mode, 8 stop
// position passed in that mode.

#include <cstdint>
#include <mutex>
#include <vector>

#include "playback/midi/IMidiEventDispatch.h"
#include "platform/base/WinTypes.h"

class CPlayEngine;

// What the sequencer asks of its song setup; without one the speed is 1.0,
// the start marker 0 and the stop position the song's end.
class IMidiSongSetup {
 public:
  virtual ~IMidiSongSetup() = default;
  virtual double GetSpeed() = 0;
  virtual LONGLONG GetStartMarker() = 0;
  virtual LONGLONG GetStopPosition() = 0;
  virtual void SilenceSong(LONGLONG clock) = 0;
  virtual void PauseVoices(BOOL pause) = 0;
};

// 12 bytes, little-endian, as the song file stores it.
struct TMidiEvent {
  uint16_t bar = 0;
  uint16_t beat = 0;
  uint16_t tick = 0;
  uint16_t unused = 0;
  int32_t message = 0;
};
static_assert(sizeof(TMidiEvent) == 12, "the song file's event records are 12 bytes");

class CMidiSong {
 public:
  static constexpr int kMaxEvents = 10000;
  static constexpr int kEventBytes = kMaxEvents * static_cast<int>(sizeof(TMidiEvent));
  static constexpr int kEventMemory = 10;
  enum : int {
    kStopped = 0,
    kPlaying = 1,
    kPlayingRefresh = 2,
    kPaused = 3,
    kStopPassed = 4,
    kTail = 5,
    kEndPassed = 6,
    kSpecialStart = 7,
    kSpecialStopPassed = 8,
  };

  CMidiSong(double tempo, int dispatchType);
  virtual ~CMidiSong();
  CMidiSong(const CMidiSong&) = delete;
  CMidiSong& operator=(const CMidiSong&) = delete;

  void Reset(BOOL clearEvents);
  void InitTiming(double tempo);
  void SetTempo(double tempo);
  double GetTempo() const { return m_tempo; }
  double GetFramesPerTick() const;
  int GetMicrosecondsPerTick() const { return m_microsecondsPerTick; }
  LONGLONG TicksToFrames(LONGLONG ticks) const;
  LONGLONG EventTicks(const TMidiEvent& event) const;
  // FALSE when the buffer is full; events are kept in time order.
  BOOL AddEvent(const TMidiEvent& event);
  int GetEventCount() const { return m_eventCount; }
  // The events in time order (a copy, for the song file).
  std::vector<TMidiEvent> GetEvents();

  void SetPlayState(int state) { m_playState = state; }
  int GetPlayState() const { return m_playState; }
  BOOL SetPosition(LONGLONG position);
  BOOL SetStartPosition(LONGLONG position);
  void SetStopPosition(LONGLONG position) { m_stopPosition = position; }
  void SetSongEnd(LONGLONG position) { m_songEnd = position; }
  void SetOffset(LONGLONG offset) {
    m_offset = offset;
    m_hasOffset = offset != 0;
  }
  void AddRendered(LONGLONG frames) { m_rendered += frames; }
  LONGLONG GetRendered() const { return m_rendered; }
  LONGLONG GetPosition() const { return m_position; }
  LONGLONG GetRenderPosition() const { return m_renderPosition; }
  LONGLONG GetOvershoot() const { return m_overshoot; }
  LONGLONG GetCrossedClock() const { return m_crossedClock; }
  double GetPositionMs() const { return m_position / Speed() / 44.1; }
  LONGLONG GetSongEndMs() const { return static_cast<LONGLONG>(m_songEnd / Speed() / 44.1); }

  BOOL Play(CPlayEngine* engine, LONGLONG clock);
  void Stop(CPlayEngine* engine);
  void TogglePause(CPlayEngine* engine);
  // One block of `frames` engine frames, starting at the engine's clock. A
  // second advance of the same block (the player runs two passes per
  // block) finds nothing further and changes nothing.
  void Advance(CPlayEngine* engine, int frames);
  void AdvanceAt(LONGLONG clock, int frames);

  BOOL Lock(DWORD milliseconds);
  void Unlock();

  // A move of the song's position, in engine frames, that the song's voices
  // follow at the engine's next render. Reported and cleared under the
  // mutex; a second report before the render replaces the first.
  void ReportJump(LONGLONG frames);
  BOOL HasJump();
  // The amount of the pending jump (0 without one), which it clears.
  LONGLONG TakeJump();

  void SetSetup(IMidiSongSetup* setup) { m_setup = setup; }
  // Null (the default): the main controller's dispatch.
  void SetDispatch(IMidiEventDispatch* dispatch) { m_dispatch = dispatch; }
  int GetDispatchType() const { return m_dispatchType; }

 private:
  double Speed() const;

  std::timed_mutex m_mutex;
  // 120,000 bytes from the typed allocator, so that the memory statistics
  // count the songs' events; null when memory was short.
  TMidiEvent* m_events;
  int m_eventCount = 0;
  int m_nextEventIndex = 0;
  BOOL m_started = FALSE;
  LONGLONG m_startClock = 0;
  LONGLONG m_pauseClock = 0;
  int m_savedState = 0;
  LONGLONG m_position = 0;
  LONGLONG m_renderPosition = 0;
  LONGLONG m_startPosition = 0;
  LONGLONG m_stopPosition = 0;
  LONGLONG m_songEnd = 0;
  LONGLONG m_overshoot = 0;
  LONGLONG m_crossedClock = 0;
  LONGLONG m_offset = 0;
  BOOL m_hasOffset = FALSE;
  LONGLONG m_rendered = 0;
  BOOL m_jumpPending = FALSE;
  LONGLONG m_jumpAmount = 0;
  // The block start of the last advance; a start or a jump forgets it.
  LONGLONG m_advancedClock = -1;
  double m_tempo = 120.0;
  int m_dispatchType = 1000;
  int m_microsecondsPerTick = 0;
  uint16_t m_ticksPerBeat = 384;
  uint16_t m_beatsPerBar = 4;
  int m_playState = 0;
  IMidiSongSetup* m_setup = nullptr;
  IMidiEventDispatch* m_dispatch = nullptr;
};
