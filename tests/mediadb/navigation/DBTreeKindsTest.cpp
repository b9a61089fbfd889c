/*
 * Checks the tree definitions that CreateTreeDefinition and TreeFolders return for a kind, first
 * as plain data and then against a filled database. The first test compares the column levels and
 * media masks of the single trees and the parent links of the combined trees' folder list. The
 * second writes four song records, fills a year tree from them and asks each year folder's filter
 * to count its rows, so captions and filters are checked against the same data.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mediadb/filters/CDatabaseFilter.h"
#include "mediadb/navigation/CDBTreeDefinition.h"
#include "mediadb/navigation/CDBTreeNode.h"
#include "mediadb/navigation/DBTreeKinds.h"
#include "rvdba/frame/RVDBColumns.h"
#include "tests/mediadb/support/MediaDbTestEnv.h"

namespace {

using mediadb::test::MediaDbTestEnv;
using mediadb::test::Record;
using rvdba::CRVDBCol;
using rvdba::test::FakeDatabase;

// Collects the columns up to the first empty level or kLevelCount, whichever comes first, so a
// tree that uses its full depth needs no empty level behind it.
std::vector<CRVDBCol> LevelsOf(CDBTreeDefinition& definition) {
  std::vector<CRVDBCol> levels;
  for (int i = 0; i < CDBTreeDefinition::kLevelCount && !definition.Levels()[i].IsEmpty(); ++i)
    levels.push_back(definition.Levels()[i].columns);
  return levels;
}

TEST(DBTreeKinds, EachSingleTreeBrowsesItsLevelsFromTheRoot) {
  using namespace rvdba;
  struct Case {
    int kind;
    std::vector<CRVDBCol> levels;
  } const cases[] = {
      {kTreeArtist, {RVDBF_C_Artist, RVDBF_C_Album}},
      {kTreeAlbum, {RVDBF_C_Album}},
      {kTreeYear, {RVDBF_C_Year, RVDBF_C_Album}},
      {kTreeGenre, {RVDBF_C_Genre, RVDBF_C_Artist, RVDBF_C_Album}},
  };
  for (const Case& c : cases) {
    auto definition = CreateTreeDefinition(c.kind);
    ASSERT_TRUE(definition) << c.kind;
    EXPECT_EQ(LevelsOf(*definition), c.levels) << c.kind;
    EXPECT_EQ(definition->MediaMask(), 1u) << c.kind;
    EXPECT_TRUE(TreeFolders(c.kind).empty()) << c.kind;
  }
  // These kinds have no definition of their own: the combined ones exist as folder lists, while 6
  // and -1 are unknown kinds. All must give a null result.
  for (int kind : {int{kTreeCombined}, int{kTreeCombinedAudio}, 6, -1})
    EXPECT_FALSE(CreateTreeDefinition(kind)) << kind;

  // The combined tree: Photos, Videos and Audio, each folder below a group
  // of its own media; the photos' years are not split further.
  const std::vector<DBTreeFolderSpec> folders = TreeFolders(kTreeCombined);
  ASSERT_EQ(folders.size(), 10u);
  for (const DBTreeFolderSpec& folder : folders) {
    // A negative parent marks a top group, which has no levels itself. Any other parent is an
    // index into this same list.
    if (folder.parent < 0) {
      EXPECT_TRUE(folder.levels.IsEmpty()) << folder.captionId;
    } else {
      EXPECT_EQ(folder.mediaMask, folders[folder.parent].mediaMask) << folder.captionId;
    }
  }
  EXPECT_EQ(folders[2].levels, RVDBF_C_Year);
  EXPECT_EQ(TreeFolders(kTreeCombinedAudio).size(), 3u);
}

TEST(DBTreeKinds, TheYearTreeGroupsAlbumsByTheYearOfRelease) {
  MediaDbTestEnv env;
  CDBTreeDefinition::SetHideWebDownloads(FALSE);
  struct Song {
    const char* relative;
    int year;  // 0 leaves it unset
    const char* album;
  } const songs[] = {{"1.mp3", 2001, "Gold"}, {"2.mp3", 1999, "Gold"}, {"3.mp3", 2001, "Arrival"}, {"4.mp3", 0, "X"}};
  // "Gold" is written for 2001 and for 1999, so it must appear under both years. In 2001 it is
  // written before "Arrival" but expected after it, so the order is not that of writing.
  for (const Song& song : songs) {
    Record record;
    env.ReadFromDisk(env.File("mnt/disk", "D:", song.relative), record.get());
    if (song.year) record->SetYearNumber(song.year);
    record->SetAlbum(song.album);
    ASSERT_TRUE(env.handler.WriteFileInfo(record.get(), nullptr, FALSE, FALSE, nullptr)) << song.relative;
  }
  // The single trees have media mask 1, so the MP3 extension gets that flag to make the songs
  // count as their media.
  FakeDatabase::Execute("UPDATE T_Extension SET C_MediatypeFlags=1 WHERE UPPER(C_Extension) = 'MP3'");

  auto years = CreateTreeDefinition(kTreeYear);
  CDBTreeNode root;
  ASSERT_TRUE(years->Fill(root, FALSE));
  std::vector<std::string> captions;
  for (const auto& year : root.Children()) {
    std::string line = std::string(year->Caption().GetString()) + ":";
    for (const auto& album : year->Children()) line += " " + std::string(album->Caption().GetString());
    captions.push_back(line);
  }
  // A record without a date has no year: its folder has the empty caption.
  EXPECT_EQ(captions, (std::vector<std::string>{": X", "1999: Gold", "2001: Arrival Gold"}));
  // Each year folder's filter finds the files of its year; the empty one those without a date.
  const int expected[] = {1, 1, 2};
  // The caption check above does not end the test when it fails, so the bound of 3 keeps the index
  // inside expected.
  for (size_t i = 0; i < root.Children().size() && i < 3; ++i) {
    CDatabaseFilter* filter = years->CreateFolderFilter(*root.Children()[i]);
    // No row count is negative, so a count left unset cannot pass for a result.
    int count = -1;
    ASSERT_TRUE(filter && filter->CountRows(&count)) << i;
    filter->Release();
    EXPECT_EQ(count, expected[i]) << root.Children()[i]->Caption().GetString();
  }
}

}  // namespace
