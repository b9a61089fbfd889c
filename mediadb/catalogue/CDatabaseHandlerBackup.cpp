// Saving the whole catalogue into one archive and loading it back, the
// automatic backups' menu, and emptying the catalogue.
//
// A loaded archive is outside input: it is unpacked into a folder of its
// own, and only the server backup and the files the restored database
// itself lists as its backup set are taken from it, each at its path below
// the database folder.

#include <string>
#include <vector>

#include "files/manager/CQuestionBox.h"
#include "files/manager/FileChangeNotification.h"
#include "files/model/CFileInfo.h"
#include "files/paths/PathTexts.h"
#include "foundation/progress/IProgressDlg.h"
#include "foundation/threads/BackgroundPause.h"
#include "foundation/zip/CTessoZipArchive.h"
#include "mediadb/catalogue/BackupFileNames.h"
#include "mediadb/catalogue/IFaceDataStore.h"
#include "mediadb/categories/CPredefinedCategoriesIni.h"
#include "mediadb/extensions/SyncExtensionTable.h"
#include "mediadb/handler/CDatabaseHandler.h"
#include "mediadb/handler/DbRef.h"
#include "platform/base/CRT.h"
#include "platform/base/NoCase.h"
#include "platform/files/FileApi.h"
#include "platform/files/ShellFileOperation.h"
#include "platform/kernel/Time.h"
#include "platform/mfc/CMenu.h"
#include "platform/user/UserTypes.h"
#include "rvdba/backup/RVDBBackup.h"
#include "rvdba/conditions/IRVDBCondition.h"
#include "rvdba/conditions/RVDBConditions.h"
#include "rvdba/frame/RVDBColumns.h"
#include "rvdba/frame/RVDBResult.h"
#include "rvdba/read/IRVDBDataSet.h"
#include "rvdba/read/IRVDBRead.h"
#include "rvdba/server/RVDBConnection.h"

using namespace rvdba;

namespace {

constexpr UINT kStateOf = 62449;
constexpr UINT kLastRestoreCommand = 5075;
// The database's own data files kept beside it travel in every backup.
constexpr int kBackupSetFlag = 0x1000000;
// Comparator: every bit of the value is set in the column.
constexpr int kAllBitsSet = 6;
// Ten seconds of waiting for the server's file when nobody can cancel.
constexpr int kUnattendedOpenAttempts = 200;

bool DatabaseHandlerBackupExists(const std::string& path) { return GetFileAttributes(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// The database folder without its trailing backslash; empty on failure,
// with the library's code in `code`.
std::string DatabaseFolder(uint32_t& code) {
  CString folder;
  code = RVDBGetDatabaseLocation(folder);
  std::string text = IsNegative(code) ? std::string() : std::string(folder.GetString());
  while (!text.empty() && (text.back() == '\\' || text.back() == '/')) text.pop_back();
  if (text.empty() && !IsNegative(code)) code = RVDB_E_FAIL;
  return text;
}

void Warn(const CString& text) { AskQuestion(text, MB_OK | MB_ICONWARNING); }

void SetProgressText(IProgressDlg* progress, const std::string& text) {
  if (progress) progress->SetText(text.c_str());
}

bool Cancelled(IProgressDlg* progress) {
  if (!progress) return false;
  progress->PumpMessages();
  return progress->IsCancelled() != FALSE;
}

void RemoveTree(const std::string& folder) {
  if (!DatabaseHandlerBackupExists(folder)) return;
  std::string from = folder;
  from.push_back('\0');
  SHFILEOPSTRUCT request{};
  request.wFunc = FO_DELETE;
  request.pFrom = from.c_str();
  request.fFlags = FOF_NOCONFIRMATION | FOF_SILENT;
  SHFileOperation(&request);
}

}  // namespace

// The files of the database's backup set: every row flagged as a member,
// visited with its record until `visit` returns false.
template <typename Visit>
static void ForEachBackupSetFile(CDatabaseHandler& handler, Visit visit) {
  DbRef<IRVDBCondition> condition;
  DbRef<IRVDBRead> read;
  if (DbFailed(RVDBCreateColumnConditionInt(condition.Put(), &RVDBF_C_FileFlags, kBackupSetFlag, kAllBitsSet)) ||
      !condition || DbFailed(RVDBCreateRead(condition.get(), read.Put())) || !read ||
      DbFailed(read->AddColumnOfInterest(CDatabaseHandler::GetFileInfoColumns(), 0)) || DbFailed(read->Execute(-1)))
    return;
  DbRef<IRVDBDataSet> row;
  while (read->Fetch(row.Put()) == RVDB_OK && row) {
    CFileInfo* record = new CFileInfo;
    record->AddRef();
    const bool read_ok = handler.LookUpFileInfoFromSet(record, row.get()) != FALSE;
    const bool more = visit(read_ok ? record : nullptr, row.get());
    record->Release();
    if (!more) break;
  }
}

void CDatabaseHandler::BackupToFile(const char* target, IProgressDlg* progress) {
  if (!target || !*target) return;
  const BackgroundPause background(true);
  if (!background.Stopped()) return;
  SaveFaceData();

  uint32_t result = RVDB_OK;
  const std::string folder = DatabaseFolder(result);
  if (folder.empty()) {
    ShowDatabaseError(result, nullptr, "");
    return;
  }
  const std::string serverBackup = folder + "\\Tavik.FBK";
  SetProgressText(progress, serverBackup);
  result = RVDBBackupTo(serverBackup.c_str());

  if (IsNegative(result)) {
    ShowDatabaseError(result, nullptr, "");
    return;
  }
  // The server may still be closing the file when its call returns.
  int step = 0;
  for (int attempt = 0;; ++attempt) {
    HANDLE file = CreateFile(serverBackup.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
      CloseHandle(file);
      break;
    }
    const DWORD error = GetLastError();
    // Without a window to cancel in, the wait is bounded instead.
    if (progress ? Cancelled(progress) : attempt >= kUnattendedOpenAttempts) {
      CString text;
      text.Format("Could not open %s for reading! Last Error: %u", serverBackup.c_str(), static_cast<unsigned>(error));
      Warn(text);
      DeleteFile(serverBackup.c_str());
      return;
    }
    step = (step + 1) % 100;
    if (progress) progress->SetPos(step);
    Sleep(50);
  }

  std::vector<CString> files{CString(serverBackup.c_str())};
  const std::string folderWithSlash = folder + "\\";
  ForEachBackupSetFile(*this, [&](CFileInfo* record, IRVDBDataSet*) {
    if (Cancelled(progress)) return false;
    const std::string path = record ? record->GetPath() : std::string();
    if (!record || !utf8::StartsWithNoCase(path, folderWithSlash)) {
      CString text;
      text.Format("Unexpected : adding %s to backup failed!", path.c_str());
      Warn(text);
      return true;
    }
    files.emplace_back(path.c_str());
    SetProgressText(progress, record->GetDisplayName());
    if (progress) progress->SetPos(step = (step + 1) % 100);
    return true;
  });

  if (!Cancelled(progress)) {
    const std::string temporary = folder + "\\Temp.rvcbk";
    SetProgressText(progress, temporary);
    DeleteFile(temporary.c_str());
    CTessoZipArchive archive;
    std::vector<CString> skipped;
    if (!archive.Pack(temporary.c_str(), files, folder.c_str(), nullptr, progress, &skipped)) {
      result = RVDB_E_FAIL;
      for (const CString& path : skipped) {
        CString text;
        text.Format("Unexpected : adding %s to backup failed!", path.GetString());
        Warn(text);
      }
    }
    if (DatabaseHandlerBackupExists(temporary)) {
      const std::string archiveName = BackupArchiveName(target);
      if (!MoveFileEx(temporary.c_str(), archiveName.c_str(),
                      MOVEFILE_REPLACE_EXISTING | MOVEFILE_COPY_ALLOWED | MOVEFILE_WRITE_THROUGH)) {
        DeleteFile(temporary.c_str());
        result = RVDB_E_FAIL;
      }
    }
  }
  DeleteFile(serverBackup.c_str());
  if (IsNegative(result)) ShowDatabaseError(result, nullptr, "");
}

bool CDatabaseHandler::RestoreFromFile(const char* path) {
  if (!path || !*path) return false;
  const BackgroundPause background(true);
  if (!background.Stopped()) return false;

  uint32_t result = RVDB_OK;
  switch (BackupKindOf(path)) {
    case BackupKind::Compressed: {
      const std::string folder = DatabaseFolder(result);
      if (folder.empty()) break;
      const std::string unpacked = folder + "\\Tmp_Res";
      RemoveTree(unpacked);
      CTessoZipArchive archive;
      if (!CreateDirectory(unpacked.c_str(), nullptr) || !archive.Unpack(path, unpacked.c_str(), nullptr, nullptr)) {
        result = RVDB_E_FAIL;
      } else {
        result = RVDBRestoreBackup((unpacked + "\\Tavik.FBK").c_str());
        if (!IsNegative(result)) result = RestoreBackupSet(folder, unpacked);
      }
      RemoveTree(unpacked);
      break;
    }
    case BackupKind::Server:
      result = RVDBRestoreBackup(path);
      break;
    case BackupKind::Unknown:
      result = RVDB_E_ENGINE_336330797;
      break;
  }
  if (IsNegative(result)) ShowDatabaseError(result, nullptr, "");
  return !IsNegative(result);
}

uint32_t CDatabaseHandler::RestoreBackupSet(const std::string& folder, const std::string& unpacked) {
  // Only what the restored catalogue lists as its own files is taken, so an
  // archive cannot drop anything else into the database folder.
  const std::string folderWithSlash = folder + "\\";
  uint32_t result = RVDB_OK;
  ForEachBackupSetFile(*this, [&](CFileInfo* record, IRVDBDataSet*) {
    if (!record) return true;
    const std::string path = record->GetPath();
    if (!utf8::StartsWithNoCase(path, folderWithSlash)) return true;
    const std::string source = unpacked + "\\" + path.substr(folderWithSlash.size());
    if (DatabaseHandlerBackupExists(source) && !CopyFile(source.c_str(), path.c_str(), FALSE)) result = RVDB_E_FAIL;
    return true;
  });
  return result;
}

int CDatabaseHandler::AppendBackupMenu(CMenu* menu, UINT firstCommand) {
  if (!menu) return 0;
  int named = 0;
  for (UINT i = 0; firstCommand + i <= kLastRestoreCommand; ++i) {
    CString backup;
    if (IsNegative(RVDBGetBackupFilePath(static_cast<int>(i), backup)) || backup.IsEmpty()) break;
    ++named;
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!GetFileAttributesEx(backup.GetString(), GetFileExInfoStandard, &data)) continue;
    // The date and time in the one style of every date the program shows.
    FILETIME local{};
    CString when;
    if (FileTimeToLocalFileTime(&data.ftLastWriteTime, &local)) FormatFileTimeToCString(local, when, 3);
    CString text;
    text.Format(ResourceText(kStateOf, "State of %s"), when.GetString());
    menu->AppendMenu(MF_STRING, firstCommand + i, text);
  }
  return named;
}

bool CDatabaseHandler::DeleteAllEntries() {
  const BackgroundPause background(true);
  if (!background.Stopped()) return false;
  SaveFaceData();

  uint32_t code = RVDB_OK;
  const std::string folder = DatabaseFolder(code);
  if (!folder.empty()) {
    const std::string folderWithSlash = folder + "\\";
    std::vector<std::string> members;
    ForEachBackupSetFile(*this, [&](CFileInfo* record, IRVDBDataSet*) {
      const std::string path = record ? record->GetPath() : "";
      if (utf8::StartsWithNoCase(path, folderWithSlash) && path.size() > folderWithSlash.size()) members.push_back(path);
      return true;
    });
    for (const std::string& member : members) DeleteFile(member.c_str());
  }
  const uint32_t result = RVDBDDeleteAllEntries();
  ShowDatabaseError(result, nullptr, "");
  SyncExtensionTable();
  if (!IsNegative(result)) ResetPredefinedCategories();
  PostFileChangeNotification(nullptr, nullptr, 1);
  return !IsNegative(result);
}
