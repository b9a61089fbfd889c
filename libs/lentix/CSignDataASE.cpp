/*
 * Moves the three integer settings between the object's fields and its named parameters, and
 * carries them along when a copy is made for a time span. Rows and timing are left to the base
 * class.
 */
#include "libs/lentix/CSignDataASE.h"

#include "libs/lentix/FeatureObjException.h"

CSignDataASE::CSignDataASE(const CSignDataASE& other, unsigned skipMs, unsigned durationMs)
    : CFeatureObject<float>(other, skipMs, durationMs), m_lf(other.m_lf), m_uf(other.m_uf), m_re(other.m_re) {}

std::unique_ptr<CFeatureObjectBase> CSignDataASE::createCopy(unsigned skipMs, unsigned durationMs) const {
  return std::make_unique<CSignDataASE>(*this, skipMs, durationMs);
}

void CSignDataASE::takeSettings() {
  // Checked before any field is assigned, so a mismatch leaves the settings as they were.
  if (getName() != "ASE") {
    throw FeatureObjException("feature name mismatch");
  }
  m_lf = takeRequiredIntParam("lf");
  m_uf = takeRequiredIntParam("uf");
  m_re = takeRequiredIntParam("re");
  CFeatureObject<float>::takeSettings();
}

void CSignDataASE::storeSettings() {
  setIntParam("lf", m_lf);
  setIntParam("uf", m_uf);
  setIntParam("re", m_re);
  setFloatParam("msPerRow", getMsPerRow());
}

bool CSignDataASE::hasSameSettings(const CFeatureObjectBase& other) const {
  // An object of another type fails the cast and counts as different; the rows themselves are not
  // compared.
  const auto* same = dynamic_cast<const CSignDataASE*>(&other);
  return same != nullptr && same->getMsPerRow() == getMsPerRow() && same->m_lf == m_lf && same->m_uf == m_uf &&
         same->m_re == m_re;
}
