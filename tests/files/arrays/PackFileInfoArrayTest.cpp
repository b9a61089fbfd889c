/*
 * Packs two records through CTessoZipArchive and reads the archive back with CZipArchive, to check
 * that entry names are relative to the given base folder.
 */
#include <gtest/gtest.h>

#include <string>

#include "files/arrays/CFileInfoArray.h"
#include "files/model/CFileInfo.h"
#include "foundation/zip/CTessoZipArchive.h"
#include "platform/files/PathConversion.h"
#include "tests/support/TempDir.h"

namespace {

using lumira::test::TempDir;

TEST(PackFileInfoArray, TheRecordsOfASelectionArePackedUnderTheirRelativePaths) {
  TempDir dir;
  CFileInfoArray selection;
  for (const char* name : {"album/a.jpg", "album/sub/b.jpg"}) {
    auto* record = new CFileInfo();
    record->SetPath(platform::ToDrivePath(dir.write(name, name)).c_str());
    selection.Add(record);
  }
  const std::string archive = platform::ToDrivePath(dir.file("selection.zip"));
  CTessoZipArchive zip;
  // With "album" as the base, "album/sub/b.jpg" becomes "sub/b.jpg", with a forward slash although
  // the paths passed in are drive paths. The archive itself lies outside that folder.
  ASSERT_TRUE(zip.Pack(archive.c_str(), selection, platform::ToDrivePath(dir.file("album")).c_str(), nullptr,
                       nullptr));

  CZipArchive reader;
  reader.Open(archive.c_str(), CZipArchive::zipOpenReadOnly);
  ASSERT_EQ(reader.GetCount(), 2);
  EXPECT_STREQ(reader.GetEntryName(0), "a.jpg");
  EXPECT_STREQ(reader.GetEntryName(1), "sub/b.jpg");
}

}  // namespace
