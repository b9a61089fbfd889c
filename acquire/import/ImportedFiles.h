#pragma once
// What the media database knows of imports: every imported file is
// recorded with the import flag, and "new only" leaves out the card's files
// that match an imported file, a file already in the destination folder or
// one of the temporary backup (the same size and the same photo date, or
// last-write time for files without one).

#include <chrono>
#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "acquire/import/CImportCopyJob.h"
#include "acquire/import/ImportJournal.h"
#include "mediadb/handler/DbRef.h"
#include "rvdba/write/IRVDBWrite.h"

constexpr int kImportedFileFlag = 0x80000;

// Size and the time in whole local seconds.
using ImportKey = std::pair<uint64_t, int64_t>;

ImportKey ImportKeyOf(uint64_t size, const SYSTEMTIME* photoDate, const FILETIME& lastWrite);
ImportKey ImportKeyOfCardFile(const CardFile& file);

// The keys of the files directly in `folder` and, with a database, of every
// file recorded as imported.
std::set<ImportKey> KnownImportKeys(const std::string& folder, bool withDatabase);
// What "Import new only" compares with: KnownImportKeys of the destination
// and, while the temporary backup is on, the files directly in its folder.
// A photo converted on import is no copy of itself, but its original is
// kept there as it came.
std::set<ImportKey> NewOnlyKnownKeys(const std::string& destination, bool withDatabase);
// Indices of the card files not among `known`.
std::vector<size_t> NewFilesOnly(const std::vector<CardFile>& files, const std::set<ImportKey>& known);

class CCategoryList;

// Records each imported file in the media database, its date the photo's
// (or, when the camera's date is to be ignored, the file's), with the
// author and the categories the user chose for the import.
class CDatabaseImportFinisher : public IImportFinisher {
 public:
  CDatabaseImportFinisher() = default;
  ~CDatabaseImportFinisher() override;
  CDatabaseImportFinisher(const CDatabaseImportFinisher&) = delete;
  CDatabaseImportFinisher& operator=(const CDatabaseImportFinisher&) = delete;

  // Set before the job starts; empty author: the file's own.
  void SetAuthor(const std::string& author) { m_author = author; }
  void SetIgnoreExifDate(bool ignore) { m_ignoreExifDate = ignore; }
  // Takes a reference; null for none.
  void SetCategories(CCategoryList* categories);

  // Each copy is named in a journal until its record is committed (see
  // ImportJournal), so that a killed program's copies are recorded at the
  // next start.
  void Placing(const std::string& target, uint64_t size, const SYSTEMTIME* photoDate) override;
  void NotPlaced(const std::string& target) override;
  void Finish(const std::string& target, const SYSTEMTIME* photoDate) override;
  void Flush() override;
  // Whether every record so far was written and committed.
  bool Kept() const { return !m_failed; }

 private:
  // One transaction records a run of files, and one write's compiled
  // statements serve every run: the database writes each page a run
  // changed, and waits for the disk, at the run's commit, so a commit for
  // every file (or every few) would cost more than the copy. A run is
  // committed once it holds this many files or is this old.
  static constexpr int kFilesPerCommit = 1000;
  static constexpr std::chrono::milliseconds kRunLength{2000};
  DbRef<rvdba::IRVDBWrite> m_write;
  int m_uncommitted = 0;
  std::chrono::steady_clock::time_point m_runStart;
  std::string m_author;
  bool m_ignoreExifDate = false;
  CCategoryList* m_categories = nullptr;
  std::string m_categoriesText;
  bool m_failed = false;
  ImportJournal m_journal;
};

// Records the copies that imports of a killed program left unrecorded, as
// the journals they left name them; at the program's start, once the
// database is open. A journal goes once its copies are recorded.
void RecordAbandonedImports();
