#pragma once
// Puts `newEffect` into the variable `effectRef` in place of the effect it
// holds, carrying the playing on: the old effect is stopped, and when it
// played globally the new one starts with its play parameters. The
// variable takes over the caller's reference to newEffect; with `release`
// the variable's reference to the old effect is dropped. FALSE, and nothing
// changed, for a null variable or a null new effect.

#include "platform/base/WinTypes.h"

class CAudioEffect;

BOOL ReplaceEffectInPlace(CAudioEffect** effectRef, CAudioEffect* newEffect, bool release);
