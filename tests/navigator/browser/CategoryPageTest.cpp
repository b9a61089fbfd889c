// The category topic on a real media database: a checked category shows
// exactly its files in the explorer; a check message of another list does
// nothing.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "browser/categories/CCategoryListbox.h"
#include "browser/explorer/CExplorerListBox.h"
#include "browser/explorer/ExplorerStartFolder.h"
#include "mediadb/handler/DbRef.h"
#include "navigator/pages/CCategoryDlg.h"
#include "navigator/pages/CCategoryNavigatorMenuItem.h"
#include "rvdba/category/CCategory.h"
#include "rvdba/category/IRVDBCategory.h"
#include "rvdba/frame/RVDBResult.h"
#include "tests/mediadb/support/MediaDbTestEnv.h"
#include "tests/navigator/browser/SourceNavigatorFixture.h"

namespace navigator_test {
namespace {

namespace fs = std::filesystem;

class CategoryPage : public SourceNavigator {
 protected:
  // Creates a folder with one generated picture and makes it the explorer's start folder. This has
  // to happen before a test opens the window, and the folder's a.jpg is in neither category.
  void SetUp() override {
    SourceNavigator::SetUp();
    fs::create_directories(dir_.path() / "photos");
    lumira::test::RunProgram({"convert", "-size", "32x24", "plasma:fractal", dir_.file("photos/a.jpg")});
    CExplorerStartFolder::Set((platform::ToDrivePath(dir_.file("photos")) + "\\").c_str());
  }
  void TearDown() override {
    SourceNavigator::TearDown();
    // The start folder is a static setting, so it is put back for the tests that follow.
    CExplorerStartFolder::Reset();
  }
  // Creates the file on the test's D: drive, reads its details into a record and writes that
  // record to the catalogue, so that the file can be given a category.
  void AddPicture(const std::string& name) {
    mediadb::test::Record record;
    env_.ReadFromDisk(env_.File("mnt/disk", "D:", "Pictures/" + name), record.get());
    ASSERT_TRUE(env_.handler.WriteFileInfo(record.get(), nullptr, FALSE, FALSE, nullptr));
  }
  // Returns a set because the order of the rows does not matter here. It is empty if the
  // explorer's list is missing.
  std::set<std::string> ExplorerNames() {
    std::set<std::string> names;
    auto* explorer = dynamic_cast<CExplorerListBox*>(window_->GetListbox(2950));
    if (!explorer) return names;
    for (CRV_RVTLCViewItem* i = explorer->GetFirstChildItem(nullptr); i; i = explorer->GetNextSiblingItem(i))
      names.insert(i->text);
    return names;
  }

  mediadb::test::MediaDbTestEnv env_;
};

// Slow, about 10 s on two processors under the sanitizers: the whole main window over a real
// catalogue.
TEST_F(CategoryPage, ACheckedCategoryShowsExactlyItsFilesInTheExplorer) {
  AddPicture("holiday.jpg");
  AddPicture("other.jpg");
  DbRef<rvdba::IRVDBCategory> holiday, family;
  ASSERT_EQ(rvdba::CCategory::CreateCategory("Holiday", nullptr, nullptr, holiday.Put(), 0), rvdba::RVDB_OK);
  ASSERT_EQ(rvdba::CCategory::CreateCategory("Family", nullptr, nullptr, family.Put(), 0), rvdba::RVDB_OK);
  ASSERT_EQ(holiday->AssignFile(env_.File("mnt/disk", "D:", "Pictures/holiday.jpg").c_str(), nullptr), rvdba::RVDB_OK);
  // The second file goes into a category that is never chosen. If the explorer showed all
  // categorised files, other.jpg would appear and the last check would fail.
  ASSERT_EQ(family->AssignFile(env_.File("mnt/disk", "D:", "Pictures/other.jpg").c_str(), nullptr), rvdba::RVDB_OK);
  OpenShown();
  ClickTitle(20);
  ASSERT_TRUE(PumpUntil([&] { return OpenTopics() == std::vector<int>{20}; }));
  auto* item = dynamic_cast<CCategoryNavigatorMenuItem*>(Menu()->FindItem(20));
  ASSERT_NE(item, nullptr);
  CCategoryListbox* categories = item->GetCategoryList();
  ASSERT_NE(categories, nullptr);
  EXPECT_EQ(window_->GetListbox(2956), categories);
  // The list fills with some delay, so the test waits for the category's row before selecting it.
  ASSERT_TRUE(PumpUntil([&] { return categories->FindCategoryItem(holiday->GetID(), false) != nullptr; }))
      << "the categories fill once they are shown";
  categories->SelectAll(false);
  categories->SelectItem(categories->FindCategoryItem(holiday->GetID(), false), true, false);
  const std::set<std::string> folder{"a.jpg"};
  // Selecting the category must not change the explorer yet; it still shows the start folder until
  // the check message arrives.
  ASSERT_TRUE(PumpUntil([&] { return ExplorerNames() == folder; }));

  CWnd* page = dynamic_cast<CCategoryDlg*>(item->GetPage());
  ASSERT_NE(page, nullptr);
  // The first parameter names the list that reports the change. 2955 is not the category list, so
  // the page must ignore it although a category is selected.
  page->SendMessage(CCategoryDlg::kCheckChangedMessage, 2955, 0);
  EXPECT_EQ(ExplorerNames(), folder) << "another list's check does nothing";
  // The same message with the category list's own id. It is handled before SendMessage returns, so
  // the explorer can be compared at once.
  page->SendMessage(CCategoryDlg::kCheckChangedMessage, 2956, 0);
  EXPECT_EQ(ExplorerNames(), (std::set<std::string>{"holiday.jpg"}));
}

}  // namespace
}  // namespace navigator_test
