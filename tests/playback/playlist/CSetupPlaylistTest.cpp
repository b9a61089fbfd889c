// The playlist model: the order of sound and visual entries, the slots,
// totals, shuffle, the temporary files it may delete, companion sounds of
// pictures and the bulk insertion's question.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "browser/items/CYVFileItem.h"
#include "files/arrays/CFileInfoArray.h"
#include "foundation/settings/CRegBoolListenable.h"
#include "audio/convert/IConversionService.h"
#include "playback/playlist/CPlaylistEntry.h"
#include "playback/playlist/CSetupPlaylist.h"
#include "playback/playlist/CSlideshowParameter.h"
#include "platform/files/PathConversion.h"
#include "tests/playback/playlist/PlaylistTestSupport.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"

namespace {

using namespace playlisttest;

// Gives one letter for each entry in list order, "sspp" for two songs followed by two pictures.
// Whatever is not a picture counts as sound.
std::string Kinds(const CSetupPlaylist& list) {
  std::string kinds;
  for (int i = 0; i < list.Count(); ++i)
    kinds += list.GetEntry(i)->GetFileInfo(TRUE)->GetType() == CSetupPlaylist::kTypePicture ? 'p' : 's';
  return kinds;
}

// The extension decides the kind and the index gives the name, so "sp" adds C:\m\0.mp3 and
// C:\m\1.jpg. Each entry is given a length of 60000 ms, pictures too, and no file is created.
void Fill(CSetupPlaylist& list, const std::string& kinds) {
  for (size_t i = 0; i < kinds.size(); ++i)
    Add(list, "C:\\m\\" + std::to_string(i) + (kinds[i] == 'p' ? ".jpg" : ".mp3"), -1, 60000);
}

// The wanted position gives way to the border between songs and pictures. A picture asked for at 0
// in "ssp" lands at 2, just after the songs, and a song asked for at 3 in "spp" lands at 1, just
// before the pictures.
TEST(CSetupPlaylist, SoundEntriesStayBeforePicturesWhereverTheyAreInserted) {
  struct Case {
    const char* start;
    char inserted;
    int position;
    int landed;
    const char* after;
  } cases[] = {
      {"ssp", 'p', 0, 2, "sspp"},  // a picture never goes before a song
      {"spp", 's', 3, 1, "sspp"},  // a song at the end moves before the pictures
      {"", 's', 0, 0, "s"},
      {"pp", 's', 2, 0, "spp"},
      {"ss", 'p', 1, 2, "ssp"},
  };
  for (const Case& c : cases) {
    CSetupPlaylist list(100);
    Fill(list, c.start);
    // Fill names its files by number, so the name "new" can match only the entry inserted here.
    const std::string path = std::string("C:\\m\\new") + (c.inserted == 'p' ? ".jpg" : ".mp3");
    ASSERT_EQ(Add(list, path, c.position), CSetupPlaylist::kInserted);
    EXPECT_EQ(Kinds(list), c.after) << c.start;
    EXPECT_EQ(list.FindEntryByPath(path.c_str()), c.landed) << c.start;
  }
}

// The place an entry was taken from moves with the entry when a song goes
// in before it, and is cut to 127 characters.
TEST(CSetupPlaylist, AnEntryKeepsThePlaceItWasTakenFrom) {
  CSetupPlaylist list(100);
  Fill(list, "sp");
  // The place is 201 characters long. After the cut to 127, the bar and 126 letters remain.
  const std::string longPlace = "|" + std::string(200, 'a');
  list.SetEntryLocation(0, "|Abba|Gold");
  list.SetEntryLocation(1, longPlace.c_str());
  ASSERT_EQ(Add(list, "C:\\m\\first.mp3", 0), CSetupPlaylist::kInserted);
  // The song inserted at the front has no place of its own. The two set above are now found one
  // index further on.
  EXPECT_EQ(list.GetEntryLocation(0), "");
  EXPECT_EQ(list.GetEntryLocation(1), "|Abba|Gold");
  EXPECT_EQ(list.GetEntryLocation(2), longPlace.substr(0, 127));
  EXPECT_EQ(list.GetEntryLocation(3), "") << "no such entry";
  list.SetEntryLocation(7, "|nowhere");  // no such entry: nothing happens
}

// The first entry of an empty list fills the slots that suit its kind. A song goes into slots 0
// and 1 and leaves slot 2 at -1, while a picture goes into slot 2 and leaves slot 0 at -1.
TEST(CSetupPlaylist, SlotsOfAnEmptyListTakeOnlySuitableEntries) {
  CSetupPlaylist songs(100);
  Fill(songs, "s");
  EXPECT_EQ(songs.GetPosition(0), 0);
  EXPECT_EQ(songs.GetPosition(1), 0);
  EXPECT_EQ(songs.GetPosition(2), -1);
  CSetupPlaylist pictures(100);
  Fill(pictures, "p");
  EXPECT_EQ(pictures.GetPosition(0), -1);
  EXPECT_EQ(pictures.GetPosition(2), 0);
  // The arguments are the position and then the slot. The result 0 means that the slot did not
  // take the entry.
  EXPECT_EQ(pictures.SetPosition(0, 0), 0);  // a picture is refused for a table
}

// After the removal the second entry moves to index 0. In "ss" that is a song and slot 0 still
// points to 0, but in "sp" it is a picture, which slot 0 may not hold, so the slot becomes -1.
TEST(CSetupPlaylist, RemovingTheFirstEntryKeepsSlotZeroOnlyForASong) {
  struct Case {
    const char* kinds;
    int slot;
  } cases[] = {{"ss", 0}, {"sp", -1}};
  for (const Case& c : cases) {
    CSetupPlaylist list(100);
    Fill(list, c.kinds);
    ASSERT_EQ(list.GetPosition(0), 0);
    list.RemoveEntry(0, FALSE);
    EXPECT_EQ(list.GetPosition(0), c.slot) << c.kinds;
  }
}

TEST(CSetupPlaylist, TotalsLeaveOutPicturesAndOverlapTheCrossfades) {
  CSetupPlaylist list(100);
  Fill(list, "sssp");
  list.SetCrossfadeTime(2000);
  // Three songs of 60000 ms make 180000, and the two crossfades between them take off 2000 each,
  // leaving 176000. The picture's 60000 ms is not counted, and it adds no crossfade.
  EXPECT_EQ(list.GetTotalLength(), 176000);

  CSetupPlaylist two(100);
  Add(two, "C:\\m\\a.mp3", -1, 10000);
  Add(two, "C:\\m\\b.mp3", -1, 10000);
  two.SetCrossfadeTime(1000);
  // Two songs of 10 s overlapping by 1 s last 19 s. At 44100 samples a second and 4 bytes for each
  // 16-bit stereo sample, that is 19 × 176400 = 3351600 bytes.
  EXPECT_EQ(two.GetTotalSampleBytes(), 3351600);
}

TEST(CSetupPlaylist, ShuffleEndsWhenAllArePlayedWithoutRepeat) {
  CSetupPlaylist list(100);
  Fill(list, "sssp");
  list.SetShuffle(TRUE);
  // Marks the three songs and leaves the picture at index 3 unmarked. The shuffle must still end,
  // so an unplayed picture does not keep it going.
  for (int i = 0; i < 3; ++i) list.SetPlayed(i, TRUE);
  EXPECT_FALSE(list.AdvancePosition(0));
  list.SetRepeat(TRUE);
  EXPECT_TRUE(list.AdvancePosition(0));
  // With repeat on, the advance clears the marks and starts a new round. All three songs count as
  // unplayed, so being drawn does not yet mark a song as played.
  EXPECT_EQ(list.CountUnplayed(), 3);
}

// Slow, about 35 s on two processors under the sanitizers: the list must pass 32,768 entries, and
// each of the 300 draws counts its playable and unplayed entries.
TEST(CSetupPlaylist, ShuffleOverALongListDrawsEveryPlaceInRange) {
  CSetupPlaylist list(100);
  // A random number of 15 bits ends at 32767, so a list of 40000 shows whether draws also reach
  // the places beyond that.
  for (int i = 0; i < 40000; ++i) Add(list, "C:\\m\\" + std::to_string(i) + ".mp3", -1, 1000);
  list.SetShuffle(TRUE);
  std::set<int> seen;
  // About 18 percent of the places, 7231 of 40000, lie above 32768. With even draws, the chance
  // that 300 of them all miss that part is negligible.
  for (int i = 0; i < 300; ++i) {
    ASSERT_TRUE(list.AdvancePosition(0));
    const int position = list.GetPosition(1);
    ASSERT_GE(position, 0);
    ASSERT_LT(position, 40000);
    seen.insert(position);
    // AdvancePosition(0) leaves its draw in slot 1. Moving it to slot 0 makes it the current
    // entry, from which the next round advances.
    list.SetPosition(position, 0);
  }
  // Draws beyond 32,768 happen: the whole list is reached.
  EXPECT_TRUE(std::any_of(seen.begin(), seen.end(), [](int p) { return p > 32768; }));
}

TEST(CSetupPlaylist, ClearingDeletesNoFileOfTheUser) {
  lumira::test::TempDir dir;
  const std::string song = dir.write("song.mp3", "ID3");
  const std::string made = dir.write("made.mks", "x");
  CSetupPlaylist list(100);
  Add(list, platform::ToDrivePath(song));
  list.AddTemporaryFile(platform::ToDrivePath(made));
  // Clear empties the list but keeps the record of temporary files. The deletion after it still
  // finds made.mks, while the song was never registered and stays on disk.
  list.Clear();
  EXPECT_TRUE(std::filesystem::exists(song));
  list.DeleteTemporaryFiles();
  EXPECT_TRUE(std::filesystem::exists(song));
  EXPECT_FALSE(std::filesystem::exists(made));
}

TEST(CSetupPlaylist, APathChangeFollowsTheEntries) {
  CSetupPlaylist list(100);
  Fill(list, "ss");
  // A folder, given with its closing backslash, is replaced at the start of each path below it, so
  // C:\m\0.mp3 becomes C:\n\0.mp3.
  list.OnPathChanged("C:\\m\\", "C:\\n\\", 0);
  EXPECT_STREQ(list.GetEntry(0)->GetFileInfo(TRUE)->GetPath(), "C:\\n\\0.mp3");
  // An empty new path means that the file is gone, and its entry leaves the list.
  list.OnPathChanged("C:\\n\\0.mp3", "", 0);
  EXPECT_EQ(list.Count(), 1);
}

TEST(CSetupPlaylist, TheTagSettingRebuildsTheListForItsListeners) {
  struct Counter : ISetupPlaylistListener {
    void OnPlaylistChanged(CSetupPlaylist*) override { ++changes; }
    int changes = 0;
  } counter;
  CSetupPlaylist list(100);
  list.AddListener(&counter);
  // The setting is shared by the whole program, so its value is kept and put back at the end.
  // Writing the opposite value guarantees a real change, whatever it was before.
  const BOOL before = CYVFileItem::ShowID3TagExplorer().GetValue();
  CYVFileItem::ShowID3TagExplorer().SetValue(!before);
  EXPECT_EQ(list.GetShowTags(), !before);
  // Checked before the old value is restored, since restoring it is another change that the
  // listener may hear about.
  EXPECT_EQ(counter.changes, 1);
  CYVFileItem::ShowID3TagExplorer().SetValue(before);
  list.RemoveListener(&counter);
}

TEST(CPlaylistEntry, APictureStaysAsLongAsTheSoundOfItsName) {
  if (!lumira::test::HaveProgram("sox")) GTEST_SKIP() << "sox is not installed";
  lumira::test::TempDir dir;
  // Only the name matters: the sound is found as beach.wav beside beach.jpg, and the picture's
  // content need not be a real image.
  dir.write("beach.jpg", "not decoded here");
  int code = -1;
  lumira::test::RunProgram({"sox", "-n", "-r", "44100", "-c", "2", "-b", "16", dir.file("beach.wav"), "synth", "12.5",
                            "sine", "440"},
                           &code);
  ASSERT_EQ(code, 0);
  CFileInfo* record = Record(platform::ToDrivePath(dir.file("beach.jpg")));
  CPlaylistEntry entry(record, 2951);
  ASSERT_NE(entry.GetSlideshowParameter(), nullptr);
  // The sound lasts 12.5 s at 44100 samples a second, which gives 551250. The count is per
  // channel, so stereo does not double it. The same length appears below as 12500 ms.
  EXPECT_EQ(entry.GetSlideshowParameter()->DurationInSamples, 551250);
  EXPECT_EQ(entry.GetFileInfo(TRUE)->GetLengthMs(), 12500);
  CPlaylistEntry copy(entry);
  EXPECT_EQ(copy.GetSlideshowParameter()->DurationInSamples, 551250);
  CPlaylistEntry bare;
  // An entry made without a file has no slideshow parameter, and copying it must carry over the
  // null pointer instead of reading through it.
  EXPECT_EQ(CPlaylistEntry(bare).GetSlideshowParameter(), nullptr);
}

// The question starts at 51 files, and 50 go in unasked. It comes even with kSilent, and only once
// for 201 files. Answering No makes the call return 2, while 0 is the result when nothing was
// refused.
TEST(CSetupPlaylist, ManyFilesAskOnceBeforeTheyAreInserted) {
  struct Case {
    int files;
    int asked;
  } cases[] = {{50, 0}, {51, 1}, {201, 1}};
  for (const Case& c : cases) {
    // A new box for each case starts its count at zero.
    AnsweringBox box(IDNO);
    CFileInfoArray files;
    for (int i = 0; i < c.files; ++i) {
      CFileInfo* record = Record("C:\\nowhere\\" + std::to_string(i) + ".mp3");
      files.Add(record);
    }
    CSetupPlaylist list(100);
    const int result = list.InsertFileArray(files, 0, CSetupPlaylist::kSilent);
    EXPECT_EQ(box.Count("This change concerns"), c.asked) << c.files;
    EXPECT_EQ(result, c.asked ? 2 : 0) << c.files;
  }
}

TEST(CSetupPlaylist, CopiesIntoTheAlbumFolderAreTheOnlyFilesItMayDelete) {
  if (!lumira::test::HaveProgram("sox")) GTEST_SKIP() << "sox is not installed";
  lumira::test::TempDir dir;
  std::filesystem::create_directories(dir.path() / "album");
  int code = -1;
  lumira::test::RunProgram({"sox", "-n", "-r", "44100", "-c", "2", dir.file("song.wav"), "synth", "0.2", "sine", "440"},
                           &code);
  ASSERT_EQ(code, 0);
  CSetupPlaylist list(100);
  CFileInfo own;
  // The album folder is the folder of the list's own file, so this path must be set before the
  // insertion. The album file itself is never written here.
  own.SetPath(platform::ToDrivePath(dir.file("album/trip.alb")).c_str());
  list.SetOwnFile(own, FALSE);
  CFileInfoArray files;
  files.Add(Record(platform::ToDrivePath(dir.file("song.wav"))));
  EXPECT_EQ(list.InsertFileArray(files, 0, CSetupPlaylist::kCopyToAlbum | CSetupPlaylist::kSilent), 0);
  ASSERT_EQ(list.Count(), 1);
  // The entry points to the copy, not to the source. The copy is also the single temporary file,
  // so the deletion below removes it and leaves the original song.wav.
  EXPECT_STREQ(list.GetEntry(0)->GetFileInfo(TRUE)->GetPath(), platform::ToDrivePath(dir.file("album/song.wav")).c_str());
  ASSERT_EQ(list.GetTemporaryFiles().size(), 1u);
  list.DeleteTemporaryFiles();
  EXPECT_FALSE(std::filesystem::exists(dir.file("album/song.wav")));
  EXPECT_TRUE(std::filesystem::exists(dir.file("song.wav")));
}

// Files to convert go to the conversion service, whose results come into
// the list later; the originals are never inserted. The service stands in
// for the encoding subsystem, whose encoder choice is a dialog of its own.
class TakenConversions : public IConversionService {
 public:
  // Adds up the records and keeps the list id, so the test can see what was handed over. The
  // return value decides whether the insertion reports success.
  bool ConvertFiles(const CFileInfoArray& records, int listId, CWnd*) override {
    files += records.GetCount();
    list = listId;
    return accept;
  }
  bool accept = true;
  int files = 0;
  int list = 0;
};

// Without a service the user gets one message and the result is 3. A service that refuses gives
// the same 3 but no message from the list, and one that accepts gives 0. In each case the list
// stays empty.
TEST(CSetupPlaylist, FilesToConvertGoToTheConversionService) {
  const struct {
    const char* what;
    bool registered, accept;
    int result, handed, messages;
  } rows[] = {
      {"no service", false, true, 3, 0, 1},
      {"service refuses", true, false, 3, 2, 0},
      {"service takes them", true, true, 0, 2, 0},
  };
  for (const auto& row : rows) {
    AnsweringBox box(IDOK);
    TakenConversions service;
    service.accept = row.accept;
    if (row.registered) SetConversionService(&service);
    CFileInfoArray files;
    files.Add(Record("C:\\music\\a.mp3"));
    files.Add(Record("C:\\music\\b.mp3"));
    CSetupPlaylist list(CSetupPlaylist::kCurrentList);
    EXPECT_EQ(list.InsertFileArray(files, 0, CSetupPlaylist::kConvert), row.result) << row.what;
    // The service is a local of this loop, so it is unregistered before it goes out of scope. This
    // also leaves the next row free to run without one.
    SetConversionService(nullptr);
    EXPECT_EQ(list.Count(), 0) << row.what;
    EXPECT_EQ(service.files, row.handed) << row.what;
    // The id is compared only when something was handed over, because otherwise the field still
    // holds its starting value.
    if (row.handed) EXPECT_EQ(service.list, CSetupPlaylist::kCurrentList) << row.what;
    EXPECT_EQ(static_cast<int>(box.texts.size()), row.messages) << row.what;
  }
}

}  // namespace

// A picture inserted next to itself asks whether both should stay; any
// answer but Yes takes the neighbour out. A question turned off for good
// keeps both without asking.
TEST(CSetupPlaylist, APictureInsertedNextToItselfAsksWhetherBothStay) {
  const struct {
    const char* what;
    const char* start;  // pictures already in the list, by name
    const char* added;
    // Only direct neighbours count. Position 1 in "a" has the twin just before it and position 0
    // in "ab" has it just after, but at position 2 in "ab" the neighbour is b, so nothing is
    // asked.
    int position;
    int answer;
    bool turnedOff;
    int questions;
    const char* after;
  } cases[] = {
      {"no takes the neighbour out", "a", "a", 1, IDNO, false, 1, "a"},
      {"yes keeps both", "a", "a", 1, IDYES, false, 1, "aa"},
      {"before its twin as well", "ab", "a", 0, IDNO, false, 1, "ab"},
      {"turned off keeps both unasked", "a", "a", 1, IDNO, true, 0, "aa"},
      {"another picture asks nothing", "a", "b", 1, IDNO, false, 0, "ab"},
      {"the twin further away asks nothing", "ab", "a", 2, IDNO, false, 0, "aba"},
  };
  for (const auto& c : cases) {
    AnsweringBox box(c.answer);
    // The answer stays IDNO in this case, yet both pictures remain, so a question that is turned
    // off counts as Yes.
    if (c.turnedOff) box.turnedOff.insert(CSetupPlaylist::kIdenticalPicturesQuestion);
    CSetupPlaylist list(100);
    for (const char* p = c.start; *p; ++p) Add(list, std::string("C:\\m\\") + *p + ".jpg");
    CFileInfo* record = Record(std::string("C:\\m\\") + c.added + ".jpg");
    // The test holds its own reference during the call, so the record stays alive even if the list
    // lets go of it.
    record->AddRef();
    list.InsertMediaFile(record, c.position, CSetupPlaylist::kCheckDuplicates, nullptr);
    record->Release();
    std::string names;
    for (int i = 0; i < list.Count(); ++i) {
      const std::string path = list.GetEntry(i)->GetFileInfo(TRUE)->GetPath();
      names += path.substr(path.find_last_of('\\') + 1, 1);
    }
    EXPECT_EQ(names, c.after) << c.what;
    // Comparing the whole vector checks both how many questions came up and that each was this
    // one. Zero questions gives an empty vector.
    EXPECT_EQ(box.ids, std::vector<UINT>(static_cast<size_t>(c.questions), CSetupPlaylist::kIdenticalPicturesQuestion))
        << c.what;
  }
}
