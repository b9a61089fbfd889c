/*
 * Runs the drag container through its life, first alone and then inside a list box that gets
 * simulated mouse input. Alone, it is walked, stripped of an item and counted down to its
 * destruction. In the box, a held press that leaves its row makes a container from the selection,
 * the box asks for a cursor, and a listener records what a drop outside delivers. The hover test
 * instead builds its own container and advances a test clock, pumping messages after each step so
 * that timer ticks are handled one by one.
 */
#include "skin/treelist/CRV_RVTLCDropContainer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "skin/treelist/CRV_RVTLCBaseListboxListener.h"
#include "tests/skin/treelist/ListboxFixture.h"

namespace treelist_test {
namespace {

// Fills the inherited item list directly, so the walk can be tested without a list box or a
// selection. The destructor writes through the pointer it was given, so the flag must outlive the
// container.
class FilledContainer : public CRV_RVTLCDropContainer {
 public:
  FilledContainer(std::vector<CRV_RVTLCViewItem*> items, bool* deleted)
      : CRV_RVTLCDropContainer(nullptr, nullptr), m_deleted(deleted) {
    m_items = std::move(items);
  }
  ~FilledContainer() override { *m_deleted = true; }

 private:
  bool* m_deleted;
};

TEST(CRV_RVTLCDropContainerTest, WalksRemovesAndCountsReferences) {
  NamedItem a("a"), b("b"), c("c");
  bool deleted = false;
  // Created with new because the last Release destroys it. The item a is listed twice on purpose:
  // RemoveItem has to take out both entries, leaving b and c.
  auto* box = new FilledContainer({&a, &b, &a, &c}, &deleted);
  // A new container starts at a count of zero, so the first AddRef answers 1 and whoever creates
  // one must take a reference before using it.
  EXPECT_EQ(box->AddRef(), 1);
  EXPECT_EQ(box->AddRef(), 2);
  EXPECT_EQ(box->GetFirstItem(), &a);
  EXPECT_EQ(box->GetNextItem(&a), &b);
  // Both a's go; the cursor stays on b.
  box->RemoveItem(&a);
  EXPECT_EQ(box->GetCount(), 2);
  EXPECT_EQ(box->GetNextItem(&b), &c);
  EXPECT_EQ(box->GetNextItem(&c), nullptr);
  EXPECT_EQ(box->GetNextItem(&a), nullptr) << "an item not in the container";
  EXPECT_EQ(box->Release(), 1);
  EXPECT_FALSE(deleted);
  EXPECT_EQ(box->Release(), 0);
  EXPECT_TRUE(deleted);
}

// Lets a test drop the box's reference from inside the cursor question.
class DragBox : public CRV_RVTLCBaseListbox {
 public:
  // Called by the box while it still works with the container. The flag is cleared before Release,
  // so one arming drops exactly one reference and later questions leave the container alone.
  UINT QueryDropCursor(CRV_RVTLCDropContainer* container) override {
    ++asked;
    if (releaseOnce) {
      releaseOnce = false;
      container->Release();
    }
    return 0;
  }
  int asked = 0;
  bool releaseOnce = false;
};

class DropRecorder : public CRV_RVTLCBaseListboxListener {
 public:
  // Copies the texts, the point and the source id instead of keeping the pointer, because the box
  // lets go of the container once the drop is over.
  bool OnListDroppedOutside(const CRV_Sender&, CRV_RVTLCDropContainer* container) override {
    for (CRV_RVTLCViewItem* i = container->GetFirstItem(); i; i = container->GetNextItem(i)) items.push_back(i->text);
    point = container->GetDropPoint();
    source = container->GetSourceId();
    return false;
  }
  std::vector<std::string> items;
  POINT point{0, 0};
  UINT source = 0;
};

using DragTest = ListboxTest<DragBox>;

TEST_F(DragTest, DraggingOutPacksTheSelectionAndDropsDeletedItems) {
  auto items = AddItems({"a", "b", "c", "d"});
  box_.SelectItem(items[1], true, false);
  box_.SelectItem(items[2], true, true);
  DropRecorder recorder;
  Listening listening(box_, &recorder);
  RECT client{};
  Control()->GetClientRect(&client);

  // A press on no row suppresses the drag.
  const POINT empty{20, client.bottom - 25};
  Press(empty);
  MoveHeld(POINT{client.right + 30, empty.y});
  EXPECT_EQ(box_.GetDropContainer(), nullptr);
  Release(POINT{client.right + 30, empty.y});
  // Selects b and c again, so the count of 2 expected below does not depend on what the press on
  // the empty area did to the selection.
  box_.SelectItem(items[1], true, false);
  box_.SelectItem(items[2], true, true);

  // Moving inside the pressed row is no drag yet.
  const POINT from = Centre(items[1]);
  Press(from);
  MoveHeld(POINT{from.x + 3, from.y});
  EXPECT_EQ(box_.GetDropContainer(), nullptr);
  EXPECT_EQ(box_.asked, 0);

  const POINT outside{client.right + 30, from.y};
  MoveHeld(outside);
  ASSERT_NE(box_.GetDropContainer(), nullptr);
  EXPECT_EQ(box_.GetDropContainer()->GetCount(), 2);
  // The motion that creates the container also asks for the cursor, once.
  EXPECT_EQ(box_.asked, 1);

  // Deletes b while the container still lists it. Of the packed b and c only c may be left,
  // otherwise the drop would hand out a pointer to a deleted item.
  box_.DeleteItem(items[1]);
  Release(outside);
  EXPECT_EQ(recorder.items, std::vector<std::string>{"c"}) << "a deleted item never reaches the drop";
  EXPECT_EQ(recorder.source, kBoxId);
  EXPECT_EQ(recorder.point.x, Screen(outside).x);
  EXPECT_EQ(box_.GetDropContainer(), nullptr) << "released after the drop";
}

TEST_F(DragTest, AContainerReleasedDuringTheCursorQuestionIsForgotten) {
  auto items = AddItems({"a", "b"});
  box_.SelectItem(items[0], true, false);
  const POINT from = Centre(items[0]);
  Press(from);
  // Armed after the press, so the release happens during the first motion that makes a container.
  // The box has to notice that its pointer died inside its own call.
  box_.releaseOnce = true;
  MoveHeld(POINT{from.x, 400});
  EXPECT_EQ(box_.GetDropContainer(), nullptr);
  MoveHeld(POINT{from.x, 420});
  ASSERT_NE(box_.GetDropContainer(), nullptr) << "the next motion makes a new one";
  EXPECT_EQ(box_.GetDropContainer()->GetCount(), 1);
  // Losing the focus ends the drag's container.
  tagsTLCNSelection focus;
  focus.flags = 0;
  box_.OnTreeListNotify(TLCN_FOCUS, reinterpret_cast<LPARAM>(&focus));
  EXPECT_EQ(box_.GetDropContainer(), nullptr);
  Release(POINT{from.x, 420});
}

TEST_F(DragTest, HoveringOpensAClosedItemAfterTwentyTicksAndEdgesScroll) {
  std::vector<std::string> names;
  // Forty rows make the list longer than its window, which the scrolling part needs. Only the
  // second item gets a child, so that it can be expanded.
  for (int i = 0; i < 40; ++i) names.push_back("i" + std::to_string(i));
  auto items = AddItems(names);
  AddItems({"child"}, items[1]);

  NamedItem dummy("x");
  auto* container = new CRV_RVTLCDropContainer(&box_, nullptr);
  // The test's own reference keeps the container alive through the whole hover sequence; the
  // Release at the end gives it back.
  container->AddRef();
  const POINT over = Screen(Centre(items[1]));
  container->SetDropPoint(over);
  ::SetCursorPos(over.x, over.y);
  EXPECT_EQ(box_.OnDragOver(container), 0);
  auto expanded = [&] { return (view_.GetItemState(items[1]) & TLCIS_EXPANDED) != 0; };
  // One tick is 50 milliseconds: nineteen make 950 and must not open the item, the twentieth at
  // 1000 does.
  for (int tick = 1; tick <= 19; ++tick) {
    clock_.AdvanceMilliseconds(50);
    Pump();
  }
  EXPECT_FALSE(expanded()) << "not before the twentieth tick";
  clock_.AdvanceMilliseconds(50);
  Pump();
  EXPECT_TRUE(expanded());

  // Below the list, within 40 pixels, a tick scrolls a page down.
  RECT list{};
  Control()->GetPartRect(TLCP_LIST, &list);
  TreeElement* firstShown = Control()->GetFirstVisible();
  const POINT below = Screen(POINT{(list.left + list.right) / 2, list.bottom + 10});
  ::SetCursorPos(below.x, below.y);
  clock_.AdvanceMilliseconds(50);
  Pump();
  EXPECT_NE(Control()->GetFirstVisible(), firstShown);
  // Far away the timer stops: nothing moves any more.
  const POINT far = Screen(POINT{list.right + 200, list.bottom + 200});
  ::SetCursorPos(far.x, far.y);
  clock_.AdvanceMilliseconds(50);
  Pump();
  // Read again only after the tick that sees the distant cursor, so the comparison below starts
  // from the final position.
  firstShown = Control()->GetFirstVisible();
  ::SetCursorPos(below.x, below.y);
  // The cursor is back where a tick would scroll, and 200 milliseconds leave room for four ticks.
  // An unchanged first row therefore shows a stopped timer, not just a cursor out of range.
  clock_.AdvanceMilliseconds(200);
  Pump();
  EXPECT_EQ(Control()->GetFirstVisible(), firstShown);
  box_.OnDragLeave(container);
  container->Release();
}

}  // namespace
}  // namespace treelist_test

namespace treelist_test {
namespace {

TEST_F(DragTest, DraggingInsideTheListMovesWhatTheBoxSelected) {
  auto items = AddItems({"a", "b", "c", "d", "e"});
  for (CRV_RVTLCViewItem* item : items) Control()->ModifyState(item->element, TLCIS_MOVABLE, 0);
  const POINT from = Centre(items[0]);
  Press(from);
  // Just below the middle of e: the mark goes on the line between d and e.
  const POINT to{from.x, Centre(items[4]).y + 3};
  // Multiplies before dividing, so the sixth step lands exactly on the target: from.y + 6 * d / 6
  // is from.y + d, whatever integer division drops on the way.
  for (int step = 1; step <= 6; ++step) MoveHeld(POINT{from.x, from.y + step * (to.y - from.y) / 6});
  Release(to);
  EXPECT_EQ(Order(), (std::vector<std::string>{"b", "c", "d", "a", "e"}));
  EXPECT_EQ(box_.GetDropContainer(), nullptr) << "a move inside the list packs nothing";
}

}  // namespace
}  // namespace treelist_test
