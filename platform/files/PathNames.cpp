/*
 * Path calls in the Win32 style on top of the Linux conversion: names are turned into Linux form
 * for the system calls, and Linux folders are handed back in drive form. Results go out through
 * CopyToBuffer, whose return value is passed on, except in GetTempFileName, which copies straight
 * into the caller's buffer. The current folder belongs to the process, so SetCurrentDirectory
 * changes what later relative names mean for every thread.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

#include "platform/files/FileApi.h"
#include "platform/files/FileSupport.h"
#include "platform/files/PathConversion.h"
#include "platform/files/SpecialFolders.h"

using namespace platform;

DWORD GetFullPathName(LPCSTR fileName, DWORD bufferLength, LPSTR buffer, LPSTR* filePart) {
  std::string full;
  if (!fileName || !FullWindowsPath(fileName, full)) {
    if (!fileName) SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  const DWORD result = CopyToBuffer(full, buffer, bufferLength);
  // A result below bufferLength is taken to mean that the whole path fitted, and only then may
  // filePart point into the buffer. For "C:\a\b.txt" the cut is 4 and filePart starts at "b.txt";
  // for "C:\a\" nothing follows the cut, so it is null.
  if (filePart && buffer && result < bufferLength) {
    const size_t cut = full.find_last_of('\\');
    *filePart = cut + 1 < full.size() ? buffer + cut + 1 : nullptr;
  }
  return result;
}

// Long names are the only names here.
DWORD GetShortPathName(LPCSTR longPath, LPSTR shortPath, DWORD bufferLength) {
  if (!longPath) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  if (GetFileAttributes(longPath) == INVALID_FILE_ATTRIBUTES) return 0;
  return CopyToBuffer(longPath, shortPath, bufferLength);
}

DWORD GetCurrentDirectory(DWORD bufferLength, LPSTR buffer) {
  return CopyToBuffer(ToDrivePath(CurrentLinuxFolder()), buffer, bufferLength);
}

BOOL SetCurrentDirectory(LPCSTR pathName) {
  std::string path;
  if (!LinuxPathOf(pathName, path)) return FALSE;
  struct stat st {};
  // chdir would refuse a plain file too, but this check gives it ERROR_DIRECTORY. A failed stat
  // falls through, so that chdir sets the errno that is reported.
  if (::stat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode)) return Fail(ERROR_DIRECTORY);
  if (::chdir(path.c_str()) != 0) return errno == ENOENT ? Fail(ERROR_FILE_NOT_FOUND) : FailFromErrno(path);
  return TRUE;
}

// The user's own folder, as the temporary path of a Windows user is.
DWORD GetTempPath(DWORD bufferLength, LPSTR buffer) {
  const std::string own = PrivateTemporaryLinuxFolder();
  if (own.empty()) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return 0;
  }
  std::string folder = ToDrivePath(own);
  if (folder.back() != '\\') folder += '\\';
  return CopyToBuffer(folder, buffer, bufferLength);
}

UINT GetTempFileName(LPCSTR pathName, LPCSTR prefixString, UINT unique, LPSTR tempFileName) {
  if (!pathName || !tempFileName) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  std::string folder = pathName;
  if (!folder.empty() && folder.back() != '\\' && folder.back() != '/') folder += '\\';
  const std::string prefix = std::string(prefixString ? prefixString : "").substr(0, 3);
  const auto nameFor = [&](UINT number) {
    char hex[8];
    std::snprintf(hex, sizeof hex, "%X", number & 0xFFFF);
    return folder + prefix + hex + ".TMP";
  };
  // Four hex digits make the longest name, so this one check covers every number, and the >=
  // leaves room for the terminating zero.
  if (nameFor(0xFFFF).size() >= MAX_PATH) {
    SetLastError(ERROR_BUFFER_OVERFLOW);
    return 0;
  }
  std::string name;
  if (unique != 0) {
    // A given number only makes the name; nothing is created.
    name = nameFor(unique);
  } else {
    std::string linuxFolder;
    if (!LinuxPathOf(folder.c_str(), linuxFolder)) return 0;
    struct stat st {};
    if (::stat(linuxFolder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
      SetLastError(ERROR_DIRECTORY);
      return 0;
    }
    // Tried from a number of the clock on, as Windows does, until a name is free.
    const UINT start = (static_cast<UINT>(::getpid()) ^ static_cast<UINT>(std::time(nullptr))) & 0xFFFF;
    for (UINT i = 0; i < 0x10000; ++i) {
      // Zero is passed over for 1, since a return of 0 means failure.
      unique = ((start + i) & 0xFFFF) ? (start + i) & 0xFFFF : 1;
      name = nameFor(unique);
      std::string linux;
      if (!LinuxPathOf(name.c_str(), linux)) return 0;
      // A temporary file holds a copy of the user's data: theirs alone.
      const int fd = ::open(linux.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0600);
      // O_EXCL makes the creation itself the test for a free name, so two processes cannot both
      // get it. The empty file stays behind to hold the name.
      if (fd >= 0) {
        ::close(fd);
        break;
      }
      if (errno != EEXIST) {
        FailFromErrno(linux);
        return 0;
      }
      if (i == 0xFFFF) {
        SetLastError(ERROR_FILE_EXISTS);
        return 0;
      }
    }
  }
  std::memcpy(tempFileName, name.c_str(), name.size() + 1);
  return unique;
}
