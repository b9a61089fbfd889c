// Following folders that were renamed or moved outside the program, and
// dropping the entries of files that are gone.

#include <string>
#include <utility>
#include <vector>

#include "files/manager/CQuestionBox.h"
#include "files/manager/FileChangeNotification.h"
#include "files/model/CFileInfo.h"
#include "mediadb/handler/CDatabaseHandler.h"
#include "mediadb/handler/DbRef.h"
#include "mediadb/handler/RememberedQuestion.h"
#include "platform/base/CRT.h"
#include "platform/base/NoCase.h"
#include "platform/files/FileApi.h"
#include "platform/user/UserTypes.h"
#include "rvdba/conditions/IRVDBCondition.h"
#include "rvdba/conditions/RVDBConditions.h"
#include "rvdba/frame/RVDBColumns.h"
#include "rvdba/frame/RVDBResult.h"
#include "rvdba/mirror/RVDBMirrorFileOperation.h"
#include "rvdba/read/IRVDBDataSet.h"
#include "rvdba/read/IRVDBRead.h"

using namespace rvdba;

namespace {

constexpr UINT kFolderRenamed = 64050;
constexpr UINT kMoreDisplaced = 59669;
constexpr UINT kMissingEntries = 62118;

bool DatabaseHandlerFoldersPathExists(const std::string& path) { return GetFileAttributes(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

bool IsFolder(const std::string& path) {
  // INVALID_FILE_ATTRIBUTES has every bit set, the directory bit among them, so a path that is not
  // there must be ruled out before the bit is tested.
  const DWORD attributes = GetFileAttributes(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::string DatabaseHandlerFoldersWithoutSlash(std::string folder) {
  while (folder.size() > 1 && folder.back() == '\\') folder.pop_back();
  return folder;
}

// The closing backslash makes a prefix end at a folder boundary: "C:\Mus" would also match
// "C:\Music\a.mp3", "C:\Mus\" does not. Empty text becomes a single backslash.
std::string WithSlash(std::string folder) {
  if (folder.empty() || folder.back() != '\\') folder += '\\';
  return folder;
}

// The parent folder (with its backslash) and the last name of a path.
std::pair<std::string, std::string> SplitLast(const std::string& path) {
  // The trailing backslash goes first, or the last name of a folder would come out empty.
  // "C:\a\b\" gives "C:\a\" and "b"; "C:\" gives an empty parent and "C:", on which the climb in
  // RelinkFile stops.
  const std::string trimmed = DatabaseHandlerFoldersWithoutSlash(path);
  const size_t cut = trimmed.find_last_of('\\');
  if (cut == std::string::npos) return {std::string(), trimmed};
  return {trimmed.substr(0, cut + 1), trimmed.substr(cut + 1)};
}

// Runs `visit` on the record of every row of the read; stops when it
// returns false.
template <typename Visit>
void ForEachRecord(CDatabaseHandler& handler, IRVDBRead* read, Visit visit) {
  DbRef<IRVDBDataSet> row;
  while (read->Fetch(row.Put()) == RVDB_OK && row) {
    CFileInfo* record = new CFileInfo;
    record->AddRef();
    // A row whose record cannot be filled is skipped and the loop goes on. The loop gives up its
    // reference right after the visit, so `visit` has to copy what it needs, as the visitors here
    // do with the paths.
    const bool more = !handler.LookUpFileInfoFromSet(record, row.get()) || visit(*record);
    record->Release();
    if (!more) break;
  }
}

}  // namespace

void CDatabaseHandler::RelinkFile(CFileInfo* oldRecord, CFileInfo* newRecord) {
  if (!oldRecord || !newRecord) return;
  int volumeId = 0;
  if (!GetVolumeID(oldRecord, &volumeId)) return;
  CString oldText, newText;
  oldRecord->GetPhysicalPath(oldText);
  newRecord->GetPhysicalPath(newText);
  const std::string oldPath = static_cast<const char*>(oldText);
  const std::string newPath = static_cast<const char*>(newText);
  if (_stricmp(oldPath.c_str(), newPath.c_str()) == 0) {
    // The same path on another volume: a medium that came back in another
    // drive or under another serial.
    int foundId = 0;
    if (GetVolumeID(newRecord, &foundId) && foundId != volumeId)
      RelinkMovedFolder(oldPath.c_str(), volumeId, newPath.c_str());
    return;
  }
  auto [oldFolder, oldName] = SplitLast(oldPath);
  auto [newFolder, newName] = SplitLast(newPath);
  // A file found under another name is not taken for a folder move.
  if (_stricmp(oldName.c_str(), newName.c_str()) != 0) return;
  for (;;) {
    auto [oldParent, oldLast] = SplitLast(oldFolder);
    auto [newParent, newLast] = SplitLast(newFolder);
    // An empty parent means that the drive itself has been reached, and there is no higher folder
    // to compare.
    if (oldParent.empty() || newParent.empty() || oldLast.empty() ||
        _stricmp(oldLast.c_str(), newLast.c_str()) != 0)
      break;
    oldFolder = oldParent;
    newFolder = newParent;
  }
  RelinkMovedFolder(oldFolder.c_str(), volumeId, newFolder.c_str());
}

// Offers new paths for the rows of one volume whose file is gone from the old folder but exists at
// the same relative path below the new one. Nothing is changed without a Yes, and a failed
// database call ends the method before the first question.
void CDatabaseHandler::RelinkMovedFolder(const char* oldFolderText, int volumeId, const char* newFolderText) {
  if (!oldFolderText || !newFolderText) return;
  // Only when the old folder is gone as a whole can it be offered as renamed; while it still
  // stands, the question is about single files.
  const bool folderMoved = !DatabaseHandlerFoldersPathExists(DatabaseHandlerFoldersWithoutSlash(oldFolderText)) && IsFolder(DatabaseHandlerFoldersWithoutSlash(newFolderText));
  const std::string oldFolder = WithSlash(oldFolderText);
  const std::string newFolder = WithSlash(newFolderText);

  // The volume belongs to the condition because the same path can occur on several volumes, for
  // example on media that share a drive letter.
  DbRef<IRVDBCondition> below, onVolume, both;
  if (DbFailed(RVDBCreateColumnConditionString(below.Put(), &RVDBF_Path, oldFolder.c_str(), 8, 0)) ||
      DbFailed(RVDBCreateColumnConditionInt(onVolume.Put(), &RVDBF_C_RefVolumeID, volumeId, 0)) ||
      DbFailed(RVDBCombineConditions(both.Put(), below.get(), onVolume.get(), 0)) || !both)
    return;
  DbRef<IRVDBRead> read;
  if (DbFailed(RVDBCreateRead(both.get(), read.Put())) || !read ||
      DbFailed(read->AddColumnOfInterest(GetFileInfoColumns(), 0)) || DbFailed(read->Execute(-1)))
    return;

  // Old path and the relative path below the folder of each file that is
  // gone from the old folder and present below the new one.
  std::vector<std::pair<std::string, std::string>> candidates;
  ForEachRecord(*this, read.get(), [&](CFileInfo& record) {
    const std::string path = record.GetPath();
    if (path.size() > oldFolder.size() && utf8::StartsWithNoCase(path, oldFolder) && !DatabaseHandlerFoldersPathExists(path)) {
      const std::string relative = path.substr(oldFolder.size());
      if (DatabaseHandlerFoldersPathExists(newFolder + relative)) candidates.emplace_back(path, relative);
    }
    return true;
  });
  if (candidates.empty()) return;

  if (folderMoved) {
    CString text;
    text.Format(ResourceText(kFolderRenamed,
                             "It appears that the folder name \"%s\" has been changed to \"%s\" or moved.\nIs this "
                             "correct?"),
                oldFolder.c_str(), newFolder.c_str());
    if (AskQuestion(text, MB_YESNO | MB_ICONQUESTION) == IDYES) {
      // One operation and one notification stand for the whole folder, so the candidates are not
      // gone through one by one. A No falls through to the question about the single files.
      RVDBMirrorFileOperationOnVolume(volumeId, oldFolder.c_str(), newFolder.c_str(), 1);
      PostFileChangeNotification(oldFolder.c_str(), newFolder.c_str(), 4);
      return;
    }
  }
  CString text;
  text.Format(ResourceText(kMoreDisplaced,
                           "There are %i more database entries, referring to files which were presumably displaced "
                           "from \"%s\" to \"%s\".\nAre the database entries supposed to be set to the new paths?"),
              static_cast<int>(candidates.size()), oldFolder.c_str(), newFolder.c_str());
  if (AskQuestion(text, MB_YESNO | MB_ICONQUESTION) != IDYES) return;
  for (const auto& [path, relative] : candidates) {
    const std::string target = newFolder + relative;
    RVDBMirrorFileOperationOnVolume(volumeId, path.c_str(), target.c_str(), 1);
    PostFileChangeNotification(path.c_str(), target.c_str(), 0);
  }
}

void CDatabaseHandler::CheckFolderEntries(const char* folder) {
  if (!folder || !*folder) return;
  // Reads the rows of the folder afresh at each call. A failed database call gives an empty list,
  // which ends the check without a question.
  const auto missingFiles = [&]() {
    std::vector<std::string> missing;
    DbRef<IRVDBCondition> condition;
    DbRef<IRVDBRead> read;
    if (DbFailed(RVDBCreateDirectoryCondition(condition.Put(), WithSlash(folder).c_str())) || !condition ||
        DbFailed(RVDBCreateRead(condition.get(), read.Put())) || !read ||
        DbFailed(read->AddColumnOfInterest(GetFileInfoColumns(), 0)) || DbFailed(read->Execute(-1)))
      return missing;
    ForEachRecord(*this, read.get(), [&](CFileInfo& record) {
      if (!DatabaseHandlerFoldersPathExists(record.GetPath())) missing.emplace_back(record.GetPath());
      return true;
    });
    return missing;
  };
  const std::vector<std::string> first = missingFiles();
  if (first.empty()) return;
  CString text;
  text.Format(ResourceText(kMissingEntries,
                           "There are still %i database entries that refer to files which no longer exist in the "
                           "path %s.\nShould they also be deleted?"),
              static_cast<int>(first.size()), folder);
  // No is the default button, so pressing Enter by habit drops nothing.
  if (AskRememberedQuestion(text, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2, kMissingEntries) != IDYES) return;
  // Asked again: files may have come back while the question was open.
  for (const std::string& path : missingFiles()) PostFileChangeNotification(path.c_str(), nullptr, 0);
}
