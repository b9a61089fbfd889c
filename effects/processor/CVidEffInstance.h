#pragma once
// One switched-on effect in one context slot of the processor, faded in and
// out with an attack-decay-sustain-release envelope on the millisecond
// clock.

#include <cstdint>

class CVidEff;

class CVidEffInstance {
 public:
  CVidEffInstance(CVidEff* effect, int32_t attack, int32_t decay, int32_t sustain, int32_t release);

  // The level 0..255 at `now` (0 reads the clock).
  int GetLevel(uint32_t now) const;
  void StartAttack();
  void StartRelease();

  CVidEff* GetEffect() const { return m_effect; }
  int32_t GetState() const { return m_state; }

 private:
  CVidEff* m_effect;  // not owned
  int32_t m_attack;
  int32_t m_decay;
  int32_t m_sustain;
  int32_t m_release;
  uint32_t m_start = 0;
  int32_t m_state = 0;
  int32_t m_releaseLevel = 0;
};
