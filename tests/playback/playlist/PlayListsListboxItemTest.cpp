// The row of the list of playlists counts an album's entries on an item
// thread, through the playlist model, and sorts by the count once the GUI
// thread has taken it over.

#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "browser/items/CYVPlayListsListboxItem.h"
#include "files/model/CFileInfo.h"
#include "files/model/MediaTypes.h"
#include "platform/files/PathConversion.h"
#include "playback/playlist/CSetupPlaylist.h"
#include "tests/support/TempDir.h"

namespace {

// Builds an album of real pictures on disk and takes one row through its counting. A second item
// takes over the row's file record, counts the entries on a separate thread and is then handed to
// the row, which has no sort key until that completion runs. The entry counter is static, so the
// fixture installs it before a test and removes it afterwards.
class PlayListsListboxItemTest : public ::testing::Test {
 protected:
  void SetUp() override { CYVPlayListsListboxItem::SetEntryCounter(&CSetupPlaylist::CountEntriesOfFile); }
  void TearDown() override { CYVPlayListsListboxItem::SetEntryCounter(nullptr); }

  // An album of `count` pictures that exist, with its artist set.
  std::string Album(const std::string& name, int count) {
    CSetupPlaylist list(0);
    for (int i = 0; i < count; ++i) {
      const std::string picture = name + std::to_string(i) + ".jpg";
      dir_.write(picture, "x");
      auto* record = new CFileInfo;
      // This reference is held across the insertion and dropped at the end of the turn.
      record->AddRef();
      record->SetPath(platform::ToDrivePath(dir_.file(picture)).c_str());
      record->SetType(GetFileTypeOfExtension(picture.c_str()));
      list.InsertMediaFile(record, list.Count(), 0, nullptr);
      record->Release();
    }
    CFileInfo own;
    own.SetArtist("Ann");
    list.SetOwnFile(own, FALSE);
    const std::string path = platform::ToDrivePath(dir_.file(name + ".alb"));
    EXPECT_TRUE(list.SaveAlbum(path.c_str(), FALSE));
    return path;
  }
  static std::string Key(CYVPlayListsListboxItem* item) {
    char key[32] = "unset";
    return item->GetSortKey(CYVPlayListsListboxItem::kCountColumn, key, sizeof key) ? key : "<none>";
  }

  lumira::test::TempDir dir_;
};

TEST_F(PlayListsListboxItemTest, AnAlbumSortsByItsCountOnceCounted) {
  // The key has six digits so that comparing text orders by number: "000003" sorts before
  // "000012", while a plain "12" would sort before "3".
  const struct {
    const char* name;
    int entries;
    const char* key;
    const char* text;
  } cases[] = {{"three", 3, "000003", "3"}, {"twelve", 12, "000012", "12"}};
  for (const auto& c : cases) {
    auto* record = new CFileInfo;
    record->SetPath(Album(c.name, c.entries).c_str());
    record->SetType(CSetupPlaylist::kTypePlaylist);
    auto* shown = new CYVPlayListsListboxItem(record);
    shown->AddRef();
    EXPECT_EQ(Key(shown), "<none>") << "no key before the count";
    auto* worker = new CYVPlayListsListboxItem(nullptr);
    worker->AddRef();
    worker->TakeFileInfoFrom(shown);
    // Joining here fixes the order: the count is finished, but the shown row has not been told
    // yet.
    std::thread([worker] { worker->DoAsyncWork(0, 0); }).join();
    EXPECT_EQ(Key(shown), "<none>") << "the shown row changes only in the completion";
    shown->FinishAsyncWork(0, worker);
    EXPECT_EQ(shown->GetEntryCount(), c.entries);
    EXPECT_EQ(Key(shown), c.key);
    char text[16] = {};
    ASSERT_TRUE(shown->GetColumnText(CYVPlayListsListboxItem::kCountColumn, text, sizeof text));
    EXPECT_STREQ(text, c.text);
    EXPECT_STREQ(worker->GetFileInfo(TRUE)->GetArtist().GetString(), "Ann") << "the album's tags come along";
    worker->Release();
    shown->Release();
  }
}

}  // namespace
