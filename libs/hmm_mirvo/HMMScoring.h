#pragma once
// Scoring observation sequences against a model and re-estimating a model
// from sequences, all in the natural-log domain on double. A log value at or
// below kLogZero means probability 0; scores are reproducible bit for bit
// for the same model and sequence.
//
// Every routine refuses, by throwing HmmException, a model without an
// emitting state between its entry and exit states, a model without its
// transition matrix, a sequence without frames or of another vector size,
// and (for training) a model whose transition rows carry no probability or
// a variance floor that is not positive: such inputs would divide by zero
// or give scores that are not numbers.

#include <cstdint>
#include <vector>

#include "libs/hmm_mirvo/HMM.h"
#include "libs/hmm_mirvo/ObsSeq.h"

namespace hmm_mirvo {

double logadd(double a, double b);
// The log-likelihood of frame x in state `state` (log zero for a
// non-emitting state).
double emission(const HMM& model, int32_t state, const float* x);

double viterbiScore(HMM& model, const ObsSeq& seq);
double forwardScore(HMM& model, const ObsSeq& seq);
double backwardScore(HMM& model, const ObsSeq& seq);

enum class TrainingMode { Viterbi, BaumWelch };

struct TrainingOptions {
  TrainingMode mode = TrainingMode::Viterbi;
  bool uniformStart = false;
};

// Re-estimates the model in place from the sequences whose label matches
// the model's name (or either is empty); returns the number of passes run.
int trainHMM(HMM& model, const std::vector<const ObsSeq*>& sequences, int iterationLimit, float varianceFloor,
             float threshold, const TrainingOptions& options = {});

// Raises every variance of component 0 below the floor to it; returns how
// many were raised.
int applyVarianceFloor(HMM& model, float varianceFloor);

}  // namespace hmm_mirvo
