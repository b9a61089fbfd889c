/*
 * Replaces the whole clipboard content with the given format and byte pairs, one movable global
 * block for each pair.
 */
#pragma once
// Puts blocks on the process clipboard for the clipboard tests.

#include <cstring>
#include <utility>
#include <vector>

#include "platform/kernel/GlobalMemory.h"
#include "platform/user/User.h"

namespace clipboard_test {

using Block = std::pair<UINT, std::vector<BYTE>>;

inline void PutOnClipboard(const std::vector<Block>& blocks) {
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  for (const auto& [format, bytes] : blocks) {
    // An empty block still gets one zeroed byte, because a movable allocation of size zero yields
    // a discarded block.
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, bytes.empty() ? 1 : bytes.size());
    if (!bytes.empty()) std::memcpy(GlobalLock(block), bytes.data(), bytes.size());
    GlobalUnlock(block);
    SetClipboardData(format, block);
  }
  CloseClipboard();
}

}  // namespace clipboard_test
