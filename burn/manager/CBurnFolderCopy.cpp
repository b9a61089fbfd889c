/*
 * Fills the burn folder with copies of the files to burn and saves the album beside them. Copy
 * takes each new name from the rename mask, finds a free target for it and points the result
 * record at the copy. SaveAlbum then lists such records in an album file, so it belongs after
 * Copy.
 */
#include "burn/manager/CBurnFolderCopy.h"

#include <memory>
#include <string>

#include "burn/kinds/TitleFileName.h"
#include "fileinfo/rename/CRenameEx.h"
#include "files/arrays/CFileInfoArray.h"
#include "files/model/CFileInfo.h"
#include "platform/files/FileApi.h"
#include "platform/files/Volumes.h"
#include "platform/user/UserTypes.h"
#include "playback/playlist/CSetupPlaylist.h"

namespace {

std::string Joined(const CString& folder, const char* name) {
  std::string path = folder.GetString();
  if (!path.empty() && path.back() != '\\') path += '\\';
  return path + name;
}

const char* FileNameOf(const char* path) {
  const char* name = path;
  for (const char* at = path; *at; ++at)
    if (*at == '\\' || *at == '/' || *at == ':') name = at + 1;
  return name;
}

// Two sources of one name (from different folders) cannot both keep it.
std::string FreeTarget(const CString& folder, const std::string& name) {
  std::string target = Joined(folder, name.c_str());
  const size_t dot = name.find_last_of('.');
  const std::string stem = dot == std::string::npos ? name : name.substr(0, dot);
  const std::string extension = dot == std::string::npos ? std::string() : name.substr(dot);
  // A second "a.jpg" becomes "a (2).jpg", a third "a (3).jpg". After 9999 the last name tried is
  // returned even if taken, and CopyFile then refuses it.
  for (int n = 2; GetFileAttributes(target.c_str()) != INVALID_FILE_ATTRIBUTES && n < 10000; ++n)
    target = Joined(folder, (stem + " (" + std::to_string(n) + ")" + extension).c_str());
  return target;
}

}  // namespace

BOOL CBurnFolderCopy::Copy(const CFileInfoArray& records, const char* mask, CFileInfoArray& results) {
  std::unique_ptr<CRenameEx> names;
  if (mask && *mask) {
    names.reset(CRenameEx::CRenameExFromArray(records));
    if (!names->SetMask(mask)) return FALSE;
    names->ResetIteration();
  }
  for (int i = 0; i < records.GetCount(); ++i) {
    CFileInfo* record = records.GetAt(i);
    CString newName;
    // The renaming walks every record, so the counter stays the position.
    const int named = names ? names->GetNextName(nullptr, newName, -1) : CRenameEx::kNoItemLeft;
    CFileInfoArray one;
    one.Add(record);
    // Added before the folder test, so results keep one record per source and a folder's record
    // keeps its own path.
    results.AppendCopies(one);
    if (record->IsFolder()) continue;
    // Without a mask, or when the renamer gives no name, the file keeps its old one.
    const std::string name = named == CRenameEx::kDone && !newName.IsEmpty() ? std::string(newName.GetString())
                                                                             : std::string(FileNameOf(record->GetPath()));
    const std::string target = FreeTarget(m_folder, name);
    // TRUE makes the copy fail rather than overwrite an existing file.
    if (!CopyFile(record->GetPath(), target.c_str(), TRUE)) return FALSE;
    results.GetAt(results.GetCount() - 1)->SetPath(target.c_str());
  }
  return TRUE;
}

// The album's own record is appended after the save, so the album lists the copies but not itself.
BOOL CBurnFolderCopy::SaveAlbum(const char* title, CFileInfoArray& entries) {
  const std::string path = Joined(m_folder, (std::string(TitleFileName(title).GetString()) + ".alb").c_str());
  CSetupPlaylist album(entries, 0);
  album.SetAlbumTitle(title);
  if (!album.SaveAlbum(path.c_str(), FALSE)) return FALSE;
  CFileInfo* record = new CFileInfo;
  record->SetPath(path.c_str());
  record->SetType(CSetupPlaylist::kTypePlaylist);
  record->m_driveType = DRIVE_FIXED;
  entries.Add(record);
  return TRUE;
}
