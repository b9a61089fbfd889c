#pragma once
// The names of backup copies and the shortfall rules of the backup folder,
// apart from the settings and dialogs that use them.

#include <cstdint>
#include <string>

// A free name in `folder` (ending with a backslash) for a backup copy of
// `fileName`: the name itself, else the title with 1, 2, ... 999 appended
// ("IMG_0001.JPG", "IMG_00011.JPG", "IMG_00012.JPG"); empty when every one
// of them is taken, so that no backup copy is ever replaced.
std::string BackupCopyName(const std::string& folder, const std::string& fileName);

// How many bytes of backup copies should go after an import: `total` bytes
// are kept, `oldTotal` of them older than the age limit, `free` bytes are
// left on the folder's drive and the folder should stay under `maxSize`.
// Over the limit, down to two thirds of it; else the old copies once they
// pass 100 MiB; else half of the backup when the drive's free space is
// below a third of it; else nothing.
uint64_t BackupShortfall(uint64_t total, uint64_t oldTotal, uint64_t free, uint64_t maxSize);

// The old copies worth offering for removal: 100 MiB.
constexpr uint64_t kOldBackupThreshold = 104857600;
