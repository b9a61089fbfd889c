// The file on show is watched while the program is in the background: when
// it was written meanwhile and is still on show, the engine reads it again
// once the program is back in front.

#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <filesystem>
#include <string>

#include "mainwnd/window/IPlayingFileReload.h"
#include "mainwnd/window/PlayingFileWatch.h"
#include "platform/files/PathConversion.h"
#include "platform/user/InputInjection.h"
#include "tests/mainwnd/window/MainWindowFixture.h"

namespace {

namespace fs = std::filesystem;

// Moves the file's time, as an editor saving it would.
void Touch(const std::string& path, int seconds) {
  // The new time is counted from the file's own old one, so it differs by whole seconds without
  // the test having to wait, however coarse the file system's clock is.
  fs::last_write_time(path, fs::last_write_time(path) + std::chrono::seconds(seconds));
}

TEST(PlayingFileWatch, TellsWhenTheFileOnShowWasWrittenMeanwhile) {
  lumira::test::TempDir dir;
  dir.write("a.jpg", "photo");
  dir.write("b.jpg", "other");
  const std::string a = platform::ToDrivePath(dir.file("a.jpg"));
  const std::string b = platform::ToDrivePath(dir.file("b.jpg"));
  std::string upper = a;
  // The cast to unsigned char is needed because toupper is undefined for negative values, which a
  // plain char can hold for non-ASCII path bytes.
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  const struct {
    const char* what;
    std::string watched;
    const char* change;  // "", "time", "size", "gone"
    std::string playingNow;
    bool reload;
  } rows[] = {
      {"nothing written", a, "", a, false},
      {"saved again", a, "time", a, true},
      {"grown", a, "size", a, true},
      {"saved, the same name in other case", a, "time", upper, true},
      {"saved, but another file is on show", a, "time", b, false},
      {"deleted", a, "gone", a, false},
      {"no file on show", "", "time", a, false},
  };
  for (const auto& row : rows) {
    // Earlier rows alter or delete the file, so each row writes it afresh. This has to happen
    // before Start, or the rewrite itself could count as a change.
    dir.write("a.jpg", "photo");
    PlayingFileWatch watch;
    watch.Start(row.watched);
    // This holds for the row with an empty path too: the watch counts as running although it has
    // no file to compare.
    EXPECT_TRUE(watch.IsRunning()) << row.what;
    const std::string change = row.change;
    if (change == "time") Touch(dir.file("a.jpg"), 5);
    // The content grows from 5 to 14 characters, with no explicit shift of the time.
    if (change == "size") dir.write("a.jpg", "a larger photo");
    if (change == "gone") fs::remove(dir.file("a.jpg"));
    EXPECT_EQ(watch.Stop(row.playingNow), row.reload) << row.what;
    EXPECT_FALSE(watch.IsRunning()) << row.what;
    // In the rows that expect a reload, this second call also shows that the answer is given only
    // once for each Start.
    EXPECT_FALSE(watch.Stop(row.playingNow)) << row.what << ": a stopped watch tells nothing";
  }
}

using PlayingFileReload = mainwnd_test::MainWindow;

TEST_F(PlayingFileReload, TheMainWindowReloadsTheFileWrittenWhileItWasInTheBackground) {
  struct Engine : IPlayingFileReload {
    std::string GetPlayingFile() override { return file; }
    void ReloadPlayingFile() override { ++reloads; }
    std::string file;
    int reloads = 0;
  } engine;
  dir_.write("shown.jpg", "photo");
  engine.file = platform::ToDrivePath(dir_.file("shown.jpg"));
  SetPlayingFileReload(&engine);
  Open();
  // Sends the timer message directly, so the window has handled it when the call returns and the
  // test need not wait for a real timer.
  const auto tick = [&] { window_->SendMessage(WM_TIMER, CKestruneDlg::kHousekeepingTimer, 0); };
  const struct {
    const char* what;
    // The second row keeps the file time moved by the first, so its 0 also shows that a write
    // already answered by a reload does not cause another.
    bool written;
    int reloads;
  } rows[] = {
      {"written in the background", true, 1},
      {"left alone in the background", false, 0},
  };
  for (const auto& row : rows) {
    engine.reloads = 0;
    lumira::user::InjectProgramActivation(false);
    // These ticks come before the write, so that the window meets the background state while the
    // file is still unchanged; a watch begun after the write would have nothing to notice.
    tick();
    tick();
    if (row.written) Touch(dir_.file("shown.jpg"), 5);
    EXPECT_EQ(engine.reloads, 0) << row.what << ": nothing while in the background";
    lumira::user::InjectProgramActivation(true);
    tick();
    // With a second tick in front, the expected count of exactly 1 also rules out a reload
    // repeated on every tick.
    tick();
    EXPECT_EQ(engine.reloads, row.reloads) << row.what;
  }
  // The engine is a local of this test, so its registration must end before it goes out of scope.
  SetPlayingFileReload(nullptr);
}

}  // namespace
