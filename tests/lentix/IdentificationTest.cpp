// The manager and the databases as the program reaches them: version text,
// the three database types, their streams through the host's interface,
// and the HMM face record in a container.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "lentix/CIGXRObjects.h"
#include "lentix/GXR_Exception.h"
#include "lentix/HmmFaceData.h"
#include "tests/detect/DetectFixtures.h"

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

Ref<IGXRDatabase> Database(IGXRManager& manager, IGXRManager::E_GXR_Type type, int typeParam) {
  IGXRDatabase* db = nullptr;
  EXPECT_EQ(manager.CreateDatabase(type, db, 500, nullptr, typeParam), GXR_Ok) << type;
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
