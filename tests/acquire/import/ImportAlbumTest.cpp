// The album an import adds its copies to: made new, or loaded and added
// to; an album file that cannot be read stops the import before any copy
// and stays as it was.
#include "acquire/import/CImportAlbum.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/files/PathConversion.h"
#include "playback/playlist/CSetupPlaylist.h"
#include "tests/support/Prerequisite.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"

namespace {

using lumira::test::TempDir;

// Loads the album anew from disk, so the tests compare what was saved and not what a CImportAlbum
// still holds in memory. A load that fails gives an empty list, which cannot equal the lists
// expected below.
std::vector<std::string> Entries(const std::string& album) {
  CSetupPlaylist list(100);
  std::vector<std::string> paths;
  if (!list.LoadPath(album.c_str(), CSetupPlaylist::kCheckFile | CSetupPlaylist::kSilent, nullptr)) return paths;
  for (int i = 0; i < list.Count(); ++i) paths.emplace_back(list.GetFileInfo(i, TRUE)->GetPath());
  return paths;
}

TEST(ImportAlbum, CopiesGoIntoANewAlbumAndAreAddedToItNextTime) {
  LUMIRA_REQUIRE_TOOL(lumira::test::HaveProgram("convert"), "convert");
  TempDir dir;
  std::vector<std::string> photos;
  for (const char* name : {"a.jpg", "b.jpg", "c.jpg"}) {
    lumira::test::RunProgram({"convert", "-size", "8x8", "xc:red", dir.file(name)});
    photos.push_back(platform::ToDrivePath(dir.file(name)));
  }
  // The name has no extension here: the first Open has to add .alb itself, while the second is
  // given the full name and must find the same file.
  const std::string stem = platform::ToDrivePath(dir.file("Holiday"));
  {
    CImportAlbum album;
    ASSERT_TRUE(album.Open(stem));
    EXPECT_EQ(album.Path(), stem + ".alb");
    // gone.jpg is never made on disk, so three paths go in and two are counted; the album read
    // back must not name it either.
    EXPECT_EQ(album.Add({photos[0], photos[1], platform::ToDrivePath(dir.file("gone.jpg"))}), 2);
    ASSERT_TRUE(album.Save());
  }
  EXPECT_EQ(Entries(stem + ".alb"), (std::vector<std::string>{photos[0], photos[1]}));
  {
    CImportAlbum album;
    ASSERT_TRUE(album.Open(stem + ".alb"));
    EXPECT_EQ(album.Add({photos[2]}), 1);
    ASSERT_TRUE(album.Save());
  }
  // Only c.jpg was added the second time: a, b and c in this order show that the earlier entries
  // were kept.
  EXPECT_EQ(Entries(stem + ".alb"), photos);
}

TEST(ImportAlbum, AnAlbumThatCannotBeReadRefusesTheImportAndStaysAsItWas) {
  TempDir dir;
  dir.write("Broken.alb", "not an album");
  CImportAlbum album;
  EXPECT_FALSE(album.Open(platform::ToDrivePath(dir.file("Broken.alb"))));
  EXPECT_EQ(TempDir::read(dir.file("Broken.alb")), "not an album");
}

}  // namespace
