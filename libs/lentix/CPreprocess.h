#pragma once
// The preprocessing modules that run before features are extracted from a
// face or photo image, and the holder that chains them. Each module reads
// `src` and writes `dst`; failures are LentixException with the module's
// message.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "libs/lentix/IppImage.h"

struct FacePoint {
  float x = 0;
  float y = 0;
};
// Fractions of the width and height: 0, 1 the eyes, 2 the mouth, 3 the
// face box's left and top edge, 4 (x only) its right edge.
using FacePointMap = std::map<int32_t, FacePoint>;

class CPreprocessBase {
 public:
  virtual ~CPreprocessBase() = default;
  virtual const std::string& GetName() const = 0;
  virtual void Process(const IppImage& src, IppImage& dst, const FacePointMap& points) = 0;
};

class CPreMask : public CPreprocessBase {
 public:
  CPreMask(const IppImage& mask, int value);
  const std::string& GetName() const override;
  void Process(const IppImage& src, IppImage& dst, const FacePointMap& points) override;

 private:
  IppImage m_workMask;
  IppImage m_mask;
};

class CPreCrop : public CPreprocessBase {
 public:
  CPreCrop(int32_t x, int32_t y, int32_t width, int32_t height) : m_x(x), m_y(y), m_width(width), m_height(height) {}
  const std::string& GetName() const override;
  void Process(const IppImage& src, IppImage& dst, const FacePointMap& points) override;

 private:
  int32_t m_x;
  int32_t m_y;
  int32_t m_width;
  int32_t m_height;
};

class CPreHistEq : public CPreprocessBase {
 public:
  CPreHistEq(int32_t levelCount, int32_t lowerLevel, int32_t upperLevel, const IppImage& mask);
  const std::string& GetName() const override;
  void Process(const IppImage& src, IppImage& dst, const FacePointMap& points) override;

 private:
  int32_t m_levelCount;
  int32_t m_lowerLevel;
  int32_t m_upperLevel;
  std::vector<int32_t> m_levels;
  std::vector<int32_t> m_hist;
  std::vector<int32_t> m_values;
  IppImage m_mask;
  IppImage m_workMask;
};

class CPreHistAdapt : public CPreprocessBase {
 public:
  CPreHistAdapt(float lowFraction, float highFraction, const IppImage& mask);
  const std::string& GetName() const override;
  void Process(const IppImage& src, IppImage& dst, const FacePointMap& points) override;

 private:
  float m_lowFraction;
  float m_highFraction;
  int32_t m_levels[257] = {};
  int32_t m_hist[256] = {};
  int32_t m_values[256] = {};
  IppImage m_workMask;
  IppImage m_mask;
};

class CPreLocalHistEq : public CPreprocessBase {
 public:
  const std::string& GetName() const override;
  void Process(const IppImage& src, IppImage& dst, const FacePointMap& points) override;
};

class CPreColorConvert : public CPreprocessBase {
 public:
  explicit CPreColorConvert(uint32_t target) : m_target(target) {}
  const std::string& GetName() const override;
  void Process(const IppImage& src, IppImage& dst, const FacePointMap& points) override;

 private:
  uint32_t m_target;
};

// The ordered module list of one extraction or database. Built from a flag
// word (0x01 grey, 0x02 face geometry, 0x08 local equalisation, 0x40 crop,
// 0x10 equalisation, 0x20 contrast stretch, 0x04 mask, added in that order)
// unless an explicit list is given.
class CPreprocessHolder {
 public:
  CPreprocessHolder(uint32_t flags, std::vector<std::unique_ptr<CPreprocessBase>> modules, const IppImage& mask);
  void Apply(const IppImage& input, IppImage& output, const FacePointMap& points);
  const std::vector<std::unique_ptr<CPreprocessBase>>& modules() const { return m_modules; }

 private:
  std::vector<std::unique_ptr<CPreprocessBase>> m_modules;
};
