// A listing put in order by dragging, over a real database: the order
// survives a refresh and is what isql-fb reads from the folder's files.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "browser/explorer/CExplorerListBox.h"
#include "files/model/CFileInfo.h"
#include "platform/display/Display.h"
#include "platform/mfc/Mfc.h"
#include "skin/treelist/CRV_RVTLCDropContainer.h"
#include "skin/treelist/CRV_RVTLCView.h"
#include "tests/browser/lists/BaseListboxFixture.h"
#include "tests/browser/lists/ModalBoxCloser.h"
#include "tests/mediadb/support/MediaDbTestEnv.h"

namespace {

using rvdba::test::FakeDatabase;
using Lines = std::vector<std::string>;

using browser_lists_test::ModalBoxCloser;

// Writes five files of one folder to disk and to a real database before the list is made, so that
// the listing has records to work on. Each test works on box_, and ids_ leads from a file name
// back to its database row, so that StoredOrder can ask the database without going through the
// list.
class ExplorerDropDatabaseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : {"a.jpg", "b.jpg", "c.jpg", "d.jpg", "e.jpg"}) {
      const std::string path = env_.File("mnt/disk", "D:", std::string("Trip/") + name);
      mediadb::test::Record record;
      env_.ReadFromDisk(path, record.get());
      ASSERT_TRUE(env_.handler.WriteFileInfo(record.get(), nullptr, FALSE, FALSE, nullptr)) << name;
      // The id is taken after the write, since it is the key by which StoredOrder later finds the
      // row.
      ids_[name] = record->GetDatabaseFileId();
    }
    lumira::display::StartDisplay(lumira::display::DisplayKind::Headless);
    ASSERT_TRUE(owner_.Make());
    box_ = new CExplorerListBox;
    // The fixture's own reference keeps box_ valid past DestroyWindow until TearDown releases it.
    box_->AddRef();
    ASSERT_EQ(box_->CreateWithView(&owner_, 2950, RECT{0, 0, 300, 400}, 0, 0, 0), 0);
    box_->SetViewStyle(0);
  }
  void TearDown() override {
    if (box_->GetSafeHwnd()) box_->DestroyWindow();
    box_->Release();
    owner_.DestroyWindow();
    ReleaseItemResources();
    lumira::display::StopDisplay();
  }
  CRV_RVTLCViewItem* Row(const std::string& text) {
    for (CRV_RVTLCViewItem* i = box_->GetFirstChildItem(nullptr); i; i = box_->GetNextSiblingItem(i))
      if (i->text == text) return i;
    return nullptr;
  }
  Lines Rows() {
    Lines out;
    for (CRV_RVTLCViewItem* i = box_->GetFirstChildItem(nullptr); i; i = box_->GetNextSiblingItem(i))
      out.emplace_back(i->text);
    return out;
  }
  // The files by their stored manual index, read with isql-fb.
  Lines StoredOrder() {
    // Pairs sort by index first and by name on a tie. Were no index stored and all equal, the
    // result would be a, b, c, d, e, which is not the order the test expects.
    std::vector<std::pair<int64_t, std::string>> stored;
    for (const auto& [name, id] : ids_)
      stored.emplace_back(FakeDatabase::Scalar("SELECT C_UserSort FROM T_Files WHERE C_FileID=" + std::to_string(id)),
                          name);
    std::sort(stored.begin(), stored.end());
    Lines out;
    for (const auto& entry : stored) out.push_back(entry.second);
    return out;
  }

  mediadb::test::MediaDbTestEnv env_;
  browser_lists_test::SilentMessageBoxes silent_;
  browser_lists_test::OwnerWindow owner_;
  std::map<std::string, LONG> ids_;
  CExplorerListBox* box_ = nullptr;
};

TEST_F(ExplorerDropDatabaseTest, AnOrderGivenByHandSurvivesARefreshAndIsStored) {
  ASSERT_TRUE(box_->ChangeDirectory(CTessoPath("D:\\Trip\\"), CExplorerListBox::kFolderListing, nullptr, nullptr));
  // Starting from descending names makes the final order e, d, c, a, b neither rising nor falling
  // by name, so a refresh that sorted by name again would show.
  box_->SetSortColumn(CTessoBaseListbox::kSortName, true);
  ASSERT_EQ(Rows(), (Lines{"e.jpg", "d.jpg", "c.jpg", "b.jpg", "a.jpg"}));
  // "a" dragged onto the right half of "c".
  box_->SelectAll(false);
  box_->SelectItem(Row("a.jpg"), true, false);
  CRV_RVTLCDropContainer* drag = box_->CreateDropContainer(nullptr);
  ASSERT_NE(drag, nullptr);
  drag->AddRef();
  RECT rect{};
  ASSERT_TRUE(box_->GetView()->GetItemRect(Row("c.jpg"), &rect));
  // Two pixels in from the right edge lies in the right half of the row, which puts the dragged
  // file after "c" and not before it.
  POINT point{rect.right - 2, (rect.top + rect.bottom) / 2};
  box_->GetControlWindow()->ClientToScreen(&point);
  drag->SetDropPoint(point);
  {
    ModalBoxCloser closer;
    EXPECT_EQ(box_->OnDrop(drag), 0);
  }
  drag->Release();
  const Lines order{"e.jpg", "d.jpg", "c.jpg", "a.jpg", "b.jpg"};
  ASSERT_EQ(Rows(), order);

  // The refresh lists the folder anew, so the order must come from what was stored and not from
  // the rows as the drop left them.
  box_->Refresh();
  EXPECT_EQ(box_->GetSortColumn(), CExplorerListBox::kManualOrderColumn);
  EXPECT_EQ(Rows(), order);
  EXPECT_EQ(StoredOrder(), order);
}

}  // namespace
