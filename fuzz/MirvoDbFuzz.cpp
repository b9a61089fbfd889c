// A damaged or forged eigenface database (the face database file of the
// program): any bytes may be refused, none may crash the loader, make it
// read outside the bytes or allocate by a count the bytes do not hold.
// What loads is dumped, searched and saved again. The same bytes are read
// as the face picture record of the HMM type.

#include <cstddef>
#include <cstdint>
#include <new>
#include <sstream>
#include <string>
#include <vector>

#include "libs/lentix/CCfyMirvo.h"
#include "libs/lentix/HmmFaceData.h"

namespace {

CAudioSignMulti Query() {
  CAudioSignMulti query(std::make_unique<CSignDataMulti>());
  CSignDataMulti& s = *query.signature();
  s.add(CreateFloatFeatureObject("METADATA", 1000));
  const std::string meta = "METADATA";
  s.getFloatFeature(&meta)->setIntParam("WIDTH", 80);
  s.getFloatFeature(&meta)->setIntParam("HEIGHT", 110);
  std::vector<unsigned char> face(80 * 110);
  for (std::size_t i = 0; i < face.size(); ++i) {
    face[i] = static_cast<unsigned char>(i * 7);
  }
  s.addMetaFrame(SMetaFrame(7, static_cast<uint32_t>(face.size()), "RAW_IMG", face.data()));
  return query;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const CAudioSignMulti query = Query();
  try {
    IppImage picture;
    ReadPictureRecord(data, size, picture);
  } catch (const IppImageException&) {
  }
  CCfyMirvo db(20, nullptr, 1, nullptr, 2);
  try {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    if (db.loadDatabase(in) != 0) {
      return 0;
    }
    std::ostringstream text;
    std::vector<IppImage> images;
    std::vector<int32_t> ids;
    db.dumpDatabase(text, images, ids, false);
    db.serachDB(query, 0);
  } catch (const std::exception&) {
  }
  try {
    std::ostringstream out;
    db.saveDatabase(out);
  } catch (const std::exception&) {
  }
  return 0;
}
