#include "imaging/save/CKeptOriginal.h"

#include <cstdint>
#include <cstdio>

#include "files/drives/DriveFolderHelpers.h"
#include "foundation/config/CConfigurationManager.h"
#include "mediadb/handler/RecordBackupCopy.h"
#include "platform/base/CRT.h"
#include "platform/files/FileApi.h"
#include "platform/files/FileDigest.h"

namespace {

// 64-bit FNV-1a of the exact path: stable from build to build, so that a
// copy kept by one run is found by the next.
std::string PathKey(const std::string& path) {
  uint64_t hash = 14695981039346656037ull;
  for (const unsigned char c : path) {
    hash ^= c;
    hash *= 1099511628211ull;
  }
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
  return text;
}

std::string NameOf(const std::string& path) {
  const size_t cut = path.find_last_of("\\/");
  return cut == std::string::npos ? path : path.substr(cut + 1);
}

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

CKeptOriginal::CKeptOriginal(std::string photoPath) : m_photo(std::move(photoPath)) {
  CConfigurationManager* configuration = GetConfigurationManager();
  if (!configuration || m_photo.empty() || NameOf(m_photo).empty()) return;
  RvOSAL::RvPath folder;
  configuration->GetDataFilePath(folder, "Originals", CConfigurationManager::kItemFolder);
  std::string base = folder.GetFullPathString().GetString();
  if (base.empty()) return;
  if (base.back() != '\\') base += '\\';
  m_copy = base + PathKey(m_photo) + "\\" + NameOf(m_photo);
}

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
