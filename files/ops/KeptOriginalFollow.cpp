/*
 * Finds the kept originals of a picture or of a folder's pictures, and later moves, recycles or
 * deletes them as the pictures themselves went. The constructor gathers the list while the source
 * still stands; Apply then works through it with Follow once the operation is done. A kept
 * original's place is computed from the picture's full path, so the old path must be remembered to
 * find it after the picture has gone.
 */
#include "files/ops/KeptOriginalFollow.h"

#include "app/shell/ShellFileOperation.h"
#include "files/drives/DriveFolderHelpers.h"
#include "files/manager/FileChangeNotification.h"
#include "files/model/KeptOriginalPath.h"
#include "files/model/MediaTypes.h"
#include "files/ops/CMediaFileOperation.h"
#include "foundation/paths/CTessoPath.h"
#include "platform/files/FileApi.h"
#include "platform/files/FolderWalk.h"

namespace {

bool IsFile(const std::string& path) {
  if (path.empty()) return false;
  const DWORD attributes = GetFileAttributes(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// Keeps the closing backslash: "C:\a\b.jpg" gives "C:\a\", and a text without a backslash gives an
// empty one.
std::string FolderOf(const std::string& path) {
  const size_t cut = path.find_last_of('\\');
  return cut == std::string::npos ? std::string() : path.substr(0, cut + 1);
}

// The pictures below `folder` (ending in a backslash) whose place below
// `keyFolder` has a kept original, relative to both.
void CollectKept(const std::string& folder, const std::string& keyFolder, const std::string& relative,
                 std::vector<std::string>& photos) {
  // Pictures are looked for below one folder and their originals by names below another. With
  // folder "D:\New\" and key folder "C:\Old\", the picture "D:\New\x\a.jpg" is tested as
  // "C:\Old\x\a.jpg" and noted as "x\a.jpg".
  WIN32_FIND_DATA data;
  HANDLE find = FindFirstFileA((folder + relative + "*").c_str(), &data);
  if (find == INVALID_HANDLE_VALUE) return;
  do {
    const std::string name = relative + data.cFileName;
    if (IsFolderToWalk(data))
      CollectKept(folder, keyFolder, name + "\\", photos);
    else if (!(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) &&
             GetFileTypeOfExtension(data.cFileName) == FileTypePicture && IsFile(KeptOriginalPath(keyFolder + name)))
      photos.push_back(name);
  } while (FindNextFileA(find, &data));
  FindClose(find);
}

std::string AsFolder(std::string path) {
  if (!path.empty() && path.back() != '\\') path += '\\';
  return path;
}

// Sends one file to the recycle bin, without a question.
bool Recycle(const std::string& path) {
  const std::string list = path + '\0' + '\0';
  SHFILEOPSTRUCT request{};
  request.wFunc = CMediaFileOperation::OpRecycle;
  request.pFrom = list.c_str();
  request.fFlags = FOF_ALLOWUNDO | FOF_NOCONFIRMATION | FOF_SILENT | FOF_NOERRORUI;
  // The file must also be gone, so a reported success alone does not count.
  return ShellFileOperation(&request) == 0 && !IsFile(path);
}

void RemoveKeyFolder(const std::string& copy) {
  const std::string folder = FolderOf(copy);
  // RemoveDirectoryA removes only an empty folder, so one that still holds other files stays.
  if (!folder.empty()) RemoveDirectoryA(folder.substr(0, folder.size() - 1).c_str());
}

void Follow(DWORD operation, const std::string& photo, const std::string& newPhoto) {
  const std::string copy = KeptOriginalPath(photo);
  if (!IsFile(copy)) return;
  if (operation == CMediaFileOperation::OpRecycle || operation == CMediaFileOperation::OpDelete) {
    const bool gone = operation == CMediaFileOperation::OpRecycle ? Recycle(copy) : DeleteFileA(copy.c_str()) != FALSE;
    // A copy that could not be removed is not reported as gone.
    if (!gone) return;
    RemoveKeyFolder(copy);
    PostFileChangeNotification(copy.c_str(), nullptr, 0);
    return;
  }
  const std::string newCopy = KeptOriginalPath(newPhoto);
  // When both names lead to the same place the copy already stands right; going on would recycle
  // it as a stranger's.
  if (newCopy.empty() || newCopy == copy) return;
  if (IsFile(newCopy)) {
    // If the older copy cannot be recycled, this one stays where it is and nothing is overwritten.
    if (!Recycle(newCopy)) return;
    PostFileChangeNotification(newCopy.c_str(), nullptr, 0);
  }
  const std::string folder = FolderOf(newCopy);
  // A failed call is accepted when the folder can be found afterwards.
  if (!CreateFolderTree(folder.c_str(), nullptr) && GetFileAttributes(folder.c_str()) == INVALID_FILE_ATTRIBUTES)
    return;
  if (!MoveFileA(copy.c_str(), newCopy.c_str())) return;
  RemoveKeyFolder(copy);
  PostFileChangeNotification(copy.c_str(), newCopy.c_str(), 0);
}

}  // namespace

KeptOriginalFollow::KeptOriginalFollow(DWORD operation, const CTessoPath& source)
    : m_operation(operation), m_source(source.GetFullPath().str()), m_folder(source.IsFolder()) {
  // A copy gathers nothing, so Any is false and Apply has nothing to do.
  if (operation == CMediaFileOperation::OpCopy || m_source.empty()) return;
  if (!m_folder) {
    // The empty entry stands for the source itself; Apply uses m_source alone when the source is
    // no folder.
    if (GetFileTypeOfExtension(m_source.c_str()) == FileTypePicture && IsFile(KeptOriginalPath(m_source)))
      m_photos.emplace_back();
    return;
  }
  m_source = AsFolder(m_source);
  CollectKept(m_source, m_source, std::string(), m_photos);
}

KeptOriginalFollow KeptOriginalFollow::ArrivedFolder(DWORD operation, const std::string& source,
                                                     const std::string& target) {
  KeptOriginalFollow follow(operation);
  follow.m_source = AsFolder(source);
  follow.m_folder = true;
  // The folder's pictures now stand below the target, their originals
  // still under their names below the source.
  CollectKept(AsFolder(target), follow.m_source, std::string(), follow.m_photos);
  return follow;
}

void KeptOriginalFollow::Apply(const CTessoPath* target) {
  const bool moves = m_operation == CMediaFileOperation::OpMove || m_operation == CMediaFileOperation::OpRename;
  std::string base = target ? target->GetFullPath().str() : std::string();
  // Without a target a move has no new name to follow to; this also makes the look at the last
  // character below valid.
  if (moves && base.empty()) return;
  if (m_folder && moves && base.back() != '\\') base += '\\';
  for (const std::string& relative : m_photos) {
    const std::string photo = m_folder ? m_source + relative : m_source;
    // For a folder moved from "C:\Old\" to "D:\New", the entry "x\a.jpg" pairs "C:\Old\x\a.jpg"
    // with "D:\New\x\a.jpg".
    Follow(m_operation, photo, moves ? (m_folder ? base + relative : base) : std::string());
  }
}
