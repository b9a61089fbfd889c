/*
 * Maps effect identifiers to maker functions behind one mutex, and builds single effects and whole
 * chains from them. Creation looks the maker up, runs it, sets the sample rate and applies a
 * starting preset. The remaining functions answer questions about an identifier from constants and
 * need no registration.
 */
#include "audio/effects/AudioEffectFactory.h"

#include <map>
#include <mutex>

#include "audio/effects/CAudioEffChain.h"
#include "audio/effects/CAudioEffect.h"

namespace {

class Makers {
 public:
  static Makers& Instance() {
    static Makers makers;
    return makers;
  }
  void Set(int identifier, AudioEffectMaker maker) {
    std::lock_guard hold(m_lock);
    if (maker) {
      m_makers[identifier] = maker;
    } else {
      m_makers.erase(identifier);
    }
  }
  AudioEffectMaker Find(int identifier) {
    std::lock_guard hold(m_lock);
    // Only the function pointer leaves the lock; the maker runs after it is freed, so a maker may
    // use the factory itself.
    const auto found = m_makers.find(identifier);
    return found == m_makers.end() ? nullptr : found->second;
  }

 private:
  std::mutex m_lock;
  std::map<int, AudioEffectMaker> m_makers;
};

struct Range {
  int first, last, value;
};

}  // namespace

void RegisterAudioEffectType(int identifier, AudioEffectMaker maker) { Makers::Instance().Set(identifier, maker); }

bool CanCreateAudioEffect(int identifier) { return Makers::Instance().Find(identifier) != nullptr; }

CAudioEffect* CreateAudioEffect(int identifier, const AudioPlayParams* format, int) {
  const AudioEffectMaker maker = Makers::Instance().Find(identifier);
  CAudioEffect* effect = maker ? maker() : nullptr;
  if (!effect) return nullptr;
  if (format && format->sampleRate > 0) effect->SetFormatValue(1, format->sampleRate);
  const int preset = effect->GetPreset(0) ? 0 : (effect->GetPreset(1) ? 1 : -1);
  if (preset >= 0) {
    effect->ApplyPreset(preset);
    // Called to clear the flag: applying the starting preset must not make a new effect count as
    // modified.
    effect->IsModified(true, true);
  }
  return effect;
}

CAudioEffChain* CreateChainFromIds(const int* identifiers, int count, const AudioPlayParams* format) {
  if (!identifiers || count <= 0) return nullptr;
  CAudioEffect* made = CreateAudioEffect(CAudioEffect::kChainId, format);
  if (!made) return nullptr;
  // The cast relies on the maker registered for kChainId returning a CAudioEffChain.
  auto* chain = static_cast<CAudioEffChain*>(made);
  for (int i = 0; i < count; ++i) {
    if (identifiers[i] == 0) continue;
    if (CAudioEffect* effect = CreateAudioEffect(identifiers[i], format)) chain->AddEffect(effect);
  }
  return chain;
}

bool MatchesSelector(int identifier, int selector) {
  static constexpr Range kGroups[] = {
      {22, 58, 20},    {22, 38, 21},    {40, 58, 40},    {60, 78, 60},    {81, 98, 80},    {101, 118, 100},
      {120, 138, 120}, {140, 169, 140}, {171, 188, 170}, {212, 219, 211}, {222, 229, 221},
  };
  if (selector == 0) return true;
  if (selector == 4) return false;
  // A selector that is a group value is tested against its range alone: 30 belongs to 21 (22 to
  // 38) and to 20 (22 to 58), while 80 does not belong to 80 (81 to 98). Any other selector, such
  // as 35, matches just itself.
  for (const Range& group : kGroups) {
    if (group.value == selector) return identifier >= group.first && identifier <= group.last;
  }
  return identifier == selector;
}

const char* AudioEffectTypeName(int identifier) {
  switch (identifier) {
    case 0:
      return "Audio Effect";
    case 1:
      return "Audio Effect Chain";
    case 3:
      return "no effect";
    case 15:
      return "short to float converter";
    case 17:
      return "mono to stereo converter";
    case 101:
      return "Graph EQ";
    case 141:
    case 148:
      return "tempo-pitch";
    case 150:
      return "Tempo-Pitch/Resample effect";
    default:
      return "unknown Effect ID";
  }
}

int AudioEffectLoadClass(int identifier) {
  static constexpr Range kClasses[] = {
      {22, 38, 5},   {41, 58, 5},   {237, 237, 5},   {400, 400, 5},   {61, 78, 3},   {81, 98, 3},
      {101, 118, 3}, {121, 138, 3}, {171, 188, 3},   {210, 210, 4},   {203, 203, 10}, {353, 353, 10},
      {363, 363, 10}, {239, 239, 15},
  };
  // The ranges do not overlap, so their order is free. They differ from the selector groups: 60
  // lies in group 60 but has load class 0.
  for (const Range& range : kClasses) {
    if (identifier >= range.first && identifier <= range.last) return range.value;
  }
  return 0;
}
