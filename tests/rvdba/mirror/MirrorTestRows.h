#pragma once
// Rows the mirroring tests start from: folders committed through their
// directory objects, files with categories and backup records.

#include <cstdint>
#include <string>
#include <vector>

namespace rvdba::test {

// A file row `name` in the folder `path`, made with the folder.
int32_t FileRow(const std::string& path, const std::string& name);
// Records file row `copy` as the backup copy of file row `original`, made
// at `time`; the record names the original's name and folder.
void RecordBackup(int32_t original, int32_t copy, int64_t time = 1);
// The C_VolumeID of the volume that holds folder `folderText` ("\A\").
int32_t VolumeOf(const std::string& folderText);
// "folder|name" of every file row, sorted.
std::vector<std::string> FilePaths();

}  // namespace rvdba::test
