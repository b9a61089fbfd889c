#pragma once
// The processor's identification instruction, where the processor has one.

#include "platform/base/WinTypes.h"

namespace platform {

// Fills EAX, EBX, ECX, EDX of the given leaf; false on a processor without
// the instruction (then all four are 0).
bool CpuId(DWORD leaf, DWORD registers[4]);
// Whether the operating system saves the SSE registers across switches.
bool OsSavesSseState();

}  // namespace platform
