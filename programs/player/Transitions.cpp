#include "programs/player/Transitions.h"

#include <algorithm>

#include "platform/kernel/Time.h"
#include "platform/user/User.h"
#include "programs/player/PageDisplay.h"
#include "programs/player/Player.h"
#include "programs/player/PlayerSystem.h"
#include "programs/player/RasterEngine.h"

namespace {

constexpr LONG kCellSize = 24;
constexpr UINT kFadePeriod = 40;
constexpr UINT kCubesPeriod = 30;
constexpr UINT kResolution = 4;
constexpr UINT kTimerPeriod = 10;

void Present(Player* player, const TransitionRecord& record, LONG x, LONG y, LONG width, LONG height) {
  PixelRect part;
  if (!IntersectRect(&part, PixelRect{x, y, width, height}, record.rect) || part.width == 0 || part.height == 0)
    return;
  PresentRect(player, &part);
}

void TimerCallback(UINT timerId, UINT, DWORD_PTR user, DWORD_PTR, DWORD_PTR) {
  auto* player = reinterpret_cast<Player*>(user);
  if (player == nullptr) return;
  if (player->mode == kModeFileToo) {
    StepTransition(player, timerId);
    return;
  }
  if (player->stepInProgress.load()) return;
  const HWND window = player->presentationWindow.load();
  if (window != nullptr) PostMessage(window, kTransitionStepMessage, 0, static_cast<LPARAM>(timerId));
}

// Banded wipes: 20 bands, band 1 leading, thinning out towards it.
void StepBands(Player* player, TransitionRecord& r, bool vertical, bool forward) {
  const LONG pitch = vertical ? 32 : 40;
  const LONG limit = vertical ? r.rect.height : r.rect.width;
  const LONG base = (r.state[0] / 5) * pitch + (forward ? -5 : 5) * pitch;
  for (int k = 20; k >= 1; --k) {
    const LONG offset = base + (forward ? 1 : -1) * (20 - k) * pitch;
    if (offset < 0 || offset > limit) continue;
    const LONG d = std::min<LONG>(pitch, k * pitch / 10);
    const LONG start = offset + (pitch - d) / 2;
    if (vertical) Present(player, r, r.rect.x, r.rect.y + start, r.rect.width, d);
    else Present(player, r, r.rect.x + start, r.rect.y, d, r.rect.height);
  }
}

// One step of the record; true when the transition is done.
bool RunStep(Player* player, TransitionRecord& r) {
  FrameSurface* surface = player->surface.get();
  const PixelRect& rect = r.rect;
  const LONG speed = r.state[4];
  switch (r.kind) {
    case kAnimStripesHorz:
    case kAnimStripesVert: {
      const bool rows = r.kind == kAnimStripesHorz;
      for (LONG i = 0; i < r.state[3] && r.state[0] < r.state[2]; ++i) {
        if (rows) {
          Present(player, r, rect.x, r.state[0], rect.width, 1);
          Present(player, r, rect.x, r.state[1], rect.width, 1);
        } else {
          Present(player, r, r.state[0], rect.y, 1, rect.height);
          Present(player, r, r.state[1], rect.y, 1, rect.height);
        }
        r.state[0] += 2;
        r.state[1] -= 2;
      }
      return r.state[0] >= r.state[2];
    }
    case kAnimFade: {
      if (r.oldRows.empty()) return true;
      if (!r.newCopied) {
        r.newRows = CopyRectOut(surface, rect);
        r.newCopied = true;
        return r.newRows.empty();
      }
      const LONG alpha = r.state[0];
      {
        PlayerLockGuard guard(player);
        BlendRows(surface, r.oldRows.data(), r.newRows.data(), rect, alpha);
      }
      PresentRect(player, &rect);
      if (alpha == 0) return true;
      r.state[0] = std::max<LONG>(0, alpha - r.state[1]);
      return false;
    }
    case kAnimCubes: {
      for (LONG i = 0; i < speed && !r.cells.empty(); ++i) {
        const DWORD pick = RandomBelow(static_cast<DWORD>(r.cells.size()));
        const POINT cell = r.cells[pick];
        r.cells[pick] = r.cells.back();
        r.cells.pop_back();
        Present(player, r, rect.x + cell.x * kCellSize, rect.y + cell.y * kCellSize, kCellSize, kCellSize);
      }
      return r.cells.empty();
    }
    case kAnimShadesDown:
    case kAnimShadesLeft:
      StepBands(player, r, r.kind == kAnimShadesDown, true);
      r.state[0] += speed;
      return r.kind == kAnimShadesDown ? r.state[0] >= rect.height : r.state[0] > rect.width;
    case kAnimShadesUp:
    case kAnimShadesRight:
      StepBands(player, r, r.kind == kAnimShadesUp, false);
      r.state[0] -= speed;
      return r.state[0] < 0;
    case kAnimBlendDown:
    case kAnimBlendRight: {
      const bool down = r.kind == kAnimBlendDown;
      const LONG far = down ? rect.y + rect.height : rect.x + rect.width;
      LONG size = speed;
      const bool last = r.state[0] > far;
      if (last) size = far + speed - r.state[0];
      if (down) Present(player, r, rect.x, r.state[0], rect.width, size);
      else Present(player, r, r.state[0], rect.y, size, rect.height);
      r.state[0] += speed;
      return last;
    }
    case kAnimBlendUp:
    case kAnimBlendLeft: {
      const bool up = r.kind == kAnimBlendUp;
      const LONG nearEdge = up ? rect.y : rect.x;
      LONG at = r.state[0];
      const bool last = at < nearEdge;
      if (last) at = nearEdge;
      if (up) Present(player, r, rect.x, at, rect.width, speed);
      else Present(player, r, at, rect.y, speed, rect.height);
      r.state[0] -= speed;
      return last;
    }
    default: return true;
  }
}

}  // namespace

BOOL SetUpTransition(FrameSurface* surface, TransitionRecord* record, int kind, LONG speed, const PixelRect& rect) {
  if (record == nullptr) return FALSE;
  if (kind == kAnimNone) return TRUE;
  if (kind < 0 || kind > kLastTransitionKind || surface == nullptr) return FALSE;
  *record = TransitionRecord{};
  record->kind = kind;
  record->period = 20;
  if (!IntersectRect(&record->rect, rect, surface->frameRect) || record->rect.width == 0 ||
      record->rect.height == 0) {
    return FALSE;
  }
  const PixelRect& r = record->rect;
  LONG* state = record->state;
  state[4] = speed;
  switch (kind) {
    case kAnimStripesHorz:
    case kAnimStripesVert: {
      const LONG start = kind == kAnimStripesHorz ? r.y : r.x;
      const LONG extent = kind == kAnimStripesHorz ? r.height : r.width;
      state[0] = start & ~1;
      state[1] = start + extent;
      if ((state[1] & 1) == 0) state[1] += 1;
      state[2] = state[1] + ((start & 1) ? 1 : 0);
      state[3] = 2 * speed / 5 + 1;
      break;
    }
    case kAnimFade:
      record->oldRows = CopyRectOut(surface, r);
      state[0] = 255;
      state[1] = speed * 8 / 5;
      record->period = kFadePeriod;
      break;
    case kAnimCubes: {
      const LONG columns = (r.width + kCellSize - 1) / kCellSize, rows = (r.height + kCellSize - 1) / kCellSize;
      for (LONG row = 0; row < rows; ++row) {
        for (LONG column = 0; column < columns; ++column) record->cells.push_back(POINT{column, row});
      }
      record->period = kCubesPeriod;
      break;
    }
    case kAnimShadesDown: case kAnimShadesLeft: state[0] = -50; break;
    case kAnimShadesUp: state[0] = (r.height / 32) * 5 + 50; break;
    case kAnimShadesRight: state[0] = (r.width / 40) * 5 + 50; break;
    case kAnimBlendDown: state[0] = r.y; break;
    case kAnimBlendRight: state[0] = r.x; break;
    case kAnimBlendUp: state[0] = r.y + r.height - speed; break;
    case kAnimBlendLeft: state[0] = r.x + r.width - speed; break;
    default: break;
  }
  // A speed that cannot advance would never end.
  if (kind >= kAnimShadesDown && kind <= kAnimBlendLeft && speed <= 0) return FALSE;
  if (kind == kAnimFade && state[1] <= 0) return FALSE;
  return TRUE;
}

BOOL StartTransition(Player* player, TransitionRecord* record) {
  if (player == nullptr || record == nullptr || !player->surface) return FALSE;
  if (player->runningTransitions == 0) timeBeginPeriod(kTimerPeriod);
  player->surface->transitions.push_back(std::move(*record));
  TransitionRecord& kept = player->surface->transitions.back();
  kept.timerId = timeSetEvent(kept.period, kResolution, TimerCallback, reinterpret_cast<DWORD_PTR>(player),
                              TIME_PERIODIC);
  ++player->runningTransitions;
  if (kept.timerId == 0) {
    // Without a timer the page is shown at once.
    PresentRect(player, &kept.rect);
    player->surface->transitions.pop_back();
    if (--player->runningTransitions == 0) timeEndPeriod(kTimerPeriod);
    return FALSE;
  }
  return TRUE;
}

void StepTransition(Player* player, UINT timerId) {
  if (player == nullptr || !player->surface || timerId == 0) return;
  auto& list = player->surface->transitions;
  auto it = std::find_if(list.begin(), list.end(), [&](const TransitionRecord& r) { return r.timerId == timerId; });
  if (it == list.end()) return;
  player->stepInProgress = true;
  const bool done = RunStep(player, *it);
  if (done) {
    timeKillEvent(timerId);
    // The step that ends a transition leaves the whole rectangle showing
    // the new page, whatever the effect's last strip covered.
    const PixelRect rect = it->rect;
    list.erase(it);
    PresentRect(player, &rect);
    const bool last = --player->runningTransitions <= 0;
    if (last) {
      player->runningTransitions = 0;
      timeEndPeriod(kTimerPeriod);
    }
    if (!PresentsNothing(player->mode)) NotifyAllPresented(player);
    // A script waiting for the transitions goes on.
    if (last && player->eventSink != nullptr) player->eventSink(player, nullptr, -2);
  }
  player->stepInProgress = false;
}

void StopAllTransitions(Player* player, FrameSurface* surface) {
  if (surface == nullptr) return;
  for (TransitionRecord& record : surface->transitions) {
    if (record.timerId != 0) timeKillEvent(record.timerId);
  }
  if (!surface->transitions.empty()) timeEndPeriod(kTimerPeriod);
  surface->transitions.clear();
  if (player != nullptr) player->runningTransitions = 0;
}
