/*
 * Builds up a photo album in memory and writes it to its file, and lists the album files the media
 * database holds. Open must come first: it fixes the path and creates the playlist that Add
 * appends to and Save writes out. Until then Add returns 0 and Save returns false. Nothing reaches
 * the disk before Save.
 */
#include "acquire/import/CImportAlbum.h"

#include "files/manager/CTavikQZ.h"
#include "files/manager/IDatabaseHandler.h"
#include "files/model/CFileInfo.h"
#include "mediadb/handler/AlbumFilesRead.h"
#include "mediadb/handler/CDatabaseHandler.h"
#include "mediadb/handler/DbRef.h"
#include "platform/base/CRT.h"
#include "platform/files/FileApi.h"
#include "playback/playlist/CSetupPlaylist.h"
#include "rvdba/read/IRVDBDataSet.h"

namespace {

// An album of its own, apart from the main controller's lists.
constexpr int kImportAlbumList = 100;
constexpr char kAlbumExtension[] = ".alb";

// Only a dot after the last backslash counts as an extension: "C:\my.pics\trip" becomes
// "C:\my.pics\trip.alb". Another extension is kept and added to, so "trip.jpg" becomes
// "trip.jpg.alb", while "trip.ALB" stays as it is.
std::string WithAlbumExtension(std::string path) {
  const size_t dot = path.find_last_of('.');
  const size_t slash = path.find_last_of('\\');
  const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
  if (!hasExtension || _stricmp(path.c_str() + dot, kAlbumExtension) != 0) path += kAlbumExtension;
  return path;
}

}  // namespace

std::vector<AlbumChoice> KnownAlbums() {
  std::vector<AlbumChoice> albums;
  if (!IsDatabaseOpen()) return albums;
  DbRef<rvdba::IRVDBRead> read(CreateAlbumFilesRead());
  if (!read || DbFailed(read->Execute(-1))) return albums;
  for (;;) {
    DbRef<rvdba::IRVDBDataSet> row;
    // A failed fetch ends the list just as the last row does; the albums found so far are still
    // returned.
    if (DbFailed(read->Fetch(row.Put())) || !row) break;
    auto* record = new CFileInfo;
    record->AddRef();
    if (TheDatabaseHandler().LookUpFileInfoFromSet(record, row.get()) && *record->GetPath())
      albums.push_back({record->GetDisplayName(), record->GetPath()});
    // Name and path are already copied into strings, so the record can go.
    record->Release();
  }
  return albums;
}

CImportAlbum::CImportAlbum() = default;
CImportAlbum::~CImportAlbum() = default;

bool CImportAlbum::Open(const std::string& path) {
  m_path = WithAlbumExtension(path);
  m_album = std::make_unique<CSetupPlaylist>(kImportAlbumList);
  // A new album has no file yet: it starts empty and counts as opened.
  if (GetFileAttributes(m_path.c_str()) == INVALID_FILE_ATTRIBUTES) return true;
  // Silent: the import tells the user itself. The album's play settings
  // stay the album's; the player's are not touched.
  return m_album->LoadPath(m_path.c_str(), CSetupPlaylist::kCheckFile | CSetupPlaylist::kSilent, nullptr) > 0;
}

int CImportAlbum::Add(const std::vector<std::string>& files) {
  if (!m_album) return 0;
  int added = 0;
  for (const std::string& file : files)
    added += m_album->AppendPath(file.c_str(), CSetupPlaylist::kSilent, nullptr) == CSetupPlaylist::kInserted;
  return added;
}

bool CImportAlbum::Save() {
  if (!m_album || !m_album->SaveAlbum(m_path.c_str(), TRUE)) return false;
  // Read once so that the media database lists the album.
  if (CTavikQZ* files = GetTavikQZ()) {
    auto* record = new CFileInfo;
    record->AddRef();
    // The result is not checked: the album is already saved, so Save still succeeds.
    files->GetFileInfo(m_path.c_str(), record, TRUE, nullptr, FALSE, FALSE);
    record->Release();
  }
  return true;
}
