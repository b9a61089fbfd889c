/*
 * Checks how a row's mark for "in the current playlist" follows the playlist. The first question
 * registers the row part with a shared map and keeps the answer; from then on the map pushes
 * changes to the part when entries are added or removed. The map is a single instance that
 * outlives each test, and the counts checked are absolute, so a test has to remove its entries and
 * let go of its parts before it ends.
 */
#include <gtest/gtest.h>

#include <vector>

#include "browser/items/CFileInCurrentPlaylistInfo.h"
#include "browser/items/CFileInCurrentPlaylistMap.h"
#include "browser/items/ICurrentPlaylistEntry.h"
#include "files/model/CFileInfo.h"

namespace {

class Entry : public ICurrentPlaylistEntry {
 public:
  explicit Entry(const char* path) : record(new CFileInfo()) {
    // The entry keeps its own reference, so the record lives as long as the entry, whatever the
    // map does with it.
    record->AddRef();
    record->SetPath(path);
  }
  ~Entry() { record->Release(); }
  CFileInfo* GetFileInfo(BOOL) override { return record; }
  CFileInfo* record;
};

// A row part that records the states pushed to it.
class Part : public CFileInCurrentPlaylistInfo {
 public:
  // Records the push and then passes it on; without the base call the stored state would never
  // change. The answer to a first question does not come through here, which is why a "no"
  // followed by an added entry leaves just {1}.
  void SetState(int value) override {
    pushed.push_back(value);
    CFileInCurrentPlaylistInfo::SetState(value);
  }
  std::vector<int> pushed;
};

struct Record {
  explicit Record(const char* path) : record(new CFileInfo()) {
    record->AddRef();
    record->SetPath(path);
  }
  ~Record() { record->Release(); }
  CFileInfo* record;
};

TEST(CFileInCurrentPlaylistMapTest, RowsAskOnceAndThenFollowThePlaylist) {
  auto& map = CFileInCurrentPlaylistMap::Instance();
  Record file("C:\\Music\\Song.mp3");
  Entry entry("C:\\music\\SONG.MP3");
  Part part;
  EXPECT_FALSE(part.IsInCurrentPlaylist(file.record));
  EXPECT_EQ(part.GetState(), CFileInCurrentPlaylistInfo::kNotInPlaylist);
  map.AddEntry(&entry);
  EXPECT_EQ(part.pushed, std::vector<int>{1}) << "letter case does not make another file";
  EXPECT_TRUE(part.IsInCurrentPlaylist(file.record));
  map.RemoveEntry(&entry);
  EXPECT_FALSE(part.IsInCurrentPlaylist(file.record));
  EXPECT_EQ(map.EntryCount(), 0u);
  // Forget both unregisters the part and clears the kept answer, so the next question searches the
  // map again.
  part.Forget();
  EXPECT_EQ(map.WatcherCount(), 0u);
  EXPECT_EQ(part.GetState(), CFileInCurrentPlaylistInfo::kNotAsked);
  EXPECT_FALSE(part.IsInCurrentPlaylist(nullptr));
}

TEST(CFileInCurrentPlaylistMapTest, AFileTwiceInThePlaylistLosesItsMarkWithEitherEntry) {
  auto& map = CFileInCurrentPlaylistMap::Instance();
  Entry first("C:\\a.mp3"), second("C:\\a.mp3");
  map.AddEntry(&first);
  map.AddEntry(&second);
  map.AddEntry(&second);
  EXPECT_EQ(map.EntryCount(), 2u) << "one element per entry";
  Record file("C:\\a.mp3");
  Part part;
  EXPECT_TRUE(part.IsInCurrentPlaylist(file.record));
  // Removing one entry clears the mark of the registered parts without looking for a second entry
  // with the same path. The part keeps that "no" until it forgets it.
  map.RemoveEntry(&first);
  EXPECT_FALSE(part.IsInCurrentPlaylist(file.record)) << "the mark goes with either entry";
  // Asked anew, the remaining entry marks it again.
  part.Forget();
  EXPECT_TRUE(part.IsInCurrentPlaylist(file.record));
  map.RemoveEntry(&second);
  EXPECT_EQ(map.EntryCount(), 0u);
}

TEST(CFileInCurrentPlaylistMapTest, AQuestionAboutAnotherRecordMovesTheRegistration) {
  auto& map = CFileInCurrentPlaylistMap::Instance();
  Record a("C:\\a.mp3"), b("C:\\b.mp3");
  Entry entry("C:\\b.mp3");
  map.AddEntry(&entry);
  {
    Part part;
    EXPECT_FALSE(part.IsInCurrentPlaylist(a.record));
    EXPECT_TRUE(part.IsInCurrentPlaylist(b.record));
    // One part holds one registration at most: asking about b gives up the one for a. Otherwise
    // entries for a would go on changing a row that now shows b.
    EXPECT_EQ(map.WatcherCount(), 1u);
  }
  EXPECT_EQ(map.WatcherCount(), 0u) << "a destroyed part is unregistered";
  // An entry whose record changed its path is still found and removed.
  entry.record->SetPath("C:\\c.mp3");
  map.RemoveEntry(&entry);
  EXPECT_EQ(map.EntryCount(), 0u);
}

TEST(CFileInCurrentPlaylistMapTest, APartSetToNotInPlaylistNeverRegisters) {
  auto& map = CFileInCurrentPlaylistMap::Instance();
  Record file("C:\\x.mp3");
  Entry entry("C:\\x.mp3");
  map.AddEntry(&entry);
  Part part;
  // The qualified call goes past the recording override. With any state but kNotAsked the part
  // answers from what it holds, so it says no and does not register, although the map has a
  // matching entry.
  part.CFileInCurrentPlaylistInfo::SetState(CFileInCurrentPlaylistInfo::kNotInPlaylist);
  EXPECT_FALSE(part.IsInCurrentPlaylist(file.record));
  EXPECT_EQ(map.WatcherCount(), 0u);
  map.RemoveEntry(&entry);
}

}  // namespace
