/*
 * These tests check CDatabaseFilter and the cursor that walks its rows, against a database filled
 * through the record writer. Files are made on the D: drive, read into a Record and written as
 * rows; ExtensionFilter then builds a filter from an extension condition. The first test counts
 * rows of single and combined filters, the second steps a CDBHitCursor back and forth and tells
 * the rows apart by file name.
 */
#include "mediadb/filters/CDatabaseFilter.h"

#include <gtest/gtest.h>

#include <set>

#include "files/model/CFileInfo.h"
#include "mediadb/filters/CDBHitCursor.h"
#include "mediadb/handler/DbRef.h"
#include "rvdba/conditions/IRVDBCondition.h"
#include "rvdba/conditions/RVDBConditions.h"
#include "rvdba/read/IRVDBDataSet.h"
#include "tests/mediadb/support/MediaDbTestEnv.h"

namespace {

using mediadb::test::MediaDbTestEnv;
using mediadb::test::Record;

DbRef<CDatabaseFilter> ExtensionFilter(const char* extension, DWORD kind) {
  DbRef<rvdba::IRVDBCondition> condition;
  rvdba::RVDBCreateExtensionCondition(condition.Put(), extension);
  return DbRef<CDatabaseFilter>(new CDatabaseFilter(condition.get(), kind, extension));
}

// The name is copied into a string of its own, so it can still be compared after the cursor has
// moved on.
std::string IdOf(rvdba::IRVDBDataSet* row) {
  CString name;
  row->GetFilename(&name);
  return name.GetString();
}

TEST(DatabaseFilter, CombinedFiltersTakeAKindAndMergeExtensions) {
  MediaDbTestEnv env;
  // The jpg row matches neither filter, so a combined count of 3 would show that the condition was
  // lost.
  for (const char* name : {"a.mp3", "b.wav", "c.jpg"}) {
    Record record;
    env.ReadFromDisk(env.File("mnt/disk", "D:", name), record.get());
    ASSERT_TRUE(env.handler.WriteFileInfo(record.get(), nullptr, FALSE, FALSE, nullptr));
  }
  // The kinds differ on purpose of the check below: with 0 from the first filter, the combination
  // has to take the 5 of the second.
  DbRef<CDatabaseFilter> mp3 = ExtensionFilter("mp3", 0);
  DbRef<CDatabaseFilter> wav = ExtensionFilter("wav", 5);
  DbRef<CDatabaseFilter> both(CDatabaseFilter::CDatabaseFilterCombined(mp3.get(), wav.get(), 0));
  ASSERT_TRUE(both);
  EXPECT_EQ(both->GetKind(), 5u) << "the first filter reports no kind";
  int count = 0;
  ASSERT_TRUE(both->CountRows(&count));
  EXPECT_EQ(count, 2) << "extensions join with OR even under AND";
  ASSERT_TRUE(mp3->CountRows(&count));
  EXPECT_EQ(count, 1);
  // The temporary filter lives until the end of the full expression, so the pointer from get()
  // holds during the comparison.
  EXPECT_TRUE(mp3->IsSame(ExtensionFilter("MP3", 0).get()));
  EXPECT_FALSE(mp3->IsSame(wav.get()));
}

TEST(DatabaseFilter, TheHitCursorStepsForwardAndBackThroughTheRows) {
  MediaDbTestEnv env;
  for (const char* name : {"1.mp3", "2.mp3", "3.mp3"}) {
    Record record;
    env.ReadFromDisk(env.File("mnt/disk", "D:", name), record.get());
    ASSERT_TRUE(env.handler.WriteFileInfo(record.get(), nullptr, FALSE, FALSE, nullptr));
  }
  DbRef<CDatabaseFilter> filter = ExtensionFilter("mp3", 0);
  CDBHitCursor cursor;
  cursor.Start(filter.get());
  rvdba::IRVDBDataSet* row = nullptr;
  ASSERT_TRUE(cursor.Next(&row));
  const std::string first = IdOf(row);
  // The failed step must not move the position: the following Next gives the second row, neither
  // the first again nor the third.
  EXPECT_FALSE(cursor.Previous(&row)) << "nothing before the first row";
  ASSERT_TRUE(cursor.Next(&row));
  const std::string second = IdOf(row);
  ASSERT_TRUE(cursor.Next(&row));
  const std::string third = IdOf(row);
  EXPECT_FALSE(cursor.Next(&row)) << "after the last row";
  EXPECT_EQ(IdOf(row), third) << "a failed step hands out nothing new";
  ASSERT_TRUE(cursor.Previous(&row));
  EXPECT_EQ(IdOf(row), second);
  ASSERT_TRUE(cursor.Next(&row));
  EXPECT_EQ(IdOf(row), third) << "the position stayed on the last row";
  // The order of the rows isn't laid down, so the names are compared as a set, which also shows
  // that no row came twice.
  EXPECT_EQ((std::set<std::string>{first, second, third}), (std::set<std::string>{"1.mp3", "2.mp3", "3.mp3"}));
  // The test gives back the row it still holds before it resets the cursor; after that, Next has
  // nothing to hand out.
  row->Release();
  cursor.Reset();
  row = nullptr;
  EXPECT_FALSE(cursor.Next(&row));
}

}  // namespace
