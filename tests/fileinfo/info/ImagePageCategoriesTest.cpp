// The categories of a picture on the image page, over a real media
// database: the loaded file's categories are ticked, the user's ticks
// become the record's list on OK and reach the database when the record is
// written; a picture without categories shows none ticked.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>

#include "browser/categories/CCategoryListbox.h"
#include "browser/categories/CYVCategoryItem.h"
#include "app/shell/ShellIconCache.h"
#include "fileinfo/info/CFileInfoDlgEx.h"
#include "files/model/CFileInfoEx.h"
#include "mediadb/categories/CCategoryList.h"
#include "mediadb/handler/DbRef.h"
#include "platform/display/Display.h"
#include "platform/user/User.h"
#include "rvdba/category/CCategory.h"
#include "rvdba/category/IRVDBCategory.h"
#include "rvdba/frame/RVDBResult.h"
#include "rvdba/server/RVDBConnection.h"
#include "tests/mediadb/support/MediaDbTestEnv.h"
#include "tests/support/WaitUntil.h"
#include "tests/ui/dialogs/ScriptedDialog.h"

namespace {

// Delivers the database's events and the dialog's messages while waiting.
bool PumpUntil(const std::function<bool()>& done) {
  return lumira::test::WaitUntil([&] {
    rvdba::RVDBDispatchEvents();
    MSG message;
    while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&message);
    return done();
  }, std::chrono::seconds(20));
}

bool Ticked(CCategoryListbox* box, rvdba::IRVDBCategory* category) {
  auto* ticked = new CCategoryList;
  ticked->AddRef();
  box->GetSelectedCategories(ticked);
  const bool found = ticked->Contains(category->GetID());
  ticked->Release();
  return found;
}

class ImagePageCategoriesTest : public ::testing::Test {
 protected:
  void SetUp() override { lumira::display::StartDisplay(lumira::display::DisplayKind::Headless); }
  void TearDown() override {
    ClearShellIconCaches();  // the dialog's icons
    lumira::display::StopDisplay();
  }
  std::string AddPicture(const std::string& name) {
    const std::string path = env_.File("mnt/disk", "D:", "Pictures/" + name);
    mediadb::test::Record record;
    env_.ReadFromDisk(path, record.get());
    EXPECT_TRUE(env_.handler.WriteFileInfo(record.get(), nullptr, FALSE, FALSE, nullptr));
    return path;
  }
  mediadb::test::MediaDbTestEnv env_;
};

TEST_F(ImagePageCategoriesTest, TicksAreTheRecordsCategories) {
  const std::string holidayPath = AddPicture("holiday.jpg"), plainPath = AddPicture("plain.jpg");
  DbRef<rvdba::IRVDBCategory> holiday, family;
  ASSERT_EQ(rvdba::CCategory::CreateCategory("Holiday", nullptr, nullptr, holiday.Put(), 0), rvdba::RVDB_OK);
  ASSERT_EQ(rvdba::CCategory::CreateCategory("Family", nullptr, nullptr, family.Put(), 0), rvdba::RVDB_OK);
  ASSERT_EQ(holiday->AssignFile(holidayPath.c_str(), nullptr), rvdba::RVDB_OK);

  const struct {
    const char* what;
    std::string path;
    bool holidayBefore;
    bool tickFamily;
    bool holidayAfter, familyAfter;
  } cases[] = {
      {"a picture with a category shows it ticked; a new tick is added", holidayPath, true, true, true, true},
      {"a picture without categories shows none; OK untouched keeps none", plainPath, false, false, false, false},
  };
  for (const auto& c : cases) {
    CFileInfoEx record;
    ASSERT_TRUE(env_.handler.LookUpFileInfoFromDB(c.path.c_str(), &record)) << c.what;
    ui_test::ScriptedBox<CFileInfoDlgEx> dialog(nullptr);
    bool filled = false, holidayShown = !c.holidayBefore, familyShown = true, visible = false;
    dialog.onShown = [&](CFileInfoDlgEx& self) {
      CCategoryListbox* box = self.ImagePage().GetCategoryListbox();
      filled = PumpUntil([&] {
        return box->FindCategoryItem(holiday->GetID(), false) && box->FindCategoryItem(family->GetID(), false);
      });
      if (filled) {
        self.ImagePage().ShowLoadedCategories();
        holidayShown = Ticked(box, holiday.get());
        familyShown = Ticked(box, family.get());
        visible = box->GetControlWindow() && box->GetControlWindow()->IsWindowVisible();
        if (c.tickFamily) box->SelectItem(box->FindCategoryItem(family->GetID(), false), true, true);
      }
      ::SendMessage(::GetDlgItem(self.m_hWnd, IDOK), BM_CLICK, 0, 0);
    };
    EXPECT_EQ(dialog.ShowFile(&record, nullptr, nullptr), IDOK) << c.what;
    ASSERT_TRUE(filled) << c.what << ": the list fills from the database";
    EXPECT_TRUE(visible) << c.what << ": the list shows on the picture's contents tab";
    EXPECT_EQ(holidayShown, c.holidayBefore) << c.what;
    EXPECT_FALSE(familyShown) << c.what;

    ASSERT_TRUE(env_.handler.WriteFileInfo(&record, nullptr, FALSE, FALSE, nullptr)) << c.what;
    CFileInfoEx stored;
    ASSERT_TRUE(env_.handler.LookUpFileInfoFromDB(c.path.c_str(), &stored)) << c.what;
    const auto* list = dynamic_cast<CCategoryList*>(stored.GetCategoryList());
    EXPECT_EQ(list && list->Contains(holiday->GetID()), c.holidayAfter) << c.what;
    EXPECT_EQ(list && list->Contains(family->GetID()), c.familyAfter) << c.what;
  }
}

}  // namespace
