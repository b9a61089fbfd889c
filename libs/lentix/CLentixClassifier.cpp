/*
 * Answers similarity queries by comparing one adapted query row with the stored, equally adapted
 * signature matrices. Parameters are checked and turned into function pointers, an adapter and a
 * scale first; adding and searching depend on that setup. Both paths pass through the same
 * adaptation step, so stored rows and query have one layout before a distance is taken. A search
 * then resolves a column segment, takes the smallest distance over each item's rows and multiplies
 * it by the scale. Both searches return a reference to the shared result list, which the next
 * search overwrites.
 */
#include "libs/lentix/CLentixClassifier.h"

#include <algorithm>
#include <string>

#include "libs/lentix/AdapterFactory.h"
#include "libs/lentix/BlockMeans.h"
#include "libs/lentix/CAudioSignContainer.h"
#include "libs/lentix/CLentixConfidence.h"
#include "libs/lentix/ClassifierDistances.h"
#include "libs/lentix/LentixException.h"
#include "platform/kernel/DebugStream.h"

namespace {

// Stands in for the distance of an item without rows; classify reports it unscaled.
constexpr float kNoRowsDistance = 10000.0f;
// How many of the smallest distances form the mean that confidences are measured against.
constexpr std::size_t kConfidenceNearest = 50;

// The types for which checkParams insists on a non-zero block size.
bool IsBlockDistance(int32_t type) { return type == 0 || type == 3; }

// Sums the half-open range start to end: weights 1, 2, 3 with start 1 and end 3 give 5. There is
// no bounds check, so callers compare end with the vector size first.
float WeightSum(const std::vector<float>& weights, int32_t start, int32_t end) {
  float sum = 0.0f;
  for (int32_t k = start; k < end; ++k) {
    sum += weights[static_cast<std::size_t>(k)];
  }
  return sum;
}

}  // namespace

CLentixClassifier::CLentixClassifier() = default;
CLentixClassifier::~CLentixClassifier() = default;

// The default member initialisers have already run, so the assignment works on a valid empty
// object.
CLentixClassifier::CLentixClassifier(const CLentixClassifier& other) { *this = other; }

// Rebuilds the derived parts through init instead of copying them, because the adapter and the
// confidence object are held by unique_ptr. A source that was not initialised resets this object
// to its default state.
CLentixClassifier& CLentixClassifier::operator=(const CLentixClassifier& other) {
  if (&other == this) {
    return *this;
  }
  if (!other.m_initialised) {
    m_results.clear();
    m_meanFunc = nullptr;
    m_scale = 0.0f;
    m_reserved = 0;
    m_params = SClassifierParams();
    m_items.clear();
    m_initialised = false;
    m_adapter.reset();
    m_confidence.reset();
    m_systemData.reset();
    m_multiFeat = CMultiFeatAdapt();
    return *this;
  }
  const CAudioSignMulti system(other.m_systemData);
  // A null pointer for invalid system data makes a confidence object read the lookup-table file
  // instead. Init also empties m_items, so results and items can be copied only after it.
  init(other.m_params, 0, system.isValid() ? &system : nullptr);
  m_results = other.m_results;
  m_items = other.m_items;
  if (m_confidence && other.m_confidence) {
    // Init has just loaded a table of its own; taking the source's table and factor makes both
    // objects judge distances alike, whatever that load produced.
    m_confidence->setTable(other.m_confidence->table(), other.m_confidence->scaleFactor());
  }
  // Init computed the scale from the weights, but the source's scale may have been set separately
  // through setScale, so it is copied last.
  m_scale = other.m_scale;
  m_reserved = other.m_reserved;
  return *this;
}

// Throws at the first rule broken. Init calls it before touching m_params or m_items, so refused
// parameters leave both as they were.
void CLentixClassifier::checkParams(const SClassifierParams& p) {
  if (p.m_featureId == 0 || p.m_featureElementWeight == 0.0f) {
    throw LentixException("CLentixClassifier::init no featureId or featureelementweight = 0");
  }
  const bool anyBlock = std::any_of(p.m_distFunc.begin(), p.m_distFunc.end(), IsBlockDistance);
  if (p.m_blocksize == 0 && anyBlock) {
    throw LentixException("CLentixClassifier::init no blocksize with Blocksize dist function");
  }
  // The three vectors run in parallel, entry i describing one segment. Their sizes must agree
  // before the loop below indexes all of them with one i.
  if (p.m_distStart.empty() || p.m_distStart.size() != p.m_distLength.size() ||
      p.m_distStart.size() != p.m_distFunc.size()) {
    throw LentixException("CLentixClassifier::init unequal size of distfunc vector parameter or nor parameter");
  }
  if (p.m_meanFunc != 0 && (p.m_cellsX == 0 || p.m_cellsY == 0 || p.m_meanSlots == 0 || p.m_blocksize == 0)) {
    throw LentixException("CLentixClassifier::init meanfunc used without all needed parameter for meanfuncs");
  }
  if (p.m_statNorm != 0 && p.m_normVarVec.empty()) {
    throw LentixException("CLentixClassifier::init statistic normalization without normvarvec");
  }
  // Beyond the checks above: configurations whose distances would read
  // before a row, call no function or divide by zero are refused here
  // rather than failing in every search.
  if (p.m_blocksize < 0 || p.m_cellsX < 0 || p.m_cellsY < 0 || p.m_meanSlots < 0) {
    throw LentixException("CLentixClassifier::init negative block or cell count");
  }
  for (std::size_t i = 0; i < p.m_distFunc.size(); ++i) {
    const int32_t start = p.m_distStart[i];
    const int32_t length = p.m_distLength[i];
    if (start < 0 || length < 0) {
      throw LentixException("CLentixClassifier::init negative distance segment");
    }
    // Since setNormData skips types without a function, an unknown type let through here would
    // shift the pointer list against m_distStart and m_distLength.
    if (DistanceOfType(p.m_distFunc[i]) == nullptr) {
      throw LentixException("CLentixClassifier::init unknown distance function");
    }
    if (p.m_distFunc[i] == 5) {
      // Start 0 with length 0 stands for the whole row; with 12 weights the sum then runs over 0
      // to 12.
      const bool whole = start + length == 0;
      const auto end = static_cast<int64_t>(start) + length;
      const auto size = static_cast<int64_t>(p.m_normVarVec.size());
      if (p.m_normVarVec.empty() || (!whole && end > size) ||
          WeightSum(p.m_normVarVec, whole ? 0 : start, whole ? static_cast<int32_t>(size) : static_cast<int32_t>(end)) ==
              0.0f) {
        throw LentixException("CLentixClassifier::init weighted distance without weights or with zero weight sum");
      }
    }
  }
}

// May be called again on a configured object. The flag m_initialised is false while the derived
// parts are built and turns true at the end, so an exception in between leaves the object marked
// as not initialised. Null system data keeps what was stored earlier.
void CLentixClassifier::init(const SClassifierParams& params, uint32_t reserveCount,
                             const CAudioSignMulti* systemData) {
  if (systemData != nullptr) {
    m_systemData = *systemData;
  }
  checkParams(params);
  m_params = params;
  // Stored matrices were adapted under the former parameters and may not match the layout the new
  // ones produce.
  m_items.clear();
  if (reserveCount != 0) {
    m_items.reserve(reserveCount);
  }
  m_initialised = false;
  setNormData();
  // Folds both weights into one factor for the searches: weight 0.5 and element weight 2 give 1.0.
  // Changing m_weight alone later does not update it, so setWeight needs a matching setScale.
  m_scale = m_params.m_weight * m_params.m_featureElementWeight;
  m_confidence.reset();
  if (m_params.m_useConfidence == 1) {
    m_confidence = std::make_unique<CLentixConfidence>(m_params.m_featureName, systemData);
  }
  if (systemData != nullptr && !m_params.m_multiFeatNames.empty()) {
    m_multiFeat.init(m_params, *systemData);
  }
  m_initialised = true;
}

// Derives the mean function, the distance pointers and the adapter from m_params, and hands the
// adapter its mean and deviation matrices when the system data has both. Without an adapter,
// adaptSignature takes its mean or plain copy path.
void CLentixClassifier::setNormData() {
  m_meanFunc = m_params.m_meanFunc == 1 ? makeMeans3 : m_params.m_meanFunc == 2 ? makeMeans5 : nullptr;
  // Parameters copied from another classifier arrive with pointers already filled in; appending to
  // them would break the match with m_distStart.
  m_params.m_distFuncPtrs.clear();
  for (int32_t type : m_params.m_distFunc) {
    if (DistanceFunction f = DistanceOfType(type)) {
      m_params.m_distFuncPtrs.push_back(f);
    }
  }
  m_adapter = CreateAdapterByType(m_params.m_adaptType, m_params.m_adaptParam);
  if (!m_adapter) {
    return;
  }
  const CAudioSignContainer system(m_systemData);
  const std::string mean = m_params.m_featureName + "_MEAN";
  const std::string std = m_params.m_featureName + "_STD";
  // Both matrices are needed: for a feature called "X" they are "X_MEAN" and "X_STD". If either is
  // absent the adapter simply gets no normalisation data.
  if (system.hasFeature(mean) && system.hasFeature(std) && m_params.m_useNormData != 0) {
    CDebugStream() << "setNormData" << std::endl;
    m_adapter->setNormData(system.getMatrix(mean), system.getMatrix(std));
  }
}

// Tries three ways in fixed order: multi-feature processing, then the adapter, then the mean or
// plain copy path. The first two return early, so the statistical normalisation at the end applies
// to the last one only. A container without the configured feature throws.
HeapMatrix<float>& CLentixClassifier::adaptSignature(HeapMatrix<float>& out, const CAudioSignMulti& container,
                                                     bool query) {
  if (m_multiFeat.hasFeatureData()) {
    return m_multiFeat.process(container, out);
  }
  const CAudioSignContainer signature(container);
  CFeatureObject<float>* feature = signature.isValid() ? signature.getFeature(m_params.m_featureName) : nullptr;
  if (feature == nullptr) {
    throw LentixException("adaptSignature: feature not found");
  }
  if (m_adapter) {
    int32_t adapted = 0;
    // A feature flagged as adapted already has its final form; running the adapter over it would
    // transform it twice.
    if (feature->getIntParam(adapted, "ADAPTED", false) && adapted != 0) {
      out = feature->matrix();
    } else {
      m_adapter->Adapt(feature, out, query);
    }
    return out;
  }
  if (m_meanFunc != nullptr) {
    const auto cells = static_cast<uint32_t>(m_params.m_cellsX) * static_cast<uint32_t>(m_params.m_cellsY);
    const auto block = static_cast<uint32_t>(m_params.m_blocksize);
    const auto slots = static_cast<uint32_t>(m_params.m_meanSlots);
    // A stored or forged feature shorter than the grid would be read past
    // its end.
    if (feature->matrix().count() < std::size_t{cells} * block) {
      throw LentixException("adaptSignature: feature shorter than its cell grid");
    }
    // The copied cells come first and the means follow. A grid of 4 by 3 cells with block size 2
    // and 5 slots gives (12 + 5) * 2 = 34 columns: 24 copied, 10 for means.
    out.setSize(1, (cells + slots) * block);
    // Any mean slot the function leaves unwritten then reads as zero.
    std::fill_n(out.data(), out.count(), 0.0f);
    std::copy_n(feature->matrix().data(), std::size_t{cells} * block, out.data());
    m_meanFunc(out.data(), static_cast<uint32_t>(m_params.m_cellsX), static_cast<uint32_t>(m_params.m_cellsY), block,
               out.data() + std::size_t{cells} * block, slots);
  } else {
    out = feature->matrix();
  }
  if (m_params.m_statNorm == 1 && out.rows() > 0) {
    if (m_params.m_normVarVec.size() < out.cols()) {
      throw LentixException("adaptSignature: normvarvec shorter than the signature");
    }
    for (uint32_t i = 0; i < out.cols(); ++i) {
      // A zero entry leaves its element unchanged, which avoids a division by zero; an element 6
      // with entry 3 becomes 2.
      if (m_params.m_normVarVec[i] != 0.0f) {
        out(0, i) /= m_params.m_normVarVec[i];
      }
    }
  }
  return out;
}

// Appends the item first and adapts straight into its matrix, which saves a copy. Each failure
// path removes it again, so the list ends as it began and callers see a LentixException whatever
// was thrown.
void CLentixClassifier::addSignature(const CAudioSignMulti& container, uint64_t id, int32_t tag) {
  SClassifierItem item;
  item.index = static_cast<int32_t>(m_items.size());
  item.id = id;
  item.tag = tag;
  m_items.push_back(std::move(item));
  try {
    HeapMatrix<float>& signature = m_items.back().signature;
    adaptSignature(signature, container, false);
    // Every distance reads the same positions of all stored rows.
    const HeapMatrix<float>* first = firstRows();
    // If no earlier item has rows, firstRows returns the new item itself and the comparison
    // passes; that item then sets the row length for later ones. A signature without rows is
    // accepted.
    if (signature.rows() > 0 && first != nullptr && signature.cols() != first->cols()) {
      throw LentixException("addSignature: signature length differs from the stored ones");
    }
  } catch (const std::exception& e) {
    m_items.pop_back();
    throw LentixException(e.what());
  } catch (const std::string& text) {
    m_items.pop_back();
    throw LentixException(text);
  } catch (...) {
    m_items.pop_back();
    throw LentixException("addSignature Unknown Error");
  }
}

// Both found and index are input and output. With found false the id is searched and the position
// handed back; with found true the id is ignored and index used directly. This lets a caller
// remove one item from several lists after a single search, provided they share one order.
void CLentixClassifier::removeSignature(uint64_t id, bool& found, int32_t& index) {
  if (m_items.empty()) {
    throw LentixException("Database is emty, item can not be removed");
  }
  if (!found) {
    const auto it = std::find_if(m_items.begin(), m_items.end(), [id](const SClassifierItem& i) { return i.id == id; });
    if (it == m_items.end()) {
      throw LentixException("Index not found");
    }
    found = true;
    index = static_cast<int32_t>(it - m_items.begin());
  }
  if (index < 0 || static_cast<std::size_t>(index) >= m_items.size()) {
    throw LentixException("Index not found");
  }
  const auto position = static_cast<std::size_t>(index);
  // Fills the gap with the last item instead of shifting the rest, so order is not kept. Removing
  // position 1 of 5 moves item 4 there with index 1. The last item needs no move and is just
  // dropped.
  if (position + 1 != m_items.size()) {
    m_items[position] = m_items.back();
    m_items[position].index = index;
  }
  m_items.pop_back();
}

void CLentixClassifier::truncateItems(std::size_t count) {
  // Only ever shrinks; otherwise resize would append blank items.
  if (count < m_items.size()) {
    m_items.resize(count);
  }
}

void CLentixClassifier::clearItems() {
  m_items.clear();
  m_results.clear();
}

const HeapMatrix<float>* CLentixClassifier::firstRows() const {
  for (const SClassifierItem& item : m_items) {
    if (item.signature.rows() > 0) {
      return &item.signature;
    }
  }
  return nullptr;
}

// Turns a segment number into a function and a column range, and checks that the stored rows, the
// query and, for type 5, the weights all reach the end of that range. The distance functions can
// then index without checks of their own.
CLentixClassifier::SSegment CLentixClassifier::segmentFor(int32_t segment, const HeapMatrix<float>& query) const {
  const auto count = static_cast<int32_t>(m_params.m_distFuncPtrs.size());
  if (count == 0) {
    throw LentixException("classify called without initialized classifier");
  }
  // Numbers out of range take the nearest segment: with 3 segments, 7 means 2 and -1 means 0.
  const int32_t i = std::clamp(segment, 0, count - 1);
  const HeapMatrix<float>* first = firstRows();
  const auto length = first != nullptr ? static_cast<int32_t>(first->cols()) : 0;
  SSegment s;
  s.start = m_params.m_distStart[static_cast<std::size_t>(i)];
  const int64_t end = int64_t{s.start} + m_params.m_distLength[static_cast<std::size_t>(i)];
  // An end of 0 selects the whole row, and an end past the row is cut: start 10 and length 50 on
  // 40 columns give 10 to 40.
  s.end = (end == 0 || end > length) ? length : static_cast<int32_t>(end);
  s.function = m_params.m_distFuncPtrs[static_cast<std::size_t>(i)];
  // Also refuses a length of 0 behind a positive start: 5 and 0 give the empty range 5 to 5.
  if (s.start >= s.end) {
    throw LentixException("classify: distance segment outside the signature");
  }
  if (query.rows() == 0 || query.cols() < static_cast<uint32_t>(s.end)) {
    throw LentixException("classify: query signature shorter than the stored ones");
  }
  // Repeats the weight check of checkParams because the range now depends on the stored row
  // length. With 40 weights and whole rows of 30 columns only the first 30 count, and their sum
  // may be zero though the full sum is not.
  if (s.function == DistanceOfType(5) &&
      (m_params.m_normVarVec.size() < static_cast<std::size_t>(s.end) ||
       WeightSum(m_params.m_normVarVec, s.start, s.end) == 0.0f)) {
    throw LentixException("classify: no weights for the weighted distance of this segment");
  }
  return s;
}

float CLentixClassifier::itemDistance(const SClassifierItem& item, const HeapMatrix<float>& query,
                                      const SSegment& segment) const {
  float d = -1.0f;
  const HeapMatrix<float>& s = item.signature;
  for (uint32_t r = 0; r < s.rows(); ++r) {
    SDistanceArgs args;
    args.s = &s(r, 0);
    // Only the first query row takes part, however many rows the query matrix has.
    args.q = query.data();
    args.sLength = s.cols();
    args.qLength = query.cols();
    args.start = segment.start;
    args.end = segment.end;
    args.blocksize = m_params.m_blocksize;
    args.weights = &m_params.m_normVarVec;
    const float e = segment.function(args);
    // The value -1 means no distance yet, so the first row's result is taken unconditionally: 4,
    // 2, 3 end in 2.
    if (e < d || d == -1.0f) {
      d = e;
    }
  }
  return d;
}

CLentixClassifier::SSegment CLentixClassifier::prepareQuery(const CAudioSignMulti& query, int32_t segment,
                                                           HeapMatrix<float>& q) {
  if (m_items.empty()) {
    throw LentixException("classify called to empty database");
  }
  adaptSignature(q, query, m_params.m_queryAdapt != 0);
  // If no stored item has rows there is no length to check against. The default segment has a null
  // function, which itemDistance never calls because its row loop does not run.
  return firstRows() != nullptr ? segmentFor(segment, q) : SSegment();
}

// Entry j of the result belongs to item j, also after confidences are applied, since
// applyConfidence sorts back by index. CLentixMultiClassifier adds up several such lists position
// by position and needs this.
const std::vector<SClassifierResult>& CLentixClassifier::classify(const CAudioSignMulti& query, int32_t segment) {
  HeapMatrix<float> q;
  const SSegment s = prepareQuery(query, segment, q);
  m_results.assign(m_items.size(), SClassifierResult());
  for (std::size_t j = 0; j < m_items.size(); ++j) {
    const SClassifierItem& item = m_items[j];
    const float d = itemDistance(item, q, s);
    SClassifierResult& r = m_results[j];
    r.index = static_cast<int32_t>(j);
    r.id = item.id;
    r.tag = item.tag;
    r.distance = d == -1.0f ? kNoRowsDistance : m_scale * d;
  }
  if (m_confidence) {
    m_confidence->applyConfidence(m_results, kConfidenceNearest);
  }
  return m_results;
}

// Keeps just the items with the given tag, in stored order, and computes no confidence. Unlike
// classify, it throws when a matching item has no rows.
const std::vector<SClassifierResult>& CLentixClassifier::classifyFloat(const CAudioSignMulti& query, int32_t segment,
                                                                       int32_t tag) {
  HeapMatrix<float> q;
  const SSegment s = prepareQuery(query, segment, q);
  m_results.clear();
  for (const SClassifierItem& item : m_items) {
    if (item.tag != tag) {
      continue;
    }
    const float d = itemDistance(item, q, s);
    if (d == -1.0f) {
      throw LentixException("No distance smaller then base dist value check CLentixClassifier::classifyFloat");
    }
    SClassifierResult r;
    r.index = 0;
    r.distance = m_scale * d;
    r.id = item.id;
    r.tag = item.tag;
    m_results.push_back(r);
  }
  return m_results;
}

SFeatureWeight CLentixClassifier::getWeight() const {
  return SFeatureWeight{m_params.m_featureId, m_params.m_weight, m_params.m_name};
}
