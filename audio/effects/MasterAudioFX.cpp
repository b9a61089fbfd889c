/*
 * Runs a chain of effects in place over blocks of float stereo, and answers commands that read or
 * change one effect of a chain. ProcessMasterFX starts the members that are not yet playing and
 * lets them work one after another on the same frames, so a member hears the result of those
 * before it. MasterFXCommand picks the chain, maps the code to an effect and a parameter, finds
 * the effect and leaves the rest to RunEffectCommand. The chain slot serves commands that name no
 * chain.
 */
#include "audio/effects/MasterAudioFX.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <mutex>

#include "audio/effects/AudioEffectFactory.h"
#include "audio/effects/CAudioEffChain.h"
#include "audio/effects/CGraphicEQ.h"

namespace {

constexpr int kFailed = -2;

// The process-wide chain slot, released at program exit.
class MasterChainSlot {
 public:
  ~MasterChainSlot() {
    if (m_chain) m_chain->Release();
  }
  // The slot keeps the reference and the caller gets none of its own. The lock makes two
  // simultaneous creating calls share one chain.
  CAudioEffChain* Get(bool create) {
    std::lock_guard<std::mutex> lock(m_lock);
    if (!m_chain && create) m_chain = new CAudioEffChain(0, CAudioEffect::kCanCalc | CAudioEffect::kHasCalcBlock);
    return m_chain;
  }

 private:
  std::mutex m_lock;
  CAudioEffChain* m_chain = nullptr;
};

MasterChainSlot& ChainSlot() {
  // Made after the effect lock, so released before it.
  AudioEffectLock();
  static MasterChainSlot slot;
  return slot;
}

// Code → effect identifier and parameter identifier; −1 leaves the
// caller's value.
void MapCode(int code, int& effectId, float& parameter) {
  struct Mapping {
    int code;
    int effect;
    int parameter;
  };
  static constexpr Mapping kCodes[] = {{0, 171, -1}, {2, 239, -1}, {3, 239, 2},   {4, CGraphicEQ::kEffectId, -1},
                                       {15, 24, -1}, {18, 41, -1}, {21, 237, -1}, {22, 237, 11},
                                       {23, 400, -1}};
  // Band codes 5 … 14 become parameters 0 … 9, so code 7 is parameter 2. A code found neither here
  // nor in the table, such as the default −1, leaves both values as the caller gave them.
  if (code >= MasterFXCommandRecord::kFirstBandCode && code < MasterFXCommandRecord::kFirstBandCode + 10) {
    effectId = CGraphicEQ::kEffectId;
    parameter = static_cast<float>(code - MasterFXCommandRecord::kFirstBandCode);
    return;
  }
  for (const Mapping& m : kCodes) {
    if (m.code != code) continue;
    effectId = m.effect;
    if (m.parameter >= 0) parameter = static_cast<float>(m.parameter);
    return;
  }
}

// A null or empty text counts as failure; a long one is cut to 259 bytes plus the terminator.
int CopyText(const char* text, MasterFXCommandRecord& answer) {
  if (!text || !*text) return kFailed;
  std::snprintf(answer.text, sizeof answer.text, "%s", text);
  return 0;
}

// The range query doubles as the test that the effect has the parameter, so it comes before a read
// or a set. `value` serves as a parameter value or, cut to an integer, as a preset index. Record
// and answer may be the same object, because the inputs used here are not among the fields
// written.
int RunEffectCommand(CAudioEffect& effect, const MasterFXCommandRecord& record, MasterFXCommandRecord& answer) {
  const int parameter = static_cast<int>(record.parameter);
  const int index = static_cast<int>(record.value);
  float minimum = 0.0f;
  float maximum = 0.0f;
  float defaultValue = 0.0f;
  switch (record.command) {
    case MasterFXCommandRecord::kGetValue:
      if (!effect.GetParameterRangeById(parameter, &minimum, &maximum, &defaultValue)) return kFailed;
      answer.answer = effect.GetParameterValueById(parameter);
      return 0;
    case MasterFXCommandRecord::kGetRange:
      if (!effect.GetParameterRangeById(parameter, &minimum, &maximum, &defaultValue)) return kFailed;
      answer.answer = minimum;
      answer.answer2 = maximum;
      answer.answer3 = defaultValue;
      return 0;
    case MasterFXCommandRecord::kSetValue:
      if (!effect.GetParameterRangeById(parameter, &minimum, &maximum, &defaultValue)) return kFailed;
      effect.SetParameterValueById(parameter, record.value, true, false);
      return 0;
    case MasterFXCommandRecord::kGetPresetCount:
      answer.answer = static_cast<float>(effect.GetPresetCount());
      return 0;
    case MasterFXCommandRecord::kGetPresetName:
      return CopyText(effect.GetPresetName(index), answer);
    case MasterFXCommandRecord::kGetPresetDisplayName:
      return CopyText(effect.GetPresetDisplayNameAt(index), answer);
    case MasterFXCommandRecord::kGetMatchingPreset: {
      const int matching = effect.GetMatchingPresetIndex();
      if (matching < 0) return kFailed;
      answer.answer = static_cast<float>(matching);
      return 0;
    }
    case MasterFXCommandRecord::kApplyPreset:
      effect.ApplyPreset(index);
      return 0;
    case MasterFXCommandRecord::kSwitch: {
      // The answer is the state before the switch: value 1 on an effect that is off answers 0 and
      // turns it on. When the state already matches, SetOn is not called.
      const float on = effect.IsOn(false) ? 1.0f : 0.0f;
      answer.answer = on;
      if (std::fabs(record.value - on) >= 0.000001f) effect.SetOn(record.value != 0.0f, true, false);
      return 0;
    }
    case MasterFXCommandRecord::kIsOn:
      answer.answer = effect.IsOn(false) ? 1.0f : 0.0f;
      return 0;
    default:
      return kFailed;
  }
}

// The chain's own members in order, gathered before any is called so that
// their calls cannot move the chain's cursor; the caller holds its
// LockEffects. A fixed room, as the mix calls this for every block and
// allocates nothing there; the master chain is made with twelve places.
struct DirectMembers {
  // Members beyond this number are not gathered, so it must stay above the places a chain is made
  // with.
  static constexpr size_t kRoom = 32;
  explicit DirectMembers(CAudioEffChain& chain) {
    for (CAudioEffect* m = chain.FindEffect(CAudioEffChain::kDirectMembers, 0); m && count < kRoom;
         m = chain.FindNextEffect(CAudioEffChain::kDirectMembers, 0))
      members[count++] = m;
  }
  CAudioEffect* const* begin() const { return members.data(); }
  CAudioEffect* const* end() const { return members.data() + count; }
  std::array<CAudioEffect*, kRoom> members{};
  size_t count = 0;
};

}  // namespace

int GetDefaultSampleRate() { return 44100; }

std::string EscapeAmpersands(std::string_view text, bool all) {
  std::string escaped;
  escaped.reserve(text.size() + 8);
  for (size_t i = 0; i < text.size(); ++i) {
    escaped += text[i];
    if (text[i] != '&') continue;
    // With `all` clear, pairs are taken from the left: "a&&&b" keeps its first pair and doubles
    // the third sign, giving "a&&&&b".
    if (!all && i + 1 < text.size() && text[i + 1] == '&') {
      escaped += '&';
      ++i;
      continue;
    }
    escaped += '&';
  }
  return escaped;
}

AudioPlayParams MasterPlayParams() {
  AudioPlayParams params;
  params.flags = kPlayFifoLatency;
  params.preferredBlockBytes = -1;
  params.minimumBlockBytes = -1;
  params.sampleRate = GetDefaultSampleRate();
  params.reserved = 0;
  return params;
}

void InitMasterAudioFXChain(CAudioEffChain** chainRef) {
  if (!chainRef) return;
  // The old reference goes before the new chain exists, so nothing else may use the variable
  // meanwhile.
  if (*chainRef) (*chainRef)->Release();
  static constexpr int kIds[12] = {CGraphicEQ::kEffectId, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  const AudioPlayParams format = MasterPlayParams();
  *chainRef = CreateChainFromIds(kIds, 12, &format);
}

bool StartMasterFX(CAudioEffChain* chain) {
  if (!chain) return false;
  AudioEffectsWalk walk(*chain);
  bool started = false;
  for (CAudioEffect* member : DirectMembers(*chain)) {
    if (member->TestStateFlags(CAudioEffect::EFFECT_GLOBAL_PLAYING)) member->GlobalPlayStop();
    AudioPlayParams params = MasterPlayParams();
    // The call stands left of the || so that it still runs for later members once one has started.
    // One success is enough for true.
    started = member->GlobalPlayStart(&params) == 0 || started;
  }
  return started;
}

bool IsMasterFXPlaying(CAudioEffChain* chain) {
  if (!chain) return false;
  AudioEffectsWalk walk(*chain);
  // The first direct member stands for the whole chain; a chain without one counts as not playing.
  CAudioEffect* first = chain->FindEffect(CAudioEffChain::kDirectMembers, 0);
  return first && first->TestStateFlags(CAudioEffect::EFFECT_GLOBAL_PLAYING);
}

void ProcessMasterFX(CAudioEffChain* chain, float* firstFrame, int frames) {
  if (!chain || !firstFrame || frames <= 0) return;
  // This restart of all members depends on the first one alone. Others that are not playing are
  // started singly in the loop below.
  if (!IsMasterFXPlaying(chain)) {
    StartMasterFX(chain);
    chain->ApplyPendingUpdate();
  }
  AudioEffectsWalk walk(*chain);
  for (CAudioEffect* member : DirectMembers(*chain)) {
    int started = 0;
    if (!member->TestStateFlags(CAudioEffect::EFFECT_GLOBAL_PLAYING)) {
      AudioPlayParams params = MasterPlayParams();
      started = member->GlobalPlayStart(&params);
    }
    if (started == 0 && !member->TestStateFlags(CAudioEffect::EFFECT_LOCAL_PLAYING)) {
      // Both formats are set before the local start, which is skipped when the global start
      // failed.
      member->SetFormatValue(4, kFormatStereoFloat);
      member->SetFormatValue(5, kFormatStereoFloat);
      started = member->LocalPlayStart(0);
    }
    // A member that cannot start is tried again with the next block.
    if (started != 0) continue;
    // The on state follows CanProcess at each block; comparing first avoids a SetOn call, and its
    // notification, when nothing changed.
    const bool process = member->CanProcess(0);
    if (member->IsOn(false) != process) member->SetOn(process, true, false);
    // The frames given are the whole input: an empty source record lets the
    // member compute them in place without pulling more.
    AudioFillSource none;
    // A float stereo frame takes 2 × 4 = 8 bytes, so 512 frames are 4096 bytes.
    member->Process(firstFrame, frames * 8, -1, &none, nullptr);
  }
}

int MasterFXCommand(MasterFXCommandRecord* record, MasterFXCommandRecord* answerRecord) {
  if (!record) return kFailed;
  MasterFXCommandRecord& answer = answerRecord ? *answerRecord : *record;
  CAudioEffChain* chain = record->chain;
  if (!chain) {
    if (record->chainSlot != 0) return kFailed;
    chain = ChainSlot().Get(record->create != 0);
  }
  if (!chain) return kFailed;
  int effectId = record->effectId;
  float parameter = record->parameter;
  MapCode(record->code, effectId, parameter);
  // The mapped numbers go back into the record, so the caller can see which effect and parameter a
  // code led to.
  record->effectId = effectId;
  record->parameter = parameter;
  // The two chain commands work only with a negative effect identifier; with an effect named they
  // end in the default case of RunEffectCommand.
  if (effectId < 0) {
    if (record->command == MasterFXCommandRecord::kChainPlayStart) return chain->GlobalPlayStart(nullptr);
    if (record->command == MasterFXCommandRecord::kChainPlayStop) return chain->GlobalPlayStop();
    return kFailed;
  }
  // The walk lasts until the return, so it covers both the search and the command run on the
  // effect found.
  AudioEffectsWalk walk(*chain);
  CAudioEffect* effect = chain->FindEffect(effectId, 0);
  if (!effect) return kFailed;
  return RunEffectCommand(*effect, *record, answer);
}
