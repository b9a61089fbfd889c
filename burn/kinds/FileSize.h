#pragma once
// The size a file takes on a disc, from the file system; a file that cannot
// be read, or a folder, counts 0.

#include "platform/base/WinTypes.h"
#include "platform/files/FileApi.h"

inline ULONGLONG BurnFileSize(const char* path) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!path || !GetFileAttributesEx(path, GetFileExInfoStandard, &data)) return 0;
  if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return 0;
  return (static_cast<ULONGLONG>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}
