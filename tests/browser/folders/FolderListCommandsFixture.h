#pragma once
// The folder list on the headless display over a real database whose
// folders lie on the fake disk D:, with a user who answers the program's
// dialogs and boxes from inside their modal loops.

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "browser/explorer/CExplorerListBox.h"
#include "browser/folders/CFolderListBox.h"
#include "browser/items/CYVFolderViewItem.h"
#include "files/model/CFileInfo.h"
#include "platform/display/Display.h"
#include "platform/files/PathConversion.h"
#include "platform/mfc/Mfc.h"
#include "platform/user/InputInjection.h"
#include "platform/user/User.h"
#include "skin/treelist/CRV_RVTLCView.h"
#include "tests/browser/lists/BaseListboxFixture.h"
#include "tests/mediadb/support/MediaDbTestEnv.h"
#include "tests/support/ModalAnswers.h"
#include "ui/dialogs/IDialogApplication.h"
#include "ui/info/InformationTemplate.h"

namespace folder_commands_test {

namespace fs = std::filesystem;

using lumira::test::ModalAnswers;

// Holds a key down for its lifetime, as the user does during a drop.
class HeldKey {
 public:
  explicit HeldKey(int key) : key_(key) {
    if (key_) Inject(true);
  }
  ~HeldKey() {
    if (key_) Inject(false);
  }

 private:
  void Inject(bool down) {
    lumira::user::InjectKey(key_, down);
    MSG msg;
    while (::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessage(&msg);
  }
  int key_;
};

// The running program as the dialogs see it: its boxes are the program's
// own, with the text in IDC_INFORMATION.
class RunningApplication : public IDialogApplication {
 public:
  RunningApplication() { SetDialogApplication(this); }
  ~RunningApplication() override { SetDialogApplication(nullptr); }
  CString GetSkinFolderPath() override { return CString(); }
  CString GetProductName() override { return "Lumira"; }
  void ShowHelp(const ICRMHelp*, UINT) override {}
  void CloseSplash() override {}
  bool IsRunning() override { return true; }
};

class FolderListCommandsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The file batch's own questions (deleting, replacing) are agreed to.
    env_.user.answers = {IDYES};
    lumira::display::StartDisplay(lumira::display::DisplayKind::Headless);
    ASSERT_TRUE(owner_.Make());
    box_ = new CFolderListBox;
    box_->AddRef();
    ASSERT_EQ(box_->CreateWithView(&owner_, CFolderListBox::kControlId, RECT{0, 0, 300, 400}, 0, 0, 0), 0);
    box_->SetNotifyWindow(&owner_);
  }
  void TearDown() override {
    for (CExplorerListBox* explorer : explorers_) {
      if (explorer->GetSafeHwnd()) explorer->DestroyWindow();
      explorer->Release();
    }
    if (box_->GetSafeHwnd()) box_->DestroyWindow();
    box_->Release();
    owner_.DestroyWindow();
    ReleaseItemResources();
    lumira::display::StopDisplay();
  }

  // Pictures in a folder of D:, known to the database.
  void AddPictures(const std::string& folder, const std::vector<std::string>& names) {
    for (const std::string& name : names) {
      mediadb::test::Record record;
      env_.ReadFromDisk(env_.File("mnt/disk", "D:", folder + "/" + name), record.get());
      ASSERT_TRUE(env_.handler.WriteFileInfo(record.get(), nullptr, FALSE, FALSE, nullptr)) << name;
    }
  }
  // A file on D: that the database does not know.
  std::string Put(const std::string& relative) { return env_.File("mnt/disk", "D:", relative); }
  fs::path Disk(const std::string& relative) const { return env_.drives.Folder("mnt/disk/" + relative); }

  CYVFolderViewItem* Find(const std::string& name) {
    for (CRV_RVTLCViewItem* i = box_->GetFirstChildItem(nullptr); i; i = box_->GetNextSiblingItem(i))
      if (auto* folder = dynamic_cast<CYVFolderViewItem*>(i); folder && folder->text == name) return folder;
    return nullptr;
  }
  void SelectOnly(CRV_RVTLCViewItem* row) {
    box_->SelectAll(false);
    if (row) box_->SelectItem(row, true, false);
  }
  std::vector<std::string> Selected() {
    std::vector<std::string> out;
    for (CRV_RVTLCViewItem* i = box_->GetFirstSelectedItem(); i; i = box_->GetNextSelectedItem(i))
      out.emplace_back(i->text);
    return out;
  }
  // The middle of a row in screen coordinates.
  static POINT PointOn(CRV_RVTLCBaseListbox* list, CRV_RVTLCViewItem* row) {
    RECT rect{};
    EXPECT_TRUE(list->GetView()->GetItemRect(row, &rect));
    POINT point{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    list->GetControlWindow()->ClientToScreen(&point);
    return point;
  }
  // An explorer list of `id` showing a folder of D:.
  CExplorerListBox* Explorer(UINT id, const std::string& folder) {
    auto* explorer = new CExplorerListBox;
    explorer->AddRef();
    explorers_.push_back(explorer);
    EXPECT_EQ(explorer->CreateWithView(&owner_, id, RECT{0, 0, 300, 200}, 0, 0, 0), 0);
    explorer->SetViewStyle(0);
    EXPECT_TRUE(explorer->ChangeDirectory(CTessoPath(("D:\\" + folder + "\\").c_str()),
                                          CExplorerListBox::kFolderListing, nullptr, nullptr));
    return explorer;
  }
  static CRV_RVTLCViewItem* Row(CRV_RVTLCBaseListbox* list, const std::string& text) {
    for (CRV_RVTLCViewItem* i = list->GetFirstChildItem(nullptr); i; i = list->GetNextSiblingItem(i))
      if (i->text == text) return i;
    return nullptr;
  }
  // Whether a folder or file of that name lies in a trash: the user's, or
  // the one at the top of the disk.
  bool InTrash(const std::string& name) const {
    const char* data = std::getenv("XDG_DATA_HOME");
    if (data && fs::exists(fs::path(data) / "Trash/files" / name)) return true;
    for (const auto& entry : fs::directory_iterator(Disk("")))
      if (entry.path().filename().string().rfind(".Trash", 0) == 0 && fs::exists(entry.path() / "files" / name))
        return true;
    return false;
  }

  mediadb::test::MediaDbTestEnv env_;
  browser_lists_test::SilentMessageBoxes silent_;
  RunningApplication application_;
  browser_lists_test::OwnerWindow owner_;
  CFolderListBox* box_ = nullptr;
  std::vector<CExplorerListBox*> explorers_;
};

}  // namespace folder_commands_test
