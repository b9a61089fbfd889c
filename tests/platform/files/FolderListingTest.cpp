// The names-only listing a file search walks with: the same entries in the
// same order as FindFirstFile, and, described, the same records.
#include "platform/files/FolderListing.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/files/Files.h"
#include "platform/kernel/Time.h"
#include "tests/support/LinkedTree.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using platform::FolderListing;

// The folder must end in a separator, since the wildcard is appended directly. Records keep the
// order of the search, and a search that cannot start gives an empty list.
std::vector<WIN32_FIND_DATA> FoundByFindFirstFile(const std::string& folder) {
  std::vector<WIN32_FIND_DATA> found;
  WIN32_FIND_DATA data{};
  HANDLE find = FindFirstFile((folder + "*").c_str(), &data);
  if (find == INVALID_HANDLE_VALUE) return found;
  // FindFirstFile has already filled in the first record, so it is stored before FindNextFile
  // overwrites it.
  do found.push_back(data);
  while (FindNextFile(find, &data));
  FindClose(find);
  return found;
}

// A link's access time moves when the first look reads it, so it is left out.
bool SameRecord(const WIN32_FIND_DATA& a, const WIN32_FIND_DATA& b) {
  // Looking at one record is enough: the attributes are compared first, so a difference in the
  // link flag already fails the match.
  const bool link = (a.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
  return a.dwFileAttributes == b.dwFileAttributes && a.nFileSizeHigh == b.nFileSizeHigh &&
         a.nFileSizeLow == b.nFileSizeLow && CompareFileTime(&a.ftCreationTime, &b.ftCreationTime) == 0 &&
         CompareFileTime(&a.ftLastWriteTime, &b.ftLastWriteTime) == 0 &&
         (link || CompareFileTime(&a.ftLastAccessTime, &b.ftLastAccessTime) == 0) &&
         std::strcmp(a.cFileName, b.cFileName) == 0;
}

TEST(FolderListingTest, ListsWhatFindFirstFileFindsInItsOrderWithItsRecords) {
  lumira::test::TempDir dir;
  lumira::test::LinkedTree links(dir.path().string());
  const fs::path tree = links.tree();
  std::ofstream(tree / "Zebra.TXT") << std::string(5000, 'z');
  // The hexadecimal escape ends before the "n", which is no hexadecimal digit, so the name holds a
  // single control character. Both ways of listing must show it alike.
  std::ofstream(tree / "b\x01name.jpg") << "odd";
  fs::create_symlink("nowhere.jpg", tree / "broken.jpg");
  fs::create_directory(tree / "Album");
  const std::string folder = platform::ToDrivePath(tree.string()) + "\\";

  // The search runs first and serves as the reference for the order, the shown names and the full
  // records.
  const std::vector<WIN32_FIND_DATA> expected = FoundByFindFirstFile(folder);
  FolderListing listing;
  ASSERT_TRUE(listing.Open(folder));
  // The loop indexes the listing by the search's count, so a difference in size has to end the
  // test here.
  ASSERT_EQ(listing.Entries().size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    const FolderListing::Entry& entry = listing.Entries()[i];
    EXPECT_EQ(entry.shown, expected[i].cFileName) << i;
    WIN32_FIND_DATA data{};
    ASSERT_TRUE(listing.Describe(entry, data)) << entry.shown;
    EXPECT_TRUE(SameRecord(data, expected[i])) << entry.shown;
    // A listed kind is never a guess: a link is left to its description.
    const bool folderFlag = (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    const bool link = (data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
    if (entry.kind == FolderListing::Kind::Folder) EXPECT_TRUE(folderFlag && !link) << entry.shown;
    if (entry.kind == FolderListing::Kind::File) EXPECT_TRUE(!folderFlag && !link) << entry.shown;
    if (link) EXPECT_EQ(entry.kind, FolderListing::Kind::Other) << entry.shown;
  }
}

TEST(FolderListingTest, AnEntryGoneSinceTheListingIsNotDescribedAndAMissingFolderNotListed) {
  lumira::test::TempDir dir;
  dir.write("gone.jpg", "x");
  const std::string folder = platform::ToDrivePath(dir.path().string()) + "\\";
  FolderListing listing;
  ASSERT_TRUE(listing.Open(folder));
  // Removed after Open, so the listing still holds the name while Describe finds no file behind
  // it.
  fs::remove(dir.path() / "gone.jpg");
  for (const FolderListing::Entry& entry : listing.Entries()) {
    WIN32_FIND_DATA data{};
    if (entry.shown == "gone.jpg") EXPECT_FALSE(listing.Describe(entry, data));
  }
  // The same object is opened again on purpose: a failed Open must also drop the entries of the
  // earlier folder, or a caller would go on with names from the wrong place.
  EXPECT_FALSE(listing.Open(folder + "missing\\"));
  EXPECT_TRUE(listing.Entries().empty());
}

// Whether a folder is large is told without "." and "..", for a folder of
// files and sub folders alike; a missing folder holds nothing.
TEST(FolderListingTest, HoldsMoreThanCountsEntriesButTheDots) {
  lumira::test::TempDir dir;
  // Each temporary stream creates an empty file and closes it at once. With "sub" the folder then
  // holds four entries.
  for (const char* name : {"a.jpg", "b.jpg", "c.txt"}) std::ofstream(dir.file(name));
  fs::create_directory(dir.path() / "sub");
  const std::string folder = platform::ToDrivePath(dir.path().string()) + "\\";
  const struct {
    std::string folder;
    size_t count;
    bool more;
  } cases[] = {
      {folder, 0, true},  {folder, 3, true},  {folder, 4, false},
      {folder, 100, false}, {folder + "missing\\", 0, false},
  };
  // The bound is strict: four entries are more than 3 but not more than 4. Had "." and ".." been
  // counted, there would be six, and the case with 4 would wrongly come out true.
  for (const auto& c : cases)
    EXPECT_EQ(platform::FolderListing::HoldsMoreThan(c.folder, c.count), c.more) << c.folder << " " << c.count;
}

}  // namespace
