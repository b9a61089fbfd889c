/*
 * Checks how a tree definition turns database rows into nested folders. A definition holds a mask
 * of media kinds and an ordered list of levels; Fill runs its query and builds or updates the
 * nodes below a root, and CreateFolderFilter turns a node back into a filter for the files it
 * stands for. The tests write songs through the handler, adjust their rows by SQL, fill a tree and
 * compare captions and counts. Whether web downloads are hidden is a static setting shared by all
 * definitions, so tests that depend on it set it before they fill a tree.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "mediadb/filters/CDatabaseFilter.h"
#include "mediadb/navigation/CDBTreeDefinition.h"
#include "mediadb/navigation/CDBTreeNode.h"
#include "platform/base/Utf8.h"
#include "rvdba/conditions/IRVDBCondition.h"
#include "rvdba/frame/RVDBColumns.h"
#include "tests/mediadb/support/MediaDbTestEnv.h"
#include "tests/rvdba/dbview/ViewTestEnv.h"

namespace {

using mediadb::test::MediaDbTestEnv;
using mediadb::test::Record;
using rvdba::test::FakeDatabase;

// A bit of the media mask, not a kind number. The two happen to agree for kind 1.
constexpr uint32_t kAudio = 1;

struct Song {
  const char* relative;
  const char* artist;  // null leaves the artist unset
  const char* album;
  // Written to the row as it stands, so a test can give a file marks that its content would not
  // produce.
  int fileFlags;
};

void WriteSong(MediaDbTestEnv& env, const Song& song) {
  const std::string path = env.File("mnt/disk", "D:", song.relative);
  Record record;
  env.ReadFromDisk(path, record.get());
  if (song.artist) record->SetArtist(song.artist);
  if (song.album) record->SetAlbum(song.album);
  ASSERT_TRUE(env.handler.WriteFileInfo(record.get(), nullptr, FALSE, FALSE, nullptr)) << song.relative;
  // The flags are set by SQL after the write, because the file id in the condition is known only
  // once the record has been stored.
  FakeDatabase::Execute("UPDATE T_Files SET C_FileFlags=" + std::to_string(song.fileFlags) +
                        " WHERE C_FileID=" + std::to_string(record->GetDatabaseFileId()));
  // Gives the extension the bit that kAudio asks for. Without it the songs would depend on
  // whatever kind the MP3 row already carries.
  FakeDatabase::Execute("UPDATE T_Extension SET C_MediatypeFlags=1 WHERE UPPER(C_Extension) = 'MP3'");
}

std::vector<std::string> Captions(const CDBTreeNode& node) {
  std::vector<std::string> captions;
  for (const auto& child : node.Children()) captions.push_back(child->Caption().GetString());
  return captions;
}

// Takes over the caller's reference and releases it, so the result of a Create call can be passed
// in directly. A null filter or a failed count is recorded as a failure, and with a null filter
// the result is -1, which no expected count equals.
int Count(CDatabaseFilter* filter) {
  int count = -1;
  EXPECT_TRUE(filter && filter->CountRows(&count));
  if (filter) filter->Release();
  return count;
}

TEST(CDBTreeDefinition, ArtistFoldersMergeCaseAndTheirFiltersMatchAGroupBy) {
  MediaDbTestEnv env;
  CDBTreeDefinition::SetHideWebDownloads(FALSE);
  for (const Song& song : {Song{"Music/1.mp3", "Abba", nullptr, 0}, Song{"Music/2.mp3", "Abba", nullptr, 0},
                           Song{"Music/3.mp3", "ABBA", nullptr, 0}, Song{"Music/4.mp3", "Queen", nullptr, 0},
                           Song{"Music/5.mp3", nullptr, nullptr, 0}, Song{"Music/6.mp3", nullptr, nullptr, 0},
                           Song{"Music/7.mp3", "ärzte", nullptr, 0}, Song{"Music/8.mp3", "ÄRZTE", nullptr, 0}})
    WriteSong(env, song);

  CDBTreeDefinition artists(kAudio, rvdba::RVDBF_C_Artist);
  CDBTreeNode root;
  ASSERT_TRUE(artists.Fill(root, FALSE));
  // Eight songs give four folders: two without an artist, three spelled Abba or ABBA, one Queen
  // and two ärzte in either case.
  ASSERT_EQ(root.Children().size(), 4u) << "one folder per value, whatever its case";
  EXPECT_EQ(root.Children()[0]->Caption(), "") << "NULL gives an empty caption, sorted first";
  // Compared without case, since the merged folder may show either spelling.
  EXPECT_EQ(root.Children()[1]->Caption().CompareNoCase("abba"), 0);
  EXPECT_EQ(root.Children()[2]->Caption(), "Queen");
  EXPECT_EQ(root.Children()[3]->Caption().CompareNoCase("ärzte"), 0) << "folded beyond ASCII";

  // The hand-written grouping, case folded, with NULL as its own group "-";
  // each folder's filter finds exactly the files of its group.
  const std::vector<std::string> grouped = FakeDatabase::Isql(
      "SELECT COALESCE(UPPER(a.C_Artist),'-'), COUNT(*) FROM T_Files f LEFT JOIN T_Artist a ON "
      "a.C_ArtistID=f.C_RefArtistID GROUP BY 1 ORDER BY 1;");
  std::map<std::string, int> byGroup;
  // The output is one flat list of words in which group and count take turns. This works because
  // no artist here has a blank in the name.
  for (size_t i = 0; i + 1 < grouped.size(); i += 2) byGroup[grouped[i]] = std::stoi(grouped[i + 1]);
  ASSERT_EQ(byGroup, (std::map<std::string, int>{{"-", 2}, {"ABBA", 3}, {"QUEEN", 1}, {"ÄRZTE", 2}}));
  std::map<std::string, int> byFilter;
  for (const auto& child : root.Children()) {
    const std::string caption = child->Caption().GetString();
    // Folder captions are brought to the form of the SQL groups: the empty caption becomes "-" and
    // the others are put in upper case. The folder Abba thus lands under ABBA, where its filter
    // must count 3.
    byFilter[caption.empty() ? "-" : utf8::ToUpper(caption)] = Count(artists.CreateFolderFilter(*child));
  }
  EXPECT_EQ(byFilter, byGroup);
  // The sum of the groups, 2 + 3 + 1 + 2, so files without an artist are covered too.
  EXPECT_EQ(Count(artists.CreateFilter()), 8) << "the tree's own filter covers every record of its kinds";
}

TEST(CDBTreeDefinition, TwoLevelsNestAlbumsBelowArtistsAndASecondFillSweepsWhatVanished) {
  MediaDbTestEnv env;
  CDBTreeDefinition::SetHideWebDownloads(FALSE);
  for (const Song& song : {Song{"Music/1.mp3", "Abba", "Gold", 0}, Song{"Music/2.mp3", "Abba", "Arrival", 0},
                           Song{"Music/3.mp3", "Queen", "Gold", 0}})
    WriteSong(env, song);
  // Artist first, album second, whatever the column ids say.
  CDBTreeDefinition tree(kAudio, rvdba::CRVDBCol());
  // One call for each level fixes the order. Columns passed together in one call would be ranked
  // by their bits instead.
  tree.AddLevels(rvdba::RVDBF_C_Artist);
  tree.AddLevels(rvdba::RVDBF_C_Album);
  CDBTreeNode root;
  ASSERT_TRUE(tree.Fill(root, FALSE));
  ASSERT_EQ(Captions(root), (std::vector<std::string>{"Abba", "Queen"}));
  // Gold was written before Arrival, so this order comes from sorting and not from the order of
  // the files.
  EXPECT_EQ(Captions(*root.Children()[0]), (std::vector<std::string>{"Arrival", "Gold"}));
  EXPECT_TRUE(root.Children()[0]->Children()[0]->IsLastLevel());
  EXPECT_FALSE(root.Children()[0]->IsLastLevel());
  // Two files have the album Gold, one of Abba and one of Queen. A count of 1 shows that the
  // filter of a node also applies the levels above it.
  EXPECT_EQ(Count(tree.CreateFolderFilter(*root.Children()[1]->Children()[0])), 1) << "Queen >> Gold";

  // Only the file goes; the artist's own row is left alone. The folder must therefore vanish
  // because no file refers to it any more.
  FakeDatabase::Execute(
      "DELETE FROM T_Files WHERE C_RefArtistID IN "
      "(SELECT C_ArtistID FROM T_Artist WHERE C_Artist='Queen')");
  // The same root is filled again, so nodes from the first fill have to be removed when the new
  // result lacks them.
  ASSERT_TRUE(tree.Fill(root, FALSE));
  EXPECT_EQ(Captions(root), (std::vector<std::string>{"Abba"}));
}

TEST(CDBTreeDefinition, DownloadsHiddenAndOthersPrivateFilesLeaveTheTrees) {
  MediaDbTestEnv env;
  for (const Song& song :
       {Song{"Music/plain.mp3", "Plain", nullptr, 0}, Song{"Radio/stream.mp3", "Radio", nullptr, 0},
        Song{"Music/podcast.mp3", "Podcast", nullptr, 0x100000}, Song{"Music/radio.mp3", "Recorded", nullptr, 0x200000},
        // The mark that hides a folder's files from the trees.
        Song{"Music/hidden.mp3", "Hidden", nullptr, 2}, Song{"Music/private.mp3", "Private", nullptr, 0}})
    WriteSong(env, song);
  // Marks the folder and not the file: stream.mp3 has no flags of its own, so it can be hidden
  // only through the type of its directory.
  FakeDatabase::Execute("UPDATE T_Directory SET C_DirectoryType=2 WHERE UPPER(C_Directory) CONTAINING 'RADIO'");
  // A file another user keeps private never shows, hidden folders shown or not.
  FakeDatabase::Execute("INSERT INTO T_User (C_User) VALUES ('someone else')");
  // The file now belongs to the other user, and its artist Private appears in none of the lists
  // expected below.
  FakeDatabase::Execute(
      "UPDATE T_Files SET C_RefUserID=(SELECT C_UserID FROM T_User WHERE C_User='someone else') WHERE "
      "C_RefFilenameID IN (SELECT C_FilenameID FROM T_Filename WHERE C_Filename='private.mp3')");

  // The two switches work independently. Hiding downloads takes away Podcast and Recorded by their
  // file flags and Radio by its folder's type, which leaves Plain. Showing hidden files then adds
  // Hidden and brings none of the downloads back.
  struct Case {
    BOOL hideDownloads;
    BOOL showHidden;
    std::vector<std::string> folders;
  } const cases[] = {
      {FALSE, FALSE, {"Plain", "Podcast", "Radio", "Recorded"}},
      {TRUE, FALSE, {"Plain"}},
      {TRUE, TRUE, {"Hidden", "Plain"}},
  };
  for (const Case& c : cases) {
    // Set before the definition is built and filled, so that the query already follows the setting
    // of this case.
    CDBTreeDefinition::SetHideWebDownloads(c.hideDownloads);
    CDBTreeDefinition artists(kAudio, rvdba::RVDBF_C_Artist);
    CDBTreeNode root;
    ASSERT_TRUE(artists.Fill(root, c.showHidden));
    EXPECT_EQ(Captions(root), c.folders) << c.hideDownloads << c.showHidden;
    for (const auto& child : root.Children())
      EXPECT_EQ(child->IsHidden(), child->Caption() == "Hidden") << child->Caption().GetString();
  }
  // The setting outlives the test, so it is put back for whatever runs next in the same process.
  CDBTreeDefinition::SetHideWebDownloads(FALSE);
}

TEST(CDBTreeDefinition, TheQueryTellsItsWatcherOfChangedRows) {
  MediaDbTestEnv env;
  CDBTreeDefinition::SetHideWebDownloads(FALSE);
  WriteSong(env, {"Music/1.mp3", "Abba", nullptr, 0});
  rvdba::test::MessageWindow window;
  CDBTreeDefinition artists(kAudio, rvdba::RVDBF_C_Artist);
  // The watcher is named before the query is prepared, and the change is made after that, so the
  // window is known by the time there is something to report.
  artists.SetWatcher(window.Handle(), 0);
  ASSERT_TRUE(artists.PrepareQuery());
  rvdba::test::ExecuteElsewhere({"UPDATE T_Files SET C_RefArtistID=NULL"});
  EXPECT_TRUE(window.WaitFor(CDBTreeDefinition::kChangeMessage, 2)) << "an update of a watched row";
  CDBTreeNode root;
  ASSERT_TRUE(artists.Fill(root, FALSE));
  // The only song has lost its artist, so the one folder left is that of the files without a
  // value.
  EXPECT_EQ(Captions(root), std::vector<std::string>{""});
}

TEST(CDBTreeDefinition, LevelsAndMediaKinds) {
  // Three columns here and four in the next call make seven, one more than there are levels. The
  // mask is 1 + 4 = 5.
  CDBTreeDefinition tree(kAudio | 4, rvdba::RVDBF_C_Year | rvdba::RVDBF_C_Genre | rvdba::RVDBF_C_Artist);
  tree.AddLevels(rvdba::RVDBF_C_Album | rvdba::RVDBF_C_Title | rvdba::RVDBF_C_Comment | rvdba::RVDBF_C_FileID);
  // Ascending bit order within one call; the seventh column is dropped.
  const rvdba::CRVDBCol expected[] = {rvdba::RVDBF_C_Genre,  rvdba::RVDBF_C_Artist, rvdba::RVDBF_C_Year,
                                      rvdba::RVDBF_C_FileID, rvdba::RVDBF_C_Title,  rvdba::RVDBF_C_Album};
  for (int i = 0; i < CDBTreeDefinition::kLevelCount; ++i) EXPECT_EQ(tree.Levels()[i].columns, expected[i]) << i;

  // Kinds are numbers and the mask holds bits: kind n is accepted when the bit 1 << (n - 1) is
  // set. With the mask 5, kind 3 has bit 4 and passes, while kind 4 has bit 8 and does not. Kind 0
  // has no bit at all.
  struct Kind {
    int kind;
    BOOL accepted;
  } const kinds[] = {{1, TRUE}, {2, FALSE}, {3, TRUE}, {4, FALSE}, {0, FALSE}, {5, FALSE}};
  for (const Kind& k : kinds) EXPECT_EQ(tree.AcceptsMediaType(k.kind), k.accepted) << k.kind;
  const CDBTreeDefinition none(0, rvdba::CRVDBCol());
  EXPECT_FALSE(none.AcceptsMediaType(1));
  // An empty mask shares nothing, not even with a tree that accepts several kinds.
  EXPECT_FALSE(tree.SharesMediaTypes(none));
  const CDBTreeDefinition video(2, rvdba::CRVDBCol());
  // The masks 5 and 2 have no bit in common.
  EXPECT_FALSE(tree.SharesMediaTypes(video));
  // One common bit is enough: 5 and 12 share the bit 4, although 8 is not among the tree's kinds.
  EXPECT_TRUE(tree.AcceptsMediaMask(4 | 8));
}

}  // namespace
