#pragma once
// Effects and inputs the effect tests build chains from: a counting effect
// registered with the factory (so that copies of it can be made), an
// effect with a fixed latency, and a source that fills each pull with
// numbered 16-bit samples.

#include <atomic>
#include <cstdint>
#include <cstring>

#include "audio/effects/AudioEffectFactory.h"
#include "audio/effects/CAudioEffChain.h"
#include "audio/effects/CAudioEffect.h"
#include "audio/effects/RegisterBuiltInAudioEffects.h"

namespace effect_test {

constexpr int kCountingId = 240;
constexpr int kLatencyId = 241;

// Counts the blocks it computes, over all its copies, and how many of it
// live; one parameter gives edits something to change.
class CountingEffect : public CAudioEffect {
 public:
  static std::atomic<int>& Blocks() {
    static std::atomic<int> blocks{0};
    return blocks;
  }
  static std::atomic<int>& Alive() {
    static std::atomic<int> alive{0};
    return alive;
  }

  CountingEffect() : CAudioEffect(0, kCanCalc | kHasCalcBlock) {
    AddParameter(0, "Level", 0.0f, 10.0f, 1.0f, 0);
    ++Alive();
  }
  ~CountingEffect() override { --Alive(); }
  int GetEffectId() override { return kCountingId; }
  int CalcBlock(void*, int, ChannelBufferList*) override {
    ++Blocks();
    return 0;
  }
};

// Delays by 128 frames; 512 bytes of 16-bit stereo.
class LatencyEffect : public CAudioEffect {
 public:
  LatencyEffect() : CAudioEffect(0, kCanCalc | kHasCalcBlock) {}
  int GetEffectId() override { return kLatencyId; }
  int GetBaseLatency() override { return 128; }
};

inline void RegisterTestEffects() {
  RegisterBuiltInAudioEffects();
  RegisterAudioEffectType(kCountingId, []() -> CAudioEffect* { return new CountingEffect; });
  RegisterAudioEffectType(kLatencyId, []() -> CAudioEffect* { return new LatencyEffect; });
}

// Fills every pull with 16-bit samples numbered on from 0, and remembers
// how many bytes each pull asked for.
struct RampSource {
  int next = 0;
  int pulls = 0;
  int lastBytes = 0;

  static int Fill(AudioFillContext* context) {
    if (!context->source) return 0;
    auto* self = static_cast<RampSource*>(context->source->data);
    auto* samples = static_cast<int16_t*>(context->target);
    for (int i = 0; i < context->bytesWanted / 2; ++i) samples[i] = static_cast<int16_t>(self->next++);
    ++self->pulls;
    self->lastBytes = context->bytesWanted;
    return 1;
  }

  AudioFillSource AsSource() {
    AudioFillSource source;
    source.data = this;
    source.dataSize = sizeof *this;
    return source;
  }
};

// A new chain of formats `in` to `out` that reads `ramp` through `source`.
inline CAudioEffChain* MakePullChain(RampSource& ramp, AudioFillSource& source, int in, int out) {
  auto* chain = static_cast<CAudioEffChain*>(CreateAudioEffect(CAudioEffect::kChainId, nullptr));
  source = ramp.AsSource();
  chain->SetFillSource(&source, 0, &RampSource::Fill);
  chain->SetFormatValue(4, in);
  chain->SetFormatValue(5, out);
  return chain;
}

}  // namespace effect_test
