// Private, hidden and visible records: the visibility condition of every
// database view and the operations that change who sees what.

#include "files/manager/CQuestionBox.h"
#include "files/model/CFileInfo.h"
#include "files/model/MediaTypes.h"
#include "foundation/config/CConfigurationManager.h"
#include "foundation/settings/CRegBOOL.h"
#include "foundation/settings/CRegCString.h"
#include "foundation/usage/CCRMInt.h"
#include "mediadb/handler/CDatabaseHandler.h"
#include "mediadb/handler/DbRef.h"
#include "mediadb/handler/RememberedQuestion.h"
#include "mediadb/handler/VolumeKeys.h"
#include "platform/kernel/UserAccounts.h"
#include "platform/user/UserTypes.h"
#include "rvdba/conditions/IRVDBCondition.h"
#include "rvdba/conditions/RVDBConditions.h"
#include "rvdba/frame/RVDBColumns.h"
#include "rvdba/frame/RVDBResult.h"
#include "rvdba/mapping/CDBDirectory.h"
#include "rvdba/mapping/IRVDBDirIterator.h"
#include "rvdba/mapping/IRVDBDirectory.h"
#include "rvdba/read/IRVDBDataSet.h"
#include "rvdba/write/IRVDBWrite.h"

using namespace rvdba;

namespace {

// The first two ids do double duty in SetPrivate: each selects the resource text and is also
// handed to AskRememberedQuestion as the question's id. The third goes through AskYes, which
// remembers nothing; its one-time rule comes from the saved CheckedMediaDirPrivate setting.
constexpr UINT kFolderOwnedByOthers = 64451;
constexpr UINT kFileOwnedByOthers = 64458;
constexpr UINT kMakeMediaFolderPrivate = 64476;

bool AskYes(const CString& text) { return AskQuestion(text, MB_YESNO | MB_ICONQUESTION) == IDYES; }

// Being a function-local static, the counter is constructed on the first call and not during
// program start-up.
CCRMInt& MakePrivateCounter() {
  static CCRMInt counter(16, "MakePrivate");
  return counter;
}

}  // namespace

// Adds the visibility rule to the caller's condition in place. With a null *condition the caller
// receives the bare visibility condition; otherwise, as when GetStatistics passes its location
// condition, the old one is released and replaced by the combination. On FALSE *condition is
// unchanged and still the caller's to release.
BOOL CDatabaseHandler::AddVisibilityCondition(IRVDBCondition** condition, BOOL hideHidden, int) {
  if (!condition) return FALSE;
  DbRef<IRVDBCondition> visibility;
  if (DbFailed(RVDBCreateVisibilityCondition(visibility.Put(), hideHidden, 1, 0)) || !visibility) return FALSE;
  if (!*condition) {
    *condition = visibility.Detach();
    return TRUE;
  }
  DbRef<IRVDBCondition> combined;
  // Combining comes before the release, so a failure here leaves the caller with a usable
  // condition.
  if (DbFailed(RVDBCombineConditions(combined.Put(), *condition, visibility.get(), 0)) || !combined) return FALSE;
  (*condition)->Release();
  *condition = combined.Detach();
  return TRUE;
}

// Folders change owner through their directory object, files through a write statement on their
// own row. TRUE means that no database step failed, which includes the case where nothing had to
// be written.
BOOL CDatabaseHandler::SetPrivate(CFileInfo* record, BOOL makePrivate, CMultiReq* collector) {
  if (!record) return FALSE;
  CString key;
  int location = 0;
  // A record without a volume key cannot be addressed in the database, so it is passed over as a
  // success, without a message.
  if (!GetVolumeKey(key, location, *record)) return TRUE;
  uint32_t result = RVDB_OK;
  if (record->GetType() == FileTypeFolder) {
    DbRef<IRVDBDirectory> directory;
    result = IRVDBDirectory::ConstructDir(directory.Put(), record->GetPath(), location,
                                          static_cast<int>(record->m_volumeSerial));
    // Remembered before result is overwritten: a directory that is only now created has no earlier
    // owner to ask about. Any other failure of ConstructDir skips the block below and is reported
    // at the end.
    const bool existed = result != RVDB_E_NO_DIRECTORY;
    if (!existed) result = RVDBCreateDirectory(directory.Put(), record->GetPath());
    if (!DbFailed(result) && directory) {
      int allMine = 1;
      CString others;
      if (makePrivate && existed && directory->CheckOwnership(&allMine, &others) == RVDB_OK && !allMine) {
        CString text;
        text.Format(ResourceText(kFolderOwnedByOthers,
                                 "The folder \"%s\" or subfolders and files contained in it are already blocked by a "
                                 "different user. (%s). If you want all users to be able to access these "
                                 "files in the database views, you have to grant access to every user.\n\nDo you "
                                 "want to authorize full user access to the folder \"%s\"?"),
                    record->GetPath(), others.GetString(), record->GetPath());
        // Yes reverses the request: the folder is then opened to every user instead of being made
        // private. Any other answer keeps makePrivate, and SetOwner is still called with it.
        if (AskRememberedQuestion(text, MB_YESNO | MB_ICONQUESTION, kFolderOwnedByOthers) == IDYES) makePrivate = FALSE;
      }
      directory->SetOwner(makePrivate, TRUE);
      result = directory->Commit();
    }
  } else {
    // The owner is queried only if the record already carries the owner bit, which saves a
    // database read for ordinary files.
    if (makePrivate && (record->m_stateB & B10_Private)) {
      DbRef<IRVDBDataSet> row;
      // Starts as 1 so that the question appears only when IsOwnFile succeeds and clears it; a
      // failed lookup goes on without asking.
      int mine = 1;
      if (QueryFileRecord(record, row.Put(), RVDBF_C_RefUserID | RVDBF_C_FileID | RVDBF_C_User) &&
          row->IsOwnFile(&mine) == RVDB_OK && !mine) {
        CString owner;
        row->GetUser(&owner);
        CString text;
        text.Format(ResourceText(kFileOwnedByOthers,
                                 "The file \"%s\" is already blocked by a different user. (%s). If both "
                                 "users should be able to access these files in the database views, they will have "
                                 "to be made accessible to every user.\n\nDo you want to authorize full user access "
                                 "to the file?"),
                    record->GetDisplayName(), owner.GetString());
        if (AskRememberedQuestion(text, MB_YESNO | MB_ICONQUESTION, kFileOwnedByOthers) == IDYES) makePrivate = FALSE;
      }
    }
    // For a file that is not storable, result keeps its initial RVDB_OK, so the call ends as a
    // success without a write.
    if (IsStorable(record)) {
      DbRef<IRVDBWrite> writer;
      result = RVDBCreateWrite(writer.Put());
      if (!DbFailed(result) && writer) {
        writer->SetPath(record->GetPath());
        writer->SetLastWriteTime(record->GetLastWriteTime());
        writer->SetVolumeSerial(static_cast<int>(record->m_volumeSerial));
        writer->SetDirectoryType((record->m_stateA & A14_InContainer) ? 2 : 0);
        writer->SetLocation(location);
        if (location == 4) writer->SetDrive(key);
        writer->SetUser(makePrivate ? 1 : 0);
        result = writer->Execute();
        // Committed only after a successful Execute; otherwise the Execute error is the one shown
        // below.
        if (!DbFailed(result)) result = writer->Commit();
      }
    }
  }
  ++MakePrivateCounter();
  if (DbFailed(result)) ShowDatabaseError(result, collector, record->GetDisplayName());
  return !DbFailed(result);
}

// Sets or clears the hidden flag on each folder the iterator delivers and on the files directly
// referring to it. A failure in one folder does not stop the rest, and nothing is reported to the
// caller.
void CDatabaseHandler::SetHiddenBelow(IRVDBDirIterator* folders, BOOL hide) {
  if (!folders || DbFailed(folders->Execute())) return;
  CDBDirectory* folder = nullptr;
  while (folders->Fetch(&folder) == RVDB_OK && folder) {
    DbRef<CDBDirectory> held(folder);
    // Cleared so that the loop condition tests what the next Fetch delivers, not the folder just
    // handled.
    folder = nullptr;
    if (hide)
      held->SetFlags(0x2);
    else
      held->ClearFlags(0x2);
    held->Commit();
    int id = 0;
    // Without an id the files cannot be selected; the folder's own flag is already committed by
    // then.
    if (held->GetDirectoryID(&id) != RVDB_OK) continue;
    DbRef<IRVDBCondition> files;
    // Selects the files by their directory id, so one statement changes them all without fetching
    // rows.
    if (DbFailed(RVDBCreateColumnConditionInt(files.Put(), &RVDBF_C_RefDirectoryID, id, 0)) || !files) continue;
    DbRef<IRVDBWrite> writer;
    if (DbFailed(RVDBCreateWrite(writer.Put())) || !writer) continue;
    if (hide)
      writer->SetFileFlags(0x2);
    else
      writer->ClearFileFlags(0x2);
    if (!DbFailed(writer->ExecuteToAllMatchingFiles(files.get()))) writer->Commit();
  }
}

namespace {

// Works from the path alone and changes just the folder's own flag; files and subfolders are left
// as they are.
void HideFolderWithoutRow(const char* folder, BOOL hide) {
  DbRef<IRVDBDirectory> directory;
  if (DbFailed(RVDBCreateDirectory(directory.Put(), folder)) || !directory) return;
  if (hide)
    directory->SetFlags(0x2);
  else
    directory->ClearFlags(0x2);
  directory->Commit();
}

}  // namespace

void CDatabaseHandler::SetFolderHidden(const char* folder, BOOL hide) {
  if (!folder || !EnsureOpen()) return;
  DbRef<IRVDBDirIterator> folders;
  if (DbFailed(IRVDBDirIterator::GetSubDirs(folders.Put(), folder)) || !folders) {
    HideFolderWithoutRow(folder, hide);
    return;
  }
  SetHiddenBelow(folders.get(), hide);
  // A folder the database did not know yet still gets its flag.
  HideFolderWithoutRow(folder, hide);
}

void CDatabaseHandler::SetFolderHiddenOnVolume(const char* folder, int location, int serial, const char*,
                                               BOOL hide) {
  if (!folder || !EnsureOpen()) return;
  DbRef<IRVDBDirIterator> folders;
  // Unlike SetFolderHidden there is no fallback by path: if the iterator cannot be made, nothing
  // changes.
  if (DbFailed(IRVDBDirIterator::GetSubDirsOnVolume(folders.Put(), folder, location, serial)) || !folders) return;
  SetHiddenBelow(folders.get(), hide);
}

BOOL CDatabaseHandler::CheckMediaFolderPrivacy() {
  if (!EnsureOpen()) return FALSE;
  CConfigurationManager* configuration = GetConfigurationManager();
  CRegBOOL checked("RVDB", "CheckedMediaDirPrivate", FALSE, 0);
  checked.Load();
  // These exits come before the setting is saved, so a run without profile mode leaves the
  // question open for a later one.
  if (!configuration || !configuration->GetProfileMode() || checked.GetValue()) return FALSE;
  CRegCString folder("ENCODE", "BitmapConversionPath", "", 0);
  folder.Load();
  if (folder.IsEmpty()) {
    // The conversions' output folder starts as the user's photo folder.
    CRegCString photos("Path", "My Photos", "", 0);
    photos.Load();
    if (!photos.IsEmpty()) {
      folder = static_cast<const CString&>(photos);
      folder.Save();
    }
  }
  BOOL reached = FALSE;
  DbRef<IRVDBDirectory> directory;
  if (!folder.IsEmpty() && !DbFailed(RVDBCreateDirectory(directory.Put(), folder)) && directory) {
    int allMine = 0;
    CString others;
    // The question is put only when CheckOwnership does not return RVDB_OK; the two output values
    // are not used.
    if (directory->CheckOwnership(&allMine, &others) != RVDB_OK) {
      char user[256] = {};
      DWORD size = sizeof user;
      if (!GetUserNameA(user, &size)) user[0] = 0;
      CString text;
      text.Format(ResourceText(kMakeMediaFolderPrivate,
                               "The folder \"%s\" containing the subfolders and files will be assigned to the current "
                               "user \"%s\". These files will not be visible to other users in the database "
                               "view. You can grant other users access to these folders and files later on if you "
                               "want. Do you want to apply this setting?"),
                  static_cast<const CString&>(folder).GetString(), user);
      // Set before the answer is known, so the caller gets TRUE after a No as well.
      reached = TRUE;
      if (AskYes(text)) {
        directory->SetOwner(TRUE, TRUE);
        directory->Commit();
      }
    }
  }
  // Saved whatever happened above: a No, an empty folder setting or a directory that could not be
  // created also ends the asking for good.
  checked = TRUE;
  checked.Save();
  return reached;
}
