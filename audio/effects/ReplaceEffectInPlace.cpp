/*
 * Under the effect lock, starts the new effect with the old one's play parameters before the old
 * one stops globally and is released. Local playing is stopped and not started on the new effect.
 */
#include "audio/effects/ReplaceEffectInPlace.h"

#include "audio/effects/CAudioEffect.h"

BOOL ReplaceEffectInPlace(CAudioEffect** effectRef, CAudioEffect* newEffect, bool release) {
  if (!effectRef || !newEffect) return FALSE;
  AudioEffectLockGuard lock(AudioEffectLock());
  if (CAudioEffect* old = *effectRef) {
    if (old->TestStateFlags(CAudioEffect::EFFECT_LOCAL_PLAYING)) old->LocalPlayStop();
    if (old->TestStateFlags(CAudioEffect::EFFECT_GLOBAL_PLAYING)) {
      AudioPlayParams params = old->GetPlayParams();
      newEffect->GlobalPlayStart(&params);
      old->GlobalPlayStop();
    }
    if (release) old->Release();
  }
  *effectRef = newEffect;
  return TRUE;
}
