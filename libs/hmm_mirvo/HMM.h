#pragma once
// One continuous-density hidden Markov model per person: states with
// Gaussian mixtures of diagonal covariance, log-domain transitions, and the
// plain-text form in which models are stored in a gallery and in which the
// built-in prototype is written.
//
// Matrices are contiguous blocks of double: `trans` is N x N row-major (row
// = from-state); a density's `mean` and `var` are V x M, one row per
// dimension, one column per component, so that the scoring loops walk the
// dimensions of one component with a fixed stride.

#include <cstdint>
#include <istream>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace hmm_mirvo {

// A log probability at or below this value stands for probability 0.
constexpr double kLogZero = -1e10;

// Bounds a model text must keep before anything is allocated for it.
constexpr int32_t kMaxStates = 1024;
constexpr int32_t kMaxVecsize = 1024;
constexpr int32_t kMaxMixtures = 256;
constexpr std::size_t kMaxNameLength = 2047;

struct PDF {
  int32_t type = 0;  // 1 emitting, 0 non-emitting
  int32_t vecsize = 0;
  int32_t nmix = 0;
  std::vector<double> weight;     // V
  std::vector<double> mean;       // V x M
  std::vector<double> var;        // V x M
  std::vector<double> mixweight;  // M, natural logarithms
  std::vector<double> gconst;     // M
  // Training only: per component the sums of x (in `mean`), of x squared (in
  // `var`) and the frame counts (in `mixweight`).
  std::unique_ptr<PDF> accupdf;
  bool normalised = false;

  double& meanAt(int32_t d, int32_t m) { return mean[static_cast<std::size_t>(d) * nmix + m]; }
  double meanAt(int32_t d, int32_t m) const { return mean[static_cast<std::size_t>(d) * nmix + m]; }
  double& varAt(int32_t d, int32_t m) { return var[static_cast<std::size_t>(d) * nmix + m]; }
  double varAt(int32_t d, int32_t m) const { return var[static_cast<std::size_t>(d) * nmix + m]; }
};

// Storage of one training run, made and released by trainHMM.
struct HMMTrainingStorage {
  int32_t length = 0;                      // L, the longest selected sequence
  std::vector<int32_t> traceback;          // N x L (Viterbi mode)
  std::vector<double> alpha, beta, emis;   // N x L each (Baum-Welch mode)
  std::vector<double> transAccu;           // N x N
};

struct HMM {
  std::string name;
  int32_t numstates = 0;
  int32_t vecsize = 0;
  std::vector<double> trans;  // N x N, empty while unset
  std::vector<std::unique_ptr<PDF>> pdf;
  // Work storage of the scoring routines: a model is scored by one caller
  // at a time.
  std::vector<double> scratch1, scratch2;
  std::unique_ptr<HMMTrainingStorage> training;

  double& transAt(int32_t from, int32_t to) { return trans[static_cast<std::size_t>(from) * numstates + to]; }
  double transAt(int32_t from, int32_t to) const { return trans[static_cast<std::size_t>(from) * numstates + to]; }
};

using HMMPtr = std::unique_ptr<HMM>;

// Null when memory runs out or a size lies outside the bounds above.
HMMPtr createHMM(int32_t numstates, int32_t vecsize, const std::string& name);
std::unique_ptr<PDF> createPDF(int32_t vecsize, int32_t nmix, const std::string& name);
// A deep copy without training storage.
HMMPtr cloneHMM(const HMM& model);
void freeHMM(HMM* model);
void computeGconst(HMM& model);
void computeGconst(PDF& pdf);

// One model in text form, or null when the text is not a whole model (a
// state or component outside its range, a count beyond the bounds or beyond
// what the rest of the text can hold, a text that ends before the
// transition matrix). Numbers are read in the C locale.
HMMPtr readHMM(std::istream& in);
void writeHMM(std::ostream& out, const HMM& model);

}  // namespace hmm_mirvo
