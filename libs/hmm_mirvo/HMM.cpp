/*
 * Builds, copies, reads and writes hidden Markov models, holding probabilities as logarithms in
 * memory and as plain values in text. readHMM hands the stream to readModel, which creates the
 * model with placeholder densities, lets readState replace those the text describes, then fills
 * the transitions and derives the Gaussian constants. Faults on that path travel as exceptions and
 * end in readHMM as a logged message and a null result. createHMM and createPDF turn a bad size or
 * a lack of memory into null, so callers test the pointer. Code that changes a variance or a
 * dimension weight must call computeGconst before the next scoring.
 */
#include "libs/hmm_mirvo/HMM.h"

#include <cmath>
#include <new>

#include "libs/hmm_mirvo/HmmException.h"
#include "libs/hmm_mirvo/HmmLog.h"
#include "libs/hmm_mirvo/ModelText.h"
#include "platform/base/NoCase.h"

namespace hmm_mirvo {

namespace {

constexpr double kLog2Pi = 1.837877066409346;

// Zero passes for every size, because createHMM has no mixture count to check and createPDF no
// state count; the text reader asks for at least one state and one component itself.
void requireSizes(int32_t numstates, int32_t vecsize, int32_t nmix) {
  if (numstates < 0 || numstates > kMaxStates || vecsize < 0 || vecsize > kMaxVecsize || nmix < 0 ||
      nmix > kMaxMixtures) {
    throw HmmException("model size out of range");
  }
}

// Zero, negative and NaN values fail the comparison and become log zero, so no infinity or NaN
// from std::log enters later sums.
double logOf(double value) { return value > 0 ? std::log(value) : kLogZero; }

// A probability of the text: finite and not negative.
double readProbability(TokenReader& reader) {
  const double value = reader.real();
  if (value < 0) throw HmmException("negative probability in model text");
  return value;
}

// Reads what follows "State:". The text numbers states from 1, the vector from 0. A keyword other
// than the ones tested leaves the state as it was.
void readState(TokenReader& reader, HMM& model) {
  const int32_t index = reader.integer();
  if (index < 1 || index > model.numstates) {
    throw HmmException("Error: State index out of range in File ");
  }
  // This reference is to the density installed before this entry. The CPDF branch destroys that
  // object when it moves the new one in, so it must not use `state` afterwards; it works through
  // `density` instead.
  PDF& state = *model.pdf[index - 1];
  std::string token = reader.token();
  if (ascii::EqualNoCase(token, "CPDF") || ascii::EqualNoCase(token, "CDISTRIBUTION")) {
    const int32_t nmix = reader.integer();
    // Checked before the token count below is formed from it. With 15 dimensions and 2 components
    // that count is 15 + 2 x (3 + 30) = 81 tokens.
    if (nmix < 1 || nmix > kMaxMixtures) throw HmmException("mixture count out of range in model text");
    // The densities are allocated before their values are read: the text
    // must hold the weights and, for every component, its "mixture", index,
    // weight, means and variances.
    reader.requireTokens(model.vecsize + static_cast<std::int64_t>(nmix) * (3 + 2 * std::int64_t{model.vecsize}));
    auto pdf = createPDF(model.vecsize, nmix, model.name);
    if (!pdf) throw HmmException("memory full");
    model.pdf[index - 1] = std::move(pdf);
    PDF& density = *model.pdf[index - 1];
    reader.token();  // "mixes"
    token = reader.token();
    // Keywords are compared without regard to case: writeHMM writes "weight:", "mean:" and "var:"
    // in lower case.
    if (ascii::EqualNoCase(token, "Weight:")) {
      for (int32_t d = 0; d < model.vecsize; ++d) density.weight[d] = reader.real();
    }
    for (int32_t i = 0; i < nmix; ++i) {
      reader.token();  // "mixture"
      // Components are numbered from 0, unlike states, and are stored by their index, so their
      // order in the text is free.
      const int32_t m = reader.integer();
      if (m < 0 || m >= nmix) throw HmmException("mixture index out of range in model text");
      // The text holds the plain weight and the model its logarithm: 0.25 is stored as about
      // -1.386, and 0 as log zero.
      density.mixweight[m] = logOf(readProbability(reader));
      if (ascii::EqualNoCase(reader.token(), "Mean:")) {
        for (int32_t d = 0; d < model.vecsize; ++d) density.meanAt(d, m) = reader.real();
      }
      if (ascii::EqualNoCase(reader.token(), "Var:")) {
        for (int32_t d = 0; d < model.vecsize; ++d) {
          const double v = reader.real();
          // A variance of 0 or below has no density; scoring would divide by it.
          if (!(v > 0)) throw HmmException("variance not positive in model text");
          density.varAt(d, m) = v;
        }
      }
    }
  } else if (ascii::EqualNoCase(token, "NONEMMITTING")) {
    // The placeholder is non-emitting already; this matters when an earlier entry for the same
    // state gave it a density.
    state.type = 0;
  }
}

// A loop over keywords: tokens it does not know are skipped, and "Transition:" ends it. "Vecsize:"
// has to come before "NumStates:", because the densities are sized as soon as the state count is
// read.
HMMPtr readModel(std::istream& in) {
  TokenReader reader(in);
  reader.token();  // "hmm:"
  const std::string name = reader.token();
  // createHMM would cut a longer name without a word, so the length is tested here first.
  if (name.size() > kMaxNameLength) throw HmmException("model name too long");
  std::string token = reader.token();
  int32_t vecsize = 0;
  HMMPtr model;
  for (;;) {
    if (ascii::EqualNoCase(token, "Vecsize:")) {
      vecsize = reader.integer();
      if (vecsize < 0 || vecsize > kMaxVecsize) throw HmmException("vector size out of range in model text");
    } else if (ascii::EqualNoCase(token, "NumStates:")) {
      const int32_t numstates = reader.integer();
      if (numstates < 1 || numstates > kMaxStates) throw HmmException("state count out of range in model text");
      // The matrix alone takes N x N numbers, each at least a digit and a blank.
      reader.requireTokens(static_cast<std::int64_t>(numstates) * numstates);
      model = createHMM(numstates, vecsize, name);
      if (!model) throw HmmException("memory full");
      for (int32_t i = 0; i < numstates; ++i) {
        auto pdf = createPDF(vecsize, 1, name);
        if (!pdf) throw HmmException("memory full");
        // createPDF marks a density with one component as emitting. The placeholder is set back to
        // non-emitting, so a state the text never describes takes no part in scoring.
        pdf->type = 0;
        std::fill(pdf->mean.begin(), pdf->mean.end(), 1.0);
        model->pdf.push_back(std::move(pdf));
      }
    } else if (ascii::EqualNoCase(token, "MaxDuration:") || ascii::EqualNoCase(token, "MinDuration:")) {
      reader.real();
    } else if (ascii::EqualNoCase(token, "State:")) {
      if (!model) throw HmmException("state before the state count in model text");
      readState(reader, *model);
    } else if (ascii::EqualNoCase(token, "Transition:")) {
      break;
    }
    token = reader.token();
  }
  // Reached with no model when "Transition:" comes before any state count.
  if (!model) throw HmmException("model text without a state count");
  const int32_t n = model->numstates;
  model->trans.assign(static_cast<std::size_t>(n) * n, kLogZero);
  for (int32_t i = 0; i < n; ++i) {
    for (int32_t j = 0; j < n; ++j) {
      const double v = readProbability(reader);
      model->transAt(i, j) = v == 0 ? kLogZero : std::log(v);
    }
  }
  // The constants are not part of the text, so they are derived here, once the variances and
  // weights of all states are in place.
  computeGconst(*model);
  return model;
}

}  // namespace

// The result is not ready for scoring: `trans` is empty and `pdf` has reserved room but no
// elements. The caller fills both, one density per state. The scratch vectors get one cell per
// state here, which is what the scoring passes index.
HMMPtr createHMM(int32_t numstates, int32_t vecsize, const std::string& name) {
  try {
    requireSizes(numstates, vecsize, 0);
    auto model = std::make_unique<HMM>();
    model->name = name.substr(0, kMaxNameLength);
    model->numstates = numstates;
    model->vecsize = vecsize;
    model->scratch1.assign(numstates, 0.0);
    model->scratch2.assign(numstates, 0.0);
    model->pdf.reserve(numstates);
    return model;
  } catch (const std::bad_alloc&) {
    return nullptr;
  } catch (const HmmException&) {
    return nullptr;
  }
}

// Starts every component at mean 0, variance 1 and log weight 0, that is weight 1. `gconst` is
// still 0 and does not match these variances until computeGconst has run.
std::unique_ptr<PDF> createPDF(int32_t vecsize, int32_t nmix, const std::string& /*name*/) {
  try {
    requireSizes(0, vecsize, nmix);
    auto pdf = std::make_unique<PDF>();
    pdf->type = nmix > 0 ? 1 : 0;
    pdf->vecsize = vecsize;
    pdf->nmix = nmix;
    const std::size_t cells = static_cast<std::size_t>(vecsize) * nmix;
    pdf->weight.assign(vecsize, 1.0);
    pdf->mean.assign(cells, 0.0);
    pdf->var.assign(cells, 1.0);
    pdf->mixweight.assign(nmix, 0.0);
    pdf->gconst.assign(nmix, 0.0);
    return pdf;
  } catch (const std::bad_alloc&) {
    return nullptr;
  } catch (const HmmException&) {
    return nullptr;
  }
}

// The copy gets scratch vectors of its own from createHMM, so it can be scored while the source is
// in use. The accumulators and their `normalised` flag are left behind.
HMMPtr cloneHMM(const HMM& model) {
  auto copy = createHMM(model.numstates, model.vecsize, model.name);
  if (!copy) return nullptr;
  try {
    copy->trans = model.trans;
    for (const auto& source : model.pdf) {
      auto pdf = std::make_unique<PDF>();
      pdf->type = source->type;
      pdf->vecsize = source->vecsize;
      pdf->nmix = source->nmix;
      pdf->weight = source->weight;
      pdf->mean = source->mean;
      pdf->var = source->var;
      pdf->mixweight = source->mixweight;
      pdf->gconst = source->gconst;
      copy->pdf.push_back(std::move(pdf));
    }
    return copy;
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

// For a pointer already released from its HMMPtr; one that is still owned would be deleted twice.
// Null does nothing.
void freeHMM(HMM* model) { delete model; }

void computeGconst(PDF& pdf) {
  if (pdf.type != 1) return;
  for (int32_t m = 0; m < pdf.nmix; ++m) {
    double sum = 0;
    // The part of the Gaussian exponent that does not depend on the frame. With two dimensions,
    // weights 1 and variances 1 it is 2 x 1.8379 = 3.6758, and emission takes half of it away,
    // giving -1.8379 at the mean. A dimension of weight 0 drops out here just as it does in
    // emission.
    for (int32_t d = 0; d < pdf.vecsize; ++d) sum += pdf.weight[d] * (logOf(pdf.varAt(d, m)) + kLog2Pi);
    pdf.gconst[m] = sum;
  }
}

void computeGconst(HMM& model) {
  for (auto& pdf : model.pdf) computeGconst(*pdf);
}

// Reading ends with the last transition number, which lets the gallery continue with the next
// model on the same stream.
HMMPtr readHMM(std::istream& in) {
  try {
    return readModel(in);
  } catch (const HmmException& e) {
    logError(std::string("readHMM: ") + e.what());
  } catch (const std::bad_alloc&) {
    logError("readHMM: memory full");
  }
  return nullptr;
}

void writeHMM(std::ostream& out, const HMM& model) {
  // The whole text is built in memory and handed to the stream in one insertion at the end.
  std::string text;
  text += "hmm: " + model.name + "\n";
  text += "Vecsize:  " + std::to_string(model.vecsize) + "  NumStates: " + std::to_string(model.numstates) + "\n\n";
  for (int32_t i = 0; i < model.numstates; ++i) {
    // A state without a density object is written as non-emitting, so a model with too few
    // densities still gives one line per state.
    const PDF* pdf = i < static_cast<int32_t>(model.pdf.size()) ? model.pdf[i].get() : nullptr;
    text += "State:  " + std::to_string(i + 1);
    if (!pdf || pdf->type != 1) {
      text += "   NONEMMITTING\n";
      continue;
    }
    text += "   CPDF " + std::to_string(pdf->nmix) + " mixes\n";
    text += "weight: ";
    for (int32_t d = 0; d < pdf->vecsize; ++d) text += formatReal(pdf->weight[d]) + "  ";
    text += "\n";
    for (int32_t m = 0; m < pdf->nmix; ++m) {
      text += "mixture " + std::to_string(m) + " " + formatReal(std::exp(pdf->mixweight[m])) + "\n";
      text += "mean:  ";
      for (int32_t d = 0; d < pdf->vecsize; ++d) text += formatReal(pdf->meanAt(d, m)) + "  ";
      text += "\n";
      text += "var:   ";
      for (int32_t d = 0; d < pdf->vecsize; ++d) text += formatReal(pdf->varAt(d, m)) + "  ";
      text += "\n";
    }
  }
  text += "Transition:\n";
  for (int32_t i = 0; i < model.numstates; ++i) {
    for (int32_t j = 0; j < model.numstates; ++j) {
      // An unset matrix is written as all zeros. Log zero becomes a plain 0, which readModel turns
      // back into log zero.
      const double v = model.trans.empty() ? kLogZero : model.transAt(i, j);
      text += formatReal(v <= kLogZero ? 0.0 : std::exp(v)) + "  ";
    }
    text += "\n";
  }
  out << text;
}

}  // namespace hmm_mirvo
