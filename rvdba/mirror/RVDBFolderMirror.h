#pragma once
// The rows of a folder, of every folder below it and of their files follow
// a move, copy or delete of the folder. Paths name folders with a trailing
// backslash. A folder and everything below it are selected by the prefix of
// their folder text, compared case-sensitively as the file systems here do,
// so that deleting \A\ never touches \a\y\. Failures are thrown.

#include <string>

namespace rvdba {

// Moves (renames) the folder `from` on the volume of the local path.
void MoveLocalDir(const std::string& from, const std::string& to);
// Moves the folder `from` on volume row `volumeId` to the local path `to`:
// one write transaction per folder, under a read cursor over the subtree;
// rows of an existing target folder are merged into the moved ones.
void MoveDir(int volumeId, const std::string& from, const std::string& to);
// Copies the folder (ordinary sub-folders only) with its file entries.
void CopyLocalDir(const std::string& from, const std::string& to);
void CopyDir(int volumeId, const std::string& from, const std::string& to);
// Deletes the folder's rows, those below it and their files.
void RemoveDir(const std::string& path);
// The same on volume row `volumeId`, with the backup records whose backup
// copies lay in the deleted folders.
void RemoveDir(int volumeId, const std::string& path);

}  // namespace rvdba
