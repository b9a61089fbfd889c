#include "libs/lentix/tools/PhotoSystemData.h"

namespace {

// Table index per unit of (mean distance - distance): the 100 steps of the
// table span the colour layout distances of the test photographs' nearest
// results, whose mean lies between 0.14 and 0.25; a distance below the
// mean by 0.22 or more is 100.
constexpr float kLayoutScale = 450.0f;

std::unique_ptr<CFeatureObject<float>> Row(const char* name, uint32_t length, float value) {
  auto object = CreateFloatFeatureObject(name, 0);
  object->matrix().setSize(1, length);
  for (uint32_t i = 0; i < length; ++i) {
    object->matrix()(0, i) = value;
  }
  return object;
}

std::unique_ptr<CFeatureObject<float>> ConfidenceTable() {
  auto table = CreateFloatFeatureObject("LAYOUT", 0);
  table->matrix().setSize(1, kConfidenceTableSize);
  for (uint32_t i = 0; i < kConfidenceTableSize; ++i) {
    table->matrix()(0, i) = 100.0f * static_cast<float>(i) / static_cast<float>(kConfidenceTableSize - 1);
  }
  table->setFloatParam("scale factor", kLayoutScale);
  return table;
}

}  // namespace

std::unique_ptr<CSignDataMulti> MakePhotoSystemData() {
  auto system = std::make_unique<CSignDataMulti>();
  system->add(Row("LAYOUT_MEAN", kLayoutCoefficients, 0.0f));
  system->add(Row("LAYOUT_STD", kLayoutCoefficients, 1.0f));
  system->add(ConfidenceTable());
  return system;
}

std::unique_ptr<CSignDataMulti> MakePhotoLookupTable() {
  auto lookup = std::make_unique<CSignDataMulti>();
  lookup->add(ConfidenceTable());
  return lookup;
}
