/*
 * Finds catalogue rows whose file on disk has another write time, then settles them in the
 * direction chosen. Search fills m_changed and must run before Apply, which empties it from the
 * back. The list holds one reference to each record, given back by Apply or Clear. Progress
 * callbacks can stop either run.
 */
#include "mediadb/catalogue/CDBChangedFiles.h"

#include "files/manager/CTavikQZ.h"
#include "files/model/CFileInfo.h"
#include "foundation/paths/CTessoPath.h"
#include "mediadb/handler/CDatabaseHandler.h"
#include "mediadb/handler/DbRef.h"
#include "mediadb/tags/CWriteContentInfo.h"
#include "platform/files/FileApi.h"
#include "rvdba/conditions/IRVDBCondition.h"
#include "rvdba/conditions/RVDBConditions.h"
#include "rvdba/frame/RVDBResult.h"
#include "rvdba/read/IRVDBDataSet.h"
#include "rvdba/read/IRVDBRead.h"

using namespace rvdba;

namespace {

// Fixed local volumes only: removable, optical and network media may be
// absent or read-only.
constexpr int kFixedDisk = 1;
constexpr int kOrdinaryFolders = 0;

// Exact equality is wanted: a file older than its row counts as changed too.
bool DBChangedFilesSameTime(const FILETIME& a, const FILETIME& b) {
  return a.dwLowDateTime == b.dwLowDateTime && a.dwHighDateTime == b.dwHighDateTime;
}

// The file's last-write time; false when it is not there.
bool DiskWriteTime(const char* path, FILETIME* time) {
  WIN32_FIND_DATA data{};
  HANDLE find = FindFirstFile(path, &data);
  if (find == INVALID_HANDLE_VALUE) return false;
  // The find handle is needed only for this one entry and would leak if left open.
  FindClose(find);
  *time = data.ftLastWriteTime;
  return true;
}

}  // namespace

CDBChangedFiles::~CDBChangedFiles() { Clear(); }

void CDBChangedFiles::Clear() {
  for (CFileInfo* record : m_changed) record->Release();
  m_changed.clear();
}

bool CDBChangedFiles::Search(const Progress& progress) {
  Clear();
  CDatabaseHandler& handler = TheDatabaseHandler();
  handler.EnsureOpen();
  DbRef<IRVDBCondition> condition;
  DbRef<IRVDBRead> read;
  int rows = 0;
  // Each step runs only if those before it succeeded, so code ends up holding the first failure.
  uint32_t code = RVDBCreateLocationCondition(condition.Put(), kOrdinaryFolders, kFixedDisk);
  if (!DbFailed(code)) code = RVDBCreateRead(condition.get(), read.Put());
  if (!DbFailed(code)) code = read->GetCount(&rows);
  if (!DbFailed(code)) code = read->AddColumnOfInterest(CDatabaseHandler::GetFileInfoColumns(), 0);
  if (!DbFailed(code)) code = read->Execute(-1);
  if (DbFailed(code) || !read) {
    ShowDatabaseError(DbFailed(code) ? code : RVDB_E_FAIL, nullptr, "");
    return false;
  }
  DbRef<IRVDBDataSet> row;
  for (int index = 0; read->Fetch(row.Put()) == RVDB_OK && row; ++index) {
    auto* record = new CFileInfo;
    record->AddRef();
    FILETIME onDisk{};
    // A row that cannot be read or whose file is gone is left out; only a differing time keeps the
    // record, and with it the reference taken above.
    if (handler.LookUpFileInfoFromSet(record, row.get()) && DiskWriteTime(record->GetPath(), &onDisk) &&
        !DBChangedFilesSameTime(onDisk, *record->GetLastWriteTime()))
      m_changed.push_back(record);
    else
      record->Release();
    // Reported at every fifth row: index 5 of 200 rows gives 30. The long long product keeps large
    // catalogues from overflowing int. A stop leaves the records found so far in the list.
    if (index % 5 == 0 && progress && rows > 0 && !progress(static_cast<int>((index + 1) * 1000LL / rows)))
      return false;
  }
  return true;
}

void CDBChangedFiles::Apply(Direction direction, const Progress& progress) {
  // Taken before the loop because the list shrinks as it runs; it cannot be 0 where it divides,
  // since the loop needs an entry.
  const size_t total = m_changed.size();
  CWriteContentInfo writer(total > 1, TRUE);
  for (size_t done = 0; !m_changed.empty(); ++done) {
    CFileInfo* listed = m_changed.back();
    // Removed before the work, so after a stop the list holds exactly the files not yet handled. A
    // file that cannot be read is dropped as well.
    m_changed.pop_back();
    if (direction == IntoFiles) {
      auto* onDisk = new CFileInfo;
      onDisk->AddRef();
      // The record is first filled from the file as it is now, and only then takes over the
      // catalogue's content information for writing.
      if (GetTavikQZ()->ReadFileInfoFromDisk(CTessoPath(listed->GetPath()), onDisk, FALSE, nullptr, nullptr)) {
        onDisk->SetContentInfo(*listed);
        writer.Write(onDisk, TRUE);
      }
      onDisk->Release();
    } else {
      auto* reread = new CFileInfo;
      reread->AddRef();
      if (GetTavikQZ()->GetFileInfo(listed->GetPath(), reread, FALSE, nullptr, FALSE, TRUE))
        TheDatabaseHandler().WriteFileInfo(reread, nullptr, FALSE, FALSE, nullptr);
      reread->Release();
    }
    // Last use of the list's reference; the path above is read from this record.
    listed->Release();
    if (done % 10 == 0 && progress && !progress(static_cast<int>(done * 1000 / total))) return;
  }
}
