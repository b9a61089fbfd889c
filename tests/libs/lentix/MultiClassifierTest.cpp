// The multi-classifier: weights, versions, one length for every list after
// a failed add, fused results, and its "PIV1" stream refused whole when it
// is cut or forged.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <sstream>

#include "libs/lentix/CLentixMultiClassifier.h"
#include "libs/lentix/LentixException.h"

namespace {

// A container of version `version` with features "A" and "B" (when given),
// one row each, and a file name.
CAudioSignMulti Container(const std::vector<float>& a, const std::vector<float>& b, const char* version = "V10") {
  auto s = std::make_unique<CSignDataMulti>();
  for (auto [name, values] : {std::pair{"A", &a}, std::pair{"B", &b}}) {
    // An empty list leaves the feature out altogether, which is how a container without "B" is
    // made further down.
    if (values->empty()) continue;
    auto f = CreateFloatFeatureObject(name, 0);
    f->matrix().setSize(1, static_cast<uint32_t>(values->size()));
    std::copy(values->begin(), values->end(), f->matrix().data());
    s->add(std::move(f));
  }
  s->addMetaFrame(SMetaFrame(3, static_cast<uint32_t>(std::strlen(version)), "VER", version));
  s->addMetaFrame(SMetaFrame(8, 5, "FILENAME", "x.jpg"));
  // The container's own id, used when addSignature is given the id 0.
  s->setTuid(CSignatureID{77});
  return CAudioSignMulti(std::move(s));
}

// The three distance lists hold one entry each, and the same entries serve "A" with two values and
// "B" with three. The element weight 2 multiplies each distance along with the feature weight.
SClassifierParams Params(const char* name, int32_t featureId, float weight) {
  SClassifierParams p;
  p.m_name = p.m_featureName = name;
  p.m_featureId = featureId;
  p.m_featureElementWeight = 2.0f;
  p.m_weight = weight;
  p.m_distStart = {0};
  p.m_distLength = {0};
  p.m_distFunc = {2};
  return p;
}

// The classifiers are set up before the first add, which throws otherwise. The ids 10, 11 and 12
// carry the tags 1, 2 and 1. An empty file name leaves the one in the container's FILENAME frame,
// and "eleven.jpg" takes its place for id 11.
std::unique_ptr<CLentixMultiClassifier> Database() {
  auto db = std::make_unique<CLentixMultiClassifier>(true, "PIV1", nullptr);
  db->initClassifiers({Params("A", 1, 1.0f), Params("B", 2, 0.5f)}, 0, nullptr);
  db->addSignature(Container({0, 0}, {0, 0, 0}), 10, 1, "");
  db->addSignature(Container({1, 1}, {4, 4, 4}), 11, 2, "eleven.jpg");
  db->addSignature(Container({4, 4}, {1, 1, 1}), 12, 1, "");
  return db;
}

// Turns an exception into its message so that tables can compare it; a step that succeeds gives
// "no failure".
std::string Failure(const std::function<void()>& step) {
  try {
    step();
  } catch (const std::exception& e) {
    return e.what();
  }
  return "no failure";
}

TEST(MultiClassifierTest, WeightsAreFractionsOfOneAndSumTheDistances) {
  auto db = Database();
  EXPECT_EQ(db->getSize(), 3u);
  EXPECT_EQ(db->weights().size(), 2u);
  // Both bounds are allowed. The NaN row matters because comparisons with NaN are false, so a test
  // for "below 0 or above 1" alone would let it through.
  const struct {
    float weight;
    std::string failure;
  } weights[] = {{0.0f, "no failure"},
                 {1.0f, "no failure"},
                 {1.0001f, "Weight Index smaller 0 or greater 1 are not allowed"},
                 {-0.1f, "Weight Index smaller 0 or greater 1 are not allowed"},
                 {std::nanf(""), "Weight Index smaller 0 or greater 1 are not allowed"}};
  for (const auto& w : weights) {
    EXPECT_EQ(Failure([&] { db->setWeight(SFeatureWeight{2, w.weight, {}}); }), w.failure) << w.weight;
  }
  // The table left feature 2 at its last accepted weight, 1. The distances below count on 0.5.
  db->setWeight(SFeatureWeight{2, 0.5f, {}});
  db->setWeight(SFeatureWeight{99, 0.3f, {}});  // no such feature: nothing changes
  // Looked up by the id; the weight and the name are filled in by the call.
  SFeatureWeight found{2, 0, {}};
  ASSERT_TRUE(db->findWeight(found));
  EXPECT_EQ(found.weight, 0.5f);
  EXPECT_EQ(found.name, "B");
  SFeatureWeight missing{99, 0, {}};
  EXPECT_FALSE(db->findWeight(missing));

  // A distance 2 x 1 x mean |a| plus 2 x 0.5 x mean |b|.
  const std::vector<SClassifierResult>& r = db->classifyFloat(Container({1, 1}, {4, 4, 4}), 0, -1);
  ASSERT_EQ(r.size(), 3u);
  EXPECT_EQ(r[0].id, 11u);
  EXPECT_FLOAT_EQ(r[0].distance, 0.0f);
  EXPECT_EQ(r[1].id, 10u);
  // Entry 10 differs by 1 in "A" and by 4 in "B": 2 x 1 x 1 + 2 x 0.5 x 4 = 6. Entry 12 differs by
  // 3 in both: 6 + 3 = 9. The list is in order of rising distance.
  EXPECT_FLOAT_EQ(r[1].distance, 2 * 1 + 1 * 4.0f);
  EXPECT_FLOAT_EQ(r[2].distance, 2 * 3 + 1 * 3.0f);
  // The last argument selects a tag, and -1 takes them all. Tag 1 leaves entries 10 and 12, so the
  // exact match 11 is absent and 10 comes first.
  const std::vector<SClassifierResult>& tagged = db->classifyFloat(Container({1, 1}, {4, 4, 4}), 0, 1);
  ASSERT_EQ(tagged.size(), 2u);
  EXPECT_EQ(tagged[0].id, 10u);

  // With both weights at 0 there is nothing to sum, and the search throws instead of returning an
  // empty list.
  db->setWeight(SFeatureWeight{1, 0.0f, {}});
  db->setWeight(SFeatureWeight{2, 0.0f, {}});
  EXPECT_EQ(Failure([&] { db->classifyFloat(Container({1, 1}, {4, 4, 4}), 0, -1); }),
            "No result list generated, no feature weight set");
  EXPECT_EQ(CLentixMultiClassifier::countConfident(
                {SClassifierResult{0, 0, 100}, SClassifierResult{0, 0, 73}, SClassifierResult{0, 0, 49},
                 SClassifierResult{0, 0, 88}}),
            2);
}

TEST(MultiClassifierTest, VersionsIdsAndMetadata) {
  auto db = Database();
  // The stored containers carry "V10", so one with "V11" can be neither added nor used as a query.
  // The size of 4 checked below is the three first entries and id 77, which shows that the refused
  // one left nothing behind.
  EXPECT_EQ(Failure([&] { db->addSignature(Container({1, 1}, {1, 1, 1}, "V11"), 13, 0, ""); }),
            "Wrong Feature Version");
  EXPECT_EQ(Failure([&] { db->classifyFloat(Container({1, 1}, {1, 1, 1}, "V11"), 0, -1); }), "Wrong Feature Version");
  db->addSignature(Container({1, 1}, {1, 1, 1}), 0, 0, "");  // the container's own id
  EXPECT_EQ(db->classifiers()[1].items().back().id, 77u);
  EXPECT_EQ(db->metadata().at(77).at("FILENAME"), "x.jpg");
  EXPECT_EQ(db->metadata().at(11).at("FILENAME"), "eleven.jpg");
  // The argument is an id, not a position, although the message speaks of an index.
  EXPECT_EQ(Failure([&] { db->removeSignature(5); }), "Index not found");
  EXPECT_EQ(db->getSize(), 4u);
  // The entry has to go from each classifier's list and from the metadata, or the lists would no
  // longer run in step.
  db->removeSignature(10);
  EXPECT_EQ(db->getSize(), 3u);
  EXPECT_EQ(db->classifiers()[1].itemCount(), 3u);
  EXPECT_EQ(db->metadata().count(10), 0u);
  CLentixMultiClassifier empty(false, "PIV1", nullptr);
  EXPECT_EQ(Failure([&] { empty.getSize(); }), "No database initialized");
  EXPECT_EQ(Failure([&] { empty.addSignature(Container({1}, {1}), 1, 0, ""); }),
            "addSignature without database initialized");
  EXPECT_EQ(Failure([&] { empty.rankFusion(); }), "Database not initialized");
}

TEST(MultiClassifierTest, AFailedAddLeavesEveryListAtItsLength) {
  auto db = Database();
  // The second classifier finds no feature "B": the first one's new item
  // goes again.
  EXPECT_EQ(Failure([&] { db->addSignature(Container({2, 2}, {}), 20, 0, ""); }), "adaptSignature: feature not found");
  // Entries are matched across the classifiers, so a list that kept the half-added item would be
  // one longer than the other.
  for (const CLentixClassifier& c : db->classifiers()) {
    EXPECT_EQ(c.itemCount(), 3u);
  }
  EXPECT_EQ(db->metadata().count(20), 0u);
  const std::vector<SClassifierResult>& r = db->classifyFloat(Container({2, 2}, {2, 2, 2}), 0, -1);
  ASSERT_EQ(r.size(), 3u);
  // The distances are 6 for id 10, 2 + 2 = 4 for id 11 and 4 + 1 = 5 for id 12. A leftover "A"
  // item equal to this query would disturb that order.
  EXPECT_EQ(r[0].id, 11u);
  EXPECT_EQ(db->rankFusion().size() > 0, true);
}

TEST(MultiClassifierTest, TheStreamRoundTripsAndRefusesEveryCut) {
  auto db = Database();
  std::stringstream saved;
  const uint32_t written = db->saveDatabase(saved);
  const std::string bytes = saved.str();
  // The returned count includes the four-byte length in front of the message, so the tag starts at
  // offset 4.
  ASSERT_EQ(written, bytes.size());
  EXPECT_EQ(bytes.substr(4, 5), std::string("PIV1\0", 5));
  EXPECT_EQ(bytes.back(), 'X');

  auto loaded = std::make_unique<CLentixMultiClassifier>(false, "PIV1", nullptr);
  loaded->initClassifiers({Params("A", 1, 1.0f), Params("B", 2, 0.5f)}, 0, nullptr);
  // An entry unlike those in the stream; any part of a refused stream that got through would show
  // in the saved bytes.
  loaded->addSignature(Container({9, 9}, {9, 9, 9}), 5, 0, "kept.jpg");
  std::stringstream before;
  loaded->saveDatabase(before);
  // Tries each proper prefix, the empty one included. A cut may be reported by the result 1 or by
  // a LentixException; another exception type would fail the test.
  for (std::size_t n = 0; n < bytes.size(); ++n) {
    std::istringstream cut(bytes.substr(0, n));
    try {
      EXPECT_EQ(loaded->loadDatabase(cut), 1) << n;
    } catch (const LentixException& e) {
      EXPECT_STREQ(e.what(), "Error IStreaming Database") << n;
    }
  }
  // Cut inside the message but with its length prefix fixed up, and with
  // the header's body length left as it was.
  for (std::size_t n = 9; n + 4 < bytes.size(); n += 7) {
    std::string forged = bytes.substr(0, 4 + n);
    // Writes n with the high byte first: 300 becomes 00 00 01 2C. The prefix now agrees with the
    // bytes that follow, so the refusal has to come from the message itself.
    for (int i = 0; i < 4; ++i) forged[static_cast<std::size_t>(i)] = static_cast<char>(n >> (24 - 8 * i));
    std::istringstream in(forged);
    EXPECT_EQ(loaded->loadDatabase(in), 1) << n;
  }
  std::stringstream after;
  loaded->saveDatabase(after);
  EXPECT_EQ(after.str(), before.str()) << "a refused stream changes nothing";
  EXPECT_EQ(loaded->getSize(), 1u);

  std::istringstream whole(bytes);
  // A good load replaces the content: the entry with id 5 goes and three remain, not four.
  ASSERT_EQ(loaded->loadDatabase(whole), 0);
  EXPECT_EQ(loaded->getSize(), 3u);
  // The object was built with false, so the flag comes from the stream.
  EXPECT_TRUE(loaded->storesMetadata());
  EXPECT_EQ(loaded->metadata(), db->metadata());
  for (std::size_t c = 0; c < 2; ++c) {
    EXPECT_EQ(loaded->classifiers()[c].scale(), db->classifiers()[c].scale());
    for (std::size_t i = 0; i < 3; ++i) {
      const HeapMatrix<float>& a = loaded->classifiers()[c].items()[i].signature;
      const HeapMatrix<float>& b = db->classifiers()[c].items()[i].signature;
      // Equal counts are required first, since the comparison below runs over a's count in both
      // matrices. The floats must match exactly.
      ASSERT_EQ(a.count(), b.count());
      EXPECT_TRUE(std::equal(a.data(), a.data() + a.count(), b.data()));
    }
  }
}

TEST(MultiClassifierTest, StreamsOfAnotherShapeAreRefused) {
  auto db = Database();
  std::stringstream saved;
  db->saveDatabase(saved);
  const std::string bytes = saved.str();
  // Offsets in the stream: 0 the length prefix, 4 the tag and its zero byte, 9 to 12 the body
  // length. Changing byte 7 makes the tag "PIVX", byte 12 is the low byte of the body length, and
  // the empty message has the prefix 10 = 9 + 1.
  struct Case {
    const char* what;
    std::string stream;
    int result;
  } cases[] = {
      {"another tag", [&] { std::string s = bytes; s[7] = 'X'; return s; }(), 1},
      {"the empty message", std::string("\0\0\0\x0aPIV1\0\0\0\0\x01X", 14), 1},
      {"a body length that does not match", [&] { std::string s = bytes; s[12] = static_cast<char>(s[12] + 1); return s; }(), 1},
  };
  for (const Case& c : cases) {
    auto other = std::make_unique<CLentixMultiClassifier>(false, "PIV1", nullptr);
    other->initClassifiers({Params("A", 1, 1.0f), Params("B", 2, 0.5f)}, 0, nullptr);
    std::istringstream in(c.stream);
    EXPECT_EQ(other->loadDatabase(in), c.result) << c.what;
    EXPECT_EQ(other->getSize(), 0u) << c.what;
  }
  // A database configured with one classifier does not take a stream of two.
  CLentixMultiClassifier single(false, "PIV1", nullptr);
  single.initClassifiers({Params("A", 1, 1.0f)}, 0, nullptr);
  std::istringstream in(bytes);
  EXPECT_EQ(single.loadDatabase(in), 1);
}

}  // namespace
