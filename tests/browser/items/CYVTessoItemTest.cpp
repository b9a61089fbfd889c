/*
 * Checks the list row that stands on a CFileInfo record: its column texts, sort keys, icons,
 * playlist answer, memory charge and reference count. Most tests build a record with TessoRecord,
 * hand it to a new item, take one reference and read the answers, often through Column or Key. The
 * items live on the heap and end with Release, so a test that leaves out a Release keeps the item
 * and its memory charge alive for the tests after it. Tables of cases carry the input in the
 * failure message.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "browser/items/CYVTessoItem.h"
#include "browser/items/ColumnKinds.h"
#include "browser/items/IItemThumbnail.h"
#include "files/model/CFileInfo.h"

namespace {

// An item whose deletions are counted by the test.
class CountedItem : public CYVTessoItem {
 public:
  CountedItem(CFileInfo* record, int* deleted) : CYVTessoItem(record), m_deleted(deleted) {}

 protected:
  // Protected, so a test can end the item only by giving back its references. Each run adds one to
  // the test's counter, which makes the number of destructions visible from outside.
  ~CountedItem() override { ++*m_deleted; }

 private:
  // Points to a local of the test, so every thread that may release the item has to be joined
  // before that local goes out of scope.
  int* m_deleted;
};

// The buffer is not cleared first and the answer of GetColumnText is ignored, so the result is
// just what the item wrote, the empty text included.
std::string Column(CYVTessoItem& item, int kind) {
  char buffer[260];
  item.GetColumnText(kind, buffer, sizeof(buffer));
  return buffer;
}

// Hands back the key and, when asked, the item's yes or no, as an empty key alone does not tell
// whether the item had a value.
std::string Key(CYVTessoItem& item, int kind, BOOL* answer = nullptr) {
  char buffer[260];
  const BOOL a = item.GetSortKey(kind, buffer, sizeof(buffer));
  if (answer) *answer = a;
  return buffer;
}

// No test makes a file at the path it passes here. The record is marked up to date before an item
// sees it, and the tests then set the values they need by hand.
CFileInfo* TessoRecord(const char* path, DWORD type) {
  auto* record = new CFileInfo();
  record->SetPath(path);
  record->SetType(type);
  record->MarkUpToDate(TRUE);
  return record;
}

TEST(CYVTessoItemTest, AnItemOnNoRecordIsEmpty) {
  auto* item = new CYVTessoItem(nullptr);
  item->AddRef();
  EXPECT_EQ(std::string(item->GetText()), "");
  for (int kind = 0; kind < ColumnKind::Count; ++kind) {
    EXPECT_EQ(Column(*item, kind), "") << kind;
    // Starts at the opposite of the expected answer.
    BOOL answer = 1;
    Key(*item, kind, &answer);
    EXPECT_EQ(answer, 0) << kind;
  }
  EXPECT_EQ(item->GetFileSize(), 0u);
  EXPECT_EQ(item->GetTypeIconId(TRUE), CYVTessoItem::kUnknownIcon);
  EXPECT_EQ(item->GetTypeIconId(FALSE), CYVTessoItem::kUnknownIcon);
  EXPECT_EQ(item->GetInfoRecord(TRUE), nullptr);
  item->Release();
}

// Up to 100 KB the text counts whole KB, and above that it changes to MB with one decimal: 103424
// is 101 KB, or 0.0986 MB, and shows as 0.1 MB. From 1000 MB on the decimal goes. One byte less is
// still below that limit and rounds up to 1000.0 MB, while 5000000000 bytes are 4768.37 MB and
// show as 4768 MB.
TEST(CYVTessoItemTest, ByteSizeTexts) {
  struct Row {
    ULONGLONG size;
    const char* text;
  } rows[] = {
      {1023, "1023 Byte(s)"},     {1024, "1 KB"},          {102400, "100 KB"},
      {103424, "0.1 MB"},         {1048576000, "1000 MB"}, {1048575999, "1000.0 MB"},
      {5000000000ULL, "4768 MB"}, {0, "0 Byte(s)"},
  };
  for (const Row& r : rows) {
    CString text;
    FormatFileSize(r.size, text);
    EXPECT_EQ(std::string(text.GetString()), r.text) << r.size;
  }
}

// Seconds are cut, not rounded, so 59999 ms stays at 00:59. The hours appear from 3600000 ms on,
// which is why 61000 ms reads 01:01 and 3661000 ms reads 01:01:01.
TEST(CYVTessoItemTest, LengthsShowMinutesOrHours) {
  struct Row {
    INT64 ms;
    const char* text;
  } rows[] = {{59999, "00:59"}, {3600000, "01:00:00"}, {61000, "01:01"}, {3661000, "01:01:01"}};
  for (const Row& r : rows) {
    CFileInfo* record = TessoRecord("C:\\m\\a.mp3", 2);
    // The record counts in steps of 100 ns, ten thousand to the millisecond: 61000 ms are stored
    // as 610000000.
    record->SetLen(r.ms * 10000);
    auto* item = new CYVTessoItem(record);
    item->AddRef();
    EXPECT_EQ(Column(*item, 2), r.text) << r.ms;
    // The raw value of the database lists formats the same.
    char text[32];
    // The buffer is input and output at once: it goes in as the digits "61000" and comes back as
    // "01:01".
    std::snprintf(text, sizeof(text), "%lld", static_cast<long long>(r.ms));
    item->FormatColumnValue(2, text, sizeof(text));
    EXPECT_EQ(std::string(text), r.text) << r.ms;
    item->Release();
  }
}

// Numbers are filled with zeros to a fixed width, because a text comparison would otherwise put
// "10" before "7". Track 7 gives "007", and a picture of 640 by 480 gives six digits for each
// side.
TEST(CYVTessoItemTest, SortKeysOrderByPlainTextComparison) {
  struct Row {
    int kind;
    void (*fill)(CFileInfo&);
    const char* key;
    // 0 goes with an empty key and means that there is no value to sort by, as for an unknown size
    // or a track number that was not set. An unset rating is different: it answers 1 with "000".
    BOOL answer;
  } rows[] = {
      {10, [](CFileInfo& r) { r.SetFileSize(1234); }, "00000000001234", 1},
      {10, [](CFileInfo& r) { r.m_stateA &= ~CFileInfo::A0_SizeKnown; }, "", 0},
      {34, [](CFileInfo& r) { r.m_rating.SetValue(200); }, "200", 1},
      {34, [](CFileInfo&) {}, "000", 1},
      {34,
       [](CFileInfo& r) {
         // With this state bit added, the key is one above the stored rating: 255 sorts as 256.
         r.m_rating.SetValue(255);
         r.m_stateA |= 0x8000;
       },
       "256", 1},
      {27, [](CFileInfo& r) { r.SetTrackNumber(7); }, "007", 1},
      {27, [](CFileInfo&) {}, "", 0},
      {21, [](CFileInfo& r) { r.SetSize(640, 480); }, "000640x000480", 1},
      {23,
       [](CFileInfo& r) {
         // Stored and pending uses are added up for the key: 5 + 2 gives 7, written with six
         // digits.
         r.SetUsageCount(5);
         r.SetPendingUsage(2);
       },
       "000007", 1},
      {11,
       [](CFileInfo& r) {
         // FILETIME takes the low half first, so this is high 1 and low 5. The key puts the high
         // half in front, each half with ten digits, enough for the largest 32-bit value,
         // 4294967295.
         r.SetLastWriteTime(FILETIME{5, 1});
       },
       "00000000010000000005", 1},
      {1, [](CFileInfo&) {}, "a.mp3", 1},
  };
  for (const Row& r : rows) {
    CFileInfo* record = TessoRecord("C:\\m\\a.mp3", 2);
    r.fill(*record);
    auto* item = new CYVTessoItem(record);
    item->AddRef();
    BOOL answer = 0;
    EXPECT_EQ(Key(*item, r.kind, &answer), r.key) << r.kind;
    EXPECT_EQ(answer, r.answer) << r.kind;
    item->Release();
  }
}

// A title wins over the file name and loses its outer blanks. Without one, just the last extension
// is cut, so "song.one.mp3" keeps its inner dot, and a folder shows its last part without the
// backslash.
TEST(CYVTessoItemTest, TheRowTextPrefersTheTitleAndCutsFileNames) {
  struct Row {
    const char* path;
    DWORD type;
    const char* title;  // null: no title tag
    const char* text;
  } rows[] = {
      {"C:\\m\\song.one.mp3", 2, nullptr, "song.one"},
      {"C:\\m\\song.mp3", 2, "  My Song  ", "My Song"},
      {"C:\\m\\Pictures\\", 25, nullptr, "Pictures"},
  };
  for (const Row& r : rows) {
    CFileInfo* record = TessoRecord(r.path, r.type);
    if (r.title) record->SetTitle(r.title);
    auto* item = new CYVTessoItem(record);
    item->AddRef();
    EXPECT_EQ(std::string(item->GetText()), r.text) << r.path;
    item->Release();
  }
}

// Types 1, 39 and 10 share one icon for both sizes; the other types here have separate ids for
// large and small.
TEST(CYVTessoItemTest, TypeIconsByTypeCode) {
  struct Row {
    DWORD type;
    UINT large, small;
  } rows[] = {{1, 662, 662},   {39, 662, 662},   {10, 662, 662},   {5, 1019, 1007}, {8, 1023, 1014},
              {9, 1024, 1008}, {27, 1022, 1012}, {25, 1021, 1017}, {2, 1020, 1006}};
  for (const Row& r : rows) {
    CFileInfo* record = TessoRecord("C:\\m\\x", r.type);
    auto* item = new CYVTessoItem(record);
    item->AddRef();
    EXPECT_EQ(item->GetTypeIconId(TRUE), r.large) << r.type;
    EXPECT_EQ(item->GetTypeIconId(FALSE), r.small) << r.type;
    item->Release();
  }
}

// The figures follow a quarter of the memory beyond 128000000 bytes, with 7000000 as the least:
// (1128000000 - 128000000) / 4 is 250000000. 128 MiB would give about 1.5 million and is raised to
// the least.
TEST(CYVTessoItemTest, TheMemoryBudgetFollowsThePhysicalMemory) {
  EXPECT_EQ(ComputeItemMemoryBudget(128ULL * 1024 * 1024), 7000000);
  EXPECT_EQ(ComputeItemMemoryBudget(156000003ULL), 7000000);
  EXPECT_EQ(ComputeItemMemoryBudget(1128000000ULL), 250000000);
  EXPECT_EQ(ComputeItemMemoryBudget(64ULL << 30), 0x7FFFFFFF) << "a budget beyond 32 bits stays the largest";
}

// The account is shared by the whole process, so the test compares with the values from before
// instead of with fixed totals.
TEST(CYVTessoItemTest, EveryRowIsChargedWhileItLives) {
  const LONG before = GetItemMemoryAccount();
  const LONG excess = GetItemMemoryExcess();
  auto* item = new CYVTessoItem(nullptr);
  item->AddRef();
  EXPECT_EQ(GetItemMemoryAccount(), before + CYVTessoItem::kItemCharge);
  EXPECT_EQ(GetItemMemoryExcess(), excess + CYVTessoItem::kItemCharge);
  item->Release();
  EXPECT_EQ(GetItemMemoryAccount(), before);
}

// Each thread owns one of the two references, and whichever gives up the last one destroys the
// item. The order differs from run to run, hence the many rounds.
TEST(CYVTessoItemTest, TwoThreadsReleasingTheLastReferencesDeleteOnce) {
  for (int round = 0; round < 200; ++round) {
    int deleted = 0;
    auto* item = new CountedItem(nullptr, &deleted);
    item->AddRef();
    item->AddRef();
    std::thread a([item] { item->Release(); });
    std::thread b([item] { item->Release(); });
    a.join();
    b.join();
    // Read after both joins, which order the plain int behind the threads' writes.
    ASSERT_EQ(deleted, 1) << round;
  }
}

// The taking item gets a record of its own with the same path, so a later change or release on one
// side does not reach the other.
TEST(CYVTessoItemTest, TakingAnotherRecordNeverSharesIt) {
  CFileInfo* record = TessoRecord("C:\\m\\a.mp3", 2);
  auto* a = new CYVTessoItem(record);
  auto* b = new CYVTessoItem(nullptr);
  a->AddRef();
  b->AddRef();
  b->TakeFileInfoFrom(a);
  ASSERT_NE(b->GetFileInfo(TRUE), nullptr);
  EXPECT_NE(b->GetFileInfo(TRUE), a->GetFileInfo(TRUE));
  EXPECT_STREQ(b->GetFileInfo(TRUE)->GetPath(), "C:\\m\\a.mp3");
  b->TakeFileInfoFrom(nullptr);
  ASSERT_NE(b->GetFileInfo(TRUE), nullptr) << "an empty record in place of none";
  EXPECT_STREQ(b->GetFileInfo(TRUE)->GetPath(), "");
  a->Release();
  b->Release();
}

// The extension counts in either case of letters, but the type has to fit as well: "a.m3u" with
// type 2 is refused.
TEST(CYVTessoItemTest, PlaylistsOpenByExtension) {
  struct Row {
    const char* path;
    DWORD type;
    BOOL openable;
  } rows[] = {{"C:\\p\\a.M3U", 8, 1}, {"C:\\p\\a.alb", 8, 1}, {"C:\\p\\a.txt", 8, 0}, {"C:\\p\\a.m3u", 2, 0}};
  for (const Row& r : rows) {
    auto* item = new CYVTessoItem(TessoRecord(r.path, r.type));
    item->AddRef();
    EXPECT_EQ(item->IsOpenablePlaylist(), r.openable) << r.path;
    item->Release();
  }
}

}  // namespace
