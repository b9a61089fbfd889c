#pragma once
// Whether files dropped on the explorer are copied or moved. Kept apart
// from the list so that the whole decision table can be read (and checked)
// in one place; the list only finds out the keys, the roots and the source.

#include "platform/base/WinTypes.h"

namespace explorer_drop {

enum class Transfer { None, Copy, Move };

// The lists of the main window that a drag can come from.
constexpr UINT kExplorerList = 2950, kPlaylistList = 2951, kSecondList = 2952, kThirdList = 2953, kCameraList = 2955,
               kCategoryList = 2956, kDesktopTree = 2957;
// OLE key-state bits.
constexpr DWORD kLeftButton = 1, kShiftKey = 4, kControlKey = 8;
// Drop modes of shell drags: none seen yet, files from another root, from
// the shown folder's root.
constexpr int kNoDropMode = 0, kOtherRoot = 1, kSameRoot = 2;

struct ShellChoice {
  Transfer transfer;
  bool fails;  // the key state is not one the explorer takes: E_FAIL
};

// A shell drag over the list: left button alone, with Shift or with Ctrl.
ShellChoice ShellDragChoice(int dropMode, DWORD keyState);
// A shell drag released: the keys held at that moment. Shift wins over Ctrl.
Transfer ShellDropChoice(int dropMode, bool shift, bool control);

// Whether a drag from `sourceId` may transfer files at all.
bool IsTransferSource(UINT sourceId);
// The cursor while an internal drag moves: a move when the dragged file's
// drive letter is the target's and Ctrl is up; drags from lists other than
// the explorer and the desktop tree always copy.
bool ShowsMove(UINT sourceId, const char* itemPath, const char* target, bool control);
// The transfer of one dragged file at the drop: a move on the same root
// without Ctrl, or on the same root with Shift; else a copy.
Transfer InternalDropChoice(UINT sourceId, bool sameRoot, bool shift, bool control);

}  // namespace explorer_drop
