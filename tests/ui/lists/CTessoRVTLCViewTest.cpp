#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

#include "skin/treelist/TreeListDefs.h"
#include "tests/skin/treelist/ListboxFixture.h"
#include "ui/lists/CTessoDropContainer.h"
#include "ui/lists/CTessoRVTLCView.h"
#include "ui/lists/ICountedViewItem.h"

namespace {

using treelist_test::OwnerWindow;

// A counted row that records its deletion.
class CountedItem : public CRV_RVTLCViewItem, public ICountedViewItem {
 public:
  CountedItem(const char* name, std::vector<std::string>* gone) : m_gone(gone) { text = name; }
  ~CountedItem() override { m_gone->push_back(text); }
  LONG AddRef() override { return ++count; }
  LONG Release() override {
    const LONG left = --count;
    if (left == 0) delete this;
    return left;
  }
  std::atomic<LONG> count{0};

 private:
  std::vector<std::string>* m_gone;
};

class CTessoRVTLCViewTest : public ::testing::Test {
 protected:
  CTessoRVTLCViewTest() : clock_(100000) { platform::Clock::Install(&clock_); }
  ~CTessoRVTLCViewTest() override { platform::Clock::Install(nullptr); }
  void SetUp() override {
    lumira::display::StartDisplay(lumira::display::DisplayKind::Headless);
    ASSERT_TRUE(owner_.Make());
    ASSERT_EQ(view_.Create(&owner_, 0, 0, 300, 200, 0, 0, 0, nullptr, nullptr), 0);
    ASSERT_EQ(box_.AttachView(&view_, 60, &owner_), 1);
  }
  void TearDown() override {
    if (box_.GetSafeHwnd()) box_.DestroyWindow();
    view_.DestroyControl();
    owner_.DestroyWindow();
    lumira::display::StopDisplay();
  }
  CountedItem* Add(const char* name) {
    auto* item = new CountedItem(name, &gone_);
    item->AddRef();
    box_.AddItem(item);
    return item;
  }

  platform::TestClock clock_;
  OwnerWindow owner_;
  CTessoRVTLCView view_;
  CRV_RVTLCBaseListbox box_;
  std::vector<std::string> gone_;
};

TEST_F(CTessoRVTLCViewTest, AModeFlagOffHidesTheMarkedFlagInThatStyleOnly) {
  CountedItem* a = Add("a");
  view_.SetItemMarked(a, true);
  view_.SetFollowWindow(true);
  view_.SetModeFlag(2, false);
  struct Row {
    int style;
    bool marked;
  } rows[] = {{1, true}, {2, false}, {0, true}};
  for (const Row& r : rows) {
    view_.SetViewStyle(r.style);
    EXPECT_EQ((view_.GetItemState(a) & CTessoRVTLCView::kMarkedFlag) != 0, r.marked) << "style " << r.style;
  }
  view_.DestroyControl();
  EXPECT_EQ(view_.GetItemState(a), 0u) << "no control, no flags";
  EXPECT_FALSE(view_.IsFollowingWindow());
  // Without its control the view no longer owns the row.
  a->Release();
}

TEST_F(CTessoRVTLCViewTest, TheDropContainerHoldsOneReferencePerCarriedRow) {
  CountedItem* a = Add("a");
  CountedItem* b = Add("b");
  CountedItem* c = Add("c");
  Add("d");
  for (CountedItem* i : {a, b, c}) box_.SelectItem(i, true, true);
  auto* container = new CTessoDropContainer(&box_, nullptr);
  container->AddRef();
  EXPECT_EQ(container->GetCount(), 3);
  EXPECT_EQ(container->GetInsertPosition(), -1);
  for (CountedItem* i : {a, b, c}) EXPECT_EQ(i->count, 2) << i->text;

  container->RemoveItem(b);
  EXPECT_EQ(b->count, 1);
  // The list lets go of a while it is dragged: the row lives on.
  box_.RemoveItem(a, true);
  a->Release();
  EXPECT_TRUE(gone_.empty());
  container->Release();
  EXPECT_EQ(gone_, std::vector<std::string>{"a"});
  EXPECT_EQ(c->count, 1);
  box_.RemoveItem(b, true);
  b->Release();
}

TEST_F(CTessoRVTLCViewTest, DraggedRowsAndDropMarksAreAnsweredForTheDrawing) {
  CountedItem* a = Add("a");
  CountedItem* b = Add("b");
  CountedItem* c = Add("c");
  view_.SetDraggedItems({a, c});
  EXPECT_TRUE(view_.IsDraggedItem(a));
  EXPECT_FALSE(view_.IsDraggedItem(b));
  EXPECT_FALSE(view_.IsDraggedItem(nullptr));
  view_.SetInsertionMark(a, b);
  EXPECT_TRUE(view_.IsFirstDropMark(a));
  EXPECT_TRUE(view_.IsSecondDropMark(b));
  EXPECT_FALSE(view_.IsFirstDropMark(b));
  EXPECT_FALSE(view_.IsSecondDropMark(c));
}

TEST_F(CTessoRVTLCViewTest, TheViewSizeLeavesTheBorderAndTheExtraRow) {
  view_.SetBorderWidth(2);
  view_.SetExtraRowHeight(5);
  view_.SetViewSize(200, 120);
  RECT r{};
  view_.GetControl()->GetWindowRect(&r);
  EXPECT_EQ(r.right - r.left, 196);
  EXPECT_EQ(r.bottom - r.top, 120 - 2 * 7);
}

}  // namespace
