/*
 * Marks a file as the backup of another by filling one writer in two stages: first the backup
 * flags and the original's path, then the copy's own data through the handler's WriteFileInfo.
 * Both go into the same row and are committed once, here, because a passed writer is left to its
 * owner.
 */
#include "mediadb/handler/RecordBackupCopy.h"

#include "files/manager/CTavikQZ.h"
#include "files/manager/IDatabaseHandler.h"
#include "files/model/CFileInfo.h"
#include "mediadb/handler/DbRef.h"
#include "rvdba/write/IRVDBWrite.h"

namespace {

constexpr int kHiddenFileFlag = 2;

// Holds one reference to a new record.
struct NewFileRecord {
  NewFileRecord() : info(new CFileInfo) { info->AddRef(); }
  ~NewFileRecord() { info->Release(); }
  NewFileRecord(const NewFileRecord&) = delete;
  NewFileRecord& operator=(const NewFileRecord&) = delete;
  CFileInfo* info;
};

}  // namespace

bool RecordBackupCopy(const std::string& copy, const std::string& original, const SYSTEMTIME* photoDate,
                      int fileFlags) {
  IDatabaseHandler* database = GetDatabaseHandler();
  CTavikQZ* files = GetTavikQZ();
  if (!database || !files || !database->IsOpen()) return false;
  DbRef<rvdba::IRVDBWrite> write;
  if (DbFailed(rvdba::RVDBCreateWrite(write.Put())) || !write) return false;
  NewFileRecord record;
  if (!files->GetFileInfo(copy.c_str(), record.info, TRUE, nullptr, FALSE, FALSE)) return false;
  // Must come before WriteFileInfo, which takes the date from the record.
  if (photoDate) record.info->SetDate(*photoDate);
  write->SetFileFlags(fileFlags);
  write->ClearFileFlags(kHiddenFileFlag);
  write->SetDirFlags(1);
  write->SetBackupOf(original.c_str(), 1);
  // The unhide argument has to stay FALSE: TRUE would clear file flag 0x1, which is part of
  // 0x40001, and the directory flag set above. Errors are not shown, only returned.
  if (!database->WriteFileInfo(record.info, write.get(), FALSE, FALSE, nullptr)) return false;
  return !DbFailed(write->Commit());
}

bool EnsureBackupCopyRecorded(const std::string& copy, const std::string& original, int fileFlags) {
  IDatabaseHandler* database = GetDatabaseHandler();
  if (!database || !database->IsOpen()) return false;
  // A recorded copy is left alone: every later save would write it again.
  NewFileRecord found;
  if (database->LookUpFileInfoFromDB(copy.c_str(), found.info)) return true;
  return RecordBackupCopy(copy, original, nullptr, fileFlags);
}
