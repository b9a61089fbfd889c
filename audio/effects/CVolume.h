#pragma once
// A volume-and-balance setting: left and right levels in dB (the two stored
// parameters) kept consistent with their linear factors, the balance and
// the overall gain (65535 is unity). It leaves audio unchanged; its owners
// read the values.

#include "audio/effects/CAudioEffect.h"

class CVolume : public CAudioEffect {
 public:
  static constexpr int kEffectId = 192;
  enum : int { kLeftDb = 0, kRightDb = 1, kLeftFactor = 2, kRightFactor = 3, kBalance = 4, kGain = 5 };

  CVolume(float leftFactor = 1.0f, float rightFactor = 1.0f);
  int GetEffectId() override { return kEffectId; }
  int GetParameterRangeById(int identifier, float* minimum, float* maximum, float* defaultValue) override;
  float GetParameterValueById(int identifier) override;
  void SetParameterValueById(int identifier, float value, bool notify, bool clamp) override;
  void SetParameterValue(int index, float value, bool notify, bool clamp) override;
  int CalcBlock(void* data, int bytes, ChannelBufferList* channels) override;

 private:
  static bool IsOwnId(int identifier) { return identifier >= kLeftFactor && identifier <= kGain; }
  float Limit(int identifier, float value);
  void StoreOwn(int identifier, float value);
  void Store(int identifier, float value);
  void UpdateLinked(int identifier);
  void BalanceAndGainFromDb();

  float m_leftFactor = 1.0f;
  float m_rightFactor = 1.0f;
  float m_balance = 0.0f;
  int m_gain = 65535;
};
