/*
 * Plays mouse, keyboard and timer input to a tree list and checks what it selects, moves, deletes,
 * edits and reports. Small helpers fill a tree, find the centre of a row and send button and move
 * messages straight to the control's window, so the effect can be checked as soon as the call
 * returns. The parent window records the notices it gets, and tests clear that record before the
 * step they want to count. Timed behaviour such as hovering and scrolling during a drag needs the
 * test clock moved first and the messages pumped after it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "skin/controls/labeldlg/CRV_LabelDlg.h"
#include "tests/skin/treelist/TreeListFixture.h"

namespace treelist_test {
namespace {

using CRVTreeListCtrlInputTest = TreeListTest;

// TLCIS_VISIBLE is added to whatever state is passed, so callers may give just the extra flags.
// Elements are appended, so index i is also the position in the display.
std::vector<TreeElement*> FillTree(CRVTreeListCtrl* c, int count, UINT state = TLCIS_VISIBLE) {
  std::vector<TreeElement*> out;
  for (int i = 0; i < count; ++i)
    out.push_back(c->InsertTextStateOnly(("e" + std::to_string(i)).c_str(), state | TLCIS_VISIBLE, nullptr,
                                         TLC_LAST));
  return out;
}

// The centre of an element's row, in the control's window coordinates.
POINT Centre(CRVTreeListCtrl* c, TreeElement* e) {
  RECT r{};
  c->GetElementRect(e, &r);
  return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

// Mouse messages carry x in the low word and y in the high word of the LPARAM.
LPARAM At(POINT p) { return MAKELPARAM(p.x, p.y); }

// MK_LBUTTON is added because the button counts as down during its own press; callers pass just
// the modifier keys.
void Press(CRVTreeListCtrl* c, POINT p, WPARAM keys = 0) {
  ::SendMessage(c->GetSafeHwnd(), WM_LBUTTONDOWN, keys | MK_LBUTTON, At(p));
}
// MK_LBUTTON is left out, since the button is already up when this message arrives.
void Release(CRVTreeListCtrl* c, POINT p, WPARAM keys = 0) {
  ::SendMessage(c->GetSafeHwnd(), WM_LBUTTONUP, keys, At(p));
}
// With the default keys this is a drag; the hover tests pass 0 for a pointer that moves with no
// button held.
void Move(CRVTreeListCtrl* c, POINT p, WPARAM keys = MK_LBUTTON) {
  ::SendMessage(c->GetSafeHwnd(), WM_MOUSEMOVE, keys, At(p));
}

// One flag per element in the order given, so a whole selection compares in one check and a
// failure shows which rows differ.
std::vector<bool> Selected(CRVTreeListCtrl* c, const std::vector<TreeElement*>& elements) {
  std::vector<bool> out;
  for (TreeElement* e : elements) out.push_back((c->GetState(e) & TLCIS_SELECTED) != 0);
  return out;
}

TEST_F(CRVTreeListCtrlInputTest, ClicksSelectByTheRulesOfTheKeys) {
  CRVTreeListCtrl* c = Make(TLCS_MULTISELECT);
  std::vector<TreeElement*> e = FillTree(c, 5);

  // A plain click selects only the element at once.
  c->ModifyState(e[3], TLCIS_SELECTED, 0);
  // e[3] was selected beforehand, so the click has a selection to clear and not just one to add.
  Press(c, Centre(c, e[1]));
  EXPECT_EQ(Selected(c, e), (std::vector<bool>{false, true, false, false, false}));
  Release(c, Centre(c, e[1]));

  // CTRL toggles at button-down and the release keeps it.
  c->ModifyState(e[2], TLCIS_SELECTED, 0);
  // e[1] is still selected from the click above, so the toggle takes it out and leaves e[2].
  Press(c, Centre(c, e[1]), MK_CONTROL);
  EXPECT_EQ(Selected(c, e), (std::vector<bool>{false, false, true, false, false}));
  Release(c, Centre(c, e[1]), MK_CONTROL);
  // A second toggle at the release would bring e[1] back.
  EXPECT_EQ(Selected(c, e), (std::vector<bool>{false, false, true, false, false}));

  // A plain click on one of three selected keeps three until button-up.
  for (int i : {0, 2, 4}) c->ModifyState(e[static_cast<size_t>(i)], TLCIS_SELECTED, 0);
  Press(c, Centre(c, e[2]));
  // The press cannot yet tell a click from the start of a drag of all three, so the selection
  // shrinks at the release.
  EXPECT_EQ(c->GetSelectedCount(), 3);
  Release(c, Centre(c, e[2]));
  EXPECT_EQ(Selected(c, e), (std::vector<bool>{false, false, true, false, false}));

  // SHIFT selects from the first selected element, both ends included.
  Press(c, Centre(c, e[1]));
  Release(c, Centre(c, e[1]));
  // e[1] was selected by the plain click before and is where the range starts; e[3] ends it.
  Press(c, Centre(c, e[3]), MK_SHIFT);
  Release(c, Centre(c, e[3]), MK_SHIFT);
  EXPECT_EQ(Selected(c, e), (std::vector<bool>{false, true, true, true, false}));
  EXPECT_GT(parent_.CountOf(TLCN_SELCHANGED), 0);

  // Without the multiple-selection style CTRL does not add.
  CRVTreeListCtrl* single = Make(0);
  std::vector<TreeElement*> s = FillTree(single, 3);
  Press(single, Centre(single, s[0]));
  Release(single, Centre(single, s[0]));
  // s[0] is selected at this point, so adding would leave two elements selected.
  Press(single, Centre(single, s[2]), MK_CONTROL);
  Release(single, Centre(single, s[2]), MK_CONTROL);
  EXPECT_EQ(Selected(single, s), (std::vector<bool>{false, false, true}));
}

TEST_F(CRVTreeListCtrlInputTest, ShiftRangeFollowsTheDisplayOrderThroughOpenParents) {
  CRVTreeListCtrl* c = Make(TLCS_MULTISELECT);
  TreeElement* a = c->InsertTextOnly("a", nullptr, TLC_LAST);
  TreeElement* child = c->InsertTextOnly("a1", a, TLC_LAST);
  TreeElement* b = c->InsertTextOnly("b", nullptr, TLC_LAST);
  // The child must be shown to lie between a and b. It is no sibling of theirs, so a range built
  // along the siblings would miss it.
  c->Expand(a, 2);
  // This gives the range its start, which is the first selected element.
  c->SelectElement(a);
  Press(c, Centre(c, b), MK_SHIFT);
  Release(c, Centre(c, b), MK_SHIFT);
  EXPECT_EQ(Selected(c, {a, child, b}), (std::vector<bool>{true, true, true}));
}

TEST_F(CRVTreeListCtrlInputTest, HitTestFindsRowsAndMissesEmptySpace) {
  CRVTreeListCtrl* c = Make(0);
  std::vector<TreeElement*> e = FillTree(c, 2);
  EXPECT_EQ(c->HitTest(Centre(c, e[1]).x, Centre(c, e[1]).y), e[1]);
  // Two rows end far above y 140, so this point is inside the control but on no row.
  EXPECT_EQ(c->HitTest(5, 140), nullptr);
  EXPECT_EQ(c->HitTest(-3, 2), nullptr);
}

TEST_F(CRVTreeListCtrlInputTest, DraggingAnElementToTheTopMovesItFirst) {
  CRVTreeListCtrl* c = Make(TLCS_MULTISELECT);
  std::vector<TreeElement*> e = FillTree(c, 4, TLCIS_MOVABLE);
  // The point is taken before the drag, because the row's place changes once the element has
  // moved.
  const POINT from = Centre(c, e[2]);
  Press(c, from);
  // Only y changes: the pointer goes straight up to just inside the first row.
  Move(c, POINT{from.x, 1});
  Release(c, POINT{from.x, 1});
  EXPECT_EQ(c->GetFirstRoot(), e[2]);
  EXPECT_EQ(c->GetNextSibling(e[2]), e[0]);
  ASSERT_EQ(parent_.CountOf(TLCN_MOVED), 1);
  for (const Notice& n : parent_.notices)
    if (n.code == TLCN_MOVED) {
      EXPECT_EQ(n.element, e[2]);
      // Nothing stands in front of the element any more, so the notice names the constant for the
      // first place and not a neighbour.
      EXPECT_EQ(n.reference, TLC_FIRST);
    }
  EXPECT_EQ(parent_.CountOf(TLCN_MOVING), 1);
}

TEST_F(CRVTreeListCtrlInputTest, OnlyElementsThatReallyMoveAreAnnounced) {
  // The second row drags e[2] and e[3] together with e[3] fixed: e[2] still moves, and one notice
  // of each kind is sent.
  struct Case {
    UINT targetState;
    UINT lastState;
    int moving;
    const char* what;
  } cases[] = {
      {0, TLCIS_MOVABLE, 0, "a fixed target moves nothing"},
      {TLCIS_MOVABLE, 0, 1, "a fixed dragged element stays"},
  };
  for (const Case& k : cases) {
    CRVTreeListCtrl* c = Make(TLCS_MULTISELECT);
    std::vector<TreeElement*> e = FillTree(c, 4, TLCIS_MOVABLE);
    // SetState replaces the whole state, so the movable flag from FillTree is gone unless the case
    // puts it back. ModifyState below adds a flag and keeps the rest.
    c->SetState(e[1], TLCIS_VISIBLE | k.targetState);
    c->SetState(e[3], TLCIS_VISIBLE | k.lastState | TLCIS_SELECTED);
    c->ModifyState(e[2], TLCIS_SELECTED, 0);
    // The parent lives through all the cases, so its record is emptied to count this drag alone.
    parent_.notices.clear();
    // Pressing one of the two selected keeps both for the drag.
    Press(c, Centre(c, e[3]));
    const POINT to{Centre(c, e[1]).x, Centre(c, e[1]).y + 2};
    Move(c, to);
    Release(c, to);
    EXPECT_EQ(parent_.CountOf(TLCN_MOVING), k.moving) << k.what;
    EXPECT_EQ(parent_.CountOf(TLCN_MOVED), k.moving) << k.what;
    // The drop puts e[2] in front of the target. The order becomes e0, e2, e1, e3, or stays e0,
    // e1, e2, e3 when nothing moves.
    EXPECT_EQ(c->GetNextSibling(c->GetFirstRoot()), k.moving ? e[2] : e[1]) << k.what;
    EXPECT_EQ(c->GetPrevSibling(e[3]), k.moving ? e[1] : e[2]) << k.what;
  }
}

TEST_F(CRVTreeListCtrlInputTest, AParentNeverGoesIntoItsOwnSubtree) {
  // s, then p -> c -> g, all shown and movable; p is dragged onto each row.
  enum Target { kSelf, kChild, kGrandchild, kSibling };
  struct Case {
    Target target;
    bool moves;
    const char* what;
  } cases[] = {
      {kSelf, false, "onto itself"},
      {kChild, false, "onto its child"},
      {kGrandchild, false, "onto its grandchild"},
      {kSibling, true, "onto its sibling"},
  };
  for (const Case& k : cases) {
    CRVTreeListCtrl* c = Make(0);
    const UINT state = TLCIS_VISIBLE | TLCIS_MOVABLE;
    TreeElement* s = c->InsertTextStateOnly("s", state, nullptr, TLC_LAST);
    TreeElement* p = c->InsertTextStateOnly("p", state, nullptr, TLC_LAST);
    TreeElement* child = c->InsertTextStateOnly("c", state, p, TLC_LAST);
    TreeElement* g = c->InsertTextStateOnly("g", state, child, TLC_LAST);
    c->Expand(p, 2);
    // Both levels are opened so that the child and the grandchild have rows to drop on.
    c->Expand(child, 2);
    // The order must match the enum Target, whose values index this array.
    TreeElement* const rows[] = {p, child, g, s};
    TreeElement* target = rows[k.target];
    parent_.notices.clear();
    Press(c, Centre(c, p));
    // Two pixels below the centre, so that even the drop onto itself ends at another point than
    // the press.
    const POINT to{Centre(c, target).x, Centre(c, target).y + 2};
    Move(c, to);
    Release(c, to);
    EXPECT_EQ(parent_.CountOf(TLCN_MOVED), k.moves ? 1 : 0) << k.what;
    // The tree must keep its shape in each case: c stays under p, g under c, and p stays a root
    // even when it moves.
    EXPECT_EQ(c->GetParent(child), p) << k.what;
    EXPECT_EQ(c->GetParent(g), child) << k.what;
    EXPECT_EQ(c->GetParent(p), nullptr) << k.what;
    // The one allowed move puts p in front of s and thereby makes it the first root.
    EXPECT_EQ(c->GetFirstRoot(), k.moves ? p : s) << k.what;
    EXPECT_EQ(c->GetCount(), 4) << k.what;
  }
}

TEST_F(CRVTreeListCtrlInputTest, DeleteKeyRemovesParentAndSelectedChildOnce) {
  CRVTreeListCtrl* c = Make(TLCS_MULTISELECT | TLCS_WANTKEYS);
  TreeElement* a = c->InsertTextOnly("a", nullptr, TLC_LAST);
  TreeElement* child = c->InsertTextOnly("a1", a, TLC_LAST);
  TreeElement* b = c->InsertTextOnly("b", nullptr, TLC_LAST);
  c->Expand(a, 2);
  // Deleting a takes its child along, yet the child is selected itself. Removing both one after
  // the other would touch the child after it was freed.
  c->ModifyState(a, TLCIS_SELECTED, 0);
  c->ModifyState(child, TLCIS_SELECTED, 0);
  std::vector<int> removedCounts;
  parent_.onNotice = [&](int code, LPARAM lParam) {
    // The count is read inside the callback, while the record is there to be looked at.
    if (code == TLCN_REMOVED) removedCounts.push_back(reinterpret_cast<const tagsTLCNSelection*>(lParam)->count);
  };
  ::SendMessage(c->GetSafeHwnd(), WM_KEYDOWN, VK_DELETE, 0);
  EXPECT_EQ(c->GetCount(), 1);
  EXPECT_EQ(c->GetFirstRoot(), b);
  // The comparison covers two things: a single notice was sent, and its count was 0.
  EXPECT_EQ(removedCounts, std::vector<int>{0}) << "the record no longer holds the freed elements";

  // An owner that claims the key keeps the elements.
  parent_.onNotice = [](int code, LPARAM lParam) {
    // The owner answers through the record it was handed: the control looks at this flag after the
    // notice returns.
    if (code == TLCN_DELETEKEY) reinterpret_cast<tagsTLCNSelection*>(lParam)->flags |= 0x2;
  };
  // The key needs a selected element, or the count would stay the same for want of anything to
  // delete.
  c->SelectElement(b);
  ::SendMessage(c->GetSafeHwnd(), WM_KEYDOWN, VK_DELETE, 0);
  EXPECT_EQ(c->GetCount(), 1);
  parent_.onNotice = nullptr;
}

TEST_F(CRVTreeListCtrlInputTest, ArrowKeysWalkTheShownRows) {
  CRVTreeListCtrl* c = Make(TLCS_MULTISELECT | TLCS_WANTKEYS);
  std::vector<TreeElement*> e = FillTree(c, 4);
  HWND w = c->GetSafeHwnd();
  ::SendMessage(w, WM_KEYDOWN, VK_DOWN, 0);
  EXPECT_EQ(c->GetFirstSelected(), e[0]) << "without a current element the first is chosen";
  ::SendMessage(w, WM_KEYDOWN, VK_DOWN, 0);
  ::SendMessage(w, WM_KEYDOWN, VK_DOWN, 0);
  EXPECT_EQ(c->GetFirstSelected(), e[2]);
  ::SendMessage(w, WM_KEYDOWN, VK_UP, 0);
  // Each step replaces the selection, so one row is left after going down three times and up once.
  EXPECT_EQ(Selected(c, e), (std::vector<bool>{false, true, false, false}));
}

TEST_F(CRVTreeListCtrlInputTest, ExpandButtonAndCheckBoxColumns) {
  CRVTreeListCtrl* c = Make(TLCS_HASBUTTONS | TLCS_CHECKBOXES);
  // The element starts unchecked, so the click has a box to check.
  TreeElement* a = c->InsertTextStateOnly("a", TLCIS_VISIBLE | TLCIS_UNCHECKED, nullptr, TLC_LAST);
  // The child gives the button something to open.
  c->InsertTextOnly("a1", a, TLC_LAST);
  const POINT row = Centre(c, a);
  RECT r{};
  c->GetElementRect(a, &r);
  // Five pixels into the row lies the expand button, and 25 pixels in lies the check box.
  Press(c, POINT{r.left + 5, row.y});
  Release(c, POINT{r.left + 5, row.y});
  EXPECT_TRUE(c->GetState(a) & TLCIS_EXPANDED);
  Press(c, POINT{r.left + 25, row.y});
  Release(c, POINT{r.left + 25, row.y});
  EXPECT_TRUE(c->GetState(a) & TLCIS_CHECKED);
  // The same click sends two notices, one for the click itself and one for the changed check.
  EXPECT_EQ(parent_.CountOf(TLCN_CHECKCLICK), 1);
  EXPECT_EQ(parent_.CountOf(TLCN_CHECKCHANGED), 1);
  EXPECT_FALSE(c->GetState(a) & TLCIS_SELECTED) << "button and check clicks do not select";
}

TEST_F(CRVTreeListCtrlInputTest, RelatedElementCodes) {
  CRVTreeListCtrl* c = Make(0);
  TreeElement* a = c->InsertTextOnly("a", nullptr, TLC_LAST);
  TreeElement* a1 = c->InsertTextOnly("a1", a, TLC_LAST);
  TreeElement* a2 = c->InsertTextOnly("a2", a, TLC_LAST);
  TreeElement* b = c->InsertTextOnly("b", nullptr, TLC_LAST);
  c->ModifyState(a, TLCIS_SELECTED, 0);
  c->ModifyState(a1, TLCIS_SELECTED, 0);
  c->ModifyState(a2, TLCIS_SELECTED, 0);
  // Code 1 stays among siblings: a leads to b, and a2, the last child, to nothing. Codes 2 and 4
  // cross levels, forwards from a to a1 to a2 and backwards from b to a2. Code 8 gives a1 from
  // each of the three starts tried, and a code the control does not know gives null.
  struct Case {
    TreeElement* from;
    int code;
    TreeElement* want;
  } cases[] = {
      {a, 1, b},  {a2, 1, nullptr}, {a, 2, a1},  {a1, 2, a2},       {b, 4, a2},
      {a, 4, nullptr}, {a, 16, a2}, {b, 8, a1}, {a2, 8, a1}, {a1, 8, a1}, {a1, 99, nullptr},
  };
  for (const Case& k : cases)
    EXPECT_EQ(c->GetRelatedElement(k.from, k.code), k.want) << c->GetElementText(k.from).GetString() << " " << k.code;
}

TEST_F(CRVTreeListCtrlInputTest, LabelEditorWidthAndItsEndings) {
  struct Case {
    bool cancel;  // Escape cancels, Enter or a click elsewhere keeps
    int endNotices;
  } cases[] = {{true, 0}, {false, 1}};
  for (const Case& k : cases) {
    // The control is wide on purpose: with a row of at least 400 px, the editor's 150 below is a
    // width of its own and not the row's.
    CRVTreeListCtrl* c = Make(0, RECT{0, 0, 440, 150});
    TreeElement* e = FillTree(c, 1)[0];
    RECT row{};
    c->GetElementRect(e, &row);
    ASSERT_GE(row.right - row.left, 400);
    std::string seen;
    TreeElement* seenElement = nullptr;
    parent_.onNotice = [&](int code, LPARAM lParam) {
      if (code != TLCN_ENDLABELEDIT) return;
      const auto* record = reinterpret_cast<const tagsTLCNSelection*>(lParam);
      // The text is copied here, so the checks further down do not depend on how long the record
      // lives.
      seen = record->text;
      seenElement = record->reference;
    };
    CRV_LabelDlg* editor = c->EditLabel(e);
    ASSERT_NE(editor, nullptr);
    RECT box{};
    editor->GetWindowRect(&box);
    EXPECT_EQ(box.right - box.left, 150);
    editor->GetEdit().SetWindowText("renamed");
    editor->EndEdit(k.cancel);
    // Messages queued by the end of the edit are handled before the notices are counted.
    Pump();
    EXPECT_EQ(parent_.CountOf(TLCN_ENDLABELEDIT), k.endNotices) << k.cancel;
    if (k.endNotices) {
      EXPECT_EQ(seen, "renamed");
      EXPECT_EQ(seenElement, e);
      EXPECT_STREQ(c->GetElementText(e).GetString(), "e0") << "the owner renames, not the control";
    }
    // The handler refers to variables of this pass through the loop, so it is removed before they
    // go out of scope.
    parent_.onNotice = nullptr;
    parent_.notices.clear();
  }
}

TEST_F(CRVTreeListCtrlInputTest, HoverReportsAfterTheDelayInTicks) {
  CRVTreeListCtrl* c = Make(0);
  std::vector<TreeElement*> e = FillTree(c, 3);
  // The clock moves in steps of 100 ms, so a delay of 450 is first exceeded at the fifth, after
  // 500 ms.
  c->SetHoverNotify(TRUE, 450);
  const POINT at = Centre(c, e[1]);
  POINT screen = at;
  // The system cursor is put on the same point as the move message, so that the two agree wherever
  // the control looks.
  c->ClientToScreen(&screen);
  ::SetCursorPos(screen.x, screen.y);
  Pump();
  // Setting the cursor can cause messages of its own; they are pumped and forgotten before the
  // move that counts.
  parent_.notices.clear();
  Move(c, at, 0);
  std::vector<int> reportedAt;
  for (int tick = 1; tick <= 8; ++tick) {
    clock_.AdvanceMilliseconds(100);
    Pump();
    // A tick is noted when the count has grown, so a second report for the same hover would add a
    // second entry.
    if (parent_.CountOf(TLCN_HOVER) > static_cast<int>(reportedAt.size())) reportedAt.push_back(tick);
  }
  EXPECT_EQ(reportedAt, std::vector<int>{5});
  // Moving to another element ends the reported hover.
  Move(c, Centre(c, e[2]), 0);
  ASSERT_EQ(parent_.CountOf(TLCN_HOVER), 2);
  // The end of a hover is a notice of the same code without an element.
  EXPECT_EQ(parent_.notices.back().element, nullptr);
}

// Whether the control's timer is due after `milliseconds` (and consumes it).
bool TimerFires(CRVTreeListCtrl* c, platform::TestClock& clock, uint64_t milliseconds) {
  clock.AdvanceMilliseconds(milliseconds);
  MSG message;
  bool fired = false;
  // The filter takes timer messages of this window and leaves others in the queue. Each is
  // dispatched too, so the control handles its tick as usual.
  while (PeekMessage(&message, c->GetSafeHwnd(), WM_TIMER, WM_TIMER, PM_REMOVE)) {
    fired = true;
    DispatchMessage(&message);
  }
  return fired;
}

// An idle list never wakes the program: its tick runs from the move onto a
// row until the hover is reported, and a pointer that leaves the list ends
// the reported hover (and the tip its owner showed for it).
TEST_F(CRVTreeListCtrlInputTest, TheTickRunsOnlyWhileAHoverIsPendingAndTheLeaveEndsIt) {
  CRVTreeListCtrl* c = Make(0);
  std::vector<TreeElement*> e = FillTree(c, 3);
  c->SetHoverNotify(TRUE, 450);
  Pump();
  EXPECT_FALSE(TimerFires(c, clock_, 1000)) << "no timer before the pointer comes";
  const POINT at = Centre(c, e[1]);
  POINT screen = at;
  c->ClientToScreen(&screen);
  ::SetCursorPos(screen.x, screen.y);
  Move(c, at, 0);
  // After the fifth tick 500 ms have passed, more than the delay of 450, and the hover is due.
  for (int tick = 1; tick <= 5; ++tick) EXPECT_TRUE(TimerFires(c, clock_, 100)) << tick;
  ASSERT_EQ(parent_.CountOf(TLCN_HOVER), 1);
  EXPECT_FALSE(TimerFires(c, clock_, 1000)) << "the hover was reported: nothing left to tick for";
  parent_.notices.clear();
  // The leave is sent directly, so the test does not depend on the system tracking the pointer.
  c->SendMessage(WM_MOUSELEAVE, 0, 0);
  ASSERT_EQ(parent_.CountOf(TLCN_HOVER), 1) << "the leave ends the reported hover";
  EXPECT_EQ(parent_.notices.back().element, nullptr);

  // Reported again, then the rows are refilled under the pointer (a
  // rename): the leave still ends the hover, once.
  Move(c, Centre(c, e[0]), 0);
  for (int tick = 1; tick <= 5; ++tick) TimerFires(c, clock_, 100);
  // One of the two is the new report; the other is the end sent by the leave's successor move or
  // earlier count being kept at one since the last clearing.
  ASSERT_EQ(parent_.CountOf(TLCN_HOVER), 2);
  // The element the hover was reported for is gone after this, so ending the hover cannot rely on
  // that element.
  c->DeleteAllElements();
  FillTree(c, 3);
  parent_.notices.clear();
  c->SendMessage(WM_MOUSELEAVE, 0, 0);
  // The first leave has ended the hover, so this one has nothing to end and the count stays at
  // one.
  c->SendMessage(WM_MOUSELEAVE, 0, 0);
  ASSERT_EQ(parent_.CountOf(TLCN_HOVER), 1) << "the leave after the refill ends the reported hover";
  EXPECT_EQ(parent_.notices.back().element, nullptr);
}

TEST_F(CRVTreeListCtrlInputTest, MarqueeSelectsTheRowsItMeets) {
  CRVTreeListCtrl* c = Make(TLCS_MULTISELECT | TLCS_MARQUEE);
  std::vector<TreeElement*> e = FillTree(c, 3);
  RECT last{};
  c->GetElementRect(e[2], &last);
  // The band needs a start on no row; a press on a row would select it instead.
  const POINT empty{10, 140};
  ASSERT_EQ(c->HitTest(empty.x, empty.y), nullptr);
  Press(c, empty);
  // The band now reaches from y 140 up to the middle of the second row, so it meets e[2] and e[1]
  // but not e[0].
  Move(c, POINT{10, Centre(c, e[1]).y});
  EXPECT_EQ(Selected(c, e), (std::vector<bool>{false, true, true}));
  Move(c, POINT{10, last.bottom + 2});
  EXPECT_EQ(Selected(c, e), (std::vector<bool>{false, false, false})) << "the band shrank below the rows";
  Release(c, POINT{10, last.bottom + 2});
  EXPECT_EQ(parent_.CountOf(TLCN_LBUTTONUP), 0) << "closing the marquee ends the release";
}

TEST_F(CRVTreeListCtrlInputTest, GridDropsTakeTheCellUnderTheCursor) {
  struct Case {
    // Tiles are 64 px wide, three to a line, so e[3] is at (0, 64) and e[4] at (64, 64). The point
    // (74, 74) is in the cell of e[4], and (138, 74) in the free cell at (128, 64).
    POINT drop;
    std::vector<int> order;
    const char* what;
  } cases[] = {
      {{74, 74}, {1, 2, 3, 0, 4}, "in front of the element of the cell"},
      {{138, 74}, {1, 2, 3, 4, 0}, "the cell after the last element"},
      {{10, 10}, {0, 1, 2, 3, 4}, "its own place moves nothing"},
  };
  for (const Case& k : cases) {
    CRVTreeListCtrl* c = Make(TLCS_GRIDDROP);
    c->SetViewMode(1);
    std::vector<TreeElement*> e = FillTree(c, 5, TLCIS_MOVABLE);
    Press(c, Centre(c, e[0]));
    Move(c, k.drop);
    Release(c, k.drop);
    // The order is written as the old indices: with e[0] dropped in front of e[4] the walk gives
    // 1, 2, 3, 0, 4.
    std::vector<int> order;
    for (TreeElement* at = c->GetFirstRoot(); at; at = c->GetNextSibling(at))
      order.push_back(static_cast<int>(std::find(e.begin(), e.end(), at) - e.begin()));
    EXPECT_EQ(order, k.order) << k.what;
  }
}

TEST_F(CRVTreeListCtrlInputTest, DraggingBelowTheListScrollsARowPerTenPixels) {
  CRVTreeListCtrl* c = Make(TLCS_MULTISELECT);
  std::vector<TreeElement*> e = FillTree(c, 100, TLCIS_MOVABLE);
  RECT row{};
  c->GetElementRect(e[0], &row);
  const int rowHeight = row.bottom - row.top;
  Press(c, Centre(c, e[1]));
  // The list is 150 px high, so the pointer is 25 px below it, which makes two whole steps of ten.
  const POINT below{50, 150 + 25};
  Move(c, below);
  // A timer message carries no mouse position, so the cursor itself is also placed below the list.
  POINT screen = below;
  c->ClientToScreen(&screen);
  ::SetCursorPos(screen.x, screen.y);
  clock_.AdvanceMilliseconds(100);
  Pump();
  // One tick has run: 25 / 10 gives 2 rows.
  EXPECT_EQ(c->GetScrollPos()->y, 2 * rowHeight);
  Release(c, below);
  EXPECT_EQ(c->GetFirstRoot(), e[0]) << "a drop below the list moves nothing";
}

}  // namespace
}  // namespace treelist_test
