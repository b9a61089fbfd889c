#pragma once
// Watched folders: folders whose rows carry the flag 0x10000, for the
// background program, which is told after every change.

#include <cstdint>

#include "platform/base/WinTypes.h"

namespace rvdba {

// Marks the folder as watched (flag 0x10000, visibility bits 0 and 1
// cleared, in one commit), then tells the background program, whatever the
// result: the result of the marking.
uint32_t RVDBAddWatchFolder(LPCSTR path);
// Clears the watched flag, keeping the visibility bits, then tells the
// background program.
uint32_t RVDBRemoveWatchFolder(LPCSTR path);

}  // namespace rvdba
