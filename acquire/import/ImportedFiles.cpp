#include "acquire/import/ImportedFiles.h"

#include "acquire/backup/CTemporaryImportBackup.h"
#include "acquire/import/ImportNames.h"
#include "files/manager/CTavikQZ.h"
#include "files/manager/IDatabaseHandler.h"
#include "files/model/CFileInfo.h"
#include "files/model/CFileInfoEx.h"
#include "mediadb/categories/CCategoryList.h"
#include "gfx/imagefile/ExifPhotoFacts.h"
#include "mediadb/handler/CDatabaseHandler.h"
#include "mediadb/handler/DbRef.h"
#include "platform/files/FileApi.h"
#include "platform/kernel/Errors.h"
#include "platform/kernel/Time.h"
#include "rvdba/conditions/IRVDBCondition.h"
#include "rvdba/conditions/RVDBConditions.h"
#include "rvdba/frame/RVDBColumns.h"
#include "rvdba/frame/RVDBResult.h"
#include "rvdba/read/IRVDBDataSet.h"
#include "rvdba/read/IRVDBRead.h"
#include "rvdba/write/IRVDBWrite.h"

namespace {

constexpr int kAllBitsSet = 6;
constexpr int64_t kTicksPerSecond = 10000000;

int64_t Seconds(const FILETIME& time) {
  return static_cast<int64_t>((static_cast<uint64_t>(time.dwHighDateTime) << 32 | time.dwLowDateTime) /
                              kTicksPerSecond);
}

// Holds one reference to a new record.
struct Record {
  Record() : info(new CFileInfo) { info->AddRef(); }
  ~Record() { info->Release(); }
  Record(const Record&) = delete;
  Record& operator=(const Record&) = delete;
  CFileInfo* info;
};

ImportKey KeyOfRecord(const CFileInfo& record) {
  return ImportKeyOf(record.GetFileSize(), record.GetDate(), *record.GetLastWriteTime());
}

// The files directly in `folder`, not those of its sub folders.
void AddFolderKeys(const std::string& folder, std::set<ImportKey>& known) {
  const std::string base = WithTrailingBackslash(folder);
  WIN32_FIND_DATA found{};
  HANDLE find = base.empty() ? INVALID_HANDLE_VALUE : FindFirstFile((base + "*.*").c_str(), &found);
  if (find == INVALID_HANDLE_VALUE) return;
  do {
    if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
    CardFile file;
    file.path = base + found.cFileName;
    file.size = (static_cast<uint64_t>(found.nFileSizeHigh) << 32) | found.nFileSizeLow;
    file.lastWrite = found.ftLastWriteTime;
    known.insert(ImportKeyOfCardFile(file));
  } while (FindNextFile(find, &found));
  FindClose(find);
}

}  // namespace

ImportKey ImportKeyOf(uint64_t size, const SYSTEMTIME* photoDate, const FILETIME& lastWrite) {
  FILETIME local{};
  if (photoDate) {
    SystemTimeToFileTime(photoDate, &local);
  } else {
    FileTimeToLocalFileTime(&lastWrite, &local);
  }
  return {size, Seconds(local)};
}

ImportKey ImportKeyOfCardFile(const CardFile& file) {
  const ExifPhotoFacts facts = ReadExifPhotoFacts(file.path.c_str());
  return ImportKeyOf(file.size, facts.hasShootingDate ? &facts.shootingDate : nullptr, file.lastWrite);
}

std::set<ImportKey> KnownImportKeys(const std::string& folder, bool withDatabase) {
  std::set<ImportKey> known;
  AddFolderKeys(folder, known);
  if (!withDatabase || !IsDatabaseOpen()) return known;
  DbRef<rvdba::IRVDBCondition> condition;
  DbRef<rvdba::IRVDBRead> read;
  if (DbFailed(rvdba::RVDBCreateColumnConditionInt(condition.Put(), &rvdba::RVDBF_C_FileFlags, kImportedFileFlag,
                                                   kAllBitsSet)) ||
      !condition || DbFailed(rvdba::RVDBCreateRead(condition.get(), read.Put())) || !read ||
      DbFailed(read->AddColumnOfInterest(CDatabaseHandler::GetFileInfoColumns(), 0)) || DbFailed(read->Execute(-1)))
    return known;
  DbRef<rvdba::IRVDBDataSet> row;
  while (read->Fetch(row.Put()) == rvdba::RVDB_OK && row) {
    Record record;
    if (TheDatabaseHandler().LookUpFileInfoFromSet(record.info, row.get())) known.insert(KeyOfRecord(*record.info));
  }
  return known;
}

std::set<ImportKey> NewOnlyKnownKeys(const std::string& destination, bool withDatabase) {
  std::set<ImportKey> known = KnownImportKeys(destination, withDatabase);
  if (CTemporaryImportBackup::IsEnabled()) AddFolderKeys(CTemporaryImportBackup::GetFolder(), known);
  return known;
}

std::vector<size_t> NewFilesOnly(const std::vector<CardFile>& files, const std::set<ImportKey>& known) {
  std::vector<size_t> fresh;
  for (size_t i = 0; i < files.size(); ++i)
    if (!known.count(ImportKeyOfCardFile(files[i]))) fresh.push_back(i);
  return fresh;
}

CDatabaseImportFinisher::~CDatabaseImportFinisher() {
  Flush();
  SetCategories(nullptr);
}

void CDatabaseImportFinisher::Flush() {
  // The write keeps its compiled statements for the next run.
  if (m_write && m_uncommitted > 0) {
    if (DbFailed(m_write->Commit()))
      m_failed = true;
    else
      m_journal.Committed();
  }
  m_uncommitted = 0;
}

void CDatabaseImportFinisher::SetCategories(CCategoryList* categories) {
  if (categories) categories->AddRef();
  if (m_categories) m_categories->Release();
  m_categories = categories;
  m_categoriesText = categories && categories->Size() > 0 ? std::string(categories->ToText().GetString()) : "";
}

void CDatabaseImportFinisher::Placing(const std::string& target, uint64_t size, const SYSTEMTIME* photoDate) {
  ImportJournal::Copy copy{target, size, photoDate != nullptr, photoDate ? *photoDate : SYSTEMTIME{}};
  m_journal.Placing({m_author, m_ignoreExifDate, m_categoriesText}, copy);
}

void CDatabaseImportFinisher::NotPlaced(const std::string& target) { m_journal.NotPlaced(target); }

void CDatabaseImportFinisher::Finish(const std::string& target, const SYSTEMTIME* photoDate) {
  IDatabaseHandler* database = GetDatabaseHandler();
  CTavikQZ* files = GetTavikQZ();
  if (!database || !files || !database->IsOpen()) {
    m_failed = true;
    return;
  }
  if (!m_write && (DbFailed(rvdba::RVDBCreateWrite(m_write.Put())) || !m_write)) {
    m_write.Reset();
    m_failed = true;
    return;
  }
  auto* record = new CFileInfoEx;
  record->AddRef();
  if (files->GetFileInfo(target.c_str(), record, TRUE, nullptr, FALSE, FALSE)) {
    if (m_ignoreExifDate) {
      SYSTEMTIME created{};
      record->GetCreationTimeLocal(created);
      record->SetDate(created);
    } else if (photoDate) {
      record->SetDate(*photoDate);
    }
    if (!m_author.empty()) record->SetArtist(m_author.c_str());
    // The record gives the new file exactly these categories.
    if (m_categories && m_categories->Size() > 0) record->SetCategoryList(m_categories);
    m_write->SetFileFlags(kImportedFileFlag);
    if (database->WriteFileInfo(record, m_write.get(), TRUE, FALSE, nullptr)) {
      if (m_uncommitted++ == 0) m_runStart = std::chrono::steady_clock::now();
      m_journal.Recorded(target);
    } else {
      m_failed = true;
    }
  } else {
    m_failed = true;
  }
  record->Release();
  if (m_uncommitted >= kFilesPerCommit ||
      (m_uncommitted > 0 && std::chrono::steady_clock::now() - m_runStart >= kRunLength))
    Flush();
}

void RecordAbandonedImports() {
  std::vector<std::pair<std::string, ImportJournal::Record>> journals = ImportJournal::Abandoned(true);
  if (journals.empty()) return;
  IDatabaseHandler* database = GetDatabaseHandler();
  // Without the catalogue the journals wait for a start that has it.
  if (!database || !database->EnsureOpen()) return;
  for (const auto& [path, record] : journals) {
    bool kept = true;
    size_t there = 0;
    {
      CDatabaseImportFinisher finisher;
      finisher.SetAuthor(record.settings.author);
      finisher.SetIgnoreExifDate(record.settings.ignoreExifDate);
      if (!record.settings.categories.empty())
        finisher.SetCategories(new CCategoryList(CString(record.settings.categories.c_str())));
      for (const ImportJournal::Copy& copy : record.undone) {
        // Only the copy itself: a file of that name and another size is
        // what the user had, or put there since.
        WIN32_FILE_ATTRIBUTE_DATA data{};
        if (!GetFileAttributesEx(copy.target.c_str(), GetFileExInfoStandard, &data) ||
            (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ||
            ((uint64_t{data.nFileSizeHigh} << 32) | data.nFileSizeLow) != copy.size)
          continue;
        finisher.Finish(copy.target, copy.hasPhotoDate ? &copy.photoDate : nullptr);
        ++there;
      }
      finisher.Flush();
      kept = finisher.Kept();
    }
    if (kept) DeleteFileA(path.c_str());
    OutputDebugString(("import: " + std::to_string(there) + " copies of a killed import " +
                       (kept ? "are recorded" : "wait for the next start") + "\n")
                          .c_str());
  }
}
