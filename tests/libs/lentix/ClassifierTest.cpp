// The single-descriptor classifier: its configuration checks, the seven
// distances, segments, items without rows, removal and copying.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "libs/lentix/CLentixClassifier.h"
#include "libs/lentix/LentixException.h"

namespace {

// Exercises one classifier from configuration to removal: init checks the parameters, addSignature
// stores rows, classify measures a query against them, and removeSignature closes the gap.
// Container wraps literal rows as the feature "F", the name Params configures, so the two have to
// agree. Params itself is a complete configuration that init accepts; the tests change the few
// fields they are about. Items, their indices and the stored row length live in the classifier, so
// the order of calls within a test matters.
CAudioSignMulti Container(const std::vector<std::vector<float>>& rows, int32_t adapted = -1) {
  auto f = CreateFloatFeatureObject("F", 0);
  // Without rows the matrix keeps its initial size, since rows[0] would not exist. That is how a
  // test makes an item with no rows.
  if (!rows.empty()) {
    f->matrix().setSize(static_cast<uint32_t>(rows.size()), static_cast<uint32_t>(rows[0].size()));
    for (std::size_t r = 0; r < rows.size(); ++r) {
      // The matrix takes its width from the first row, so later rows must not be longer than that
      // one.
      std::copy(rows[r].begin(), rows[r].end(), &f->matrix()(static_cast<uint32_t>(r), 0));
    }
  }
  // The default of -1 leaves the parameter unset, which is a different state from storing 0.
  if (adapted >= 0) {
    f->setIntParam("ADAPTED", adapted);
  }
  auto s = std::make_unique<CSignDataMulti>();
  s->add(std::move(f));
  return CAudioSignMulti(std::move(s));
}

// One segment with start 0 and length 0 covers the whole row, and both weights are 1, so distances
// come out unscaled. Type 2 is the mean absolute difference.
SClassifierParams Params(int32_t type = 2) {
  SClassifierParams p;
  p.m_name = p.m_featureName = "F";
  p.m_featureId = 1;
  p.m_featureElementWeight = 1.0f;
  p.m_weight = 1.0f;
  p.m_distStart = {0};
  p.m_distLength = {0};
  p.m_distFunc = {type};
  return p;
}

// Returns the exception's text, or "accepted" if init went through, so one table can hold both
// outcomes. A new classifier is made for each call, and no state is carried from one case to the
// next.
std::string InitFailure(const SClassifierParams& p, const CAudioSignMulti* system = nullptr) {
  try {
    CLentixClassifier().init(p, 0, system);
  } catch (const std::exception& e) {
    return e.what();
  }
  return "accepted";
}

TEST(ClassifierTest, InitRefusesIncompleteConfigurations) {
  // Changes nothing: the first case proves that the starting point is valid, so each later message
  // comes from the one change made.
  const std::function<void(SClassifierParams&)> none = [](SClassifierParams&) {};
  struct Case {
    const char* what;
    std::function<void(SClassifierParams&)> change;
    std::string message;
  } cases[] = {
      {"complete", none, "accepted"},
      {"no feature id", [](SClassifierParams& p) { p.m_featureId = 0; },
       "CLentixClassifier::init no featureId or featureelementweight = 0"},
      {"no element weight", [](SClassifierParams& p) { p.m_featureElementWeight = 0; },
       "CLentixClassifier::init no featureId or featureelementweight = 0"},
      {"block distance without block size", [](SClassifierParams& p) { p.m_distFunc = {3}; },
       "CLentixClassifier::init no blocksize with Blocksize dist function"},
      {"no segment", [](SClassifierParams& p) { p.m_distStart.clear(); },
       "CLentixClassifier::init unequal size of distfunc vector parameter or nor parameter"},
      {"segment lists of different sizes", [](SClassifierParams& p) { p.m_distLength = {0, 4}; },
       "CLentixClassifier::init unequal size of distfunc vector parameter or nor parameter"},
      {"mean function without cells", [](SClassifierParams& p) { p.m_meanFunc = 2; },
       "CLentixClassifier::init meanfunc used without all needed parameter for meanfuncs"},
      {"statistic normalisation without divisors", [](SClassifierParams& p) { p.m_statNorm = 1; },
       "CLentixClassifier::init statistic normalization without normvarvec"},
      {"weighted distance without weights", [](SClassifierParams& p) { p.m_distFunc = {5}; },
       "CLentixClassifier::init weighted distance without weights or with zero weight sum"},
      {"weighted distance with weights summing to 0",
       [](SClassifierParams& p) {
         p.m_distFunc = {5};
         // A vector is present but its sum is 0, and distance 5 divides by that sum. Hence init
         // refuses it just like a missing one.
         p.m_normVarVec = {0, 0, 0};
       },
       "CLentixClassifier::init weighted distance without weights or with zero weight sum"},
      {"unknown distance type", [](SClassifierParams& p) { p.m_distFunc = {7}; },
       "CLentixClassifier::init unknown distance function"},
      {"negative segment", [](SClassifierParams& p) { p.m_distStart = {-2}; },
       "CLentixClassifier::init negative distance segment"},
      {"an adapter without system data", [](SClassifierParams& p) { p.m_adaptType = 1; }, " AudioSignMulti not valid "},
  };
  for (Case& c : cases) {
    SClassifierParams p = Params();
    c.change(p);
    // The comparison is exact, down to the spaces around the last message in the table.
    EXPECT_EQ(InitFailure(p), c.message) << c.what;
  }
}

TEST(ClassifierTest, TheSevenDistances) {
  // The differences from the query are -1, 0, 1, 2, 3, 4. Type 2 adds their sizes, 11 / 6. Type 0
  // sums within each block first: -1, -1, 0 and 2, 5, 9, whose sizes add up to 18, then divided by
  // 6.
  const std::vector<float> s = {1, 2, 3, 4, 5, 6};
  const std::vector<float> q = {2, 2, 2, 2, 2, 2};
  // In the log ratio each term is stored * ln(stored / query). The pairs (e, e) and (e, 1) give 0
  // and e, so the mean is e / 2.
  const float e = std::exp(1.0f);
  struct Case {
    const char* what;
    int32_t type;
    // For type 3 with blocks of 4, the first block gives (1 + 0 + 1 + 2) / 4 = 1. The partial one
    // gives (3 + 4) / 4 = 1.75, still divided by the full size. The squares are added and divided
    // by 6 / 4 = 1.5 blocks.
    int32_t blocksize;
    // Only type 5 uses these: the differences become 1, 0, 1, 2, 6, 8, and their sum 18 is divided
    // by the weight sum 8, not by the 6 values.
    std::vector<float> weights;
    std::vector<float> stored;
    std::vector<float> query;
    float distance;
  } cases[] = {
      {"0 cumulative blocks of 3", 0, 3, {}, s, q, 18.0f / 6},
      {"1 log ratio", 1, 0, {}, {e, e}, {e, 1}, e / 2},
      {"2 mean absolute", 2, 0, {}, s, q, 11.0f / 6},
      {"3 block mean square, trailing partial block", 3, 4, {}, s, q, (1.0f + 1.75f * 1.75f) / 1.5f},
      {"4 root mean square", 4, 0, {}, s, q, std::sqrt(31.0f / 6)},
      {"5 weighted by the divisor vector", 5, 0, {1, 1, 1, 1, 2, 2}, s, q, 18.0f / 8},
      {"6 no distance", 6, 0, {}, s, q, 10000.0f},
      {"6 rows of 16 values", 6, 0, {}, std::vector<float>(16, 1), std::vector<float>(16, 3), 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SClassifierParams p = Params(c.type);
    p.m_blocksize = c.blocksize;
    p.m_normVarVec = c.weights;
    p.m_weight = 0.5f;
    // The scale is the product of the two weights, 0.5 * 4.
    p.m_featureElementWeight = 4.0f;  // scale 2
    CLentixClassifier classifier;
    classifier.init(p, 0, nullptr);
    classifier.addSignature(Container({c.stored}), 7, 3);
    const std::vector<SClassifierResult>& r = classifier.classify(Container({c.query}), 0);
    ASSERT_EQ(r.size(), 1u);
    // 10000 stands for "no distance" and is returned as it is; only real distances are multiplied
    // by the scale.
    EXPECT_NEAR(r[0].distance, c.distance == 10000.0f ? c.distance : 2 * c.distance, 1e-5);
    EXPECT_EQ(r[0].id, 7u);
    EXPECT_EQ(r[0].tag, 3);
    // classify on its own leaves the confidence at 0.
    EXPECT_EQ(r[0].confidence, 0.0f);
  }
}

TEST(ClassifierTest, SegmentsAndTheirBounds) {
  SClassifierParams p = Params();
  // Segment 0 is columns 0 and 1, segment 1 asks for 10 columns from column 2 on, and segment 2 is
  // the whole row.
  p.m_distStart = {0, 2, 0};
  p.m_distLength = {2, 10, 0};
  p.m_distFunc = {2, 2, 2};
  CLentixClassifier classifier;
  classifier.init(p, 4, nullptr);
  classifier.addSignature(Container({{1, 2, 3, 4}}), 1, 0);
  const CAudioSignMulti query = Container({{0, 0, 0, 0}});
  const std::pair<int32_t, float> cases[] = {
      {0, 1.5f}, {1, 3.5f} /* cut at the row's end */, {2, 2.5f} /* (0, 0) is whole */, {9, 2.5f}, {-1, 1.5f}};
  for (auto [segment, distance] : cases) {
    EXPECT_FLOAT_EQ(classifier.classify(query, segment)[0].distance, distance) << segment;
  }
  // A query shorter than the stored rows is refused, not read past.
  EXPECT_THROW(classifier.classify(Container({{0, 0}}), 2), LentixException);
  // So is a stored signature of another length.
  EXPECT_THROW(classifier.addSignature(Container({{1, 2, 3}}), 2, 0), LentixException);
  // The refused signature must leave no half-made item behind.
  EXPECT_EQ(classifier.itemCount(), 1u);
}

TEST(ClassifierTest, ItemsWithoutRowsAndTags) {
  CLentixClassifier classifier;
  classifier.init(Params(), 0, nullptr);
  EXPECT_THROW(classifier.classify(Container({{1}}), 0), LentixException);  // empty database
  classifier.addSignature(Container({{1, 1}}), 1, 5);
  classifier.addSignature(Container({}), 2, 6);
  classifier.addSignature(Container({{3, 3}, {1, 2}}), 3, 5);
  const CAudioSignMulti query = Container({{1, 2}});
  // This is a reference to the classifier's results, so it is read before the next classification.
  // The tagged results below are copied instead.
  const std::vector<SClassifierResult>& all = classifier.classify(query, 0);
  ASSERT_EQ(all.size(), 3u);
  // Item 1 differs from the query by 0 and 1, giving 0.5. Item 3 has 1.5 for its first row and 0
  // for its second.
  EXPECT_FLOAT_EQ(all[0].distance, 0.5f);
  EXPECT_FLOAT_EQ(all[1].distance, 10000.0f);
  EXPECT_FLOAT_EQ(all[2].distance, 0.0f);  // the nearer of its two rows
  const std::vector<SClassifierResult> tagged = classifier.classifyFloat(query, 0, 5);
  ASSERT_EQ(tagged.size(), 2u);
  EXPECT_EQ(tagged[1].id, 3u);
  // In a tagged result the index is not the item's place in the database: this item was added
  // third and reports 0. The id identifies it.
  EXPECT_EQ(tagged[1].index, 0);
  // A tag no item carries gives an empty list, whereas a tag whose only item has no rows throws.
  EXPECT_TRUE(classifier.classifyFloat(query, 0, 99).empty());
  try {
    classifier.classifyFloat(query, 0, 6);
    ADD_FAILURE() << "an item without rows has no distance";
  } catch (const LentixException& e) {
    EXPECT_STREQ(e.what(), "No distance smaller then base dist value check CLentixClassifier::classifyFloat");
  }
  try {
    classifier.addSignature(CAudioSignMulti(std::make_unique<CSignDataMulti>()), 4, 0);
    ADD_FAILURE() << "no feature F";
  } catch (const LentixException& e) {
    EXPECT_STREQ(e.what(), "adaptSignature: feature not found");
  }
  // Item 2 counts although it has no rows; the failed fourth signature does not.
  EXPECT_EQ(classifier.itemCount(), 3u);
}

TEST(ClassifierTest, AnAdaptedFeatureIsStoredAsItIs) {
  SClassifierParams p = Params();
  p.m_adaptType = 5;  // the first 64 values
  // The adapter requires system data, so a container has to be passed, but init accepts one that
  // lacks the mean and deviation entries.
  const CAudioSignMulti system = Container({{0}});  // no "F_MEAN" or "F_STD"
  CLentixClassifier classifier;
  classifier.init(p, 0, &system);
  const std::vector<float> wide(70, 1.0f);
  classifier.addSignature(Container({wide}, 1), 1, 0);
  // The flag 1 bypasses the adapter, so all 70 columns are stored instead of 64, and this fixes
  // the row length for later items.
  EXPECT_EQ(classifier.items()[0].signature.cols(), 70u);
  // Not adapted yet: through the adapter to 64 values, refused beside
  // the 70 stored.
  EXPECT_THROW(classifier.addSignature(Container({wide}, 0), 2, 0), LentixException);
  EXPECT_EQ(classifier.itemCount(), 1u);
}

TEST(ClassifierTest, RemovingMovesTheLastItemIntoTheGap) {
  CLentixClassifier classifier;
  classifier.init(Params(), 0, nullptr);
  bool found = false;
  int32_t index = 0;
  // Removing from an empty classifier throws as well, not just removing an unknown id.
  EXPECT_THROW(classifier.removeSignature(1, found, index), LentixException);
  for (uint64_t id = 1; id <= 3; ++id) {
    classifier.addSignature(Container({{static_cast<float>(id)}}), id, 0);
  }
  found = false;
  try {
    classifier.removeSignature(9, found, index);
    ADD_FAILURE();
  } catch (const LentixException& e) {
    EXPECT_STREQ(e.what(), "Index not found");
  }
  classifier.removeSignature(1, found, index);
  EXPECT_TRUE(found);
  // The index reported is the place that became free, here the first.
  EXPECT_EQ(index, 0);
  ASSERT_EQ(classifier.itemCount(), 2u);
  EXPECT_EQ(classifier.items()[0].id, 3u);
  // The moved item's own index has to follow it from 2 to 0, while item 2 stays where it was.
  // Anyone holding positions from before the removal must update them.
  EXPECT_EQ(classifier.items()[0].index, 0);
  EXPECT_EQ(classifier.items()[1].id, 2u);

  // A copy takes over the items, the scale and the initialised state, so it can be used without
  // another init.
  const CLentixClassifier copy(classifier);
  EXPECT_TRUE(copy.isInitialised());
  EXPECT_EQ(copy.itemCount(), 2u);
  EXPECT_EQ(copy.scale(), classifier.scale());
  EXPECT_FALSE(CLentixClassifier(CLentixClassifier()).isInitialised());
}

TEST(ClassifierTest, StatisticNormalisationDividesTheFirstRow) {
  SClassifierParams p = Params();
  p.m_statNorm = 1;
  // One divisor per column: 2 / 2 = 1 and 8 / 4 = 2, while the 0 in the middle leaves the 3 alone.
  p.m_normVarVec = {2, 0, 4};
  CLentixClassifier classifier;
  classifier.init(p, 0, nullptr);
  HeapMatrix<float> out;
  classifier.adaptSignature(out, Container({{2, 3, 8}, {2, 3, 8}}), false);
  EXPECT_FLOAT_EQ(out(0, 0), 1.0f);
  EXPECT_FLOAT_EQ(out(0, 1), 3.0f);  // a divisor of 0 is skipped
  EXPECT_FLOAT_EQ(out(0, 2), 2.0f);
  // The second row keeps its 8, as the divisors apply to row 0 only.
  EXPECT_FLOAT_EQ(out(1, 2), 8.0f);
  // Four columns can't be matched with three divisors, so this throws instead of dividing only
  // some of them.
  EXPECT_THROW(classifier.adaptSignature(out, Container({{1, 2, 3, 4}}), false), LentixException);
}

}  // namespace
