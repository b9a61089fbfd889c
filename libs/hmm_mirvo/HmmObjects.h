#pragma once
// The small objects the HMM library hands out through its interfaces. Their
// counts start at 1, the creator's reference being the receiver's.

#include <cstdint>
#include <vector>

#include "libs/lentix/FaceRecords.h"
#include "libs/lentix/IGXRBitmap.h"
#include "libs/lentix/IGXRT_IdsVec.h"
#include "libs/lentix/IHmmDatabase.h"
#include "libs/lentix/IPointArray.h"

namespace hmm_mirvo {

template <typename Interface>
class HmmCounted : public Interface {
 public:
  int AddRef() override { return ++m_refs; }
  int Release() override {
    if (--m_refs > 0) return m_refs;
    delete this;
    return 0;
  }

 private:
  int m_refs = 1;
};

// A face image made by the library: rows of width x 3 bytes, no padding.
class CIGXRBitmap : public HmmCounted<IGXRBitmap> {
 public:
  CIGXRBitmap(std::vector<unsigned char> pixels, int height, int width)
      : m_pixels(std::move(pixels)), m_height(height), m_width(width), m_stride(width * 3) {}
  EGXRReturn GetData(unsigned char*& bits, int& height, int& width, int& stride) override {
    bits = m_pixels.data();
    height = m_height;
    width = m_width;
    stride = m_stride;
    return GXR_Ok;
  }

 private:
  std::vector<unsigned char> m_pixels;
  int m_height, m_width, m_stride;
};

struct FacePoint {
  float x, y;
  int kind;
};

class CIPointArray : public HmmCounted<IPointArray> {
 public:
  int Count() override { return static_cast<int>(m_points.size()); }
  EGXRReturn Get(int index, float& x, float& y, int& kind) override {
    if (index < 0 || index >= Count()) return GXR_Error;
    const FacePoint& p = m_points[static_cast<std::size_t>(index)];
    x = p.x;
    y = p.y;
    kind = p.kind;
    return GXR_Ok;
  }

 private:
  std::vector<FacePoint> m_points;
};

class CResultIdsVec : public HmmCounted<IGXRT_IdsVec> {
 public:
  explicit CResultIdsVec(std::vector<S_FacePerson> results) : m_results(std::move(results)) {}
  int Count() override { return static_cast<int>(m_results.size()); }
  EGXRReturn Get(int index, S_FacePerson& out) override {
    if (index < 0 || index >= Count()) return GXR_Error;
    out = m_results[static_cast<std::size_t>(index)];
    return GXR_Ok;
  }

 private:
  std::vector<S_FacePerson> m_results;
};

// A model handle whose operations do nothing: the gallery keeps its models.
class CIHmmModel : public HmmCounted<IHmmModel> {
 public:
  CIHmmModel();
  ~CIHmmModel() override;
  EGXRReturn Save(IGXR_CBStream& stream) override;
  EGXRReturn GetModelVersion(int32_t major) override;
  EGXRReturn GetModelVersion(int32_t major, int32_t minor) override;
  EGXRReturn DupModel(IHmmModel*& out) override;
};

}  // namespace hmm_mirvo
