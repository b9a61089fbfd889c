// The community service from the main window's commands, against the test
// service: a question goes only when the user wrote one (the prompt the
// dialog proposes is no question, nor is an emptied edit), and the request
// for knowledge and workshops opens the page the service names.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "online/accounts/CWLBAccountManager.h"
#include "online/dialogs/CWLBGetQuestionDlg.h"
#include "online/dialogs/CWLBSignInProgressDlg.h"
#include "online/menu/COnlineCommands.h"
#include "platform/display/Display.h"
#include "platform/mfc/CWnd.h"
#include "platform/user/Controls.h"
#include "platform/user/User.h"
#include "tests/online/WLBTestServer.h"
#include "tests/support/ModalAnswers.h"
#include "tests/support/Prerequisite.h"
#include "tests/support/RunProgram.h"

namespace {

class CommunityRequest : public ::testing::Test {
 protected:
  // The dialogs need a display before the first window is made; the suite shares one.
  static void SetUpTestSuite() { lumira::display::StartDisplay(lumira::display::DisplayKind::Headless); }
  static void TearDownTestSuite() { lumira::display::StopDisplay(); }
};

TEST_F(CommunityRequest, AQuestionGoesOnlyWhenWrittenAndKnowledgeOpensItsPage) {
  LUMIRA_REQUIRE_TOOL(lumira::test::HaveProgram("openssl") && lumira::test::HaveProgram("python3"),
                      "openssl, python3");
  lumira::test::WLBTestServer server;
  ASSERT_TRUE(server.Running());
  server.AddAccount("ann", "pw");
  lumira::test::WLBTestAccounts files(server, "ann");
  ASSERT_TRUE(files.ok());
  std::vector<std::string> opened;
  COnlineCommands commands([&]() { return &files.Manager(); }, [](const std::string&) {},
                           [&](const std::string& address) {
                             opened.push_back(address);
                             return true;
                           });
  // FromHandlePermanent gives null for a handle that no CWnd object owns, and the cast of null
  // stays null, so such a window simply counts as no progress dialog.
  auto progress = [](HWND window) {
    return dynamic_cast<CWLBSignInProgressDlg*>(CWnd::FromHandlePermanent(window)) != nullptr;
  };
  const struct Case {
    const char* what;
    bool visit;          // the edit takes the focus first
    const char* typed;   // null: left as it is
    int button;
    const char* sent;    // the question the service gets; null: none
  } cases[] = {
      {"OK on the proposal", false, nullptr, IDOK, nullptr},
      {"a written question", true, "How do I rotate a video?", IDOK, "How do I rotate a video?"},
      {"an emptied edit", true, "", IDOK, nullptr},
      {"Cancel", true, "Why?", IDCANCEL, nullptr},
  };
  for (const Case& c : cases) {
    std::string proposal;
    // The server's log grows through all cases, so its length now marks where this case's requests
    // begin.
    const size_t before = server.Requests().size();
    {
      // The answer runs while CommunityRequest is inside its modal dialog, hence proposal is
      // captured by reference and read after the block. The answers object has to outlive that
      // call.
      lumira::test::ModalAnswers answers(
          {[&proposal, c](HWND dialog) {
            char text[256] = {};
            ::GetDlgItemText(dialog, CWLBGetQuestionDlg::kQuestionId, text, sizeof text);
            proposal = text;
            const HWND edit = ::GetDlgItem(dialog, CWLBGetQuestionDlg::kQuestionId);
            // The focus comes before the text, as when a user clicks into the edit and then types.
            // The first case does neither, so OK meets the untouched proposal.
            if (c.visit) ::SetFocus(edit);
            if (c.typed) ::SetWindowText(edit, c.typed);
            ::SendMessage(dialog, WM_COMMAND, MAKEWPARAM(c.button, BN_CLICKED), 0);
          }},
          progress);
      commands.CommunityRequest(IOnlineCommands::kQuestion, nullptr);
    }
    EXPECT_EQ(proposal, "Please enter your question here*") << c.what;
    std::vector<std::string> requests = server.Requests();
    requests.erase(requests.begin(), requests.begin() + static_cast<std::ptrdiff_t>(before));
    // Other requests may stand in the log too; only a line that starts with "COMMUNITY " is a
    // question sent.
    const auto sent = std::find_if(requests.begin(), requests.end(),
                                   [](const std::string& line) { return line.rfind("COMMUNITY ", 0) == 0; });
    if (!c.sent) {
      // The text after << is evaluated only when the check fails, and then sent points at a real
      // line, so the end iterator is not dereferenced.
      EXPECT_EQ(sent, requests.end()) << c.what << ": " << *sent;
      continue;
    }
    ASSERT_NE(sent, requests.end()) << c.what;
    // The whole line is compared, so the text must arrive unchanged. The session reads "no"
    // because this test never signs in.
    EXPECT_EQ(*sent, std::string("COMMUNITY kind=1 session=no text=") + c.sent) << c.what;
  }
  // The list is not cleared between cases, so this covers all four of them.
  EXPECT_TRUE(opened.empty()) << "a question opens no page";

  {
    // No answer is supplied, since this request is expected to ask the user nothing; only the
    // progress dialog is foreseen.
    lumira::test::ModalAnswers answers({}, progress);
    commands.CommunityRequest(IOnlineCommands::kKnowledge, nullptr);
  }
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0], server.BaseUrl().substr(0, server.BaseUrl().find('/', 8)) + "/knowledge");
}

}  // namespace
