// The main window's "Rename" command (35022) reaches the folder list's own
// rename while that list is the active one: the selected folder is renamed
// on disk. The navigator page, which holds the folder list in the program,
// is stood in for by the window handing out a folder list the test made.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "browser/folders/CFolderListBox.h"
#include "browser/items/CYVFolderViewItem.h"
#include "browser/lists/CTessoBaseListbox.h"
#include "mainwnd/window/CBrowserListFactory.h"
#include "platform/mfc/Mfc.h"
#include "tests/mainwnd/window/MainWindowFixture.h"
#include "ui/names/CFilenameDlg.h"

namespace mainwnd_test {
namespace {

namespace fs = std::filesystem;

// Renames in the next name dialog from inside its own loop, after noting
// the name it offered.
class NameTyper : public CWnd {
 public:
  explicit NameTyper(const char* name) : name_(name) {
    CreateEx(0, nullptr, "typer", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr);
    PostMessage(WM_APP);
  }
  ~NameTyper() override { DestroyWindow(); }
  std::string offered;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message != WM_APP) return CWnd::WindowProc(message, wParam, lParam);
    HWND dialog = ::GetActiveWindow();
    if (!dialog) return 0;
    char shown[MAX_PATH] = {};
    ::GetDlgItemText(dialog, CFilenameDlg::kNameId, shown, sizeof shown);
    offered = shown;
    ::SetDlgItemText(dialog, CFilenameDlg::kNameId, name_.c_str());
    ::SendMessage(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    return 0;
  }

 private:
  std::string name_;
};

class WindowWithFolderList : public CTessoGUI_Vistorb {
 public:
  CRV_RVTLCBaseListbox* GetListbox(int listId) override {
    if (listId == static_cast<int>(CFolderListBox::kControlId) && folders) return folders;
    return CTessoGUI_Vistorb::GetListbox(listId);
  }
  CRV_RVTLCBaseListbox* folders = nullptr;
};

class FolderListRename : public MainWindow {
 protected:
  void SetUp() override {
    MainWindow::SetUp();
    RegisterBrowserLists();
  }
  void TearDown() override {
    // The window hands the list out no longer once it is gone.
    if (auto* window = dynamic_cast<WindowWithFolderList*>(window_.get())) window->folders = nullptr;
    if (folders_) {
      folders_->DestroyWindow();
      dynamic_cast<CTessoBaseListbox*>(folders_.release())->Release();
    }
    MainWindow::TearDown();
    UnregisterBrowserLists();
  }
  std::unique_ptr<CRV_RVTLCBaseListbox> folders_;
};

TEST_F(FolderListRename, TheRenameCommandReachesTheActiveFolderList) {
  fs::create_directories(dir_.path() / "Trip");
  dir_.write("Trip/a.jpg", "x");
  Open<WindowWithFolderList>();
  CBrowserListFactory factory;
  folders_ = factory.CreateList(static_cast<int>(CFolderListBox::kControlId), 0, window_.get());
  auto* folders = dynamic_cast<CFolderListBox*>(folders_.get());
  ASSERT_NE(folders, nullptr);
  static_cast<WindowWithFolderList*>(window_.get())->folders = folders;
  ASSERT_TRUE(controller_->SetActiveListId(static_cast<int>(CFolderListBox::kControlId)));

  const std::string trip = platform::ToDrivePath(dir_.file("Trip")) + "\\";
  auto* row = new CYVFolderViewItem(trip.c_str(), 0);
  row->AddRef();
  ASSERT_EQ(folders->AddOrUpdateFolderItem(row), row);
  row->Release();
  folders->SelectAll(false);
  folders->SelectItem(row, true, false);

  NameTyper typer("Summer");
  window_->SendMessage(WM_COMMAND, 35022, 0);
  EXPECT_EQ(typer.offered, "Trip");
  EXPECT_FALSE(fs::exists(dir_.path() / "Trip"));
  EXPECT_TRUE(fs::exists(dir_.path() / "Summer/a.jpg"));
}

}  // namespace
}  // namespace mainwnd_test
