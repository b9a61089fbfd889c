/*
 * Decides from a name alone whether a file belongs in a media listing, and searches a folder for
 * the picture or recording that goes with a file. Only ".dat" names need a look at the drive.
 */
#include "browser/items/MediaFileNames.h"

#include <cstring>

#include "files/manager/CTavikQZ.h"
#include "files/model/FileTypeTable.h"
#include "files/model/MediaTypes.h"
#include "foundation/paths/CTessoPath.h"
#include "platform/base/CRT.h"
#include "platform/files/FileApi.h"

namespace {

constexpr int kVideoCd = 3;

}  // namespace

BOOL IsMediaFileName(const char* path) {
  if (!path) return FALSE;
  const CTessoPath object(path);
  const CString& extension = object.GetExtensionString();
  if (extension.IsEmpty()) return FALSE;
  bool listed = false;
  for (int i = 0; i < FileTypeTableSize && !listed; ++i)
    listed = (FileTypeTable[i].flags & FileTypeListed) && _stricmp(FileTypeTable[i].extension, extension) == 0;
  if (!listed) return FALSE;
  if (_stricmp(extension, ".dat") != 0) return TRUE;
  const int drive = object.GetDriveNumber();
  // Drives 0 to 25 go on to the disc test. Of the other values only -1 passes, so 26 or -2 gives
  // FALSE.
  if (drive < 0 || drive >= 26) return drive == -1;
  CTavikQZ* manager = GetTavikQZ();
  return manager && manager->GetDiscType(drive) == kVideoCd;
}

BOOL FindCompanionFile(const char* path, CString* out) {
  if (!path || !*path) return FALSE;
  CTessoPath pattern(path);
  const UINT sourceClass = GetMediaClassOfType(GetFileTypeOfExtension(path));
  pattern.SetExtension("*");
  WIN32_FIND_DATA data;
  HANDLE find = FindFirstFileA(pattern.GetFullPath(), &data);
  if (find == INVALID_HANDLE_VALUE) return FALSE;
  BOOL found = FALSE;
  const CString folder = pattern.GetFolder();
  do {
    // In a do-while loop continue jumps to the condition, so FindNextFileA still moves on to the
    // next entry.
    if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
    const CString match = folder + data.cFileName;
    const UINT matchClass = GetMediaClassOfType(GetFileTypeOfExtension(match));
    // Only picture and audio pair up; a video source finds nothing. The loop runs on after a
    // match.
    if ((matchClass == MediaClassPicture && sourceClass == MediaClassAudio) ||
        (matchClass == MediaClassAudio && sourceClass == MediaClassPicture)) {
      found = TRUE;
      if (out) *out = match;
    }
  } while (FindNextFileA(find, &data));
  FindClose(find);
  return found;
}
