/*
 * Checks the Viterbi, forward and backward scores against a separate Python reference, and then
 * what training does to a model. Scores are natural logarithms, with kLogZero for an impossible
 * path. The reference gets model and frames as text files and prints name and value pairs. Scoring
 * also fills the tables of model.training when that storage is attached, which some tests use to
 * look at single frames and at the traceback.
 */
#include "libs/hmm_mirvo/HMMScoring.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <sstream>

#include "libs/hmm_mirvo/FeatureExtraction.h"
#include "libs/hmm_mirvo/HmmException.h"
#include "libs/hmm_mirvo/PrototypeModel.h"
#include "tests/libs/hmm_mirvo/HmmFixtures.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"

namespace {

using namespace hmm_mirvo;

// Needs at least one frame, because the vector size is taken from frames[0], and no frame may be
// longer than the first. An empty sequence has to come from createObsSeq directly.
ObsSeqPtr Sequence(const std::vector<std::vector<float>>& frames) {
  auto seq = createObsSeq(static_cast<int32_t>(frames.size()), static_cast<int32_t>(frames[0].size()));
  for (std::size_t t = 0; t < frames.size(); ++t) std::copy(frames[t].begin(), frames[t].end(), seq->frame(t));
  return seq;
}

std::string ModelText(const HMM& model) {
  std::ostringstream out;
  writeHMM(out, model);
  return out.str();
}

// Reads name and value pairs until the name matches. A value that does not parse ends the loop as
// well, and the test then fails with the whole output in its message.
double ReferenceValue(const std::string& output, const std::string& name) {
  std::istringstream in(output);
  std::string key;
  double value = 0;
  while (in >> key >> value) {
    if (key == name) return value;
  }
  ADD_FAILURE() << "no " << name << " in " << output;
  return 0;
}

// The reference's output for the model and the sequence.
std::string Reference(const HMM& model, const ObsSeq& seq) {
  // The directory object has to live until the program has run, since both files lie in it.
  lumira::test::TempDir dir;
  // The model reaches the reference through writeHMM's text, so its parameters must survive that
  // text for the two results to agree closely.
  const std::string modelFile = dir.write("model.hmm", ModelText(model));
  std::ostringstream frames;
  // Nine significant digits bring a float back exactly.
  frames.precision(9);
  frames << seq.len << " " << seq.vecsize << "\n";
  for (int32_t t = 0; t < seq.len; ++t) {
    for (int32_t d = 0; d < seq.vecsize; ++d) frames << seq.frame(t)[d] << " ";
    frames << "\n";
  }
  const std::string obsFile = dir.write("frames.obs", frames.str());
  int exitCode = -1;
  const std::string output = lumira::test::RunProgram({HMM_REF_PYTHON, HMM_REF_SCRIPT, "score", modelFile, obsFile},
                                                      &exitCode, true);
  EXPECT_EQ(exitCode, 0) << output;
  return output;
}

TEST(HMMScoringTest, ScoresEqualTheNumpyReference) {
  auto model = hmm_test::LeftRightModel(2, 3);
  const auto seq = Sequence({{0.75f, 1.25f, 1.0f}, {1.5f, 0.5f, 1.25f}, {2.5f, 1.75f, 2.0f}, {1.75f, 2.25f, 3.0f}});
  const std::string output = Reference(*model, *seq);

  const double viterbi = viterbiScore(*model, *seq);
  const double forward = forwardScore(*model, *seq);
  const double backward = backwardScore(*model, *seq);
  EXPECT_NEAR(viterbi, ReferenceValue(output, "viterbi"), 1e-9);
  EXPECT_NEAR(forward, ReferenceValue(output, "forward"), 1e-9);
  EXPECT_NEAR(backward, ReferenceValue(output, "backward"), 1e-9);
  // The best path is one of the paths that the forward score sums, so it can never score higher.
  EXPECT_LE(viterbi, forward);
  EXPECT_NEAR(forward, backward, 1e-9);
  EXPECT_EQ(viterbiScore(*model, *seq), viterbi);  // repeatable bit for bit
}

TEST(HMMScoringTest, FaceScoredByThePrototypeEqualsTheNumpyReference) {
  // The prototype's many zero transitions and tied states exercise every
  // way the best predecessor is found.
  std::istringstream text(kPrototypeModelText);
  auto model = readHMM(text);
  ASSERT_TRUE(model);
  FeatureExtraction features;
  auto face = hmm_test::SyntheticFace(2, 3);
  const auto seq = features.create(face.get());
  ASSERT_TRUE(seq);
  const std::string output = Reference(*model, *seq);
  const double viterbi = viterbiScore(*model, *seq);
  EXPECT_GT(viterbi, kLogZero);
  // The tolerance grows with the score, because rounding does too: for a score of -50000 it is
  // 5e-8.
  EXPECT_NEAR(viterbi, ReferenceValue(output, "viterbi"), 1e-12 * std::fabs(viterbi));
  EXPECT_NEAR(forwardScore(*model, *seq), ReferenceValue(output, "forward"), 1e-12 * std::fabs(viterbi));
}

TEST(HMMScoringTest, ForwardTimesBackwardGivesTheTotalAtEveryFrame) {
  auto model = hmm_test::LeftRightModel(3, 2);
  const auto seq = Sequence({{1, 1.5f}, {1.25f, 0.75f}, {2, 2.5f}, {2.75f, 2}, {3, 3.25f}, {3.5f, 2.5f}});
  // With storage attached, forwardScore fills alpha and backwardScore fills beta, so both have to
  // run before the loop below reads them.
  model->training = std::make_unique<HMMTrainingStorage>();
  HMMTrainingStorage& st = *model->training;
  st.length = seq->len;
  // One row of seq->len values per state: state 2 at frame 3 of these 6 frames is element 2 * 6 +
  // 3 = 15. Starting at log zero makes entries that are not written count as impossible.
  st.alpha.assign(static_cast<std::size_t>(model->numstates) * seq->len, kLogZero);
  st.beta = st.alpha;
  const double forward = forwardScore(*model, *seq);
  const double backward = backwardScore(*model, *seq);
  EXPECT_NEAR(forward, backward, 1e-9);
  for (int32_t t = 0; t < seq->len; ++t) {
    double total = kLogZero;
    // States 0 and numstates - 1 are entry and exit and emit nothing, so only the states between
    // them can hold a frame.
    for (int32_t k = 1; k <= model->numstates - 2; ++k) {
      total = logadd(total, st.alpha[k * st.length + t] + st.beta[k * st.length + t]);
    }
    EXPECT_NEAR(total, forward, 1e-9) << "frame " << t;
  }
}

TEST(HMMScoringTest, ReEstimationRaisesTheLikelihood) {
  const auto a = Sequence({{1.25f, 0.75f}, {1.5f, 1.25f}, {2.75f, 2.25f}, {2.5f, 2.75f}, {3.25f, 3.5f}});
  const auto b = Sequence({{0.75f, 1.5f}, {2.25f, 2.5f}, {2.5f, 2.25f}, {3.5f, 3.25f}, {3.75f, 2.75f}});
  const std::vector<const ObsSeq*> sequences{a.get(), b.get()};
  for (const TrainingMode mode : {TrainingMode::Viterbi, TrainingMode::BaumWelch}) {
    SCOPED_TRACE(mode == TrainingMode::Viterbi ? "Viterbi" : "Baum-Welch");
    auto model = hmm_test::LeftRightModel(3, 2);
    const auto score = [&](HMM& m) {
      // Each mode is judged by the score it raises: the best path for Viterbi, the sum over paths
      // for Baum-Welch.
      return mode == TrainingMode::Viterbi ? viterbiScore(m, *a) + viterbiScore(m, *b)
                                           : forwardScore(m, *a) + forwardScore(m, *b);
    };
    const double before = score(*model);
    EXPECT_EQ(trainHMM(*model, sequences, 1, 1e-4f, 1e-4f, TrainingOptions{mode, false}), 1);
    EXPECT_GT(score(*model), before);
    // The working storage and the accumulators exist only during training.
    EXPECT_FALSE(model->training);
    EXPECT_FALSE(model->pdf[1]->accupdf);
  }
}

TEST(HMMScoringTest, TrainingEdgeCases) {
  {
    SCOPED_TRACE("the iteration limit bounds the passes");
    auto model = hmm_test::LeftRightModel(2, 1);
    const auto seq = Sequence({{1}, {1.5f}, {2}, {2.5f}});
    // The negative last argument is a stopping threshold that no pass can meet, so the limit of 5
    // alone ends the training.
    EXPECT_EQ(trainHMM(*model, {seq.get()}, 5, 1e-4f, -1.0f), 5);
  }
  {
    SCOPED_TRACE("identical frames give a variance at the floor");
    auto model = hmm_test::LeftRightModel(2, 1);
    const auto seq = Sequence({{1}, {1}, {2}, {2}});
    trainHMM(*model, {seq.get()}, 1, 1e-4f, 1e-4f);
    // State 1 takes the two frames of 1 and state 2 those of 2. Both variances come out as 0 and
    // are raised to the floor, which has float precision and so differs from the double 1e-4.
    EXPECT_EQ(model->pdf[1]->varAt(0, 0), static_cast<double>(1e-4f));
    EXPECT_EQ(model->pdf[2]->varAt(0, 0), static_cast<double>(1e-4f));
    EXPECT_TRUE(std::isfinite(viterbiScore(*model, *seq)));
  }
  {
    SCOPED_TRACE("a sequence too short for the states has no path and changes nothing");
    auto model = hmm_test::LeftRightModel(3, 1);
    // Three emitting states in a row need at least three frames.
    const auto seq = Sequence({{1}, {2}});
    EXPECT_LE(viterbiScore(*model, *seq), kLogZero);
    const std::string before = ModelText(*model);
    trainHMM(*model, {seq.get()}, 3, 1e-4f, 1e-4f);
    EXPECT_EQ(ModelText(*model), before);
  }
  {
    SCOPED_TRACE("only sequences of the model's label take part");
    auto model = hmm_test::LeftRightModel(2, 1);
    auto seq = Sequence({{1}, {2}});
    seq->label = "someone else";
    const std::string before = ModelText(*model);
    // 0 passes are reported, not 3, as no sequence is left to train on.
    EXPECT_EQ(trainHMM(*model, {seq.get()}, 3, 1e-4f, 1e-4f), 0);
    EXPECT_EQ(ModelText(*model), before);
  }
}

TEST(HMMScoringTest, TiesKeepTheHigherPredecessor) {
  // Two identical parallel states between entry and exit.
  auto model = createHMM(4, 1, "tie");
  for (int s = 0; s < 4; ++s) model->pdf.push_back(createPDF(1, s == 1 || s == 2 ? 1 : 0, "tie"));
  model->trans.assign(16, kLogZero);
  model->transAt(0, 1) = model->transAt(0, 2) = std::log(0.5);
  model->transAt(1, 3) = model->transAt(2, 3) = 0.0;
  // Needed after building the densities by hand, because scoring reads the constants computed
  // here.
  computeGconst(*model);
  const auto seq = Sequence({{0.5f}});
  model->training = std::make_unique<HMMTrainingStorage>();
  model->training->length = 1;
  model->training->traceback.assign(4, -1);
  viterbiScore(*model, *seq);
  // With one frame, element 3 belongs to the exit state. States 1 and 2 reach it with equal
  // scores, and the later one wins; a comparison that kept the first best would leave 1 here.
  EXPECT_EQ(model->training->traceback[3], 2);
}

TEST(HMMScoringTest, InputsThatWouldDivideByZeroAreRefused) {
  const auto seq = Sequence({{1}, {2}});
  const auto empty = createObsSeq(0, 1);
  const auto wide = Sequence({{1, 2}});
  struct Case {
    const char* what;
    std::function<void()> run;
  };
  auto good = hmm_test::LeftRightModel(2, 1);
  auto noStates = createHMM(0, 1, "none");
  auto stuck = hmm_test::LeftRightModel(2, 1);
  // State 1 loses every way out, including the one to itself, so its row has no probability to
  // normalise by.
  for (int32_t j = 0; j < stuck->numstates; ++j) stuck->transAt(1, j) = kLogZero;
  const Case cases[] = {
      {"a model of 0 states", [&] { viterbiScore(*noStates, *seq); }},
      {"a sequence of 0 frames", [&] { forwardScore(*good, *empty); }},
      {"a sequence of another vector size", [&] { backwardScore(*good, *wide); }},
      {"training a model whose transition row sums to 0", [&] { trainHMM(*stuck, {seq.get()}, 1, 1e-4f, 1e-4f); }},
      {"training with a variance floor of 0", [&] { trainHMM(*good, {seq.get()}, 1, 0.0f, 1e-4f); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_THROW(c.run(), HmmException);
  }
}

TEST(HMMScoringTest, LogAdd) {
  EXPECT_EQ(logadd(kLogZero, -3.0), -3.0);
  EXPECT_EQ(logadd(-3.0, kLogZero), -3.0);
  // exp(-999) is far below the precision of a double, so the smaller term vanishes and the result
  // is exactly the larger one.
  EXPECT_EQ(logadd(-1000.0, -1.0), -1.0);
  EXPECT_NEAR(logadd(std::log(0.25), std::log(0.5)), std::log(0.75), 1e-15);
}

}  // namespace
