/*
 * Converts the feature's settings between edge frequencies in hertz, as the parameters carry them,
 * and the quarter-octave band indices kept in memory. takeSettings reads and checks the parameters
 * and storeSettings writes them back. The row step and the temporal resolution are kept apart, but
 * must be equal when the settings are stored.
 */
#include "libs/lentix/CSignDataSFM.h"

#include <cmath>

#include "libs/lentix/FeatureObjException.h"

namespace {

// A band index from an edge frequency; edges no band reaches fall outside
// the accepted range instead of overflowing.
int32_t BandIndex(int32_t hertz, double offset) {
  // The offset's half step lets truncation pick the band even after the stored frequency lost its
  // fraction: band 1 is stored as lf 297, which gives 4 * log2(0.297) + 8.5 = 1.49 and so 1 again.
  // Zero or negative hertz gives a non-finite index.
  const double index = 4 * std::log2(hertz * 0.001) + offset;
  if (!std::isfinite(index) || std::fabs(index) > 1000) {
    return -1000;
  }
  return static_cast<int32_t>(index);
}

}  // namespace

CSignDataSFM::CSignDataSFM(const CSignDataSFM& other, unsigned skipMs, unsigned durationMs)
    : CFeatureObject<float>(other, skipMs, durationMs),
      m_tempRes(other.m_tempRes),
      m_rowStep(other.m_rowStep),
      m_lowBand(other.m_lowBand),
      m_highBand(other.m_highBand) {}

std::unique_ptr<CFeatureObjectBase> CSignDataSFM::createCopy(unsigned skipMs, unsigned durationMs) const {
  return std::make_unique<CSignDataSFM>(*this, skipMs, durationMs);
}

void CSignDataSFM::setDefaultMsPerRow() { setMsPerRow(static_cast<float>(m_tempRes) * 30.0f); }

void CSignDataSFM::takeSettings() {
  if (getName() != "SFM") {
    throw FeatureObjException("feature name mismatch");
  }
  const int32_t lf = takeRequiredIntParam("lf");
  const int32_t uf = takeRequiredIntParam("uf");
  const int32_t sr = takeRequiredIntParam("sr");
  m_tempRes = sr;
  m_rowStep = sr;
  m_lowBand = BandIndex(lf, 8.5);
  m_highBand = BandIndex(uf, 7.5);
  // A negative upper index needs no test of its own, as it is below any accepted lower one.
  if (m_lowBand < 0 || m_lowBand > 19 || m_highBand > 23 || m_highBand < m_lowBand) {
    throw FeatureObjException("invalid frequency range for MP7-SFM");
  }
  CFeatureObject<float>::takeSettings();
}

void CSignDataSFM::storeSettings() {
  if (m_rowStep != m_tempRes) {
    throw FeatureObjException("attempt to write signature with overlap");
  }
  setIntParam("lf", static_cast<int32_t>(1000 * std::pow(2.0, (m_lowBand - 8) / 4.0)));
  setIntParam("uf", static_cast<int32_t>(1000 * std::pow(2.0, (m_highBand - 7) / 4.0)));
  setIntParam("sr", m_tempRes);
  // Exact comparison works because setDefaultMsPerRow computes the same float product: sr 4 gives
  // 120 ms.
  if (getMsPerRow() != static_cast<float>(m_tempRes) * 30.0f) {
    throw FeatureObjException("inconsistent setting (m_msPerRow<->m_tempRes)");
  }
  setFloatParam("msPerRow", getMsPerRow());
}

bool CSignDataSFM::hasSameSettings(const CFeatureObjectBase& other) const {
  const auto* same = dynamic_cast<const CSignDataSFM*>(&other);
  return same != nullptr && same->getMsPerRow() == getMsPerRow() && same->m_tempRes == m_tempRes &&
         same->m_rowStep == m_rowStep && same->m_lowBand == m_lowBand && same->m_highBand == m_highBand;
}
