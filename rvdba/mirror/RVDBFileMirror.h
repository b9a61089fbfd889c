#pragma once
// The rows of one file follow a copy, move or delete. Each operation opens
// its own transactions on the calling thread's connection and reports a
// failure only by throwing (CIBPPExtensionException or a client error); the
// flat entry points turn that into a code.

#include <cstdint>
#include <string>

namespace rvdba {

// Finds the entry of `source` (on its local volume) and moves (`operation`
// 1) or copies it to `target`; a source without an entry is no error.
void CopyOrMoveFile(const std::string& source, const std::string& target, int operation);
// The same for a source on volume row `volumeId`; a source without an entry
// raises "fetch fail".
void CopyOrMoveFile(int volumeId, const std::string& source, const std::string& target, int operation);
// Moves or copies file row `fileId` to `target`. A move drops an entry of
// the target name in the target folder and takes the folder's visibility
// bits; a copy replaces such an entry, reusing its id. When the target
// folder cannot be had, the entry stays where it is.
void CopyOrMoveFileEntry(int32_t fileId, const std::string& target, int operation);
// Deletes the entry of `path`; a file without an entry is no error.
void RemoveFile(const std::string& path);
// Deletes the entry and the backup records whose backup copy it is.
void RemoveFile(int volumeId, const std::string& path);

}  // namespace rvdba
