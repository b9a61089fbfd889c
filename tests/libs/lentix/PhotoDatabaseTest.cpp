// The photo database as the program reaches it through the manager: built
// with the installed system data, filled with the extractor's containers of
// real photographs, searched in its three modes, its search parameters
// mapped onto the descriptor weights, and saved and loaded through the
// exported class.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "libs/lentix/CIGXRObjects.h"
#include "libs/lentix/CLentixMultiClassifier.h"
#include "libs/lentix/GXR_Exception.h"
#include "libs/lentix/IGXRXtr.h"
#include "libs/lentix/tools/PhotoSystemData.h"
#include "tests/libs/lentix/PhotoFiles.h"

namespace {

// The manager's objects are given back through Release, not deleted, so the smart pointers below
// need this deleter.
struct ReleasedPhotos {
  void operator()(IQHIDBase* object) const { object->Release(); }
};
template <typename T>
using PhotoRef = std::unique_ptr<T, ReleasedPhotos>;

// Reaches through the interface to the implementing class to put the signature in. The check is an
// EXPECT because the fatal ASSERT macros need a function that returns void.
PhotoRef<IGXRContainer> Container(IGXRManager& manager, const CAudioSignMulti& signature) {
  IGXRContainer* made = nullptr;
  EXPECT_EQ(manager.CreateContainer(made), GXR_Ok);
  dynamic_cast<CIGXRContainer*>(made)->content()->content() = signature;
  return PhotoRef<IGXRContainer>(made);
}

std::string LastError(IGXRDatabase& db) {
  // Zeroed first, so a call that writes nothing reads as an empty text.
  char text[256] = {};
  int len = sizeof text;
  db.GetLastError(text, len);
  return text;
}

class PhotoDatabaseTest : public ::testing::Test {
 protected:
  // The manager comes first, then the system data it needs for the extractor. The extractor is
  // local and released when set-up ends, while the extracted containers live on in photos. A
  // failed ASSERT here keeps the test body from running.
  void SetUp() override {
    IGXRManager* made = nullptr;
    ASSERT_EQ(GetMirvoManager(made), GXR_Ok);
    manager.reset(made);
    system = Container(*manager, CAudioSignMulti(MakePhotoSystemData()));
    IGXRXtr* xtr = nullptr;
    ASSERT_EQ(manager->CreateExtractor(IGXRManager::GXR_T_PHOTO, xtr, system.get(), 1), GXR_Ok);
    PhotoRef<IGXRXtr> extractor(xtr);
    const std::string folder = LENTIX_PHOTOS;
    // Ids 1 .. 5 the photographs, 6 an exact copy of the rose: their
    // containers made as the program makes them.
    for (const char* name : {"rose", "logo", "wizard", "swirl", "granite", "rose"}) {
      lentix_test::Picture picture;
      ASSERT_TRUE(lentix_test::DecodeJpeg(folder + "/" + name + ".jpg", picture)) << name;
      lentix_test::PictureBitmap bitmap(picture);
      IGXRContainer* extracted = nullptr;
      ASSERT_EQ(extractor->ExtractByPosition(extracted, bitmap, nullptr, S_Position{0, 0, 1, 1}), GXR_Ok) << name;
      photos.emplace_back(extracted);
    }
  }
  // Gives null when the manager refuses, so tests can compare the pointer and need not look at the
  // code.
  PhotoRef<IGXRDatabase> Make(int typeParam, IGXRContainer* sys) {
    IGXRDatabase* db = nullptr;
    const EGXRReturn made = manager->CreateDatabase(IGXRManager::GXR_T_PHOTO, db, 100, sys, typeParam);
    return PhotoRef<IGXRDatabase>(made == GXR_Ok ? db : nullptr);
  }
  // Ids are positions plus one: photos[0], the rose, is id 1 and its copy at position 5 is id 6.
  // The set must be one that Make accepts, since the pointer is used without a check.
  PhotoRef<IGXRDatabase> Filled(int typeParam) {
    PhotoRef<IGXRDatabase> db = Make(typeParam, system.get());
    for (std::size_t i = 0; i < photos.size(); ++i) {
      EXPECT_EQ(db->AddFeature(photos[i].get(), static_cast<unsigned>(i + 1), 0), GXR_Ok) << i;
    }
    return db;
  }
  // The query is the first rose each time. The results are copied out before the list is released,
  // so the caller owns plain values; a search that yields no list gives an empty vector.
  std::vector<S_FacePerson> Search(IGXRDatabase& db, unsigned maxResults, int mode, EGXRReturn expected = GXR_Ok) {
    IGXRT_IdsVec* found = nullptr;
    EXPECT_EQ(db.Search(photos[0].get(), maxResults, mode, found), expected) << LastError(db);
    std::vector<S_FacePerson> out;
    if (found != nullptr) {
      for (int i = 0; i < found->Count(); ++i) {
        S_FacePerson p{};
        found->Get(i, p);
        out.push_back(p);
      }
      found->Release();
    }
    return out;
  }

  // Members are destroyed in reverse order, so the photos and the system data are released before
  // the manager.
  PhotoRef<IGXRManager> manager;
  PhotoRef<IGXRContainer> system;
  std::vector<PhotoRef<IGXRContainer>> photos;
};

TEST_F(PhotoDatabaseTest, TheDescriptorSetsNeedTheSystemData) {
  // The adapters of colour layout and edge histogram ask the system data.
  EXPECT_EQ(Make(-2, nullptr), nullptr);
  EXPECT_EQ(Make(-3, nullptr), nullptr);
  // An unknown set is refused even with the system data at hand.
  EXPECT_EQ(Make(-4, system.get()), nullptr);
  for (int typeParam : {-1, -2, -3}) {
    PhotoRef<IGXRDatabase> db = Make(typeParam, system.get());
    ASSERT_NE(db, nullptr) << typeParam;
    EXPECT_EQ(db->GetSize(), 0);
    // Training is not something this database does: the call reports an error and the state stays
    // untrained.
    EXPECT_EQ(db->Train(), GXR_Error);
    EXPECT_FALSE(db->IsTrained());
  }
}

TEST_F(PhotoDatabaseTest, SearchModesFindTheRoseAndItsCopyFirst) {
  PhotoRef<IGXRDatabase> db = Filled(-1);
  EXPECT_EQ(db->GetSize(), 6);
  // In mode 0 the limit of 1 still yields at least two results, so it does not apply there. Modes
  // 1 and 7 keep to the limit of 2, and in mode 2 the limit 0 returns all six entries.
  struct Case {
    const char* what;
    unsigned maxResults;
    int mode;
    std::size_t count;  // 0: the confident ones, at least the two roses
  } cases[] = {
      {"colour layout: the confident results only", 1, 0, 0},
      {"rank fusion, limited", 2, 1, 2},
      {"an unknown mode fuses by rank", 2, 7, 2},
      {"edge histogram, all", 0, 2, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<S_FacePerson> found = Search(*db, c.maxResults, c.mode);
    if (c.count == 0) {
      EXPECT_GE(found.size(), 2u);
      EXPECT_LT(found.size(), 6u);
    } else {
      EXPECT_EQ(found.size(), c.count);
    }
    ASSERT_GE(found.size(), 2u);
    // Ids 1 and 6 are the same picture and tie, so either may come first.
    EXPECT_TRUE(found[0].id == 1 || found[0].id == 6) << found[0].id;
    EXPECT_TRUE(found[1].id == 1 || found[1].id == 6) << found[1].id;
    EXPECT_EQ(found[0].personId, 0);
  }
  // An unknown id is an error and leaves the size as it was.
  EXPECT_EQ(db->RemoveFeature(99), GXR_Error);
  EXPECT_EQ(db->GetSize(), 6);
  EXPECT_EQ(db->RemoveFeature(6), GXR_Ok);
  EXPECT_EQ(db->GetSize(), 5);
  EXPECT_EQ(db->ClearDatabase(), GXR_Ok);
  EXPECT_EQ(db->GetSize(), 0);
}

TEST_F(PhotoDatabaseTest, ASetWithoutTheModesDescriptorsFailsTheSearch) {
  // Set -2 has the colour layout alone: mode 0 works, while mode 1 finds no descriptor to weigh.
  // Set -3 is the reverse case and fails in mode 0.
  PhotoRef<IGXRDatabase> layoutOnly = Filled(-2);
  Search(*layoutOnly, 0, 1, GXR_Error);
  EXPECT_EQ(LastError(*layoutOnly), "No result list generated, no feature weight set");
  const int32_t first = Search(*layoutOnly, 0, 0).front().id;
  EXPECT_TRUE(first == 1 || first == 6) << first;
  PhotoRef<IGXRDatabase> others = Filled(-3);
  Search(*others, 0, 0, GXR_Error);
  EXPECT_EQ(LastError(*others), "No result list generated, no feature weight set");
}

TEST_F(PhotoDatabaseTest, SearchParametersArePercentOfTheEdgeHistogramWeight) {
  PhotoRef<IGXRDatabase> db = Filled(-1);
  using P = IGXRDatabase::E_GXR_SearchParams;
  float percent = -1;
  EXPECT_FALSE(db->GetSearchParam(IGXRDatabase::GXR_SP_FIRST, percent));  // feature id 2: no descriptor
  EXPECT_EQ(db->SetSearchParam(IGXRDatabase::GXR_SP_SECOND, 40.0f), GXR_Ok);
  EXPECT_TRUE(db->GetSearchParam(IGXRDatabase::GXR_SP_SECOND, percent));
  EXPECT_FLOAT_EQ(percent, 40.0f);
  struct Case {
    P which;
    // 150 and -1 percent would be the weights 1.5 and -0.01, outside 0 to 1. The last row casts a
    // value that names neither parameter used above. The 40 percent set before must survive all
    // three.
    float percent;
  } refused[] = {{IGXRDatabase::GXR_SP_SECOND, 150.0f}, {IGXRDatabase::GXR_SP_SECOND, -1.0f}, {static_cast<P>(2), 50.0f}};
  for (const Case& c : refused) {
    EXPECT_EQ(db->SetSearchParam(c.which, c.percent), GXR_Error) << c.which << " " << c.percent;
  }
  EXPECT_TRUE(db->GetSearchParam(IGXRDatabase::GXR_SP_SECOND, percent));
  EXPECT_FLOAT_EQ(percent, 40.0f);
  // A search sets the weights of its mode anew.
  Search(*db, 0, 0);
  EXPECT_TRUE(db->GetSearchParam(IGXRDatabase::GXR_SP_SECOND, percent));
  EXPECT_FLOAT_EQ(percent, 0.0f);
}

TEST_F(PhotoDatabaseTest, TheExportedClassSavesAndLoadsThePhotoStream) {
  CAudioSignMulti sys(MakePhotoSystemData());
  // Hides the fixture's member of the same name. Both databases below are given its address, and
  // being declared first it outlives them.
  IGXR_Container system;
  system.content() = sys;
  IGXR_Database db(1, 10, &system, -1);
  for (std::size_t i = 0; i < photos.size(); ++i) {
    db.addFeature(*dynamic_cast<CIGXRContainer*>(photos[i].get())->content(), static_cast<unsigned>(i + 1), 0);
  }
  std::stringstream stream;
  db.save(stream);
  EXPECT_EQ(stream.str().substr(4, 5), std::string("PIV1\0", 5));
  // Made with the same set as the saved one, because a stream does not load into a database with a
  // different number of classifiers.
  IGXR_Database back(1, 10, &system, -1);
  std::istringstream in(stream.str());
  back.load(in);
  EXPECT_EQ(back.getDatabaseSize(), 6u);
  IGXR_Container& query = *dynamic_cast<CIGXRContainer*>(photos[1].get())->content();
  const std::vector<S_FacePerson> before = db.search(query, 0, 1);
  const std::vector<S_FacePerson> after = back.search(query, 0, 1);
  ASSERT_EQ(after.size(), before.size());
  for (std::size_t i = 0; i < before.size(); ++i) {
    EXPECT_EQ(after[i].id, before[i].id);
    // Exact equality, not a tolerance: the stream must keep the stored values bit for bit for the
    // search to repeat.
    EXPECT_EQ(after[i].value, before[i].value);
  }
  // Three bytes short. The exported class reports this by an exception, and the six entries loaded
  // before must still be there.
  std::istringstream cut(stream.str().substr(0, stream.str().size() - 3));
  EXPECT_THROW(back.load(cut), GXR_Exception);
  EXPECT_EQ(back.getDatabaseSize(), 6u);
}

}  // namespace
