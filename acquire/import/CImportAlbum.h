#pragma once
// The photo album an import adds its files to: an album file that exists
// is loaded before anything is copied (one that cannot be read stops the
// import), each copied file is appended afterwards, and the album is saved
// so that the album list knows it.

#include <memory>
#include <string>
#include <vector>

class CSetupPlaylist;

struct AlbumChoice {
  std::string name;
  std::string path;
};

// The album files the media database knows, by name; empty without one.
std::vector<AlbumChoice> KnownAlbums();

class CImportAlbum {
 public:
  CImportAlbum();
  ~CImportAlbum();
  CImportAlbum(const CImportAlbum&) = delete;
  CImportAlbum& operator=(const CImportAlbum&) = delete;

  // `path` is the album's file, its ".alb" added when missing. False when
  // the file exists and cannot be read as an album.
  bool Open(const std::string& path);
  // Appends the files that can be read; returns how many.
  int Add(const std::vector<std::string>& files);
  bool Save();
  // The album's file, with its extension.
  const std::string& Path() const { return m_path; }

 private:
  std::unique_ptr<CSetupPlaylist> m_album;
  std::string m_path;
};
