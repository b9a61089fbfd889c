// The category dialogs on the real media database.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mediadb/categories/CCategoryStore.h"
#include "platform/user/User.h"
#include "tests/mediadb/support/MediaDbTestEnv.h"
#include "tests/ui/dialogs/ScriptedDialog.h"
#include "tests/ui/info/InfoBoxTestSupport.h"
#include "ui/categories/CNewCategoryDialog.h"
#include "ui/categories/CRenameCategoryDlg.h"
#include "ui/info/InformationTemplate.h"

namespace {

using mediadb::test::MediaDbTestEnv;

// Gives each category as "parent/name", sorted by that text. The left join keeps categories
// without a parent, and COALESCE turns the missing name into an empty text, so Travel reads
// "/Travel" and Italy below it "Travel/Italy".
std::vector<std::string> StoredTree() {
  return rvdba::test::FakeDatabase::Isql(
      "SELECT COALESCE(p.C_Category, '') || '/' || c.C_Category FROM T_Category c "
      "LEFT JOIN T_Category p ON p.C_CategoryID = c.C_ParentID ORDER BY 1;");
}

// Lends the dialogs an application, a category store and a main window for the length of one test.
class CategoryStoreTest : public ::testing::Test {
 protected:
  CategoryStoreTest() {
    SetDialogApplication(&application);
    SetCategoryStore(&store);
    app.m_pMainWnd = &main;
  }
  // The destructor body runs before the members are destroyed, so nothing points to them any more
  // when they go.
  ~CategoryStoreTest() override {
    app.m_pMainWnd = nullptr;
    SetCategoryStore(nullptr);
    SetDialogApplication(nullptr);
  }
  // Runs the new-category dialog with `name`; whether it stayed open.
  bool CreateWithDialog(const DialogCategoryPtr& parent, const char* name, bool sub, DialogCategoryPtr& created) {
    ui_test::ScriptedBox<CNewCategoryDialog> dialog(parent, nullptr, nullptr, nullptr);
    bool stillOpen = false;
    // Runs while DoModal below is still waiting, so capturing the locals by reference is fine.
    dialog.onShown = [&](CNewCategoryDialog& self) {
      ::SetDlgItemText(self.m_hWnd, CDlgWithIconCombo::kNameId, name);
      // BM_SETCHECK changes just the button it is sent to, so the main radio button has to be
      // cleared by hand as well.
      if (sub) {
        ::SendDlgItemMessage(self.m_hWnd, CDlgWithIconCombo::kMainRadioId, BM_SETCHECK, BST_UNCHECKED, 0);
        ::SendDlgItemMessage(self.m_hWnd, CDlgWithIconCombo::kSubRadioId, BM_SETCHECK, BST_CHECKED, 0);
      }
      // A name that exists is reported in a box (its text is checked with
      // the dialog's own tests); whatever answers it, the dialog stays.
      main.Later([&] {
        // Queued before the click on OK, because an open box would keep that click from returning.
        // With an accepted name there is no box to find, and the task does nothing.
        if (HWND box = ui_test::FindBox("Lumira")) ui_test::Click(box, IDOK);
      });
      ui_test::Click(self.m_hWnd, IDOK);
      stillOpen = ::IsWindowVisible(self.m_hWnd);
      // A dialog that refused the name would keep DoModal from returning, so it is cancelled here
      // after its state has been noted.
      if (stillOpen) self.EndDialog(IDCANCEL);
    };
    dialog.DoModal();
    created = dialog.GetCreatedCategory();
    return stillOpen;
  }

  CWinApp app;
  ui_test::TestApplication application;
  ui_test::TestMainWindow main;
  CCategoryStore store{""};
};

TEST_F(CategoryStoreTest, NewCategoriesAreStoredAndAnExistingNameCreatesNothing) {
  MediaDbTestEnv env;
  DialogCategoryPtr travel, italy, again;
  EXPECT_FALSE(CreateWithDialog(nullptr, "Travel", false, travel));
  ASSERT_NE(travel, nullptr);
  EXPECT_FALSE(CreateWithDialog(travel, "Italy", true, italy));
  ASSERT_NE(italy, nullptr);
  EXPECT_EQ(StoredTree(), (std::vector<std::string>{"/Travel", "Travel/Italy"}));

  // Repeats the name on the same level. Both the null result and the unchanged tree are checked,
  // as either could go wrong alone.
  EXPECT_TRUE(CreateWithDialog(nullptr, "Travel", false, again)) << "the dialog stays open";
  EXPECT_EQ(again, nullptr);
  EXPECT_EQ(StoredTree(), (std::vector<std::string>{"/Travel", "Travel/Italy"}));
}

TEST_F(CategoryStoreTest, RenamingGoesToTheDatabase) {
  MediaDbTestEnv env;
  DialogCategoryPtr pets;
  // Created directly in the store, so the rename dialog is the only dialog involved.
  ASSERT_EQ(store.CreateCategory("Pets", nullptr, nullptr, 0, pets), kCategoryCreated);
  ui_test::ScriptedBox<CRenameCategoryDlg> dialog(CRenameCategoryDlg::kCategoryTemplateId, pets, nullptr, nullptr);
  dialog.onShown = [](CRenameCategoryDlg& self) {
    ::SetDlgItemText(self.m_hWnd, CDlgWithIconCombo::kNameId, "Animals");
    ui_test::Click(self.m_hWnd, IDOK);
  };
  ASSERT_EQ(dialog.DoModal(), IDOK);
  // A single row is left, so the existing category was changed and no second one was added beside
  // "/Pets".
  EXPECT_EQ(StoredTree(), std::vector<std::string>{"/Animals"});
}

}  // namespace
