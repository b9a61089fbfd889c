/*
 * Backup rows keep a chosen action, draw it as an icon ahead of the normal row and turn it into
 * database flags. A file row copies existence, size and flags from a CBackupStatus, while a folder
 * row starts out as existing and gets its size from a walk of the disk when GetSize is asked.
 * StoreAction passes file paths to WriteActionRow but writes a folder's flag through a directory
 * object. One complete-folder switch is shared by the rows and decides whether file rows can be
 * selected.
 */
#include "burn/backup/CYVBackupItem.h"

#include <algorithm>
#include <string>

#include "app/shell/CShellIcon.h"
#include "app/shell/ShellIconCache.h"
#include "browser/items/MediaFileNames.h"
#include "burn/backup/CBackupStatus.h"
#include "files/model/CFileInfo.h"
#include "files/model/MediaTypes.h"
#include "mediadb/handler/DbRef.h"
#include "platform/base/CRT.h"
#include "platform/files/FileApi.h"
#include "platform/gdi/Gdi.h"
#include "platform/mfc/CDC.h"
#include "rvdba/mapping/IRVDBDirectory.h"
#include "rvdba/write/IRVDBWrite.h"

namespace {

bool g_completeFolders = false;
constexpr int kIconGap = 2;

}  // namespace

CYVBackupItem::CYVBackupItem(CBackupStatus& status, CFileInfo* record)
    : CYVFileItem(record),
      m_existence(status.GetExistence()),
      m_size(status.GetTotalSize()),
      m_fileFlags(status.GetFileFlags()) {}

// Existence starts at 1, so CheckExists never asks the disk about a folder row.
CYVBackupItem::CYVBackupItem(CFileInfo* folderRecord) : CYVFileItem(folderRecord), m_existence(1), m_isFolder(true) {}

void CYVBackupItem::SetCompleteFolderMode(bool on) { g_completeFolders = on; }
bool CYVBackupItem::IsCompleteFolderMode() { return g_completeFolders; }

bool CYVBackupItem::IsSelectable() { return m_isFolder || !g_completeFolders; }

SIZE CYVBackupItem::GetIconSize() {
  CFileInfo* record = GetFileInfo(TRUE);
  if (!m_isFolder && record && record->GetMediaClass() == MediaClassPicture) return SIZE{32, 32};
  return CYVFileItem::GetIconSize();
}

// The usual row is moved right by the gap plus the icon's side, and never past the right edge.
// With a 16 pixel icon in a row at least that high, kRemindLater draws stock icon 17 + 1 = 18 and
// shifts by 2 + 16 = 18; kNoAction draws no icon and shifts by 2.
int CYVBackupItem::Draw(CDC* dc, int left, int top, int right, int bottom, int variant, RECT* out) {
  int shift = kIconGap;
  if (dc && m_action >= kBurnNow && m_action <= kNever) {
    if (CShellIcon* icon = GetStockShellIcon(kFirstActionIcon + m_action, false)) {
      const int side = std::min(icon->GetSize(), bottom - top);
      ::DrawIconEx(dc->GetSafeHdc(), left, top, icon->GetIcon(), side, side, 0, nullptr, DI_NORMAL);
      shift += side;
      icon->Release();
    }
  }
  return CYVFileItem::Draw(dc, std::min(left + shift, right), top, right, bottom, variant, out);
}

bool CYVBackupItem::QueryColor(COLORREF* colour) {
  if (m_existence != 2) return false;
  if (colour) *colour = RGB(255, 50, 50);
  return true;
}

uint64_t CYVBackupItem::GetSize() {
  // Zero stands for a size not worked out yet.
  if (m_isFolder && m_size == 0) {
    CFileInfo* record = GetFileInfo(TRUE);
    if (record && record->GetPath()) m_size = GetFolderMediaSize(record->GetPath());
  }
  return m_size;
}

// Existence is 0 for unknown, 1 for present and 2 for missing. The disk is asked only from 0 and
// only with lookUp set; the answer then stays until SetExistence changes it.
int CYVBackupItem::CheckExists(bool lookUp) {
  CFileInfo* record = GetFileInfo(TRUE);
  if (m_existence != 0 || !lookUp || !record || !record->GetPath()) return m_existence;
  m_existence = GetFileAttributes(record->GetPath()) != INVALID_FILE_ATTRIBUTES ? 1 : 2;
  return m_existence;
}

bool CYVBackupItem::StoreAction() {
  CFileInfo* record = GetFileInfo(TRUE);
  if (!record || !record->GetPath()) return false;
  if (m_isFolder) {
    if (m_action != kNever) return true;
    DbRef<rvdba::IRVDBDirectory> directory;
    if (DbFailed(rvdba::RVDBCreateDirectory(directory.Put(), record->GetPath())) || !directory) return true;
    directory->SetFlags(static_cast<int>(kDirectoryFlagNever));
    directory->Commit();
    return true;
  }
  // Just one of the two masks is non-zero: kNever gives set 4 and clear 0, other actions give set
  // 0 and clear 4, so choosing another action lifts an earlier "never".
  const DWORD set = m_action == kNever ? kFileFlagNever : 0;
  const DWORD clear = m_action == kNever ? 0 : kFileFlagNever;
  WriteActionRow(record->GetPath(), set, clear);
  // The companion file gets the same masks, so the pair keeps the same "never" state.
  CString companion;
  if (FindCompanionFile(record->GetPath(), &companion)) WriteActionRow(companion, set, clear);
  return m_action != kNever;
}

bool CYVBackupItem::WriteActionRow(const char* path, DWORD set, DWORD clear) {
  DbRef<rvdba::IRVDBWrite> write;
  if (DbFailed(rvdba::RVDBCreateWrite(write.Put())) || !write) return false;
  write->SetPath(path);
  if (set) write->SetFileFlags(static_cast<int>(set));
  if (clear) write->ClearFileFlags(static_cast<int>(clear));
  if (m_action == kRemindWhenEdited) write->MarkBackupTime();
  if (DbFailed(write->Execute())) return false;
  return !DbFailed(write->Commit());
}

uint64_t GetFolderMediaSize(const char* folder) {
  if (!folder || !*folder) return 0;
  std::string base = folder;
  if (base.back() != '\\') base += '\\';
  uint64_t total = 0;
  WIN32_FIND_DATA found{};
  HANDLE find = FindFirstFile((base + "*.*").c_str(), &found);
  if (find == INVALID_HANDLE_VALUE) return 0;
  do {
    const std::string name = found.cFileName;
    if (name == "." || name == "..") continue;
    // Links are skipped before the directory test, since one that points back up the tree would
    // make the recursion endless. In this loop continue still runs FindNextFile, as that is the
    // loop's condition.
    if (found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) continue;
    if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
      total += GetFolderMediaSize((base + name).c_str());
      continue;
    }
    const size_t dot = name.find_last_of('.');
    if (dot == std::string::npos || _stricmp(name.c_str() + dot, ".dat") == 0) continue;
    if (IsMediaFileName((base + name).c_str()))
      total += (static_cast<uint64_t>(found.nFileSizeHigh) << 32) | found.nFileSizeLow;
  } while (FindNextFile(find, &found));
  FindClose(find);
  return total;
}
