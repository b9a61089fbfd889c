/*
 * Scores observation sequences against a model and trains it, working in logarithms so that
 * products over many frames do not underflow. State 0 is the entry and state n-1 the exit; the
 * passes look for emitting states between them. viterbi, forward and backward all work in the
 * model's two scratch vectors, so they must run one after another on a model. trainHMM repeats a
 * cycle: clear the accumulators, score each selected sequence and add its counts, re-estimate the
 * model, raise small variances. The tables the passes leave in the training storage are what the
 * counting steps read, so scoring comes first for each sequence.
 */
#include "libs/hmm_mirvo/HMMScoring.h"

#include <cmath>
#include <limits>

#include "libs/hmm_mirvo/HmmException.h"

namespace hmm_mirvo {

namespace {

constexpr double kPosteriorFloor = -708.3;  // below this e^x is 0 in double
constexpr std::size_t kMaxTrainingCells = std::size_t(1) << 26;

// Three states are the least that leave one between entry and exit. The matrix and density sizes
// are settled here because the passes index them without further tests.
void checkModel(const HMM& model) {
  const int32_t n = model.numstates;
  if (n < 3) throw HmmException("model has no emitting state");
  if (model.trans.size() != static_cast<std::size_t>(n) * n) throw HmmException("model has no transition matrix");
  if (model.pdf.size() != static_cast<std::size_t>(n)) throw HmmException("model has no density for every state");
  for (const auto& pdf : model.pdf) {
    if (pdf->type == 1 && (pdf->vecsize != model.vecsize || pdf->nmix < 1)) {
      throw HmmException("model density does not match the model");
    }
  }
}

void checkSequence(const HMM& model, const ObsSeq& seq) {
  if (seq.len < 1) throw HmmException("sequence without frames");
  if (seq.vecsize != model.vecsize) throw HmmException("sequence vector size differs from the model's");
  // Guarantees that every frame the passes ask for lies inside the vector.
  if (seq.vec.size() != static_cast<std::size_t>(seq.len) * seq.vecsize) throw HmmException("sequence is not whole");
}

bool isEmitting(const HMM& model, int32_t state) { return model.pdf[state]->type == 1; }

// Emissions come from the training storage while a Baum-Welch pass has
// computed them for the sequence at hand.
struct EmissionSource {
  const HMM& model;
  const ObsSeq& seq;
  const double* table = nullptr;  // N x L
  // The row length of the table, set by the longest selected sequence; it can exceed the length of
  // `seq`.
  int32_t stride = 0;

  double at(int32_t state, int32_t t) const {
    if (table) return table[static_cast<std::size_t>(state) * stride + t];
    return emission(model, state, seq.frame(t));
  }
};

// The best predecessor of state k: from the highest emitting state down, a
// later one wins only when it is strictly better, so ties keep the higher
// state and paths repeat. Only candidates above log zero count.
inline void bestPredecessor(const HMM& model, const double* c, int32_t k, double& best, int32_t& from) {
  const int32_t n = model.numstates;
  best = kLogZero;
  // n is not a state number: it marks that no predecessor beat log zero, and addViterbiPath gives
  // up the sequence when it meets it.
  from = n;
  for (int32_t l = n - 2; l >= 1; --l) {
    if (!isEmitting(model, l)) continue;
    const double v = c[l] + model.transAt(l, k);
    if (v > best) {
      best = v;
      from = l;
    }
  }
}

double viterbi(HMM& model, const ObsSeq& seq, int32_t* traceback, int32_t stride) {
  const int32_t n = model.numstates;
  double* delta = model.scratch1.data();
  double* c = model.scratch2.data();
  // The predecessors of each state whose transition is above log zero, in
  // descending order. Face models have two or three per state, so most
  // frames need only these; the whole scan runs whenever a predecessor over
  // a zero transition could still win or tie, which keeps every score and
  // every trace-back exactly those of the whole scan.
  std::vector<int32_t> first(static_cast<std::size_t>(n) + 1, 0), from;
  // The predecessors of state k stand in from[first[k]] up to, but not including, from[first[k +
  // 1]]; the extra last element closes the range of state n-1.
  for (int32_t k = 0; k < n; ++k) {
    first[k] = static_cast<int32_t>(from.size());
    for (int32_t l = n - 2; l >= 1; --l) {
      if (isEmitting(model, l) && model.transAt(l, k) > kLogZero) from.push_back(l);
    }
  }
  first[n] = static_cast<int32_t>(from.size());
  // The first frame is entered straight from state 0. The value for the exit is overwritten in the
  // loop, as a sequence has at least one frame.
  for (int32_t k = 0; k < n; ++k) delta[k] = model.transAt(0, k);
  for (int32_t t = 0; t < seq.len; ++t) {
    const float* x = seq.frame(t);
    double largest = -std::numeric_limits<double>::infinity();
    for (int32_t l = n - 2; l >= 1; --l) {
      c[l] = isEmitting(model, l) ? delta[l] + emission(model, l, x) : kLogZero;
      if (isEmitting(model, l) && c[l] > largest) largest = c[l];
    }
    // No candidate over a zero transition exceeds this.
    const double zeroBound = largest + kLogZero;
    for (int32_t k = n - 1; k >= 1; --k) {
      double best = kLogZero;
      int32_t winner = n;
      for (int32_t i = first[k]; i < first[k + 1]; ++i) {
        const int32_t l = from[i];
        const double v = c[l] + model.transAt(l, k);
        if (v > best) {
          best = v;
          winner = l;
        }
      }
      // The short list is enough if its best lies strictly above the bound; on a tie the higher
      // state must win, which only the whole scan decides. Without a winner it is enough that the
      // bound does not exceed log zero. If the largest c is -500, the bound is -1e10 - 500 and the
      // state is settled; if it is +50, which a density above 1 allows, the whole scan runs.
      const bool settled = zeroBound < best || (winner == n && zeroBound <= kLogZero);
      if (!settled) bestPredecessor(model, c, k, best, winner);
      // Can be overwritten in place, because the candidates for this frame come from c and not
      // from delta.
      delta[k] = best;
      // Row k, column t holds the state occupied at frame t by the best path that moves to k right
      // after it.
      if (traceback) traceback[static_cast<std::size_t>(k) * stride + t] = winner;
    }
  }
  return delta[n - 1];
}

// The same recursion as viterbi with a sum over the predecessors in place of the maximum. alpha[l]
// covers the frames up to and including t with state l at t; a[k] adds the step into k.
double forward(HMM& model, const EmissionSource& em, double* alphaTable, int32_t stride) {
  const int32_t n = model.numstates;
  double* a = model.scratch1.data();
  double* alpha = model.scratch2.data();
  for (int32_t k = 0; k < n; ++k) a[k] = model.transAt(0, k);
  for (int32_t t = 0; t < em.seq.len; ++t) {
    alpha[0] = alpha[n - 1] = kLogZero;
    for (int32_t l = n - 2; l >= 1; --l) alpha[l] = isEmitting(model, l) ? a[l] + em.at(l, t) : kLogZero;
    if (alphaTable) {
      for (int32_t l = 0; l < n; ++l) alphaTable[static_cast<std::size_t>(l) * stride + t] = alpha[l];
    }
    for (int32_t k = n - 1; k >= 1; --k) {
      double sum = kLogZero;
      for (int32_t l = n - 2; l >= 1; --l) {
        if (isEmitting(model, l)) sum = logadd(sum, alpha[l] + model.transAt(l, k));
      }
      a[k] = sum;
    }
  }
  return a[n - 1];
}

// Runs from the last frame to the first. b[k] covers the frames after t, given state k at t, and
// includes the step to the exit.
double backward(HMM& model, const EmissionSource& em, double* betaTable, int32_t stride) {
  const int32_t n = model.numstates;
  double* b = model.scratch1.data();
  double* c = model.scratch2.data();
  for (int32_t k = 0; k < n; ++k) b[k] = model.transAt(k, n - 1);
  for (int32_t t = em.seq.len - 1; t >= 0; --t) {
    if (betaTable) {
      // Saved before frame t's emission is added: beta leaves frame t out while alpha includes it,
      // so their sum counts it once.
      for (int32_t k = 0; k < n; ++k) betaTable[static_cast<std::size_t>(k) * stride + t] = b[k];
    }
    for (int32_t l = n - 2; l >= 1; --l) c[l] = isEmitting(model, l) ? em.at(l, t) + b[l] : kLogZero;
    // State 0 is included here, so that after the first frame b[0] is the score of the whole
    // sequence.
    for (int32_t k = n - 2; k >= 0; --k) {
      double sum = kLogZero;
      for (int32_t l = n - 2; l >= 1; --l) {
        if (isEmitting(model, l)) sum = logadd(sum, model.transAt(k, l) + c[l]);
      }
      b[k] = sum;
    }
  }
  return b[0];
}

// Must run before each counting pass: reestimate leaves averages in the accumulators, not sums,
// and the flag would make it skip them.
void resetAccumulators(HMM& model) {
  HMMTrainingStorage& storage = *model.training;
  std::fill(storage.transAccu.begin(), storage.transAccu.end(), 0.0);
  for (auto& pdf : model.pdf) {
    if (pdf->type != 1) continue;
    PDF& accu = *pdf->accupdf;
    std::fill(accu.mean.begin(), accu.mean.end(), 0.0);
    std::fill(accu.var.begin(), accu.var.end(), 0.0);
    std::fill(accu.mixweight.begin(), accu.mixweight.end(), 0.0);
    accu.normalised = false;
  }
}

// Adds weight times x, weight times x squared, and the weight itself, from which reestimate gets
// mean and variance. The weight is 1 for a frame assigned outright and a posterior probability in
// Baum-Welch mode.
void addFrame(HMM& model, int32_t state, const float* x, double weight) {
  if (!isEmitting(model, state)) return;
  PDF& accu = *model.pdf[state]->accupdf;
  for (int32_t d = 0; d < accu.vecsize; ++d) {
    accu.meanAt(d, 0) += weight * x[d];
    accu.varAt(d, 0) += weight * static_cast<double>(x[d]) * x[d];
  }
  accu.mixweight[0] += weight;
}

void countTransition(HMM& model, int32_t from, int32_t to, double weight) {
  model.training->transAccu[static_cast<std::size_t>(from) * model.numstates + to] += weight;
}

void addViterbiPath(HMM& model, const ObsSeq& seq) {
  const int32_t n = model.numstates;
  const HMMTrainingStorage& storage = *model.training;
  const auto tb = [&](int32_t state, int32_t t) {
    return storage.traceback[static_cast<std::size_t>(state) * storage.length + t];
  };
  // The path is checked whole before anything is counted.
  std::vector<int32_t> path(seq.len);
  // The exit's entry at the last frame names the last state; each step back then looks up that
  // state's predecessor one frame earlier.
  int32_t state = tb(n - 1, seq.len - 1);
  for (int32_t t = seq.len - 1; t >= 0; --t) {
    if (state < 1 || state > n - 2) return;
    path[t] = state;
    if (t > 0) state = tb(state, t - 1);
  }
  // A path of T frames counts T + 1 transitions. With four states and path 1, 1, 2 they are 2 to
  // 3, 1 to 2, 1 to 1 and 0 to 1.
  countTransition(model, path[seq.len - 1], n - 1, 1.0);
  for (int32_t t = seq.len - 1; t >= 1; --t) {
    addFrame(model, path[t], seq.frame(t), 1.0);
    countTransition(model, path[t - 1], path[t], 1.0);
  }
  addFrame(model, path[0], seq.frame(0), 1.0);
  countTransition(model, 0, path[0], 1.0);
}

void addUniformSegmentation(HMM& model, const ObsSeq& seq) {
  const int32_t n = model.numstates;
  int32_t previous = 0;
  for (int32_t t = 0; t < seq.len; ++t) {
    // Spreads the frames evenly over states 1 to n-2. With 7 states and 10 frames, t = 0 and 1
    // give state 1, t = 2 gives 5 x 2 / 10 + 1 = 2, and t = 9 gives 5.5, rounded down to 5. With
    // only 3 frames the states are 1, 2 and 4, so some are passed over and jumps are counted.
    const auto s = static_cast<int32_t>(std::floor(static_cast<double>(n - 2) * t / seq.len + 1));
    addFrame(model, s, seq.frame(t), 1.0);
    countTransition(model, previous, s, 1.0);
    previous = s;
  }
  countTransition(model, previous, n - 1, 1.0);
}

// Turns the alpha, beta and emission tables into expected counts. `p` is the log likelihood of the
// whole sequence; subtracting it makes each term a probability given the sequence. The tables must
// still hold this sequence.
void addPosteriors(HMM& model, const ObsSeq& seq, double p) {
  const int32_t n = model.numstates;
  const HMMTrainingStorage& st = *model.training;
  const int32_t L = st.length;
  const int32_t T = seq.len;
  const auto cell = [L](const std::vector<double>& m, int32_t state, int32_t t) {
    return m[static_cast<std::size_t>(state) * L + t];
  };
  for (int32_t k = 0; k < n; ++k) {
    if (model.transAt(0, k) > kLogZero) {
      countTransition(model, 0, k,
                      std::exp(model.transAt(0, k) + cell(st.emis, k, 0) + cell(st.beta, k, 0) - p));
    }
  }
  for (int32_t f = 1; f <= n - 2; ++f) {
    for (int32_t j = 1; j <= n - 2; ++j) {
      if (!(model.transAt(f, j) > kLogZero)) continue;
      double sum = kLogZero;
      // Pairs of neighbouring frames: alpha covers the frames through t, the emission covers t + 1
      // and beta the rest. A single-frame sequence has no pair, and the sum stays at log zero.
      for (int32_t t = 0; t + 1 < T; ++t) {
        sum = logadd(sum, cell(st.alpha, f, t) + model.transAt(f, j) + cell(st.emis, j, t + 1) +
                              cell(st.beta, j, t + 1));
      }
      countTransition(model, f, j, std::exp(sum - p));
    }
  }
  for (int32_t k = 1; k <= n - 2; ++k) {
    if (model.transAt(k, n - 1) > kLogZero) {
      countTransition(model, k, n - 1, std::exp(model.transAt(k, n - 1) + cell(st.alpha, k, T - 1) - p));
    }
  }
  for (int32_t k = 1; k <= n - 2; ++k) {
    if (!isEmitting(model, k)) continue;
    for (int32_t t = 0; t < T; ++t) {
      // The log probability of being in state k at frame t. With alpha + beta = -1200 and p =
      // -1199.31 it is -0.69, so the frame counts about one half for this state.
      const double gamma = cell(st.alpha, k, t) + cell(st.beta, k, t) - p;
      if (gamma > kPosteriorFloor) addFrame(model, k, seq.frame(t), std::exp(gamma));
    }
  }
}

// Normalises the counts and writes them into the model. A row or a state
// that received nothing in this pass keeps its previous values.
void reestimate(HMM& model) {
  const int32_t n = model.numstates;
  std::vector<double>& counts = model.training->transAccu;
  // The exit's row is left out, as no step counted in training starts there.
  for (int32_t i = 0; i <= n - 2; ++i) {
    double sum = 0;
    for (int32_t j = 0; j < n; ++j) sum += counts[static_cast<std::size_t>(i) * n + j];
    if (!(sum > 0)) continue;
    for (int32_t j = 0; j < n; ++j) {
      // Counts of 3 and 1 in a row become 0.75 and 0.25, stored as -0.288 and -1.386. A transition
      // that was not counted becomes log zero.
      const double p = counts[static_cast<std::size_t>(i) * n + j] / sum;
      model.transAt(i, j) = p > 0 ? std::log(p) : kLogZero;
    }
  }
  for (auto& pdf : model.pdf) {
    if (pdf->type != 1) continue;
    PDF& accu = *pdf->accupdf;
    const double c = accu.mixweight[0];
    if (accu.normalised || !(c > 0)) continue;
    for (int32_t d = 0; d < accu.vecsize; ++d) {
      const double mean = accu.meanAt(d, 0) / c;
      accu.meanAt(d, 0) = mean;
      // Mean of the squares minus square of the mean: frames 1 and 3 give sums 4 and 10 over a
      // count of 2, so mean 2 and variance 5 - 4 = 1. Equal frames give about 0, so
      // applyVarianceFloor has to follow before the model is scored again.
      accu.varAt(d, 0) = accu.varAt(d, 0) / c - mean * mean;
    }
    // The sums are now averages; the flag keeps another call without a reset from dividing them
    // again.
    accu.normalised = true;
    if (pdf->nmix == 1) pdf->mixweight[0] = 0.0;
    for (int32_t d = 0; d < pdf->vecsize; ++d) {
      pdf->meanAt(d, 0) = accu.meanAt(d, 0);
      pdf->varAt(d, 0) = accu.varAt(d, 0);
    }
    computeGconst(*pdf);
  }
}

void createTrainingStorage(HMM& model, int32_t length, TrainingMode mode) {
  const int32_t n = model.numstates;
  const std::size_t cells = static_cast<std::size_t>(n) * length;
  // Tested before allocating. At the limit of 2^26 cells one table of doubles takes 512 MiB, and
  // Baum-Welch mode needs three.
  if (cells > kMaxTrainingCells) throw HmmException("training sequences too long");
  auto storage = std::make_unique<HMMTrainingStorage>();
  storage->length = length;
  if (mode == TrainingMode::Viterbi) {
    // Filled with n, the mark for no predecessor.
    storage->traceback.assign(cells, n);
  } else {
    storage->alpha.assign(cells, kLogZero);
    storage->beta.assign(cells, kLogZero);
    storage->emis.assign(cells, kLogZero);
  }
  storage->transAccu.assign(static_cast<std::size_t>(n) * n, 0.0);
  for (auto& pdf : model.pdf) {
    if (pdf->type != 1) continue;
    pdf->accupdf = createPDF(pdf->vecsize, pdf->nmix, model.name);
    if (!pdf->accupdf) throw HmmException("memory full");
  }
  // Attached last, so a failed allocation above does not leave the model with half-made storage.
  model.training = std::move(storage);
}

void releaseTrainingStorage(HMM& model) {
  model.training.reset();
  for (auto& pdf : model.pdf) pdf->accupdf.reset();
}

// Releases the training storage however the training ends.
struct TrainingStorageScope {
  HMM& model;
  ~TrainingStorageScope() { releaseTrainingStorage(model); }
};

}  // namespace

// The logarithm of e^a + e^b: log 1 and log 3 give 0 + log(1 + 3) = log 4. An operand at log zero
// adds nothing. Beyond a difference of 700 the smaller term is far below double precision, and
// std::exp would soon overflow, so the larger is returned alone.
double logadd(double a, double b) {
  if (a <= kLogZero) return b;
  if (b <= kLogZero) return a;
  const double larger = a > b ? a : b;
  const double smaller = a > b ? b : a;
  if (larger - smaller > 700) return larger;
  return smaller + std::log(1.0 + std::exp(larger - smaller));
}

// The log density of one frame in one state, summed over the mixture components. It relies on
// variances above 0 and on a `gconst` that matches them. `x` must hold as many values as the
// density has dimensions.
double emission(const HMM& model, int32_t state, const float* x) {
  const PDF& pdf = *model.pdf[state];
  if (pdf.type != 1) return kLogZero;
  double result = kLogZero;
  const int32_t v = pdf.vecsize;
  for (int32_t m = pdf.nmix - 1; m >= 0; --m) {
    double sum = 0;
    for (int32_t d = 0; d < v; ++d) {
      const double diff = x[d] - pdf.meanAt(d, m);
      sum += pdf.weight[d] * diff * diff / pdf.varAt(d, m);
    }
    result = logadd(result, pdf.mixweight[m] - 0.5 * (pdf.gconst[m] + sum));
  }
  return result;
}

double viterbiScore(HMM& model, const ObsSeq& seq) {
  checkModel(model);
  checkSequence(model, seq);
  HMMTrainingStorage* st = model.training.get();
  // Predecessors are recorded only while Viterbi training storage is attached and the sequence
  // fits its rows; otherwise just the score is computed.
  const bool trace = st && !st->traceback.empty() && seq.len <= st->length;
  return viterbi(model, seq, trace ? st->traceback.data() : nullptr, trace ? st->length : 0);
}

double forwardScore(HMM& model, const ObsSeq& seq) {
  checkModel(model);
  checkSequence(model, seq);
  HMMTrainingStorage* st = model.training.get();
  const bool keep = st && !st->alpha.empty() && seq.len <= st->length;
  return forward(model, EmissionSource{model, seq}, keep ? st->alpha.data() : nullptr, keep ? st->length : 0);
}

// Gives the same likelihood as forwardScore up to rounding, reached from the other end of the
// sequence.
double backwardScore(HMM& model, const ObsSeq& seq) {
  checkModel(model);
  checkSequence(model, seq);
  HMMTrainingStorage* st = model.training.get();
  const bool keep = st && !st->beta.empty() && seq.len <= st->length;
  return backward(model, EmissionSource{model, seq}, keep ? st->beta.data() : nullptr, keep ? st->length : 0);
}

// Returns how many variances were raised. A density that changed needs its constant recomputed, or
// emission would combine the new variance with the old normalisation.
int applyVarianceFloor(HMM& model, float varianceFloor) {
  int raised = 0;
  for (auto& pdf : model.pdf) {
    if (pdf->type != 1) continue;
    bool changed = false;
    for (int32_t d = 0; d < pdf->vecsize; ++d) {
      if (pdf->varAt(d, 0) < varianceFloor) {
        pdf->varAt(d, 0) = varianceFloor;
        ++raised;
        changed = true;
      }
    }
    if (changed) computeGconst(*pdf);
  }
  return raised;
}

int trainHMM(HMM& model, const std::vector<const ObsSeq*>& sequences, int iterationLimit, float varianceFloor,
             float threshold, const TrainingOptions& options) {
  checkModel(model);
  // Written as a negation so that NaN is refused too.
  if (!(varianceFloor > 0)) throw HmmException("variance floor must be above 0");
  const int32_t n = model.numstates;
  // Every state but the exit needs at least one transition above log zero; otherwise a path could
  // enter it and never leave.
  for (int32_t i = 0; i <= n - 2; ++i) {
    bool reachable = false;
    for (int32_t j = 0; j < n; ++j) reachable = reachable || model.transAt(i, j) > kLogZero;
    if (!reachable) throw HmmException("a transition row of the model sums to 0");
  }
  std::vector<const ObsSeq*> selected;
  int32_t longest = 0;
  for (const ObsSeq* seq : sequences) {
    if (!seq) continue;
    // An empty label or an unnamed model matches anything. Sequences of other persons are skipped
    // unchecked, so a malformed one among them does not stop the training.
    if (seq->label == model.name || seq->label.empty() || model.name.empty()) {
      checkSequence(model, *seq);
      selected.push_back(seq);
      longest = std::max(longest, seq->len);
    }
  }
  // Nothing to train on: the model stays unchanged and no storage is made.
  if (selected.empty()) return 0;

  createTrainingStorage(model, longest, options.mode);
  TrainingStorageScope scope{model};
  HMMTrainingStorage& st = *model.training;

  // Gives the model a first estimate from an even split of the frames. It replaces the densities
  // and transition rows that receive counts, and is not included in the returned number of
  // iterations.
  if (options.uniformStart) {
    resetAccumulators(model);
    for (const ObsSeq* seq : selected) addUniformSegmentation(model, *seq);
    reestimate(model);
    // Identical frames give a variance of 0, which no density can score.
    applyVarianceFloor(model, varianceFloor);
  }

  double previous = 0;
  int iteration = 0;
  const double count = static_cast<double>(selected.size());
  for (;;) {
    resetAccumulators(model);
    double total = 0;
    for (const ObsSeq* seq : selected) {
      if (options.mode == TrainingMode::Viterbi) {
        const double score = viterbi(model, *seq, st.traceback.data(), st.length);
        total += score;
        // A sequence without a path still adds its score to the total but contributes no counts.
        if (score > kLogZero) addViterbiPath(model, *seq);
      } else {
        for (int32_t state = 0; state < n; ++state) {
          for (int32_t t = 0; t < seq->len; ++t) {
            // Computed once per state and frame, because both passes and addPosteriors read these
            // values, the last of them many times.
            st.emis[static_cast<std::size_t>(state) * st.length + t] = emission(model, state, seq->frame(t));
          }
        }
        const EmissionSource em{model, *seq, st.emis.data(), st.length};
        const double b = backward(model, em, st.beta.data(), st.length);
        const double f = forward(model, em, st.alpha.data(), st.length);
        // Both passes arrive at the same likelihood apart from rounding; their mean is used as the
        // normaliser.
        const double likelihood = 0.5 * (static_cast<float>(b) + f);
        total += likelihood;
        if (likelihood > kLogZero) addPosteriors(model, *seq, likelihood);
      }
    }
    reestimate(model);
    applyVarianceFloor(model, varianceFloor);
    ++iteration;
    // Stops when the score per sequence has moved by no more than the threshold: from -5000 to
    // -4990 over 5 sequences is a change of 2. The limit is tested after a pass, so at least one
    // runs. The total belongs to the model before this pass's re-estimation.
    if (std::fabs((previous - total) / count) <= threshold || iteration >= iterationLimit) break;
    previous = total;
  }
  return iteration;
}

}  // namespace hmm_mirvo
