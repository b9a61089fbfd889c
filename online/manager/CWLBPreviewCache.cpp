#include "online/manager/CWLBPreviewCache.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

CWLBPreviewCache::CWLBPreviewCache(std::string root) : m_root(std::move(root)) {
  while (m_root.size() > 1 && m_root.back() == '/') m_root.pop_back();
}

std::string CWLBPreviewCache::DefaultRoot() {
  const char* cache = std::getenv("XDG_CACHE_HOME");
  std::string base;
  if (cache && cache[0] == '/') {
    base = cache;
  } else if (const char* home = std::getenv("HOME"); home && home[0] == '/') {
    base = std::string(home) + "/.cache";
  } else {
    return std::string();
  }
  return base + "/lumira/online";
}

std::string CWLBPreviewCache::CleanName(const std::string& name) {
  std::string clean;
  for (unsigned char c : name) {
    const bool refused = c < 0x20 || c == '/' || c == '\\' || c == ':' || c == '*' || c == '?' || c == '"' ||
                         c == '<' || c == '>' || c == '|';
    clean += refused ? '_' : static_cast<char>(c);
  }
  while (!clean.empty() && (clean.back() == ' ' || clean.back() == '.')) clean.pop_back();
  if (clean.empty()) clean = "_";
  return clean;
}

std::string CWLBPreviewCache::Make(const std::vector<std::string>& levels) const {
  if (m_root.empty()) return std::string();
  fs::path path(m_root);
  std::error_code error;
  fs::create_directories(path, error);
  if (!fs::is_directory(path)) return std::string();
  for (const std::string& level : levels) {
    path /= CleanName(level);
    if (!fs::is_directory(path)) {
      if (!fs::create_directory(path, error)) return std::string();
      fs::permissions(path, fs::perms::owner_all, fs::perm_options::replace, error);
    }
  }
  return path.string() + "/";
}

std::string CWLBPreviewCache::LocalAlbumFolder(const std::string& account, const std::string& folder,
                                               const std::string& album) const {
  std::string owner = account;
  for (char& c : owner)
    if (c == '@') c = '_';
  return Make({owner, folder, album});
}

std::string CWLBPreviewCache::LocalFolder(const std::string& account, const std::string& folder) const {
  std::string owner = account;
  for (char& c : owner)
    if (c == '@') c = '_';
  return Make({owner, folder});
}

std::string CWLBPreviewCache::PreviewName(int32_t folderId, int32_t albumId, int32_t mediaId) {
  char name[40];
  std::snprintf(name, sizeof name, "Th%08X%08X%08X.JPG", static_cast<unsigned>(folderId),
                static_cast<unsigned>(albumId), static_cast<unsigned>(mediaId));
  return name;
}

void CWLBPreviewCache::DeleteAll() const {
  if (m_root.empty()) return;
  std::error_code error;
  fs::remove_all(m_root, error);
}

// ---------------------------------------------------------------- registry

CWLBNavigateFile* CWLBLocalFiles::Find(int32_t folderId, int32_t albumId, int32_t mediaId) {
  for (CWLBNavigateFile& entry : m_entries)
    if (entry.folderId == folderId && entry.albumId == albumId && entry.mediaId == mediaId) return &entry;
  return nullptr;
}

const CWLBNavigateFile* CWLBLocalFiles::Find(int32_t folderId, int32_t albumId, int32_t mediaId) const {
  return const_cast<CWLBLocalFiles*>(this)->Find(folderId, albumId, mediaId);
}

void CWLBLocalFiles::RegisterLocalFile(int32_t folderId, int32_t albumId, int32_t mediaId, const std::string& path) {
  CWLBNavigateFile* entry = Find(folderId, albumId, mediaId);
  if (!entry) {
    m_entries.push_back(CWLBNavigateFile{folderId, albumId, mediaId, {}, false});
    entry = &m_entries.back();
  }
  entry->localPath = path;
  entry->flag = path.empty();
}

bool CWLBLocalFiles::IsLocalFileKnown(int32_t folderId, int32_t albumId, int32_t mediaId) const {
  const CWLBNavigateFile* entry = Find(folderId, albumId, mediaId);
  std::error_code error;
  return entry && (entry->flag || (!entry->localPath.empty() && fs::is_regular_file(entry->localPath, error)));
}

std::string CWLBLocalFiles::GetLocalFile(int32_t folderId, int32_t albumId, int32_t mediaId, bool remove) {
  CWLBNavigateFile* entry = Find(folderId, albumId, mediaId);
  if (!entry) return std::string();
  std::error_code error;
  std::string path;
  if (entry->flag || fs::is_regular_file(entry->localPath, error)) path = entry->localPath;
  if (remove) m_entries.erase(m_entries.begin() + (entry - m_entries.data()));
  return path;
}

void CWLBLocalFiles::PreviewArrived(int32_t folderId, int32_t albumId, int32_t mediaId, const std::string& path) {
  CWLBNavigateFile* entry = Find(folderId, albumId, mediaId);
  if (entry && entry->flag) {
    entry->flag = false;
    entry->localPath = path;
  }
}

void CWLBLocalFiles::DropPending() {
  m_entries.erase(std::remove_if(m_entries.begin(), m_entries.end(),
                                 [](const CWLBNavigateFile& entry) { return entry.flag && entry.localPath.empty(); }),
                  m_entries.end());
}

void CWLBLocalFiles::ClearFlags() {
  for (CWLBNavigateFile& entry : m_entries) entry.flag = false;
}

void CWLBLocalFiles::MoveFolder(const std::string& from, const std::string& to) {
  if (from.empty()) return;
  for (CWLBNavigateFile& entry : m_entries)
    if (entry.localPath.compare(0, from.size(), from) == 0) entry.localPath = to + entry.localPath.substr(from.size());
}
