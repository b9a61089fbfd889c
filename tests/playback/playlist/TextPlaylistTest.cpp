// The text lists of other players: M3U written for other programs and read
// back with its quirks, PLS, PLV track lists with their drive letter and
// VOB series, M3X durations.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "files/arrays/CFileInfoArray.h"
#include "files/arrays/IBurnFilesIface.h"
#include "files/arrays/ILoadPlaylistProgress.h"
#include "playback/playlist/CPlaylistEntry.h"
#include "playback/playlist/CSetupPlaylist.h"
#include "platform/files/PathConversion.h"
#include "tests/playback/playlist/PlaylistTestSupport.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"
#include "ui/info/CMultiReq.h"

namespace {

using namespace playlisttest;
using lumira::test::TempDir;

// The program's readers and writers take drive paths, while the outside tools and checks of
// written text use the native path from dir.file.
std::string Drive(const TempDir& dir, const std::string& name) { return platform::ToDrivePath(dir.file(name)); }

// The file name's extension picks the format sox writes, so the same helper makes WAV, FLAC and
// AIFF. The result is the drive path, or an empty string when sox does not exit with 0; code
// starts at -1 so that a status never filled in counts as a failure too.
std::string Sine(const TempDir& dir, const std::string& name, const char* seconds) {
  int code = -1;
  lumira::test::RunProgram({"sox", "-n", "-r", "44100", "-c", "2", "-b", "16", dir.file(name), "synth", seconds, "sine",
                            "440"},
                           &code);
  return code == 0 ? Drive(dir, name) : std::string();
}

// LoadPLS and LoadM3X take a file record instead of a path. The caller keeps the returned record
// as a local and passes its address, so it has to outlive the call.
CFileInfo ListFile(const std::string& path) {
  CFileInfo file;
  file.SetPath(path.c_str());
  return file;
}

// Takes what follows the last backslash, so it expects the drive form; without a backslash, npos +
// 1 wraps to 0 and the whole path comes back. The index must be below Count(), as the entry is
// used without a check.
std::string Name(const CSetupPlaylist& list, int index) {
  const std::string path = list.GetEntry(index)->GetFileInfo(TRUE)->GetPath();
  return path.substr(path.find_last_of('\\') + 1);
}

TEST(TextPlaylist, AnExportedM3UHoldsTheSongsAndPlaysInAnotherPlayer) {
  if (!lumira::test::HaveProgram("sox")) GTEST_SKIP() << "sox is not installed";
  TempDir dir;
  // Answers the program's message boxes with OK and keeps their texts, so the export runs on
  // without a user and its message can be counted below.
  AnsweringBox box(IDOK);
  const std::string a = Sine(dir, "a.wav", "0.3"), b = Sine(dir, "b.wav", "0.3");
  ASSERT_FALSE(a.empty());
  CSetupPlaylist list(100);
  Add(list, a, -1, 300);
  // The picture stands between the two songs, so the export has to pass over it and still go on to
  // the second one. Its file is never created here; the entry alone is enough.
  Add(list, Drive(dir, "pic.jpg"));
  Add(list, b, -1, 300);
  list.GetEntry(0)->GetFileInfo(TRUE)->SetTitle("First");
  CMultiReq request;
  ASSERT_TRUE(list.ExportM3U(Drive(dir, "x.m3u").c_str(), FALSE, &request));
  EXPECT_EQ(box.Count("You can not save images"), 1);
  const std::string text = TempDir::read(dir.file("x.m3u"));
  // The paths are written in native form, not drive form, because other players must open them. A
  // song without a title keeps its #EXTINF line with nothing after the comma, and lines end in CR
  // LF.
  EXPECT_EQ(text, "#EXTM3U\r\n#EXTINF:0,First\r\n" + dir.file("a.wav") + "\r\n#EXTINF:0,\r\n" + dir.file("b.wav") +
                      "\r\n");
  if (lumira::test::HaveProgram("mpv")) {
    int code = -1;
    // The null outputs let mpv play without a sound card or a screen, and --no-config keeps the
    // user's settings out. The exit code alone would not show that both songs were reached, so the
    // log is searched for each name.
    const std::string log = lumira::test::RunProgram(
        {"mpv", "--no-config", "--playlist=" + dir.file("x.m3u"), "--ao=null", "--vo=null", "--msg-level=all=info"},
        &code, true);
    EXPECT_EQ(code, 0) << log;
    EXPECT_NE(log.find("a.wav"), std::string::npos) << log;
    EXPECT_NE(log.find("b.wav"), std::string::npos) << log;
  }
  // Read back: the Linux paths come in drive form.
  CSetupPlaylist again(100);
  EXPECT_EQ(again.LoadM3U(Drive(dir, "x.m3u").c_str(), CSetupPlaylist::kSilent, nullptr, nullptr), 2);
  EXPECT_EQ(Name(again, 0), "a.wav");
  // Loading fills the list but must not mark it as changed.
  EXPECT_FALSE(again.IsModified());
}

TEST(TextPlaylist, M3ULinesSkipCommentsAndFindBareNamesBesideTheList) {
  if (!lumira::test::HaveProgram("sox")) GTEST_SKIP() << "sox is not installed";
  TempDir dir;
  Sine(dir, "tab.wav", "0.2");
  dir.write("pic.jpe", "");
  // Five lines make two entries: the empty line and the indented comment are dropped, the tab
  // before tab.wav is trimmed, pic.jpeg is found as pic.jpe despite its CR LF ending, and
  // missing.wav is left out of the count.
  dir.write("list.m3u", "\n   # a comment\n\ttab.wav\npic.jpeg\r\nmissing.wav\n");
  CSetupPlaylist list(100);
  EXPECT_EQ(list.LoadM3U(Drive(dir, "list.m3u").c_str(), CSetupPlaylist::kSilent, nullptr, nullptr), 2);
  ASSERT_EQ(list.Count(), 2);
  EXPECT_EQ(Name(list, 0), "tab.wav");
  EXPECT_EQ(Name(list, 1), "pic.jpe");
  // A list file that does not exist gives -1 instead of a count of entries.
  EXPECT_EQ(list.LoadM3U(Drive(dir, "none.m3u").c_str(), CSetupPlaylist::kSilent, nullptr, nullptr), -1);
}

TEST(TextPlaylist, ATitleLineBreakCannotForgeAnEntry) {
  if (!lumira::test::HaveProgram("sox")) GTEST_SKIP() << "sox is not installed";
  TempDir dir;
  AnsweringBox box(IDOK);
  const std::string song = Sine(dir, "song.wav", "0.2");
  ASSERT_FALSE(song.empty());
  CSetupPlaylist list(100);
  Add(list, song, -1, 200);
  // Written as it is, the line break would end the #EXTINF line early, and the rest of the title
  // would stand on a line of its own, which a reader takes for a path. The last character checks
  // that other control characters are replaced too.
  list.GetEntry(0)->GetFileInfo(TRUE)->SetTitle("Evil title\r\n/etc/hostname\x01");
  ASSERT_TRUE(list.ExportM3U(Drive(dir, "x.m3u").c_str(), FALSE, nullptr));
  const std::string text = TempDir::read(dir.file("x.m3u"));
  // Each control character becomes one space: CR and LF give the two spaces in the middle, \x01
  // the one at the end.
  EXPECT_EQ(text, "#EXTM3U\r\n#EXTINF:0,Evil title  /etc/hostname \r\n" + dir.file("song.wav") + "\r\n");
  // Every line but the header and the one #EXTINF is the song's path.
  CSetupPlaylist again(100);
  EXPECT_EQ(again.LoadM3U(Drive(dir, "x.m3u").c_str(), CSetupPlaylist::kSilent, nullptr, nullptr), 1);
}

TEST(TextPlaylist, ListedNamesKeepLongExtensionsAndMissingOnesAreNamedOnce) {
  if (!lumira::test::HaveProgram("sox")) GTEST_SKIP() << "sox is not installed";
  TempDir dir;
  AnsweringBox box(IDOK);
  // (file on disk, line of the list): the name as written comes first; the
  // three-letter cut of old players only when that file is not there.
  const struct {
    const char* file;
    const char* line;
  } cases[] = {{"two.flac", "two.flac"}, {"four.aiff", "four.aiff"}, {"pic.jpe", "pic.jpeg"}};
  ASSERT_FALSE(Sine(dir, "two.flac", "0.2").empty());
  ASSERT_FALSE(Sine(dir, "four.aiff", "0.2").empty());
  // Only the short name exists, so pic.jpeg has to fall back to its cut, pic.jpe. The two sound
  // files exist under their full names; a cut made too early would look for two.fla and four.aif
  // and lose both.
  dir.write("pic.jpe", "");
  std::string listText;
  for (const auto& c : cases) listText += std::string(c.line) + "\n";
  dir.write("rel.m3u", listText + "gone.flac\n");
  CSetupPlaylist list(100);
  // The flags are 0 here, not kSilent, because the message about missing entries is what this test
  // reads.
  list.LoadM3U(Drive(dir, "rel.m3u").c_str(), 0, nullptr, nullptr);
  std::vector<std::string> names;
  for (int i = 0; i < list.Count(); ++i) names.push_back(Name(list, i));
  for (const auto& c : cases)
    EXPECT_NE(std::find(names.begin(), names.end(), c.file), names.end()) << c.line;
  // One box for the whole list, naming just the missing file: pic.jpeg was found through its cut
  // and is not reported. The check is an ASSERT because the next line reads the first text.
  ASSERT_EQ(box.texts.size(), 1u);
  EXPECT_NE(box.texts[0].find("1 entry of the list was not found:\ngone.flac"), std::string::npos) << box.texts[0];
}

TEST(TextPlaylist, PlsTakesTheFileKeysAfterItsHeader) {
  if (!lumira::test::HaveProgram("sox")) GTEST_SKIP() << "sox is not installed";
  TempDir dir;
  Sine(dir, "there.wav", "0.2");
  // This file really exists, so its absence from the list can only come from its key standing
  // before the header, not from a failed search.
  Sine(dir, "before.wav", "0.2");
  dir.write("list.pls", "File1=before.wav\n[Playlist]\nFile1=gone.wav\nTitle1=x\nFile2=there.wav\nNumberOfEntries=2\n");
  CSetupPlaylist list(100);
  CFileInfo file = ListFile(Drive(dir, "list.pls"));
  // Of the three File keys one remains: the first precedes [Playlist], and gone.wav does not
  // exist. The result counts the entries taken, whatever NumberOfEntries=2 says.
  EXPECT_EQ(list.LoadPLS(&file, CSetupPlaylist::kSilent, nullptr, nullptr), 1);
  ASSERT_EQ(list.Count(), 1);
  EXPECT_EQ(Name(list, 0), "there.wav");
}

TEST(TextPlaylist, PlvTracksTakeTheListsDriveAndNumberTheirVobSeries) {
  if (!lumira::test::HaveProgram("crudini")) GTEST_SKIP() << "crudini is not installed";
  TempDir dir;
  dir.write("movie1.vob", "");
  dir.write("movie2.vob", "");
  const std::string folder = Drive(dir, "") + "\\";
  const std::string plv = dir.file("disc.plv");
  // An empty file is put there first, for crudini to set its keys in.
  dir.write("disc.plv", "");
  int code = -1;
  lumira::test::RunProgram({"crudini", "--set", plv, "Track_1", "Path", "?" + folder.substr(1) + "movie?.vob"}, &code);
  ASSERT_EQ(code, 0);
  lumira::test::RunProgram({"crudini", "--set", plv, "Track_1", "Name", "Movie"});
  lumira::test::RunProgram({"crudini", "--set", plv, "Track_1", "Len_Millies", "5000"});
  CSetupPlaylist list(100);
  // One track gives two entries, one for each VOB file that matches the series.
  EXPECT_EQ(list.LoadPLV(Drive(dir, "disc.plv").c_str(), CSetupPlaylist::kSilent, nullptr), 2);
  ASSERT_EQ(list.Count(), 2);
  EXPECT_EQ(Name(list, 0), "movie1.vob");
  EXPECT_EQ(Name(list, 1), "movie2.vob");
  // The entries of a series share the track's Name, so the number is appended to tell them apart.
  EXPECT_STREQ(list.GetEntry(1)->GetFileInfo(TRUE)->GetTitle(), "Movie-2");
}

TEST(TextPlaylist, M3XDurationsSetPictureLengths) {
  TempDir dir;
  dir.write("a.jpg", "");
  dir.write("b.jpg", "");
  dir.write("show.m3x", "\\a.jpg,4000,0,0\n  b.jpg,2500\n");
  CSetupPlaylist list(100);
  CFileInfo file = ListFile(Drive(dir, "show.m3x"));
  EXPECT_EQ(list.LoadM3X(&file, CSetupPlaylist::kSilent, nullptr), 2);
  ASSERT_EQ(list.Count(), 2);
  // The number after the name is multiplied by 10,000: 4000 gives 40,000,000 and 2500 gives
  // 25,000,000. The further fields of the first line do not change the length, and the second line
  // does without them.
  EXPECT_EQ(list.GetEntry(0)->GetFileInfo(TRUE)->m_length, 40000000);
  EXPECT_EQ(list.GetEntry(1)->GetFileInfo(TRUE)->m_length, 25000000);
}

}  // namespace

// A record array takes a play list's entries, and expands a play-list file
// through the reader the program registers at start.
TEST(TextPlaylist, RecordArraysTakeTheEntriesOfAPlayList) {
  if (!lumira::test::HaveProgram("sox")) GTEST_SKIP() << "sox is not installed";
  TempDir dir;
  Sine(dir, "one.wav", "0.2");
  Sine(dir, "two.wav", "0.2");
  dir.write("list.m3u", "one.wav\ntwo.wav\n");
  CSetupPlaylist list(100);
  ASSERT_EQ(list.LoadM3U(Drive(dir, "list.m3u").c_str(), CSetupPlaylist::kSilent, nullptr, nullptr), 2);
  CFileInfoArray direct;
  // The result is 1 for success, not the number of records, which is 2; an empty list gives 0
  // below.
  ASSERT_EQ(direct.FillFromPlaylist(&list), 1);
  ASSERT_EQ(direct.GetCount(), 2);
  EXPECT_NE(direct.GetAt(0), list.GetFileInfo(0)) << "copies, not the list's own records";
  CSetupPlaylist empty(100);
  EXPECT_EQ(CFileInfoArray().FillFromPlaylist(&empty), 0);

  CFileInfo* file = playlisttest::Record(Drive(dir, "list.m3u"));
  // The test holds its own reference until the Release at the end, so the record stays valid when
  // the expansion replaces it in the array.
  file->AddRef();
  CFileInfoArray expanded;
  expanded.Add(file);
  EXPECT_EQ(expanded.ExpandPlaylists(), 1) << "without a reader the list stays";
  // The reader is static and shared by all arrays. It is reset below, or later tests in the same
  // process would find one registered.
  CFileInfoArray::SetPlaylistFileReader(
      [](CFileInfo* record) -> std::unique_ptr<IBurnFilesIface> { return CSetupPlaylist::ReadTemporary(record); });
  EXPECT_EQ(expanded.ExpandPlaylists(), 2);
  CString path;
  expanded.GetAt(1)->GetPhysicalPath(path);
  EXPECT_EQ(std::string(path.GetString()), Drive(dir, "two.wav"));
  CFileInfoArray::SetPlaylistFileReader({});
  file->Release();
}

namespace {

// The work a list is read inside of, as a scan would be: it counts the
// pause points and imported titles and stops the read after `entries`.
class Work : public ILoadPlaylistProgress {
 public:
  // The limit counts pause points, not entries: with stopAfter at 2, loading may go on after the
  // first pause and must end after the second.
  BOOL ContinueLoading() override { return pauses < stopAfter; }
  void PausePoint() override { ++pauses; }
  void SetTotal(int count) override { totals.push_back(count); }
  void OnTitlesImported(int count) override { imported.push_back(count); }
  int stopAfter = 1000;
  int pauses = 0;
  std::vector<int> totals;
  std::vector<int> imported;
};

}  // namespace

// A play list read on a thread that hands on its work (a scan) pauses and
// stops with that work and reports the titles it brought in; elsewhere it
// reports to nobody.
TEST(TextPlaylist, AListReadInsideAScanReportsToItAndStopsWithIt) {
  if (!lumira::test::HaveProgram("sox")) GTEST_SKIP() << "sox is not installed";
  TempDir dir;
  for (const char* name : {"one.wav", "two.wav", "three.wav"}) ASSERT_FALSE(Sine(dir, name, "0.2").empty());
  dir.write("list.m3u", "one.wav\ntwo.wav\nthree.wav\n");
  // The expected imports are the reports themselves: {3} is a single report of three titles, {} is
  // no report. Outside a scan stopAfter is 1, so a reader that wrongly asked this work would stop
  // short of the three entries.
  const struct {
    bool inScan;
    int stopAfter;
    int entries;
    std::vector<int> imported;
    const char* what;
  } cases[] = {
      {true, 1000, 3, {3}, "read whole"},
      {true, 2, 1, {1}, "the scan stops before the second entry"},
      {false, 1, 3, {}, "outside a scan"},
  };
  for (const auto& c : cases) {
    Work work;
    work.stopAfter = c.stopAfter;
    CFileInfo* file = playlisttest::Record(Drive(dir, "list.m3u"));
    file->AddRef();
    std::unique_ptr<CSetupPlaylist> read;
    {
      // The optional lets a case go without a scope, while one that is made still ends with this
      // block, before the check that Current() is null again.
      std::optional<CLoadPlaylistProgressScope> scope;
      if (c.inScan) scope.emplace(&work);
      read = CSetupPlaylist::ReadTemporary(file);
    }
    file->Release();
    EXPECT_EQ(CLoadPlaylistProgressScope::Current(), nullptr) << c.what << ": the scope ends with its block";
    ASSERT_TRUE(read) << c.what;
    EXPECT_EQ(read->Count(), c.entries) << c.what;
    EXPECT_EQ(work.imported, c.imported) << c.what;
    EXPECT_EQ(work.pauses > 0, c.inScan) << c.what;
    EXPECT_TRUE(work.totals.empty()) << c.what << ": a reader knows no count of titles ahead";
  }
}
