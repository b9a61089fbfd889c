// The help wizard's topics on the main window: without a selection in the
// explorer a topic shows the hint of its kind and runs nothing; with one it
// activates the explorer and sends its command; help contexts, the album
// topic and the unknown codes. Reset program settings asks, and only "Yes"
// asks for the restart with "/reset" and closes the window.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "browser/explorer/CExplorerListBox.h"
#include "foundation/paths/CTessoPath.h"
#include "foundation/usage/CCRMInt.h"
#include "foundation/usage/NamedUsageCounter.h"
#include "files/arrays/CFileInfoArray.h"
#include "mainwnd/window/CKestruneDlg.h"
#include "mainwnd/window/IOnlineCommands.h"
#include "mainwnd/window/IPhotoPrintDialog.h"
#include "platform/files/PathConversion.h"
#include "tests/mainwnd/window/ListsWindowFixture.h"
#include "tests/support/ModalAnswers.h"

namespace mainwnd_test {
namespace {

namespace fs = std::filesystem;
using lumira::test::ModalAnswers;

constexpr char kRepeat[] = "\n\nAfterwards you can repeatedly execute the assistant.";

// The online services' side of "Send selected...": the files it is given.
class OnlineSend : public IOnlineCommands {
 public:
  explicit OnlineSend(std::vector<UINT>& sent) : sent_(sent) {}
  bool SendToAlbum(const std::vector<std::string>& given, CWnd*) override {
    sent_.push_back(35060);
    files = given;
    return false;
  }
  void ShowOverview(CWnd*) override {}
  bool SendOrder(const std::vector<std::string>&, bool, CWnd*) override { return false; }
  bool RefreshNews() override { return false; }
  AlbumService GetAlbumService() override { return {}; }
  void ChooseOffer(int) override {}
  void OpenMyAlbum(CWnd*) override {}
  void OpenMediaManager(CWnd*) override {}
  std::vector<std::string> files;

 private:
  std::vector<UINT>& sent_;
};

class AssistantActions : public ListsWindow {
 protected:
  void SetUp() override {
    ListsWindow::SetUp();
    SetOnlineCommands(&online_);
    fs::create_directories(dir_.path() / "Shown");
    dir_.write("Shown/a.jpg", "x");
    explorer_ = Add<CExplorerListBox>(2950, RECT{10, 10, 600, 400});
    ASSERT_TRUE(explorer_->ChangeDirectory(CTessoPath((platform::ToDrivePath(dir_.file("Shown")) + "\\").c_str()),
                                           CExplorerListBox::kFolderListing, nullptr, nullptr));
    // Every command that no handler of the window takes is noted.
    window_->GetCommandMap().AddRange(1, 0xFFFF, [this](UINT id) { sent_.push_back(id); });
  }
  void SelectPhoto() {
    ASSERT_NE(explorer_->SelectItemByPath(platform::ToDrivePath(dir_.file("Shown/a.jpg")).c_str(), true, false,
                                          nullptr, true),
              nullptr);
  }
  // Runs the topic; the texts of the boxes it showed (each answered OK).
  std::vector<std::string> Run(int code, bool expectBox) {
    std::vector<std::string> texts;
    if (expectBox) {
      ModalAnswers answers({ModalAnswers::Box(IDOK, &texts)});
      window_->OnAssistantAction(code, "A topic");
    } else {
      window_->OnAssistantAction(code, "A topic");
    }
    return texts;
  }

  void TearDown() override {
    SetOnlineCommands(nullptr);
    ListsWindow::TearDown();
  }

  CExplorerListBox* explorer_ = nullptr;
  std::vector<UINT> sent_;
  OnlineSend online_{sent_};
};

TEST_F(AssistantActions, WithoutASelectionATopicShowsTheHintOfItsKindAndRunsNothing) {
  const struct {
    int code;
    const char* hint;
  } cases[] = {
      {206, "You need to select photos in Explorer first."},
      {302, "Please select a photo for this task."},
      {404, "To perform this task you must first select files or folders in the explorer."},
      {403, "You first need a photo album to perform this task.\nDrag files into the empty current photo album or "
            "load a finished photo album."},
  };
  for (const auto& c : cases) {
    controller_->SetActiveListId(2951);
    const std::vector<std::string> texts = Run(c.code, true);
    ASSERT_EQ(texts.size(), 1u) << c.code;
    EXPECT_EQ(texts[0], std::string(c.hint) + kRepeat) << c.code;
    EXPECT_TRUE(sent_.empty()) << c.code;
  }
}

TEST_F(AssistantActions, WithASelectionTheExplorerBecomesActiveAndTheTopicsCommandIsSent) {
  SelectPhoto();
  const struct {
    int code;
    UINT command;
  } cases[] = {
      {502, 35023},  // export the selection
      {503, 32905},  // e-mail
      {504, 34285},  // print the selection
      {101, 35008},  // scan: no selection needed
      {505, 35060},  // the online album: the main window sends the photo
  };
  // The window's own handlers of these would run them; the topic's part
  // is to send them.
  for (UINT id : {35023u, 32905u, 34285u})
    window_->GetCommandMap().AddInFront(id, [this](UINT command) { sent_.push_back(command); });
  for (const auto& c : cases) {
    controller_->SetActiveListId(2951);
    sent_.clear();
    EXPECT_TRUE(Run(c.code, false).empty()) << c.code;
    EXPECT_EQ(sent_, std::vector<UINT>{c.command}) << c.code;
    if (c.code != 101) EXPECT_EQ(controller_->GetActiveListId(), 2950) << c.code;
  }
  EXPECT_EQ(online_.files, std::vector<std::string>{dir_.file("Shown/a.jpg")});
}

// The print topic hands only the pictures of the selection to the photo
// printing; a selection without a picture shows the hint and prints nothing.
TEST_F(AssistantActions, ThePrintTopicPrintsThePicturesOfTheSelection) {
  struct Printing : IPhotoPrintDialog {
    void Run(const CFileInfoArray& records, int tab, CWnd*) override {
      tabs.push_back(tab);
      runs.emplace_back();
      for (int i = 0; i < records.GetCount(); ++i) runs.back().push_back(records.GetPathAt(i));
    }
    std::vector<std::vector<std::string>> runs;
    std::vector<int> tabs;
  } printing;
  SetPhotoPrintDialog(&printing);
  dir_.write("Shown/song.mp3", "x");
  const std::string photo = platform::ToDrivePath(dir_.file("Shown/a.jpg"));
  const std::string song = platform::ToDrivePath(dir_.file("Shown/song.mp3"));
  ASSERT_TRUE(explorer_->ChangeDirectory(CTessoPath((platform::ToDrivePath(dir_.file("Shown")) + "\\").c_str()),
                                         CExplorerListBox::kFolderListing, nullptr, nullptr));
  const struct {
    const char* what;
    std::vector<std::string> selected;
    const char* hint;
    std::vector<std::string> printed;
  } rows[] = {
      {"a photo", {photo}, nullptr, {photo}},
      {"a song alone", {song}, "You need to select photos in Explorer first.", {}},
  };
  for (const auto& row : rows) {
    printing.runs.clear();
    printing.tabs.clear();
    for (size_t i = 0; i < row.selected.size(); ++i)
      ASSERT_NE(explorer_->SelectItemByPath(row.selected[i].c_str(), true, i > 0, nullptr, true), nullptr) << row.what;
    const std::vector<std::string> texts = Run(511, row.hint != nullptr);
    if (row.hint) {
      ASSERT_EQ(texts.size(), 1u) << row.what;
      EXPECT_EQ(texts[0], row.hint) << row.what;
      EXPECT_TRUE(printing.runs.empty()) << row.what;
    } else {
      ASSERT_EQ(printing.runs.size(), 1u) << row.what;
      EXPECT_EQ(printing.runs[0], row.printed) << row.what;
      EXPECT_EQ(printing.tabs, std::vector<int>{3}) << "the assistant's print page";
    }
    EXPECT_EQ(controller_->GetActiveListId(), 2950) << row.what;
  }
  SetPhotoPrintDialog(nullptr);
}

// Codes 620-624 are the help links 32659-32663, which the window opens
// itself: without a help file they open nothing and ask nothing.
TEST_F(AssistantActions, TheHelpLinkTopicsReachTheWindowsLinkCommands) {
  for (UINT id = CKestruneDlg::kFirstHelpLinkCommand; id <= CKestruneDlg::kLastHelpLinkCommand; ++id)
    EXPECT_TRUE(window_->GetCommandMap().Handles(id)) << id;
  for (int code = 620; code <= 624; ++code) EXPECT_TRUE(Run(code, false).empty()) << code;
  EXPECT_TRUE(sent_.empty()) << "taken by the link handler, not passed on";
  EXPECT_FALSE(window_->OpenHelpLink(32659)) << "no help file names a link";
}

TEST_F(AssistantActions, HelpContextsUnknownCodesAndTheUsageCounter) {
  CCRMInt& counter = NamedUsageCounter(11, "A_topic");
  const UINT counted = counter.GetCount();
  EXPECT_TRUE(Run(2500, false).empty());
  EXPECT_EQ(host_.helpTopics, std::vector<UINT>{68036});
  EXPECT_EQ(Run(509, true), std::vector<std::string>{"???"});
  EXPECT_EQ(Run(801, true), std::vector<std::string>{"???"});
  // Codes that do nothing count nothing either.
  for (int code : {700, 703, 999, 0, 4000}) EXPECT_TRUE(Run(code, false).empty()) << code;
  EXPECT_TRUE(sent_.empty());
  EXPECT_EQ(host_.helpTopics.size(), 1u);
  EXPECT_EQ(counter.GetCount(), counted + 3u);
}

TEST_F(AssistantActions, ResettingTheSettingsAsksAndOnlyYesRestartsWithReset) {
  const struct {
    int answer;
    bool restarts;
  } cases[] = {{IDNO, false}, {IDYES, true}};
  for (const auto& c : cases) {
    host_.restarts.clear();
    std::vector<std::string> texts;
    {
      ModalAnswers answers({ModalAnswers::Box(c.answer, &texts)});
      window_->SendMessage(WM_COMMAND, CKestruneDlg::kResetSettingsCommand, 0);
    }
    ASSERT_EQ(texts.size(), 1u) << c.answer;
    EXPECT_NE(texts[0].find("reset all settings of Lumira"), std::string::npos) << texts[0];
    EXPECT_EQ(host_.restarts, c.restarts ? std::vector<std::string>{"/reset"} : std::vector<std::string>{})
        << c.answer;
    // The window is asked to close as its "Exit" would.
    MSG message{};
    const bool exitPosted =
        PeekMessage(&message, window_->GetSafeHwnd(), WM_COMMAND, WM_COMMAND, PM_REMOVE) &&
        LOWORD(static_cast<DWORD>(message.wParam)) == CKestruneDlg::kExitCommand;
    EXPECT_EQ(exitPosted, c.restarts) << c.answer;
  }
  EXPECT_TRUE(sent_.empty());
}

}  // namespace
}  // namespace mainwnd_test
