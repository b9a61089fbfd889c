#pragma once
// How the file lookup creates a missing file row: through the write
// statement of the database access library, in its own transaction.

#include <cstdint>
#include <string>

namespace rvdba {

// Writes the row of the file at `path` (volume, folder, file name and file
// rows as needed), commits it and returns its C_FileID. Throws
// CIBPPExtensionException (origin "CDBDirInfo::GetDirID") on failure.
int32_t WriteFileRow(const std::string& path);

}  // namespace rvdba
