/*
 * Checks the thirteen numbers of GetStatistics, from the stored rows up to the dialog and the
 * usage record that take them. WriteMedia stores a file through the handler and then sets size,
 * flags and media kind by SQL, so a test can choose them freely. Progress notes the steps and can
 * cancel at one of them. Of the two dialog tests, one passes filled statistics to ShowStatistics,
 * while the other runs the whole command and needs DialogWatcher to read and close the dialog from
 * a timer.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "foundation/threads/CUserInterfaceCallback.h"
#include "mediadb/handler/CCRMDatabaseCount.h"
#include "mediadb/handler/CDatabaseHandler.h"
#include "mediadb/handler/StatisticsCommand.h"
#include "platform/mfc/Mfc.h"
#include "platform/user/User.h"
#include "tests/mediadb/support/MediaDbTestEnv.h"
#include "tests/ui/stats/StatsDialogText.h"
#include "ui/stats/DatabaseStatistics.h"

namespace {

using mediadb::test::MediaDbTestEnv;
using mediadb::test::Record;
using rvdba::test::FakeDatabase;

// Notes the positions and cancels once `cancelAt` was reached.
class Progress : public CUserInterfaceCallback {
 public:
  // The default lies above the last step, 90, so a plain Progress lets the count run to its end.
  explicit Progress(int cancelAt = 1000) : m_cancelAt(cancelAt) {}
  void SetPosition(int position) override { positions.push_back(position); }
  // True before the first position arrives. The limit itself already cancels: with 20, position 10
  // goes on and 20 stops.
  BOOL Continue() override { return positions.empty() || positions.back() < m_cancelAt; }
  std::vector<int> positions;

 private:
  int m_cancelAt;
};

struct Media {
  const char* relative;
  // Stored with the extension and not with the file, so files of one extension have to be given
  // the same kind; the last write would win.
  int mediaType;
  const char* artist;
  const char* genre;
  const char* album;
  // In bytes, while length is in units of 100 nanoseconds.
  int64_t size;
  int64_t length;
  int fileFlags;
};

// Writes the file through the handler, then sets the columns the counts read.
int WriteMedia(MediaDbTestEnv& env, const Media& media) {
  const std::string path = env.File("mnt/disk", "D:", media.relative);
  Record record;
  env.ReadFromDisk(path, record.get());
  if (media.artist) record->SetArtist(media.artist);
  if (media.genre) record->SetGenre(media.genre);
  if (media.album) record->SetAlbum(media.album);
  record->SetLen(media.length);
  EXPECT_TRUE(env.handler.WriteFileInfo(record.get(), nullptr, FALSE, FALSE, nullptr)) << media.relative;
  const int id = record->GetDatabaseFileId();
  // Replaces the size the handler stored, so the file on disk need not be as large as the test
  // claims. The update needs the file id and therefore follows the write.
  FakeDatabase::Execute("UPDATE T_Files SET C_Filesize=" + std::to_string(media.size) +
                        ", C_FileFlags=" + std::to_string(media.fileFlags) + " WHERE C_FileID=" + std::to_string(id));
  // The media kind belongs to the extension.
  FakeDatabase::Execute(
      "UPDATE T_Extension SET C_MediatypeFlags=" + std::to_string(media.mediaType) +
      " WHERE C_ExtensionID=(SELECT C_RefExtensionID FROM T_Files WHERE C_FileID=" + std::to_string(id) + ")");
  return id;
}

// Puts the fields into one list, so a single comparison covers all thirteen. The usage record in
// the last test has the same order.
std::vector<int32_t> Fields(const DatabaseStatistics& s) {
  return {s.pictures, s.audioFiles,  s.videos,      s.albumFiles,    s.playListFiles, s.genres,      s.albums,
          s.artists,  s.audioSizeMB, s.videoSizeMB, s.pictureSizeMB, s.audioMinutes,  s.videoMinutes};
}

// 60 seconds of 10,000,000 units each, a unit being 100 nanoseconds.
constexpr int64_t kMinute = 600000000;

TEST(GetStatistics, AnEmptyDatabaseGivesThirteenZerosAndWalksTheProgress) {
  MediaDbTestEnv env;
  DatabaseStatistics statistics;
  // A value left from before has to be overwritten: the list below expects 0 here too.
  statistics.artists = 5;
  Progress progress;
  ASSERT_TRUE(env.handler.GetStatistics(&statistics, &progress));
  EXPECT_EQ(Fields(statistics), std::vector<int32_t>(13, 0));
  EXPECT_EQ(progress.positions, (std::vector<int>{0, 10, 20, 30, 40, 50, 60, 80, 90}));
  EXPECT_TRUE(env.handler.GetStatistics(&statistics, nullptr)) << "the progress is optional";
}

TEST(GetStatistics, CountsSizesAndLengthsOfVisibleFilesInPlainFolders) {
  MediaDbTestEnv env;
  // The totals sit on rounding edges. Sizes are added before they are divided: the pictures'
  // 1048575 + 1 bytes make exactly 1 MB, though each alone would give 0. The audio length is 91
  // minutes less one unit, so 90. Names count once however often they occur: Pop, Gold and Abba
  // appear twice among the files that count, which leaves 2 genres, 2 albums and 2 artists.
  const std::vector<Media> media = {
      {"Music/a.mp3", 1, "Abba", "Pop", "Gold", 3145727, 90 * kMinute, 0},
      {"Music/b.mp3", 1, "Abba", "Rock", "Arrival", 0, 0, 0},
      {"Music/c.mp3", 1, "Queen", "Pop", "Gold", 0, kMinute - 1, 0},
      // Hidden and missing files do not count.
      {"Music/hidden.mp3", 1, "Hidden", "Hidden", "Hidden", 5 * 1048576, 60 * kMinute, 2},
      {"Music/missing.mp3", 1, "Missing", "Missing", "Missing", 5 * 1048576, 60 * kMinute, 8},
      // Made private to another user below.
      {"Music/private.mp3", 1, "Private", "Private", "Private", 5 * 1048576, 60 * kMinute, 0},
      {"Video/v.avi", 2, nullptr, nullptr, nullptr, 2 * 1048576 + 1, 30 * kMinute + 5, 0},
      {"Photos/p.jpg", 4, nullptr, nullptr, nullptr, 1048575, 0, 0},
      {"Photos/q.jpg", 4, nullptr, nullptr, nullptr, 1, 0, 0},
      {"Lists/party.plr", 0, nullptr, nullptr, nullptr, 10, 0, 0},
      {"Lists/one.alb", 0, nullptr, nullptr, nullptr, 10, 0, 0},
      {"Lists/two.ALB", 0, nullptr, nullptr, nullptr, 10, 0, 0},
      // The entries of a container file sit in a folder of their own kind.
      {"Archive/inside.mp3", 1, "Inside", "Inside", "Inside", 5 * 1048576, 60 * kMinute, 0},
  };
  for (const Media& m : media) WriteMedia(env, m);
  // These updates change stored rows, so they have to follow the loop. Archive gets directory type
  // 2 and private.mp3 the id of another user. Both files then drop out of the counts; with them
  // audioFiles would be 5 instead of 3.
  FakeDatabase::Execute("UPDATE T_Directory SET C_DirectoryType=2 WHERE UPPER(C_Directory) CONTAINING 'ARCHIVE'");
  FakeDatabase::Execute("INSERT INTO T_User (C_User) VALUES ('someone else')");
  FakeDatabase::Execute(
      "UPDATE T_Files SET C_RefUserID=(SELECT C_UserID FROM T_User WHERE C_User='someone else') WHERE "
      "C_RefFilenameID IN (SELECT C_FilenameID FROM T_Filename WHERE C_Filename='private.mp3')");
  // The database's own grouping agrees with the hand count of artists.
  ASSERT_EQ(
      FakeDatabase::Isql("SELECT COUNT(*) FROM (SELECT a.C_Artist FROM T_Files f JOIN T_Artist a ON "
                         "a.C_ArtistID=f.C_RefArtistID JOIN T_Extension e ON e.C_ExtensionID=f.C_RefExtensionID WHERE "
                         "f.C_FileFlags=0 AND f.C_RefUserID IS NULL AND e.C_MediatypeFlags=1 AND "
                         "f.C_RefDirectoryID IN (SELECT C_DirectoryID FROM T_Directory WHERE "
                         "C_DirectoryType=0) GROUP BY a.C_Artist);"),
      std::vector<std::string>{"2"});

  DatabaseStatistics s;
  ASSERT_TRUE(env.handler.GetStatistics(&s, nullptr));
  EXPECT_EQ(s.audioFiles, 3);
  EXPECT_EQ(s.artists, 2);
  EXPECT_EQ(s.genres, 2);
  EXPECT_EQ(s.albums, 2);
  EXPECT_EQ(s.audioSizeMB, 2) << "3,145,727 bytes are 2 MB by integer division";
  EXPECT_EQ(s.audioMinutes, 90) << "a minute less one unit adds nothing";
  EXPECT_EQ(s.videos, 1);
  EXPECT_EQ(s.videoSizeMB, 2);
  EXPECT_EQ(s.videoMinutes, 30);
  EXPECT_EQ(s.pictures, 2);
  EXPECT_EQ(s.pictureSizeMB, 1);
  EXPECT_EQ(s.playListFiles, 1);
  // two.ALB counts beside one.alb, so the case of the extension does not matter.
  EXPECT_EQ(s.albumFiles, 2);
}

TEST(GetStatistics, CancellingEndsAtTheNextStepWithFalseKeepingWhatWasCounted) {
  MediaDbTestEnv env;
  WriteMedia(env, {"Music/a.mp3", 1, "Abba", "Pop", "Gold", 3145727, 90 * kMinute, 0});
  struct Case {
    int cancelAt;
    int artists;
    int audioFiles;
  };
  // The fields show how far the count came: a stop at 0 has counted nothing, at 20 the artists are
  // in, and at 50 the audio files too. What was not reached stays 0. The last position equals
  // cancelAt, so no further step is reported after the refusal.
  for (const Case c : {Case{0, 0, 0}, Case{20, 1, 0}, Case{50, 1, 1}}) {
    Progress progress(c.cancelAt);
    DatabaseStatistics s;
    EXPECT_FALSE(env.handler.GetStatistics(&s, &progress)) << c.cancelAt;
    EXPECT_EQ(progress.positions.back(), c.cancelAt);
    EXPECT_EQ(s.artists, c.artists) << c.cancelAt;
    EXPECT_EQ(s.audioFiles, c.audioFiles) << c.cancelAt;
  }
}

TEST(GetStatistics, TheStatisticsDialogShowsWhatTheDatabaseCounted) {
  MediaDbTestEnv env;
  // 1500 minutes are one day and one hour, 1440 + 60, which the dialog writes as 1:01:00.
  WriteMedia(env, {"Music/a.mp3", 1, "Abba", "Pop", "Gold", 120 * 1048576, 1500 * kMinute, 0});
  WriteMedia(env, {"Photos/p.jpg", 4, nullptr, nullptr, nullptr, 3 * 1048576, 0, 0});
  DatabaseStatistics s;
  ASSERT_TRUE(env.handler.GetStatistics(&s, nullptr));
  const ui_test::StatsTexts texts = ui_test::ShowStatistics(s);
  EXPECT_EQ(texts.audio.Find("1 Audio files"), 0) << texts.audio.GetString();
  EXPECT_GE(texts.audio.Find(": 120 MB"), 0) << texts.audio.GetString();
  EXPECT_GE(texts.audio.Find(": 1:01:00"), 0) << texts.audio.GetString();
  EXPECT_EQ(texts.pictures, CString("1 picture files\n\n* Total size\t\t: 3.00 MB"));
  // With no videos the size reads 0 GB, not a number of MB.
  EXPECT_EQ(texts.video, CString("0 Video files\n\n* Total size\t\t: 0 GB\n* Total play length\t: 00:00"));
}

// Watches for the statistics dialog on a timer (timers come only when the
// queue is empty, so the progress box's pumping cannot spin on them), reads
// it and closes it with OK.
class DialogWatcher : public CWnd {
 public:
  bool Make() {
    const char* cls = AfxRegisterWndClass(0, nullptr, nullptr);
    // Created without being shown; the window is there to receive the timer.
    if (!CreateEx(0, cls, "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr)) return false;
    SetTimer(1, 20, nullptr);
    return true;
  }
  CString audio;
  int seen = 0;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message != WM_TIMER) return CWnd::WindowProc(message, wParam, lParam);
    HWND active = ::GetActiveWindow();
    // The id of the audio text tells the statistics dialog from other active windows, such as the
    // progress box, where the lookup gives null.
    HWND text = active ? ::GetDlgItem(active, CRVDBStats::kAudioId) : nullptr;
    if (text) {
      ++seen;
      char buffer[256] = {};
      ::GetWindowText(text, buffer, sizeof buffer);
      // Copied before the click on OK, which closes the dialog and its controls with it. The tick
      // arrives while the command is still waiting in the dialog, whose message loop serves the
      // timer.
      audio = buffer;
      ::SendMessage(::GetDlgItem(active, IDOK), BM_CLICK, 0, 0);
    }
    return 0;
  }
};

// The command gathers under its progress box and then shows the dialog
// with the database's numbers.
TEST(GetStatistics, TheCommandShowsTheNumbersAfterGathering) {
  MediaDbTestEnv env;
  WriteMedia(env, {"Music/a.mp3", 1, "Abba", "Pop", "Gold", 120 * 1048576, 90 * kMinute, 0});
  WriteMedia(env, {"Music/b.mp3", 1, "Toto", "Pop", "IV", 1048576, 0, 0});
  DialogWatcher watcher;
  // The watcher has to run before the command does: the dialog waits for OK, and nothing else in
  // this test presses it.
  ASSERT_TRUE(watcher.Make());
  DatabaseStatistics s;
  ASSERT_TRUE(GatherStatisticsWithProgress(env.handler, &watcher, &s));
  EXPECT_EQ(s.audioFiles, 2);
  EXPECT_EQ(s.artists, 2);
  EXPECT_EQ(watcher.seen, 0) << "gathering shows no dialog";

  EXPECT_TRUE(RunStatisticsCommand(env.handler, &watcher));
  EXPECT_EQ(watcher.seen, 1);
  EXPECT_EQ(watcher.audio.Find("2 Audio files"), 0) << watcher.audio.GetString();
  // 120 MB of the first file and 1 MB of the second.
  EXPECT_GE(watcher.audio.Find(": 121 MB"), 0) << watcher.audio.GetString();
  // Destroying the window also ends its timer.
  watcher.DestroyWindow();
}

// The usage statistics take the same numbers, in the order of their record.
TEST(GetStatistics, TheUsageRecordGetsTheNumbersInItsOrder) {
  MediaDbTestEnv env;
  WriteMedia(env, {"Music/a.mp3", 1, "Abba", "Pop", "Gold", 120 * 1048576, 90 * kMinute, 0});
  WriteMedia(env, {"Photos/p.jpg", 4, nullptr, nullptr, nullptr, 3 * 1048576, 0, 0});
  WriteMedia(env, {"Lists/party.plr", 0, nullptr, nullptr, nullptr, 10, 0, 0});
  CCRMDatabaseCount count(env.handler);
  std::array<LONG, 13> record;
  // No count can be -1, so an entry that CountDatabase leaves alone would show up in the
  // comparison.
  record.fill(-1);
  ASSERT_TRUE(count.CountDatabase(record));
  // Pictures, audio, video, (album files), play lists, genres, albums,
  // artists, MB of audio, video and pictures, (minutes of audio and video).
  EXPECT_EQ(record, (std::array<LONG, 13>{1, 1, 0, 0, 1, 1, 1, 1, 120, 0, 3, 90, 0}));
}

}  // namespace
