#include "skin/treelist/CRVTreeListCtrl.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

#include "platform/base/Utf8.h"
#include "skin/core/listeners/CRV_Sender.h"
#include "skin/treelist/CRVTreeListCtrlListener.h"
#include "skin/treelist/CRVTreeListManager.h"
#include "tests/skin/treelist/TreeListFixture.h"

namespace treelist_test {
namespace {

std::vector<std::string> Texts(CRVTreeListCtrl* c, TreeElement* parent) {
  std::vector<std::string> out;
  for (TreeElement* e = parent ? c->GetChild(parent) : c->GetFirstRoot(); e; e = c->GetNextSibling(e))
    out.push_back(e->text);
  return out;
}

struct RecordingListener : CRVTreeListCtrlListener {
  std::vector<int> events;
  CRVTreeListCtrl* control = nullptr;
  TreeElement* deleteOnRemoved = nullptr;
  void OnRemoved(const CRV_Sender&, LPARAM) override {
    events.push_back(TLCN_REMOVED);
    // A nested removal while this event is delivered must not come back here.
    if (TreeElement* e = deleteOnRemoved) {
      deleteOnRemoved = nullptr;
      control->DeleteElement(e);
    }
  }
  void OnExpanded(const CRV_Sender&, LPARAM) override { events.push_back(TLCN_EXPANDED); }
  void OnSizeChanged(const CRV_Sender&, LPARAM) override { events.push_back(TLCN_SIZECHANGED); }
  void OnLButtonDown(const CRV_Sender&, LPARAM) override { events.push_back(TLCN_LBUTTONDOWN); }
  void OnSelChanged(const CRV_Sender&, LPARAM) override { events.push_back(TLCN_SELCHANGED); }
};

using CRVTreeListCtrlTest = TreeListTest;

TEST_F(CRVTreeListCtrlTest, InsertPositionsAndParents) {
  CRVTreeListCtrl* c = Make(0);
  TreeElement* b = c->InsertTextOnly("b", nullptr, TLC_LAST);
  c->InsertTextOnly("a", TLC_ROOT, TLC_FIRST);
  c->InsertTextOnly("d", nullptr, nullptr);
  c->InsertTextOnly("c", nullptr, b);
  EXPECT_EQ(Texts(c, nullptr), (std::vector<std::string>{"a", "b", "c", "d"}));
  TreeElement* child = c->InsertText(std::string(100, 'x').c_str(), 5, b, TLC_LAST);
  EXPECT_EQ(std::string(child->text), std::string(67, 'x'));
  EXPECT_EQ(c->GetParent(b), nullptr);
  EXPECT_EQ(c->GetParent(child), b);
  EXPECT_EQ(c->GetElementData(child), 5);
  EXPECT_EQ(c->GetCount(), 5);

  // A sibling of another parent does not splice two lists: it goes last.
  TreeElement* stray = c->InsertTextOnly("e", nullptr, child);
  EXPECT_EQ(c->GetParent(stray), nullptr);
  EXPECT_EQ(b->ChildCount(), 1);
  EXPECT_EQ(Texts(c, nullptr).back(), "e");
  // An element already linked cannot be inserted again.
  EXPECT_EQ(c->InsertElement(child, nullptr, nullptr), nullptr);
  EXPECT_EQ(c->GetLastError(0), E_INVALIDARG);
}

TEST_F(CRVTreeListCtrlTest, DeletingASubtreeReturnsItAllAndReportsOnce) {
  CRVTreeListCtrl* c = Make(0);
  const int32_t usedBefore = CRVTreeListManager::Instance().GetUsedCount();
  TreeElement* top = c->InsertTextOnly("top", nullptr, nullptr);
  c->InsertTextOnly("keep", nullptr, nullptr);
  for (int i = 0; i < 3; ++i) {
    TreeElement* mid = c->InsertTextOnly("mid", top, nullptr);
    c->InsertTextOnly("leaf", mid, nullptr);
  }
  ASSERT_EQ(c->GetCount(), 8);
  parent_.notices.clear();
  EXPECT_EQ(c->DeleteElement(top), 1);
  EXPECT_EQ(c->GetCount(), 1);
  EXPECT_EQ(parent_.CountOf(TLCN_REMOVED), 1);
  EXPECT_EQ(CRVTreeListManager::Instance().GetUsedCount(), usedBefore + 1);

  // Detaching keeps the subtree on the element and lowers the count by one.
  TreeElement* keep = c->GetFirstRoot();
  TreeElement* leaf = c->InsertTextOnly("leaf", keep, nullptr);
  EXPECT_EQ(c->DetachElement(keep), 1);
  EXPECT_EQ(c->GetCount(), 1);
  EXPECT_EQ(c->GetFirstRoot(), nullptr);
  EXPECT_EQ(keep->FirstChild(), leaf);
  EXPECT_EQ(c->DetachElement(keep), 0) << "not linked any more";
  EXPECT_EQ(c->InsertElement(keep, nullptr, nullptr), keep);
  EXPECT_EQ(c->GetCount(), 2);
}

TEST_F(CRVTreeListCtrlTest, SetStateKeepsVisibilityUnlessAskedAndNeverTheExpandedBit) {
  struct Case {
    UINT before;
    UINT value;
    UINT after;
    const char* what;
  } cases[] = {
      {TLCIS_VISIBLE, TLCIS_SELECTED, TLCIS_VISIBLE | TLCIS_SELECTED, "selecting keeps the element visible"},
      {TLCIS_VISIBLE, TLCIS_SETVISIBLE, 0, "SETVISIBLE without VISIBLE hides"},
      {0, TLCIS_SETVISIBLE | TLCIS_VISIBLE, TLCIS_VISIBLE, "SETVISIBLE with VISIBLE shows"},
      {TLCIS_VISIBLE | TLCIS_EXPANDED, TLCIS_SELECTED, TLCIS_VISIBLE | TLCIS_EXPANDED | TLCIS_SELECTED,
       "the expanded bit stays set"},
      {TLCIS_VISIBLE, TLCIS_EXPANDED | 0x88, TLCIS_VISIBLE | 0x88, "the expanded bit is not set; caller bits are"},
  };
  CRVTreeListCtrl* c = Make(0);
  TreeElement* e = c->InsertTextOnly("e", nullptr, nullptr);
  c->InsertTextOnly("child", e, nullptr);
  for (const Case& k : cases) {
    e->state = k.before;
    EXPECT_EQ(c->SetState(e, k.value), k.before) << k.what;
    EXPECT_EQ(e->state, k.after) << k.what;
  }
}

TEST_F(CRVTreeListCtrlTest, CollapseMovesASelectionUpAndResetClearsTheExpandedBit) {
  CRVTreeListCtrl* c = Make(0);
  TreeElement* top = c->InsertTextOnly("top", nullptr, nullptr);
  TreeElement* mid = c->InsertTextOnly("mid", top, nullptr);
  TreeElement* leaf = c->InsertTextOnly("leaf", mid, nullptr);
  c->ExpandEx(top, 2, 1);
  EXPECT_TRUE(mid->state & TLCIS_EXPANDED);
  c->SetState(leaf, TLCIS_SELECTED);
  parent_.notices.clear();
  c->Expand(top, 1);
  EXPECT_TRUE(top->state & TLCIS_SELECTED);
  EXPECT_FALSE(leaf->state & TLCIS_SELECTED);
  EXPECT_FALSE(mid->state & TLCIS_SELECTED);
  EXPECT_TRUE(mid->state & TLCIS_EXPANDED) << "without the recursive flag children keep their bit";
  EXPECT_EQ(parent_.Codes(), std::vector<int>{TLCN_COLLAPSED});

  // Expanding an element without children does nothing...
  parent_.notices.clear();
  c->Expand(leaf, 2);
  EXPECT_FALSE(leaf->state & TLCIS_EXPANDED);
  EXPECT_TRUE(parent_.notices.empty());

  // ...and a reset empties the element and lets the next expand report, so
  // an owner that fills children on demand gets the chance to.
  c->SetStyle(TLCS_CHILDRENCALLBACK);
  c->Expand(top, 2);
  parent_.notices.clear();
  c->ExpandEx(top, 0x8000, 0);
  EXPECT_EQ(top->ChildCount(), 0);
  EXPECT_FALSE(top->state & TLCIS_EXPANDED);
  EXPECT_EQ(parent_.CountOf(TLCN_REMOVED), 1);
  EXPECT_EQ(parent_.CountOf(TLCN_COLLAPSED), 1);
  parent_.notices.clear();
  c->Expand(top, 2);
  ASSERT_EQ(parent_.Codes(), std::vector<int>{TLCN_EXPANDED});
  EXPECT_EQ(parent_.notices[0].element, top);
}

TEST_F(CRVTreeListCtrlTest, RecursiveToggleReportsEachChangeAfterwards) {
  CRVTreeListCtrl* c = Make(0);
  TreeElement* a = c->InsertTextOnly("a", nullptr, nullptr);
  TreeElement* b = c->InsertTextOnly("b", a, nullptr);
  c->InsertTextOnly("c", b, nullptr);
  c->ExpandEx(a, 3, 1);
  EXPECT_TRUE((a->state & b->state) & TLCIS_EXPANDED);
  EXPECT_EQ(parent_.CountOf(TLCN_EXPANDED), 2);
  parent_.notices.clear();
  c->ExpandEx(TLC_ROOT, 3, 1);
  EXPECT_FALSE((a->state | b->state) & TLCIS_EXPANDED);
  EXPECT_EQ(parent_.CountOf(TLCN_COLLAPSED), 2);
}

TEST_F(CRVTreeListCtrlTest, SortingIgnoresCaseBothWays) {
  CRVTreeListCtrl* c = Make(0);
  for (const char* t : {"beta", "Alpha", "\xC3\x89t\xC3\xA9", "gamma", "ALPHA", "\xC3\xA9t\xC3\xA9", "delta"})
    c->InsertTextOnly(t, nullptr, nullptr);
  c->SortChildrenEx(TLC_ROOT, 1, 0, 0);
  std::vector<std::string> up = Texts(c, nullptr);
  ASSERT_EQ(up.size(), 7u);
  auto folded = [](std::vector<std::string> v) {
    for (std::string& s : v) s = utf8::ToLower(s);
    return v;
  };
  EXPECT_EQ(folded(up), (std::vector<std::string>{"alpha", "alpha", "beta", "delta", "gamma", "\xC3\xA9t\xC3\xA9",
                                                  "\xC3\xA9t\xC3\xA9"}));
  c->SortChildrenEx(nullptr, 0, 0, 0);
  std::vector<std::string> down = Texts(c, nullptr);
  EXPECT_EQ(folded(down), (std::vector<std::string>{"\xC3\xA9t\xC3\xA9", "\xC3\xA9t\xC3\xA9", "gamma", "delta",
                                                    "beta", "alpha", "alpha"}));
}

int CompareData(int32_t a, int32_t b, int) { return a - b; }

TEST_F(CRVTreeListCtrlTest, SortingByColumnOnTheRootOrdersTheSecondLevel) {
  CRVTreeListCtrl* c = Make(0);
  TreeElement* z = c->InsertText("z", 1, nullptr, nullptr);
  c->InsertText("a", 2, nullptr, nullptr);
  for (int d : {3, 1, 2}) c->InsertText("x", d, z, nullptr);
  EXPECT_EQ(c->SortChildrenByColumnEx(TLC_ROOT, 0, 1, 0, nullptr), 0) << "no callback of either kind";
  EXPECT_EQ(c->SortChildrenByColumnEx(TLC_ROOT, 0, 1, 0, CompareData), 1);
  EXPECT_EQ(Texts(c, nullptr), (std::vector<std::string>{"z", "a"})) << "the top level stays";
  std::vector<int> data;
  for (TreeElement* e = z->FirstChild(); e; e = e->NextSibling()) data.push_back(e->data);
  EXPECT_EQ(data, (std::vector<int>{1, 2, 3}));
}

TEST_F(CRVTreeListCtrlTest, NotificationsFollowTargetAndListenerStyle) {
  CRVTreeListCtrl* c = Make(0);
  RecordingListener listener;
  listener.control = c;
  c->RegisterListener(&listener);
  TreeElement* a = c->InsertTextOnly("a", nullptr, nullptr);
  c->InsertTextOnly("child", a, nullptr);

  // Without a message number neither the window nor the listeners hear of
  // element events; plain events still reach listeners under the style.
  c->SetNotifyTarget(-1, nullptr);
  c->SetExStyle(TLCXS_LISTENERS);
  c->Expand(a, 2);
  SIZE old;
  c->SetTileSize(&old, 32, 32);
  EXPECT_TRUE(parent_.notices.empty());
  EXPECT_EQ(listener.events, std::vector<int>{TLCN_SIZECHANGED});

  // With both, the window hears first and then the listeners.
  c->SetNotifyTarget(kNotifyMessage, &parent_);
  listener.events.clear();
  c->Expand(a, 1);
  c->Expand(a, 2);
  EXPECT_EQ(parent_.CountOf(TLCN_EXPANDED), 1);
  EXPECT_EQ(listener.events, std::vector<int>{TLCN_EXPANDED});

  // TLCXS_NOMESSAGES silences the window only.
  c->SetExStyle(TLCXS_LISTENERS | TLCXS_NOMESSAGES);
  parent_.notices.clear();
  listener.events.clear();
  c->SetTileSize(&old, 48, 48);
  EXPECT_TRUE(parent_.notices.empty());
  EXPECT_EQ(listener.events, std::vector<int>{TLCN_SIZECHANGED});

  // A removal during the delivery of a removal is not delivered again.
  c->SetExStyle(TLCXS_LISTENERS);
  TreeElement* b = c->InsertTextOnly("b", nullptr, nullptr);
  TreeElement* d = c->InsertTextOnly("d", nullptr, nullptr);
  listener.deleteOnRemoved = d;
  listener.events.clear();
  parent_.notices.clear();
  c->DeleteElement(b);
  EXPECT_EQ(listener.events, std::vector<int>{TLCN_REMOVED});
  EXPECT_EQ(parent_.CountOf(TLCN_REMOVED), 2) << "the window hears both";
  EXPECT_EQ(c->GetCount(), 2);
  c->UnregisterListener(&listener);
}

TEST_F(CRVTreeListCtrlTest, ErrorHistoryAndRecordChecks) {
  CRVTreeListCtrl* c = Make(0);
  EXPECT_EQ(c->GetLastError(10), E_FAIL);
  EXPECT_EQ(c->GetLastError(-1), E_FAIL);
  EXPECT_EQ(c->GetLastError(0), S_OK);

  tagsTLCItem item;
  item.mask = TLCIF_TEXT;
  item.element = c->InsertTextOnly("e", nullptr, nullptr);
  EXPECT_EQ(c->GetItem(&item), 0) << "mask lacks the element bit";
  EXPECT_EQ(c->GetLastError(0), E_POINTER);
  EXPECT_EQ(c->GetImageList(1), nullptr);
  EXPECT_EQ(c->GetLastError(0), E_INVALIDARG);
  EXPECT_EQ(c->GetLastError(1), E_POINTER);

  struct Case {
    DWORD headerSize;
    DWORD versionSize;
    int result;
  } cases[] = {{108, 272, 1}, {107, 271, 0}, {272, 108, 0}, {0, 0, 0}};
  for (const Case& k : cases) {
    tagsTLCHeaderInfo header;
    header.size = k.headerSize;
    header.flags = 0x20;
    header.lineColor = 0x123456;
    tagsTLCVersionInfo version;
    version.size = k.versionSize;
    EXPECT_EQ(c->SetHeaderInfo(&header), k.result) << k.headerSize;
    EXPECT_EQ(c->GetVersionInfo(&version), k.result) << k.versionSize;
    if (!k.result) {
      EXPECT_EQ(c->GetLastError(0), E_INVALIDARG);
      EXPECT_EQ(version.version, 0u) << "a refused record is left alone";
    } else {
      EXPECT_EQ(version.version, 2u);
      EXPECT_NE(version.modulePath[0], '\0');
    }
  }
  tagsTLCHeaderInfo read;
  read.flags = 0x20;
  ASSERT_EQ(c->GetHeaderInfo(&read), 1);
  EXPECT_EQ(read.lineColor, 0x123456u);
  EXPECT_EQ(c->GetHeaderInfo(nullptr), 0);
  EXPECT_EQ(c->GetLastError(0), E_POINTER);

  item.mask = TLCIF_ELEMENT | TLCIF_TEXT | TLCIF_DATA | TLCIF_CHILDREN;
  ASSERT_EQ(c->GetItem(&item), 1);
  EXPECT_STREQ(item.text, "e");
  EXPECT_EQ(item.children, 0);
}

TEST_F(CRVTreeListCtrlTest, DisplayOrderWalksPassHiddenAndCollapsedElements) {
  CRVTreeListCtrl* c = Make(0);
  TreeElement* a = c->InsertTextOnly("a", nullptr, nullptr);
  TreeElement* a1 = c->InsertTextOnly("a1", a, nullptr);
  TreeElement* a2 = c->InsertTextOnly("a2", a, nullptr);
  TreeElement* b = c->InsertTextOnly("b", nullptr, nullptr);
  TreeElement* c1 = c->InsertTextOnly("c", nullptr, nullptr);
  EXPECT_EQ(c->GetNextVisible(a), b) << "collapsed";
  c->Expand(a, 2);
  c->SetState(b, TLCIS_SETVISIBLE);  // hidden
  std::vector<TreeElement*> forward;
  for (TreeElement* e = c->GetNextVisible(TLC_ROOT); e; e = c->GetNextVisible(e)) forward.push_back(e);
  EXPECT_EQ(forward, (std::vector<TreeElement*>{a, a1, a2, c1}));
  EXPECT_EQ(c->GetPrevVisible(c1), a2);
  EXPECT_EQ(c->GetPrevVisible(a1), a);
  a2->state |= TLCIS_SELECTED;
  EXPECT_EQ(c->GetFirstSelected(), a2);
  EXPECT_EQ(c->GetSelectedCount(), 1);
  c->Expand(a, 1);
  EXPECT_EQ(c->GetNextElement(nullptr, 9), a) << "the selection moved up when collapsing";
  EXPECT_EQ(c->GetNextElement(a, 0), nullptr);
  EXPECT_EQ(c->GetLastError(0), E_POINTER);
}

// A click without a notification target: the element's button event
// reaches nobody, while the selection change reaches the listeners.
TEST_F(CRVTreeListCtrlTest, ClickWithoutTargetReachesOnlyListenersOfTheSelection) {
  CRVTreeListCtrl* c = Make(0);
  RecordingListener listener;
  listener.control = c;
  c->RegisterListener(&listener);
  c->InsertTextOnly("a", nullptr, nullptr);
  c->SetNotifyTarget(-1, nullptr);
  c->SetExStyle(TLCXS_LISTENERS);
  parent_.notices.clear();
  ::SendMessage(c->GetSafeHwnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
  ::SendMessage(c->GetSafeHwnd(), WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
  EXPECT_TRUE(parent_.notices.empty());
  EXPECT_EQ(std::count(listener.events.begin(), listener.events.end(), TLCN_LBUTTONDOWN), 0);
  EXPECT_EQ(std::count(listener.events.begin(), listener.events.end(), TLCN_SELCHANGED), 2) << "at down and up";
  c->UnregisterListener(&listener);
}

}  // namespace
}  // namespace treelist_test
