/*
 * Checks the lookup of the time at which a folder's files were last written to the database.
 * CDBDirWriteTimes loads the stamps of one folder when it is built, and GetLastDBWriteTime then
 * answers for a file record. The tests compare its answers with what the server itself prints for
 * the same rows, so an error in converting the time would show.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "files/manager/CTavikQZ.h"
#include "files/manager/IDatabaseHandler.h"
#include "files/model/CFileInfo.h"
#include "mediadb/listing/CDBDirWriteTimes.h"
#include "tests/mediadb/support/MediaDbTestEnv.h"

namespace {

using mediadb::test::MediaDbTestEnv;
using mediadb::test::Record;

std::string ParentFolder(const std::string& path) { return path.substr(0, path.rfind('\\')); }

void StoreTimedFile(const std::string& path) {
  Record record;
  ASSERT_EQ(GetTavikQZ()->GetFileInfo(path.c_str(), record.get(), FALSE, nullptr, FALSE, TRUE), 1);
}

// The row's stamp as the server prints it, to the second.
std::string StoredStamp(const std::string& name) {
  const auto words = rvdba::test::FakeDatabase::Isql(
      "SELECT CAST(C_LastDBWriteTime AS VARCHAR(24)) FROM T_Files WHERE C_RefFilenameID IN "
      "(SELECT C_FilenameID FROM T_Filename WHERE C_Filename = '" + name + "');");
  // The output comes split at blanks, so one row gives two words, date and time. Joined again and
  // cut to 19 characters they read like 2001-02-03 04:05:06, without the fraction. No row gives no
  // words and two rows give four, and both end in the text that matches no time.
  return words.size() == 2 ? (words[0] + " " + words[1]).substr(0, 19) : "no single stamp";
}

std::string Text(const SYSTEMTIME& time) {
  char text[64];
  std::snprintf(text, sizeof text, "%04u-%02u-%02u %02u:%02u:%02u", time.wYear, time.wMonth, time.wDay, time.wHour,
                time.wMinute, time.wSecond);
  return text;
}

TEST(CDBDirWriteTimes, AnswersTheStoredStampOfEachListedFile) {
  MediaDbTestEnv env;
  const std::string first = env.File("mnt/disk", "D:", "Times/w1.mp3");
  const std::string second = env.File("mnt/disk", "D:", "Times/W2.mp3");
  const std::string unstored = env.File("mnt/disk", "D:", "Times/w3.mp3");
  env.File("mnt/disk", "D:", "Times/Other/w4.mp3");
  StoreTimedFile(first);
  StoreTimedFile(second);
  // The path is put together by hand from the folder of the first file. Its row lies one level
  // down and must not be counted below.
  StoreTimedFile(ParentFolder(first) + "\\Other\\w4.mp3");

  const CDBDirWriteTimes times(ParentFolder(first).c_str());
  EXPECT_EQ(times.GetCount(), 2u) << "only the folder's own rows";
  struct Case {
    std::string path;
    bool stored;
  };
  for (const Case& c : {Case{first, true}, Case{second, true}, Case{unstored, false}}) {
    Record listed;
    // The record is read from the disk, so the lookup has to find the stamp by the file and not by
    // a row already attached to the record.
    env.ReadFromDisk(c.path, listed.get());
    SYSTEMTIME time{};
    ASSERT_EQ(times.GetLastDBWriteTime(listed.get(), &time), c.stored) << c.path;
    if (!c.stored) continue;
    const std::string name = c.path.substr(c.path.rfind('\\') + 1);
    EXPECT_EQ(Text(time), StoredStamp(name)) << name;
    EXPECT_EQ(time.wMilliseconds, 0);
    // The week day comes back as 0 whatever the date, so it must not be read as Sunday.
    EXPECT_EQ(time.wDayOfWeek, 0);
  }
  SYSTEMTIME time{};
  EXPECT_FALSE(times.GetLastDBWriteTime(nullptr, &time)) << "an item without a record";
}

TEST(CDBDirWriteTimes, IsEmptyWithTheDatabaseClosed) {
  MediaDbTestEnv env;
  const std::string path = env.File("mnt/disk", "D:", "Shut/a.mp3");
  StoreTimedFile(path);
  CDatabaseHandler closed;
  SetDatabaseHandler(&closed);
  const CDBDirWriteTimes times(ParentFolder(path).c_str());
  // The handler is back before the count is read, which shows that the rows are loaded at
  // construction and not on demand.
  SetDatabaseHandler(&env.handler);
  EXPECT_EQ(times.GetCount(), 0u);
}

}  // namespace
