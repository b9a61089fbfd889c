/*
 * Loads the common file information page from real files of known size and time, and from a file
 * that does not exist, and checks the texts left in its fields. MakeFile writes a file and stamps
 * it, Record wraps its path in a counted record, and LoadFromFile gets that record plus a
 * selection, or null for one file alone.
 */
#include <gtest/gtest.h>

#include <string>

#include "fileinfo/info/CCommonFileInfoPage.h"
#include "files/arrays/CFileInfoArray.h"
#include "files/model/CFileInfo.h"
#include "files/model/MediaTypes.h"
#include "platform/files/FileApi.h"
#include "platform/files/PathConversion.h"
#include "platform/kernel/Synch.h"
#include "tests/support/TempDir.h"

namespace {

// 24 × 3600 seconds of 10,000,000 units each, the unit a FILETIME counts in.
constexpr unsigned long long kDay = 864000000000ULL;  // in 100 ns

// A file of `size` bytes at drive path, modified at `ticks`.
std::string MakeFile(const lumira::test::TempDir& dir, const char* name, size_t size, unsigned long long ticks) {
  const std::string path = platform::ToDrivePath(dir.write(name, std::string(size, 'x')));
  HANDLE file = CreateFile(path.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  EXPECT_NE(file, INVALID_HANDLE_VALUE);
  // A FILETIME holds the 64-bit count as two halves, low one first. The creation time is passed as
  // null below and stays as the file system set it.
  const FILETIME time{static_cast<DWORD>(ticks & 0xFFFFFFFFu), static_cast<DWORD>(ticks >> 32)};
  EXPECT_TRUE(SetFileTime(file, nullptr, &time, &time));
  CloseHandle(file);
  return path;
}

// Hands the record over with one reference taken; the caller gives it back with Release.
CFileInfo* Record(const std::string& path, DWORD type) {
  auto* record = new CFileInfo();
  record->AddRef();
  record->SetPath(path.c_str());
  record->SetType(type);
  return record;
}

TEST(CCommonFileInfoPage, SizeAndTimesOfAFileAndOfASelection) {
  lumira::test::TempDir dir;
  const unsigned long long noon = 133000000000000000ULL;
  const struct {
    const char* what;
    unsigned long long secondTime;  // 0: one file alone
    bool range;
  } cases[] = {
      {"one file", 0, false},
      {"same second", noon + 5000000, false},
      {"a day apart", noon + kDay, true},
  };
  for (const auto& c : cases) {
    const std::string first = MakeFile(dir, "a.mp3", 1572864, noon);
    CFileInfo* a = Record(first, FileTypeMp3);
    CFileInfoArray selection;
    CFileInfo* b = nullptr;
    if (c.secondTime) {
      b = Record(MakeFile(dir, "b.jpg", 1024, c.secondTime), FileTypePicture);
      selection.Add(a);
      selection.Add(b);
    }
    CCommonFileInfoPage page;
    page.LoadFromFile(a, c.secondTime ? &selection : nullptr);
    // 1572864 bytes are exactly 1.5 × 1048576. The second file's 1024 bytes would make 1573888,
    // which still rounds to 1.5 MB and starts with 1, so one prefix serves all the rows.
    EXPECT_EQ(std::string(page.m_size.GetString()).rfind("1.5 MB (1", 0), 0u)
        << c.what << ": " << page.m_size.GetString();
    EXPECT_FALSE(page.m_modified.IsEmpty()) << c.what;
    EXPECT_EQ(std::string(page.m_modified.GetString()).find(" - \n") != std::string::npos, c.range)
        << c.what << ": " << page.m_modified.GetString();
    a->Release();
    if (b) b->Release();
  }
}

TEST(CCommonFileInfoPage, FilesThatDoNotOpenShowNoTimes) {
  lumira::test::TempDir dir;
  CFileInfo* missing = Record(platform::ToDrivePath(dir.file("gone.mp3")), FileTypeMp3);
  CFileInfoArray selection;
  selection.Add(missing);
  for (const bool several : {false, true}) {
    CCommonFileInfoPage page;
    page.LoadFromFile(missing, several ? &selection : nullptr);
    EXPECT_EQ(page.m_size, CString("0 Byte(s)")) << several;
    EXPECT_TRUE(page.m_created.IsEmpty()) << several;
    EXPECT_TRUE(page.m_modified.IsEmpty()) << several;
    EXPECT_TRUE(page.m_accessed.IsEmpty()) << several;
  }
  missing->Release();
}

}  // namespace
