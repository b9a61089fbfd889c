// An effect's named float parameters and its state blob: a flat array of
// 32-bit words in which every value is normalised to 0 … 2^31.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "audio/effects/CAudioEffect.h"
#include "audio/effects/CAudioParameter.h"

namespace {

// Keeps an effect's parameters in m_parameters and reaches them by identifier or by index. The
// setters by identifier look up the index and pass it to the setter by index, which takes the
// effect lock; storing a value may then call OnParameterChanged. GetState and SetState turn the
// whole set into words and back by way of the two normalising methods. The blob relies on
// identifiers that equal indexes, 0 to n - 1.
constexpr int kFirstReservedId = 0x4001;
constexpr int kLastReservedId = 0x4108;
constexpr double kNormalScale = 2147483648.0;
// Total length, effect id, mode bits, parameter count and the length of the pair block, in that
// order.
constexpr int kHeaderWords = 5;

}  // namespace

// Linear search: if two parameters share an identifier, the one added first is found. An unknown
// identifier gives null, and the pointer stays owned by m_parameters.
CAudioScalarParameter* CAudioEffect::FindParameter(int identifier) {
  for (auto& parameter : m_parameters) {
    if (parameter->GetIdentifier() == identifier) return parameter.get();
  }
  return nullptr;
}

int CAudioEffect::AddParameter(int identifier, const char* name, float minimum, float maximum, float defaultValue,
                               uint32_t flags) {
  if (identifier >= kFirstReservedId && identifier <= kLastReservedId) return kEffectReservedId;
  // The negated test also refuses a NaN limit or default. Equal limits pass here, unlike in
  // SetParameterRange.
  if (!(minimum <= defaultValue && defaultValue <= maximum) || maximum < minimum) return kEffectBadSource;
  m_parameters.push_back(
      std::make_unique<CAudioScalarParameter>(identifier, name, GetEffectId(), minimum, maximum, defaultValue, flags));
  return 0;
}

int CAudioEffect::GetParameterUserValue(int identifier) {
  CAudioScalarParameter* parameter = FindParameter(identifier);
  return parameter ? parameter->userValue : 0;
}

void CAudioEffect::SetParameterUserValue(int identifier, int value) {
  if (CAudioScalarParameter* parameter = FindParameter(identifier)) parameter->userValue = value;
}

int CAudioEffect::GetParameterCount() { return static_cast<int>(m_parameters.size()); }

const char* CAudioEffect::GetParameterNameById(int identifier) {
  if (m_parameters.empty()) return nullptr;
  CAudioScalarParameter* parameter = FindParameter(identifier);
  return parameter ? parameter->GetName() : "";
}

const char* CAudioEffect::GetParameterName(int index) {
  if (m_parameters.empty()) return nullptr;
  if (index < 0 || index >= GetParameterCount()) return "";
  return m_parameters[static_cast<size_t>(index)]->GetName();
}

int CAudioEffect::GetParameterRangeById(int identifier, float* minimum, float* maximum, float* defaultValue) {
  CAudioScalarParameter* parameter = FindParameter(identifier);
  if (!parameter) return 0;
  if (minimum) *minimum = parameter->minimum;
  if (maximum) *maximum = parameter->maximum;
  if (defaultValue) *defaultValue = parameter->defaultValue;
  return 1;
}

int CAudioEffect::SetParameterRangeById(int identifier, float minimum, float maximum, float defaultValue) {
  for (int i = 0; i < GetParameterCount(); ++i) {
    if (m_parameters[static_cast<size_t>(i)]->GetIdentifier() == identifier) {
      return SetParameterRange(i, minimum, maximum, defaultValue);
    }
  }
  return 0;
}

int CAudioEffect::GetParameterRange(int index, float* minimum, float* maximum, float* defaultValue) {
  if (index < 0 || index >= GetParameterCount()) return 0;
  const CAudioScalarParameter& parameter = *m_parameters[static_cast<size_t>(index)];
  if (minimum) *minimum = parameter.minimum;
  if (maximum) *maximum = parameter.maximum;
  if (defaultValue) *defaultValue = parameter.defaultValue;
  return 1;
}

// Needs a range wider than zero with the default inside it, otherwise it changes nothing and
// returns 0. The current value is left alone and may lie outside the new limits;
// GetNormalizedParameterValue clamps for that case.
int CAudioEffect::SetParameterRange(int index, float minimum, float maximum, float defaultValue) {
  AudioEffectLockGuard lock(AudioEffectLock());
  if (index < 0 || index >= GetParameterCount()) return 0;
  if (!(minimum < maximum && minimum <= defaultValue && defaultValue <= maximum)) return 0;
  CAudioScalarParameter& parameter = *m_parameters[static_cast<size_t>(index)];
  parameter.minimum = minimum;
  parameter.maximum = maximum;
  parameter.defaultValue = defaultValue;
  return 1;
}

float CAudioEffect::GetParameterValueById(int identifier) {
  AudioEffectLockGuard lock(AudioEffectLock());
  CAudioScalarParameter* parameter = FindParameter(identifier);
  return parameter ? parameter->value : 0.0f;
}

float CAudioEffect::GetParameterValue(int index) {
  AudioEffectLockGuard lock(AudioEffectLock());
  if (index < 0 || index >= GetParameterCount()) return 0.0f;
  return m_parameters[static_cast<size_t>(index)]->value;
}

int CAudioEffect::GetParameterId(int index) {
  if (index < 0 || index >= GetParameterCount()) return -1;
  return m_parameters[static_cast<size_t>(index)]->GetIdentifier();
}

void CAudioEffect::SetParameterValueById(int identifier, float value, bool notify, bool clamp) {
  for (int i = 0; i < GetParameterCount(); ++i) {
    if (m_parameters[static_cast<size_t>(i)]->GetIdentifier() == identifier) {
      SetParameterValue(i, value, notify, clamp);
      return;
    }
  }
}

void CAudioEffect::SetParameterValue(int index, float value, bool notify, bool clamp) {
  AudioEffectLockGuard lock(AudioEffectLock());
  if (m_parameters.empty()) return;
  if (index >= 0 && index < GetParameterCount()) {
    CAudioScalarParameter& parameter = *m_parameters[static_cast<size_t>(index)];
    // Compared before clamping: with a maximum of 10 and a current value of 10, asking for 12 with
    // clamp set stores 10 again and can still notify.
    if (value != parameter.value) {
      if (clamp) value = std::min(std::max(value, parameter.minimum), parameter.maximum);
      parameter.value = value;
      if (notify && (IsOn(true) || (parameter.GetFlags() & CAudioParameter::kNotifyWhenOff))) {
        OnParameterChanged(parameter.GetIdentifier());
      }
    }
  }
  // Also reached when the value was equal, so setting the same value again still drops
  // EFFECT_DEFAULT and marks the effect modified.
  ClearStateFlags(EFFECT_DEFAULT);
  SetModifiedFlag();
}

int CAudioEffect::SetParameterText(const char*, int) { return 0; }

int CAudioEffect::ResetParameters() {
  AudioEffectLockGuard lock(AudioEffectLock());
  for (auto& parameter : m_parameters) parameter->value = parameter->defaultValue;
  OnReset();
  // Here -1 stands for no single parameter; ApplyPreset uses it the same way after changing
  // several.
  if (IsOn(true)) OnParameterChanged(-1);
  SetStateFlags(EFFECT_WAS_RESETED);
  ClearStateFlags(kModified);
  return 0;
}

void CAudioEffect::OnReset() {}

// Maps the value's place in its range to a word: 2.5 in a range of 0 to 10 is a quarter, so
// 536870912. The value is clamped first because SetParameterValue can store one outside the range;
// an unknown identifier or an empty range gives 0.
uint32_t CAudioEffect::GetNormalizedParameterValue(int identifier) {
  float minimum = 0.0f;
  float maximum = 0.0f;
  if (!GetParameterRangeById(identifier, &minimum, &maximum, nullptr)) return 0;
  if (maximum <= minimum) return 0;
  const float value = std::min(std::max(GetParameterValueById(identifier), minimum), maximum);
  const float scaled = (value - minimum) / (maximum - minimum) * static_cast<float>(kNormalScale);
  return static_cast<uint32_t>(std::lround(scaled));
}

float CAudioEffect::SetNormalizedParameterValue(int identifier, uint32_t value) {
  float minimum = 0.0f;
  float maximum = 0.0f;
  if (!GetParameterRangeById(identifier, &minimum, &maximum, nullptr)) return 0.0f;
  // Words above 2^31 count as the maximum. With a range of -10 to 10, 0x40000000 is half the
  // scale: 20 * 0.5 - 10 = 0.
  value = std::min<uint32_t>(value, 0x80000000u);
  const auto x = static_cast<float>((maximum - minimum) * static_cast<double>(value) / kNormalScale + minimum);
  // The identifier stands for the index: every effect numbers its
  // parameters 0, 1, 2, … in declaration order.
  SetParameterValue(identifier, x, true, false);
  return x;
}

// Answers with a pointer into m_stateBlob, which the next GetState call rewrites, so the words
// must be used or copied before then.
const int32_t* CAudioEffect::GetState(int* outWords) {
  AudioEffectLockGuard lock(AudioEffectLock());
  if (!outWords) return nullptr;
  const int n = GetParameterCount();
  int extraBytes = 0;
  const uint8_t* extra = GetExtraState(&extraBytes);
  if (!extra) extraBytes = 0;
  // Extra bytes add one count word and are rounded up to full words: 3 parameters and 5 extra
  // bytes give 5 + 6 + 1 + 2 = 14 words.
  const int total = kHeaderWords + 2 * n + (extraBytes > 0 ? 1 + (extraBytes + 3) / 4 : 0);
  m_stateBlob.assign(static_cast<size_t>(total), 0);
  m_stateBlob[0] = total;
  m_stateBlob[1] = GetEffectId();
  m_stateBlob[2] = m_modeBits;
  m_stateBlob[3] = n;
  m_stateBlob[4] = 2 * n;
  for (int i = 0; i < n; ++i) {
    m_stateBlob[static_cast<size_t>(kHeaderWords + 2 * i)] = i;
    m_stateBlob[static_cast<size_t>(kHeaderWords + 2 * i + 1)] =
        static_cast<int32_t>(GetNormalizedParameterValue(i));
  }
  if (extraBytes > 0) {
    const size_t at = static_cast<size_t>(kHeaderWords + 2 * n);
    m_stateBlob[at] = extraBytes;
    std::memcpy(&m_stateBlob[at + 1], extra, static_cast<size_t>(extraBytes));
  }
  *outWords = total;
  return m_stateBlob.data();
}

// The length comes from words[0] alone, so the caller's array must really hold that many words.
int CAudioEffect::SetState(const int32_t* words) {
  AudioEffectLockGuard lock(AudioEffectLock());
  if (!words) return kEffectBadArgument;
  const int total = words[0];
  if (total < kHeaderWords) return kEffectFailed;
  const int n = GetParameterCount();
  int next = kHeaderWords;
  // Pairs are applied only when the effect id and the count agree and the pair block fits. The sum
  // is made in 64 bits so that a huge words[4] cannot wrap.
  if (words[3] == n && words[1] == GetEffectId() && total >= int64_t{words[4]} + kHeaderWords) {
    SetModeBits(static_cast<uint16_t>(words[2]), true);
    const int pairWords = words[4];
    for (int k = 0; k < n; ++k) {
      if (next + 2 > total || 2 * k + 2 > pairWords) return kEffectFailed;
      // Each pair must carry its own index, in the order GetState wrote them.
      if (words[next] != k) return kEffectFailed;
      SetNormalizedParameterValue(k, static_cast<uint32_t>(words[next + 1]));
      next += 2;
    }
  }
  if (next < total && words[next] != 0) {
    const int count = words[next];
    // The extra bytes must lie inside the blob the caller gave.
    if (count < 0 || (int64_t{count} + 3) / 4 > total - next - 1) return kEffectFailed;
    return SetExtraState(reinterpret_cast<const uint8_t*>(words + next + 1), count);
  }
  return 0;
}

// By default there is no extra state, so GetState writes no count word after the pairs.
const uint8_t* CAudioEffect::GetExtraState(int* outBytes) {
  if (outBytes) *outBytes = 0;
  return nullptr;
}

int CAudioEffect::SetExtraState(const uint8_t* bytes, int) { return bytes ? 0 : kEffectBadArgument; }
