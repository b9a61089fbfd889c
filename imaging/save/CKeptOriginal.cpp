#include "imaging/save/CKeptOriginal.h"

#include "files/drives/DriveFolderHelpers.h"
#include "files/model/KeptOriginalPath.h"
#include "mediadb/handler/RecordBackupCopy.h"
#include "platform/base/CRT.h"
#include "platform/files/FileApi.h"
#include "platform/files/FileDigest.h"
#include "platform/files/ReplacingFile.h"

namespace {

std::string FolderOf(const std::string& path) {
  const size_t cut = path.find_last_of("\\/");
  return cut == std::string::npos ? std::string() : path.substr(0, cut + 1);
}

bool SameBytes(const std::string& a, const std::string& b) {
  platform::FileDigest first, second;
  return platform::ReadFileDigest(a.c_str(), first) && platform::ReadFileDigest(b.c_str(), second) &&
         first.size == second.size && first.md5 == second.md5;
}

}  // namespace

CKeptOriginal::CKeptOriginal(std::string photoPath)
    : m_photo(std::move(photoPath)), m_copy(KeptOriginalPath(m_photo)) {}

bool CKeptOriginal::Exists() const {
  if (m_copy.empty()) return false;
  const DWORD attributes = GetFileAttributes(m_copy.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool CKeptOriginal::Keep() {
  if (m_copy.empty()) return false;
  if (Exists()) {
    // The copy takes its name before its record is written: a kill between
    // the two left a copy that no later save would otherwise note.
    EnsureBackupCopyRecorded(m_copy, m_photo, kBackupCopyFileFlags);
    return true;
  }
  if (!CreateFolderTree(FolderOf(m_copy).c_str(), nullptr) && GetFileAttributes(FolderOf(m_copy).c_str()) == INVALID_FILE_ATTRIBUTES)
    return false;
  // The copy takes its name only once proven and flushed: a kept name on
  // bytes that never reached the disk (a power cut after the photo was
  // rewritten) would pass for the original. A copy that another save kept
  // meanwhile stays; a killed keep leaves only what the next one clears.
  platform::ReplacingFile copy;
  if (!copy.Create(m_copy.c_str()) || !copy.CopyFrom(m_photo.c_str()) || !SameBytes(m_photo, copy.GetTemporaryPath()))
    return false;
  if (!copy.Commit(false) && !Exists()) return false;
  // A kept original is a backup copy the user may restore, as an import
  // backup is.
  EnsureBackupCopyRecorded(m_copy, m_photo, kBackupCopyFileFlags);
  return true;
}

bool CKeptOriginal::Restore() {
  if (!Exists()) return false;
  // On the disk before it takes the photo's place, which keeps its
  // permissions.
  return platform::CopyReplacing(m_copy.c_str(), m_photo.c_str()) && SameBytes(m_copy, m_photo);
}
