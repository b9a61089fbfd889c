/*
 * Trains recognisers on synthetic faces and checks the ranking, the saved text, the refusal of
 * damaged texts and the trainer's bookkeeping. The TEST_F tests share one recogniser that is
 * trained once for the suite; they may recognise and save with it, but adding faces, training or
 * clearing would change what the other tests see. The TEST tests build their own. Captured log
 * text serves as evidence, so a LogCapture has to exist before the call whose messages are
 * searched.
 */
#include "libs/hmm_mirvo/FaceRecognition.h"

#include <gtest/gtest.h>

#include <sstream>

#include "libs/hmm_mirvo/HMMScoring.h"
#include "libs/hmm_mirvo/PrototypeModel.h"
#include "tests/libs/hmm_mirvo/HmmFixtures.h"

namespace {

using namespace hmm_mirvo;

constexpr int kKnownPersons = 3;
constexpr int kCrops = 5;  // the last of each person is held out

// The ids are 10, 11 and 12. They have equal length, so none is the start of another and a text
// search for one cannot hit a longer one.
std::string PersonId(int person) { return std::to_string(10 + person); }

std::string Saved(const FaceRecognition& recogniser) {
  std::ostringstream out;
  EXPECT_TRUE(recogniser.save(out));
  return out.str();
}

// One recogniser trained on the first four crops of each person, shared by
// the tests that only ask it (training takes a few seconds).
class TrainedRecogniser : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    log_ = new hmm_test::LogCapture;
    recogniser_ = new FaceRecognition;
    // The mode has to be set before the first face, because it decides how many shifted sequences
    // addFace makes: five per face here.
    recogniser_->setConfig(EHC_FAST);
    for (int person = 0; person < kKnownPersons; ++person) {
      // The condition crop + 1 < kCrops ends the loop after crop 3, so crop 4 stays unseen for the
      // recognition tests.
      for (int crop = 0; crop + 1 < kCrops; ++crop) {
        // The temporary image is gone at the end of this statement; training works from the
        // feature sequences that the trainer keeps per person.
        ASSERT_TRUE(recogniser_->addFace(hmm_test::SyntheticFace(person, crop).get(), PersonId(person)));
      }
    }
    ASSERT_TRUE(recogniser_->train());
    // Copied here so that messages logged by later tests do not get into the text that is searched
    // for training lines.
    trainingLog_ = log_->text();
  }
  static void TearDownTestSuite() {
    delete recogniser_;
    delete log_;
  }

  static FaceRecognition* recogniser_;
  static hmm_test::LogCapture* log_;
  static std::string trainingLog_;
};

FaceRecognition* TrainedRecogniser::recogniser_ = nullptr;
hmm_test::LogCapture* TrainedRecogniser::log_ = nullptr;
std::string TrainedRecogniser::trainingLog_;

TEST_F(TrainedRecogniser, TrainsTheGenericModelAndOneModelPerPerson) {
  EXPECT_EQ(recogniser_->modelCount(), kKnownPersons);
  EXPECT_EQ(recogniser_->gallery().generic().id, "proto");
  EXPECT_EQ(recogniser_->gallery().generic().model->name, "Proto");
  // Each face gives itself and its four one-pixel shifts.
  for (const auto& [id, sequences] : recogniser_->trainer().persons()) EXPECT_EQ(sequences.size(), 20u) << id;
  // 3 persons with 4 crops of 5 sequences make 60, which is below this mode's generic limit of 70,
  // so no sequence is left out.
  EXPECT_EQ(recogniser_->trainer().lastGenericCount(), 60u);
  for (int person = 0; person < kKnownPersons; ++person) {
    EXPECT_NE(trainingLog_.find("FaceRecognitionTrainer::trainPerson train new model for id <" + PersonId(person) + ">"),
              std::string::npos);
  }
  // A successful train() leaves this flag set, so it cannot be used to tell whether training has
  // been done.
  EXPECT_TRUE(recogniser_->trainer().trainingPending());
}

TEST_F(TrainedRecogniser, HeldOutCropsAreRecognisedAsTheirPersons) {
  for (int person = 0; person < kKnownPersons; ++person) {
    SCOPED_TRACE(person);
    auto face = hmm_test::SyntheticFace(person, kCrops - 1);
    const RecognitionResult result = recogniser_->recognize(face.get());
    // Fatal on failure, since the lines below index records 0 to 2.
    ASSERT_EQ(result.records.size(), static_cast<std::size_t>(kKnownPersons));
    EXPECT_EQ(result.records[0].id, PersonId(person));
    EXPECT_EQ(result.records[0].rank, 0);
    EXPECT_EQ(result.records[0].label, "<features> UNKNOWN IMAGE </features>");
    EXPECT_GT(result.records[0].score, result.records[1].score);
    // The confidence is the log ratio of the best score to the sum of the others. Scores of -100,
    // -110 and -110 give a logadd of -109.307 and a confidence of 9.307. It is positive only when
    // the winner outweighs the others together, which asks for more than coming first.
    EXPECT_FLOAT_EQ(result.confidence,
                    static_cast<float>(result.records[0].score -
                                       logadd(result.records[1].score, result.records[2].score)));
    EXPECT_GT(result.confidence, 0);
  }
}

TEST_F(TrainedRecogniser, SavedGalleryGivesTheSameRankingAndScores) {
  auto face = hmm_test::SyntheticFace(1, kCrops - 1);
  // Recognition has to come before the save, because its scores decide the order of the entries in
  // the text.
  const RecognitionResult before = recogniser_->recognize(face.get());
  const std::string text = Saved(*recogniser_);
  // Saving writes the entries in the order of the last scores.
  EXPECT_LT(text.find("id: " + before.records[0].id), text.find("id: " + before.records[1].id));
  EXPECT_LT(text.find("id: " + before.records[1].id), text.find("id: " + before.records[2].id));

  FaceRecognition reloaded;
  std::istringstream in(text);
  ASSERT_TRUE(reloaded.load(in));
  // Saved before the reloaded gallery scores anything, so equal text shows that load itself keeps
  // the entries and their order.
  EXPECT_EQ(Saved(reloaded), text);
  const RecognitionResult after = reloaded.recognize(face.get());
  ASSERT_EQ(after.records.size(), before.records.size());
  for (std::size_t i = 0; i < after.records.size(); ++i) {
    EXPECT_EQ(after.records[i].id, before.records[i].id);
    // The text keeps six digits, so the reloaded models may score a few
    // units of a float's last place away, never in another order.
    EXPECT_NEAR(after.records[i].score, before.records[i].score, 1e-6 * std::fabs(before.records[i].score));
  }
  // Two loads of one text must score exactly alike: the tolerance above covers the rounding when
  // trained values are written, not a variation between loads.
  FaceRecognition again;
  std::istringstream in2(text);
  ASSERT_TRUE(again.load(in2));
  const RecognitionResult third = again.recognize(face.get());
  for (std::size_t i = 0; i < third.records.size(); ++i) EXPECT_EQ(third.records[i].score, after.records[i].score);
}

TEST_F(TrainedRecogniser, HostileGalleryTextsFailTheLoad) {
  const std::string text = Saved(*recogniser_);
  struct Case {
    const char* what;
    std::string from, to;
  };
  const Case cases[] = {
      {"another header", "QLNAHMMModelGallery:", "HMMModelGallery:"},
      {"no model count", "numberOfModels:", "models:"},
      {"no generic id tag", "id: proto", "name: proto"},
      {"a state number above N", "State:  32", "State:  33"},
      {"more models than the text holds", "numberOfModels: 3", "numberOfModels: 3000000"},
      {"a negative model count", "numberOfModels: 3", "numberOfModels: -1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string hostile = text;
    // Only the first match is changed, which for the model tags lies in the generic model ahead of
    // the persons. If a pattern is no longer in the text, find returns npos and replace throws
    // std::out_of_range, so a changed format does not go unnoticed.
    hostile.replace(hostile.find(c.from), c.from.size(), c.to);
    FaceRecognition target;
    std::istringstream in(hostile);
    EXPECT_FALSE(target.load(in));
  }
  {
    SCOPED_TRACE("the text ends inside the last model");
    FaceRecognition target;
    // The failed load is not rolled back. The generic model and the first two persons were read
    // whole, so the count is 3 - 1 = 2 although load returned false.
    std::istringstream in(text.substr(0, text.size() - 200));
    EXPECT_FALSE(target.load(in));
    EXPECT_EQ(target.modelCount(), kKnownPersons - 1);  // the whole entries stay
  }
}

TEST(FaceRecognitionTest, GalleryWithoutPersonsReportsTheEmptyGallery) {
  // Built in the order load expects: header, number of person models, then the generic id and
  // model, which the number does not include.
  const std::string text = std::string("QLNAHMMModelGallery: 1\nnumberOfModels: 0\nid: proto\n") + kPrototypeModelText;
  FaceRecognition recogniser;
  std::istringstream in(text);
  ASSERT_TRUE(recogniser.load(in));
  EXPECT_EQ(recogniser.modelCount(), 0);
  hmm_test::LogCapture log;
  const RecognitionResult result = recogniser.recognize(hmm_test::SyntheticFace(0, 0).get());
  EXPECT_TRUE(result.records.empty());
  // -1 tells an empty gallery apart from a gallery of one model, whose confidence is 0.
  EXPECT_EQ(result.confidence, -1);
  EXPECT_NE(log.text().find("FaceRecognition::recognize gallery empty.\n"), std::string::npos);
}

TEST(FaceRecognitionTest, OneModelHasConfidenceZeroAndIdsCompareAsText) {
  std::istringstream proto(kPrototypeModelText);
  auto model = readHMM(proto);
  ASSERT_TRUE(model);
  FaceRecognition recogniser;
  // The clone has to be made before the next statement moves the model away; afterwards *model
  // would dereference null.
  recogniser.gallery().generic() = GalleryEntry{cloneHMM(*model), "proto", 0};
  recogniser.gallery().entries().push_back(GalleryEntry{std::move(model), "12", 0});
  EXPECT_TRUE(recogniser.gallery().find("12"));
  EXPECT_FALSE(recogniser.gallery().find("012"));
  const RecognitionResult result = recogniser.recognize(hmm_test::SyntheticFace(0, 0).get());
  ASSERT_EQ(result.records.size(), 1u);
  EXPECT_EQ(result.records[0].id, "12");
  EXPECT_EQ(result.confidence, 0);
  recogniser.clear();
  EXPECT_EQ(recogniser.modelCount(), 0);
  EXPECT_TRUE(recogniser.gallery().generic().model);
}

TEST(FaceRecognitionTest, ConfigurationsSetTheShiftsAndPassLimits) {
  struct Case {
    int32_t mode;
    std::size_t sequencesPerFace;
    int32_t genericLimit;
  };
  for (const Case& c : {Case{EHC_FAST, 5, 70}, Case{EHC_SLOW_ACCURATE, 9, 700}}) {
    SCOPED_TRACE(c.mode);
    FaceRecognition recogniser;
    recogniser.setConfig(c.mode);
    // Choosing a mode gives nothing to train; the flag goes up with the accepted face below.
    EXPECT_FALSE(recogniser.trainer().trainingPending());
    ASSERT_TRUE(recogniser.addFace(hmm_test::SyntheticFace(0, 0).get(), "7"));
    EXPECT_EQ(recogniser.trainer().persons().at("7").size(), c.sequencesPerFace);
    EXPECT_EQ(recogniser.trainer().parameters().genericLimit, c.genericLimit);
    EXPECT_TRUE(recogniser.trainer().trainingPending());
  }
  FaceRecognition recogniser;
  EXPECT_FALSE(recogniser.addFace(nullptr, "1"));
  std::ostringstream out;
  hmm_test::LogCapture log;
  EXPECT_FALSE(recogniser.save(out));  // nothing to save before a generic model exists
  EXPECT_TRUE(out.str().empty());
}

// Slow, about 13 s on two processors under the sanitizers: hidden Markov models are trained on
// thirty faces.
TEST(FaceRecognitionTest, GenericModelTakesSequencesInTurnsUpToTheLimit) {
  hmm_test::LogCapture log;
  FaceRecognition recogniser;
  recogniser.setConfig(EHC_FAST);
  // One iteration of each kind is enough, since the checks below concern counts and which models
  // change, not how well they fit.
  recogniser.trainer().parameters().genericIterations = 1;
  recogniser.trainer().parameters().personIterations = 1;
  for (int person = 0; person < 3; ++person) {
    for (int crop = 0; crop < 10; ++crop) {
      recogniser.addFace(hmm_test::SyntheticFace(person, crop).get(), PersonId(person));
    }
  }
  recogniser.trainer().trainGeneric();
  // The count runs past the limit of 70 because each round takes one sequence from each of the
  // three persons: 23 rounds give 69, still below the limit, and the 24th gives 72. The faces
  // offer 3 * 10 * 5 = 150.
  EXPECT_EQ(recogniser.trainer().lastGenericCount(), 72u);

  // Training again without new faces leaves the person models alone; a new
  // face of one person updates that person only.
  ASSERT_TRUE(recogniser.train());
  const std::string trained = Saved(recogniser);
  // text() hands out the captured buffer itself, so emptying it confines the next search to the
  // second training.
  log.text().clear();
  ASSERT_TRUE(recogniser.train());
  EXPECT_EQ(log.text().find("trainPerson"), std::string::npos);
  EXPECT_EQ(Saved(recogniser), trained);
  // Crop 11 is outside the crops 0 to 9 added above, so person 1 gets a face the trainer has not
  // seen.
  recogniser.addFace(hmm_test::SyntheticFace(1, 11).get(), PersonId(1));
  ASSERT_TRUE(recogniser.train());
  EXPECT_NE(log.text().find("update model for id <" + PersonId(1) + ">"), std::string::npos);
  EXPECT_EQ(log.text().find("id <" + PersonId(0) + ">"), std::string::npos);
  EXPECT_NE(Saved(recogniser), trained);
}

}  // namespace
