/*
 * Picks the icon for a row from its file record and cuts a full path down to the part below the
 * row's folder. Folder records mostly try the shell's icon for their path and fall back to a stock
 * folder icon; other records get a stock icon for two states in the small size and otherwise the
 * shell's. Both methods give null without a record.
 */
#include "browser/items/CYVDesktopItem.h"

#include <cstring>

#include "app/shell/CShellIcon.h"
#include "app/shell/ShellIconCache.h"
#include "files/model/CFileInfo.h"
#include "platform/base/Utf8.h"

namespace {
constexpr DWORD kYVDesktopItemFolderType = 25;
constexpr int kParentLarge = 22, kParentSmall = 21;
constexpr int kWebRadioIcon = 16, kContainerEntryIcon = 31;

CShellIcon* FolderStockIcon(BOOL large, BOOL variant, bool ghost) {
  return GetStockShellIcon(large ? 1 : (variant ? 2 : 0), ghost);
}
}  // namespace

CShellIcon* CYVDesktopItem::GetShellIcon(BOOL large, BOOL variant) {
  CFileInfo* record = GetFileInfo(TRUE);
  if (!record) return nullptr;
  const bool ghost = (record->m_stateA & CFileInfo::A3_Private) != 0;
  if (record->GetType() == kYVDesktopItemFolderType) {
    CShellIcon* icon = nullptr;
    if (record->IsParentEntry()) {
      icon = GetStockShellIcon(large ? kParentLarge : kParentSmall, false);
    } else if (GetPathDriveNumber(record->GetPath()) == -1 && !record->IsLocalFolder()) {
      return FolderStockIcon(large, variant, ghost);
    } else {
      icon = GetShellIconForPath(record->GetPath(), large, variant, ghost);
    }
    return icon ? icon : FolderStockIcon(large, variant, ghost);
  }
  if (!large) {
    if (record->m_stateA & 0x8000) return GetStockShellIcon(kWebRadioIcon, ghost);
    if (record->m_stateA & CFileInfo::A14_InContainer) return GetStockShellIcon(kContainerEntryIcon, ghost);
  }
  return GetShellIconForPath(record->GetPath(), large, variant, ghost);
}

const char* CYVDesktopItem::GetPathBelow(const char* path) {
  CFileInfo* record = GetFileInfo(TRUE);
  if (!path || !IsFolder() || !record) return nullptr;
  const char* folder = record->GetPath();
  size_t length = std::strlen(folder);
  // A trailing backslash is not counted, so a drive root and a plain folder compare alike. For
  // "C:\Music" the length is 8: "C:\Music\a.mp3" gives "a.mp3", while "C:\Musical\a.mp3" fails the
  // test for a backslash at index 8.
  if (length && folder[length - 1] == '\\') --length;
  if (std::strlen(path) <= length + 1) return nullptr;
  if (utf8::CompareNoCase(path, folder, length) != 0 || path[length] != '\\') return nullptr;
  return path + length + 1;
}
