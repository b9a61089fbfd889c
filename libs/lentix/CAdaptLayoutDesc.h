#pragma once
// The adapter of the "LAYOUT" feature: each 8 x 8 thumbnail of a row becomes
// its DCT coefficients in zigzag or easysort order, optionally stretched,
// weighted, scaled and divided by the feature's standard deviations; a
// query gets a second row for the transposed thumbnail.

#include <array>

#include "libs/lentix/CAdaptBase.h"
#include "libs/lentix/util/ipp_process/IppiDCT.h"

class CAdaptLayoutDesc : public CAdaptBase {
 public:
  enum : uint8_t {
    kOn = 0x01,
    kStretch = 0x02,
    kWeight = 0x04,
    kTemporal = 0x08,
    kNoDc = 0x10,
    kAbsolute = 0x20,
    kScale = 0x40,
    kEasysort = 0x80,
  };

  // Zigzag weighting together with the easysort order is refused with
  // StandardException.
  CAdaptLayoutDesc(int32_t channels, uint8_t flags, float weightFactor);
  const SAdaptOutputFormat& GetOutputFormat() override { return formatOfLength(64 * m_channels); }
  HeapMatrix<float>& Adapt(const CFeatureObject<float>* feature, HeapMatrix<float>& out, bool query) override;

  // (row, column) of output position k.
  static const std::array<std::pair<int, int>, 64>& ZigzagOrder();
  static const std::array<std::pair<int, int>, 64>& EasysortOrder();
  const std::array<float, 64>& weights() const { return m_weights; }
  int32_t largestWeight() const { return m_largestWeight; }

  void TransformBlock(const float* values, float* out);

 private:
  int32_t m_channels;
  int32_t m_largestWeight;
  std::array<float, 64> m_weights{};
  uint8_t m_flags;
  IppiDCT m_dct;
};
