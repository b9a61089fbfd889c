/*
 * Reads the processor's identity through the CPUID instruction and keeps what is present apart
 * from what may be used. CCpuFeatures fills itself from DetectCpu, and its SSE path queries then
 * combine the use flags with the system's support for SSE state.
 */
#include "foundation/system/CCpuFeatures.h"

#include <cstring>

#include "platform/diag/CpuId.h"

void DetectCpu(TCpuIdentity* identity) {
  if (!identity) return;
  // Zeroing also ends the vendor text and leaves familyName empty for families outside 3 to 6.
  std::memset(identity, 0, sizeof *identity);
  DWORD leaf0[4];
  DWORD leaf1[4];
  if (!platform::CpuId(0, leaf0) || !platform::CpuId(1, leaf1)) {
    identity->family = 4;
    return;
  }
  // The vendor text comes in the register order EBX, EDX, ECX, hence the indexes 1, 3, 2.
  std::memcpy(identity->vendor, &leaf0[1], 4);
  std::memcpy(identity->vendor + 4, &leaf0[3], 4);
  std::memcpy(identity->vendor + 8, &leaf0[2], 4);
  identity->signature = leaf1[0];
  identity->featureFlags = leaf1[3];
  // A signature of 0x673 gives stepping 3, model 7 and family 6, which is named "Pentium II".
  identity->stepping = leaf1[0] & 0xF;
  identity->model = (leaf1[0] >> 4) & 0xF;
  identity->family = (leaf1[0] >> 8) & 0xF;
  identity->hasMMX = (leaf1[3] >> 23) & 1;
  identity->hasSSE = (leaf1[3] >> 25) & 1;
  identity->hasSSE2 = (leaf1[3] >> 26) & 1;
  static const char* const kFamilyNames[] = {"x386", "x486", "Pentium", "Pentium II"};
  if (identity->family >= 3 && identity->family <= 6) {
    std::strcpy(identity->familyName, kFamilyNames[identity->family - 3]);
  }
}

CCpuFeatures::CCpuFeatures() {
  TCpuIdentity identity;
  DetectCpu(&identity);
  m_bHasMMX = m_bUseMMX = static_cast<INT>(identity.hasMMX);
  m_bHasSSE = m_bUseSSE = static_cast<INT>(identity.hasSSE);
  m_bHasSSE2 = m_bUseSSE2 = static_cast<INT>(identity.hasSSE2);
  m_bOsSSE = identity.hasSSE && platform::OsSavesSseState() ? 1 : 0;
}

void CCpuFeatures::SetUseSSE(BOOL use) {
  if (m_bHasSSE) m_bUseSSE = use ? 1 : 0;
}

CCpuFeatures& GetCpuFeatures() {
  static CCpuFeatures features;
  return features;
}
