/*
 * Checks that rows come back as written, through three ways of reading: a read object with chosen
 * columns, a lookup by file id, and a visit by path. WriteAlbum and WriteTrip enter files through
 * a write object and commit them before the reads. A read object takes its columns first, then
 * Execute, then Fetch, and a fetched row is released by its holder. StatementTrace records the
 * statements sent, so the tests can also check how many queries a value cost and whether lookups
 * share one text.
 */
#include "rvdba/read/IRVDBRead.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <set>

#include "platform/base/CString.h"
#include "rvdba/conditions/IRVDBCondition.h"
#include "rvdba/conditions/RVDBConditions.h"
#include "rvdba/frame/RVDBColumns.h"
#include "rvdba/frame/RVDBResult.h"
#include "rvdba/read/IRVDBDataSet.h"
#include "rvdba/write/IRVDBWrite.h"
#include "tests/rvdba/mapping/MappingTestEnv.h"
#include "tests/rvdba/support/Ref.h"

namespace rvdba {
namespace {

using test::FakeDatabase;
using test::FakeDrives;
using test::StatementTrace;

using test::Ref;

// The search goes on one character after each hit, so overlapping hits count too: aa occurs twice
// in aaa.
size_t Occurrences(const std::string& text, const std::string& part) {
  size_t count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

// Two files on the fake disk D:, written and committed; returns their ids.
std::vector<int> WriteAlbum(FakeDrives& drives) {
  std::vector<int> ids;
  Ref<IRVDBWrite> write;
  // EXPECT and not ASSERT: a failing ASSERT returns without a value, which does not compile in a
  // function that returns the ids.
  EXPECT_EQ(RVDBCreateWrite(&write.p), RVDB_OK);
  // Year, month, day of week, day, then the time: Thursday 14 July 2005, 13:05:09.250.
  SYSTEMTIME july{2005, 7, 4, 14, 13, 5, 9, 250};
  for (const char* name : {"a.jpg", "b.jpg"}) {
    std::filesystem::create_directories(drives.Folder("mnt/disk/Photos"));
    std::ofstream(drives.Folder(std::string("mnt/disk/Photos/") + name)) << "x";
    write->SetPath((std::string("D:\\Photos\\") + name).c_str());
    write->SetTitle(name);
    write->SetMediaCreationTime(&july);
    EXPECT_EQ(write->Execute(), RVDB_OK);
    int id = 0;
    write->GetFileID(&id);
    ids.push_back(id);
  }
  EXPECT_EQ(write->Commit(), RVDB_OK);
  return ids;
}

TEST(ReadStatement, RowsOfAFolderReadBackWithTheirColumns) {
  FakeDrives drives;
  FakeDatabase database;
  const std::vector<int> ids = WriteAlbum(drives);
  Ref<IRVDBCondition> folder;
  ASSERT_EQ(RVDBCreateDirectoryCondition(&folder.p, "D:\\Photos"), RVDB_OK);
  Ref<IRVDBRead> read;
  ASSERT_EQ(RVDBCreateRead(folder.p, &read.p), RVDB_OK);
  IRVDBDataSet* row = nullptr;
  EXPECT_EQ(read->Fetch(&row), RVDB_E_FAIL) << "before Execute";
  EXPECT_EQ(read->AddColumnOfInterest(CRVDBCol(8), 0), RVDB_E_FAIL);
  ASSERT_EQ(read->AddColumnOfInterest(RVDBF_C_FileID | RVDBF_C_Title | RVDBF_Path | RVDBF_C_MediaCreationTm, 0),
            RVDB_OK);
  ASSERT_EQ(read->Execute(-1), RVDB_OK);
  std::vector<std::string> paths;
  while (read->Fetch(&row) == RVDB_OK) {
    CString path, title;
    EXPECT_EQ(row->GetPath(&path), RVDB_OK);
    EXPECT_EQ(row->GetTitle(&title), RVDB_OK);
    paths.push_back(path.str() + "|" + title.str());
    SYSTEMTIME time{};
    ASSERT_EQ(row->GetMediaCreationTime(&time), RVDB_OK);
    // The day of week comes last in this list, unlike in SYSTEMTIME, where it stands third.
    EXPECT_EQ((std::vector<int>{time.wYear, time.wMonth, time.wDay, time.wHour, time.wMinute, time.wSecond,
                                time.wMilliseconds, time.wDayOfWeek}),
              (std::vector<int>{2005, 7, 14, 13, 5, 9, 250, 4}));
    CString share;
    EXPECT_EQ(row->GetShare(&share), RVDB_E_NOT_NETWORK);
    row->Release();
  }
  // A marker address that is compared but not followed, so that a failed Fetch can be seen to
  // leave the pointer alone.
  IRVDBDataSet* untouched = reinterpret_cast<IRVDBDataSet*>(0x1);
  EXPECT_EQ(read->Fetch(&untouched), RVDB_E_FAIL);
  EXPECT_EQ(untouched, reinterpret_cast<IRVDBDataSet*>(0x1));
  // No order was asked for, so the rows are sorted before comparing.
  std::sort(paths.begin(), paths.end());
  EXPECT_EQ(paths, (std::vector<std::string>{"D:\\Photos\\a.jpg|a.jpg", "D:\\Photos\\b.jpg|b.jpg"}));
  // The time is stored as decimal digits: 2005 07 14 13 05 09 250, then 4 for Thursday.
  EXPECT_EQ(FakeDatabase::Scalar("SELECT C_MediaCreationTm FROM T_Files WHERE C_FileID=" + std::to_string(ids[0])),
            200507141305092504LL);

  // The time read back writes back unchanged.
  IRVDBDataSet* first = nullptr;
  const CRVDBCol time = RVDBF_C_FileID | RVDBF_C_MediaCreationTm;
  ASSERT_EQ(RVDBReadFileByID(&first, ids[0], &time), RVDB_OK);
  SYSTEMTIME read_back{};
  ASSERT_EQ(first->GetMediaCreationTime(&read_back), RVDB_OK);
  first->Release();
  Ref<IRVDBWrite> write;
  ASSERT_EQ(RVDBCreateWrite(&write.p), RVDB_OK);
  // The id makes the write change the existing row, and the time is the one value set on it.
  write->SetFileID(ids[0]);
  ASSERT_EQ(write->SetMediaCreationTime(&read_back), RVDB_OK);
  ASSERT_EQ(write->Execute(), RVDB_OK);
  ASSERT_EQ(write->Commit(), RVDB_OK);
  EXPECT_EQ(FakeDatabase::Scalar("SELECT C_MediaCreationTm FROM T_Files WHERE C_FileID=" + std::to_string(ids[0])),
            200507141305092504LL);
  IRVDBDataSet* none = nullptr;
  EXPECT_EQ(RVDBReadFileByID(&none, 999999, &time), RVDB_E_FAIL);
  EXPECT_EQ(none, nullptr);
}

// The files of a folder written with quotes in their names; returns their
// drive paths.
std::vector<std::string> WriteTrip(FakeDrives& drives, int from, int to) {
  std::vector<std::string> paths;
  Ref<IRVDBWrite> write;
  EXPECT_EQ(RVDBCreateWrite(&write.p), RVDB_OK);
  std::filesystem::create_directories(drives.Folder("mnt/disk/Trip"));
  // The upper bound is excluded: 0 to 4 writes the numbers 0 to 3, and 4 to 5 writes number 4
  // alone.
  for (int i = from; i < to; ++i) {
    const std::string name = "O'Brien " + std::to_string(i) + ".jpg";
    std::ofstream(drives.Folder("mnt/disk/Trip/" + name)) << "x";
    paths.push_back("D:\\Trip\\" + name);
    write->SetPath(paths.back().c_str());
    write->SetTitle(("it's number " + std::to_string(i)).c_str());
    EXPECT_EQ(write->Execute(), RVDB_OK);
  }
  EXPECT_EQ(write->Commit(), RVDB_OK);
  return paths;
}

std::string TitleOf(IRVDBDataSet* row) {
  CString title;
  return row->GetTitle(&title) == RVDB_OK ? title.str() : "(none)";
}

// Looks up four files and expects one statement text, with the name passed as a parameter. The
// names share the word Brien, so a name written into the text would show up in the trace.
TEST(ReadStatement, LookupsOfAFolderRunOneTextWithTheirValuesApart) {
  FakeDrives drives;
  FakeDatabase database;
  const std::vector<std::string> paths = WriteTrip(drives, 0, 4);
  const CRVDBCol columns = RVDBF_C_FileID | RVDBF_C_Title;
  StatementTrace trace;
  IRVDBDataSet* kept = nullptr;
  for (size_t i = 0; i < paths.size(); ++i) {
    std::string title;
    ASSERT_EQ(RVDBVisitFileRow(paths[i].c_str(), columns,
                               [&](IRVDBDataSet* row) {
                                 title = TitleOf(row);
                                 // Keeping the row past its visit needs a reference of its own,
                                 // which is released below.
                                 if (i == 0) (kept = row)->AddRef();
                               }),
              RVDB_OK);
    EXPECT_EQ(title, "it's number " + std::to_string(i));
  }
  // A row kept past its visit no longer reads from the statement the later
  // files ran on: it answers for its own file.
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(TitleOf(kept), "it's number 0");
  kept->Release();

  std::set<std::string> texts;
  std::istringstream lines(trace.Text());
  for (std::string line; std::getline(lines, line);) {
    if (line.find("T_Filename") == std::string::npos) continue;
    // The trace puts the values after this mark; cutting there leaves the bare text, and the set
    // then merges equal ones.
    const std::string text = line.substr(0, line.find("  -- "));
    EXPECT_EQ(text.find("Brien"), std::string::npos) << "a name inside a text: " << line;
    texts.insert(text);
  }
  ASSERT_EQ(texts.size(), 1u) << trace.Text();
  EXPECT_NE(texts.begin()->find("C_Filename=?"), std::string::npos) << *texts.begin();

  // The statement kept prepared sees what was committed after it was made,
  // and a file the catalogue does not hold is no row.
  const std::vector<std::string> later = WriteTrip(drives, 4, 5);
  std::string title;
  EXPECT_EQ(RVDBVisitFileRow(later[0].c_str(), columns, [&](IRVDBDataSet* row) { title = TitleOf(row); }), RVDB_OK);
  EXPECT_EQ(title, "it's number 4");
  // The flag starts false, so it shows that the function is not called when there is no row.
  bool visited = false;
  EXPECT_EQ(RVDBVisitFileRow("D:\\Trip\\missing.jpg", columns, [&](IRVDBDataSet*) { visited = true; }),
            RVDB_E_FAIL);
  EXPECT_FALSE(visited);
}

// A selected column is read from the row. Another one, such as the volume name, costs a query of
// its own and a warning, and it is looked up by file id, so the id has to be among the selected
// columns.
TEST(ReadStatement, UnselectedColumnsCostOneQueryEach) {
  FakeDrives drives;
  FakeDatabase database;
  WriteAlbum(drives);
  Ref<IRVDBRead> read;
  ASSERT_EQ(RVDBCreateRead(nullptr, &read.p), RVDB_OK);
  ASSERT_EQ(read->AddColumnOfInterest(RVDBF_C_FileID | RVDBF_C_Title, 0), RVDB_OK);
  ASSERT_EQ(read->Execute(-1), RVDB_OK);
  IRVDBDataSet* row = nullptr;
  ASSERT_EQ(read->Fetch(&row), RVDB_OK);
  {
    // Opened after Execute and Fetch, so that the trace holds just the statements of the getters.
    StatementTrace trace;
    CString title, volume;
    EXPECT_EQ(row->GetTitle(&title), RVDB_OK);
    EXPECT_EQ(Occurrences(trace.Text(), "CDataSet::GetValue SELECT"), 0u) << "a selected column is read from the row";
    EXPECT_EQ(row->GetVolumeName(&volume), RVDB_OK) << "a volume column on demand";
    EXPECT_EQ(volume, CString("disk"));
    EXPECT_EQ(Occurrences(trace.Text(), "CDataSet::GetValue SELECT"), 1u) << trace.Text();
    EXPECT_EQ(Occurrences(trace.Text(), "WARNING reduced performance"), 1u);
  }
  // Detached by the next fetch, the row still answers by its file id.
  IRVDBDataSet* next = nullptr;
  ASSERT_EQ(read->Fetch(&next), RVDB_OK);
  CString title;
  EXPECT_EQ(row->GetTitle(&title), RVDB_OK);
  EXPECT_FALSE(title.IsEmpty());
  row->Release();
  next->Release();

  Ref<IRVDBRead> noId;
  ASSERT_EQ(RVDBCreateRead(nullptr, &noId.p), RVDB_OK);
  // Without the file id there is nothing to look the other columns up by, so their getters return
  // the argument error.
  noId->AddColumnOfInterest(RVDBF_C_Title, 0);
  ASSERT_EQ(noId->Execute(-1), RVDB_OK);
  ASSERT_EQ(noId->Fetch(&row), RVDB_OK);
  CString artist;
  EXPECT_EQ(row->GetArtist(&artist), RVDB_E_INVALIDARG);
  float tempo = 0;
  EXPECT_EQ(row->GetTempo(&tempo), RVDB_E_INVALIDARG);
  row->Release();
}

// GetCount counts rows, or groups once a column is distinct: the two files share one folder and
// volume, so 2 becomes 1. It works without any column, whereas Execute then fails.
TEST(ReadStatement, CountsStatisticsAndStatements) {
  FakeDrives drives;
  FakeDatabase database;
  WriteAlbum(drives);
  Ref<IRVDBRead> empty;
  ASSERT_EQ(RVDBCreateRead(nullptr, &empty.p), RVDB_OK);
  EXPECT_NE(empty->Execute(-1), RVDB_OK) << "an empty select list";

  Ref<IRVDBRead> read;
  ASSERT_EQ(RVDBCreateRead(nullptr, &read.p), RVDB_OK);
  int count = 0;
  ASSERT_EQ(read->GetCount(&count), RVDB_OK);
  EXPECT_EQ(count, 2);
  {
    StatementTrace trace;
    ASSERT_EQ(read->AddColumnOfInterest(RVDBF_C_VolumeName, 1), RVDB_OK);
    ASSERT_EQ(read->GetCount(&count), RVDB_OK);
    EXPECT_EQ(count, 1) << "the groups of the distinct columns";
    ASSERT_EQ(read->Execute(5), RVDB_OK);
    // The folder column joins the select list though only the volume name was asked for.
    EXPECT_EQ(Occurrences(trace.Text(), "SELECT  DISTINCT C_Directory,C_VolumeName FROM  T_Files "), 1u)
        << trace.Text();
  }
  Ref<IRVDBRead> sizes;
  ASSERT_EQ(RVDBCreateRead(nullptr, &sizes.p), RVDB_OK);
  sizes->AddColumnOfInterest(RVDBF_C_UsageCounter, 0);
  IRVDBDataSet* sum = nullptr;
  ASSERT_EQ(sizes->ExecuteAndFetch(&sum, 1), RVDB_OK);
  // Starts at -1 so that the expected 0 must come from the row.
  int total = -1;
  EXPECT_EQ(sum->GetUsageCounter(&total), RVDB_OK);
  EXPECT_EQ(total, 0);
  sum->Release();
}

}  // namespace
}  // namespace rvdba
