/*
 * Tests and creates folders, measures free space and formats large numbers for display.
 * IsDriveRoot comes first in both folder functions, because a root can be neither found by a
 * directory search nor created; it also ends the upward recursion of CreateFolderTree.
 */
#include "files/drives/DriveFolderHelpers.h"

#include <cctype>
#include <cstring>

#include "platform/base/WinError.h"
#include "platform/files/FileApi.h"
#include "platform/files/Volumes.h"

BOOL IsDriveRoot(const char* text) {
  if (!text) return FALSE;
  const size_t length = std::strlen(text);
  if (length != 2 && length != 3) return FALSE;
  if (text[1] != ':' || (length == 3 && text[2] != '\\') || !std::isalpha(static_cast<unsigned char>(text[0])))
    return FALSE;
  const UINT type = GetDriveTypeA(text);
  // Leaves out 0 (unknown) and 1 (no such root).
  return type >= 2 && type <= 6;
}

BOOL IsExistingFolder(CString path) {
  if (path.IsEmpty()) return FALSE;
  if (IsDriveRoot(path)) return TRUE;
  if (path.GetLength() <= 3) return FALSE;
  // FindFirstFileA fails on a name that ends in a backslash.
  while (!path.IsEmpty() && (path[path.GetLength() - 1] == '\\' || path[path.GetLength() - 1] == '/'))
    path = path.Left(path.GetLength() - 1);
  WIN32_FIND_DATA data;
  HANDLE find = FindFirstFileA(path, &data);
  if (find == INVALID_HANDLE_VALUE) return FALSE;
  FindClose(find);
  return (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

BOOL CreateFolderTree(const char* path, LPSECURITY_ATTRIBUTES security) {
  if (!path) return FALSE;
  if (IsDriveRoot(path)) return TRUE;
  if (CreateDirectoryA(path, security)) return TRUE;
  if (GetLastError() == ERROR_ALREADY_EXISTS) return TRUE;
  CString parent = path;
  const int cut = parent.ReverseFind('\\');
  if (cut < 0) return FALSE;
  // A trailing backslash names the same folder: cut it and go on.
  if (cut == parent.GetLength() - 1) return cut > 0 && CreateFolderTree(parent.Left(cut), security);
  // For C:\a\b with a missing, the first attempt fails, this call creates C:\a, and the line below
  // tries b again. That retry accepts a folder another process made meanwhile.
  if (!CreateFolderTree(parent.Left(cut), security)) return FALSE;
  return CreateDirectoryA(path, security) || GetLastError() == ERROR_ALREADY_EXISTS;
}

ULONGLONG GetFreeDiskSpace(const char* path) {
  ULARGE_INTEGER free{};
  if (path && GetDiskFreeSpaceExA(path, &free, nullptr, nullptr)) return free.QuadPart;
  if (!path || !*path) return 0;
  char root[4] = {path[0], ':', '\\', 0};
  DWORD sectorsPerCluster = 0, bytesPerSector = 0, freeClusters = 0, totalClusters = 0;
  if (!GetDiskFreeSpaceA(root, &sectorsPerCluster, &bytesPerSector, &freeClusters, &totalClusters)) return 0;
  // Widened before multiplying: 64 sectors of 512 bytes in 1,000,000 free clusters are
  // 32,768,000,000 bytes, too many for 32 bits.
  return static_cast<ULONGLONG>(sectorsPerCluster) * bytesPerSector * freeClusters;
}

void FormatGroupedNumber(CString& out, CString format, ULONGLONG value) {
  const int at = format.Find("%d");
  if (at < 0) {
    out = format;
    return;
  }
  out = format.Mid(at + 2);
  // Builds the text from the right: 1234567 in "%d bytes" gives ".567 bytes", then ".234.567
  // bytes", and the head 1 completes it. The padding to three digits keeps 1005 as 1.005.
  while (value >= 1000) {
    CString group;
    group.Format(".%.3u", static_cast<unsigned>(value % 1000));
    out = group + out;
    value /= 1000;
  }
  CString head;
  head.Format("%llu", static_cast<unsigned long long>(value));
  out = format.Left(at) + head + out;
}
