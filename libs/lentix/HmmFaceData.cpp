#include "libs/lentix/HmmFaceData.h"

#include <cstring>
#include <memory>
#include <string>

namespace {

const char kMagic[9] = "IPPIMAGE";
const std::string kPoints = "FACE_POINTS";
constexpr std::size_t kHeader = 37;
constexpr uint32_t kMaxExtra = 99;

void putBig(std::vector<unsigned char>& out, int32_t value) {
  const auto v = static_cast<uint32_t>(value);
  out.insert(out.end(), {static_cast<unsigned char>(v >> 24), static_cast<unsigned char>(v >> 16),
                         static_cast<unsigned char>(v >> 8), static_cast<unsigned char>(v)});
}

int32_t getBig(const unsigned char* p) {
  return static_cast<int32_t>((uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3]);
}

}  // namespace

int CImg::Release() {
  if (--m_refs > 0) {
    return m_refs;
  }
  delete this;
  return 0;
}

EGXRReturn CImg::GetData(unsigned char*& bits, int& height, int& width, int& stride) {
  bits = m_picture.data();
  height = m_picture.height();
  width = m_picture.width();
  stride = static_cast<int>(m_picture.step());
  return GXR_Ok;
}

int CIPointArray::Release() {
  if (--m_refs > 0) {
    return m_refs;
  }
  delete this;
  return 0;
}

EGXRReturn CIPointArray::Get(int index, float& x, float& y, int& kind) {
  if (index < 0 || index >= Count()) {
    return GXR_Error;
  }
  const SFacePoint& p = m_points[static_cast<std::size_t>(index)];
  x = p.x;
  y = p.y;
  kind = p.kind;
  return GXR_Ok;
}

std::vector<unsigned char> WritePictureRecord(IGXRBitmap& picture) {
  unsigned char* bits = nullptr;
  int height = 0;
  int width = 0;
  int stride = 0;
  if (picture.GetData(bits, height, width, stride) != GXR_Ok || bits == nullptr || height <= 0 || width <= 0 ||
      stride < width * 3) {
    return {};
  }
  std::vector<unsigned char> out(kMagic, kMagic + sizeof kMagic);
  for (int32_t value : {width, height, 3, int32_t{kDepth8u}, int32_t{3}, int32_t{2}, 0}) {
    putBig(out, value);
  }
  const std::size_t row = std::size_t(width) * 3;
  out.reserve(out.size() + row * height);
  for (int r = 0; r < height; ++r) {
    const unsigned char* from = bits + std::size_t(r) * stride;
    out.insert(out.end(), from, from + row);
  }
  return out;
}

bool ReadPictureRecord(const unsigned char* bytes, std::size_t length, IppImage& out) {
  if (length < kHeader || std::memcmp(bytes, kMagic, sizeof kMagic) != 0) {
    return false;
  }
  int32_t v[7];
  for (int i = 0; i < 7; ++i) {
    v[i] = getBig(bytes + 9 + 4 * i);
  }
  const int32_t width = v[0];
  const int32_t height = v[1];
  const int32_t channels = v[2];
  const int32_t depth = v[3];
  const auto extra = static_cast<uint32_t>(v[6]);
  if (extra > kMaxExtra) {
    throw IppImageException("error buffer to big in ippimageload");
  }
  const uint64_t sample = (static_cast<uint32_t>(depth) >> 3) & 0x1F;
  if (width <= 0 || height <= 0 || channels <= 0 || channels > 4 || sample == 0) {
    return false;
  }
  const uint64_t row = uint64_t(width) * sample * uint64_t(channels);
  // The pixel counts must lie within the record before anything is allocated.
  if (kHeader + extra + row * uint64_t(height) > length) {
    return false;
  }
  out.allocate(height, width, static_cast<unsigned>(channels), depth, false, v[4], v[5]);
  if (!out.isValid() || out.step() < row) {
    return false;
  }
  const unsigned char* pixels = bytes + kHeader + extra;
  for (int r = 0; r < height; ++r) {
    std::memcpy(out.row(r), pixels + row * r, row);
  }
  return true;
}

bool StoreHmmFace(CSignDataMulti* signature, IGXRBitmap& picture, IPointArray* points) {
  auto feature = CreateFloatFeatureObject(kPoints.c_str(), 0);
  const int count = points == nullptr ? 0 : points->Count();
  for (int i = 0; i < count; ++i) {
    float x = 0;
    float y = 0;
    int kind = 0;
    points->Get(i, x, y, kind);
    HeapVector<float> row(3);
    row[0] = x;
    row[1] = y;
    row[2] = static_cast<float>(kind);
    feature->matrix().appendRow(row);
  }
  if (signature == nullptr) {
    return false;
  }
  signature->add(std::move(feature));
  if (signature->findMetaFrame("FACEV2") != nullptr) {
    return false;
  }
  const std::vector<unsigned char> record = WritePictureRecord(picture);
  if (record.empty()) {
    return false;
  }
  signature->addMetaFrame(SMetaFrame(6, static_cast<uint32_t>(record.size()), "FACEV2", record.data()));
  return true;
}

bool ReadHmmFace(const CSignDataMulti* signature, IGXRBitmap*& picture, IPointArray*& points) {
  if (signature == nullptr) {
    return false;
  }
  const CFeatureObject<float>* feature = signature->getFloatFeature(&kPoints);
  if (feature == nullptr) {
    return false;
  }
  std::vector<SFacePoint> read;
  const HeapMatrix<float>& m = feature->matrix();
  if (!m.isEmpty() && m.cols() < 3) {
    return false;
  }
  for (uint32_t r = 0; r < m.rows(); ++r) {
    read.push_back({m(r, 0), m(r, 1), static_cast<int>(m(r, 2) + 0.1f)});
  }
  const SMetaFrame* frame = signature->findMetaFrame("FACEV2");
  IppImage image;
  if (frame == nullptr || !ReadPictureRecord(frame->data(), frame->dataLength(), image)) {
    return false;
  }
  picture = new CImg(image);
  points = new CIPointArray(std::move(read));
  return true;
}
