#include "audio/encoders/CEncTypeRestriction.h"

#include "audio/encoders/CLameMP3Encoder.h"
#include "audio/encoders/TEncoderSettings.h"

namespace {

int BitOf(DWORD type) {
  if (type == 2 || type == 3) return 2;
  if (type == 14 || type == 15) return 15;
  return static_cast<int>(type);
}

}  // namespace

CEncTypeRestriction::CEncTypeRestriction(const DWORD* mask, const TEncoderSettings* settings)
    : m_mask(mask ? *mask : 0), m_bitRate(settings ? static_cast<float>(GetEncoderBitRate(settings)) : 0.0f) {
  if ((m_mask & (1u << kEncoderLame)) && !IsLameAvailable()) m_mask &= ~(1u << kEncoderLame);
  // The GOGO and QH libraries have no counterpart here: their types are
  // encoded by LAME, and never offered for a new choice.
  m_mask &= ~((1u << kEncoderGogo) | (1u << kEncoderQH));
}

BOOL CEncTypeRestriction::AcceptsKind(DWORD type) const {
  if (type >= kEncoderTypeCount) return TRUE;
  return (m_mask >> BitOf(type)) & 1u ? TRUE : FALSE;
}

BOOL CEncTypeRestriction::Accepts(float bitRate, DWORD type) const {
  return AcceptsKind(type) && (m_bitRate == 0.0f || m_bitRate == bitRate);
}
