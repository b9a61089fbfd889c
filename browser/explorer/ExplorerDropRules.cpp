/*
 * Chooses copy, move or nothing from plain values alone, without touching windows or files. Shell
 * drags are judged by drop mode and keys, internal ones by source list, root and keys.
 */
#include "browser/explorer/ExplorerDropRules.h"

#include <cctype>

namespace explorer_drop {

ShellChoice ShellDragChoice(int dropMode, DWORD keyState) {
  if (dropMode != kOtherRoot && dropMode != kSameRoot) return {Transfer::None, false};
  const bool other = dropMode == kOtherRoot;
  // The whole key state is compared, so an extra bit ends in the default: Shift and Ctrl together
  // (1 + 4 + 8 = 13) report failure.
  switch (keyState) {
    case kLeftButton:
      return {other ? Transfer::Copy : Transfer::Move, false};
    case kLeftButton | kShiftKey:
      return {other ? Transfer::Move : Transfer::Copy, false};
    case kLeftButton | kControlKey:
      return {other ? Transfer::None : Transfer::Copy, false};
    default:
      return {Transfer::None, true};
  }
}

Transfer ShellDropChoice(int dropMode, bool shift, bool control) {
  if (dropMode != kOtherRoot && dropMode != kSameRoot) return Transfer::None;
  const bool other = dropMode == kOtherRoot;
  if (shift) return other ? Transfer::Move : Transfer::Copy;
  if (control) return other ? Transfer::None : Transfer::Copy;
  return other ? Transfer::Copy : Transfer::Move;
}

bool IsTransferSource(UINT sourceId) {
  return sourceId >= kExplorerList && sourceId <= kDesktopTree && sourceId != kThirdList && sourceId != kCategoryList;
}

bool ShowsMove(UINT sourceId, const char* itemPath, const char* target, bool control) {
  if (sourceId != kExplorerList && sourceId != kDesktopTree) return false;
  if (control || !itemPath || !target || !*itemPath || !*target) return false;
  // Only the first characters count, in any case: "c:\a" and "D:\a" show a copy, "c:\a" and "C:\b"
  // a move.
  return std::toupper(static_cast<unsigned char>(*itemPath)) == std::toupper(static_cast<unsigned char>(*target));
}

Transfer InternalDropChoice(UINT sourceId, bool sameRoot, bool shift, bool control) {
  if (sourceId != kExplorerList && sourceId != kDesktopTree) return Transfer::Copy;
  // Shift cancels Ctrl: on the same root both keys together move, Ctrl alone copies. Another root
  // copies whatever is held.
  return sameRoot && (!control || shift) ? Transfer::Move : Transfer::Copy;
}

}  // namespace explorer_drop
