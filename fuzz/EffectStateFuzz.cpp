// Feeds arbitrary words, as a stored effect state, to a chain that rebuilds
// its members from it: every member blob must be checked against the words
// the caller has, so that no length read from the blob reads past its end.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "audio/effects/AudioEffectFactory.h"
#include "audio/effects/CAudioEffChain.h"
#include "audio/effects/RegisterBuiltInAudioEffects.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool registered = (RegisterBuiltInAudioEffects(), true);
  (void)registered;
  const size_t count = std::min<size_t>(size / 4, 4096);
  if (count == 0) return 0;
  std::vector<int32_t> words(count);
  std::memcpy(words.data(), data, count * 4);
  // The caller knows how many words it holds; the blob's own count may only
  // say fewer.
  words[0] = static_cast<int32_t>(std::clamp<int64_t>(words[0], 0, static_cast<int64_t>(count)));
  if (count > 1) words[1] = CAudioEffect::kChainId;
  CAudioEffect* chain = CreateAudioEffect(CAudioEffect::kChainId, nullptr);
  chain->SetState(words.data());
  int out = 0;
  chain->GetState(&out);
  chain->Release();
  return 0;
}
