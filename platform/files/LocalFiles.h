#pragma once
// Plain file operations on Linux paths, for program parts that keep files
// of their own (caches, temporary conversions, downloads) below folders
// they were given as Linux paths. Every call reports failure instead of
// throwing.

#include <cstdint>
#include <string>

namespace platform {

bool IsLocalFile(const std::string& path);
bool IsLocalFolder(const std::string& path);
bool LocalPathExists(const std::string& path);
bool LocalFileSize(const std::string& path, uint64_t& size);
// The file's last change, in seconds since 1970 (UTC).
bool LocalFileTime(const std::string& path, int64_t& seconds);
// Makes the folder and its missing parents; with `userOnly` each level made
// is readable, writable and enterable by the user alone (mode 0700).
bool MakeLocalFolders(const std::string& path, bool userOnly);
// Every file below the folder becomes readable and writable by the user
// alone (mode 0600).
void MakeLocalFilesPrivate(const std::string& folder);
bool RemoveLocalFile(const std::string& path);
// Removes a file, or a folder with everything in it.
void RemoveLocalTree(const std::string& path);
// Renames a file or folder; false when the target exists.
bool RenameLocalPath(const std::string& from, const std::string& to);
// Makes the new folder "<parent>/<prefix><six random characters>" of mode
// 0700 that nobody else can have made or predicted; empty on failure.
std::string MakeUniqueLocalFolder(const std::string& parent, const std::string& prefix);

}  // namespace platform
