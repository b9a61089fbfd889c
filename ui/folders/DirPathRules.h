#pragma once
// The rules of the folder picker's path field, apart from its window: how a
// typed folder is completed, what the OK button makes of a typed text, where
// a start folder that is missing opens, and how the free space is written.

#include <vector>

#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

namespace dirpath {

// The picker's options.
constexpr WORD kShowPathRow = 0x0001;
constexpr WORD kShowFileTypes = 0x0002;
constexpr WORD kShowExtraRow = 0x0004;
constexpr WORD kShowFreeSpace1 = 0x0008;
constexpr WORD kShowFreeSpace2 = 0x0010;
constexpr WORD kFreeSpaceTemplates = 0x0020;
constexpr WORD kFreeSpaceKB = 0x0040;
constexpr WORD kFreeSpaceMB = 0x0080;
constexpr WORD kHideCancel = 0x0100;
constexpr WORD kMultipleSelection = 0x4000;
constexpr WORD kCreateStartFolder = 0x8000;

// The typed text after completion and the appended part, which is
// selected so that typing on replaces it.
struct Completion {
  CString text;
  int selStart = 0;
  int selEnd = 0;
};

// Completes `typed` with `name`, the first folder that matches it: a name
// in capitals without blanks is first written with only its first letter
// capital; when the last typed character differs from the name's character
// there, the name follows its case (all capitals for a capital, else all
// small). False when the name adds nothing.
bool CompleteWithName(const CString& typed, CString name, Completion& out);
// The names of the folders that match `typed` followed by "*", in
// case-insensitive order.
std::vector<CString> MatchingFolders(const CString& typed);
// Both together: false when no folder matches or nothing is added.
bool CompleteTypedFolder(const CString& typed, Completion& out);

// What the OK button makes of the typed text.
enum class Verdict {
  kAccept,
  kNotValidFolder,  // "\\" alone, or a network path without a known share
  kInvalidDrive,
  kIsFile,
  kAskCreate,
};
Verdict CheckTypedFolder(const CString& text);
// What Enter does with the typed text: navigate at once, or ask first.
// Texts that Enter navigates to directly give kAccept.
Verdict CheckEnteredFolder(const CString& text);

// A text without its one trailing backslash, except for "\", "\\" and a
// drive root.
CString WithoutTrailingBackslash(const CString& text);
bool IsExistingFolder(const CString& path);
bool IsDriveRoot(const CString& text);
bool IsValidDrive(const CString& path);
// The start folder or its nearest existing parent; empty when none exists.
CString ExistingStartFolder(CString path);

// Options as the picker keeps them: only the known bits, and each bit with
// the ones it needs.
WORD NormalizeOptions(DWORD options);
// "12.345": groups of three digits separated by dots.
CString FormatThousands(ULONGLONG value);
// A free-space line for `freeBytes` with the options' unit; a template
// without "%d" is shown unchanged.
CString FreeSpaceText(const CString& format, ULONGLONG freeBytes, WORD options);

}  // namespace dirpath
