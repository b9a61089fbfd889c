#pragma once
// Page transitions: the new page is complete in the frame, and each step
// of a periodic timer reveals another part of it in the window (or, for
// the crossfade, blends old and new pixels in the frame). The timer only
// posts kTransitionStepMessage; the steps run on the window thread.

#include "platform/base/WinTypes.h"
#include "programs/player/FrameSurface.h"

struct Player;

constexpr UINT kTransitionStepMessage = 1126;
constexpr int kTransitionPrepareOnly = -1;
constexpr int kLastTransitionKind = 17;

enum TransitionKind : int {
  kAnimNone = 0,
  kAnimStripesHorz = 1,
  kAnimStripesVert = 2,
  kAnimFade = 3,
  kAnimCubes = 4,
  kAnimShadesDown = 5,
  kAnimShadesUp = 6,
  kAnimShadesLeft = 7,
  kAnimShadesRight = 8,
  kAnimBlendDown = 9,
  kAnimBlendUp = 10,
  kAnimBlendRight = 11,
  kAnimBlendLeft = 12,
};

// FALSE for a kind outside 0..17 or a rectangle outside the frame; kind 0
// succeeds doing nothing.
BOOL SetUpTransition(FrameSurface* surface, TransitionRecord* record, int kind, LONG speed, const PixelRect& rect);
// Starts the record's periodic timer and keeps the record in the frame.
BOOL StartTransition(Player* player, TransitionRecord* record);
// One step of the transition of that timer; nothing for an unknown timer.
void StepTransition(Player* player, UINT timerId);
void StopAllTransitions(Player* player, FrameSurface* surface);
