/*
 * Builds lists of real files with chosen sizes and checks how CSplittedBurnList divides them into
 * disc-sized parts. Files plays the whole list, and the splitter receives it through the interface
 * pointer together with a capacity in bytes. The tests then compare the resulting windows and
 * total size, reach through one part into the whole list, and look at which splits CheckBurnable
 * refuses. Part volume names are checked apart from any list, through a static call.
 */
#include "burn/split/CSplittedBurnList.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <cstdio>
#include "files/model/CFileInfo.h"
#include "platform/files/PathConversion.h"
#include "tests/support/TempDir.h"

namespace {

// Decimal megabyte, so kCd is 700,000,000 bytes.
constexpr ULONGLONG kMB = 1000000;
constexpr ULONGLONG kCd = 700 * kMB;

// Sparse files of the given sizes made by the test, listed in order; size 0
// stands for a null entry, a negative size for an entry inside a container.
class Files : public IBurnFilesIface {
 public:
  explicit Files(const std::vector<long long>& sizes) {
    for (size_t i = 0; i < sizes.size(); ++i) {
      // Grows before the null check so that texts and records keep the same indexes.
      m_texts.emplace_back();
      if (sizes[i] == 0) {
        m_records.push_back(nullptr);
        continue;
      }
      const std::string linux = m_dir.file("f" + std::to_string(i) + ".bin");
      std::FILE* f = std::fopen(linux.c_str(), "wb");
      std::fclose(f);
      std::filesystem::resize_file(linux, static_cast<uintmax_t>(sizes[i] < 0 ? -sizes[i] : sizes[i]));
      CFileInfo* record = new CFileInfo;
      // Holds one reference per record for the life of the list; the destructor gives it back and
      // skips null entries.
      record->AddRef();
      record->SetPath(platform::ToDrivePath(linux).c_str());
      // The file on disk still has its full positive length; only this flag sets the entry apart.
      if (sizes[i] < 0) record->m_stateA |= CFileInfo::A14_InContainer;
      m_records.push_back(record);
    }
  }
  ~Files() override {
    for (CFileInfo* record : m_records)
      if (record) record->Release();
  }
  // An index outside the list throws here, so a caller that forwards a bad index fails the test
  // loudly.
  CFileInfo* GetFileInfo(int index) override { return m_records.at(static_cast<size_t>(index)); }
  int GetCount() override { return static_cast<int>(m_records.size()); }
  int GetName(char*, int) override { return 0; }
  BOOL IsPlaylist() override { return FALSE; }
  void SetEntryText(const char* text, int index) override { m_texts.at(static_cast<size_t>(index)) = text; }
  const char* GetEntryText(int index) override { return m_texts.at(static_cast<size_t>(index)).c_str(); }
  IBurnFilesIface* list() { return this; }

 private:
  lumira::test::TempDir m_dir;
  std::vector<CFileInfo*> m_records;
  std::vector<std::string> m_texts;
};

struct SplitCase {
  const char* name;
  std::vector<long long> sizes;
  // The windows join without gaps: each start is the sum of the counts before it.
  std::vector<std::pair<int, int>> parts;  // start, count
  ULONGLONG total;
};

TEST(SplittedBurnList, CutsInListOrderAndNeverMakesAnEmptyPart) {
  const long long M = static_cast<long long>(kMB);
  // The cut comes below the full 700 MB: 600 + 80 = 680 stays together, while 1 more makes 681 and
  // opens a new part. A single 690 MB file still gets a part, even behind a null entry. Container
  // entries add nothing, so 400 + 300 gives 700 despite the 500 between them.
  const SplitCase cases[] = {
      {"fits", {100 * M, 200 * M}, {{0, 2}}, 300 * kMB},
      {"100/600/100", {100 * M, 600 * M, 100 * M}, {{0, 1}, {1, 1}, {2, 1}}, 800 * kMB},
      {"690 first", {690 * M, 10 * M}, {{0, 1}, {1, 1}}, 700 * kMB},
      {"exactly at the limit stays open", {600 * M, 80 * M, 1 * M}, {{0, 2}, {2, 1}}, 681 * kMB},
      {"null and container entries stay between neighbours",
       {400 * M, 0, -500 * M, 300 * M, 0},
       {{0, 3}, {3, 2}},
       700 * kMB},
      {"null before a big first file", {0, 690 * M, 5 * M}, {{0, 2}, {2, 1}}, 695 * kMB},
  };
  for (const SplitCase& c : cases) {
    Files files(c.sizes);
    CSplittedBurnList split(files.list(), kCd);
    // Stops the test on a mismatch, because the loop below uses the splitter's count to index the
    // expected parts.
    ASSERT_EQ(split.GetCount(), static_cast<int>(c.parts.size())) << c.name;
    for (int i = 0; i < split.GetCount(); ++i) {
      EXPECT_EQ(split.GetPart(i)->GetStart(), c.parts[i].first) << c.name << " part " << i;
      EXPECT_EQ(split.GetPart(i)->GetCount(), c.parts[i].second) << c.name << " part " << i;
    }
    EXPECT_EQ(split.GetTotalSize(), c.total) << c.name;
    CString message;
    EXPECT_TRUE(split.CheckBurnable(message)) << c.name << ": " << message.GetString();
  }
}

TEST(SplittedBurnList, PartsForwardToTheWholeListInsideTheirWindow) {
  const long long M = static_cast<long long>(kMB);
  Files files({100 * M, 600 * M, 100 * M});
  CSplittedBurnList split(files.list(), kCd);
  ASSERT_EQ(split.GetCount(), 3);
  CSplittedBurnSubList* second = split.GetPart(1);
  EXPECT_EQ(second->GetFileInfo(0), files.list()->GetFileInfo(1));
  EXPECT_EQ(second->GetFileInfo(1), nullptr);
  // Index -1 would land on entry 0 of the whole list, a valid record, so the part must check its
  // lower bound before adding its start.
  EXPECT_EQ(second->GetFileInfo(-1), nullptr);
  second->SetEntryText("X:\\f1.bin", 0);
  // Position 1 maps to entry 2, which exists but belongs to the next part; the write has to be
  // dropped.
  second->SetEntryText("outside", 1);
  EXPECT_STREQ(files.list()->GetEntryText(1), "X:\\f1.bin");
  EXPECT_STREQ(files.list()->GetEntryText(2), "");
  EXPECT_EQ(second->GetEntryText(3), nullptr);
  EXPECT_FALSE(second->IsPlaylist());

  CSplittedBurnList none(nullptr, kCd);
  EXPECT_EQ(none.GetCount(), 0);
}

TEST(SplittedBurnList, RefusesWhatCannotBeBurnedOneDiscEach) {
  const long long M = static_cast<long long>(kMB);
  // Two files of 400 MB exceed one disc, so each gets its own part and the file count equals the
  // part count. 26 parts pass and 27 are refused.
  std::vector<long long> many(27, 400 * M);
  Files twentySeven(many);
  CSplittedBurnList tooMany(twentySeven.list(), kCd);
  EXPECT_EQ(tooMany.GetCount(), 27);
  CString message;
  EXPECT_FALSE(tooMany.CheckBurnable(message));
  EXPECT_NE(std::string(message.GetString()).find("27 discs"), std::string::npos) << message.GetString();

  many.pop_back();
  Files twentySix(many);
  EXPECT_TRUE(CSplittedBurnList(twentySix.list(), kCd).CheckBurnable(message));

  // The 701 MB file still gets a part when splitting; the refusal comes from CheckBurnable, whose
  // message names the file.
  Files huge({100 * M, 701 * M});
  CSplittedBurnList tooLarge(huge.list(), kCd);
  EXPECT_FALSE(tooLarge.CheckBurnable(message));
  EXPECT_NE(std::string(message.GetString()).find("f1.bin"), std::string::npos) << message.GetString();
  EXPECT_NE(std::string(message.GetString()).find("larger than one disc"), std::string::npos);
}

TEST(SplittedBurnList, PartVolumeNames) {
  struct NameCase {
    const char* base;
    int index;
    int count;
    const char* name;
  };
  // The letter is 'a' plus the index, so 11 gives 'l'. How much of a long base is kept depends on
  // the part count, not the index: 15 characters for 10 parts, 14 for 12, even at index 0.
  const NameCase cases[] = {
      {"Holiday", 0, 2, "Holidaya"},
      {"Holiday", 1, 2, "Holidayb"},
      {"ABCDEFGHIJKLMNOPQRST", 0, 12, "ABCDEFGHIJKLMNa"},
      {"ABCDEFGHIJKLMNOPQRST", 11, 12, "ABCDEFGHIJKLMNl"},
      {"ABCDEFGHIJKLMNOPQRST", 9, 10, "ABCDEFGHIJKLMNOj"},
      {"", 0, 3, "a"},
  };
  for (const NameCase& c : cases)
    EXPECT_STREQ(CSplittedBurnList::PartVolumeName(c.base, c.index, c.count).GetString(), c.name) << c.base;
}

}  // namespace
