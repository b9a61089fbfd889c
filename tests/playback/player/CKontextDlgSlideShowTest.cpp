// The slideshow options dialog on the headless display: what a parameter
// set and a picture's record show, what each way of ending a run writes
// back, and the controls of single-file and several-file use.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/display/Display.h"
#include "platform/user/Controls.h"
#include "platform/user/User.h"
#include "playback/player/CKontextDlgSlideShow.h"
#include "playback/playlist/CSlideshowParameter.h"

namespace {

using D = CKontextDlgSlideShow;
// Private message in the WM_APP range. Run posts it to the dialog, and ScriptedOptions::WindowProc
// answers it by calling the script.
constexpr UINT kScript = WM_APP + 41;

// The dialog runs `script` from inside its run, as the user would act.
class ScriptedOptions : public CKontextDlgSlideShow {
 public:
  using CKontextDlgSlideShow::CKontextDlgSlideShow;
  // Run replaces this before each post. The stored function holds references to Run's arguments
  // and the caller's locals, so it is valid just until that Run returns.
  std::function<void(HWND)> script;
  // The script message ends here and does not reach the base class. Everything else passes through
  // unchanged, so the dialog under test handles its own commands.
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == kScript) {
      if (script) script(m_hWnd);
      return 0;
    }
    return CKontextDlgSlideShow::WindowProc(message, wParam, lParam);
  }
};

bool Enabled(HWND dialog, int id) { return ::IsWindowEnabled(::GetDlgItem(dialog, id)) != FALSE; }
// IsWindowVisible is also false when a parent is hidden, so this has to be asked from a script,
// while the dialog is on the screen.
bool Visible(HWND dialog, int id) { return ::IsWindowVisible(::GetDlgItem(dialog, id)) != FALSE; }
bool Checked(HWND dialog, int id) { return ::SendMessage(::GetDlgItem(dialog, id), BM_GETCHECK, 0, 0) == BST_CHECKED; }
// BM_CLICK is sent, not posted: the button has notified its dialog by the time this returns, and
// the next line of a script can read the result.
void Click(HWND dialog, int id) { ::SendMessage(::GetDlgItem(dialog, id), BM_CLICK, 0, 0); }
std::string Text(HWND dialog, int id) {
  char text[600] = {};
  ::GetDlgItemText(dialog, id, text, sizeof text);
  return text;
}
// The text of the selected row, or an empty string when nothing is selected (CB_GETCURSEL then
// gives a negative index). CB_GETLBTEXT takes no buffer size, so transition names used in these
// tests must stay below 200 characters.
std::string ChosenTransition(HWND dialog) {
  const HWND list = ::GetDlgItem(dialog, D::kTransitionList);
  const LRESULT index = ::SendMessage(list, CB_GETCURSEL, 0, 0);
  if (index < 0) return "";
  char text[200] = {};
  ::SendMessage(list, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text));
  return text;
}

// Lengths are in samples at 44,100 a second, so 308,700 is 7 s. A fadeMs of 0 stands for "no
// transition".
CSlideshowParameter Parameters(int64_t samples, int fadeMs, int transition) {
  CSlideshowParameter p;
  p.DurationInSamples = samples;
  p.FadeTime = fadeMs;
  p.SelectedCrossfadeID = transition;
  p.KeepProportions = 1;
  return p;
}

class KontextDlgSlideShowTest : public ::testing::Test {
 protected:
  // The display has to run before the first window is created. The owner is a real window because
  // the dialog disables it during a run, which the Cancel test checks.
  void SetUp() override {
    lumira::display::StartDisplay(lumira::display::DisplayKind::Headless);
    owner.CreateEx(0, "Static", "list", WS_POPUP | WS_VISIBLE, RECT{0, 0, 200, 200}, nullptr, 0);
  }
  void TearDown() override {
    // Windows go before the display that carries them. A test may leave the owner without a
    // handle, hence the check.
    if (owner.GetSafeHwnd()) owner.DestroyWindow();
    lumira::display::StopDisplay();
  }
  // One run of a dialog made for `single` selection; `script` acts, then
  // ends the run with `end` unless it ended it itself.
  int Run(ScriptedOptions& dialog, CSlideshowParameter* p, D::Record* r, const std::function<void(HWND)>& script,
          int end = IDOK) {
    // The window is made on the first run and kept for later ones, so a test can run the same
    // dialog twice. Options such as SetSingleFile are set before this point.
    if (!dialog.GetSafeHwnd()) {
      dialog.SetTransitions({{1, "X_Fade"}, {2, "BlackCut"}});
      EXPECT_TRUE(dialog.Create(D::kTemplateId, &owner));
    }
    // `end` is captured by value and the rest by reference, which holds because dialog.Run below
    // does not return before the script has ended the run.
    dialog.script = [&, end](HWND window) {
      script(window);
      // OK and Cancel go to the dialog as plain commands; the other endings are pressed as the
      // buttons they belong to.
      if (end == IDOK || end == IDCANCEL)
        ::SendMessage(window, WM_COMMAND, static_cast<WPARAM>(end), 0);
      else
        Click(window, end);
    };
    // Posted before the run starts, because Run blocks: the message waits in the queue until the
    // dialog's own loop fetches it. Sending it would run the script before there is a run to end.
    dialog.PostMessage(kScript, 0, 0);
    return dialog.Run(p, r, &owner);
  }
  CWnd owner;
};

TEST_F(KontextDlgSlideShowTest, NoTransitionShowsItOffAndWritesZero) {
  ScriptedOptions dialog(&owner);
  CSlideshowParameter p = Parameters(308700, 0, 1);
  // Each flag starts as the opposite of what is expected, so a script that never ran fails the
  // test.
  bool activate = true, boxOn = true, listOn = true;
  std::string fade;
  EXPECT_EQ(Run(dialog, &p, nullptr, [&](HWND w) {
              activate = Checked(w, D::kFadeCheck);
              fade = Text(w, D::kFadeTimeEdit);
              boxOn = Enabled(w, D::kFadeTimeEdit);
              listOn = Enabled(w, D::kTransitionList);
            }), IDOK);
  EXPECT_FALSE(activate);
  // The box offers 2000 although the stored length is 0, yet OK with the check off writes 0 and
  // not the number shown.
  EXPECT_EQ(fade, "2000");
  EXPECT_FALSE(boxOn);
  EXPECT_FALSE(listOn);
  EXPECT_EQ(p.FadeTime, 0);
  // "Activate" turns the box and the list on, and OK writes the length.
  EXPECT_EQ(Run(dialog, &p, nullptr, [&](HWND w) {
              // The first run left FadeTime at 0, so the check starts off again and one click
              // turns it on.
              Click(w, D::kFadeCheck);
              boxOn = Enabled(w, D::kFadeTimeEdit);
              listOn = Enabled(w, D::kTransitionList);
            }), IDOK);
  EXPECT_TRUE(boxOn && listOn);
  EXPECT_EQ(p.FadeTime, 2000);
  dialog.DestroyWindow();
}

TEST_F(KontextDlgSlideShowTest, DisplayTimeInWholeSecondsAndTheRecordsPlayEnd) {
  struct Case {
    const char* what;
    int64_t samples;
    const char* typed;  // null: as shown
    // With 0 the record has no end of its own and OK sets it to the new length. An end inside the
    // length stays (100,000 of 308,700), and one beyond it is cut to the length (300,000 to
    // 220,500).
    int64_t playEnd;
    const char* shown;
    int64_t written;
    int64_t playEndAfter;
  };
  // Display times are cut to whole seconds: 320,000 / 44,100 is 7.25, shown as 7 and written as 7
  // * 44,100 = 308,700. 50,000 s give 2,205,000,000 samples, more than a signed 32-bit number
  // holds, so the product must be 64-bit. The last row types more than kMaxSeconds and gets that
  // limit.
  const Case cases[] = {
      {"308,700 samples are 7 s", 308700, nullptr, 0, "7", 308700, 308700},
      {"320,000 samples show 7 and write 308,700", 320000, nullptr, 100000, "7", 308700, 100000},
      {"a longer play end is cut", 308700, "5", 300000, "7", 220500, 220500},
      {"50,000 s do not overflow", 44100, "50000", 0, "1", 2205000000LL, 2205000000LL},
      {"the box holds what the record holds", 44100, "9999999", 0, "1",
       static_cast<int64_t>(D::kMaxSeconds) * 44100, static_cast<int64_t>(D::kMaxSeconds) * 44100},
  };
  for (const Case& c : cases) {
    ScriptedOptions dialog(&owner);
    CSlideshowParameter p = Parameters(c.samples, 500, 1);
    // Display time and length start at 0, so the values checked below can only come from the
    // dialog's OK.
    D::Record r{"C:\\photos\\a.jpg", 0, 0, c.playEnd};
    std::string shown;
    EXPECT_EQ(Run(dialog, &p, &r, [&](HWND w) {
                shown = Text(w, D::kSecondsEdit);
                if (c.typed) ::SetDlgItemText(w, D::kSecondsEdit, c.typed);
              }), IDOK) << c.what;
    EXPECT_EQ(shown, c.shown) << c.what;
    EXPECT_EQ(p.DurationInSamples, c.written) << c.what;
    EXPECT_EQ(r.lengthSamples, c.written) << c.what;
    EXPECT_EQ(r.playEnd, c.playEndAfter) << c.what;
    // The written length is a whole number of seconds, so dividing first loses nothing: 220,500 /
    // 44,100 * 1000 = 5000.
    EXPECT_EQ(static_cast<int64_t>(r.displayMs), c.written / 44100 * 1000) << c.what;
    dialog.DestroyWindow();
  }
}

// The script changes the time and turns the transition off before it cancels. Had anything been
// written, the length would be 132,300, the fade 0 and the play end no longer 0.
TEST_F(KontextDlgSlideShowTest, CancelWritesNothingAndEnablesTheListAgain) {
  ScriptedOptions dialog(&owner);
  CSlideshowParameter p = Parameters(308700, 500, 2);
  D::Record r{"C:\\photos\\a.jpg", 7000, 308700, 0};
  bool disabledDuringRun = false;
  EXPECT_EQ(Run(dialog, &p, &r, [&](HWND w) {
              disabledDuringRun = !owner.IsWindowEnabled();
              ::SetDlgItemText(w, D::kSecondsEdit, "3");
              Click(w, D::kFadeCheck);
            }, IDCANCEL), IDCANCEL);
  EXPECT_TRUE(disabledDuringRun);
  EXPECT_TRUE(owner.IsWindowEnabled());
  EXPECT_EQ(p.DurationInSamples, 308700);
  EXPECT_EQ(p.FadeTime, 500);
  EXPECT_EQ(r.lengthSamples, 308700);
  EXPECT_EQ(r.playEnd, 0);
  dialog.DestroyWindow();
}

TEST_F(KontextDlgSlideShowTest, EveryEndingOfARunIsItsOwnResult) {
  for (int end : {static_cast<int>(D::kPrevious), static_cast<int>(D::kNext), static_cast<int>(D::kApplyToAll)}) {
    ScriptedOptions dialog(&owner);
    CSlideshowParameter p = Parameters(44100, 500, 1);
    // The run returns the identifier of the button that ended it, and each of the three buttons
    // also writes the settings as OK does: 4 s become 176,400 samples.
    EXPECT_EQ(Run(dialog, &p, nullptr, [](HWND w) { ::SetDlgItemText(w, D::kSecondsEdit, "4"); }, end), end);
    EXPECT_EQ(p.DurationInSamples, 4 * 44100) << end;
    dialog.DestroyWindow();
  }
}

TEST_F(KontextDlgSlideShowTest, SingleAndSeveralFiles) {
  struct Case {
    bool single;
    bool buttonsShown;
    const char* header;
  };
  const Case cases[] = {
      {true, true, "Slideshow options for file \"C:\\photos\\a.jpg\""},
      {false, false, "Slideshow options for all files"},
  };
  for (const Case& c : cases) {
    ScriptedOptions dialog(&owner);
    dialog.SetSingleFile(c.single);
    CSlideshowParameter p = Parameters(44100, 500, 1);
    // The record names a file in both cases; with several files the header must leave that name
    // out.
    D::Record r{"C:\\photos\\a.jpg", 1000, 44100, 0};
    std::vector<bool> shown;
    std::string header;
    Run(dialog, &p, &r, [&](HWND w) {
      for (int id : {D::kPrevious, D::kNext, D::kApplyToAll}) shown.push_back(Visible(w, id));
      header = Text(w, D::kHeader);
    });
    EXPECT_EQ(shown, std::vector<bool>(3, c.buttonsShown)) << c.single;
    EXPECT_EQ(header, c.header) << c.single;
    dialog.DestroyWindow();
  }
}

TEST_F(KontextDlgSlideShowTest, TransitionsByTheirIds) {
  struct Case {
    int id;
    const char* shown;
    int written;
  };
  // Identifiers are looked up, not used as list positions. 17 is not among the transitions Run
  // sets, so it shows as "Random" and is written back as 0, the same as a stored 0.
  const Case cases[] = {{2, "BlackCut", 2}, {0, "Random", 0}, {17, "Random", 0}};
  for (const Case& c : cases) {
    ScriptedOptions dialog(&owner);
    CSlideshowParameter p = Parameters(44100, 500, c.id);
    std::string shown;
    Run(dialog, &p, nullptr, [&](HWND w) { shown = ChosenTransition(w); });
    EXPECT_EQ(shown, c.shown) << c.id;
    EXPECT_EQ(p.SelectedCrossfadeID, c.written) << c.id;
    dialog.DestroyWindow();
  }
}

TEST_F(KontextDlgSlideShowTest, DefaultsAndWithoutAWindow) {
  CSlideshowParameter defaults = Parameters(3 * 44100, 0, 0);
  ScriptedOptions dialog(&owner);
  dialog.LoadDefaults(defaults, true);
  EXPECT_EQ(dialog.GetSeconds(), 3);
  EXPECT_TRUE(dialog.GetLoop());
  // Without a window a run is Cancel and changes nothing.
  CSlideshowParameter other = Parameters(44100, 500, 1);
  // This dialog was never created, so Run has to return at once instead of waiting for a command,
  // and must not leave the owner disabled.
  EXPECT_EQ(dialog.Run(&other, nullptr, &owner), IDCANCEL);
  EXPECT_EQ(other.DurationInSamples, 44100);
  EXPECT_TRUE(owner.IsWindowEnabled());
  bool loop = false;
  CSlideshowParameter stored = Parameters(0, 0, 0);
  // EditParameters takes the settings in without a run, and StoreDefaults hands them out. The loop
  // flag still comes from LoadDefaults above, as EditParameters is given none.
  dialog.EditParameters(&other, nullptr);
  dialog.StoreDefaults(stored, loop);
  EXPECT_EQ(stored.DurationInSamples, 44100);
  EXPECT_EQ(stored.FadeTime, 500);
  EXPECT_TRUE(loop);
}

}  // namespace

// The command's side: a picture record's lengths in the dialog's units and
// back, and "Apply to all" over an album's pictures.
#include "files/model/CFileInfo.h"
#include "playback/player/CSlideshowOptionsCommand.h"
#include "playback/playlist/CPlaylistEntry.h"
#include "playback/playlist/CSetupPlaylist.h"
#include "platform/files/PathConversion.h"
#include "tests/playback/playlist/PlaylistTestSupport.h"
#include "tests/support/TempDir.h"

namespace {

TEST(SlideshowOptionsCommand, RecordLengthsInSamplesAndBack) {
  CFileInfo file;
  file.SetPath("C:\\photos\\a.jpg");
  // File records count in 100 ns steps, 10,000,000 to the second, so 70,000,000 is 7 s, or 308,700
  // samples and 7000 ms.
  file.SetLen(70000000);  // 7 s in 100 ns
  D::Record record = CSlideshowOptionsCommand::RecordOf(file);
  EXPECT_EQ(record.path, "C:\\photos\\a.jpg");
  EXPECT_EQ(record.lengthSamples, 308700);
  EXPECT_EQ(record.displayMs, 7000);
  EXPECT_EQ(record.playEnd, 0);
  record.lengthSamples = 5 * 44100;
  record.playEnd = 3 * 44100;
  CSlideshowOptionsCommand::ApplyRecord(record, file);
  EXPECT_EQ(file.m_length, 50000000);
  EXPECT_EQ(file.GetEndPosition(), 30000000);
  // A play end at the length is no mark of its own.
  record.playEnd = record.lengthSamples;
  CSlideshowOptionsCommand::ApplyRecord(record, file);
  // With no mark of its own the file ends at its length, 5 s, and the earlier 3 s mark is gone.
  EXPECT_EQ(file.GetEndPosition(), 50000000);
}

TEST(SlideshowOptionsCommand, ApplyToAllGivesEveryAlbumPictureTheSettings) {
  CSetupPlaylist album(2951);
  playlisttest::Add(album, "C:\\p\\song.mp3", -1, 60000);
  playlisttest::Add(album, "C:\\p\\a.jpg", -1, 3000);
  playlisttest::Add(album, "C:\\p\\b.jpg", -1, 12000);
  CSlideshowParameter chosen = Parameters(5 * 44100, 700, 2);
  CSlideshowOptionsCommand::ApplyToAll(album, chosen);
  std::vector<int64_t> samples, ms;
  std::vector<int> fades;
  for (int i = 0; i < album.GetEntryCount(); ++i) {
    CPlaylistEntry* entry = album.GetEntry(i);
    ms.push_back(entry->GetFileInfo(TRUE)->GetLengthMs());
    const CSlideshowParameter* p = entry->GetSlideshowParameter();
    // -1 marks an entry without slideshow parameters, so a picture that was skipped fails the
    // comparisons below instead of crashing the loop.
    samples.push_back(p ? p->DurationInSamples : -1);
    fades.push_back(p ? p->FadeTime : -1);
  }
  // The sound keeps its own length and settings.
  const CSlideshowParameter* sound = album.GetEntry(0)->GetSlideshowParameter();
  EXPECT_EQ(ms, (std::vector<int64_t>{60000, 5000, 5000}));
  EXPECT_EQ(samples[1], 5 * 44100);
  EXPECT_EQ(samples[2], 5 * 44100);
  EXPECT_EQ(fades[1], 700);
  EXPECT_EQ(fades[2], 700);
  EXPECT_TRUE(!sound || sound->FadeTime != 700);
}

TEST(SlideshowOptionsCommand, ApplyToAllAsksOnceForEachLongerComment) {
  CSetupPlaylist album(2951);
  playlisttest::Add(album, "C:\\p\\short.jpg", -1, 3000);
  playlisttest::Add(album, "C:\\p\\long.jpg", -1, 3000);
  playlisttest::Add(album, "C:\\p\\refused.jpg", -1, 3000);
  playlisttest::Add(album, "C:\\p\\silent.jpg", -1, 3000);
  playlisttest::Add(album, "C:\\p\\equal.jpg", -1, 3000);
  // The rows stand in the order the album was filled, since the check below pairs rows[i] with
  // entry i. The question comes when the comment is longer than the chosen 4 s; an equal one does
  // not ask.
  const struct {
    const char* name;
    int64_t comment;  // samples
    bool asked;
    int64_t displaySamples;
  } rows[] = {
      {"short.jpg", 2 * 44100, false, 4 * 44100},
      {"long.jpg", 5 * 44100, true, 5 * 44100 + 44099},  // 5.999 s
      {"refused.jpg", 6 * 44100, true, 4 * 44100},
      {"silent.jpg", 0, false, 4 * 44100},
      {"equal.jpg", 4 * 44100, false, 4 * 44100},
  };
  std::vector<std::string> asked, expectedAsks;
  const auto comment = [&](const char* path) -> int64_t {
    for (const auto& row : rows)
      if (std::string(path).find(row.name) != std::string::npos) return row.comment;
    return 0;
  };
  CSlideshowOptionsCommand::ApplyToAll(album, Parameters(4 * 44100, 0, 0), comment, [&](const std::string& name) {
    asked.push_back(name);
    // The name arrives without its folder. A no keeps the chosen 4 s for that picture.
    return name != "refused.jpg";
  });
  for (int i = 0; i < album.GetEntryCount(); ++i) {
    const auto& row = rows[i];
    if (row.asked) expectedAsks.emplace_back(row.name);
    CPlaylistEntry* entry = album.GetEntry(i);
    ASSERT_NE(entry->GetSlideshowParameter(), nullptr) << row.name;
    EXPECT_EQ(entry->GetSlideshowParameter()->DurationInSamples, row.displaySamples) << row.name;
    // 44,100 samples are 1000 ms, hence * 10 / 441. The division cuts: 264,599 samples give 5999
    // ms.
    EXPECT_EQ(entry->GetFileInfo(TRUE)->GetLengthMs(), row.displaySamples * 10 / 441) << row.name;
  }
  EXPECT_EQ(asked, expectedAsks) << "once for each longer comment, in the album's order";
}

TEST(SlideshowOptionsCommand, ACommentIsTheSoundBesideThePhoto) {
  lumira::test::TempDir dir;
  dir.write("p.jpg", "not read");
  dir.write("q.jpg", "not read");
  // p.wav: 5.0 s of silence, 8,000 frames a second, one 8-bit channel.
  const uint32_t frames = 5 * 8000;
  std::string wave = "RIFF";
  // Appends the low `bytes` bytes of v, lowest first, as RIFF files store numbers.
  const auto word = [&](uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) wave.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
  };
  // The RIFF size counts everything after itself: 4 for "WAVE", 24 for the format chunk, 8 for the
  // data chunk's header, then the frames at one byte each.
  word(36 + frames, 4);
  wave += "WAVEfmt ";
  // Chunk size 16, PCM, one channel, 8000 frames and 8000 bytes a second, one byte a frame, 8
  // bits.
  word(16, 4), word(1, 2), word(1, 2), word(8000, 4), word(8000, 4), word(1, 2), word(8, 2);
  wave += "data";
  word(frames, 4);
  // 8-bit WAVE samples are unsigned, so silence is the midpoint 0x80 and not 0.
  wave.append(frames, static_cast<char>(0x80));
  dir.write("p.wav", wave);
  const std::string folder = platform::ToDrivePath(dir.path().string()) + "\\";
  // The result is in samples at 44,100 a second whatever the sound's own rate: 40,000 frames at
  // 8000 are 5 s, so 220,500.
  EXPECT_EQ(CSlideshowOptionsCommand::CommentSamples((folder + "p.jpg").c_str()), 5 * 44100);
  EXPECT_EQ(CSlideshowOptionsCommand::CommentSamples((folder + "q.jpg").c_str()), 0) << "no sound beside it";
  EXPECT_EQ(CSlideshowOptionsCommand::CommentSamples(nullptr), 0);
}

}  // namespace
