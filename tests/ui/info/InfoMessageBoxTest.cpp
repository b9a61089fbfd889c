/*
 * Checks InfoMessageBox from the call to its answer: buttons, focus and layout, remembered
 * answers, and boxes requested by worker threads. A modal box blocks its caller, so a test first
 * queues a script with main.Later, and the box's own message loop delivers it. A worker's box
 * travels as WM_INFO_REQUEST to the main window, which records it in requests and opens it on the
 * GUI thread. Answers reach the settings through SaveNotToShowAgainAnswers, so Stored is read
 * after that call.
 */
#include "ui/info/InfoMessageBox.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

#include "foundation/config/CConfigurationManager.h"
#include "foundation/ini/CRVIniFile.h"
#include "tests/ui/info/InfoBoxTestSupport.h"
#include "ui/info/CNotToShowAgainStore.h"
#include "ui/info/InfoBoxFlags.h"
#include "ui/info/InformationTemplate.h"

namespace {

using ui_test::Click;
using ui_test::FindBox;
using ui_test::TestApplication;
using ui_test::TestMainWindow;

// Not zero, since a box with id 0 offers neither the check box nor help.
constexpr UINT kMessageId = 64349;

CString Stored(const char* key) {
  CRVIniFile file;
  GetConfigurationManager()->GetUserSettings(file);
  return file.GetString(CNotToShowAgainStore::kSection, key, "");
}

class InfoMessageBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetDialogApplication(&application);
    CreateNotToShowAgainStore();
    // Needs the store created above, and drops answers that earlier tests left, which would
    // otherwise suppress a box.
    ResetNotToShowAgainAnswers();
    app.m_pMainWnd = &main;
  }
  void TearDown() override {
    app.m_pMainWnd = nullptr;
    ResetNotToShowAgainAnswers();
    DestroyNotToShowAgainStore();
    SetDialogApplication(nullptr);
  }

  // Closes any box still open with that caption, so that a box that should
  // not have appeared fails the test instead of hanging it.
  void CloseIfShown(const char* caption) {
    // Keeps only the pointer, so the caption must live until the script runs; string literals do.
    main.Later([caption] {
      if (HWND box = FindBox(caption)) Click(box, IDCANCEL);
    });
  }

  CWinApp app;
  TestApplication application;
  TestMainWindow main;
};

TEST_F(InfoMessageBoxTest, TickedBoxRemembersYesAndTheNextCallAsksNothing) {
  bool noDisabled = false, yesEnabled = false;
  main.Later([&] {
    HWND box = FindBox("Remember");
    ASSERT_NE(box, nullptr);
    Click(box, IDC_DONT_SHOW_ME_AGAIN);
    // With the box ticked, only the answer that may be remembered stays enabled, here the IDYES
    // given as default.
    noDisabled = !::IsWindowEnabled(::GetDlgItem(box, IDNO));
    yesEnabled = ::IsWindowEnabled(::GetDlgItem(box, IDYES));
    Click(box, IDYES);
  });
  EXPECT_EQ(InfoMessageBox("Delete?", kMessageId, MB_YESNO, IDYES, nullptr, "Remember"), IDYES);
  EXPECT_TRUE(noDisabled);
  EXPECT_TRUE(yesEnabled);
  SaveNotToShowAgainAnswers();
  // The message id, then 6 for IDYES.
  EXPECT_EQ(Stored("Set1"), CString("64349,6"));

  CloseIfShown("Remember");
  EXPECT_EQ(InfoMessageBox("Delete?", kMessageId, MB_YESNO, IDYES, nullptr, "Remember"), IDYES);
  // The second call opened no box and ran no loop, so the closing script is still queued. It is
  // drained here, where it finds no box and does nothing.
  MSG message;
  while (::PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessage(&message);
}

TEST_F(InfoMessageBoxTest, AnswersOfTheBoxByFlags) {
  struct Case {
    UINT flags;
    int defaultAnswer;
    int press;
    int result;
    const char* remembered;
  } cases[] = {
      // Untouched box: nothing remembered.
      {MB_OKCANCEL, -1, IDCANCEL, IDCANCEL, ""},
      // Always and Never end with Yes and No and remember them.
      {MB_YESNO | INFO_ALWAYS_NEVER, -1, IDC_ALWAYS, IDYES, "64349,6"},
      {MB_YESNO | INFO_ALWAYS_NEVER, -1, IDC_NEVER, IDNO, "64349,7"},
      {INFO_YES_YESALL_NO_NOALL, -1, IDNOALL, IDNOALL, ""},
      // Preset ticked: Cancel stays pressable and is not remembered.
      {MB_YESNOCANCEL | INFO_PRESET_DONT_SHOW, IDYES, IDCANCEL, IDCANCEL, ""},
  };
  for (const Case& c : cases) {
    // Taking the row by reference is fine because the script runs inside the call on the next
    // line.
    main.Later([&] { Click(FindBox("Flags"), c.press); });
    EXPECT_EQ(InfoMessageBox("Text", kMessageId, c.flags, c.defaultAnswer, nullptr, "Flags"), c.result) << c.flags;
    SaveNotToShowAgainAnswers();
    EXPECT_EQ(Stored("Set1"), CString(c.remembered)) << c.flags;
    // Without this the answer kept by one row would be returned at once in the next, and no box
    // would open for its script.
    ResetNotToShowAgainAnswers();
  }
}

TEST_F(InfoMessageBoxTest, DefaultButtonHasTheFocusAndNoIdMeansNoCheckBox) {
  bool cancelFocused = false, checkBoxHidden = false;
  main.Later([&] {
    HWND box = FindBox("Focus");
    // GetFocus reports the calling thread's focus, which works because the script runs on the
    // box's own thread.
    cancelFocused = ::GetFocus() == ::GetDlgItem(box, IDCANCEL);
    checkBoxHidden = !::IsWindowVisible(::GetDlgItem(box, IDC_DONT_SHOW_ME_AGAIN));
    Click(box, IDOK);
  });
  // The second button of an OK and Cancel box is Cancel; the script still presses OK to show that
  // the two are independent.
  EXPECT_EQ(InfoMessageBox("Text", 0, MB_OKCANCEL | MB_DEFBUTTON2, -1, nullptr, "Focus"), IDOK);
  EXPECT_TRUE(cancelFocused);
  EXPECT_TRUE(checkBoxHidden);
}

TEST_F(InfoMessageBoxTest, TheHelpButtonShowsOnlyForAMessageIdAndOpensItsTopic) {
  struct Case {
    UINT messageId;
    bool shown;
  } cases[] = {{kMessageId, true}, {0, false}};
  for (const Case& c : cases) {
    bool shown = false;
    main.Later([&] {
      HWND box = FindBox("Help");
      shown = ::IsWindowVisible(::GetDlgItem(box, ID_INFO_HELP));
      // Help does not end the box, so OK has to be pressed as well.
      if (shown) Click(box, ID_INFO_HELP);
      Click(box, IDOK);
    });
    InfoMessageBox("Text", c.messageId, MB_OK | MB_HELP, -1, nullptr, "Help");
    EXPECT_EQ(shown, c.shown) << c.messageId;
  }
  EXPECT_EQ(application.topics, (std::vector<UINT>{kMessageId})) << "the message id itself is the topic";
}

TEST_F(InfoMessageBoxTest, ALongTextGrowsTheBoxAndMovesTheButtonsDown) {
  struct Shape {
    int height, buttonTop, textBottom;
  };
  // Opens a box with the text, measures it from inside its loop and closes it. Positions are taken
  // from the window's top edge, so that boxes of different height compare wherever they stand on
  // the screen.
  auto shapeOf = [&](const char* text) {
    Shape shape{};
    main.Later([&] {
      HWND box = FindBox("Grow");
      RECT window{}, button{}, label{};
      ::GetWindowRect(box, &window);
      ::GetWindowRect(::GetDlgItem(box, IDOK), &button);
      ::GetWindowRect(::GetDlgItem(box, IDC_INFORMATION), &label);
      shape = {window.bottom - window.top, button.top - window.top, label.bottom - window.top};
      Click(box, IDOK);
    });
    InfoMessageBox(text, 0, MB_OK, -1, nullptr, "Grow");
    return shape;
  };
  const Shape small = shapeOf("One line.");
  const Shape large = shapeOf(std::string(40, 'x').append(std::string(30, '\n')).append("end").c_str());
  EXPECT_GT(large.height, small.height);
  EXPECT_EQ(large.height - small.height, large.buttonTop - small.buttonTop) << "the buttons move with the growth";
  EXPECT_LT(large.textBottom, large.buttonTop) << "the text stays above the buttons";
}

TEST_F(InfoMessageBoxTest, AStoredCancelIsErasedAndTheBoxShown) {
  {
    CRVIniFile file;
    GetConfigurationManager()->GetUserSettings(file);
    // 2 is IDCANCEL, which may not be used as a remembered answer.
    file.WriteString(CNotToShowAgainStore::kSection, "Set1", "64349,2");
    file.Flush();
  }
  // A new store is needed to read the line just written to the settings.
  DestroyNotToShowAgainStore();
  CreateNotToShowAgainStore();
  bool shown = false;
  main.Later([&] {
    shown = FindBox("Stored") != nullptr;
    Click(FindBox("Stored"), IDOK);
  });
  EXPECT_EQ(InfoMessageBox("Text", kMessageId, MB_OK, -1, nullptr, "Stored"), IDOK);
  EXPECT_TRUE(shown);
}

TEST_F(InfoMessageBoxTest, AWorkersBoxRunsOnTheGuiThreadThroughTheMainWindow) {
  // Called before the main window opens the box, so the click is already queued when the box's
  // loop starts.
  main.onRequest = [&] {
    main.Later([] { Click(FindBox("Worker"), IDNO); });
  };
  std::atomic<int> answer{0};
  // Atomic because the worker sets it while this thread polls it.
  std::atomic<bool> done{false};
  std::thread worker([&] {
    answer = InfoMessageBox("From a worker", 0, MB_YESNO, -1, nullptr, "Worker");
    done = true;
    // Posted after done is set: GetMessage sleeps until something arrives, and the loop must then
    // find the flag true.
    main.PostMessage(WM_NULL, 0, 0);  // wakes the loop below
  });
  MSG message;
  while (!done && ::GetMessage(&message, nullptr, 0, 0) > 0) ::DispatchMessage(&message);
  worker.join();
  EXPECT_EQ(answer.load(), IDNO);
  ASSERT_EQ(main.requests.size(), 1u);
  // A wait of 1 marks a caller that blocks for the answer; the posted box further down records 0.
  EXPECT_EQ(main.requests[0].wait, 1);
  EXPECT_EQ(main.requests[0].parent, &main) << "without a parent the main window is the box's parent";
}

TEST_F(InfoMessageBoxTest, WithoutAMainWindowAWorkerIsAnsweredAtOnce) {
  app.m_pMainWnd = nullptr;
  int answer = 0;
  // Joined without running a message loop, so a worker that waited for this thread would hang
  // here.
  std::thread([&] { answer = InfoMessageBox("Text", 0, MB_OK, -1, nullptr, "None"); }).join();
  EXPECT_EQ(answer, -1);
  EXPECT_EQ(FindBox("None"), nullptr);
}

TEST_F(InfoMessageBoxTest, APostedBoxNeverBlocksAndClosesItself) {
  // The worker returns while this thread has not yet looked at its queue.
  std::thread([] { PostInfoMessageBox("Posted", 0, MB_OK, nullptr, "Posted"); }).join();
  // The request is only queued so far, and no box can open until this thread dispatches it.
  EXPECT_EQ(FindBox("Posted"), nullptr);
  bool shown = false;
  // Queued behind the request, so the box is open by the time this script runs.
  main.Later([&] {
    HWND box = FindBox("Posted");
    shown = box != nullptr;
    if (box) Click(box, IDOK);
  });
  MSG message;
  while (::PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessage(&message);
  EXPECT_TRUE(shown);
  EXPECT_EQ(FindBox("Posted"), nullptr);
  ASSERT_EQ(main.requests.size(), 1u);
  EXPECT_EQ(main.requests[0].wait, 0);
}

TEST(FrameworkMessageBox, BeforeTheApplicationRunsNothingIsShown) {
  ui_test::TestApplication application;
  // The framework's message boxes depend on this flag. No script is queued to close a box, so the
  // call must return by itself.
  application.running = false;
  SetDialogApplication(&application);
  EXPECT_EQ(DoInfoFrameworkMessageBox("Text", MB_OK, 0), IDCANCEL);
  SetDialogApplication(nullptr);
}

}  // namespace
