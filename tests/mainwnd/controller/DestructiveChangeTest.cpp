// The question before an edited photo gives way to another, with the
// destructive mode on: when it is asked at all, and what each answer does
// with the photo on show, through a picture view the test controls and the
// real question dialog answered from inside its modal loop.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "foundation/settings/CRegBoolListenable.h"
#include "mainwnd/controller/CTessoMain.h"
#include "playback/player/IPictureView.h"
#include "tests/support/ModalAnswers.h"
#include "ui/dialogs/CDestructiveChangeDlg.h"

namespace {

using lumira::test::ModalAnswers;

class FakeView : public IPictureView {
 public:
  bool CreatePanel(CWnd*) override { return false; }
  void DestroyPanel() override {}
  int LayoutPanel(const RECT& client, CRV_RVTLCBaseListbox*) override { return client.top; }
  bool IsEngineReady() override { return true; }
  bool CanShowPicture(const char*) override { return true; }
  bool ShowPicture(const char* path, const char*) override {
    shown = path;
    return true;
  }
  bool ShowOnScreenText(const char*, UINT) override { return false; }
  std::string GetShownPicture() override { return shown; }
  bool HasShownEdits() override { return edits; }
  bool FinaliseShownPicture() override {
    ++finalised;
    const bool ok = !finaliseResults.empty() && finaliseResults.front();
    if (!finaliseResults.empty()) finaliseResults.pop_front();
    if (ok) edits = false;
    return ok;
  }
  bool DiscardShownEdits() override {
    ++discarded;
    edits = false;
    return true;
  }
  bool SaveShownPictureAs() override {
    ++savedAs;
    return saveAsResult;
  }

  std::string shown = "C:\\p\\P.jpg";
  bool edits = true;
  std::deque<bool> finaliseResults;
  bool saveAsResult = true;
  int finalised = 0, discarded = 0, savedAs = 0;
};

void SetDestructiveMode(bool on) {
  CRegBoolListenable setting("Setup", "DestructiveVuvoFX", TRUE, CTessoDRBase::FLAG_USER_SETTINGS);
  setting.SetValue(on ? TRUE : FALSE);
  setting.Save();
}

// Notes the question's text and clicks a button.
ModalAnswers::Step Answer(int button, std::vector<std::string>* texts) {
  return [button, texts](HWND dialog) {
    char text[1024] = {};
    ::GetDlgItemText(dialog, CDestructiveChangeDlg::kStatusTextId, text, sizeof text);
    texts->emplace_back(text);
    ::SendMessage(dialog, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), 0);
  };
}

class DestructiveChange : public testing::Test {
 protected:
  void SetUp() override {
    SetPictureView(&view_);
    SetDestructiveMode(true);
  }
  void TearDown() override { SetPictureView(nullptr); }

  FakeView view_;
  CTessoMain controller_;
};

TEST_F(DestructiveChange, NoQuestionWhereNothingWouldBeLost) {
  struct Case {
    const char* what;
    bool mode, edits;
    const char* next;
    bool marked;
  };
  const Case cases[] = {
      {"destructive mode off", false, true, "C:\\p\\Q.jpg", false},
      {"no edits made", true, false, "C:\\p\\Q.jpg", false},
      {"the same photo again", true, true, "C:\\p\\P.jpg", false},
      {"a setup is marked", true, true, "C:\\p\\Q.jpg", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetDestructiveMode(c.mode);
    view_.edits = c.edits;
    controller_.SetSetupMark(0, c.marked);
    std::vector<std::string> texts;
    // Would answer a question, were one asked.
    ModalAnswers answers({Answer(IDCANCEL, &texts)});
    EXPECT_TRUE(controller_.ConfirmDestructiveChange(c.next));
    EXPECT_EQ(texts.size(), 0u);
    EXPECT_EQ(view_.finalised + view_.discarded + view_.savedAs, 0);
    controller_.SetSetupMark(0, false);
  }
}

TEST_F(DestructiveChange, EachAnswerDoesItsPart) {
  struct Case {
    const char* what;
    std::vector<int> buttons;
    std::deque<bool> finaliseResults;
    bool saveAs;
    bool result;
    int finalised, discarded, savedAs;
  };
  const Case cases[] = {
      {"Yes writes the edits into the photo", {IDYES}, {true}, true, true, 1, 0, 0},
      {"No drops them", {IDNO}, {}, true, true, 0, 1, 0},
      {"Create copy saves a copy, then the photo drops them", {CDestructiveChangeDlg::kSaveAsId}, {}, true, true, 0, 1,
       1},
      {"Cancel stays", {IDCANCEL}, {}, true, false, 0, 0, 0},
      {"a failed save asks again", {IDYES, IDYES}, {false, true}, true, true, 2, 0, 0},
      {"a failed copy asks again", {CDestructiveChangeDlg::kSaveAsId, IDNO}, {}, false, true, 0, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    view_ = FakeView();
    view_.finaliseResults = c.finaliseResults;
    view_.saveAsResult = c.saveAs;
    std::vector<std::string> texts;
    std::vector<ModalAnswers::Step> steps;
    for (int button : c.buttons) steps.push_back(Answer(button, &texts));
    ModalAnswers answers(steps);
    EXPECT_EQ(controller_.ConfirmDestructiveChange("C:\\p\\Q.jpg"), c.result);
    EXPECT_EQ(view_.finalised, c.finalised);
    EXPECT_EQ(view_.discarded, c.discarded);
    EXPECT_EQ(view_.savedAs, c.savedAs);
    ASSERT_EQ(texts.size(), c.buttons.size());
    EXPECT_NE(texts[0].find("Should the optimizations to P.jpg be saved?"), std::string::npos) << texts[0];
    if (texts.size() > 1) EXPECT_NE(texts[1].find("could not be saved"), std::string::npos) << texts[1];
  }
}

TEST_F(DestructiveChange, TheShownPhotosOwnQuestionTellsAFailureOnce) {
  view_.finaliseResults = {false};
  std::vector<std::string> texts, boxes;
  ModalAnswers answers({Answer(IDYES, &texts), ModalAnswers::Box(IDOK, &boxes)});
  EXPECT_FALSE(controller_.QueryDestructiveSave());
  EXPECT_EQ(view_.finalised, 1);
  // The error box was shown and answered; the question was not asked again.
  EXPECT_EQ(boxes.size(), 1u);
  EXPECT_EQ(texts.size(), 1u);
  EXPECT_EQ(answers.answered, 2);
}

}  // namespace
