// The eigenface database on procedural faces: training, search, reduction,
// its stream (both versions, cut at every byte) and the dump.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <sstream>
#include <string>

#include "libs/lentix/CCfyMirvo.h"
#include "libs/lentix/KltTrainer.h"
#include "libs/lentix/LentixException.h"

namespace {

// The raw picture has the same 4:5 proportion as the 64 by 80 finished image that the database
// keeps. FaceContainer writes these two numbers into the metadata and passes them to MakeFace, so
// the pixels and their stated size agree.
constexpr int kRawWidth = 96;
constexpr int kRawHeight = 120;

// A face of person p: a bright oval with two eyes and a mouth whose places
// and sizes depend on p, plus noise that differs from face to face.
std::vector<unsigned char> MakeFace(int person, int variant, int width, int height) {
  // The seed depends on person and variant alone, so equal arguments give equal bytes: person 1,
  // variant 9 seeds with 977 + 279 + 7 = 1263. One test relies on this when it searches for a face
  // that a separate call enrolled.
  std::mt19937 noise(static_cast<unsigned>(person * 977 + variant * 31 + 7));
  std::normal_distribution<float> jitter(0.0f, 6.0f);
  std::vector<unsigned char> columns(std::size_t(width) * height);
  const float cx = width / 2.0f;
  const float cy = height / 2.0f;
  // Person 0 has eyes 10 pixels either side of the centre and the mouth at 0.55 of the height,
  // person 1 has 18 pixels and 0.67. At height 120 the mouths lie near rows 66 and 80, so they do
  // not overlap.
  const float eyeGap = 10.0f + 8.0f * person;
  const float mouth = 0.55f + 0.12f * person;
  // The outer loop runs over columns because pixels are stored column by column: with height 120,
  // pixel (2, 5) is at 2 * 120 + 5 = 245.
  for (int c = 0; c < width; ++c) {
    for (int r = 0; r < height; ++r) {
      const float dx = (c - cx) / (width * 0.4f);
      const float dy = (r - cy) / (height * 0.45f);
      // Inside the oval the brightness waves between 130 and 210, twice as fast down the rows for
      // person 1 as for person 0. Eyes and mouth come afterwards because they overwrite it.
      float v = dx * dx + dy * dy < 1.0f ? 170.0f + 40.0f * std::sin(0.2f * (person + 1) * r) : 40.0f;
      for (float ex : {cx - eyeGap, cx + eyeGap}) {
        if (std::hypot(c - ex, r - height * 0.4f) < 4.0f + person) {
          v = 20.0f;
        }
      }
      if (std::fabs(r - height * mouth) < 2.5f && std::fabs(c - cx) < 8.0f + 4.0f * person) {
        v = 30.0f;
      }
      // Clamped before the cast, since converting a float outside the range of unsigned char is
      // undefined. An eye pixel at 20 with a jitter of -25 would otherwise be -5.
      columns[std::size_t(c) * height + r] = static_cast<unsigned char>(std::clamp(v + jitter(noise), 0.0f, 255.0f));
    }
  }
  return columns;
}

// A tuid of 0 leaves the signature without an id. The caller then has to give one to db.add, as
// Enrol does, or the add is refused.
CAudioSignMulti FaceContainer(int person, int variant, uint64_t tuid) {
  CAudioSignMulti container(std::make_unique<CSignDataMulti>());
  CSignDataMulti& s = *container.signature();
  // The object must be added before getFloatFeature looks it up by name, because the result is
  // dereferenced at once.
  s.add(CreateFloatFeatureObject("METADATA", 1000));
  const std::string meta = "METADATA";
  s.getFloatFeature(&meta)->setIntParam("WIDTH", kRawWidth);
  s.getFloatFeature(&meta)->setIntParam("HEIGHT", kRawHeight);
  const std::vector<unsigned char> face = MakeFace(person, variant, kRawWidth, kRawHeight);
  s.addMetaFrame(SMetaFrame(7, static_cast<uint32_t>(face.size()), "RAW_IMG", face.data()));
  // The length 4 leaves out the terminating zero. The classifier depends on this frame: a face
  // marked "V10" instead is refused.
  s.addMetaFrame(SMetaFrame(3, 4, "VER", "V01a"));
  if (tuid != 0) {
    container.setSignatureId(CSignatureID{tuid});
  }
  return container;
}

// Returns the exception text, or an empty string when the step succeeds. Only exceptions derived
// from std::exception are caught; anything else passes through and fails the test.
std::string FailureOf(const std::function<void()>& step) {
  try {
    step();
  } catch (const std::exception& e) {
    return e.what();
  }
  return "";
}

// Two persons of four faces each, variants 0 to 3; variant 9 is held out.
void Enrol(CCfyMirvo& db, bool removeRaw = true) {
  for (int p = 0; p < 2; ++p) {
    for (int v = 0; v < 4; ++v) {
      // The containers carry no id, so the tuids come from here: 100 to 103 for person 1 and 110
      // to 113 for person 2. Person numbers start at 1, hence p + 1.
      db.add(FaceContainer(p, v, 0), uint32_t(100 + p * 10 + v), 0, nullptr, p + 1, removeRaw);
    }
  }
}

std::string Saved(CCfyMirvo& db) {
  std::ostringstream out;
  db.saveDatabase(out);
  return out.str();
}

// Looks for the trace of a division by a zero deviation: a constant pixel normalised that way
// would be 0 / 0, which is NaN.
bool HasNaN(const BaseMatrix<float>& m) {
  for (uint64_t i = 0; i < m.count(); ++i) {
    if (std::isnan(m.data()[i])) {
      return true;
    }
  }
  return false;
}

// Each training face is one row of 66 * 86 = 5676 pixels. A single row is refused with an
// exception, while a pixel without any variation is accepted.
TEST(KltTrainerTest, RefusesOneRowAndReplacesZeroDeviation) {
  KltTrainer one(false);
  const std::vector<unsigned char> face = MakeFace(0, 0, 66, 86);
  HeapMatrix<float> row(1, static_cast<uint32_t>(face.size()));
  std::copy(face.begin(), face.end(), row.data());
  one.data().appendMatrix(row);
  EXPECT_EQ(FailureOf([&] { one.train(); }), "not enough faces to train");

  // Three faces of 66 x 86 whose first pixel never changes: normalised,
  // that pixel is divided by 1, and k = min(N, 50) = 3.
  KltTrainer three(true);
  for (int v = 0; v < 3; ++v) {
    std::vector<unsigned char> f = MakeFace(v % 2, v, 66, 86);
    // Set after MakeFace, so the noise cannot vary it: all three rows hold 9 here and the
    // deviation of this column is 0.
    f[0] = 9;
    std::copy(f.begin(), f.end(), row.data());
    three.data().appendMatrix(row);
  }
  three.train();
  KltProjection projection;
  three.buildProjection(projection, 50);
  // One row per pixel and one column per kept eigenvector.
  EXPECT_EQ(projection.mat.rows(), 66u * 86u);
  EXPECT_EQ(projection.mat.cols(), 3u);
  EXPECT_EQ(projection.std[0], 1.0f);
  EXPECT_FALSE(HasNaN(projection.mat));
  EXPECT_GE(three.eigenvalues()[0], three.eigenvalues()[1]);
}

// Variant 9 is not enrolled, so a hit means that the person was recognised and not that a stored
// picture was found again.
TEST(EigenfaceDatabaseTest, SearchRanksTheRightPersonFirst) {
  CCfyMirvo db(20, nullptr, 1, nullptr, 2);
  EXPECT_EQ(FailureOf([&] { db.serachDB(FaceContainer(0, 9, 1), 0); }), "Error: searched without training");
  Enrol(db);
  EXPECT_EQ(db.getNumPersons(), 2);
  db.train(false, 0, false);
  ASSERT_TRUE(db.isTrained());
  // The eight enrolled faces limit the eigenspace to eight columns.
  EXPECT_EQ(db.projection().mat.cols(), 8u);
  for (int person = 0; person < 2; ++person) {
    // A limit of 0 returns all eight entries, while the limit of 3 further down returns three.
    std::vector<SearchResultRecord> results = db.serachDB(FaceContainer(person, 9, 1), 0);
    ASSERT_EQ(results.size(), 8u);
    // Shrinks the list in place from eight records to the best one of each person. In a record,
    // value is the person number and first the distance, so the smaller one ranks ahead.
    CCfyMirvo::bestPerPerson(results);
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[0].value, person + 1);
    EXPECT_LT(results[0].first, results[1].first);
  }
  EXPECT_EQ(db.serachDB(FaceContainer(0, 9, 1), 3).size(), 3u);
  // Keeps two of the four faces of person 1; those of person 2 stay untouched.
  EXPECT_TRUE(db.reducePerson(1, 2));
  EXPECT_EQ(db.entries().count(1), 2u);
  EXPECT_EQ(db.entries().count(2), 4u);
}

// The faces are ranked by the configurations given at construction; none
// (or an empty list) ranks by mean absolute difference ("Eigenface").
TEST(EigenfaceDatabaseTest, TheGivenConfigurationsRankTheFaces) {
  std::vector<SClassifierParams> rootMeanSquare = CCfyMirvo::DefaultConfigurations();
  rootMeanSquare[0].m_name = "EigenfaceRms";
  rootMeanSquare[0].m_distFunc = {4};
  // An empty list, passed by a valid pointer, must fall back to the default just as nullptr does.
  const std::vector<SClassifierParams> none;
  CCfyMirvo absolute(20, &none, 1, nullptr, 2);
  CCfyMirvo rms(20, &rootMeanSquare, 1, nullptr, 2);
  ASSERT_EQ(absolute.configurations().size(), 1u);
  EXPECT_EQ(absolute.configurations()[0].m_name, "Eigenface");
  EXPECT_EQ(absolute.configurations()[0].m_distFunc, std::vector<int32_t>{2});
  EXPECT_EQ(rms.configurations()[0].m_name, "EigenfaceRms");
  for (CCfyMirvo* db : {&absolute, &rms}) {
    Enrol(*db);
    db->train(false, 0, false);
  }
  const std::vector<SearchResultRecord> byAbsolute = absolute.serachDB(FaceContainer(1, 9, 1), 0);
  const std::vector<SearchResultRecord> byRms = rms.serachDB(FaceContainer(1, 9, 1), 0);
  ASSERT_EQ(byAbsolute.size(), 8u);
  ASSERT_EQ(byRms.size(), 8u);
  EXPECT_EQ(byRms[0].value, 2) << "the right person still comes first";
  // Same eigenspace, same coefficients: per stored face the root mean
  // square is never below the mean absolute difference, and above it
  // unless every coefficient differs by the same amount.
  for (const SearchResultRecord& r : byRms) {
    // Matched by tuid and not by position, since the two distances may order the same faces
    // differently.
    const auto same = std::find_if(byAbsolute.begin(), byAbsolute.end(),
                                   [&](const SearchResultRecord& a) { return a.tuidLow == r.tuidLow; });
    ASSERT_NE(same, byAbsolute.end());
    // With coefficient differences of 3 and 1, the mean absolute difference is 2 and the root mean
    // square is sqrt(5), about 2.24.
    EXPECT_GT(r.first, same->first) << r.tuidLow;
  }
}

// The classifier that ranks the faces holds exactly the stored entries once
// the eigenspace is trained, whatever adds, reduces and removes them.
TEST(EigenfaceDatabaseTest, TheClassifierKeepsStepWithTheEntries) {
  CCfyMirvo db(20, nullptr, 1, nullptr, 2);
  Enrol(db);
  EXPECT_EQ(db.classifier().getSize(), 0u) << "untrained faces are stored, not classified";
  db.train(false, 0, false);
  EXPECT_EQ(db.classifier().getSize(), 8u);
  // A container of the photo type is refused by the classifier and not
  // stored either.
  CAudioSignMulti photo = FaceContainer(0, 5, 0);
  // The old frame is removed first, so that "V10" is the only version the container carries.
  photo.signature()->removeMetaFrames("VER");
  photo.signature()->addMetaFrame(SMetaFrame(3, 3, "VER", "V10"));
  EXPECT_EQ(FailureOf([&] { db.add(photo, 200, 0, nullptr, 1, false); }), "Wrong Feature Version");
  EXPECT_EQ(db.entryCount(), 8u);
  // Once the database is trained, an added face reaches the classifier at once, without another
  // training run.
  db.add(FaceContainer(0, 5, 0), 201, 0, "five.jpg", 1, false);
  EXPECT_EQ(db.classifier().getSize(), 9u);
  // The query has the same pixels as the face just added, so that entry has to come first.
  const std::vector<SearchResultRecord> found = db.serachDB(FaceContainer(0, 5, 0), 1);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].tuidLow, 201u);
  EXPECT_EQ(found[0].fileName, "five.jpg");
  // Person 1 now has five faces, the four enrolled ones and tuid 201, of which two remain. With
  // the four of person 2 that makes six entries, and two after removePerson.
  EXPECT_TRUE(db.reducePerson(1, 2));
  EXPECT_EQ(db.entries().count(1), 2u);
  EXPECT_EQ(db.classifier().getSize(), db.entryCount());
  EXPECT_EQ(db.removePerson(2), 4);
  EXPECT_EQ(db.classifier().getSize(), 2u);
  db.clearAll();
  EXPECT_EQ(db.classifier().getSize(), 0u);
}

TEST(EigenfaceDatabaseTest, AddRefusesRepeatedOrMissingTuidAndOneFaceDoesNotTrain) {
  CCfyMirvo db(20, nullptr, 1, nullptr, 2);
  // With 0 as the tuid argument, the id is taken from the container, here 5. The next add brings 5
  // again, and the one after it has no id in either place.
  db.add(FaceContainer(0, 0, 5), 0, 0, "a.jpg", 3, false);
  EXPECT_EQ(FailureOf([&] { db.add(FaceContainer(0, 1, 5), 0, 0, nullptr, 3, false); }), "tuid 0 or already present");
  EXPECT_EQ(FailureOf([&] { db.add(FaceContainer(1, 1, 0), 0, 0, nullptr, 4, false); }), "tuid 0 or already present");
  EXPECT_EQ(db.getNumPersons(), 2);  // counted before the tuid was refused
  // With a single entry, train returns quietly and leaves the database untrained; it does not
  // throw as it does below.
  db.train(false, 0, false);
  EXPECT_FALSE(db.isTrained());

  // Two entries, one left out of training: the single row is refused and
  // the database stays untrained.
  db.add(FaceContainer(0, 2, 6), 0, 0, nullptr, 3, false);
  const std::string meta = "METADATA";
  auto it = db.entries().begin();
  // The flag is set on the stored entry itself, so two entries remain but only one row reaches the
  // trainer.
  it->second.signature()->getFloatFeature(&meta)->setIntParam("NOTRAIN", 1);
  EXPECT_EQ(FailureOf([&] { db.train(false, 0, false); }), "not enough faces to train");
  EXPECT_FALSE(db.isTrained());
}

TEST(EigenfaceDatabaseTest, StreamRoundTripsAndRefusesEveryCut) {
  CCfyMirvo db(20, nullptr, 1, nullptr, 2);
  Enrol(db);
  db.train(false, 0, true);
  const std::string first = Saved(db);

  CCfyMirvo loaded(20, nullptr, 1, nullptr, 2);
  std::istringstream in(first);
  ASSERT_EQ(loaded.loadDatabase(in), 0);
  // Saving what was loaded must give the same bytes, which covers every stored field without
  // naming it.
  EXPECT_EQ(Saved(loaded), first);
  EXPECT_EQ(loaded.entryCount(), 8u);
  EXPECT_FALSE(HasNaN(loaded.projection().mat));
  // The loaded database can search straight away, because the eigenspace comes from the stream.
  EXPECT_EQ(loaded.serachDB(FaceContainer(1, 9, 1), 1)[0].value, 2);
  std::vector<unsigned char> buffer;
  loaded.saveToBuffer(buffer);
  EXPECT_EQ(std::string(buffer.begin(), buffer.end()), first);

  // Cuts at every byte up to 4096 and then at every 97th, which keeps the run short. Cut 0 is the
  // empty stream; the full length is left out because it loads. A new target each time keeps one
  // failed load from affecting the next.
  for (std::size_t cut = 0; cut < first.size(); cut += (cut < 4096 ? 1 : 97)) {
    CCfyMirvo target(20, nullptr, 1, nullptr, 2);
    std::istringstream part(first.substr(0, cut));
    EXPECT_FALSE(FailureOf([&] { target.loadDatabase(part); }).empty()) << cut;
  }
}

// A first-version database as the old writer left it: raw faces kept, the
// header tagged "MIRVO_DB_V01".
std::string VersionOneStream(CCfyMirvo& db) {
  std::string bytes = Saved(db);
  const std::string tag = "MIRVO_DB_V02";
  const std::size_t at = bytes.find(tag);
  // Both tags have 12 characters, so nothing behind the header moves. If the tag were not found,
  // replace would throw std::out_of_range.
  bytes.replace(at, tag.size(), "MIRVO_DB_V01");
  return bytes;
}

TEST(EigenfaceDatabaseTest, VersionOneIsUpgradedAndUnknownVersionsRefused) {
  CCfyMirvo db(20, nullptr, 1, nullptr, 2);
  // The raw faces are kept because the upgrade is expected to turn them into finished images and
  // then drop them; the assertion below confirms that they are there.
  Enrol(db, false);
  db.train(false, 0, false);
  ASSERT_NE(db.entries().begin()->second.signature()->findMetaFrame("RAW_IMG"), nullptr);
  const std::string v1 = VersionOneStream(db);
  CCfyMirvo loaded(20, nullptr, 1, nullptr, 2);
  std::istringstream in(v1);
  ASSERT_EQ(loaded.loadDatabase(in), 0);
  const std::string meta = "METADATA";
  for (const auto& [person, entry] : loaded.entries()) {
    int32_t w = 0;
    int32_t h = 0;
    CFeatureObject<float>* m = entry.signature()->getFloatFeature(&meta);
    EXPECT_TRUE(m->getIntParam(w, "WIDTH_FIN", false) && m->getIntParam(h, "HEIGHT_FIN", false));
    EXPECT_EQ(w, 64);
    EXPECT_EQ(h, 80);
    // The raw size has to go together with the raw picture, leaving only the finished size.
    EXPECT_FALSE(m->getIntParam(w, "WIDTH", false));
    EXPECT_EQ(entry.signature()->findMetaFrame("RAW_IMG"), nullptr);
  }
  const std::string resaved = Saved(loaded);
  EXPECT_NE(resaved.find("MIRVO_DB_V02"), std::string::npos);
  EXPECT_EQ(resaved.find("MIRVO_DB_V01"), std::string::npos);

  std::string other = v1;
  other.replace(other.find("MIRVO_DB_V01"), 12, "MIRVO_DB_V07");
  CCfyMirvo refused(20, nullptr, 1, nullptr, 2);
  std::istringstream otherIn(other);
  // An unknown version is reported by the return value 1 and leaves the database empty, whereas a
  // stream cut short throws.
  EXPECT_EQ(refused.loadDatabase(otherIn), 1);
  EXPECT_EQ(refused.entryCount(), 0u);
}

TEST(EigenfaceDatabaseTest, DumpListsPersonsEntriesAndFaces) {
  CCfyMirvo db(20, nullptr, 1, nullptr, 0);
  db.add(FaceContainer(0, 0, 11), 0, 0, nullptr, 3, true);
  db.add(FaceContainer(0, 1, 12), 0, 0, nullptr, 3, true);
  db.add(FaceContainer(1, 0, 13), 0, 0, nullptr, 7, true);
  std::ostringstream out;
  std::vector<IppImage> images;
  std::vector<int32_t> ids;
  db.dumpDatabase(out, images, ids, false);
  // The database is not trained, so nothing follows the KLT heading. Entries are grouped by person
  // number, and each lists FIN_IMG but no RAW_IMG because they were added with removeRaw set.
  EXPECT_EQ(out.str(),
            "Dump of Mirvo database\n--Parameter--\nm_numPerson: 2\nentries: 3\nm_useMirrored: 1\nm_newPerson: 1\n"
            "--KLT--\n--entries--\nperson: 3 : 2\nperson: 7 : 1\n"
            "person: 3\t\ttuid: 11\nVER\nTuid\nFIN_IMG\nperson: 3\t\ttuid: 12\nVER\nTuid\nFIN_IMG\n"
            "person: 7\t\ttuid: 13\nVER\nTuid\nFIN_IMG\n");
  ASSERT_EQ(images.size(), 3u);
  EXPECT_EQ(images[0].width(), 64);
  EXPECT_EQ(images[0].height(), 80);
  // The ids run parallel to the images: ids[i] is the person shown in images[i].
  EXPECT_EQ(ids, (std::vector<int32_t>{3, 3, 7}));
}

}  // namespace
