#pragma once
// The 40 fixture photographs of the similarity tests, written as JPEG
// files into a test's folder: the rose photograph, an exact copy of its
// file, a copy resized by 1.5 and one re-encoded at quality 50, and 36
// others made from the other four test photographs (the colour channels in
// each of their six orders, three of them also mirrored).

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "lentix/CLentixMultiClassifier.h"
#include "lentix/PhotoDescriptorSet.h"
#include "lentix/tools/PhotoSystemData.h"
#include "tests/lentix/PhotoSignatures.h"
#include "tests/support/TempDir.h"

namespace lentix_test {

struct FixturePhoto {
  std::string name;
  uint64_t id = 0;
  CAudioSignMulti signature;
};

inline std::vector<FixturePhoto> MakeFixturePhotos(const lumira::test::TempDir& dir) {
  const std::string folder = LENTIX_PHOTOS;
  std::vector<std::pair<std::string, std::string>> files;
  files.emplace_back("rose", folder + "/rose.jpg");
  std::filesystem::copy_file(folder + "/rose.jpg", dir.file("rose-copy.jpg"));
  files.emplace_back("rose-copy", dir.file("rose-copy.jpg"));
  Picture rose;
  EXPECT_TRUE(DecodeJpeg(folder + "/rose.jpg", rose));
  EXPECT_TRUE(EncodeJpeg(dir.file("rose-resized.jpg"), Resized(rose, rose.width * 3 / 2, rose.height * 3 / 2), 90));
  files.emplace_back("rose-resized", dir.file("rose-resized.jpg"));
  EXPECT_TRUE(EncodeJpeg(dir.file("rose-reencoded.jpg"), rose, 50));
  files.emplace_back("rose-reencoded", dir.file("rose-reencoded.jpg"));
  const int orders[6][3] = {{0, 1, 2}, {0, 2, 1}, {1, 0, 2}, {1, 2, 0}, {2, 0, 1}, {2, 1, 0}};
  for (const char* other : {"logo", "wizard", "swirl", "granite"}) {
    Picture p;
    EXPECT_TRUE(DecodeJpeg(folder + "/" + other + ".jpg", p)) << other;
    for (int variant = 0; variant < 9; ++variant) {
      const std::string name = std::string(other) + "-" + std::to_string(variant);
      EXPECT_TRUE(EncodeJpeg(dir.file(name + ".jpg"), Recoloured(p, orders[variant % 6], variant >= 6), 85));
      files.emplace_back(name, dir.file(name + ".jpg"));
    }
  }
  std::vector<FixturePhoto> photos;
  for (std::size_t i = 0; i < files.size(); ++i) {
    photos.push_back(FixturePhoto{files[i].first, 1000 + i, PhotoSignature(files[i].second)});
  }
  return photos;
}

inline CAudioSignMulti PhotoSystem() { return CAudioSignMulti(MakePhotoSystemData()); }

inline std::vector<SClassifierParams> PhotoSet() {
  return {PhotoDescriptorParams("LAYOUT"), PhotoDescriptorParams("EDGEHIST"), PhotoDescriptorParams("SCALCOL"),
          PhotoDescriptorParams("COLSTRUCT")};
}

// A photo database of the whole descriptor set over the photographs.
inline std::unique_ptr<CLentixMultiClassifier> PhotoDatabase(const std::vector<FixturePhoto>& photos) {
  auto db = std::make_unique<CLentixMultiClassifier>(false, "PIV1", nullptr);
  const CAudioSignMulti system = PhotoSystem();
  db->initClassifiers(PhotoSet(), 0, &system);
  for (const FixturePhoto& p : photos) {
    db->addSignature(p.signature, p.id, 0, p.name);
  }
  return db;
}

// Only this feature weighs, at 1.
inline void WeighOnly(CLentixMultiClassifier& db, const std::vector<int32_t>& featureIds) {
  for (const SFeatureWeight& w : std::vector<SFeatureWeight>(db.weights())) {
    db.setWeight(SFeatureWeight{w.featureId, 0.0f, {}});
  }
  for (int32_t id : featureIds) {
    db.setWeight(SFeatureWeight{id, 1.0f, {}});
  }
}

}  // namespace lentix_test
