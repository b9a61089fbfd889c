// Model texts and gallery texts come from the host's stored databases: any
// bytes may be refused, none may crash the readers, make them allocate
// beyond what the text can hold, or end the process. The models a reader
// accepts are written and scored once, as a loaded gallery would be.

#include <cstddef>
#include <cstdint>
#include <new>
#include <sstream>
#include <string>

#include "libs/hmm_mirvo/FaceRecognition.h"
#include "libs/hmm_mirvo/HMM.h"
#include "libs/hmm_mirvo/HMMScoring.h"
#include "libs/hmm_mirvo/HmmException.h"
#include "libs/hmm_mirvo/HmmLog.h"

namespace {

void Quiet(hmm_mirvo::LogLevel, const std::string&) {}

void ScoreOnce(hmm_mirvo::HMM& model) {
  auto seq = hmm_mirvo::createObsSeq(3, model.vecsize);
  if (!seq) return;
  try {
    hmm_mirvo::viterbiScore(model, *seq);
    hmm_mirvo::forwardScore(model, *seq);
  } catch (const hmm_mirvo::HmmException&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  hmm_mirvo::setLogSink(Quiet);
  const std::string text(reinterpret_cast<const char*>(data), size);
  try {
    std::istringstream in(text);
    if (auto model = hmm_mirvo::readHMM(in)) {
      std::ostringstream out;
      hmm_mirvo::writeHMM(out, *model);
      ScoreOnce(*model);
    }
    hmm_mirvo::FaceRecognition recogniser;
    std::istringstream gallery(text);
    if (recogniser.load(gallery)) {
      std::ostringstream out;
      recogniser.save(out);
    }
    for (auto& entry : recogniser.gallery().entries()) ScoreOnce(*entry.model);
  } catch (const std::bad_alloc&) {
    __builtin_trap();  // every count is bounded before it is allocated
  }
  return 0;
}
