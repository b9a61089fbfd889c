// Feeds arbitrary bytes to the photo database's loader (a damaged or forged
// database file): a stream that is refused leaves the database exactly as
// it was, and one that loads can be searched and saved again.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "libs/lentix/CLentixMultiClassifier.h"
#include "libs/lentix/LentixException.h"

namespace {

SClassifierParams Params(const char* name, int32_t featureId) {
  SClassifierParams p;
  p.m_name = p.m_featureName = name;
  p.m_featureId = featureId;
  p.m_featureElementWeight = 1.0f;
  p.m_weight = 1.0f;
  p.m_distStart = {0};
  p.m_distLength = {0};
  p.m_distFunc = {2};
  return p;
}

CAudioSignMulti Query() {
  auto s = std::make_unique<CSignDataMulti>();
  for (const char* name : {"A", "B"}) {
    auto f = CreateFloatFeatureObject(name, 0);
    f->matrix().setSize(1, 4);
    for (uint32_t i = 0; i < 4; ++i) f->matrix()(0, i) = static_cast<float>(i);
    s->add(std::move(f));
  }
  s->addMetaFrame(SMetaFrame(3, 3, "VER", "V10"));
  return CAudioSignMulti(std::move(s));
}

std::string Saved(CLentixMultiClassifier& db) {
  std::stringstream out;
  db.saveDatabase(out);
  return out.str();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1u << 16)) {
    return 0;
  }
  static const CAudioSignMulti query = Query();
  CLentixMultiClassifier db(false, "PIV1", nullptr);
  db.initClassifiers({Params("A", 1), Params("B", 2)}, 0, nullptr);
  db.addSignature(query, 5, 0, "kept");
  const std::string before = Saved(db);
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  int loaded = 1;
  try {
    loaded = db.loadDatabase(in);
  } catch (const LentixException&) {
  }
  if (loaded != 0) {
    if (Saved(db) != before) {
      std::abort();
    }
    return 0;
  }
  try {
    if (db.getSize() > 0) {
      db.classifyFloat(query, 0, -1);
      db.rankFusion();
    }
  } catch (const std::string&) {
  } catch (const std::exception&) {
  }
  Saved(db);
  return 0;
}
