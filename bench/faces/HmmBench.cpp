// One 66 x 86 face crop scored by Viterbi against the 50 person models of a
// gallery, as "who is this?" asks, beside the same Viterbi in numpy,
// vectorised over the models and the states (the peer, started once per
// round for kRepeat crops, so its interpreter start weighs little). Both
// sides score the crop's feature sequence against models read from the same
// gallery text. Goal: at most 0.2 (five times the vectorised reference).

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <locale>
#include <sstream>
#include <string>

#include "bench/support/Comparison.h"
#include "bench/support/PeerProgram.h"
#include "bench/support/ScratchFolder.h"
#include "libs/hmm_mirvo/FaceRecognition.h"
#include "libs/hmm_mirvo/HmmLog.h"
#include "tests/libs/hmm_mirvo/HmmFixtures.h"

namespace {

namespace fs = std::filesystem;

constexpr int kPersons = 50;
constexpr int kRepeat = 10;

struct Gallery {
  lumira::bench::ScratchFolder folder{"hmm-bench"};
  std::string galleryFile = (folder / "gallery.txt").string();
  std::string observationFile = (folder / "crop.obs").string();
  hmm_mirvo::FaceRecognition recogniser;
  hmm_mirvo::ObsSeqPtr crop;

  Gallery() {
    hmm_mirvo::setLogSink([](hmm_mirvo::LogLevel, const std::string&) {});
    // Person models from one face each, trained briefly: the scoring cost
    // does not depend on how well a model fits.
    hmm_mirvo::FaceRecognition trainer;
    trainer.setConfig(hmm_mirvo::EHC_FAST);
    trainer.trainer().parameters().genericIterations = 2;
    trainer.trainer().parameters().personIterations = 1;
    for (int person = 0; person < kPersons; ++person) {
      trainer.addFace(hmm_test::SyntheticFace(person, person).get(), std::to_string(person));
    }
    if (!trainer.train()) std::abort();
    std::ostringstream text;
    if (!trainer.save(text)) std::abort();
    std::ofstream(galleryFile) << text.str();
    // Ours reads the same text the peer reads.
    std::istringstream in(text.str());
    if (!recogniser.load(in)) std::abort();

    auto face = hmm_mirvo::FaceRecognition::preprocess(*hmm_test::SyntheticFace(1, 77));
    crop = recogniser.features().create(face.get());
    std::ofstream obs(observationFile);
    obs.imbue(std::locale::classic());
    obs << std::setprecision(9);
    obs << crop->len << " " << crop->vecsize << "\n";
    for (int32_t t = 0; t < crop->len; ++t) {
      for (int32_t d = 0; d < crop->vecsize; ++d) obs << crop->frame(t)[d] << " ";
      obs << "\n";
    }
  }
};

Gallery& Data() {
  static Gallery gallery;
  return gallery;
}

void ScoreOurs() {
  Gallery& g = Data();
  for (int i = 0; i < kRepeat; ++i) {
    const auto result = g.recogniser.recognize(*g.crop, "bench");
    benchmark::DoNotOptimize(result.confidence);
  }
}

bool ScorePeer() {
  Gallery& g = Data();
  return lumira::bench::RunPeer(
      {HMM_BENCH_PYTHON, HMM_BENCH_REFERENCE, "bench", g.galleryFile, g.observationFile, std::to_string(kRepeat)});
}

LUMIRA_COMPARISON([] {
  lumira::bench::Comparison c("hmm_mirvo recognise one 66x86 crop against 50 person models (x10)",
                              "numpy Viterbi, vectorised", "<= 0.2");
  c.ours.prepare = [] { Data(); };
  c.ours.run = ScoreOurs;
  c.theirs.run = [] {
    if (!ScorePeer()) std::abort();
  };
  c.note = "peer time includes its interpreter start";
  if (!ScorePeer()) c.skipped = "python3 with numpy is not available";
  return c;
});

void BM_RecogniseAgainstFiftyPersons(benchmark::State& state) {
  Gallery& g = Data();
  for (auto _ : state) {
    const auto result = g.recogniser.recognize(*g.crop, "bench");
    benchmark::DoNotOptimize(result.confidence);
  }
}
BENCHMARK(BM_RecogniseAgainstFiftyPersons)->Unit(benchmark::kMillisecond);

}  // namespace
