/*
 * Keeps one stereo volume in three linked forms: left and right dB, left and right factors, and
 * balance with gain. The dB values are parameters of the base class, while the other four live in
 * members and are reached by their own ids. A notifying set stores the limited value, then
 * UpdateLinked derives the other forms through Store, which does not notify and so cannot start
 * another round. The setters hold the effect lock throughout, so other threads that take it see
 * the forms in step. CalcBlock leaves the samples as they are.
 */
#include "audio/effects/CVolume.h"

#include <algorithm>
#include <cmath>

namespace {

struct OwnRange {
  float minimum;
  float maximum;
  float defaultValue;
};

// Indexed by identifier minus kLeftFactor, so the rows must stay in id order: left factor, right
// factor, balance, gain.
constexpr OwnRange kOwnRanges[] = {
    {0.0f, 4.0f, 1.0f}, {0.0f, 4.0f, 1.0f}, {-1.0f, 1.0f, 0.0f}, {0.0f, 262140.0f, 65535.0f}};

float DbToFactor(float db) { return static_cast<float>(std::pow(10.0, db * 0.05)); }
// A factor of 0 gives minus infinity, which Limit turns into -50 dB when the result is stored.
float FactorToDb(float factor) { return static_cast<float>(20.0 * std::log10(static_cast<double>(factor))); }

}  // namespace

CVolume::CVolume(float leftFactor, float rightFactor) : CAudioEffect(0, kCanCalc | kHasCalcBlock) {
  AddParameter(kLeftDb, "vol left dB", -50.0f, 12.0f, 0.0f, 0);
  AddParameter(kRightDb, "vol right dB", -50.0f, 12.0f, 0.0f, 0);
  // The dB parameters must exist by now, because these notifying calls also write them.
  SetParameterValueById(kLeftFactor, leftFactor, true, true);
  SetParameterValueById(kRightFactor, rightFactor, true, true);
}

int CVolume::GetParameterRangeById(int identifier, float* minimum, float* maximum, float* defaultValue) {
  if (!IsOwnId(identifier)) return CAudioEffect::GetParameterRangeById(identifier, minimum, maximum, defaultValue);
  const OwnRange& range = kOwnRanges[identifier - kLeftFactor];
  if (minimum) *minimum = range.minimum;
  if (maximum) *maximum = range.maximum;
  if (defaultValue) *defaultValue = range.defaultValue;
  return 1;
}

float CVolume::GetParameterValueById(int identifier) {
  AudioEffectLockGuard lock(AudioEffectLock());
  switch (identifier) {
    case kLeftFactor:
      return m_leftFactor;
    case kRightFactor:
      return m_rightFactor;
    case kBalance:
      return m_balance;
    case kGain:
      return static_cast<float>(m_gain);
    default:
      return CAudioEffect::GetParameterValueById(identifier);
  }
}

float CVolume::Limit(int identifier, float value) {
  float minimum = 0.0f;
  float maximum = 0.0f;
  if (!GetParameterRangeById(identifier, &minimum, &maximum, nullptr)) return value;
  return std::clamp(value, minimum, maximum);
}

void CVolume::StoreOwn(int identifier, float value) {
  switch (identifier) {
    case kLeftFactor:
      m_leftFactor = value;
      break;
    case kRightFactor:
      m_rightFactor = value;
      break;
    case kBalance:
      m_balance = value;
      break;
    default:
      m_gain = static_cast<int>(value);
      break;
  }
}

// Every linked value passes through its range, unnotified.
void CVolume::Store(int identifier, float value) {
  value = Limit(identifier, value);
  if (IsOwnId(identifier))
    StoreOwn(identifier, value);
  else
    CAudioEffect::SetParameterValueById(identifier, value, false, false);
}

void CVolume::SetParameterValueById(int identifier, float value, bool notify, bool clamp) {
  AudioEffectLockGuard lock(AudioEffectLock());
  value = Limit(identifier, value);
  if (IsOwnId(identifier))
    StoreOwn(identifier, value);
  else
    CAudioEffect::SetParameterValueById(identifier, value, false, clamp);
  if (notify) UpdateLinked(identifier);
}

void CVolume::SetParameterValue(int index, float value, bool notify, bool clamp) {
  // An own id given as an index is treated as an id, since these four values have no place in the
  // base class's list.
  if (IsOwnId(index)) {
    SetParameterValueById(index, value, notify, clamp);
    return;
  }
  AudioEffectLockGuard lock(AudioEffectLock());
  CAudioEffect::SetParameterValue(index, value, false, clamp);
  if (notify) UpdateLinked(GetParameterId(index));
}

// The louder side sets the gain and the balance is the difference relative to it. Factors 1.0 left
// and 0.5 right give balance -0.5 and gain 65535; UpdateLinked turns these back into 1.0 and 0.5.
void CVolume::BalanceAndGainFromDb() {
  const float a = DbToFactor(GetParameterValueById(kLeftDb));
  const float b = DbToFactor(GetParameterValueById(kRightDb));
  const float m = std::max(a, b);
  Store(kBalance, m > 0.0f ? (b - a) / m : 0.0f);
  Store(kGain, m * 65535.0f);
}

void CVolume::UpdateLinked(int identifier) {
  switch (identifier) {
    case kLeftDb:
      Store(kLeftFactor, DbToFactor(GetParameterValueById(kLeftDb)));
      break;
    case kRightDb:
      Store(kRightFactor, DbToFactor(GetParameterValueById(kRightDb)));
      break;
    case kLeftFactor:
      Store(kLeftDb, FactorToDb(m_leftFactor));
      break;
    case kRightFactor:
      Store(kRightDb, FactorToDb(m_rightFactor));
      break;
    case kBalance:
    case kGain: {
      const float g = static_cast<float>(m_gain) / 65535.0f;
      const float left = m_balance > 0.0f ? g * (1.0f - m_balance) : g;
      const float right = m_balance < 0.0f ? g * (1.0f + m_balance) : g;
      Store(kLeftDb, FactorToDb(left));
      Store(kRightDb, FactorToDb(right));
      Store(kLeftFactor, DbToFactor(GetParameterValueById(kLeftDb)));
      Store(kRightFactor, DbToFactor(GetParameterValueById(kRightDb)));
      // Returns without calling BalanceAndGainFromDb, which would overwrite the value just set.
      // With balance 1 and full gain, the left side stops at -50 dB, a factor of about 0.003, and
      // the balance would come back as about 0.997.
      return;
    }
    default:
      return;
  }
  BalanceAndGainFromDb();
}

int CVolume::CalcBlock(void*, int, ChannelBufferList*) { return 0; }
