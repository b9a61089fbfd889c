/*
 * Runs the day, artist, folder and folder-by-type views against a small set of files and compares
 * their rows with fixed values or with a plain GROUP BY on the tables. Rows are turned into
 * strings and sorted first, so the tests do not depend on the order in which a view returns them.
 * Two tests also watch a view and wait for the message that a change from another attachment
 * causes. Counting the objects whose names start with DYN_ shows what a view creates in the
 * database and that it is gone once the view is released.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/base/CString.h"
#include "rvdba/conditions/IRVDBCondition.h"
#include "rvdba/conditions/RVDBConditions.h"
#include "rvdba/dbview/CDayCalendarView.h"
#include "rvdba/dbview/CEnhancedGroupedView.h"
#include "rvdba/dbview/CFolderView.h"
#include "rvdba/dbview/CFolderViewGroupedByType.h"
#include "rvdba/frame/RVDBColumns.h"
#include "rvdba/frame/RVDBResult.h"
#include "rvdba/read/IRVDBDataSet.h"
#include "tests/rvdba/dbview/ViewTestEnv.h"
#include "tests/rvdba/support/Ref.h"

namespace rvdba {
namespace {

using test::ExecuteElsewhere;
using test::FakeDatabase;
using test::FakeDrives;
using test::MessageWindow;
using test::Ref;
using test::StatementTrace;
using test::WriteFile;

// Views are listed among the relations, so an executed but unwatched view counts as 1, and
// watching adds its triggers.
int64_t DynamicObjects() {
  return FakeDatabase::Scalar(
             "SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME STARTING WITH 'DYN_'") +
         FakeDatabase::Scalar("SELECT COUNT(*) FROM RDB$TRIGGERS WHERE RDB$TRIGGER_NAME STARTING WITH 'DYN_'");
}

std::string Day(IRVDBDataSet& row) {
  SYSTEMTIME time{};
  if (row.GetMediaCreationTime(&time) != RVDB_OK) return "none";
  char text[64];
  // The full time is printed, not just the date, so a time of day left in a day row would make the
  // comparison fail.
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d.%03d", time.wYear, time.wMonth, time.wDay,
                time.wHour, time.wMinute, time.wSecond, time.wMilliseconds);
  return text;
}

TEST(Views, TheDayViewHasOneRowPerDayAndOneForFilesWithoutATime) {
  FakeDrives drives;
  FakeDatabase database;
  // The first eight digits are the date: 20050704 comes back as 2005-07-04. The first two files
  // share that day at different times and must fall into one row.
  WriteFile(drives, "Photos", "a.jpg", nullptr, 200507041413050002);
  WriteFile(drives, "Photos", "b.jpg", nullptr, 200507042359591232);
  const int32_t january = WriteFile(drives, "Photos", "c.jpg", nullptr, 200601020800000001);
  const int32_t none = WriteFile(drives, "Photos", "d.jpg");
  // WriteFile without a time keeps whatever the write stored, so NULL is set explicitly to get the
  // row without a day.
  FakeDatabase::Execute("UPDATE T_Files SET C_MediaCreationTm=NULL WHERE C_FileID=" + std::to_string(none));
  // This file lies outside the watched folder; a 2008 row in the result would mean that the
  // condition was not applied.
  WriteFile(drives, "Other", "e.jpg", nullptr, 200801010000000002);
  Ref<IRVDBCondition> folder;
  ASSERT_EQ(RVDBCreateDirectoryCondition(&folder.p, "D:\\Photos"), RVDB_OK);
  MessageWindow window;
  {
    Ref<IRVDBRead> view;
    ASSERT_EQ(RVDBCreateDayCalendarView(folder.p, &view.p), RVDB_OK);
    ASSERT_EQ(view->Execute(-1), RVDB_OK);
    std::vector<std::string> days;
    // Each fetched row is owned by the caller. The loop step releases it after use and before the
    // next Fetch overwrites the pointer.
    for (IRVDBDataSet* row = nullptr; view->Fetch(&row) == RVDB_OK; row->Release()) days.push_back(Day(*row));
    std::sort(days.begin(), days.end());
    EXPECT_EQ(days, (std::vector<std::string>{"2005-07-04 00:00:00.000", "2006-01-02 00:00:00.000", "none"}));
    int count = 0;
    ASSERT_EQ(view->GetCount(&count), RVDB_OK);
    // The view's count is in rows, not files: four files in the folder make two days and one row
    // without a time.
    EXPECT_EQ(count, 3);

    // A file that moves to another day changes the calendar.
    ASSERT_EQ(view->WatchEvent(7, window.Handle(), 1361), RVDB_OK);
    EXPECT_EQ(DynamicObjects(), 4) << "the view and its three triggers";
    // The day goes from 2006-01-02 to 2006-01-03 while the row stays in the folder, so the event
    // expected is an update, 2.
    ExecuteElsewhere({"UPDATE T_Files SET C_MediaCreationTm=200601030800000002 WHERE C_FileID=" +
                      std::to_string(january)});
    EXPECT_TRUE(window.WaitFor(1361, 2));
  }
  EXPECT_EQ(FakeDatabase::Isql("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME STARTING WITH 'DYN_';\n"
                               "SELECT COUNT(*) FROM RDB$TRIGGERS WHERE RDB$TRIGGER_NAME STARTING WITH 'DYN_';"),
            (std::vector<std::string>{"0", "0"}))
      << "view and triggers go with the object";
}

TEST(Views, ViewsWhoseNumbersCollideAreBothCreated) {
  FakeDrives drives;
  FakeDatabase database;
  WriteFile(drives, "Photos", "a.jpg", nullptr, 200507041413050002);
  {
    // The same seed gives both views the same start number.
    std::srand(4711);
    Ref<IRVDBRead> first;
    ASSERT_EQ(RVDBCreateDayCalendarView(nullptr, &first.p), RVDB_OK);
    ASSERT_EQ(first->Execute(-1), RVDB_OK);
    // Seeding again directly before the second view repeats the sequence the first one drew from;
    // a rand() call slipped in between would undo the collision.
    std::srand(4711);
    Ref<IRVDBRead> second;
    ASSERT_EQ(RVDBCreateDayCalendarView(nullptr, &second.p), RVDB_OK);
    {
      // The trace covers just the second Execute, so the text found below cannot stem from the
      // first view.
      StatementTrace trace;
      ASSERT_EQ(second->Execute(-1), RVDB_OK);
      // Without this check the test could pass with two different numbers and never reach the
      // retry.
      EXPECT_NE(trace.Text().find("CDBAccessMap::HandleException"), std::string::npos) << "no collision happened";
    }
    EXPECT_EQ(DynamicObjects(), 2);
    IRVDBDataSet* row = nullptr;
    // Fetching shows that the second view works under its new name, not merely that it exists.
    ASSERT_EQ(second->Fetch(&row), RVDB_OK);
    EXPECT_EQ(Day(*row), "2005-07-04 00:00:00.000");
    row->Release();
  }
  EXPECT_EQ(DynamicObjects(), 0);
}

uint64_t Ticks(const FILETIME& time) {
  // The high half is widened before the shift, since shifting a 32-bit value by 32 is undefined.
  return (static_cast<uint64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
}

TEST(Views, GroupedByArtistMatchesAGroupByOfTheFiles) {
  FakeDrives drives;
  FakeDatabase database;
  // This makes three groups: Abba with files 0, 1 and 4, Bach with file 2, and file 3 without an
  // artist.
  const char* artists[] = {"Abba", "Abba", "Bach", nullptr, "Abba"};
  for (int i = 0; i < 5; ++i) {
    const int32_t id = WriteFile(drives, "Music", "t" + std::to_string(i) + ".mp3", artists[i]);
    // Write times are 1000, 1002, 1004, 1001 and 1003, while creation times fall from 9000 in
    // steps of 13. The two maxima of Abba therefore come from different files, 1003 from file 4
    // and 9000 from file 0, and its sizes add up to 100+101+104=305. A view that took both times
    // from one file would be noticed.
    FakeDatabase::Execute("UPDATE T_Files SET C_LastWriteTime=" + std::to_string(1000 + i * 7 % 5) +
                          ",C_CreationTime=" + std::to_string(9000 - i * 13) + ",C_Filesize=" +
                          std::to_string(100 + i) + " WHERE C_FileID=" + std::to_string(id));
  }
  Ref<IRVDBRead> view;
  ASSERT_EQ(RVDBCreateEnhancedGroupedView(nullptr, &view.p), RVDB_OK);
  ASSERT_EQ(view->AddColumnOfInterest(RVDBF_C_Artist | RVDBF_C_Count | RVDBF_C_LastWriteTime |
                                          RVDBF_C_CreationTime | RVDBF_C_Filesize,
                                      1),
            RVDB_OK);
  ASSERT_EQ(view->Execute(-1), RVDB_OK);
  std::vector<std::string> rows;
  for (IRVDBDataSet* row = nullptr; view->Fetch(&row) == RVDB_OK; row->Release()) {
    CString artist;
    int count = 0;
    int64_t size = 0;
    FILETIME created{}, written{};
    // A missing artist may show as a failed call or an empty name; both become "-", which the
    // COALESCE in the comparison query also yields.
    if (row->GetArtist(&artist) != RVDB_OK || artist.str().empty()) artist = CString("-");
    EXPECT_EQ(row->GetCount(&count), RVDB_OK);
    EXPECT_EQ(row->GetFilesize(&size), RVDB_OK);
    EXPECT_EQ(row->GetCreationTime(&created), RVDB_OK);
    EXPECT_EQ(row->GetLastWriteTime(&written), RVDB_OK);
    // The row's creation time is the newest last write, and the other way round.
    rows.push_back(artist.str() + "|" + std::to_string(count) + "|" + std::to_string(Ticks(created)) + "|" +
                   std::to_string(Ticks(written)) + "|" + std::to_string(size));
  }
  // Isql returns the cells as one flat list, five to a row here. The LEFT JOIN keeps the file
  // without an artist, which an inner join would drop.
  const std::vector<std::string> values = FakeDatabase::Isql(
      "SELECT COALESCE(C_Artist,'-'),COUNT(*),MAX(C_LASTWRITETIME),MAX(C_CREATIONTIME),SUM(C_Filesize) FROM T_Files "
      "LEFT JOIN T_Artist ON T_Artist.C_ArtistID=C_RefArtistID GROUP BY C_RefArtistID,C_Artist;");
  std::vector<std::string> expected;
  for (size_t i = 0; i + 5 <= values.size(); i += 5)
    expected.push_back(values[i] + "|" + values[i + 1] + "|" + values[i + 2] + "|" + values[i + 3] + "|" +
                       values[i + 4]);
  std::sort(rows.begin(), rows.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(rows, expected);
  EXPECT_EQ(rows.size(), 3u);
}

// Three files in two folders, with sizes; .jpg files are of media type 1,
// .png files of type 2.
void WriteFolders(FakeDrives& drives) {
  const struct {
    const char* folder;
    const char* name;
    int size;
  } files[] = {{"Photos", "a.jpg", 10}, {"Photos", "b.png", 20}, {"Other", "c.jpg", 40}};
  for (const auto& f : files) {
    const int32_t id = WriteFile(drives, f.folder, f.name);
    FakeDatabase::Execute("UPDATE T_Files SET C_Filesize=" + std::to_string(f.size) + " WHERE C_FileID=" +
                          std::to_string(id));
  }
  // The types are set by hand so that the tests do not rely on what the write stored for an
  // extension; UPPER makes the match independent of case.
  FakeDatabase::Execute("UPDATE T_Extension SET C_MediatypeFlags=IIF(UPPER(C_Extension) LIKE '%PNG%',2,1)");
}

TEST(Views, TheFolderViewCountsEachFolderAndHearsOfFolderChanges) {
  FakeDrives drives;
  FakeDatabase database;
  WriteFolders(drives);
  MessageWindow window;
  {
    Ref<IRVDBRead> view;
    ASSERT_EQ(RVDBCreateFolderView(nullptr, &view.p), RVDB_OK);
    ASSERT_EQ(view->AddColumnOfInterest(RVDBF_C_RefDirectoryID | RVDBF_C_Count | RVDBF_C_Filesize, 0), RVDB_OK);
    ASSERT_EQ(view->Execute(-1), RVDB_OK);
    std::vector<std::string> rows;
    for (IRVDBDataSet* row = nullptr; view->Fetch(&row) == RVDB_OK; row->Release()) {
      int id = 0, count = 0;
      int64_t size = 0;
      EXPECT_EQ(row->GetDirectoryID(&id), RVDB_OK);
      EXPECT_EQ(row->GetCount(&count), RVDB_OK);
      EXPECT_EQ(row->GetFilesize(&size), RVDB_OK);
      rows.push_back(std::to_string(id) + "|" + std::to_string(count) + "|" + std::to_string(size));
    }
    // Folder ids are handed out by the database, so the expected rows are queried instead of
    // written down: one folder with 2 files and size 30, the other with 1 file and size 40.
    const std::vector<std::string> values =
        FakeDatabase::Isql("SELECT C_RefDirectoryID,COUNT(*),SUM(C_Filesize) FROM T_Files GROUP BY C_RefDirectoryID;");
    std::vector<std::string> expected;
    for (size_t i = 0; i + 3 <= values.size(); i += 3)
      expected.push_back(values[i] + "|" + values[i + 1] + "|" + values[i + 2]);
    std::sort(rows.begin(), rows.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(rows, expected);
    EXPECT_EQ(rows.size(), 2u);

    ASSERT_EQ(view->WatchEvent(7, window.Handle(), 1361), RVDB_OK);
    EXPECT_EQ(view->WatchEvent(7, window.Handle(), 1361), RVDB_OK) << "watching again only retargets";
    EXPECT_EQ(DynamicObjects(), 5) << "the view, three triggers on the files and one on the folders";
    // Adding 0 keeps a folder's flags, or turns NULL into 0. No row of T_Files is touched, so the
    // message awaited next has to come from the trigger on the folders.
    ExecuteElsewhere({"UPDATE T_Directory SET C_DirectoryFlags=COALESCE(C_DirectoryFlags,0)+0"});
    EXPECT_TRUE(window.WaitFor(1361, 2));
  }
  EXPECT_EQ(DynamicObjects(), 0);
}

TEST(Views, FoldersGroupedByTypeHaveOneRowPerFolderAndMediaType) {
  FakeDrives drives;
  FakeDatabase database;
  WriteFolders(drives);
  Ref<IRVDBCondition> folder;
  ASSERT_EQ(RVDBCreateDirectoryCondition(&folder.p, "D:\\Photos"), RVDB_OK);
  Ref<IRVDBRead> read;
  ASSERT_EQ(RVDBCreateFolderViewGroupedByType(folder.p, &read.p), RVDB_OK);
  // The directory and its creation time are not read back; asking for them shows that the
  // statement accepts them beside the totals.
  ASSERT_EQ(read->AddColumnOfInterest(RVDBF_C_Count | RVDBF_C_Filesize | RVDBF_C_Directory | RVDBF_C_FolderCreationTm,
                                      0),
            RVDB_OK);
  ASSERT_EQ(read->Execute(-1), RVDB_OK);
  std::vector<std::string> rows;
  for (IRVDBDataSet* row = nullptr; read->Fetch(&row) == RVDB_OK; row->Release()) {
    int type = 0, count = 0;
    int64_t size = 0;
    EXPECT_EQ(row->GetMediatypeFlags(&type), RVDB_OK);
    EXPECT_EQ(row->GetCount(&count), RVDB_OK);
    EXPECT_EQ(row->GetFilesize(&size), RVDB_OK);
    rows.push_back(std::to_string(type) + "|" + std::to_string(count) + "|" + std::to_string(size));
  }
  std::sort(rows.begin(), rows.end());
  // The fields are type, count and size. Photos splits into a.jpg as 1|1|10 and b.png as 2|1|20,
  // and the 40 of c.jpg is kept out by the folder condition.
  EXPECT_EQ(rows, (std::vector<std::string>{"1|1|10", "2|1|20"}));

  // A column without a folder-level form fails the statement.
  Ref<IRVDBRead> titled;
  ASSERT_EQ(RVDBCreateFolderViewGroupedByType(folder.p, &titled.p), RVDB_OK);
  // The column is accepted here, and the failure shows up when Execute runs the statement.
  ASSERT_EQ(titled->AddColumnOfInterest(RVDBF_C_Title, 0), RVDB_OK);
  EXPECT_EQ(titled->Execute(-1), RVDB_E_FAIL);
}

}  // namespace
}  // namespace rvdba
