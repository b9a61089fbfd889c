/*
 * Runs the real print dialog modally and plays the user from inside its window procedure. Each
 * finished document that changes the shown path is read and recorded, and a posted message then
 * triggers the next choice, which in turn makes the dialog build another document. After the third
 * document the script closes the dialog, and the test examines what was collected.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "mediadb/catalogue/CDBPrintExportDlg.h"
#include "mediadb/catalogue/CDBPrintResult.h"
#include "platform/user/Controls.h"
#include "platform/user/User.h"
#include "tests/mediadb/support/MediaDbTestEnv.h"
#include "tests/mediadb/support/StoredPicture.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using lumira::test::TempDir;
using mediadb::test::MediaDbTestEnv;

// Posted rather than sent, so the next choice is made only after the dialog has finished handling
// the completion message.
constexpr UINT kPrintScriptMessage = WM_APP + 31;

// The user: after each finished document, makes the next choice; notes the
// documents and the format the dialog shows.
class ScriptedPrintDlg : public CDBPrintExportDlg {
 public:
  ScriptedPrintDlg() : CDBPrintExportDlg(nullptr) {}

  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == kPrintScriptMessage) {
      Step();
      return 0;
    }
    // The path is compared before and after the base class handles the message. A completion that
    // leaves the shown document unchanged is neither recorded nor allowed to advance the script.
    const std::string before = GetDocumentPath();
    const LRESULT result = CDBPrintExportDlg::WindowProc(message, wParam, lParam);
    if (message == CDBPrintResult::kCompleteMessage && GetDocumentPath() != before) {
      documents.push_back(TempDir::read(GetDocumentPath()));
      paths.push_back(GetDocumentPath());
      PostMessage(kPrintScriptMessage, 0, 0);
    }
    return result;
  }

  std::vector<std::string> documents;
  std::vector<std::string> paths;
  bool saveEnabled = true;
  int formatAfterColumn = -1;
  bool progressHidden = false;

 private:
  // The number of documents so far selects the step: after the first the source changes from audio
  // to photos, after the second a column is chosen, and after the third the dialog ends.
  void Step() {
    switch (documents.size()) {
      case 1:
        saveEnabled = GetDlgItem(IDOK)->IsWindowEnabled();
        progressHidden = !GetDlgItem(kProgressId)->IsWindowVisible();
        CheckDlgButton(kAudioId, BST_UNCHECKED);
        CheckDlgButton(kPhotoId, BST_CHECKED);
        // CheckDlgButton changes the button without notifying the dialog, so the click is sent by
        // hand once both boxes are set.
        SendMessage(WM_COMMAND, MAKEWPARAM(kPhotoId, BN_CLICKED), 0);
        break;
      case 2: {
        // The column is found by its text, and -1 makes the search begin at the top of the list.
        // Its position in the list therefore does not matter.
        const LRESULT index = SendDlgItemMessage(kColumnsId, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                                 reinterpret_cast<LPARAM>("Length"));
        SendDlgItemMessage(kColumnsId, LB_SETSEL, TRUE, index);
        // LB_SETSEL does not notify the parent either; without this command the dialog would not
        // learn of the selection. The format is read straight after it.
        SendMessage(WM_COMMAND, MAKEWPARAM(kColumnsId, LBN_SELCHANGE), 0);
        formatAfterColumn = GetFormat();
        break;
      }
      default:
        EndDialog(IDCANCEL);
        break;
    }
  }
};

// The stored picture gives the photo listing a file to show, so the third document can be checked
// for its name as well as for the new column.
TEST(PrintExportDlg, EveryChoiceGivesANewDocument) {
  MediaDbTestEnv env;
  mediadb::test::StorePicture(env, "mnt/disk", "D:", "photo.jpg");
  ScriptedPrintDlg dialog;
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  ASSERT_EQ(dialog.documents.size(), 3u);
  EXPECT_NE(dialog.documents[0].find("Limited to: Audio"), std::string::npos) << dialog.documents[0];
  EXPECT_NE(dialog.documents[0].find("Ordered: according to album"), std::string::npos)
      << "the first entry of the sorted arrangements";
  EXPECT_NE(dialog.documents[1].find("Limited to: Photos"), std::string::npos) << dialog.documents[1];
  EXPECT_EQ(dialog.formatAfterColumn, 1) << "choosing a column lists the files";
  EXPECT_NE(dialog.documents[2].find("<th>Length</th>"), std::string::npos) << dialog.documents[2];
  EXPECT_NE(dialog.documents[2].find("photo.jpg"), std::string::npos) << dialog.documents[2];
  EXPECT_TRUE(dialog.progressHidden);
  EXPECT_TRUE(dialog.saveEnabled) << "a built document can be saved";
  for (const std::string& path : dialog.paths) fs::remove(path);
}

}  // namespace
