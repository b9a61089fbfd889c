/*
 * Exercises the exported HMM database through its interface, from version texts and placeholder
 * calls to a full learn, save, reload and recognise run. Each test installs a LogCapture first and
 * then takes a database, so the database is destroyed while messages are still captured. Faces
 * must be appended before Train, and Train must succeed before the gallery can be saved or used
 * for ranking. Bitmaps and streams from the test's host side feed the calls, and the assertions
 * read both the result codes and the captured text.
 */
#include "libs/hmm_mirvo/CIHmmDatabase.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "libs/hmm_mirvo/HmmLog.h"
#include "libs/lentix/HmmExports.h"
#include "tests/libs/hmm_mirvo/HmmFixtures.h"
#include "tests/libs/hmm_mirvo/HostObjects.h"

namespace {

using namespace hmm_mirvo;

// Ends ownership with Release instead of delete, because the objects count their own references.
struct ReleasedHmm {
  void operator()(IQHIDBase* object) const {
    if (object) object->Release();
  }
};
template <typename T>
using HeldHmm = std::unique_ptr<T, ReleasedHmm>;

// Takes over the reference that GetHmmDatabase hands out. The checks are EXPECT because ASSERT
// macros return without a value and don't compile in a function that returns one.
HeldHmm<IHmmDatabase> FastDatabase() {
  IHmmDatabase* db = nullptr;
  EXPECT_EQ(GetHmmDatabase(db, EHC_FAST), GXR_Ok);
  EXPECT_NE(db, nullptr);
  return HeldHmm<IHmmDatabase>(db);
}

TEST(HmmDatabaseTest, VersionTextsFollowTheBufferRule) {
  hmm_test::LogCapture log;
  auto db = FastDatabase();
  const std::string text = versionText();
  using Query = EGXRReturn (*)(IHmmDatabase&, char*, int&);
  // Captureless lambdas convert to plain function pointers, so a free function and a method can
  // run through the same checks.
  const Query queries[] = {
      [](IHmmDatabase&, char* buf, int& len) { return GetHmmDllVersion(buf, len); },
      [](IHmmDatabase& d, char* buf, int& len) { return d.GetSupportedModelVersions(buf, len); },
  };
  for (Query query : queries) {
    int len = 0;
    EXPECT_EQ(query(*db, nullptr, len), GXR_MoreData);
    EXPECT_EQ(len, static_cast<int>(text.size()) + 1);
    // The buffer is four bytes longer than the length passed, so a write beyond the terminator
    // would replace the '#' at index len.
    std::string buf(static_cast<std::size_t>(len) + 4, '#');
    int exact = len;
    EXPECT_EQ(query(*db, buf.data(), exact), GXR_Ok);
    EXPECT_STREQ(buf.c_str(), text.c_str());
    EXPECT_EQ(buf[static_cast<std::size_t>(len)], '#');
    // One byte short must be refused before anything is copied: the four marks stay and the length
    // is raised back to the full need.
    std::string small(4, '#');
    int shortLen = len - 1;
    EXPECT_EQ(query(*db, small.data(), shortLen), GXR_MoreData);
    EXPECT_EQ(shortLen, len);
    EXPECT_EQ(small, "####");
  }
}

TEST(HmmDatabaseTest, StubsAndCountsAnswerAsDocumented) {
  hmm_test::LogCapture log;
  auto db = FastDatabase();
  EXPECT_EQ(db->AddModel(nullptr, 3), GXR_Error);
  EXPECT_EQ(db->RemoveModel(3), GXR_Error);
  EXPECT_EQ(db->GetModelsNum(), 0);
  IHmmModel* model = nullptr;
  // GetModel succeeds for index 3 although the count is 0. The model arrives with one reference,
  // so AddRef gives 2 and two Releases give 1 and 0; the last one destroys it, which the
  // destructor's message proves.
  ASSERT_EQ(db->GetModel(model, 3), GXR_Ok);
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(model->AddRef(), 2);
  EXPECT_EQ(model->Release(), 1);
  EXPECT_EQ(model->Release(), 0);
  EXPECT_NE(log.text().find("CIHmmModel::~CIHmmModel"), std::string::npos);
  IHmmModel* loose = nullptr;
  EXPECT_EQ(GetHmmModel(loose), GXR_Ok);
  ASSERT_NE(loose, nullptr);
  loose->Release();
}

TEST(HmmDatabaseTest, AFaceTheBitmapCannotGiveIsRefused) {
  hmm_test::LogCapture log;
  auto db = FastDatabase();
  hmm_test::HostBitmap face(*hmm_test::SyntheticFace(0, 0));
  face.fail = true;
  EXPECT_EQ(db->AppendFace(face, nullptr, 1), GXR_Error);
  IGXRT_IdsVec* out = nullptr;
  EXPECT_EQ(db->Recognize(face, nullptr, 5, out), GXR_Error);
  EXPECT_EQ(out, nullptr);
  EXPECT_NE(log.text().find("ERROR qlna_imageConvert bitmap empty."), std::string::npos);
}

TEST(HmmDatabaseTest, StreamFailuresGiveTheirResults) {
  hmm_test::LogCapture log;
  auto db = FastDatabase();
  hmm_test::MemoryStream empty;
  EXPECT_EQ(db->Load(empty), GXR_Error);
  EXPECT_EQ(db->Save(empty), GXR_Error);  // no gallery yet
  EXPECT_NE(log.text().find("CIHmmDatabase::Load ERROR: Stream.GetSize returns 0."), std::string::npos);

  // The text starts like a gallery but has a letter where the count belongs. A stream with
  // unreadable content gives GXR_DataError, unlike the empty one above.
  hmm_test::MemoryStream garbage;
  const std::string bytes = "QLNAHMMModelGallery: 1 numberOfModels: x";
  garbage.bytes.assign(bytes.begin(), bytes.end());
  EXPECT_EQ(db->Load(garbage), GXR_DataError);
}

TEST(HmmDatabaseTest, LearnsThreePersonsAndRanksHeldOutFaces) {
  hmm_test::LogCapture log;
  auto db = FastDatabase();
  constexpr int kPersons = 3, kFaces = 5;
  for (int person = 0; person < kPersons; ++person) {
    for (int crop = 0; crop < kFaces; ++crop) {
      hmm_test::HostBitmap face(*hmm_test::SyntheticFace(person, crop));
      ASSERT_EQ(db->AppendFace(face, nullptr, 10 + person), GXR_Ok);
    }
  }
  EXPECT_TRUE(db->NeedTraining());
  ASSERT_EQ(db->Train(), GXR_Ok);
  EXPECT_EQ(db->GetModelsNum(), kPersons);

  // The stream refuses the write, and Save must pass on the stream's own result instead of a
  // general error.
  hmm_test::MemoryStream full;
  full.writeResult = GXR_MoreData;
  EXPECT_EQ(db->Save(full), GXR_MoreData);
  EXPECT_NE(log.text().find("Write was not sucessful. return value: 3"), std::string::npos);
  EXPECT_NE(log.text().find("CIHmmDatabase::Save ok == GXR_MoreData"), std::string::npos);
  hmm_test::MemoryStream saved;
  ASSERT_EQ(db->Save(saved), GXR_Ok);
  auto reloaded = FastDatabase();
  ASSERT_EQ(reloaded->Load(saved), GXR_Ok);
  EXPECT_EQ(reloaded->GetModelsNum(), kPersons);

  for (int person = 0; person < kPersons; ++person) {
    // Variant 8 was not among the trained crops 0 to 4. It shares its light direction with crop 2,
    // since 8 % 3 = 2, but has its own noise.
    hmm_test::HostBitmap face(*hmm_test::SyntheticFace(person, kFaces + 3));
    for (IHmmDatabase* d : {db.get(), reloaded.get()}) {
      IGXRT_IdsVec* raw = nullptr;
      ASSERT_EQ(d->Recognize(face, nullptr, 1, raw), GXR_Ok);
      HeldHmm<IGXRT_IdsVec> ranked(raw);
      ASSERT_EQ(ranked->Count(), kPersons);  // the limit given is not applied
      S_FacePerson first{};
      ASSERT_EQ(ranked->Get(0, first), GXR_Ok);
      EXPECT_EQ(first.id, 10 + person);
      EXPECT_EQ(first.personId, 10 + person);
      // Valid positions are 0 to 2, so position 3 fails and must leave the caller's struct as it
      // was.
      S_FacePerson untouched{-7, -7, 0, 0};
      EXPECT_EQ(ranked->Get(kPersons, untouched), GXR_Error);
      EXPECT_EQ(untouched.id, -7);
    }
  }
}

}  // namespace
