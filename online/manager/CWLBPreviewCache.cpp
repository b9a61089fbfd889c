/*
 * Takes Linux paths apart, builds the cache folders for previews and remembers which local file
 * belongs to which media. The folder methods hand their levels to Make, which cleans each name,
 * creates the folders and returns an empty text when there is no root or the folders cannot be
 * made. The registry is a plain vector searched from the start. RegisterLocalFile with an empty
 * path opens an entry that PreviewArrived later completes or DropPending removes.
 */
#include "online/manager/CWLBPreviewCache.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "platform/files/LocalFiles.h"

namespace wlbpath {

std::string FileName(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string Extension(const std::string& path) {
  const std::string name = FileName(path);
  // The last dot counts, so "a.tar.gz" gives ".gz"; a dot at the start, as in ".hidden", begins no
  // extension.
  const size_t dot = name.find_last_of('.');
  return dot == std::string::npos || dot == 0 ? std::string() : name.substr(dot);
}

std::string Stem(const std::string& path) {
  const std::string name = FileName(path);
  return name.substr(0, name.size() - Extension(name).size());
}

std::string Parent(const std::string& path) {
  // Trailing slashes go first, or "/a/b/" would give "/a/b" and not "/a". The root is its own
  // parent, and a bare name has none.
  std::string trimmed = path;
  while (trimmed.size() > 1 && trimmed.back() == '/') trimmed.pop_back();
  const size_t slash = trimmed.find_last_of('/');
  if (slash == std::string::npos) return std::string();
  return slash == 0 ? "/" : trimmed.substr(0, slash);
}

std::string Join(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  return folder.back() == '/' ? folder + name : folder + "/" + name;
}

}  // namespace wlbpath

CWLBPreviewCache::CWLBPreviewCache(std::string root) : m_root(std::move(root)) {
  while (m_root.size() > 1 && m_root.back() == '/') m_root.pop_back();
}

std::string CWLBPreviewCache::DefaultRoot() {
  const char* cache = std::getenv("XDG_CACHE_HOME");
  std::string base;
  // A relative path in the variable is passed over, as for HOME below. With neither, the root is
  // empty, and Make and DeleteAll do nothing.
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
  // Unsigned, so that bytes from 0x80 up, as in UTF-8 text, are not taken for control characters.
  for (unsigned char c : name) {
    const bool refused = c < 0x20 || c == '/' || c == '\\' || c == ':' || c == '*' || c == '?' || c == '"' ||
                         c == '<' || c == '>' || c == '|';
    clean += refused ? '_' : static_cast<char>(c);
  }
  while (!clean.empty() && (clean.back() == ' ' || clean.back() == '.')) clean.pop_back();
  // A name such as ".." loses all its dots above and ends here as "_", so a level cannot lead to
  // the parent folder.
  if (clean.empty()) clean = "_";
  return clean;
}

std::string CWLBPreviewCache::Make(const std::vector<std::string>& levels) const {
  if (m_root.empty()) return std::string();
  std::string path = m_root;
  for (const std::string& level : levels) path = wlbpath::Join(path, CleanName(level));
  return platform::MakeLocalFolders(path, true) ? path + "/" : std::string();
}

std::string CWLBPreviewCache::LocalAlbumFolder(const std::string& account, const std::string& folder,
                                               const std::string& album) const {
  // CleanName leaves at signs alone, so they are replaced here; LocalFolder must do the same to
  // reach the same account folder.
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
  // The casts print a negative id as its 32 bits: -1 becomes FFFFFFFF. The name has 30 characters,
  // within the 40 of the buffer.
  std::snprintf(name, sizeof name, "Th%08X%08X%08X.JPG", static_cast<unsigned>(folderId),
                static_cast<unsigned>(albumId), static_cast<unsigned>(mediaId));
  return name;
}

void CWLBPreviewCache::DeleteAll() const {
  if (m_root.empty()) return;
  platform::RemoveLocalTree(m_root);
}

// ---------------------------------------------------------------- registry

CWLBNavigateFile* CWLBLocalFiles::Find(int32_t folderId, int32_t albumId, int32_t mediaId) {
  // The pointer returned lasts only until the vector next grows or loses an entry.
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
    // Taken after push_back, which may move the elements.
    entry = &m_entries.back();
  }
  entry->localPath = path;
  entry->flag = path.empty();
}

bool CWLBLocalFiles::IsLocalFileKnown(int32_t folderId, int32_t albumId, int32_t mediaId) const {
  const CWLBNavigateFile* entry = Find(folderId, albumId, mediaId);
  // Without the flag the disk is asked each time, so an entry whose file was deleted counts as
  // unknown again.
  return entry && (entry->flag || platform::IsLocalFile(entry->localPath));
}

std::string CWLBLocalFiles::GetLocalFile(int32_t folderId, int32_t albumId, int32_t mediaId, bool remove) {
  CWLBNavigateFile* entry = Find(folderId, albumId, mediaId);
  if (!entry) return std::string();
  std::string path;
  if (entry->flag || platform::IsLocalFile(entry->localPath)) path = entry->localPath;
  // The path is copied before this, since the erase invalidates `entry`; the pointer difference is
  // its index.
  if (remove) m_entries.erase(m_entries.begin() + (entry - m_entries.data()));
  return path;
}

void CWLBLocalFiles::PreviewArrived(int32_t folderId, int32_t albumId, int32_t mediaId, const std::string& path) {
  CWLBNavigateFile* entry = Find(folderId, albumId, mediaId);
  // A preview for an entry that has been dropped, or already has its path, changes nothing.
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
  // An empty prefix would match each entry and put `to` before its path.
  if (from.empty()) return;
  for (CWLBNavigateFile& entry : m_entries)
    if (entry.localPath.compare(0, from.size(), from) == 0) entry.localPath = to + entry.localPath.substr(from.size());
}
