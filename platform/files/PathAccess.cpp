/*
 * Converts the path, then asks the kernel whether the requested access is granted, reporting the
 * outcome through the last error as well.
 */
#include "platform/files/PathAccess.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/files/FileSupport.h"

using namespace platform;

BOOL CheckPathAccess(LPCSTR path, DWORD access) {
  if (access & ~(PATH_ACCESS_READ | PATH_ACCESS_WRITE | PATH_ACCESS_EXECUTE)) return Fail(ERROR_INVALID_PARAMETER);
  std::string linuxPath;
  if (!LinuxPathOf(path, linuxPath)) return FALSE;
  // F_OK is zero, so an access of 0 tests only that the path exists; the other bits add to it.
  int mode = F_OK;
  if (access & PATH_ACCESS_READ) mode |= R_OK;
  if (access & PATH_ACCESS_WRITE) mode |= W_OK;
  if (access & PATH_ACCESS_EXECUTE) mode |= X_OK;
  // The effective ids, as the file functions themselves open with them.
  if (::faccessat(AT_FDCWD, linuxPath.c_str(), mode, AT_EACCESS) != 0) return FailFromErrno(linuxPath);
  SetLastError(ERROR_SUCCESS);
  return TRUE;
}
