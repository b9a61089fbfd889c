// A question another thread asks while the main window is being destroyed
// (a SIGTERM, the close button) would wait for an answer nobody gives and
// hold the program's end: it goes unanswered, and no box shows.
#include <string>
#include <vector>

#include "app/events/MainWindowMessages.h"
#include "tests/mainwnd/window/MainWindowFixture.h"
#include "tests/support/ModalAnswers.h"
#include "ui/info/InfoMessageBox.h"

namespace {

using MainWindow = mainwnd_test::MainWindow;
using lumira::test::ModalAnswers;

// Asks its question once its own destruction has begun.
class ClosingWindow : public CTessoGUI_Vistorb {
 public:
  int answer = -1;

 protected:
  void OnDestroyWindow() override {
    CTessoGUI_Vistorb::OnDestroyWindow();
    auto* request = new CInfoRequest;
    request->wait = 1;
    request->text = "Keep the changes?";
    request->flags = MB_YESNO;
    request->defaultAnswer = IDYES;
    answer = static_cast<int>(SendMessage(mainmsg::kInfoRequest, 0, reinterpret_cast<LPARAM>(request)));
  }
};

TEST_F(MainWindow, AQuestionAskedWhileTheWindowGoesShowsNoBox) {
  std::vector<std::string> texts;
  int answer = -1;
  {
    ModalAnswers answers({ModalAnswers::Box(IDYES, &texts)});
    Open<ClosingWindow>();
    auto* window = static_cast<ClosingWindow*>(window_.get());
    window->DestroyWindow();
    answer = window->answer;
  }
  EXPECT_EQ(answer, 0);
  EXPECT_TRUE(texts.empty()) << texts.front();
}

}  // namespace
