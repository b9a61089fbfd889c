#include "platform/diag/CpuId.h"

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#endif

namespace platform {

bool CpuId(DWORD leaf, DWORD registers[4]) {
  registers[0] = registers[1] = registers[2] = registers[3] = 0;
#if defined(__x86_64__) || defined(__i386__)
  unsigned a = 0, b = 0, c = 0, d = 0;
  const unsigned highest = __get_cpuid_max(leaf & 0x80000000u, nullptr);
  if (highest == 0 && (leaf & 0x80000000u) == 0) return false;
  // A leaf above the highest one reads as zeros, not as the highest leaf.
  if (highest < leaf) return true;
  __cpuid_count(leaf, 0, a, b, c, d);
  registers[0] = a;
  registers[1] = b;
  registers[2] = c;
  registers[3] = d;
  return true;
#else
  (void)leaf;
  return false;
#endif
}

bool OsSavesSseState() {
#if defined(__x86_64__)
  // Every x86-64 kernel saves the SSE registers; the instruction set demands it.
  return true;
#elif defined(__i386__)
  DWORD r[4];
  return CpuId(1, r) && (r[3] & (1u << 25)) != 0;
#else
  return false;
#endif
}

}  // namespace platform
