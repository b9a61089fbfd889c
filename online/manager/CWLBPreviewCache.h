#pragma once
// The local side of the album manager: the preview cache below the user's
// cache folder, one folder per account, folder and album, holding the
// previews as "Th%08X%08X%08X.JPG" (folder, album and media id), and the
// registry of which media have a local file already.

#include <cstdint>
#include <string>
#include <vector>

// Linux path texts taken apart and put together.
namespace wlbpath {
std::string FileName(const std::string& path);
std::string Stem(const std::string& path);        // the file name without extension
std::string Extension(const std::string& path);   // with its dot; empty for none
std::string Parent(const std::string& path);      // without a trailing slash
std::string Join(const std::string& folder, const std::string& name);
}  // namespace wlbpath

// A media's key and its local file; the element of the registry.
struct CWLBNavigateFile {
  int32_t folderId = 0;
  int32_t albumId = 0;
  int32_t mediaId = 0;
  std::string localPath;  // Linux path; empty until there is one
  // Known, possibly without a file: no preview is looked for again.
  bool flag = false;
};

class CWLBPreviewCache {
 public:
  // `root` is a Linux folder; the default is $XDG_CACHE_HOME/lumira/online.
  explicit CWLBPreviewCache(std::string root = DefaultRoot());
  static std::string DefaultRoot();
  const std::string& Root() const { return m_root; }

  // <root>/<account>/<folder>/<album>/ (at signs of the account become
  // underscores; characters no file name may hold are replaced), each level
  // made readable by the user alone; empty when a level cannot be made.
  std::string LocalAlbumFolder(const std::string& account, const std::string& folder,
                               const std::string& album) const;
  // <root>/<account>/<folder>/, made as above.
  std::string LocalFolder(const std::string& account, const std::string& folder) const;
  static std::string PreviewName(int32_t folderId, int32_t albumId, int32_t mediaId);
  // Removes the whole cache.
  void DeleteAll() const;
  // A name as one path component.
  static std::string CleanName(const std::string& name);

 private:
  std::string Make(const std::vector<std::string>& levels) const;
  std::string m_root;
};

// Which media have a local file, keyed by (folder, album, media).
class CWLBLocalFiles {
 public:
  // Adds or updates the entry; an empty path marks it known without file.
  void RegisterLocalFile(int32_t folderId, int32_t albumId, int32_t mediaId, const std::string& path);
  // Known: flagged, or naming a file that exists.
  bool IsLocalFileKnown(int32_t folderId, int32_t albumId, int32_t mediaId) const;
  // The path when known (possibly empty); with `remove` the entry goes.
  std::string GetLocalFile(int32_t folderId, int32_t albumId, int32_t mediaId, bool remove);
  // A preview arrived: a flagged entry takes the path and loses its flag.
  void PreviewArrived(int32_t folderId, int32_t albumId, int32_t mediaId, const std::string& path);
  // The previews still awaited were given up: look for them again later.
  void DropPending();
  // Previews were switched on: look for missing ones again.
  void ClearFlags();
  // A local folder was renamed: paths inside it move along.
  void MoveFolder(const std::string& from, const std::string& to);
  void Clear() { m_entries.clear(); }
  size_t Count() const { return m_entries.size(); }

 private:
  CWLBNavigateFile* Find(int32_t folderId, int32_t albumId, int32_t mediaId);
  const CWLBNavigateFile* Find(int32_t folderId, int32_t albumId, int32_t mediaId) const;
  std::vector<CWLBNavigateFile> m_entries;
};
