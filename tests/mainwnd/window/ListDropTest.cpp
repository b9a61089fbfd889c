// Rows dragged out of one of the main window's lists, as the lists hand
// them to the window (message 0x4DE) or the window gets them let go over it
// (0x4DF): the list under the point takes them by its kind, a category
// dragged onto a thumbnail is assigned to that file in the catalogue, and
// rows let go outside the window answer 662. Real list boxes on the
// headless display, real files and the real database.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "browser/categories/CCategoryListbox.h"
#include "browser/categories/CYVCategoryItem.h"
#include "browser/items/CYVFileItem.h"
#include "browser/lists/CFilesListbox.h"
#include "mediadb/handler/DbRef.h"
#include "rvdba/category/CCategory.h"
#include "rvdba/category/IRVDBCategory.h"
#include "rvdba/frame/RVDBResult.h"
#include "skin/treelist/CRV_RVTLCDropContainer.h"
#include "skin/treelist/CRV_RVTLCView.h"
#include "skin/treelist/TreeListRecords.h"
#include "tests/mainwnd/window/ListsWindowFixture.h"

namespace mainwnd_test {
namespace {

constexpr UINT kListDropExternal = 0x4DE, kListDrop = 0x4DF;

class ListDrop : public ListsWindow {
 protected:
  static POINT PointOf(CRV_RVTLCBaseListbox& list, CRV_RVTLCViewItem* row) {
    RECT r{};
    EXPECT_TRUE(list.GetView()->GetItemRect(row, &r));
    POINT p{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    list.GetControlWindow()->ClientToScreen(&p);
    return p;
  }
  // A drag of the source's selection let go at `screen`, through `message`.
  LRESULT Drop(CRV_RVTLCBaseListbox& source, POINT screen, UINT message) {
    tagsTLCNSelection record;
    record.x = screen.x;
    record.y = screen.y;
    auto* container = new CRV_RVTLCDropContainer(&source, &record);
    container->AddRef();
    const LRESULT result = window_->SendMessage(message, 0, reinterpret_cast<LPARAM>(container));
    container->Release();
    return result;
  }
};

TEST_F(ListDrop, TheHitTestFindsTheListUnderThePointInsideTheWindow) {
  RecordingList* left = Add<RecordingList>(2956, RECT{10, 10, 210, 410});
  RecordingList* right = Add<RecordingList>(2950, RECT{250, 10, 650, 410});
  RecordingList* hidden = Add<RecordingList>(2959, RECT{250, 420, 650, 480});
  hidden->GetControlWindow()->ShowWindow(SW_HIDE);
  POINT hiddenPoint{450, 450};
  window_->ClientToScreen(&hiddenPoint);
  POINT between{230, 200};
  window_->ClientToScreen(&between);
  const struct {
    POINT point;
    CWnd* window;
    int id;
  } cases[] = {
      {Centre(*left), window_.get(), 2956},
      {Centre(*right), window_.get(), 2950},
      {between, window_.get(), 0},
      {hiddenPoint, window_.get(), 0},
      {Centre(*right), nullptr, 2950},
  };
  for (const auto& c : cases)
    EXPECT_EQ(window_->HitTestLists(c.point.x, c.point.y, c.window), c.id) << c.point.x << "," << c.point.y;
}

// From the explorer: the lists that take nothing, and ids past the lists
// that take drops, are passed over; the others get the rows.
TEST_F(ListDrop, EachTargetTakesOrRefusesTheExplorersRows) {
  RecordingList* source = Add<RecordingList>(2950, RECT{10, 10, 110, 110});
  const struct {
    int target;
    int drops;
  } cases[] = {{2952, 0}, {2953, 0}, {2955, 0}, {2960, 0}, {2957, 1}, {2959, 1}, {2963, 1}, {2964, 0}, {2967, 0}};
  for (const auto& c : cases) {
    RecordingList* target = Add<RecordingList>(c.target, RECT{200, 10, 500, 300});
    EXPECT_EQ(Drop(*source, Centre(*target), kListDrop), 0) << c.target;
    EXPECT_EQ(Drop(*source, Centre(*target), kListDropExternal), 0) << c.target;
    EXPECT_EQ(target->drops, 2 * c.drops) << c.target;
    target->GetControlWindow()->ShowWindow(SW_HIDE);
    Window().lists.erase(c.target);
  }
  EXPECT_EQ(source->drops, 0);
}

TEST_F(ListDrop, RowsLetGoOutsideTheWindowAnswer662) {
  RecordingList* source = Add<RecordingList>(2950, RECT{10, 10, 110, 110});
  RecordingList* target = Add<RecordingList>(2957, RECT{200, 10, 500, 300});
  RECT own{};
  window_->GetWindowRect(&own);
  EXPECT_EQ(Drop(*source, POINT{own.right + 40, own.bottom + 40}, kListDropExternal), 662);
  RECT inside{};
  window_->GetWindowRect(&inside);
  EXPECT_EQ(Drop(*source, POINT{inside.left + 5, inside.bottom - 5}, kListDropExternal), 662)
      << "inside the window but over no list";
  EXPECT_EQ(target->drops, 0);
  EXPECT_EQ(source->drops, 0);
}

// A category dragged from the category list onto a thumbnail is assigned
// to the file under the point, in the catalogue.
TEST_F(ListDrop, ACategoryLetGoOverAThumbnailJoinsThatFile) {
  Record first, second;
  for (auto [name, record] : {std::pair<const char*, Record*>{"p1.jpg", &first}, {"p2.jpg", &second}}) {
    const std::string path = env_.File("mnt/disk", "D:", name);
    env_.ReadFromDisk(path, record->get());
    ASSERT_TRUE(env_.handler.WriteFileInfo(record->get(), nullptr, FALSE, FALSE, nullptr)) << name;
  }
  DbRef<rvdba::IRVDBCategory> holiday;
  ASSERT_FALSE(DbFailed(rvdba::CCategory::CreateCategory("Holiday", nullptr, nullptr, holiday.Put(), 0)));
  auto* categories = Add<CCategoryListbox>(2956, RECT{10, 10, 210, 410});
  categories->Refill();
  auto* files = Add<CFilesListbox>(2950, RECT{250, 10, 650, 410});
  CYVFileItem* rows[2] = {new CYVFileItem(first.get()), new CYVFileItem(second.get())};
  for (CYVFileItem* row : rows) {
    row->AddRef();  // the list's
    files->AddItem(row);
  }
  files->SelectAll(false);
  files->SelectItem(rows[0], true, false);
  CRV_RVTLCViewItem* entry = categories->FindCategoryItem(holiday->GetID(), false);
  ASSERT_NE(entry, nullptr);
  categories->SelectAll(false);
  categories->SelectItem(entry, true, false);

  EXPECT_EQ(Drop(*categories, PointOf(*files, rows[1]), kListDropExternal), 0);
  EXPECT_EQ(files->GetFirstSelectedItem(), rows[1]) << "the row under the point is selected alone";
  EXPECT_EQ(MediaDbTestEnv::IsqlValue("SELECT COUNT(*) FROM T_CatAssign a JOIN T_Files f ON f.C_FileID = "
                                      "a.C_RefFileID JOIN T_Filename n ON n.C_FilenameID = f.C_RefFilenameID "
                                      "WHERE n.C_Filename = 'p2.jpg';"),
            "1");
  EXPECT_EQ(MediaDbTestEnv::Count("T_CatAssign"), 1);
  EXPECT_NE(categories->FindCategoryItem(holiday->GetID(), false), nullptr) << "the entry stays where it was";
}

// A list tells its notify window of key events with the same numbers, the
// key's data in lParam (Delete's release on the album's rows): that is no
// drop, and the window neither reads it as one nor hands it to a list.
TEST_F(ListDrop, AListsKeyNoticeIsNoDrop) {
  RecordingList* source = Add<RecordingList>(2950, RECT{10, 10, 110, 110});
  RecordingList* target = Add<RecordingList>(2957, RECT{200, 10, 500, 300});
  const LPARAM deleteKeyUp = static_cast<LPARAM>((0x0153u << 16) | 1u);
  for (UINT message : {kListDropExternal, kListDrop})
    for (LPARAM data : {deleteKeyUp, LPARAM{1}, LPARAM{0}})
      EXPECT_EQ(window_->SendMessage(message, 0, data), 0) << message << " " << data;
  EXPECT_EQ(target->drops, 0);
  EXPECT_EQ(source->drops, 0);
  EXPECT_EQ(Drop(*source, Centre(*target), kListDrop), 0) << "a real drop still arrives";
  EXPECT_EQ(target->drops, 1);
}

}  // namespace
}  // namespace mainwnd_test
