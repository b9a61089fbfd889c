/*
 * Writes the album file that lists the files of the burn folder, then adds that file to the same
 * list so that it is burned with them.
 */
#include "burn/manager/BurnFolderAlbum.h"

#include <string>

#include "burn/kinds/TitleFileName.h"
#include "files/arrays/CFileInfoArray.h"
#include "files/model/CFileInfo.h"
#include "platform/files/FileApi.h"
#include "platform/files/Volumes.h"
#include "platform/user/UserTypes.h"
#include "playback/playlist/CSetupPlaylist.h"

namespace {

std::string BurnFolderJoined(const char* folder, const char* name) {
  std::string path = folder ? folder : "";
  if (!path.empty() && path.back() != '\\') path += '\\';
  return path + name;
}

}  // namespace

BOOL SaveBurnFolderAlbum(const char* folder, const char* title, CFileInfoArray& entries) {
  const std::string path = BurnFolderJoined(folder, (std::string(TitleFileName(title).GetString()) + ".alb").c_str());
  CSetupPlaylist album(entries, 0);
  album.SetAlbumTitle(title);
  if (!album.SaveAlbum(path.c_str(), FALSE)) return FALSE;
  // The record is made after the save, so the album does not list itself; on failure the entries
  // stay as they were.
  CFileInfo* record = new CFileInfo;
  record->SetPath(path.c_str());
  record->SetType(CSetupPlaylist::kTypePlaylist);
  record->m_driveType = DRIVE_FIXED;
  entries.Add(record);
  return TRUE;
}
