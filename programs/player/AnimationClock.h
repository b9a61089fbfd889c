#pragma once
// The animation clock of a player: a one-shot timer re-armed every frame,
// aiming at one frame every 40 ms, moves elements along their motion paths
// and gives picture elements their periodic ticks. The timer only posts
// kAnimationFrameMessage; the frame's work runs on the window thread.

#include "platform/base/WinTypes.h"

struct AnimationClock;
struct ElementObject;
struct Player;

constexpr UINT kAnimationFrameMessage = 2530;
constexpr UINT kFramePeriodMs = 40;

void StartClock(Player* player);
// Kills the armed timer and waits for a callback that is running, so that
// no callback sees the player once this returns.
void StopClock(Player* player);
void OnAnimationFrame(Player* player, LONG nowMs);
LONG CurrentAnimationTime(const AnimationClock& clock);
LONG CountsToMs(LONGLONG ticks, LONGLONG frequency);
HRESULT StartTicks(ElementObject* object, LONG periodMs);
void StopTicks(ElementObject* object);
// Fills in the positions of keyframes given by anchor flags and places the
// element at its first keyframe.
void PrepareMotion(Player* player, ElementObject* object);
