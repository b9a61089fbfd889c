#include "imaging/save/CKeptOriginal.h"

#include "files/drives/DriveFolderHelpers.h"
#include "files/model/KeptOriginalPath.h"
#include "mediadb/handler/RecordBackupCopy.h"
#include "platform/base/CRT.h"
#include "platform/files/FileApi.h"
#include "platform/files/FileDigest.h"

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
  if (Exists()) return true;
  if (!CreateFolderTree(FolderOf(m_copy).c_str(), nullptr) && GetFileAttributes(FolderOf(m_copy).c_str()) == INVALID_FILE_ATTRIBUTES)
    return false;
  // The copy appears under its name only complete: a copy that did not come
  // out identical is taken away again.
  if (!CopyFile(m_photo.c_str(), m_copy.c_str(), TRUE)) return false;
  if (!SameBytes(m_photo, m_copy)) {
    DeleteFile(m_copy.c_str());
    return false;
  }
  // A kept original is a backup copy the user may restore, as an import
  // backup is.
  RecordBackupCopy(m_copy, m_photo, nullptr, kBackupCopyFileFlags);
  return true;
}

bool CKeptOriginal::Restore() {
  if (!Exists()) return false;
  return CopyFile(m_copy.c_str(), m_photo.c_str(), FALSE) && SameBytes(m_copy, m_photo);
}
