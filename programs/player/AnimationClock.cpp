/*
 * Moves elements on a timer: a one-shot multimedia timer fires ClockCallback, which posts the
 * elapsed milliseconds to the presentation window, and OnAnimationFrame then steps each visited
 * object and arms the timer again. The chain lives in the player's clock and its running flag,
 * which the timer callback and the frame handler both read, so StartClock sets the flag before
 * arming and StopClock clears it before killing. Keyframes are parsed afresh from the element's
 * record on each step, and PrepareMotion has to run first where keyframes give anchor flags in
 * place of positions.
 */
#include "programs/player/AnimationClock.h"

#include <cmath>
#include <vector>

#include "platform/base/LittleEndian.h"
#include "platform/kernel/Time.h"
#include "platform/user/User.h"
#include "programs/player/AttrTypes.h"
#include "programs/player/AttributeStore.h"
#include "programs/player/ElementClass.h"
#include "programs/player/MemoryBlock.h"
#include "programs/player/PageDisplay.h"
#include "programs/player/Player.h"
#include "programs/player/PresentationInput.h"
#include "programs/player/RasterEngine.h"

namespace {

// Milliseconds. timeBeginPeriod and timeEndPeriod must be given this same value, or the system
// timer period stays raised.
constexpr UINT kAnimationClockResolution = 10;
// The list of keyframes. Index 32 is the first one of the second mask word, because 31 is a
// continuation bit.
constexpr int kAttrMotion = 32;
// Left, top, width and height, the attributes a keyframe can change.
constexpr int kPositionAttrs[4] = {0, 1, 9, 10};

// Runs on the multimedia timer's thread, so it leaves elements alone and just posts a message. The
// one-shot timer is spent once it fires, hence the id is cleared and nobody tries to kill it
// later.
void ClockCallback(UINT timerId, UINT, DWORD_PTR user, DWORD_PTR, DWORD_PTR) {
  auto* player = reinterpret_cast<Player*>(user);
  if (player == nullptr || !(player->playerFlags.load() & kPlayerClockRuns)) return;
  player->clock.timerId = 0;
  LARGE_INTEGER now{}, frequency{};
  if (!QueryPerformanceCounter(&now) || !QueryPerformanceFrequency(&frequency) || frequency.QuadPart == 0) return;
  // The moment of firing is kept so that OnAnimationFrame can count the wait in the message queue
  // as part of the frame's cost.
  player->clock.frameCounter = now.QuadPart;
  const LONGLONG difference = now.QuadPart - player->clock.startCounter;
  if ((difference >> 32) >= 1000) return;
  const HWND window = player->presentationWindow.load();
  if (window != nullptr) {
    PostMessage(window, kAnimationFrameMessage, timerId, CountsToMs(difference, frequency.QuadPart));
  }
}

// One stop on a motion path. The position points into the list it was parsed from and dies with
// the next edit that moves that record.
struct Keyframe {
  // Milliseconds since the object's motionStart.
  LONG time = 0;
  const BYTE* position = nullptr;  // an element record
};

// Reads the list in stored order. An entry without a time is dropped, while one without a usable
// position stays with a null pointer, because its time still divides the path into segments.
std::vector<Keyframe> Keyframes(const BYTE* list) {
  std::vector<Keyframe> frames;
  const DWORD count = CountRecords(list);
  for (DWORD i = 0; i < count; ++i) {
    const BYTE* entry = list + RecordOffset(list, i);
    if (GetRecordAttr(entry, 0, kKindMotionKey) == nullptr) continue;
    DWORD bytes = 0;
    const BYTE* position = CountedBytes(GetRecordAttr(entry, 1, kKindMotionKey), &bytes);
    // The position is a whole element record inside a counted value, so its own length field must
    // also fit into the counted bytes.
    if (position != nullptr && (bytes < kElementHeadBytes || RecordLength(position) > bytes)) position = nullptr;
    frames.push_back(Keyframe{GetRecordAttrInt(entry, 0, kKindMotionKey, 0), position});
  }
  return frames;
}

// Where a time falls on the path: at or before the first keyframe, between two of them, or after
// the last.
enum class Segment { NotStarted, Inside, PastEnd };

// Expects ascending times. The comparison is strict, so with keyframes at 0, 1000 and 2000 the
// time 0 is NotStarted, 1000 is still Inside with 1000 as its upper end, and 2001 is PastEnd.
// Inside therefore means lower time < t <= upper time.
Segment FindSegment(const std::vector<Keyframe>& frames, LONG t, const Keyframe** lower, const Keyframe** upper) {
  *lower = *upper = nullptr;
  for (const Keyframe& frame : frames) {
    if (frame.time < t) {
      *lower = &frame;
    } else if (*lower != nullptr) {
      *upper = &frame;
      return Segment::Inside;
    }
  }
  return *lower != nullptr ? Segment::PastEnd : Segment::NotStarted;
}

// Repaints the union of the old and new bounds; without the old ones the element would leave its
// previous image behind.
void Redraw(Player* player, ElementObject* object) {
  if (!player->surface) return;
  const PixelRect old = object->bounds;
  ComputeBounds(player, object, player->surface->frameRect.width, player->surface->frameRect.height);
  PixelRect area;
  UnionRect(&area, old, object->bounds);
  // Two extra pixels cover the right and bottom edges.
  area.width += 2;
  area.height += 2;
  RedrawWithTransition(player, 0, 5, area);
}

// Copies the attributes the position record has and leaves the others as they are; a null position
// counts as success. The position must not lie inside the object's own record, since SetAttr may
// move that block.
bool WritePosition(ElementObject* object, const BYTE* position) {
  if (position == nullptr) return true;
  for (int index : kPositionAttrs) {
    if (GetAttr(position, index) == nullptr) continue;
    if (SetAttr(&object->record, index, AttrValue::Int(GetAttrInt(position, index, 0))) != S_OK) return false;
  }
  return true;
}

// Compares this frame's segment with the previous frame's, so that an element which runs past its
// last keyframe is placed once and then left alone.
void StepMotion(Player* player, ElementObject* object, LONG nowMs, LONG previousMs) {
  const std::vector<Keyframe> frames = Keyframes(GetAttr(object->record, kAttrMotion));
  const Keyframe *lower = nullptr, *upper = nullptr, *previousLower = nullptr, *previousUpper = nullptr;
  const LONG t = nowMs - object->motionStart;
  const Segment now = FindSegment(frames, t, &lower, &upper);
  const Segment before = FindSegment(frames, previousMs - object->motionStart, &previousLower, &previousUpper);
  if (now == Segment::Inside) {
    // A segment with an end that has no position holds the element where it is.
    if (lower->position == nullptr || upper->position == nullptr) return;
    for (int index : kPositionAttrs) {
      // An attribute is interpolated when both ends give it; otherwise it keeps its current value.
      if (GetAttr(lower->position, index) == nullptr || GetAttr(upper->position, index) == nullptr) continue;
      const int64_t vl = GetAttrInt(lower->position, index, 0), vu = GetAttrInt(upper->position, index, 0);
      // The divisor is at least 1 because lower < t <= upper. The product is taken in 64 bits:
      // from 100 at time 0 to 200 at time 1000, t = 250 gives 100 + 250 * 100 / 1000 = 125.
      const int64_t value = vl + int64_t{t - lower->time} * (vu - vl) / (upper->time - lower->time);
      if (SetAttr(&object->record, index, AttrValue::Int(static_cast<LONG>(value))) != S_OK) return;
    }
    Redraw(player, object);
  } else if (now == Segment::PastEnd && before == Segment::Inside) {
    // The keyframe list is read again from the record, which the writes
    // above may have moved; the previous upper keyframe is found by time.
    const LONG landing = previousUpper->time;
    const std::vector<Keyframe> fresh = Keyframes(GetAttr(object->record, kAttrMotion));
    for (const Keyframe& frame : fresh) {
      if (frame.time != landing) continue;
      std::vector<BYTE> copy;
      // Copied out first, because WritePosition edits the record this position lies in.
      if (frame.position != nullptr) copy.assign(frame.position, frame.position + RecordLength(frame.position));
      if (!WritePosition(object, copy.empty() ? nullptr : copy.data())) return;
      break;
    }
    Redraw(player, object);
  }
}

// Handles one object for OnAnimationFrame; `data` is the player with the current and previous
// frame times. An object that ticks is not moved along a motion path, even when both flags are
// set.
int ObjectStep(ElementObject* object, void* data) {
  auto* frame = static_cast<std::pair<Player*, std::pair<LONG, LONG>>*>(data);
  Player* player = frame->first;
  const LONG nowMs = frame->second.first, previousMs = frame->second.second;
  if (object->flags & kObjectTicks) {
    const LONG elapsed = nowMs - object->motionStart;
    if (object->tickPeriod > 0 && elapsed >= object->nextTick) {
      if (object->classOps->periodicTick != nullptr) object->classOps->periodicTick(object, player);
      // The next multiple of the period after now, so ticks missed by a late frame merge into one.
      // With a period of 100 and 250 elapsed, (350 / 100) * 100 gives 300.
      object->nextTick = ((elapsed + object->tickPeriod) / object->tickPeriod) * object->tickPeriod;
    }
  } else if (object->flags & kObjectMotionPath) {
    StepMotion(player, object, nowMs, previousMs);
  }
  return 1;
}

// A position record from the keyframe's anchor flags and the element's
// own geometry; null when a flag needs an attribute the element lacks.
BYTE* AnchorPosition(const ElementObject* object, DWORD flags) {
  const BYTE* record = object->record;
  const bool hasLeft = GetAttr(record, 0) != nullptr, hasTop = GetAttr(record, 1) != nullptr;
  const bool hasWidth = GetAttr(record, 9) != nullptr, hasHeight = GetAttr(record, 10) != nullptr;
  const LONG left = GetAttrInt(record, 0, 0), top = GetAttrInt(record, 1, 0);
  const LONG width = GetAttrInt(record, 9, 0), height = GetAttrInt(record, 10, 0);
  // One anchor bit: the attribute it sets, whether the element has what the value needs, and the
  // value.
  struct Rule {
    DWORD bit;
    int index;
    bool ok;
    LONG value;
  };
  // Rules run in table order, so where two set bits name the same attribute the later one wins.
  // For left 100 and width 50, bit 0x1 gives -50, 0x40 gives 125 and 0x1000 gives 150.
  const Rule rules[] = {
      {0x1, 0, hasWidth, -width},          {0x2, 0, hasLeft, left},
      {0x4, 1, hasHeight, -height},        {0x8, 0, true, 0x10000},
      {0x10, 1, true, 0x10000},            {0x20, 1, hasTop, top},
      {0x40, 0, hasLeft && hasWidth, left + (width >> 1)},
      {0x80, 1, hasTop && hasHeight, top + (height >> 1)},
      {0x100, 9, true, 0},                 {0x200, 10, true, 0},
      {0x400, 9, hasWidth, width},         {0x800, 10, hasHeight, height},
      {0x1000, 0, hasLeft && hasWidth, left + width},
      {0x2000, 1, hasTop && hasHeight, top + height},
      {0x4000, 0, true, 0x8000},           {0x8000, 1, true, 0x8000},
  };
  BYTE* position = nullptr;
  // The record takes the element's own tag, so its attribute indexes have the same types. The
  // caller frees it.
  if (NewElement(object->tag, &position) != S_OK) return nullptr;
  for (const Rule& rule : rules) {
    if (!(flags & rule.bit)) continue;
    if (!rule.ok || SetAttr(&position, rule.index, AttrValue::Int(rule.value)) != S_OK) {
      BlockFree(position);
      return nullptr;
    }
  }
  return position;
}

// Builds the form that AttrValue::Counted reads: a u32 count, then that many bytes.
void AppendCounted(std::vector<BYTE>* out, const BYTE* bytes, DWORD count) {
  le::Put(*out, count);
  out->insert(out->end(), bytes, bytes + count);
}

}  // namespace

// Rounds to the nearest millisecond, halves away from zero: 25000 ticks at 10000000 per second are
// 2.5 ms and give 3. Working in long double keeps ticks * 1000 from overflowing.
LONG CountsToMs(LONGLONG ticks, LONGLONG frequency) {
  if (frequency == 0) return 0;
  return static_cast<LONG>(std::llround(static_cast<long double>(ticks) * 1000.0L / frequency));
}

LONG CurrentAnimationTime(const AnimationClock& clock) {
  LARGE_INTEGER now{}, frequency{};
  if (!QueryPerformanceCounter(&now) || !QueryPerformanceFrequency(&frequency)) return 0;
  return CountsToMs(now.QuadPart - clock.startCounter, frequency.QuadPart);
}

// Does nothing when the clock already runs, so the start counter of a running animation is not
// reset.
void StartClock(Player* player) {
  if (player == nullptr || (player->playerFlags.load() & kPlayerClockRuns)) return;
  LARGE_INTEGER now{};
  QueryPerformanceCounter(&now);
  player->clock.startCounter = now.QuadPart;
  player->clock.currentTime = 0;
  timeBeginPeriod(kAnimationClockResolution);
  // Set before the timer is armed, because a callback that finds the flag clear returns without
  // posting and would end the chain.
  player->playerFlags |= kPlayerClockRuns;
  const UINT id = timeSetEvent(kFramePeriodMs, kAnimationClockResolution, ClockCallback, reinterpret_cast<DWORD_PTR>(player),
                               TIME_ONESHOT);
  // With no timer there is no chain to stop later, so the flag and the timer period are undone
  // here.
  if (id == 0) {
    player->playerFlags &= ~kPlayerClockRuns;
    timeEndPeriod(kAnimationClockResolution);
    return;
  }
  player->clock.timerId = id;
}

void StopClock(Player* player) {
  if (player == nullptr) return;
  // The atomic clear tells one caller alone that the clock was running, so timeEndPeriod matches
  // timeBeginPeriod once.
  const bool running = (player->playerFlags.fetch_and(~DWORD{kPlayerClockRuns}) & kPlayerClockRuns) != 0;
  // The kill waits for a callback that runs now; one that already cleared
  // the id sees the running bit clear and posts nothing more.
  const UINT id = player->clock.timerId.exchange(0);
  if (id != 0) timeKillEvent(id);
  if (running) timeEndPeriod(kAnimationClockResolution);
}

// A frame message still queued when the clock stops is dropped by the flag test.
void OnAnimationFrame(Player* player, LONG nowMs) {
  if (player == nullptr || !(player->playerFlags.load() & kPlayerClockRuns)) return;
  std::pair<Player*, std::pair<LONG, LONG>> frame{player, {nowMs, player->clock.currentTime}};
  VisitObjects(player, ObjectStep, &frame, 7);
  LARGE_INTEGER now{}, frequency{};
  // Becomes the previous time of the next frame, which is how StepMotion notices that a path has
  // ended.
  player->clock.currentTime = nowMs;
  if (!QueryPerformanceCounter(&now) || !QueryPerformanceFrequency(&frequency)) return;
  const LONG spent = CountsToMs(now.QuadPart - player->clock.frameCounter.load(), frequency.QuadPart);
  // The time already spent is taken off the period: 12 ms spent leaves 28. A frame that used 40 ms
  // or more still leaves a pause of 10 ms for other messages.
  const UINT delay = spent >= static_cast<LONG>(kFramePeriodMs) ? 10 : kFramePeriodMs - static_cast<UINT>(spent);
  // Asked again because the clock may have been stopped while the objects were stepped; arming now
  // would restart it.
  if (!(player->playerFlags.load() & kPlayerClockRuns)) return;
  // A frame handled out of turn leaves the armed timer armed: one timer only.
  if (const UINT armed = player->clock.timerId.exchange(0)) timeKillEvent(armed);
  player->clock.timerId =
      timeSetEvent(delay, kAnimationClockResolution, ClockCallback, reinterpret_cast<DWORD_PTR>(player), TIME_ONESHOT);
}

// The first tick is due one full period after the object's motionStart, not after this call.
HRESULT StartTicks(ElementObject* object, LONG periodMs) {
  if (object == nullptr || periodMs == 0) return E_INVALIDARG;
  object->tickPeriod = object->nextTick = periodMs;
  object->flags |= kObjectTicks;
  return S_OK;
}

// Without the flag ObjectStep goes back to the motion path, if the object has one.
void StopTicks(ElementObject* object) {
  if (object == nullptr) return;
  object->flags &= ~kObjectTicks;
  object->tickPeriod = object->nextTick = 0;
}

// Builds a new keyframe list beside the old one and writes it back in a single SetAttr, because
// `list` points into the record and would not survive edits made on the way.
void PrepareMotion(Player* player, ElementObject* object) {
  if (player == nullptr || object == nullptr || PresentsNothing(player->mode)) return;
  const BYTE* list = GetAttr(object->record, kAttrMotion);
  if (list == nullptr) return;
  std::vector<BYTE> items;
  const DWORD count = CountRecords(list);
  for (DWORD i = 0; i < count; ++i) {
    const BYTE* entry = list + RecordOffset(list, i);
    const DWORD entryBytes = le::Load32(entry);
    const DWORD flags = static_cast<DWORD>(GetRecordAttrInt(entry, 4, kKindMotionKey, 0));
    // Entries that already have a position, or have no flags to derive one from, are copied
    // unchanged.
    if (GetRecordAttr(entry, 1, kKindMotionKey) != nullptr || flags == 0) {
      items.insert(items.end(), entry, entry + 4 + entryBytes);
      continue;
    }
    BYTE* position = AnchorPosition(object, flags);
    // A keyframe whose anchors the element can't meet is left out, so its neighbours are joined
    // into one segment.
    if (position == nullptr) continue;
    BlockPtr copy(BlockDuplicate(entry, 0, 4 + entryBytes));
    std::vector<BYTE> blob;
    AppendCounted(&blob, position, RecordLength(position));
    BlockFree(position);
    BYTE* keyframe = copy.release();
    // SetRecordAttr may move the block, so the raw pointer is handed over by address and freed by
    // hand on both paths.
    if (keyframe == nullptr || SetRecordAttr(&keyframe, 1, AttrValue::Counted(blob.data()), kKindMotionKey) != S_OK) {
      BlockFree(keyframe);
      continue;
    }
    // Read again, since adding the position made the entry longer.
    const DWORD keyBytes = le::Load32(keyframe);
    items.insert(items.end(), keyframe, keyframe + 4 + keyBytes);
    BlockFree(keyframe);
  }
  std::vector<BYTE> replaced;
  AppendCounted(&replaced, items.data(), static_cast<DWORD>(items.size()));
  if (SetAttr(&object->record, kAttrMotion, AttrValue::Counted(replaced.data())) != S_OK) return;
  const std::vector<Keyframe> frames = Keyframes(GetAttr(object->record, kAttrMotion));
  if (!frames.empty() && frames.front().position != nullptr) {
    // A copy, because WritePosition edits the record the keyframe lies in.
    std::vector<BYTE> first(frames.front().position, frames.front().position + RecordLength(frames.front().position));
    WritePosition(object, first.data());
  }
}
