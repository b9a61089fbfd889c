/*
 * Gives each path a record and runs it through the file manager's GetFileInfo, with one database
 * writer shared by the whole batch.
 */
#include "browser/explorer/ArrivedFilesRecord.h"

#include "files/manager/CTavikQZ.h"
#include "files/manager/IDatabaseHandler.h"
#include "files/model/CFileInfo.h"
#include "rvdba/write/IRVDBWrite.h"

void RecordArrivedFiles(const std::vector<std::string>& paths) {
  if (paths.empty()) return;
  CTavikQZ* files = GetTavikQZ();
  IDatabaseHandler* database = GetDatabaseHandler();
  if (!files || !database || !database->IsOpen()) return;
  rvdba::IRVDBWrite* writer = nullptr;
  if (rvdba::RVDBCreateWrite(&writer) != 0 || !writer) return;
  for (const std::string& path : paths) {
    auto* record = new CFileInfo;
    // This reference holds the record through the call; the Release below gives it back.
    record->AddRef();
    files->GetFileInfo(path.c_str(), record, FALSE, writer, FALSE, TRUE);
    record->Release();
  }
  writer->Release();
}
