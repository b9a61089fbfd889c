/*
 * Keeps a song's events sorted by musical time and plays them against the engine's sample clock.
 * Play places the position and picks the first event; each Advance then moves a window of frames
 * forward, converts event ticks to frames and dispatches what falls inside with an exact due time.
 * Passing the stop position or the song's end only changes the play state and records when it
 * happened, for the player to act on. One mutex guards this state and is released while events are
 * dispatched.
 */
#include "playback/midi/CMidiSong.h"

#include "app/pump/IAudioPumpTick.h"

#include <algorithm>
#include <chrono>

#include "app/memory/TypedAlloc.h"
#include "playback/service/IPlaybackController.h"
#include "playback/engine/CPlayEngine.h"

namespace {
// 44,100 frames a second × 60 seconds a minute.
constexpr double kFramesPerMinute = 2646000.0;
}  // namespace

CMidiSong::CMidiSong(double tempo, int dispatchType)
    : m_events(static_cast<TMidiEvent*>(TypedAlloc(kEventBytes, kEventMemory))), m_dispatchType(dispatchType) {
  // Gives the allocated event memory its default values. If the allocation failed, the pointer
  // stays null, and AddEvent and Play return FALSE.
  Reset(TRUE);
  InitTiming(tempo);
}

CMidiSong::~CMidiSong() {
  if (m_events) TypedFree(m_events, kEventBytes, kEventMemory);
}

void CMidiSong::Reset(BOOL clearEvents) {
  std::lock_guard lock(m_mutex);
  m_nextEventIndex = 0;
  m_eventCount = 0;
  m_started = FALSE;
  m_startClock = m_pauseClock = 0;
  m_position = m_renderPosition = m_startPosition = m_stopPosition = m_songEnd = 0;
  m_overshoot = m_crossedClock = m_offset = m_rendered = 0;
  m_hasOffset = FALSE;
  m_jumpPending = FALSE;
  m_jumpAmount = 0;
  m_playState = m_savedState = 0;
  if (clearEvents && m_events) std::fill(m_events, m_events + kMaxEvents, TMidiEvent{});
}

void CMidiSong::InitTiming(double tempo) {
  m_ticksPerBeat = 384;
  m_beatsPerBar = 4;
  m_tempo = tempo > 0 ? tempo : 120.0;
  // Truncated to whole microseconds: 120 beats a minute gives 1,302 instead of 1,302.08. Frame
  // positions use GetFramesPerTick, so this rounding does not reach them.
  m_microsecondsPerTick = static_cast<int>(60000000.0 / (m_tempo * m_ticksPerBeat));
  m_position = m_renderPosition = m_startPosition = m_stopPosition = m_songEnd = 0;
  m_offset = 0;
  m_hasOffset = FALSE;
  m_overshoot = m_crossedClock = m_rendered = 0;
  m_playState = 0;
}

void CMidiSong::SetTempo(double tempo) {
  if (tempo <= 0) return;
  std::lock_guard lock(m_mutex);
  m_tempo = tempo;
  m_microsecondsPerTick = static_cast<int>(60000000.0 / (m_tempo * m_ticksPerBeat));
}

// At 120 beats a minute and 384 ticks a beat this is 57.421875 frames, so a beat lasts 22,050
// frames.
double CMidiSong::GetFramesPerTick() const { return kFramesPerMinute / (m_ticksPerBeat * m_tempo); }

LONGLONG CMidiSong::TicksToFrames(LONGLONG ticks) const {
  return static_cast<LONGLONG>(static_cast<double>(ticks) * GetFramesPerTick());
}

LONGLONG CMidiSong::EventTicks(const TMidiEvent& event) const {
  // Bars and beats count from 0: bar 2, beat 1, tick 10 is 3,072 + 384 + 10 = 3,466 ticks.
  return static_cast<LONGLONG>(event.bar) * m_beatsPerBar * m_ticksPerBeat +
         static_cast<LONGLONG>(event.beat) * m_ticksPerBeat + event.tick;
}

std::vector<TMidiEvent> CMidiSong::GetEvents() {
  std::lock_guard lock(m_mutex);
  if (!m_events) return {};
  return {m_events, m_events + m_eventCount};
}

BOOL CMidiSong::AddEvent(const TMidiEvent& event) {
  std::lock_guard lock(m_mutex);
  if (!m_events || m_eventCount >= kMaxEvents) return FALSE;
  TMidiEvent* const end = m_events + m_eventCount;
  // The search relies on the sorted order and lands behind events of equal time, so simultaneous
  // events play in the order they were added.
  TMidiEvent* const at = std::upper_bound(m_events, end, event, [this](const TMidiEvent& a, const TMidiEvent& b) {
    return EventTicks(a) < EventTicks(b);
  });
  std::move_backward(at, end, end + 1);
  *at = event;
  ++m_eventCount;
  return TRUE;
}

double CMidiSong::Speed() const {
  const double speed = m_setup ? m_setup->GetSpeed() : 1.0;
  // Never zero or negative, because AdvanceAt divides by it.
  return speed > 0 ? speed : 1.0;
}

BOOL CMidiSong::SetPosition(LONGLONG position) {
  std::lock_guard lock(m_mutex);
  if (m_playState != kPlayingRefresh && position > m_songEnd) return FALSE;
  m_position = m_renderPosition = position;
  // Lets the next advance run even if it comes with a clock already handled.
  m_advancedClock = -1;
  return TRUE;
}

BOOL CMidiSong::SetStartPosition(LONGLONG position) {
  std::lock_guard lock(m_mutex);
  if (position > m_songEnd) return FALSE;
  m_startPosition = position;
  return TRUE;
}

BOOL CMidiSong::Play(CPlayEngine*, LONGLONG clock) {
  std::lock_guard lock(m_mutex);
  // A song of a music file has no events and plays its audio track.
  if (!m_events || m_songEnd <= 0) return FALSE;
  // A start position of 0 counts as not set and yields to the setup's start marker.
  const LONGLONG start = m_startPosition != 0 ? m_startPosition : (m_setup ? m_setup->GetStartMarker() : 0);
  m_stopPosition = m_setup ? m_setup->GetStopPosition() : m_songEnd;
  m_overshoot = m_crossedClock = 0;
  m_startPosition = m_position = m_renderPosition = start;
  // The first event due at or after the start comes next.
  m_nextEventIndex = 0;
  while (m_nextEventIndex < m_eventCount && TicksToFrames(EventTicks(m_events[static_cast<size_t>(m_nextEventIndex)])) < start)
    ++m_nextEventIndex;
  m_startClock = clock;
  m_started = TRUE;
  m_advancedClock = -1;
  m_playState = kPlaying;
  WakeAudioPump();
  return TRUE;
}

void CMidiSong::Stop(CPlayEngine* engine) {
  std::unique_lock lock(m_mutex);
  switch (m_playState) {
    case kStopped:
      // Reached when Stop is called on a song already stopped; the first call only changes the
      // state. The song is unlocked while the setup silences it.
      if (m_setup) {
        lock.unlock();
        m_setup->SilenceSong(engine ? engine->GetSampleTime() : 0);
        lock.lock();
      }
      break;
    case kTail:
    case kStopPassed:
      // The playlist player finishes the hand-over.
      break;
    default:
      m_playState = kStopped;
      break;
  }
  m_startPosition = m_rendered = m_renderPosition = m_position = 0;
  m_advancedClock = -1;
}

void CMidiSong::TogglePause(CPlayEngine* engine) {
  const LONGLONG now = engine ? engine->GetSampleTime() : 0;
  std::unique_lock lock(m_mutex);
  if (m_playState == kPlaying) {
    m_pauseClock = now;
    m_savedState = kPlaying;
    m_playState = kPaused;
    lock.unlock();
    if (m_setup) m_setup->PauseVoices(TRUE);
  } else if (m_playState == kPaused) {
    // Shifts the start by the length of the pause: paused at 1,000 and resumed at 5,000 adds
    // 4,000.
    m_startClock += now - m_pauseClock;
    m_playState = m_savedState;
    m_savedState = 0;
    lock.unlock();
    if (m_setup) m_setup->PauseVoices(FALSE);
  }
}

void CMidiSong::Advance(CPlayEngine* engine, int frames) { AdvanceAt(engine ? engine->GetSampleTime() : 0, frames); }

void CMidiSong::AdvanceAt(LONGLONG clock, int frames) {
  std::unique_lock lock(m_mutex);
  if (!m_started) {
    m_startClock = clock;
    m_started = TRUE;
  }
  // A second call for the same clock must not move the song twice.
  if (clock == m_advancedClock) return;
  m_advancedClock = clock;
  const double speed = Speed();
  m_position = m_renderPosition;
  // Speed scales the window: 512 frames at speed 2 cover 1,024 song frames.
  const LONGLONG end = m_position + static_cast<LONGLONG>(speed * frames);
  m_renderPosition = end;
  // In other states the position still moves, but no events go out.
  if (m_playState != kPlaying && m_playState != kSpecialStart) return;
  IMidiEventDispatch* dispatch = m_dispatch;
  if (!dispatch) dispatch = playback::GetController();
  while (m_eventCount != 0 && m_nextEventIndex < m_eventCount) {
    // Copied, and the index moved on before dispatch, because the list may change and this method
    // may be entered again while the lock is released.
    const TMidiEvent event = m_events[static_cast<size_t>(m_nextEventIndex)];
    const LONGLONG at = TicksToFrames(EventTicks(event));
    if (at > end) break;
    ++m_nextEventIndex;
    if (event.message == 0 || !dispatch) continue;
    // Song frames go back to clock frames: an event 200 frames into the window at speed 2 is due
    // 100 frames after the clock.
    const LONGLONG due = clock + static_cast<LONGLONG>((at - m_position) / speed);
    // The dispatch may call back into the setup, which takes this lock.
    lock.unlock();
    dispatch->DispatchMidiEvent(m_dispatchType, static_cast<DWORD>(event.message), due);
    lock.lock();
  }
  if (end >= m_stopPosition && m_playState != kStopPassed) {
    // 300 song frames too far at speed 2 is an overshoot of 150; with clock 10,000 and 512 frames
    // the crossing was at 10,362.
    m_overshoot = static_cast<LONGLONG>((end - m_stopPosition) / speed);
    m_crossedClock = clock + frames - m_overshoot;
    m_playState = m_playState == kSpecialStart ? kSpecialStopPassed : kStopPassed;
  }
  if (end >= m_songEnd) {
    m_overshoot = static_cast<LONGLONG>((end - m_songEnd) / speed);
    m_crossedClock = clock + frames - m_overshoot;
    // Passing the end overrides a stop just noted, except for the special stop, which keeps its
    // state.
    if (m_playState != kSpecialStopPassed) m_playState = kEndPassed;
  }
}

BOOL CMidiSong::Lock(DWORD milliseconds) {
  // INFINITE is a marker value, not a duration, so it takes the plain lock. Each success needs an
  // Unlock from the same thread.
  if (milliseconds == INFINITE) {
    m_mutex.lock();
    return TRUE;
  }
  return m_mutex.try_lock_for(std::chrono::milliseconds(milliseconds)) ? TRUE : FALSE;
}

void CMidiSong::Unlock() { m_mutex.unlock(); }

void CMidiSong::ReportJump(LONGLONG frames) {
  std::lock_guard lock(m_mutex);
  // Only the latest jump is kept; one not yet taken is replaced.
  m_jumpPending = TRUE;
  m_jumpAmount = frames;
}

BOOL CMidiSong::HasJump() {
  std::lock_guard lock(m_mutex);
  return m_jumpPending;
}

LONGLONG CMidiSong::TakeJump() {
  std::lock_guard lock(m_mutex);
  // Returns 0 for no jump, which a reported jump of 0 frames also gives; HasJump tells them apart.
  const LONGLONG amount = m_jumpPending ? m_jumpAmount : 0;
  m_jumpPending = FALSE;
  m_jumpAmount = 0;
  return amount;
}
