#pragma once
// One observation sequence: the frames of one face, in time order.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace hmm_mirvo {

struct ObsSeq {
  int32_t len = 0;
  int32_t vecsize = 0;
  std::string label;
  std::vector<float> vec;  // len x vecsize

  float* frame(int32_t t) { return vec.data() + static_cast<std::size_t>(t) * vecsize; }
  const float* frame(int32_t t) const { return vec.data() + static_cast<std::size_t>(t) * vecsize; }
};

using ObsSeqPtr = std::unique_ptr<ObsSeq>;

// Null when memory runs out or a size is negative.
inline ObsSeqPtr createObsSeq(int32_t len, int32_t vecsize) {
  if (len < 0 || vecsize < 0) return nullptr;
  try {
    auto seq = std::make_unique<ObsSeq>();
    seq->len = len;
    seq->vecsize = vecsize;
    seq->vec.assign(static_cast<std::size_t>(len) * vecsize, 0.0f);
    return seq;
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

inline void freeObsSeq(ObsSeq* seq) { delete seq; }

}  // namespace hmm_mirvo
