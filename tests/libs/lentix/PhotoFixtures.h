#pragma once
// The signatures of the 40 fixture photographs of the similarity tests
// (tests/libs/lentix/PhotoFiles.h writes them as JPEG files into a test's
// folder).

#include <memory>
#include <string>
#include <vector>

#include "libs/lentix/CLentixMultiClassifier.h"
#include "libs/lentix/PhotoDescriptorSet.h"
#include "libs/lentix/tools/PhotoSystemData.h"
#include "tests/libs/lentix/PhotoSignatures.h"
#include "tests/support/TempDir.h"

namespace lentix_test {

struct FixturePhoto {
  std::string name;
  uint64_t id = 0;
  CAudioSignMulti signature;
};

inline std::vector<FixturePhoto> MakeFixturePhotos(const lumira::test::TempDir& dir) {
  const std::vector<std::pair<std::string, std::string>> files = WriteFixturePhotoFiles(dir, LENTIX_PHOTOS);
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
