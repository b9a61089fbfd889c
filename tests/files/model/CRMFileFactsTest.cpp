#include "files/model/CRMFileFacts.h"

#include <gtest/gtest.h>

#include <string>

#include "files/model/CFileInfo.h"
#include "files/model/MediaTypes.h"
#include "foundation/usage/CCRMDataManager.h"
#include "platform/files/FileApi.h"
#include "platform/files/PathConversion.h"
#include "tests/support/TempDir.h"

namespace {

using lumira::test::TempDir;

TEST(CRMFileFacts, RecordsAreCountedUnderTheirTypeKeys) {
  const struct {
    DWORD type;
    const char* path;
    const char* key;
    WORD state;
  } cases[] = {
      {0, "C:\\Pictures\\photo.JpG", "JPG", 0},
      {25, "C:\\Pictures\\Holiday", "FOLDER", 0},
      {22, "http://radio.example/stream", "RADIO", 0},
      {0, "C:\\Music\\track.001", "", 0},
      // A region of a photo (an entry inside its container) is a region,
      // whatever its path says; the container itself is its file.
      {27, "C:\\Pictures\\photo.jpg\\Face 1", "REGION", CFileInfo::A14_InContainer},
      {22, "http://radio.example/stream", "REGION", CFileInfo::A14_InContainer},
      {27, "C:\\Pictures\\photo.jpg", "JPG", CFileInfo::A15_TagsLocked},
  };
  for (const auto& c : cases) {
    CFileInfo record;
    record.SetType(c.type);
    record.SetPath(c.path);
    record.m_stateA |= c.state;
    EXPECT_STREQ(CCRMDataManager::GetTypeKey(GetCRMFileFacts(record)), c.key) << c.path;
  }
}

TEST(CRMFileFacts, PicturesUpToDateWithAKnownSizeAreCountedByMegapixels) {
  const struct {
    const char* what;
    DWORD type;
    bool sized, upToDate;
    const char* megaPixels;  // null: not counted by size
  } cases[] = {
      {"a picture of 3,500,000 pixels", FileTypePicture, true, true, "04_MegaPixel"},
      {"its size unknown", FileTypePicture, false, true, nullptr},
      {"its record older than its file", FileTypePicture, true, false, nullptr},
      {"no picture", FileTypeMp3, true, true, nullptr},
  };
  TempDir dir;
  const std::string path = platform::ToDrivePath(dir.write("photo.jpg", "not decoded here"));
  for (const auto& c : cases) {
    CFileInfo record;
    record.SetType(c.type);
    record.SetPath(path.c_str());
    if (c.sized) record.SetSize(2500, 1400);
    // An up-to-date record carries the file's time; an old one a time long before it.
    WIN32_FIND_DATA found{};
    HANDLE search = FindFirstFile(path.c_str(), &found);
    ASSERT_NE(search, INVALID_HANDLE_VALUE);
    FindClose(search);
    FILETIME time = found.ftLastWriteTime;
    if (!c.upToDate) time.dwHighDateTime -= 100;
    record.SetLastWriteTime(time);
    // As the file layer leaves a record it read whole from its file.
    if (c.upToDate) record.MarkUpToDate(TRUE);
    const CCRMFileFacts facts = GetCRMFileFacts(record);
    EXPECT_EQ(facts.countPixels, c.megaPixels != nullptr) << c.what;
    if (c.megaPixels) {
      EXPECT_STREQ(CCRMDataManager::GetMegaPixelKey(facts.width, facts.height), c.megaPixels) << c.what;
    }
  }
}

}  // namespace
