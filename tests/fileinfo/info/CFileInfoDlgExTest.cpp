/*
 * Opens the file information dialog on a headless display and checks its tabs, the values it hands
 * back, the choices it remembers and where it stands. Each test gives a ScriptedInfoDlg a script
 * that runs inside ShowFile's modal loop, reads or edits controls and closes the dialog, without
 * which ShowFile would not return. What the script saw goes into captured locals that are checked
 * afterwards. For one file the edits are read from the record shown; for a selection ApplyToFile
 * carries them to one record at a time.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/shell/ShellIconCache.h"
#include "browser/categories/CCategoryListbox.h"
#include "fileinfo/info/CFileInfoDlgEx.h"
#include "files/arrays/CFileInfoArray.h"
#include "files/model/CFileInfoEx.h"
#include "files/model/MediaTypes.h"
#include "mediadb/tags/CWriteContentInfo.h"
#include "platform/user/CommonControls.h"
#include "platform/display/Display.h"
#include "platform/files/PathConversion.h"
#include "platform/user/Controls.h"
#include "platform/user/DisplayBackend.h"
#include "platform/user/InputInjection.h"
#include "platform/user/Monitors.h"
#include "platform/user/User.h"
#include "platform/user/WindowSystem.h"
#include "tests/skin/core/templates/TemplateSkin.h"
#include "tests/support/Prerequisite.h"
#include "tests/support/RunProgram.h"
#include "ui/dialogs/IDialogApplication.h"

namespace {

// Taken from the range above WM_APP, which Windows leaves to programs, so it meets no system
// message.
constexpr UINT kRun = WM_APP + 41;
constexpr UINT_PTR kStepTimer = 41;

// The dialog with a script that runs from inside its own modal loop.
class ScriptedInfoDlg : public CFileInfoDlgEx {
 public:
  ScriptedInfoDlg() : CFileInfoDlgEx(nullptr) {}
  // The script is posted, not called, so that it starts from the message loop after the dialog has
  // finished setting itself up.
  BOOL OnInitDialog() override {
    CFileInfoDlgEx::OnInitDialog();
    PostMessage(kRun, 0, 0);
    return TRUE;
  }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == kRun) {
      if (script) script(*this);
      return 0;
    }
    // Steps that wait for the input injected before them to be handled:
    // each runs once its condition holds, polled by a timer, which comes
    // after the input in the queue.
    if (message == WM_TIMER && wParam == kStepTimer) {
      // One tick looks at the front step alone. A condition that stays false is given up after
      // 2000 ticks and the action runs all the same, so a lost input ends in failed checks rather
      // than in an endless wait.
      if (!steps.empty() && (steps.front().first() || ++polls > 2000)) {
        // The action is copied out and its step removed before it runs. It may cause messages that
        // come back into this procedure, and a step still in the list could then run twice.
        auto action = steps.front().second;
        steps.erase(steps.begin());
        polls = 0;
        action();
      }
      // The last step stops the timer; a script that adds steps has to start it again with
      // SetTimer.
      if (steps.empty()) KillTimer(kStepTimer);
      return 0;
    }
    return CFileInfoDlgEx::WindowProc(message, wParam, lParam);
  }
  std::function<void(ScriptedInfoDlg&)> script;
  std::vector<std::pair<std::function<bool()>, std::function<void()>>> steps;
  int polls = 0;
};

// Text beyond 255 characters is cut. A control that does not exist gives an empty string, since
// the buffer starts zeroed.
CString Text(HWND dialog, int id) {
  char buffer[256] = {};
  ::GetDlgItemText(dialog, id, buffer, sizeof buffer);
  return buffer;
}

// False for a control that does not exist as well as for a hidden one.
bool Visible(HWND dialog, int id) { return ::IsWindowVisible(::GetDlgItem(dialog, id)) != FALSE; }

// Sent straight to the control and handled before the call returns, so the next line of a script
// can read the effect. It takes no account of what lies over the control, which ClickInto does.
void Click(HWND dialog, int id) { ::SendMessage(::GetDlgItem(dialog, id), BM_CLICK, 0, 0); }

// A left click at the middle of the control, as the display hands it over:
// the window system finds the window under the point.
void ClickInto(HWND dialog, int id) {
  RECT r{};
  ::GetWindowRect(::GetDlgItem(dialog, id), &r);
  const POINT middle{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  // Press and release are handed in as input and take effect when the message loop gets to them.
  // Whatever depends on the click belongs in a later step.
  lumira::user::InjectMouseButton(lumira::user::MouseButton::Left, true, middle);
  lumira::user::InjectMouseButton(lumira::user::MouseButton::Left, false, middle);
}

// The new record carries one reference for the caller, who ends it with Release.
CFileInfoEx* Record(const char* path, DWORD type) {
  auto* record = new CFileInfoEx();
  record->AddRef();
  record->SetPath(path);
  record->SetType(type);
  return record;
}

class FileInfoDlgExTest : public ::testing::Test {
 protected:
  void SetUp() override { lumira::display::StartDisplay(lumira::display::DisplayKind::Headless); }
  void TearDown() override {
    // Done while the display still runs, since the cached icons were made for it.
    ClearShellIconCaches();  // the dialog's icons
    lumira::display::StopDisplay();
  }
};

TEST_F(FileInfoDlgExTest, TabsFollowWhatIsShown) {
  CFileInfoEx* song = Record("C:\\Music\\a.mp3", FileTypeMp3);
  CFileInfoEx* song2 = Record("C:\\Music\\b.mp3", FileTypeMp3);
  CFileInfoEx* picture = Record("C:\\Photos\\b.jpg", FileTypePicture);
  CFileInfoEx* picture2 = Record("C:\\Photos\\c.jpg", FileTypePicture);
  const struct {
    const char* what;
    std::vector<CFileInfo*> selected;  // empty: the first record alone
    DWORD firstType;
    // The tabs' numbers in the order they are shown, compared as a whole: a missing, extra or
    // moved tab fails the row.
    std::vector<int> tabs;
    bool navigation;
    const char* path;
  } cases[] = {
      {"an .mp3 of its own", {}, FileTypeMp3, {1, 3, 6, 7}, true, "C:\\Music\\a.mp3"},
      {"a picture", {}, FileTypePicture, {0, 2, 3}, true, "C:\\Photos\\b.jpg"},
      {"a song and a picture", {song, picture}, FileTypeMp3, {3, 4}, false, "C:\\"},
      {"two songs", {song, song2}, FileTypeMp3, {3, 4}, false, "C:\\Music\\a.mp3"},
      {"two pictures", {picture, picture2}, FileTypePicture, {0, 3}, false, "C:\\Photos\\b.jpg"},
  };
  for (const auto& c : cases) {
    // A record apart from those in the selection, so the dialog can change its path without
    // touching them.
    CFileInfoEx shown;
    shown.SetPath(c.firstType == FileTypeMp3 ? "C:\\Music\\a.mp3" : "C:\\Photos\\b.jpg");
    shown.SetType(c.firstType);
    CFileInfoArray selection;
    for (CFileInfo* record : c.selected) selection.Add(record);
    ScriptedInfoDlg dialog;
    std::vector<int> tabs;
    bool navigation = true, nameReadOnly = false;
    CString name, mediaType;
    dialog.script = [&](ScriptedInfoDlg& self) {
      tabs = self.TabIds();
      navigation = Visible(self.m_hWnd, CFileInfoDlgEx::kNextFile);
      name = Text(self.m_hWnd, CFileInfoDlgEx::kName);
      // Stepping between files and editing the name go together: a selection has neither, so its
      // name field is read-only and holds the count.
      nameReadOnly = (::GetWindowLong(::GetDlgItem(self.m_hWnd, CFileInfoDlgEx::kName), GWL_STYLE) & ES_READONLY) != 0;
      mediaType = self.GeneralPage().m_mediaType;
      Click(self.m_hWnd, IDCANCEL);
    };
    EXPECT_EQ(dialog.ShowFile(&shown, nullptr, c.selected.empty() ? nullptr : &selection), IDCANCEL) << c.what;
    EXPECT_EQ(tabs, c.tabs) << c.what;
    EXPECT_EQ(navigation, c.navigation) << c.what;
    EXPECT_EQ(std::string(shown.GetPath()), c.path) << c.what;
    EXPECT_EQ(nameReadOnly, !c.navigation) << c.what;
    if (!c.selected.empty()) {
      EXPECT_EQ(name, CString("2 files, 0 folder(s)")) << c.what;
    }
    // The media type text is expected when two files of different types are selected; the other
    // rows leave it blank.
    const bool mixed = c.selected.size() == 2 && c.selected[0]->GetType() != c.selected[1]->GetType();
    EXPECT_EQ(mediaType, CString(mixed ? "Various file types" : "")) << c.what;
  }
  for (CFileInfoEx* record : {song, song2, picture, picture2}) record->Release();
}

TEST_F(FileInfoDlgExTest, PageUpTakesTheValuesAndCancelTakesNothing) {
  const struct {
    const char* what;
    bool cancel;
    // What ShowFile returns: 4509 when Page Up closes the dialog, which stores the values as OK
    // does, and IDCANCEL when nothing is to be kept.
    int code;
    const char* title;
    int stars;
  } cases[] = {
      {"Page Up in the title", false, 4509, "Evening", 3},
      {"Cancel", true, IDCANCEL, "Morning", 0},
  };
  for (const auto& c : cases) {
    CFileInfoEx song;
    song.SetPath("C:\\Music\\a.mp3");
    song.SetType(FileTypeMp3);
    song.SetTitle("Morning");
    ScriptedInfoDlg dialog;
    // Both start at the value that fails, so a script that never ran cannot pass for a good
    // result.
    bool noRatingBefore = false, noRatingAfter = true;
    int checked = 0;
    dialog.script = [&](ScriptedInfoDlg& self) {
      noRatingBefore = Visible(self.m_hWnd, CRatingButtons::kNoRatingLabel);
      ::SetDlgItemText(self.m_hWnd, CMultiInfoPage::kTitle, "Evening");
      // The stars have the numbers 5795 to 5799. 5797 is the third, so three of them end up
      // checked: 5797 − 5795 + 1 = 3.
      Click(self.m_hWnd, 5797);
      noRatingAfter = Visible(self.m_hWnd, CRatingButtons::kNoRatingLabel);
      // Counted while the dialog is open, before the two rows part. The stars show the click in
      // both, and only the way of closing decides whether the record gets it.
      for (int id = 5795; id <= 5799; ++id)
        checked += ::SendDlgItemMessage(self.m_hWnd, id, BM_GETCHECK, 0, 0) == BST_CHECKED ? 1 : 0;
      // The key is posted to the title field, not sent, so that it passes through the modal loop
      // as a typed key does. A sent message would go straight to the field.
      if (c.cancel)
        Click(self.m_hWnd, IDCANCEL);
      else
        ::PostMessage(::GetDlgItem(self.m_hWnd, CMultiInfoPage::kTitle), WM_KEYDOWN, VK_PRIOR, 0);
    };
    EXPECT_EQ(dialog.ShowFile(&song, nullptr, nullptr), c.code) << c.what;
    EXPECT_EQ(std::string(song.GetTitle().GetString()), c.title) << c.what;
    EXPECT_EQ(song.m_rating.GetStars(), c.stars) << c.what;
    EXPECT_TRUE(noRatingBefore) << c.what;
    EXPECT_FALSE(noRatingAfter) << c.what;
    EXPECT_EQ(checked, 3) << c.what;
    EXPECT_EQ(std::string(song.GetPath()), "C:\\Music\\a.mp3") << c.what;
  }
}

TEST_F(FileInfoDlgExTest, AWriteBlockedRecordGetsNothing) {
  CFileInfoEx song;
  song.SetPath("C:\\Music\\a.mp3");
  song.SetType(FileTypeMp3);
  // Set before the dialog opens, as the page decides from it whether the replace box is enabled.
  song.m_stateB |= CFileInfo::B1_Fixed;
  ScriptedInfoDlg dialog;
  bool replaceEnabled = true;
  dialog.script = [&](ScriptedInfoDlg& self) {
    replaceEnabled = ::IsWindowEnabled(::GetDlgItem(self.m_hWnd, CMultiInfoPage::kReplaceArtist)) != FALSE;
    ::SetDlgItemText(self.m_hWnd, CMultiInfoPage::kTitle, "Changed");
    Click(self.m_hWnd, IDOK);
  };
  EXPECT_EQ(dialog.ShowFile(&song, nullptr, nullptr), IDOK);
  EXPECT_FALSE(replaceEnabled);
  // The title was typed and OK was pressed, yet the record stays as it was. ApplyToFile agrees and
  // returns 0 for no change.
  EXPECT_EQ(song.GetTitle(), CString(""));
  EXPECT_EQ(dialog.ApplyToFile(&song, IDOK), 0);
}

TEST_F(FileInfoDlgExTest, TheGenreBoxOffersTheStandardGenresAndTheIconShows) {
  CFileInfoEx song;
  song.SetPath("C:\\Music\\a.mp3");
  song.SetType(FileTypeMp3);
  song.SetGenre("Rock");
  ScriptedInfoDlg dialog;
  LRESULT count = 0, icon = 0;
  CString shown;
  dialog.script = [&](ScriptedInfoDlg& self) {
    count = ::SendDlgItemMessage(self.m_hWnd, CMultiInfoPage::kGenre, CB_GETCOUNT, 0, 0);
    shown = Text(self.m_hWnd, CMultiInfoPage::kGenre);
    icon = ::SendDlgItemMessage(self.m_hWnd, CFileInfoDlgEx::kIcon, STM_GETICON, 0, 0);
    Click(self.m_hWnd, IDCANCEL);
  };
  EXPECT_EQ(dialog.ShowFile(&song, nullptr, nullptr), IDCANCEL);
  // A lower bound, so further genres do no harm. A combo box that is missing or fails gives 0 or
  // less and does not pass.
  EXPECT_GE(count, 126);
  EXPECT_EQ(shown, CString("Rock"));
  EXPECT_NE(icon, 0) << "the song's icon stands beside its name";
}

TEST_F(FileInfoDlgExTest, OnlyAChangedPickerSetsThePicturesDate) {
  const struct {
    const char* what;
    bool changeTime;
    WORD hour, minute;
  } cases[] = {
      {"the time changed: the whole date with the old day", true, 8, 30},
      {"the pickers untouched: the date is left alone", false, 10, 11},
  };
  for (const auto& c : cases) {
    CFileInfoEx picture;
    picture.SetPath("C:\\Photos\\b.jpg");
    picture.SetType(FileTypePicture);
    SYSTEMTIME taken{};
    // Seconds are set too, though the test never changes them: 10:11:12 has to become 08:30:12 and
    // not 08:30:00.
    taken.wYear = 2020, taken.wMonth = 5, taken.wDay = 6, taken.wHour = 10, taken.wMinute = 11, taken.wSecond = 12;
    picture.SetDate(taken);
    ScriptedInfoDlg dialog;
    SYSTEMTIME shownDay{};
    dialog.script = [&](ScriptedInfoDlg& self) {
      ::SendDlgItemMessage(self.m_hWnd, CImageInfoPage::kDate, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&shownDay));
      if (c.changeTime) {
        SYSTEMTIME time = taken;
        // Just the hour and minute are replaced. The day in this structure is the old one, which
        // the stored date must still have afterwards.
        time.wHour = c.hour, time.wMinute = c.minute;
        ::SendDlgItemMessage(self.m_hWnd, CImageInfoPage::kTime, DTM_SETSYSTEMTIME, GDT_VALID,
                             reinterpret_cast<LPARAM>(&time));
      }
      Click(self.m_hWnd, IDOK);
    };
    EXPECT_EQ(dialog.ShowFile(&picture, nullptr, nullptr), IDOK) << c.what;
    EXPECT_EQ(shownDay.wYear, 2020) << c.what;
    EXPECT_EQ(shownDay.wDay, 6) << c.what;
    // The flag decides whether the date is stored at all. It can still be read here because the
    // page outlives its window.
    EXPECT_EQ(dialog.ImagePage().m_dateChanged != FALSE, c.changeTime) << c.what;
    const SYSTEMTIME& stored = picture.m_date;
    EXPECT_EQ(stored.wYear, 2020) << c.what;
    EXPECT_EQ(stored.wMonth, 5) << c.what;
    EXPECT_EQ(stored.wDay, 6) << c.what;
    EXPECT_EQ(stored.wHour, c.hour) << c.what;
    EXPECT_EQ(stored.wMinute, c.minute) << c.what;
    EXPECT_EQ(stored.wSecond, 12) << c.what;
  }
}

TEST_F(FileInfoDlgExTest, ThePreviousAndNextButtonsNameTheirKeys) {
  CFileInfoEx* song = Record("C:\\Music\\a.mp3", FileTypeMp3);
  ScriptedInfoDlg dialog;
  std::vector<std::string> tips;
  LRESULT count = 0;
  dialog.script = [&](ScriptedInfoDlg& self) {
    // The tip window exists only while the dialog is open, so it has to be asked for inside the
    // script.
    HWND tip = self.ToolTip();
    ASSERT_NE(tip, nullptr);
    count = ::SendMessage(tip, TTM_GETTOOLCOUNT, 0, 0);
    for (int id : {CFilePropertiesBase::kPreviousFile, CFilePropertiesBase::kNextFile}) {
      char text[128] = {};
      TOOLINFO tool{};
      tool.cbSize = sizeof tool;
      tool.hwnd = self.m_hWnd;
      // The tips are registered under the window handle of the button, not under its number, so
      // the lookup has to pass the handle together with the dialog as owner.
      tool.uId = reinterpret_cast<UINT_PTR>(::GetDlgItem(self.m_hWnd, id));
      tool.lpszText = text;
      ::SendMessage(tip, TTM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(&tool));
      tips.emplace_back(text);
    }
    Click(self.m_hWnd, IDCANCEL);
  };
  EXPECT_EQ(dialog.ShowFile(song, nullptr, nullptr), IDCANCEL);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(tips, (std::vector<std::string>{"Previous file (Keyboard shortcut: Picture up)",
                                           "Next file (Keyboard shortcut: Picture down)"}));
  EXPECT_EQ(dialog.ToolTip(), nullptr) << "the tips go with the window";
  song->Release();
}

TEST_F(FileInfoDlgExTest, TheWriteBackChoiceLastsForTheProgramRun) {
  // The choice is a static of CWriteContentInfo and outlives each dialog. It is set to off here,
  // for a known start, and again at the end so that other tests do not inherit it.
  CWriteContentInfo::SetPictureFileDateOption(FALSE);
  const struct {
    const char* what;
    DWORD type;
    bool click;
    int close;
    bool shownChecked;
    // A row starts from the choice the row before it left, so their order matters: off, ticked to
    // on, unticked but cancelled, passed over by a song, unticked to off.
    bool after;
  } steps[] = {
      {"off at the start; ticked and OK", FileTypePicture, true, IDOK, false, true},
      {"shown ticked again; Cancel keeps it", FileTypePicture, true, IDCANCEL, true, true},
      {"a song's OK leaves it alone", FileTypeMp3, false, IDOK, true, true},
      {"unticked and OK", FileTypePicture, true, IDOK, true, false},
  };
  for (const auto& step : steps) {
    CFileInfoEx* record = Record(step.type == FileTypePicture ? "C:\\Photos\\b.jpg" : "C:\\Music\\a.mp3", step.type);
    ScriptedInfoDlg dialog;
    bool checked = false, visible = false;
    dialog.script = [&](ScriptedInfoDlg& self) {
      // Read before the click, so this is what the dialog opened with. For a song the box is
      // hidden but still carries the mark.
      checked = ::SendDlgItemMessage(self.m_hWnd, CImageInfoPage::kWriteBack, BM_GETCHECK, 0, 0) == BST_CHECKED;
      visible = Visible(self.m_hWnd, CImageInfoPage::kWriteBack);
      if (step.click) Click(self.m_hWnd, CImageInfoPage::kWriteBack);
      Click(self.m_hWnd, step.close);
    };
    EXPECT_EQ(dialog.ShowFile(record, nullptr, nullptr), step.close) << step.what;
    EXPECT_EQ(checked, step.shownChecked) << step.what;
    EXPECT_EQ(visible, step.type == FileTypePicture) << step.what << ": only the picture page shows the box";
    EXPECT_EQ(CWriteContentInfo::GetPictureFileDateOption() != FALSE, step.after) << step.what;
    record->Release();
  }
  CWriteContentInfo::SetPictureFileDateOption(FALSE);
}

// The least a dialog needs from its program. The skin folder is what the test sets; the other
// answers are fixed or do nothing.
class SkinApplication : public IDialogApplication {
 public:
  CString GetSkinFolderPath() override { return skin; }
  CString GetProductName() override { return "Lumira"; }
  void ShowHelp(const ICRMHelp*, UINT) override {}
  void CloseSplash() override {}
  bool IsRunning() override { return true; }
  CString skin;
};

// Turns the screen rectangle into the dialog's client coordinates, those in which a layout gives
// its positions. The rectangle is mapped as two points, its top left and bottom right corners.
RECT RectInDialog(HWND dialog, HWND control) {
  RECT r{};
  ::GetWindowRect(control, &r);
  ::MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

// A skin's layout may place the picture's category list itself: the
// dialog hands its list box to the designer, which makes it where the
// layout says and under the number the pages use.
TEST_F(FileInfoDlgExTest, ClicksReachTheFieldsOfEveryContentsPage) {
  const struct {
    const char* what;
    DWORD type;
    bool several;
    bool star;  // the page has the rating stars
  } cases[] = {
      {"one song", FileTypeMp3, false, true},
      {"one picture", FileTypePicture, false, true},
      {"two songs", FileTypeMp3, true, false},
  };
  for (const auto& c : cases) {
    CFileInfoEx* first = Record(c.type == FileTypeMp3 ? "C:\\Music\\a.mp3" : "C:\\Photos\\a.jpg", c.type);
    CFileInfoEx* second = Record("C:\\Music\\b.mp3", FileTypeMp3);
    first->SetTitle("First");
    second->SetTitle("Second");
    // Filled for all rows but handed to ShowFile just for the row with several songs; otherwise
    // the second song plays no part.
    CFileInfoArray selection;
    selection.Add(first);
    selection.Add(second);
    CFileInfoEx shown;
    shown.SetPath(first->GetPath());
    shown.SetType(c.type);
    shown.SetTitle("First");
    ScriptedInfoDlg dialog;
    // Builders for conditions and actions. The number is copied, while the dialog is held by
    // reference, because its window handle must be read when the step runs and not when it is
    // written down.
    const auto focusIs = [&dialog](int id) { return [&dialog, id] { return ::GetFocus() == ::GetDlgItem(dialog.m_hWnd, id); }; };
    const auto clickInto = [&dialog](int id) { return [&dialog, id] { ClickInto(dialog.m_hWnd, id); }; };
    dialog.script = [&](ScriptedInfoDlg& self) {
      self.ShowWindow(SW_SHOW);
      const auto artistHolds = [&self] { return Text(self.m_hWnd, CMultiInfoPage::kArtist) == CString("Ann"); };
      // Each condition waits for what the action before it should have caused: the click gives the
      // artist field the focus, the typing fills it, the star becomes checked, and then OK is
      // clicked. Typing before the focus has arrived would put the text into another control.
      self.steps = {{[] { return true; }, clickInto(CMultiInfoPage::kArtist)},
                    {focusIs(CMultiInfoPage::kArtist), [] { lumira::user::InjectText("Ann"); }}};
      if (c.star) {
        self.steps.emplace_back(artistHolds, clickInto(5798));
        self.steps.emplace_back([&self] { return ::SendDlgItemMessage(self.m_hWnd, 5798, BM_GETCHECK, 0, 0) == BST_CHECKED; },
                                clickInto(IDOK));
      } else {
        // The page for several songs has no stars, so OK follows as soon as the artist is in.
        self.steps.emplace_back(artistHolds, clickInto(IDOK));
      }
      self.SetTimer(kStepTimer, 1, nullptr);
    };
    EXPECT_EQ(dialog.ShowFile(&shown, nullptr, c.several ? &selection : nullptr), IDOK) << c.what;
    // ApplyToFile returns 1 for a record it changed. Only the artist was typed, so both songs get
    // it while their differing titles stay.
    if (c.several) {
      EXPECT_EQ(dialog.ApplyToFile(first, IDOK), 1) << c.what;
      EXPECT_EQ(dialog.ApplyToFile(second, IDOK), 1) << c.what;
      for (CFileInfoEx* song : {first, second}) EXPECT_EQ(song->GetArtist(), CString("Ann")) << c.what;
      EXPECT_EQ(first->GetTitle(), CString("First")) << c.what;
      EXPECT_EQ(second->GetTitle(), CString("Second")) << c.what;
      // A file that has the artist already is left as it is.
      EXPECT_EQ(dialog.ApplyToFile(first, IDOK), 0) << c.what;
    } else {
      EXPECT_EQ(shown.GetArtist(), CString("Ann")) << c.what;
      // Star 5798 is the fourth from 5795, and four stars are kept as the value 204.
      EXPECT_EQ(shown.m_rating.GetStars(), 4) << c.what;
      EXPECT_EQ(shown.m_rating.GetValue(), 204) << c.what;
    }
    first->Release();
    second->Release();
  }
}

TEST_F(FileInfoDlgExTest, OKWithoutAnEditLeavesSeveralSongsUntouched) {
  CFileInfoEx* first = Record("C:\\Music\\a.mp3", FileTypeMp3);
  CFileInfoEx* second = Record("C:\\Music\\b.mp3", FileTypeMp3);
  first->SetArtist("Ann");
  second->SetArtist("Bob");
  first->SetComment("kept");
  second->SetComment("kept");
  CFileInfoArray selection;
  selection.Add(first);
  selection.Add(second);
  CFileInfoEx shown;
  shown.SetPath(first->GetPath());
  shown.SetType(FileTypeMp3);
  // The record shown repeats the first song's values. A dialog that copied it to the whole
  // selection would turn the second artist from Bob into Ann, which the checks below would catch.
  shown.SetArtist("Ann");
  shown.SetComment("kept");
  ScriptedInfoDlg dialog;
  dialog.script = [&](ScriptedInfoDlg& self) { Click(self.m_hWnd, IDOK); };
  EXPECT_EQ(dialog.ShowFile(&shown, nullptr, &selection), IDOK);
  // Nothing differs from either file: neither is to be written.
  EXPECT_EQ(dialog.ApplyToFile(first, IDOK), 0);
  EXPECT_EQ(dialog.ApplyToFile(second, IDOK), 0);
  EXPECT_EQ(first->GetArtist(), CString("Ann"));
  EXPECT_EQ(second->GetArtist(), CString("Bob"));
  first->Release();
  second->Release();
}

TEST_F(FileInfoDlgExTest, SeveralPicturesKeepTheTagsNobodyTyped) {
  CFileInfoEx* first = Record("C:\\Photos\\a.jpg", FileTypePicture);
  CFileInfoEx* second = Record("C:\\Photos\\b.jpg", FileTypePicture);
  // Titles and comments differ between the pictures, so the page has no common value for them. The
  // blank it shows must count as "not edited" and not as an order to empty the tag.
  first->SetTitle("Beach");
  second->SetTitle("Harbour");
  first->SetComment("Sunny");
  second->SetComment("Rain");
  CFileInfoArray selection;
  selection.Add(first);
  selection.Add(second);
  CFileInfoEx shown;
  shown.SetPath(first->GetPath());
  shown.SetType(FileTypePicture);
  shown.SetTitle("Beach");
  shown.SetComment("Sunny");
  ScriptedInfoDlg dialog;
  CString shownTitle;
  dialog.script = [&](ScriptedInfoDlg& self) {
    shownTitle = Text(self.m_hWnd, CMultiInfoPage::kTitle);
    ::SetDlgItemText(self.m_hWnd, CMultiInfoPage::kArtist, "Ann");
    Click(self.m_hWnd, IDOK);
  };
  EXPECT_EQ(dialog.ShowFile(&shown, nullptr, &selection), IDOK);
  EXPECT_EQ(shownTitle, CString("")) << "the titles differ";
  // 1 for both, because the artist is new to each of them. The checks that follow make sure that
  // it is the only thing that changed.
  for (CFileInfoEx* picture : {first, second}) EXPECT_EQ(dialog.ApplyToFile(picture, IDOK), 1);
  EXPECT_EQ(first->GetTitle(), CString("Beach"));
  EXPECT_EQ(second->GetTitle(), CString("Harbour"));
  EXPECT_EQ(first->GetComment(), CString("Sunny"));
  EXPECT_EQ(second->GetComment(), CString("Rain"));
  for (CFileInfoEx* picture : {first, second}) EXPECT_EQ(picture->GetArtist(), CString("Ann"));
  first->Release();
  second->Release();
}

TEST_F(FileInfoDlgExTest, ASkinLayoutPlacesTheCategoryList) {
  LUMIRA_REQUIRE_TOOL(lumira::test::HaveProgram("convert"), "ImageMagick");
  // The toolkit's services live as long as the skin.
  skin_test::TemplateSkin skin;
  // Starts at −1, so the check for 0 passes only if the program that builds the skin ran and ended
  // well.
  int exitCode = -1;
  lumira::test::RunProgram({"bash", LUMIRA_MAKE_DEFAULT_SKIN, skin.Dir().file("RVGUI")}, &exitCode);
  ASSERT_EQ(exitCode, 0);
  // The position is given as left, top, right and bottom: 20,300,220,380 makes a list 200 wide and
  // 80 high, and the same four numbers are expected at the end.
  skin.Dir().write("RVGUI/Dialogs/FileInfoDlgEx.ini",
                   "[dialog]\r\nname=FileInfoDlgEx\r\ntemplate=Dialog\r\ncontrolTemplateFile=Templates.ini\r\n"
                   "[IDC_MYLIST_CATEGORIES]\r\ncreate=create\r\ntype=unknown\r\ntemplate=CategoryTree\r\n"
                   "position=20,300,220,380\r\nstyle=WS_CHILD|WS_VISIBLE\r\n");
  SkinApplication application;
  application.skin = (platform::ToDrivePath(skin.Dir().path().string()) + "\\").c_str();
  // The application is a local and its address is registered for all dialogs, so it is taken out
  // again right after the dialog closes.
  SetDialogApplication(&application);

  CFileInfoEx* picture = Record("C:\\Photos\\b.jpg", FileTypePicture);
  ScriptedInfoDlg dialog;
  RECT placed{};
  int registered = 0;
  bool isTheBox = false;
  dialog.script = [&](ScriptedInfoDlg& self) {
    CCategoryListbox* box = self.ImagePage().GetCategoryListbox();
    HWND list = ::GetDlgItem(self.m_hWnd, CInfoPageWithCategoryListbox::kCategoryList);
    // The number must lead to the window of the page's own list box. A second control made by the
    // layout under that number would have another handle.
    isTheBox = box && list && box->GetSafeHwnd() == list;
    // The list shows in its view's window.
    if (CWnd* shown = box ? box->GetControlWindow() : nullptr) placed = RectInDialog(self.m_hWnd, shown->m_hWnd);
    // The layout knows the list by name; this is the number the dialog has filed under that name.
    registered = self.GetControlId(CInfoPageWithCategoryListbox::kCategoryListName);
    Click(self.m_hWnd, IDCANCEL);
  };
  EXPECT_EQ(dialog.ShowFile(picture, nullptr, nullptr), IDCANCEL);
  SetDialogApplication(nullptr);
  picture->Release();

  EXPECT_TRUE(isTheBox) << "the page's own list box is the control";
  EXPECT_EQ(registered, CInfoPageWithCategoryListbox::kCategoryList);
  EXPECT_EQ(placed.left, 20);
  EXPECT_EQ(placed.top, 300);
  EXPECT_EQ(placed.right, 220);
  EXPECT_EQ(placed.bottom, 380);
}

// The running display with a second, smaller monitor right of a primary one
// of 1280×800; each keeps a panel off its work area.
class TwoMonitors : public lumira::user::DisplayBackend {
 public:
  // Puts itself in place of the running backend and keeps that one, to pass window and cursor
  // changes on to it. The destructor puts it back, which happens before TearDown stops the
  // display, as the object is a local of the test.
  TwoMonitors() : shown_(lumira::user::WindowSystem::Instance().Backend()) {
    lumira::user::WindowSystem::Instance().SetBackend(this);
  }
  ~TwoMonitors() override { lumira::user::WindowSystem::Instance().SetBackend(shown_); }
  // A copy would put the old backend back when it is destroyed, while the first object is still in
  // use.
  TwoMonitors(const TwoMonitors&) = delete;
  TwoMonitors& operator=(const TwoMonitors&) = delete;
  std::vector<lumira::user::MonitorArea> MonitorAreas() const override {
    // For each monitor the full area comes first and then the work area. The panel takes 30 rows
    // at the bottom of the first (800 to 770) and 24 at the top of the second.
    return {{RECT{0, 0, 1280, 800}, RECT{0, 0, 1280, 770}}, {RECT{1280, 0, 2304, 768}, RECT{1280, 24, 2304, 768}}};
  }
  // The size of the primary monitor alone, not of both together.
  SIZE ScreenSize() const override { return {1280, 800}; }
  void WindowChanged(HWND window) override { shown_->WindowChanged(window); }
  void SurfaceChanged(HWND window) override { shown_->SurfaceChanged(window); }
  void WindowDestroyed(HWND window) override { shown_->WindowDestroyed(window); }
  void CursorChanged(HCURSOR cursor) override { shown_->CursorChanged(cursor); }

 private:
  lumira::user::DisplayBackend* shown_;
};

TEST_F(FileInfoDlgExTest, ItOpensAtItsStartKeptOnTheWorkArea) {
  TwoMonitors monitors;
  const struct {
    const char* what;
    POINT start;
    bool areaGiven;  // else the work area of the monitor at the start
    // Which edges it comes to touch: 1 the right (bottom), -1 the left
    // (top), 0 it stays at its start.
    int horizontal, vertical;
    RECT area;
  } cases[] = {
      {"near the second monitor's right edge, under its panel", {2200, 10}, false, 1, -1, {1280, 24, 2304, 768}},
      {"where it was asked to", {1400, 100}, false, 0, 0, {1280, 24, 2304, 768}},
      {"the given area of the list's monitor, not the one at the start", {1290, 700}, true, 1, 1, {0, 0, 1280, 770}},
  };
  for (const auto& c : cases) {
    CFileInfoEx song;
    song.SetPath("C:\\Music\\a.mp3");
    song.SetType(FileTypeMp3);
    ScriptedInfoDlg dialog;
    dialog.SetStartPosition(c.start.x, c.start.y);
    // Set before ShowFile, like the start position, since the dialog is placed while it opens.
    if (c.areaGiven) dialog.SetWorkArea(c.area);
    RECT placed{};
    dialog.script = [&](ScriptedInfoDlg& self) {
      ::GetWindowRect(self.m_hWnd, &placed);
      Click(self.m_hWnd, IDCANCEL);
    };
    EXPECT_EQ(dialog.ShowFile(&song, nullptr, nullptr), IDCANCEL) << c.what;
    EXPECT_GE(placed.left, c.area.left) << c.what;
    EXPECT_GE(placed.top, c.area.top) << c.what;
    EXPECT_LE(placed.right, c.area.right) << c.what;
    EXPECT_LE(placed.bottom, c.area.bottom) << c.what;
    // The test does not know the dialog's size, so it takes it from the rectangle found. A dialog
    // 400 wide at the right edge of 2304 would have to start at 1904. Where no edge is touched,
    // the start itself is expected.
    const LONG x = c.horizontal > 0 ? c.area.right - (placed.right - placed.left) : c.horizontal < 0 ? c.area.left : c.start.x;
    const LONG y = c.vertical > 0 ? c.area.bottom - (placed.bottom - placed.top) : c.vertical < 0 ? c.area.top : c.start.y;
    EXPECT_EQ(placed.left, x) << c.what;
    EXPECT_EQ(placed.top, y) << c.what;
  }
}

// Opened without a place of its own the dialog stands centred; moved by
// the user, the next file's dialog opens where it was left.
TEST_F(FileInfoDlgExTest, TheNextFileOpensWhereTheUserMovedTheDialog) {
  HWND owner = ::CreateWindowEx(0, "Static", "owner", WS_POPUP | WS_VISIBLE, 100, 80, 900, 700, nullptr, nullptr,
                                nullptr, nullptr);
  ASSERT_NE(owner, nullptr);
  CFileInfoEx song;
  song.SetPath("C:\\Music\\a.mp3");
  song.SetType(FileTypeMp3);
  // One dialog object is shown twice, and the script runs once per showing.
  ScriptedInfoDlg dialog;
  std::vector<RECT> placed;
  dialog.script = [&](ScriptedInfoDlg& self) {
    RECT window{};
    ::GetWindowRect(self.m_hWnd, &window);
    // Noted before the move below, so the first entry is where the dialog placed itself and the
    // second where it reopened.
    placed.push_back(window);
    // Moved in the first showing alone. SWP_NOSIZE makes the two zeros for the size count for
    // nothing.
    if (placed.size() == 1) ::SetWindowPos(self.m_hWnd, nullptr, 60, 50, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    Click(self.m_hWnd, IDCANCEL);
  };
  EXPECT_EQ(dialog.ShowFile(&song, CWnd::FromHandle(owner), nullptr), IDCANCEL);
  EXPECT_EQ(dialog.ShowFile(&song, CWnd::FromHandle(owner), nullptr), IDCANCEL);
  ASSERT_EQ(placed.size(), 2u);
  // The owner begins at 100 and is 900 wide, so its middle is 100 + 450 = 550. One pixel is
  // allowed for the halving of an odd width.
  EXPECT_NEAR((placed[0].left + placed[0].right) / 2, 550, 1) << "the first stands centred on its owner";
  EXPECT_EQ(placed[1].left, 60);
  EXPECT_EQ(placed[1].top, 50);
  ::DestroyWindow(owner);
}

}  // namespace
