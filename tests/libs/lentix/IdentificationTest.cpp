// The manager and the databases as the program reaches them: version text,
// the three database types, their streams through the host's interface,
// and the HMM face record in a container.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "libs/lentix/CIGXRObjects.h"
#include "libs/lentix/GXR_Exception.h"
#include "libs/lentix/HmmFaceData.h"
#include "libs/lentix/tools/PhotoSystemData.h"
#include "tests/libs/detect/DetectFixtures.h"
#include "tests/libs/lentix/PhotoFiles.h"

namespace {

// The host's memory stream: writes append, one read hands out everything.
class MemoryStream : public IGXR_CBStream {
 public:
  explicit MemoryStream(std::vector<unsigned char> bytes = {}) : m_bytes(std::move(bytes)) {}
  EGXRReturn Read(unsigned char* buf, int& len) override {
    const auto n = std::min<std::size_t>(static_cast<std::size_t>(len), m_bytes.size());
    if (n != 0) {
      std::memcpy(buf, m_bytes.data(), n);
    }
    len = static_cast<int>(n);
    return GXR_Ok;
  }
  EGXRReturn Write(const unsigned char* buf, int len) override {
    if (len > 0) {
      m_bytes.insert(m_bytes.end(), buf, buf + len);
    }
    return GXR_Ok;
  }
  int GetSize() override { return static_cast<int>(m_bytes.size()); }
  const std::vector<unsigned char>& bytes() const { return m_bytes; }

 private:
  std::vector<unsigned char> m_bytes;
};

struct Released {
  void operator()(IQHIDBase* object) const { object->Release(); }
};
template <typename T>
using Ref = std::unique_ptr<T, Released>;

Ref<IGXRManager> Manager() {
  IGXRManager* manager = nullptr;
  EXPECT_EQ(GetMirvoManager(manager), GXR_Ok);
  return Ref<IGXRManager>(manager);
}

// The photo database needs the system data installed beside the program.
Ref<IGXRContainer> PhotoSystemContainer(IGXRManager& manager) {
  IGXRContainer* made = nullptr;
  EXPECT_EQ(manager.CreateContainer(made), GXR_Ok);
  dynamic_cast<CIGXRContainer*>(made)->content()->content().attach(MakePhotoSystemData());
  return Ref<IGXRContainer>(made);
}

Ref<IGXRDatabase> Database(IGXRManager& manager, IGXRManager::E_GXR_Type type, int typeParam) {
  IGXRDatabase* db = nullptr;
  Ref<IGXRContainer> system = type == IGXRManager::GXR_T_PHOTO ? PhotoSystemContainer(manager) : nullptr;
  EXPECT_EQ(manager.CreateDatabase(type, db, 500, system.get(), typeParam), GXR_Ok) << type;
  return Ref<IGXRDatabase>(db);
}

// A host bitmap with a pattern that differs by seed.
detect_test::HostBitmap Pattern(int width, int height, int seed = 0) {
  detect_test::HostBitmap bitmap(width, height);
  std::vector<uint8_t>& bits = bitmap.bits();
  for (std::size_t i = 0; i < bits.size(); ++i) {
    bits[i] = static_cast<unsigned char>(i * 13 + (i / 200) * seed);
  }
  return bitmap;
}

// A container of the HMM type holding one face and its three points.
Ref<IGXRContainer> HmmFace(IGXRManager& manager, int seed) {
  IGXRContainer* made = nullptr;
  EXPECT_EQ(manager.CreateContainer(made), GXR_Ok);
  detect_test::HostBitmap face = Pattern(66, 86, seed);
  CIPointArray points({{0.3f, 0.4f, 1}, {0.7f, 0.4f, 2}, {0.5f, 0.8f, 3}});
  auto* content = dynamic_cast<CIGXRContainer*>(made)->content();
  EXPECT_TRUE(StoreHmmFace(content->content().signature(), face, &points));
  return Ref<IGXRContainer>(made);
}

TEST(IdentificationManagerTest, VersionTextFollowsTheBufferRule) {
  Ref<IGXRManager> manager = Manager();
  int len = 0;
  EXPECT_EQ(manager->GetVersion(nullptr, len), GXR_MoreData);
  std::vector<char> text(static_cast<std::size_t>(len), 'x');
  int exact = len;
  EXPECT_EQ(manager->GetVersion(text.data(), exact), GXR_Ok);
  EXPECT_EQ(text.back(), '\0');
  const std::string version(text.data());
  EXPECT_EQ(version.rfind("Lentix.dll 0.5 Aug  8 2007 \n", 0), 0u);
  EXPECT_GT(version.size(), std::string("Lentix.dll 0.5 Aug  8 2007 \n").size());
  EXPECT_EQ(static_cast<int>(version.size()) + 1, len);
  int shorter = len - 1;
  EXPECT_EQ(manager->GetVersion(text.data(), shorter), GXR_MoreData);
}

TEST(IdentificationManagerTest, TypesAndTheirAnswers) {
  Ref<IGXRManager> manager = Manager();
  IGXRDatabase* none = nullptr;
  EXPECT_EQ(manager->CreateDatabase(static_cast<IGXRManager::E_GXR_Type>(3), none, 500, nullptr, 0), GXR_NotSupported);
  EXPECT_EQ(manager->CreateDatabase(IGXRManager::GXR_T_HMM, none, 500, nullptr, 7), GXR_Error);
  EXPECT_EQ(none, nullptr);

  Ref<IGXRDatabase> eigen = Database(*manager, IGXRManager::GXR_T_EIGENFACE, 0);
  Ref<IGXRDatabase> photo = Database(*manager, IGXRManager::GXR_T_PHOTO, -1);
  Ref<IGXRDatabase> hmm = Database(*manager, IGXRManager::GXR_T_HMM, 2);
  EXPECT_EQ(photo->Train(), GXR_Error);
  EXPECT_FALSE(photo->IsTrained());
  EXPECT_TRUE(hmm->IsTrained());
  EXPECT_FALSE(eigen->IsTrained());
  EXPECT_EQ(eigen->GetSize(), 0);

  Ref<IGXRContainer> query;
  IGXRContainer* made = nullptr;
  ASSERT_EQ(manager->CreateContainer(made), GXR_Ok);
  query.reset(made);
  IGXRT_IdsVec* results = nullptr;
  EXPECT_EQ(eigen->Search(query.get(), 0, 0, results), GXR_Error);
  int len = 0;
  ASSERT_EQ(eigen->GetLastError(nullptr, len), GXR_MoreData);
  std::vector<char> text(static_cast<std::size_t>(len));
  eigen->GetLastError(text.data(), len);
  EXPECT_GT(std::strlen(text.data()), 0u);  // a container without a face

  len = 0;
  ASSERT_EQ(eigen->GetSupportedFeatureVersions(nullptr, len), GXR_MoreData);
  EXPECT_EQ(len, 6);  // "V01a", its zero, the list's zero
}

TEST(IdentificationManagerTest, EveryTypeRoundTripsThroughTheHostStream) {
  Ref<IGXRManager> manager = Manager();
  for (auto [type, param, saved] : {std::tuple{IGXRManager::GXR_T_EIGENFACE, 0, GXR_Ok},
                                    std::tuple{IGXRManager::GXR_T_PHOTO, -1, GXR_NotSupported},
                                    std::tuple{IGXRManager::GXR_T_HMM, 2, GXR_Ok}}) {
    Ref<IGXRDatabase> db = Database(*manager, type, param);
    if (type == IGXRManager::GXR_T_HMM) {
      for (int seed = 1; seed <= 2; ++seed) {
        ASSERT_EQ(db->AddFeature(HmmFace(*manager, seed).get(), 0, 4), GXR_Ok);
      }
      ASSERT_EQ(db->Train(), GXR_Ok);
      IGXRT_IdsVec* found = nullptr;
      ASSERT_EQ(db->Search(HmmFace(*manager, 1).get(), 5, 0, found), GXR_Ok);
      S_FacePerson first{};
      EXPECT_EQ(found->Get(0, first), GXR_Ok);
      EXPECT_EQ(first.personId, 4);
      found->Release();
    }
    MemoryStream out;
    EXPECT_EQ(db->Save(out), saved) << type;
    Ref<IGXRDatabase> back = Database(*manager, type, param);
    MemoryStream in(out.bytes());
    EXPECT_EQ(back->Load(in), saved) << type;
    MemoryStream again;
    back->Save(again);
    EXPECT_EQ(again.bytes(), out.bytes()) << type;
    if (type == IGXRManager::GXR_T_EIGENFACE) {
      std::vector<unsigned char> cut = out.bytes();
      for (std::size_t n = 0; n < cut.size(); ++n) {
        MemoryStream part(std::vector<unsigned char>(cut.begin(), cut.begin() + static_cast<long>(n)));
        EXPECT_EQ(Database(*manager, type, param)->Load(part), GXR_Error) << n;
      }
    }
  }
}

// A bottom-up picture of 200 x 240 with a face of person p: eyes and mouth
// at fixed fractions, shading and a texture that differ by person.
detect_test::HostBitmap Portrait(int person, int variant) {
  detect_test::HostBitmap bitmap(200, 240);
  std::vector<uint8_t>& bits = bitmap.bits();
  unsigned seed = static_cast<unsigned>(person * 7919 + variant * 104729 + 1);
  for (int y = 0; y < 240; ++y) {
    for (int x = 0; x < 200; ++x) {
      seed = seed * 1103515245u + 12345u;
      const int noise = static_cast<int>((seed >> 16) % 13) - 6;
      int v = 120 + static_cast<int>(60 * std::sin(0.09 * (person + 1) * x + 0.05 * y * (2 - person)));
      for (auto [ex, ey] : {std::pair{70, 150}, std::pair{130, 150}}) {
        if ((x - ex) * (x - ex) + (y - ey) * (y - ey) < 64) v = 20;
      }
      if (std::abs(y - 80) < 4 && std::abs(x - 100) < 20 + 8 * person) v = 30;
      const auto b = static_cast<uint8_t>(std::clamp(v + noise, 0, 255));
      uint8_t* p = &bits[static_cast<std::size_t>(y) * bitmap.stride() + 3 * x];
      p[0] = p[1] = p[2] = b;
    }
  }
  return bitmap;
}

// Eyes and mouth as fractions, y counted in memory rows (bottom-up).
constexpr S_FacePoints kPoints{0.35f, 150.0f / 240, 0.65f, 150.0f / 240, 0.5f, 80.0f / 240};

TEST(IdentificationManagerTest, EigenfacesFromExtractorToSearch) {
  Ref<IGXRManager> manager = Manager();
  IGXRXtr* made = nullptr;
  ASSERT_EQ(manager->CreateExtractor(IGXRManager::GXR_T_EIGENFACE, made, nullptr, 0), GXR_Ok);
  Ref<IGXRXtr> xtr(made);
  IGXRXtr* none = nullptr;
  EXPECT_EQ(manager->CreateExtractor(IGXRManager::GXR_T_HMM, none, nullptr, 9), GXR_Error);
  EXPECT_EQ(none, nullptr);

  Ref<IGXRDatabase> db = Database(*manager, IGXRManager::GXR_T_EIGENFACE, 0);
  unsigned id = 1;
  for (int person = 0; person < 2; ++person) {
    for (int variant = 0; variant < 4; ++variant) {
      detect_test::HostBitmap picture = Portrait(person, variant);
      IGXRContainer* features = nullptr;
      ASSERT_EQ(xtr->ExtractByPoints(features, picture, nullptr, kPoints), GXR_Ok);
      Ref<IGXRContainer> held(features);
      int len = 0;
      ASSERT_EQ(features->GetFeatureVersion(nullptr, len), GXR_MoreData);
      EXPECT_EQ(len, 5);  // "V01a"
      ASSERT_EQ(db->AddFeature(features, id++, person + 10), GXR_Ok);
    }
  }
  EXPECT_EQ(db->GetSize(), 2);
  ASSERT_EQ(db->Train(), GXR_Ok);
  EXPECT_TRUE(db->IsTrained());
  for (int person = 0; person < 2; ++person) {
    detect_test::HostBitmap picture = Portrait(person, 9);
    IGXRContainer* query = nullptr;
    ASSERT_EQ(xtr->ExtractByPoints(query, picture, nullptr, kPoints), GXR_Ok);
    Ref<IGXRContainer> held(query);
    IGXRT_IdsVec* results = nullptr;
    ASSERT_EQ(db->Search(query, 0, 0, results), GXR_Ok);
    ASSERT_EQ(results->Count(), 2);
    S_FacePerson first{};
    results->Get(0, first);
    EXPECT_EQ(first.personId, person + 10);
    results->Release();
  }
  MemoryStream out;
  ASSERT_EQ(db->Save(out), GXR_Ok);
  Ref<IGXRDatabase> back = Database(*manager, IGXRManager::GXR_T_EIGENFACE, 0);
  MemoryStream in(out.bytes());
  ASSERT_EQ(back->Load(in), GXR_Ok);
  EXPECT_TRUE(back->IsTrained());
  MemoryStream again;
  back->Save(again);
  EXPECT_EQ(again.bytes(), out.bytes());
  EXPECT_EQ(back->RemoveFeature(10), GXR_Ok);  // every face of person 10
  EXPECT_EQ(back->GetSize(), 1);
}

TEST(IdentificationManagerTest, HmmExtractorStoresTheAnalysedFace) {
  Ref<IGXRManager> manager = Manager();
  IGXRXtr* made = nullptr;
  ASSERT_EQ(manager->CreateExtractor(IGXRManager::GXR_T_HMM, made, nullptr, 2), GXR_Ok);
  Ref<IGXRXtr> xtr(made);
  detect_test::HostBitmap picture = Portrait(0, 0);
  IGXRContainer* features = nullptr;
  const EGXRReturn result = xtr->ExtractByPoints(features, picture, nullptr, kPoints);
  ASSERT_TRUE(result == GXR_Ok || result == GXR_NoFaceFound) << result;
  Ref<IGXRContainer> held(features);
  IGXRBitmap* face = nullptr;
  IPointArray* points = nullptr;
  ASSERT_TRUE(ReadHmmFace(dynamic_cast<CIGXRContainer*>(features)->content()->content().signature(), face, points));
  unsigned char* bits = nullptr;
  int h = 0, w = 0, stride = 0;
  face->GetData(bits, h, w, stride);
  EXPECT_EQ(w, 66);
  EXPECT_EQ(h, 86);
  face->Release();
  points->Release();
}

// A test photograph, decoded.
lentix_test::Picture Photo(const char* name) {
  lentix_test::Picture decoded;
  EXPECT_TRUE(lentix_test::DecodeJpeg(std::string(LENTIX_PHOTOS) + "/" + name + ".jpg", decoded)) << name;
  return decoded;
}

Ref<IGXRXtr> PhotoExtractor(IGXRManager& manager) {
  IGXRXtr* made = nullptr;
  Ref<IGXRContainer> system = PhotoSystemContainer(manager);
  EXPECT_EQ(manager.CreateExtractor(IGXRManager::GXR_T_PHOTO, made, system.get(), 1), GXR_Ok);
  return Ref<IGXRXtr>(made);
}

std::vector<unsigned char> Saved(IGXRContainer& container) {
  MemoryStream out;
  EXPECT_EQ(container.Save(out), GXR_Ok);
  return out.bytes();
}

CSignDataMulti& SignatureOf(IGXRContainer* container) {
  return *dynamic_cast<CIGXRContainer*>(container)->content()->content().signature();
}

std::size_t FramesNamed(const CSignDataMulti& signature, const std::string& name) {
  std::size_t n = 0;
  const CMetaVec& frames = signature.getMetaFrames();
  for (std::size_t i = 0; i < frames.count(); ++i) {
    n += frames[i].name() == name;
  }
  return n;
}

TEST(PhotoExtractorTest, ThePhotoIsDescribedWholeWhateverPositionOrPoints) {
  Ref<IGXRManager> manager = Manager();
  Ref<IGXRXtr> xtr = PhotoExtractor(*manager);
  ASSERT_TRUE(xtr);
  lentix_test::Picture rosePicture = Photo("rose");
  lentix_test::PictureBitmap rose(rosePicture);
  std::vector<std::vector<unsigned char>> made;
  for (int way = 0; way < 3; ++way) {
    IGXRContainer* out = nullptr;
    const EGXRReturn result = way == 0   ? xtr->ExtractByPosition(out, rose, nullptr, S_Position{0, 0, 1, 1})
                              : way == 1 ? xtr->ExtractByPosition(out, rose, nullptr, S_Position{0.2f, 0.1f, 0.4f, 0.3f})
                                         : xtr->ExtractByPoints(out, rose, nullptr, kPoints);
    ASSERT_EQ(result, GXR_Ok) << way;
    Ref<IGXRContainer> held(out);
    made.push_back(Saved(*out));
    if (way != 0) {
      EXPECT_EQ(made.back(), made.front()) << way;
      continue;
    }
    char version[8] = {};
    int len = sizeof version;
    ASSERT_EQ(out->GetFeatureVersion(version, len), GXR_Ok);
    EXPECT_STREQ(version, "V10");
    CSignDataMulti& signature = SignatureOf(out);
    char type[16] = {};
    EXPECT_STREQ(signature.getMetaText("APP_TYPE", type, sizeof type), "IMAGE");
    for (const std::string name : {"LAYOUT", "EDGEHIST", "SCALCOL", "COLSTRUCT"}) {
      CFeatureObject<float>* feature = signature.getFloatFeature(&name);
      ASSERT_NE(feature, nullptr) << name;
      EXPECT_EQ(feature->matrix().rows(), 1u) << name;
      int32_t adapted = -1;
      EXPECT_TRUE(feature->getIntParam(adapted, "ADAPTED", false)) << name;
      EXPECT_EQ(adapted, name == "LAYOUT" ? 1 : 0) << name;
    }
    // The stored descriptors of the photograph, computed by the descriptor
    // set alone.
    std::ifstream file(std::string(LENTIX_PHOTOS) + "/rose.afp", std::ios::binary);
    CAudioSignMulti stored(file, nullptr);
    ASSERT_TRUE(stored.isValid());
    for (const char* name : {"COLSTRUCT", "EDGEHIST", "SCALCOL"}) {
      const std::string key = name;
      const HeapMatrix<float>& now = signature.getFloatFeature(&key)->matrix();
      const HeapMatrix<float>& then = stored.signature()->getFloatFeature(&key)->matrix();
      ASSERT_EQ(now.count(), then.count()) << name;
      EXPECT_TRUE(std::equal(now.data(), now.data() + now.count(), then.data())) << name;
    }
  }
  // Another picture in between leaves nothing behind: the rose again gives
  // the same bytes, with one version entry.
  lentix_test::Picture logoPicture = Photo("logo");
  lentix_test::PictureBitmap logo(logoPicture);
  IGXRContainer* other = nullptr;
  ASSERT_EQ(xtr->ExtractByPosition(other, logo, nullptr, S_Position{0, 0, 1, 1}), GXR_Ok);
  Ref<IGXRContainer> otherHeld(other);
  EXPECT_NE(Saved(*other), made.front());
  IGXRContainer* again = nullptr;
  ASSERT_EQ(xtr->ExtractByPosition(again, rose, nullptr, S_Position{0, 0, 1, 1}), GXR_Ok);
  Ref<IGXRContainer> againHeld(again);
  EXPECT_EQ(Saved(*again), made.front());
  EXPECT_EQ(FramesNamed(SignatureOf(again), "VER"), 1u);
  EXPECT_EQ(FramesNamed(SignatureOf(again), "APP_TYPE"), 1u);
  // The container handed out is the caller's: the next extraction does not
  // change it.
  EXPECT_NE(Saved(*other), Saved(*again));
}

// The host's bitmap that cannot hand out its pixels.
class NoPixels : public IGXRBitmap {
 public:
  int AddRef() override { return 1; }
  int Release() override { return 1; }
  EGXRReturn GetData(unsigned char*&, int&, int&, int&) override { return GXR_Error; }
};

TEST(PhotoExtractorTest, WithoutTheLayoutsMeanAndDeviationNoExtractorIsMade) {
  Ref<IGXRManager> manager = Manager();
  IGXRContainer* empty = nullptr;
  ASSERT_EQ(manager->CreateContainer(empty), GXR_Ok);
  Ref<IGXRContainer> neverLoaded(empty);
  const auto only = [&](std::vector<const char*> names) {
    IGXRContainer* made = nullptr;
    EXPECT_EQ(manager->CreateContainer(made), GXR_Ok);
    std::unique_ptr<CSignDataMulti> full = MakePhotoSystemData();
    auto kept = std::make_unique<CSignDataMulti>();
    for (const char* name : names) {
      const std::string key = name;
      auto row = CreateFloatFeatureObject(name, 0);
      row->matrix() = full->getFloatFeature(&key)->matrix();
      kept->add(std::move(row));
    }
    dynamic_cast<CIGXRContainer*>(made)->content()->content().attach(std::move(kept));
    return Ref<IGXRContainer>(made);
  };
  const struct {
    const char* what;
    Ref<IGXRContainer> system;
  } cases[] = {
      {"no system data", nullptr},
      {"a container never loaded", std::move(neverLoaded)},
      {"no deviation", only({"LAYOUT_MEAN", "LAYOUT"})},
      {"no mean", only({"LAYOUT_STD", "LAYOUT"})},
  };
  for (const auto& c : cases) {
    IGXRXtr* xtr = reinterpret_cast<IGXRXtr*>(0x1);
    EXPECT_EQ(manager->CreateExtractor(IGXRManager::GXR_T_PHOTO, xtr, c.system.get(), 1), GXR_Error) << c.what;
    EXPECT_EQ(xtr, reinterpret_cast<IGXRXtr*>(0x1)) << c.what;
  }
  Ref<IGXRXtr> xtr = PhotoExtractor(*manager);
  ASSERT_TRUE(xtr);
  NoPixels none;
  IGXRContainer* out = nullptr;
  EXPECT_EQ(xtr->ExtractByPosition(out, none, nullptr, S_Position{0, 0, 1, 1}), GXR_Error);
  EXPECT_EQ(out, nullptr);
  // Too small for three of the descriptors.
  detect_test::HostBitmap tiny = Pattern(4, 4);
  EXPECT_EQ(xtr->ExtractByPosition(out, tiny, nullptr, S_Position{0, 0, 1, 1}), GXR_Error);
  EXPECT_EQ(out, nullptr);
}

TEST(HmmFaceDataTest, StoresAndReadsBackFaceAndPoints) {
  detect_test::HostBitmap face = Pattern(66, 86);
  IPointArray* points = new CIPointArray({{0.1f, 0.2f, 2}, {0.5f, 0.6f, -1}});
  CSignDataMulti signature;
  ASSERT_TRUE(StoreHmmFace(&signature, face, points));
  EXPECT_EQ(signature.findMetaFrame("FACEV2")->dataLength(), 17065u);
  EXPECT_FALSE(StoreHmmFace(&signature, face, points));  // one face per container
  points->Release();

  IGXRBitmap* picture = nullptr;
  IPointArray* read = nullptr;
  ASSERT_TRUE(ReadHmmFace(&signature, picture, read));
  unsigned char* bits = nullptr;
  int h = 0, w = 0, stride = 0;
  picture->GetData(bits, h, w, stride);
  EXPECT_EQ(w, 66);
  EXPECT_EQ(h, 86);
  unsigned char* src = nullptr;
  int sh = 0, sw = 0, sstride = 0;
  face.GetData(src, sh, sw, sstride);
  EXPECT_EQ(std::memcmp(bits + stride * 85, src + sstride * 85, 66 * 3), 0);
  ASSERT_EQ(read->Count(), 2);
  float x = 0, y = 0;
  int kind = 9;
  EXPECT_EQ(read->Get(2, x, y, kind), GXR_Error);
  read->Get(1, x, y, kind);
  EXPECT_EQ(kind, 0);  // -1 + 0.1 truncates toward zero
  picture->Release();
  read->Release();
}

TEST(HmmFaceDataTest, RecordsOutsideTheirBoundsAreRefused) {
  detect_test::HostBitmap face = Pattern(4, 3);
  std::vector<unsigned char> record = WritePictureRecord(face);
  IppImage image;
  ASSERT_TRUE(ReadPictureRecord(record.data(), record.size(), image));
  for (std::size_t n = 0; n < record.size(); ++n) {
    EXPECT_FALSE(ReadPictureRecord(record.data(), n, image)) << n;
  }
  auto withExtra = [&](unsigned char extra) {
    std::vector<unsigned char> r = record;
    r[36] = extra;
    r.insert(r.begin() + 37, extra, 0);
    return r;
  };
  std::vector<unsigned char> ok = withExtra(99);
  EXPECT_TRUE(ReadPictureRecord(ok.data(), ok.size(), image));
  std::vector<unsigned char> big = withExtra(100);
  EXPECT_THROW(ReadPictureRecord(big.data(), big.size(), image), IppImageException);
  std::vector<unsigned char> tall = record;
  tall[16] = 200;  // height 200 rows in a record of 3
  EXPECT_FALSE(ReadPictureRecord(tall.data(), tall.size(), image));
  record[7] = 'X';
  EXPECT_FALSE(ReadPictureRecord(record.data(), record.size(), image));
}

}  // namespace
