// An effect's presets in memory: named value sets in the order the effect
// type added them, applied by index and matched against the current values.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "audio/effects/AudioEffectPreset.h"
#include "audio/effects/CAudioEffect.h"
#include "platform/base/CString.h"

namespace {

// Keeps presets in the list m_presets, created on the first insert, and compares or applies their
// values through the parameter methods. The adding methods end in InsertPreset, which builds the
// preset with CreatePreset. Lookups by index or by match walk the list with its own cursor, moved
// by GetFirst and GetNext. The methods that give the first and next name continue from that same
// cursor, so a lookup in between would shift them.
constexpr int kEqualizerId = 101;
constexpr UINT kEqualizerPresetNames = 40225;
constexpr size_t kNameChars = 64;

bool ValueMatches(float stored, float current, float tolerance) {
  const float magnitude = std::fabs(current);
  if (magnitude < tolerance) return std::fabs(stored - current) <= tolerance;
  // Larger values are compared by ratio: with a tolerance of 0.01 and a current 100, a stored 99.5
  // is off by 0.005 and matches. Values below the tolerance use the plain difference, since
  // dividing by something near zero would blow up the ratio.
  if (magnitude > tolerance) return std::fabs(1.0f - stored / current) <= tolerance;
  return true;
}

// The list's own lock held for a whole walk.
class PresetWalk {
 public:
  explicit PresetWalk(CMRList<AudioEffectPreset>* list) : m_list(list) {
    if (m_list) m_list->Lock();
  }
  ~PresetWalk() {
    if (m_list) m_list->Unlock();
  }
  PresetWalk(const PresetWalk&) = delete;
  PresetWalk& operator=(const PresetWalk&) = delete;

  // Counts from the first element and answers null for a missing list, a negative index or one
  // past the end. The list's cursor is moved by the walk.
  AudioEffectPreset* At(int index) {
    if (!m_list || index < 0) return nullptr;
    AudioEffectPreset* preset = m_list->GetFirst();
    for (int i = 0; preset && i < index; ++i) preset = m_list->GetNext();
    return preset;
  }

 private:
  CMRList<AudioEffectPreset>* m_list;
};

}  // namespace

int CAudioEffect::GetPresetCount() { return m_presets ? m_presets->GetCount() : 0; }

// The list lock ends with this expression, so the pointer holds good only while the preset stays
// in the list.
AudioEffectPreset* CAudioEffect::GetPreset(int index) { return PresetWalk(m_presets.get()).At(index); }

AudioEffectPreset* CAudioEffect::CreatePreset(const char* name, const float* values, const int* identifiers,
                                              int count) {
  auto* preset = new AudioEffectPreset;
  const char* text = name ? name : "";
  if (std::strlen(text) > kNameChars) {
    // Longer names are cut to 64 characters: one of 70 keeps its first 61 and gets three dots.
    std::snprintf(preset->name, sizeof preset->name, "%.61s...", text);
  } else {
    std::snprintf(preset->name, sizeof preset->name, "%s", text);
  }
  if (count > 0 && values && identifiers) {
    preset->values.assign(values, values + count);
    preset->identifiers.assign(identifiers, identifiers + count);
    preset->count = count;
  }
  return preset;
}

int CAudioEffect::InsertPreset(int position, const char* name, const float* values, const int* identifiers,
                               int count) {
  AudioEffectLockGuard lock(AudioEffectLock());
  if (!name) return kEffectNoName;
  if (!values || !identifiers || count <= 0) return kEffectNoValues;
  if (!m_presets) m_presets = std::make_unique<CMRList<AudioEffectPreset>>(true);
  AudioEffectPreset* preset = CreatePreset(name, values, identifiers, count);
  PresetWalk walk(m_presets.get());
  if (position < 0) {
    m_presets->AddTail(preset);
  } else if (!m_presets->GetFirst()) {
    m_presets->AddHead(preset);
  } else {
    // Steps towards the given position, or as far as the list goes: position 1 takes one step from
    // the first preset, and the new one goes in after the cursor.
    for (int i = 0; i < position && m_presets->GetNext(); ++i) {
    }
    m_presets->InsertAfterCursor(preset);
  }
  return 0;
}

int CAudioEffect::AddPreset(const char* name, const float* values, const int* identifiers, int count) {
  return InsertPreset(-1, name, values, identifiers, count);
}

// Uses 0 to count - 1 as the identifiers. A negative count makes an empty vector here and is then
// refused by InsertPreset.
int CAudioEffect::InsertPresetValues(int position, const char* name, const float* values, int count) {
  std::vector<int> identifiers(static_cast<size_t>(std::max(count, 0)));
  for (int i = 0; i < count; ++i) identifiers[static_cast<size_t>(i)] = i;
  return InsertPreset(position, name, values, identifiers.data(), count);
}

int CAudioEffect::AddPresetValues(const char* name, const float* values, int count) {
  return InsertPresetValues(-1, name, values, count);
}

void CAudioEffect::ClearPresets() {
  AudioEffectLockGuard lock(AudioEffectLock());
  if (!m_presets) return;
  // The list object itself stays, empty, for later inserts.
  PresetWalk walk(m_presets.get());
  while (AudioEffectPreset* preset = m_presets->GetFirst()) {
    m_presets->RemoveCurrent();
    delete preset;
  }
}

// The first preset in list order whose values all match the live parameters wins. Without a match
// the answer is null and outIndex becomes -1.
AudioEffectPreset* CAudioEffect::FindMatchingPreset(int* outIndex) {
  AudioEffectLockGuard lock(AudioEffectLock());
  PresetWalk walk(m_presets.get());
  int index = 0;
  for (AudioEffectPreset* preset = m_presets ? m_presets->GetFirst() : nullptr; preset;
       preset = m_presets->GetNext(), ++index) {
    bool matches = true;
    for (int i = 0; matches && i < preset->count; ++i) {
      matches = ValueMatches(preset->values[static_cast<size_t>(i)],
                             GetParameterValueById(preset->identifiers[static_cast<size_t>(i)]), m_presetTolerance);
    }
    if (matches) {
      if (outIndex) *outIndex = index;
      return preset;
    }
  }
  if (outIndex) *outIndex = -1;
  return nullptr;
}

int CAudioEffect::GetMatchingPresetIndex() {
  int index = -1;
  FindMatchingPreset(&index);
  return index;
}

const char* CAudioEffect::GetFirstPresetName() {
  AudioEffectPreset* preset = m_presets ? m_presets->GetFirst() : nullptr;
  return preset ? preset->name : "";
}

const char* CAudioEffect::GetNextPresetName() {
  AudioEffectPreset* preset = m_presets ? m_presets->GetNext() : nullptr;
  return preset ? preset->name : "";
}

const char* CAudioEffect::GetPresetName(int index) {
  AudioEffectPreset* preset = GetPreset(index);
  return preset ? preset->name : "";
}

const char* CAudioEffect::GetMatchingPresetName(int* outIndex) {
  return FindMatchingPresetName(GetParameterCount(), outIndex);
}

const char* CAudioEffect::FindMatchingPresetName(int, int* outIndex) {
  AudioEffectPreset* preset = FindMatchingPreset(outIndex);
  return preset ? preset->name : "";
}

// Writes into m_name and returns it, so each call overwrites the last answer. For the effect with
// kEqualizerId the name is a string resource, index 3 being 40225 + 3 = 40228; a failed load or
// the text "Reserved" falls back to the stored name.
const char* CAudioEffect::GetPresetDisplayName(int index, const char* storedName) {
  CString text;
  if (GetEffectId() == kEqualizerId && index >= 0 && text.LoadString(kEqualizerPresetNames + static_cast<UINT>(index)) &&
      text != "Reserved") {
    // A resource name of 64 characters or more keeps 60 and gets three dots, 63 in all, one less
    // than the cut in CreatePreset.
    if (static_cast<size_t>(text.GetLength()) >= kNameChars) {
      std::snprintf(m_name, sizeof m_name, "%.60s...", text.GetString());
    } else {
      std::snprintf(m_name, sizeof m_name, "%s", text.GetString());
    }
  } else {
    std::snprintf(m_name, sizeof m_name, "%s", storedName ? storedName : "");
  }
  return m_name;
}

const char* CAudioEffect::GetFirstPresetDisplayName() {
  m_presetNameCounter = 0;
  AudioEffectPreset* preset = m_presets ? m_presets->GetFirst() : nullptr;
  return preset ? GetPresetDisplayName(0, preset->name) : "";
}

const char* CAudioEffect::GetNextPresetDisplayName() {
  AudioEffectPreset* preset = m_presets ? m_presets->GetNext() : nullptr;
  if (!preset) return "";
  // The counter follows the cursor: GetFirstPresetDisplayName sets it to 0, so the first call here
  // names index 1. At the end of the list it stays put.
  return GetPresetDisplayName(++m_presetNameCounter, preset->name);
}

const char* CAudioEffect::GetPresetDisplayNameAt(int index) {
  AudioEffectPreset* preset = GetPreset(index);
  return preset ? GetPresetDisplayName(index, preset->name) : "";
}

const char* CAudioEffect::GetMatchingPresetDisplayName(int* outIndex) {
  return FindMatchingPresetDisplayName(GetParameterCount(), outIndex);
}

const char* CAudioEffect::FindMatchingPresetDisplayName(int, int* outIndex) {
  int index = -1;
  AudioEffectPreset* preset = FindMatchingPreset(&index);
  if (outIndex) *outIndex = index;
  return preset ? GetPresetDisplayName(index, preset->name) : "";
}

void CAudioEffect::ApplyPreset(int index) {
  AudioEffectLockGuard lock(AudioEffectLock());
  AudioEffectPreset* preset = GetPreset(index);
  if (!preset || preset->count < 1) return;
  for (int i = 0; i < preset->count; ++i) {
    // Values are neither clamped nor announced one by one; the effect hears once, below, when all
    // of them are in place.
    SetParameterValueById(preset->identifiers[static_cast<size_t>(i)], preset->values[static_cast<size_t>(i)], false,
                          false);
  }
  OnParameterChanged(-1);
  // The flags must be set after the loop, because SetParameterValue clears EFFECT_DEFAULT and
  // calls SetModifiedFlag for each value. Preset 1 then counts as the default and preset 0 as a
  // reset.
  if (index == 1) SetStateFlags(EFFECT_DEFAULT);
  if (index == 0) {
    SetStateFlags(EFFECT_WAS_RESETED);
    ClearStateFlags(kModified);
  }
}
