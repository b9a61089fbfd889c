/*
 * Checks where the CD cache folder is placed, how the registry remembers it and which old cache
 * files are cleared from it. The tests write the "CD-Cache" value themselves to point the code at
 * a temporary folder, then compare what it returns or deletes.
 */
#include "files/cache/CDCacheFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/files/Files.h"
#include "platform/registry/Registry.h"
#include "tests/support/TempDir.h"

namespace {

std::string StoredValue() {
  HKEY key = OpenThumbnailCacheKey();
  EXPECT_NE(key, nullptr);
  char value[MAX_PATH] = {};
  // One byte less than the buffer, so the last zero stays and the text is terminated even if the
  // stored value is not.
  DWORD type = 0, size = sizeof(value) - 1;
  const LONG result = RegQueryValueExA(key, "CD-Cache", nullptr, &type, reinterpret_cast<BYTE*>(value), &size);
  RegCloseKey(key);
  return result == ERROR_SUCCESS ? value : "";
}

TEST(CDCacheFolder, MadeBelowTheCommonFolderAndRemembered) {
  const std::string folder = GetCDCacheFolder();
  const std::string tail = "Tavik\\Common\\CD-Cache\\";
  ASSERT_GE(folder.size(), tail.size());
  EXPECT_EQ(folder.substr(folder.size() - tail.size()), tail);
  EXPECT_NE(GetFileAttributesA(folder.c_str()) & FILE_ATTRIBUTE_DIRECTORY, 0u);
  EXPECT_EQ(StoredValue(), folder);

  // A stored folder that exists is used as it stands.
  lumira::test::TempDir dir;
  dir.write("marker", "x");
  // The closing backslash is part of the stored text, and the folder has to come back exactly like
  // this.
  const std::string other = platform::ToDrivePath(dir.path().string()) + "\\";
  HKEY key = OpenThumbnailCacheKey();
  ASSERT_NE(key, nullptr);
  RegSetValueExA(key, "CD-Cache", 0, REG_SZ, reinterpret_cast<const BYTE*>(other.c_str()),
                 static_cast<DWORD>(other.size() + 1));
  RegCloseKey(key);
  EXPECT_EQ(std::string(GetCDCacheFolder()), other);
}

// Only an older version's caches go, and only from a folder the settings
// already name: nothing is made to look for them.
TEST(CDCacheFolder, OldCachesAreDeletedFromTheNamedFolderOnly) {
  EXPECT_EQ(DeleteOldCDCacheFiles(), 0);
  HKEY probe = nullptr;
  EXPECT_NE(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Tavik\\Common\\ThumbnailCache\\", 0, KEY_READ, &probe),
            ERROR_SUCCESS)
      << "looking made the settings key";

  lumira::test::TempDir dir;
  // Only a name with both the prefix "CD-" and the exact extension counts: "CD-2.RVC2" merely
  // begins like one, and "other.RVC" lacks the prefix.
  for (const char* name : {"CD-1.RVC", "CD-2.RVC2", "CD-3.rvc3", "other.RVC", "CD-4.RVC"}) dir.write(name, "x");
  // No backslash is added here, so the deletion has to join folder and file name correctly by
  // itself.
  const std::string folder = platform::ToDrivePath(dir.path().string());
  HKEY key = OpenThumbnailCacheKey();
  ASSERT_NE(key, nullptr);
  RegSetValueExA(key, "CD-Cache", 0, REG_SZ, reinterpret_cast<const BYTE*>(folder.c_str()),
                 static_cast<DWORD>(folder.size() + 1));
  RegCloseKey(key);
  EXPECT_EQ(DeleteOldCDCacheFiles(), 2);
  for (const char* name : {"CD-1.RVC", "CD-4.RVC"}) EXPECT_FALSE(std::filesystem::exists(dir.file(name))) << name;
  for (const char* name : {"CD-2.RVC2", "CD-3.rvc3", "other.RVC"}) EXPECT_TRUE(std::filesystem::exists(dir.file(name))) << name;
}

}  // namespace
