/*
 * Turns a source path, a target path and an operation code into one call of the file or folder
 * mirror functions. Mirror takes all the decisions; the two entry points differ only in the set of
 * lambdas they hand it, which either work on the local path's volume or carry a volume row id
 * along. The checks that need no database come first, and only then does the chosen work start in
 * the retry scope, which may run the lambda again.
 */
#include "rvdba/mirror/RVDBMirrorFileOperation.h"

#include <functional>
#include <string>

#include "rvdba/frame/RVDBResult.h"
#include "rvdba/mirror/RVDBFileMirror.h"
#include "rvdba/mirror/RVDBFolderMirror.h"
#include "rvdba/mirror/RVDBMirrorPaths.h"
#include "rvdba/server/CDBAccessMap.h"

namespace rvdba {

namespace {

constexpr int kMove = 1;

// A folder target without its trailing separator still names the folder
// itself, not the one it lies in.
std::string AsFolder(std::string path) {
  // back() needs a non-empty path; Mirror has dealt with an empty target before it gets here.
  if (path.back() != '\\' && path.back() != '/') path += '\\';
  return path;
}

// The operations of one source form: the local path's volume or a volume row.
struct Operations {
  std::function<void(const std::string&, const std::string&, int)> copyOrMoveFile;
  std::function<void(const std::string&)> removeFile;
  std::function<void(const std::string&, const std::string&)> moveDir;
  std::function<void(const std::string&, const std::string&)> copyDir;
  std::function<void(const std::string&)> removeDir;
};

uint32_t Mirror(LPCSTR sourceText, LPCSTR targetText, int operation, const Operations& operations) {
  if (!sourceText || !*sourceText) return RVDB_OK;
  const std::string source = sourceText;
  const std::string target = targetText ? targetText : "";
  // Names that differ only in letter case are different files here, so
  // only the very same path is nothing to do.
  if (!target.empty() && source == target) return RVDB_OK;
  CDBAccessMap& map = CDBAccessMap::Instance();
  // The source alone decides between file and folder work; the target is then read in that light.
  if (NamesFile(source)) {
    if (target.empty()) return map.RunInRetryScope([&] { operations.removeFile(source); });
    const std::string to = NamesFile(target) ? target : AsFolder(target) + LastComponentOf(source);
    return map.RunInRetryScope([&] { operations.copyOrMoveFile(source, to, operation); });
  }
  if (target.empty()) return map.RunInRetryScope([&] { operations.removeDir(source); });
  // Only a name with both title and extension is refused, so D:\new passes and becomes D:\new\,
  // while D:\a.jpg does not.
  if (HasTitleAndExtension(target)) return RVDB_E_INVALIDARG;
  const std::string to = AsFolder(target);
  if (operation == kMove) return map.RunInRetryScope([&] { operations.moveDir(source, to); });
  return map.RunInRetryScope([&] { operations.copyDir(source, to); });
}

}  // namespace

uint32_t RVDBMirrorFileOperation(LPCSTR source, LPCSTR target, int operation) {
  return Mirror(source, target, operation,
                {[](const std::string& from, const std::string& to, int op) { CopyOrMoveFile(from, to, op); },
                 [](const std::string& path) { RemoveFile(path); },
                 [](const std::string& from, const std::string& to) { MoveLocalDir(from, to); },
                 [](const std::string& from, const std::string& to) { CopyLocalDir(from, to); },
                 [](const std::string& path) { RemoveDir(path); }});
}

uint32_t RVDBMirrorFileOperationOnVolume(int volumeId, LPCSTR source, LPCSTR target, int operation) {
  return Mirror(source, target, operation,
                {[volumeId](const std::string& from, const std::string& to, int op) {
                   CopyOrMoveFile(volumeId, from, to, op);
                 },
                 [volumeId](const std::string& path) { RemoveFile(volumeId, path); },
                 [volumeId](const std::string& from, const std::string& to) { MoveDir(volumeId, from, to); },
                 [volumeId](const std::string& from, const std::string& to) { CopyDir(volumeId, from, to); },
                 [volumeId](const std::string& path) { RemoveDir(volumeId, path); }});
}

}  // namespace rvdba
