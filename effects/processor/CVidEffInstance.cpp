/*
 * Works out the envelope level on demand from the start time and the state, so nothing has to tick
 * between frames. A new instance has state 0 and level 0 until StartAttack; StartRelease fades
 * from whatever level was reached.
 */
#include "effects/processor/CVidEffInstance.h"

#include "platform/kernel/Time.h"

CVidEffInstance::CVidEffInstance(CVidEff* effect, int32_t attack, int32_t decay, int32_t sustain, int32_t release)
    : m_effect(effect), m_attack(attack), m_decay(decay), m_sustain(sustain), m_release(release) {}

int CVidEffInstance::GetLevel(uint32_t now) const {
  if (now == 0) now = timeGetTime();
  // Unsigned arithmetic throughout, as the envelope's times are.
  const uint32_t t = now - m_start;
  const auto attack = static_cast<uint32_t>(m_attack);
  const auto decay = static_cast<uint32_t>(m_decay);
  const auto sustain = static_cast<uint32_t>(m_sustain);
  const auto release = static_cast<uint32_t>(m_release);
  uint32_t level = 0;
  if (m_state == 1) {
    if (m_attack > 0 && t < attack) {
      level = t * 255u / attack;
      // CVidEffProcessor drops instances at level 0, so a beginning attack must report at least 1
      // to survive its first frame.
      if (level == 0) level = 1;
    } else if (m_decay > 0 && t < decay) {
      level = 255u - (255u - sustain) * (t - attack) / decay;
    } else {
      level = sustain;
    }
  } else if (m_state == 2) {
    const auto from = static_cast<uint32_t>(m_releaseLevel);
    // From level 200 with a release of 1000, 250 ms give 200 - 50 = 150.
    if (m_release > 0 && t < release) level = from - from * t / release;
  }
  return static_cast<int>(level & 0xFFu);
}

void CVidEffInstance::StartAttack() {
  m_start = timeGetTime();
  m_state = 1;
}

void CVidEffInstance::StartRelease() {
  const uint32_t now = timeGetTime();
  // The level must be read before the start time and state change, since it depends on both.
  m_releaseLevel = GetLevel(now);
  m_start = now;
  m_state = 2;
}
