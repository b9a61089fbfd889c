#pragma once
// The two flat entry points that repeat a copy, move, rename or delete of a
// file or folder on the rows of the media database, so that a file keeps
// its entry (tags, categories, ratings, backup records) under its new name,
// a copy gets an entry of its own and a deleted file loses its entry.
//
// A source ending in a backslash names a folder, any other a file. A null or
// empty target means delete; `operation` 1 is a move (a rename is a move),
// any other value a copy. Each runs its work in the calling thread's retry
// scope and returns 0, RVDB_E_INVALIDARG for a folder source with a file
// target, or the scope's code; what earlier attempts committed stays.

#include <cstdint>

#include "platform/base/WinTypes.h"

namespace rvdba {

// The source's volume is that of the local path.
uint32_t RVDBMirrorFileOperation(LPCSTR source, LPCSTR target, int operation);
// The source's volume is the T_Volume row `volumeId` (it need not be mounted).
uint32_t RVDBMirrorFileOperationOnVolume(int volumeId, LPCSTR source, LPCSTR target, int operation);

}  // namespace rvdba
