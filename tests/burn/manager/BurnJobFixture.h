#pragma once
// What the burn-job tests share: an application object for the folders,
// an album list of real files, a question box that answers and keeps the
// texts, and a burn manager whose kind is chosen by the test and whose own
// burn dialog is driven through its buttons.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/core/CKestruneApp.h"
#include "burn/dialogs/CRomTrackBurnDlg.h"
#include "burn/dialogs/CRomTrackFilesBurnDlg.h"
#include "burn/kinds/TAryOfBurnArrays.h"
#include "burn/manager/CBurnManager.h"
#include "fileinfo/rename/RegisterRenameServices.h"
#include "files/arrays/IBurnFilesIface.h"
#include "files/manager/CQuestionBox.h"
#include "files/model/CFileInfo.h"
#include "platform/files/PathConversion.h"
#include "platform/files/Volumes.h"
#include "platform/user/Controls.h"
#include "platform/user/User.h"
#include "tests/burn/support/BurnRecordList.h"
#include "tests/support/TempDir.h"
#include "tests/ui/dialogs/ScriptedDialog.h"

namespace burn_test {

using Album = BurnRecordList;

// Answers every question with `answer` and keeps the texts.
class Questions : public IQuestionBox {
 public:
  explicit Questions(int answer = IDOK) : m_answer(answer) { SetQuestionBox(this); }
  ~Questions() override { SetQuestionBox(nullptr); }
  int Ask(const char* text, UINT) override {
    asked.emplace_back(text);
    return m_answer;
  }
  void Inform(const char* text) override { asked.emplace_back(text); }
  std::string All() const {
    std::string all;
    for (const std::string& text : asked) all += text + "\n";
    return all;
  }
  std::vector<std::string> asked;

 private:
  int m_answer;
};

// The kind is the test's; the own dialog burns with its defaults
// ("Burn disc", then "Close" when it stays open).
class Manager : public CBurnManager {
 public:
  int ChooseBurnKind(TAryOfBurnArrays&, int& chosen) override {
    chosen = kind;
    return 1;
  }
  int kind = 2;
  int dialogs = 0;
  std::function<void(int)> onWriterFinished;

 protected:
  int RunFilesBurnDialog(TAryOfBurnArrays& sets, BurnKind burnKind, const CString& title,
                         const CBurnManagerParams& params) override {
    ++dialogs;
    ui_test::ScriptedBox<CRomTrackFilesBurnDlg> dialog(sets, burnKind == 2, nullptr, GetBurnSupport());
    dialog.SetDiscName(title);
    dialog.SetBackupState(!params.MarkAsBackup, params.MarkAsBackup);
    dialog.onShown = BurnThenClose;
    return static_cast<int>(dialog.DoModal());
  }
  int RunPicturesBurnDialog(TAryOfBurnArrays& sets, const CString& title) override {
    ++dialogs;
    ui_test::ScriptedBox<CRomTrackBurnDlg> dialog(sets, FALSE, nullptr, GetBurnSupport());
    dialog.SetDiscName(title);
    dialog.onShown = BurnThenClose;
    return static_cast<int>(dialog.DoModal());
  }
  static void BurnThenClose(CRomTrackFilesBurnDlg& self) {
    ::SendMessage(self.GetDlgItem(IDOK)->m_hWnd, BM_CLICK, 0, 0);
    // A burn that wrote no disc keeps the dialog open.
    if (self.GetLastResult() != 0) ::SendMessage(self.GetDlgItem(IDCANCEL)->m_hWnd, BM_CLICK, 0, 0);
  }
  void OnWriterFinished(int exitCode) override {
    if (onWriterFinished) onWriterFinished(exitCode);
  }
};

class BurnJob : public ::testing::Test {
 protected:
  void SetUp() override {
    CRomTrackBurnDlg::ResetKeptChoices();
    // Album-order copies are renamed by the program's rename service.
    RegisterRenameServices();
    std::filesystem::create_directories(dir_.path() / "burn");
    manager_.SetBurnFolder(platform::ToDrivePath((dir_.path() / "burn").string()).c_str());
  }
  std::string Source(const std::string& name) {
    std::filesystem::create_directories(dir_.path() / "src");
    return dir_.write("src/" + name, "content of " + name);
  }
  bool BurnFolderEmpty() const { return std::filesystem::is_empty(dir_.path() / "burn"); }

  lumira::test::TempDir dir_;
  CKestruneApp app_;
  Manager manager_;
};

}  // namespace burn_test
