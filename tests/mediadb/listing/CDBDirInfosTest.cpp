/*
 * Checks the cache of file records for one folder listing. CDBDirInfos loads the folder's rows
 * when it is built, and GetFileInfo then matches each find data entry to a row by name or reads
 * the file from the disk. The tests store rows through the file manager, build the cache and walk
 * the folder as a listing does. Records with a row belong to the cache, while fresh ones arrive
 * without a reference and the test frees them. Names that differ only in case are separate files
 * here, so the tests need a case-sensitive disk.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "files/manager/CTavikQZ.h"
#include "files/manager/IDatabaseHandler.h"
#include "files/model/CFileInfo.h"
#include "mediadb/listing/CDBDirInfos.h"
#include "platform/files/FileApi.h"
#include "rvdba/frame/CRVDBTrace.h"
#include "tests/mediadb/support/MediaDbTestEnv.h"

namespace {

using mediadb::test::MediaDbTestEnv;
using mediadb::test::Record;

// Every entry of the folder on disk, as the listing finds them.
std::vector<WIN32_FIND_DATA> Entries(const std::string& folder) {
  std::vector<WIN32_FIND_DATA> entries;
  WIN32_FIND_DATA found{};
  HANDLE find = FindFirstFile((folder + "\\*.*").c_str(), &found);
  if (find == INVALID_HANDLE_VALUE) return entries;
  do {
    if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) entries.push_back(found);
  } while (FindNextFile(find, &found));
  FindClose(find);
  return entries;
}

// Writes the file's row as a scan would.
void Store(const std::string& path) {
  Record record;
  ASSERT_EQ(GetTavikQZ()->GetFileInfo(path.c_str(), record.get(), FALSE, nullptr, FALSE, TRUE), 1);
}

// Statements the library ran, one trace line each.
int CountStatements(const std::string& trace) {
  int count = 0;
  // The search goes on one character past the last hit, as starting at the hit itself would find
  // it for ever.
  for (size_t at = trace.find("Execute_intern:"); at != std::string::npos; at = trace.find("Execute_intern:", at + 1))
    ++count;
  return count;
}

TEST(CDBDirInfos, OneQueryAnswersAFolderOfStoredFiles) {
  MediaDbTestEnv env;
  std::string folder;
  for (int i = 0; i < 200; ++i) {
    const std::string path = env.File("mnt/disk", "D:", "List/f" + std::to_string(i) + ".mp3", std::to_string(i));
    folder = path.substr(0, path.rfind('\\'));
    // The last file, number 199, gets no row, so the folder holds 199 stored files and one that is
    // known to the disk alone.
    if (i < 199) Store(path);
  }
  std::ostringstream trace;
  rvdba::CRVDBTrace::SetStream(&trace);
  // Tracing covers the constructor alone. Switched on earlier it would count the statements of the
  // 199 stores as well.
  rvdba::CRVDBTrace::SetLevel(4);
  CDBDirInfos infos{CTessoPath(folder.c_str())};
  rvdba::CRVDBTrace::SetLevel(-1);
  // The stream is a local of this test, so the trace must let go of it before the test ends.
  rvdba::CRVDBTrace::SetStream(nullptr);
  EXPECT_EQ(CountStatements(trace.str()), 1) << trace.str();
  EXPECT_EQ(infos.GetCount(), 199u);

  int stored = 0, fresh = 0;
  for (const WIN32_FIND_DATA& entry : Entries(folder)) {
    CFileInfo* record = infos.GetFileInfo(entry);
    ASSERT_NE(record, nullptr) << entry.cFileName;
    EXPECT_STREQ(record->GetDisplayName(), entry.cFileName);
    // A positive file id marks a record that came from a row. The cache keeps those, so only the
    // others are freed, by taking the count from 0 to 1 and back.
    if (record->GetDatabaseFileId() > 0) {
      ++stored;
    } else {
      ++fresh;
      record->AddRef();
      record->Release();
    }
  }
  EXPECT_EQ(stored, 199);
  EXPECT_EQ(fresh, 1) << "the file without a row is read from its find data";
}

TEST(CDBDirInfos, NamesDifferingInCaseAreTwoEntries) {
  MediaDbTestEnv env;
  const std::string lower = env.File("mnt/disk", "D:", "Case/a.mp3", "lower");
  const std::string upper = env.File("mnt/disk", "D:", "Case/A.mp3", "upper, longer");
  Store(lower);
  Store(upper);
  // Both rows are loaded under their exact names. A cache keyed without regard to case would hold
  // one entry here, and one file would show the other's data.
  CDBDirInfos infos{CTessoPath(lower.substr(0, lower.rfind('\\')).c_str())};
  EXPECT_EQ(infos.GetCount(), 2u);
  for (const WIN32_FIND_DATA& entry : Entries(lower.substr(0, lower.rfind('\\')))) {
    CFileInfo* record = infos.GetFileInfo(entry);
    ASSERT_NE(record, nullptr);
    EXPECT_STREQ(record->GetDisplayName(), entry.cFileName) << "the exact spelling wins";
  }
}

// A row of another case stands in only for a file whose own spelling has no
// twin on disk: a file renamed in case alone keeps its row; a new twin does
// not take the row of the other.
TEST(CDBDirInfos, ARowOfAnotherCaseStandsInOnlyWithoutATwin) {
  struct Case {
    const char* what;
    bool lowerOnDisk;     // "a.mp3", never stored
    const char* renamed;  // the stored "A.mp3" renamed to this on disk, or null
    const char* listed;
    bool stored;  // whether the entry gets the stored row
  } cases[] = {
      {"a new twin is read from the disk", true, nullptr, "a.mp3", false},
      {"the stored twin keeps its row", true, nullptr, "A.mp3", true},
      {"a change of case alone keeps the row", false, "a.MP3", "a.MP3", true},
  };
  for (const auto& c : cases) {
    // Each case gets a new environment, so no row or file of the case before can act as a twin.
    MediaDbTestEnv env;
    const std::string upper = env.File("mnt/disk", "D:", "Case/A.mp3", "upper, longer");
    Store(upper);
    if (c.lowerOnDisk) env.File("mnt/disk", "D:", "Case/a.mp3", "lower");
    // The rename goes straight to the disk, so the row still says A.mp3 while the listing finds
    // a.MP3.
    if (c.renamed)
      std::filesystem::rename(env.drives.Folder("mnt/disk/Case/A.mp3"), env.drives.Folder("mnt/disk/Case/") + c.renamed);
    const std::string folder = upper.substr(0, upper.rfind('\\'));
    CDBDirInfos infos{CTessoPath(folder.c_str())};
    bool seen = false;
    for (const WIN32_FIND_DATA& entry : Entries(folder)) {
      // The comparison respects case: with both twins on disk it picks exactly the one the case is
      // about.
      if (std::string(entry.cFileName) != c.listed) continue;
      seen = true;
      CFileInfo* record = infos.GetFileInfo(entry);
      ASSERT_NE(record, nullptr) << c.what;
      EXPECT_EQ(record->GetDatabaseFileId() > 0, c.stored) << c.what;
      if (!c.stored) {
        // The twin holds "lower", 5 bytes, and the stored file "upper, longer", 13 bytes. A size
        // of 13 would mean that the wrong row was handed out.
        EXPECT_EQ(record->GetFileSize(), 5u) << c.what << ": the twin's own size";
        record->AddRef();
        record->Release();
      }
    }
    // Without this check a case would pass untested if the listing never met its name.
    EXPECT_TRUE(seen) << c.what;
  }
}

TEST(CDBDirInfos, WithTheDatabaseClosedEveryFileStillHasARecord) {
  MediaDbTestEnv env;
  const std::string path = env.File("mnt/disk", "D:", "Closed/x.mp3");
  env.File("mnt/disk", "D:", "Closed/y.mp3");
  Store(path);
  CDatabaseHandler closed;
  // Installed after Store, which needs the open database, and before the cache is built.
  SetDatabaseHandler(&closed);
  const std::string folder = path.substr(0, path.rfind('\\'));
  {
    CDBDirInfos infos{CTessoPath(folder.c_str())};
    EXPECT_EQ(infos.GetCount(), 0u);
    int records = 0;
    for (const WIN32_FIND_DATA& entry : Entries(folder)) {
      CFileInfo* record = infos.GetFileInfo(entry);
      ASSERT_NE(record, nullptr);
      // Both files count, x.mp3 with a row and y.mp3 without, since with the handler closed
      // neither can be answered from a row.
      ++records;
      record->AddRef();
      record->Release();
    }
    EXPECT_EQ(records, 2);
  }
  SetDatabaseHandler(&env.handler);
}

}  // namespace
