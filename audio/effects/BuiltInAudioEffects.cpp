/*
 * Registers makers for the six built-in effect types and holds the block routine of the
 * short-to-float converter. RegisterBuiltInAudioEffects has to run before CreateChainFromIds is
 * used, because that function asks the factory for the chain itself first.
 */
#include "audio/effects/CAFXMonoStereoConverter.h"
#include "audio/effects/CAFXShortFloatConverter.h"
#include "audio/effects/CAudioEffChain.h"
#include "audio/effects/CGraphicEQ.h"
#include "audio/effects/CVolume.h"
#include "audio/effects/AudioEffectFactory.h"
#include "audio/effects/CNULLEffect.h"
#include "audio/effects/RegisterBuiltInAudioEffects.h"

int CAFXShortFloatConverter::ProduceBlock(void* data, int bytes, AudioBlockInfo* info, ChannelBufferList* channels) {
  // Must come before the base call, which does the block's work. Processing format 7 with output
  // format 6 meets the test; 7 with 7 does not.
  if (IsFloatFormat(m_processingFormat) && !IsFloatFormat(m_outputFormat)) SetFormatValue(11, m_outputFormat);
  return CAudioEffect::ProduceBlock(data, bytes, info, channels);
}

void RegisterBuiltInAudioEffects() {
  RegisterAudioEffectType(CAudioEffect::kChainId, []() -> CAudioEffect* { return new CAudioEffChain; });
  RegisterAudioEffectType(CAudioEffect::kNullId, []() -> CAudioEffect* { return new CNULLEffect; });
  RegisterAudioEffectType(CAudioEffect::kShortFloatId, []() -> CAudioEffect* { return new CAFXShortFloatConverter; });
  RegisterAudioEffectType(CAudioEffect::kMonoStereoId, []() -> CAudioEffect* { return new CAFXMonoStereoConverter; });
  RegisterAudioEffectType(CGraphicEQ::kEffectId, []() -> CAudioEffect* { return new CGraphicEQ; });
  RegisterAudioEffectType(CVolume::kEffectId, []() -> CAudioEffect* { return new CVolume; });
}
