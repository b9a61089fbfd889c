#pragma once
// How a recursive walk (delete, copy, move, scan, fill, expand) treats the
// entries a folder search hands out. A symbolic link is reported as a reparse
// point, with the folder flag when it leads to a folder; a walk never enters
// one, since it may lead out of the tree (a delete would then remove what lies
// behind it) or back up into it (a walk would never end).

#include <cstring>

#include "platform/files/FileApi.h"

inline bool IsDotsEntry(const WIN32_FIND_DATA& data) {
  return std::strcmp(data.cFileName, ".") == 0 || std::strcmp(data.cFileName, "..") == 0;
}

inline bool IsLinkEntry(const WIN32_FIND_DATA& data) {
  return (data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
}

// A folder of its own below the searched one: the walk descends into it.
inline bool IsFolderToWalk(const WIN32_FIND_DATA& data) {
  return (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && !IsLinkEntry(data) && !IsDotsEntry(data);
}
