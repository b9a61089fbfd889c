#include "foundation/ini/CheckFileAccess.h"

#include <string>

#include "platform/base/WinError.h"
#include "platform/files/FileApi.h"
#include "platform/files/PathAccess.h"

// The permission bits alone do not say what the current user may do (owner,
// group membership, the super-user, a read-only volume), so the kernel is
// asked; the question touches nothing, where opening the file or making a
// probe file would fire change notifications, move folder times and block
// on a pipe.
int CheckFileAccess(LPCSTR path, DWORD wanted) {
  if (!path) return FILE_ACCESS_UNDETERMINED;
  std::string windowsPath = path;
  while (windowsPath.size() > 3 && (windowsPath.back() == '\\' || windowsPath.back() == '/')) windowsPath.pop_back();
  const DWORD attributes = GetFileAttributes(windowsPath.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    const DWORD error = GetLastError();
    const bool missing = error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
    return missing && windowsPath.size() > 3 ? FILE_ACCESS_NOT_FOUND : FILE_ACCESS_UNDETERMINED;
  }
  const bool folder = (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
  DWORD access = PATH_ACCESS_EXISTS;
  if (wanted & FILE_ACCESS_READ) access |= PATH_ACCESS_READ;
  if (wanted & FILE_ACCESS_EXECUTE) access |= PATH_ACCESS_EXECUTE;
  // Adding a name to a folder needs the right to search it as well.
  if (wanted & (FILE_ACCESS_WRITE | FILE_ACCESS_ADD_FILES))
    access |= PATH_ACCESS_WRITE | (folder ? PATH_ACCESS_EXECUTE : 0);
  if (CheckPathAccess(windowsPath.c_str(), access)) return FILE_ACCESS_ALLOWED;
  switch (GetLastError()) {
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT:
      return FILE_ACCESS_DENIED;
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
      return FILE_ACCESS_NOT_FOUND;
    default:
      return FILE_ACCESS_UNDETERMINED;
  }
}
