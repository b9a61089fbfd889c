// The database error report on the headless display: which codes show the
// error dialog, the report file it writes, the details dialog and its Save,
// silencing a code, and reports raised on a worker thread.
#include "mediadb/errors/ShowDatabaseErrorReport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "app/runtime/AppServices.h"
#include "foundation/ini/CRVIniFileIO.h"
#include "mediadb/errors/CDBErrorDlg.h"
#include "platform/base/CString.h"
#include "platform/display/Display.h"
#include "platform/files/FileApi.h"
#include "platform/files/PathConversion.h"
#include "platform/mfc/CFileDialog.h"
#include "rvdba/server/RVDBConnection.h"
#include "tests/mediadb/support/MediaDbTestEnv.h"
#include "tests/support/ModalAnswers.h"
#include "tests/support/TempDir.h"
#include "ui/info/CMultiReq.h"

namespace {

using Dlg = CDBErrorDlg;
using lumira::test::ModalAnswers;
using mediadb::test::MediaDbTestEnv;

// The text stays empty when there is no report file, which the tests use to see that none was
// written.
std::string Report() {
  std::string text;
  CRVIniFileIO::ReadFile(CDBErrorDlg::ReportFilePath(), text);
  return text;
}

// A report stays on disk after its dialog is closed, so a test that asks whether a new one was
// written has to remove the old one first.
void RemoveReport() { DeleteFileA(CDBErrorDlg::ReportFilePath()); }

std::string ItemText(HWND dialog, int id) {
  // Zeroed, so an item without text gives an empty string; a longer text is cut at 4095
  // characters.
  char text[4096] = {};
  ::GetDlgItemText(dialog, id, text, sizeof text);
  return text;
}

std::string Caption(HWND window) {
  char text[256] = {};
  ::GetWindowText(window, text, sizeof text);
  return text;
}

// Sends the command a real click would cause. SendMessage returns only after the dialog has
// handled it, including any further dialog opened on the way.
void Click(HWND dialog, int id) { ::SendMessage(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }

// Notes the dialog's message, optionally checks "Don't show this message
// in the program again", and clicks a button.
ModalAnswers::Step Answer(int button, std::vector<std::string>* messages, bool silence = false) {
  // Captures by value, because the step runs long after this function has returned. The vector
  // behind messages belongs to the caller and has to outlive the step.
  return [=](HWND dialog) {
    // The text and the check box come before the click, which may close the dialog.
    if (messages) messages->push_back(ItemText(dialog, Dlg::kInformationId));
    if (silence) ::SendDlgItemMessage(dialog, Dlg::kDontShowId, BM_SETCHECK, BST_CHECKED, 0);
    Click(dialog, button);
  };
}

// The environment is a member, so it exists before the constructor body starts the display and is
// destroyed after the display has been stopped.
class DatabaseErrorReport : public ::testing::Test {
 protected:
  DatabaseErrorReport() { lumira::display::StartDisplay(lumira::display::DisplayKind::Headless); }
  ~DatabaseErrorReport() override { lumira::display::StopDisplay(); }
  MediaDbTestEnv env;
};

TEST_F(DatabaseErrorReport, TheReportHoldsIdentityMessageDetailsAndBothServiceLogs) {
  CString folder;
  ASSERT_EQ(rvdba::RVDBGetDatabaseLocation(folder), 0u);
  std::string linux;
  // The database folder is given as a Windows path, but the standard library needs the Linux one
  // to create the log folder.
  ASSERT_TRUE(platform::ToLinuxPath(std::string(folder.GetString()) + "\\KORP", linux));
  std::filesystem::create_directories(linux);
  // Each temporary stream is closed at the end of its statement, so the text is on disk before the
  // report is made. This log is written first but is expected second in the report.
  std::ofstream(linux + "/rvdba_service.log") << "second log";
  std::ofstream(linux + "/korp_service.log") << "first log";

  std::vector<std::string> messages;
  std::string caption;
  bool reportOffered = false;
  ModalAnswers answers({[&](HWND dialog) {
    caption = Caption(dialog);
    reportOffered = ::IsWindowVisible(::GetDlgItem(dialog, Dlg::kShowReportId)) != FALSE;
    // Answer makes a step that is called at once. It comes last because its click on OK ends the
    // dialog whose caption and button were read above.
    Answer(IDOK, &messages)(dialog);
  }});
  ShowDatabaseErrorReport(0x8000000E, nullptr, "");
  ASSERT_EQ(answers.answered, 1);
  EXPECT_EQ(messages, std::vector<std::string>{"The time limit for starting the database has expired."});
  EXPECT_EQ(caption, GetVersionProductName().GetString());
  EXPECT_TRUE(reportOffered);
  const std::string report = Report();
  const std::string dashes(38, '-');
  // rfind from position 0 can match only at the start, so this checks how the report begins. It
  // stops before the time, which changes with each run.
  EXPECT_EQ(report.rfind(dashes + "\r\n+ DB-error\r\nTime: ", 0), 0u) << report;
  EXPECT_NE(report.find("\r\nProgram: "), std::string::npos);
  EXPECT_NE(report.find("\r\nVersion: "), std::string::npos);
  // The code is written as lower-case hex digits without "0x", and plain line feeds follow it
  // where the rest uses carriage return and line feed.
  EXPECT_NE(report.find(dashes + "\r\n\r\nThe time limit for starting the database has expired.\r\n\r\n" + dashes +
                        "\r\n\r\nError code: 8000000e\n\n"),
            std::string::npos)
      << report;
  // The whole header is searched together with the start of the log text, so each log has to stand
  // under its own name.
  const size_t korp = report.find("\r\n" + dashes + "\r\n+ KORP_SERVICE.LOG\r\n" + dashes + "\r\n\r\nfirst log");
  const size_t rvdba = report.find("\r\n" + dashes + "\r\n+ RVDBA_SERVICE.LOG\r\n" + dashes + "\r\n\r\nsecond log");
  ASSERT_NE(korp, std::string::npos) << report;
  ASSERT_NE(rvdba, std::string::npos) << report;
  EXPECT_LT(korp, rvdba);
}

// "Show error report" opens the details: the code and the database layer's
// text, one line per line; "Save" copies the report file where the user
// says.
TEST_F(DatabaseErrorReport, TheDetailsShowTheCodeAndSaveCopiesTheReport) {
  lumira::test::TempDir dir;
  const std::string target = dir.file("saved.txt");
  std::string details, proposed;
  std::vector<std::string> messages;
  // The steps are used in order, one per dialog: the error message, its details, the file dialog
  // that Save opens, and a final OK once the file is saved. Only the first two note a message, so
  // two equal texts are expected.
  ModalAnswers answers({
      Answer(Dlg::kShowReportId, &messages),
      [&](HWND extended) {
        messages.push_back(ItemText(extended, Dlg::kInformationId));
        details = ItemText(extended, Dlg::kEditId);
        Click(extended, Dlg::kSaveId);
      },
      [&](HWND save) {
        // Read before the name is replaced, as it is the proposed name that is checked.
        proposed = ItemText(save, CFileDialog::kNameId);
        ::SetDlgItemText(save, CFileDialog::kNameId, target.c_str());
        Click(save, IDOK);
      },
      Answer(IDOK, nullptr),
  });
  ShowDatabaseErrorReport(0x80000013, nullptr, "");
  EXPECT_EQ(answers.answered, 4);
  const std::string restoreFailed = "The database could not be restored. The backup file is damaged or invalid.";
  EXPECT_EQ(messages, (std::vector<std::string>{restoreFailed, restoreFailed}));
  EXPECT_EQ(details.rfind("Error code: 80000013\r\n\r\n", 0), 0u) << details;
  EXPECT_EQ(proposed, "Database_Error.txt");
  EXPECT_EQ(lumira::test::TempDir::read(target), Report());
  // Without this, the comparison above would also pass if both files were empty.
  EXPECT_FALSE(Report().empty());
}

TEST_F(DatabaseErrorReport, ABatchShowsEachMessageOnce) {
  // Each case raises its code twice. The same code 0x80000024 is shown once with a batch and twice
  // without, so it is the batch that holds the repeat back. Code 5 is shown twice even within a
  // batch.
  struct Case {
    const char* what;
    uint32_t code;
    bool batch;
    int shown;
  } cases[] = {
      {"a report twice in a batch", 0x80000024, true, 1},
      {"a report twice without a batch", 0x80000024, false, 2},
      {"the excluded-folder warning twice in a batch", 0x80000016, true, 1},
      {"the category message is no report", 5, true, 2},
      {"success shows nothing", 0, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Some messages are asked through env.user and not through the error dialog, so both counts
    // are added below and this one has to start at zero.
    env.user.asked.clear();
    // New for each case, so nothing already shown in an earlier case counts as a repeat.
    CMultiReq batch;
    ModalAnswers answers({Answer(IDOK, nullptr), Answer(IDOK, nullptr)});
    ShowDatabaseErrorReport(c.code, c.batch ? &batch : nullptr, "Trip");
    ShowDatabaseErrorReport(c.code, c.batch ? &batch : nullptr, "Trip");
    EXPECT_EQ(answers.answered + static_cast<int>(env.user.asked.size()), c.shown);
  }
}

// A code silenced in either dialog shows nothing and writes no report for
// the rest of the run; another code still shows.
TEST_F(DatabaseErrorReport, ASilencedCodeStaysSilentAndWritesNoReport) {
  // The first code is silenced in the error dialog, the second in the details opened from it.
  // Silencing lasts for the whole run, so these two codes are used by no other test here.
  const struct {
    uint32_t code;
    std::vector<ModalAnswers::Step> silencing;
  } cases[] = {
      {0x80000012, {Answer(IDOK, nullptr, true)}},
      {0x80000022, {Answer(Dlg::kShowReportId, nullptr), Answer(IDOK, nullptr, true)}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    {
      // The braces end these answers before the next set is created below.
      ModalAnswers answers(c.silencing);
      ShowDatabaseErrorReport(c.code, nullptr, "");
      ASSERT_EQ(answers.answered, static_cast<int>(c.silencing.size()));
    }
    // The first call has written a report, which would otherwise be taken for one written by the
    // second.
    RemoveReport();
    // An answer stands ready although none is expected, so a dialog that does appear is closed and
    // counted and does not leave the test waiting.
    ModalAnswers again({Answer(IDOK, nullptr)});
    ShowDatabaseErrorReport(c.code, nullptr, "");
    EXPECT_EQ(again.answered, 0);
    EXPECT_TRUE(Report().empty());
  }
  ModalAnswers other({Answer(IDOK, nullptr)});
  ShowDatabaseErrorReport(0x80000019, nullptr, "");
  EXPECT_EQ(other.answered, 1) << "another code still shows";
  EXPECT_FALSE(Report().empty());
}

// The messages name this program wherever they name one.
TEST_F(DatabaseErrorReport, MessagesNameThisProgram) {
  const std::string product = GetVersionProductName().GetString();
  // An empty name would make the searches below say nothing about the program's name.
  ASSERT_FALSE(product.empty());
  const struct {
    uint32_t code;
    std::string text;
  } cases[] = {
      {0x80000001, "Error in the " + product + " database."},
      {0x80000019, "contact the " + product + " support team."},
  };
  for (const auto& c : cases) {
    std::vector<std::string> messages;
    ModalAnswers answers({Answer(IDOK, &messages)});
    ShowDatabaseErrorReport(c.code, nullptr, "");
    ASSERT_EQ(messages.size(), 1u) << std::hex << c.code;
    EXPECT_NE(messages[0].find(c.text), std::string::npos) << messages[0];
    // A leftover "%s" would mean that the name was not filled in somewhere in the message.
    EXPECT_EQ(messages[0].find("%s"), std::string::npos) << messages[0];
  }
}

TEST_F(DatabaseErrorReport, AWorkersReportIsShownOnTheGuiThreadWithoutTheWorkerWaiting) {
  // The last check reads the report file, so one left by an earlier test has to go.
  RemoveReport();
  CMultiReq batch;
  std::vector<std::string> messages;
  std::string details;
  ModalAnswers answers({Answer(Dlg::kShowReportId, &messages), [&](HWND extended) {
                          details = ItemText(extended, Dlg::kEditId);
                          Click(extended, IDOK);
                        }});
  // Both reports belong to one batch, so only the first may be shown.
  std::thread worker([&] {
    ShowDatabaseErrorReport(0x80000013, &batch, "");
    ShowDatabaseErrorReport(0x80000013, &batch, "");
    rvdba::RVDBLogout();
  });
  // The GUI thread handles no messages while it waits here, so a worker that waited for its dialog
  // would never finish.
  worker.join();
  EXPECT_EQ(answers.answered, 0) << "the worker went on before the report was shown";
  // The dialogs open only now, as this thread works through its queue; two answers are the error
  // message and its details.
  env.DrainUntil([&] { return answers.answered == 2; });
  // Gives the second report a chance to appear, which would add another entry to messages.
  env.DrainOnce();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_NE(messages[0].find("The database could not be restored."), std::string::npos);
  EXPECT_NE(details.find("Error code: 80000013"), std::string::npos) << details;
  EXPECT_NE(Report().find("Error code: 80000013"), std::string::npos);
}

}  // namespace
