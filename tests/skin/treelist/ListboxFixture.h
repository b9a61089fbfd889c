/*
 * Builds an owner window, a view and a list box for a test, plays mouse input into the control and
 * reads back selection, order and destroyed items. SetUp creates the three in that order because
 * each needs the one before, and TearDown takes them down in reverse. Commands and keys end up in
 * the owner's vectors, while items created by AddItems write their names to gone_ when destroyed.
 */
#pragma once
// A list box over a view inside a headless parent that records what a
// list box tells its owner (WM_COMMAND, sent or posted, and forwarded keys).

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/user/InputInjection.h"
#include "skin/treelist/CRV_RVTLCBaseListbox.h"
#include "skin/treelist/CRV_RVTLCView.h"
#include "skin/treelist/CRV_RVTLCViewItem.h"
#include "tests/skin/treelist/TreeListFixture.h"

namespace treelist_test {

// WM_COMMAND taken apart: id is the low word of wParam, code the high word, and from is lParam.
struct Command {
  WORD id;
  WORD code;
  LPARAM from;
};

class OwnerWindow : public CWnd {
 public:
  bool Make() {
    const char* cls = AfxRegisterWndClass(0, nullptr, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    return CreateEx(0, cls, "", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr) != FALSE;
  }
  int CountOf(WORD code) const {
    int n = 0;
    for (const Command& c : commands) n += c.code == code;
    return n;
  }
  std::vector<Command> commands;
  std::vector<std::pair<UINT, LPARAM>> keys;

 protected:
  // Commands and keys are recorded and stop here with the answer 0; the base class sees only the
  // other messages.
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_COMMAND) {
      commands.push_back(Command{LOWORD(wParam), HIWORD(wParam), lParam});
      return 0;
    }
    if (message == WM_KEYDOWN || message == WM_KEYUP) {
      // Presses and releases share one list. In real key messages bit 31 of lParam is set for a
      // release, which tells them apart.
      keys.emplace_back(static_cast<UINT>(wParam), lParam);
      return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

// An item that records its destruction.
class NamedItem : public CRV_RVTLCViewItem {
 public:
  // Without a log the item is destroyed silently; with one, the vector must outlive the item.
  explicit NamedItem(const std::string& name, std::vector<std::string>* gone = nullptr) : m_gone(gone) { text = name; }
  ~NamedItem() override {
    if (m_gone) m_gone->push_back(text);
  }

 private:
  std::vector<std::string>* m_gone;
};

// Keeps a listener registered for its own lifetime, so that a failed
// assertion cannot leave a dangling listener behind.
class Listening {
 public:
  Listening(CRV_ListenerAccu& list, CRV_Listener* listener, DWORD mask = 0) : m_list(list), m_listener(listener) {
    m_list.RegisterListener(listener, mask);
  }
  ~Listening() { m_list.UnregisterListener(m_listener); }
  // A copy would unregister the same listener a second time.
  Listening(const Listening&) = delete;
  Listening& operator=(const Listening&) = delete;

 private:
  CRV_ListenerAccu& m_list;
  CRV_Listener* m_listener;
};

// Box lets a test put its own subclass of the list box into the same setup.
template <typename Box = CRV_RVTLCBaseListbox>
class ListboxTest : public ::testing::Test {
 protected:
  static constexpr UINT kBoxId = 55;

  // Time is under the test's control from the start, before SetUp opens the display. The
  // destructor removes the clock while clock_ still exists.
  ListboxTest() : clock_(100000) { platform::Clock::Install(&clock_); }
  ~ListboxTest() override { platform::Clock::Install(nullptr); }

  void SetUp() override {
    lumira::display::StartDisplay(lumira::display::DisplayKind::Headless);
    ASSERT_TRUE(owner_.Make());
    ASSERT_EQ(view_.Create(&owner_, 0, 0, 300, 200, 0, 0, 0, nullptr, nullptr), 0);
    ASSERT_EQ(box_.AttachView(&view_, kBoxId, &owner_), 1);
    box_.SetFocusState(true);
  }
  void TearDown() override {
    // A test that ends with SHIFT or CTRL held would pass the pressed key on to the next one. A
    // negative key state means the key is down.
    for (int key : {VK_SHIFT, VK_CONTROL})
      if (::GetKeyState(key) < 0) lumira::user::InjectKey(key, false);
    // TearDown also runs after a failed SetUp, when the list box may have no window yet.
    if (box_.GetSafeHwnd()) box_.DestroyWindow();
    view_.DestroyControl();
    owner_.DestroyWindow();
    lumira::display::StopDisplay();
  }

  // Appends the names in order, to the parent if given and otherwise to the top level. The items
  // belong to the list; the returned pointers are only for use in the test.
  std::vector<CRV_RVTLCViewItem*> AddItems(std::vector<std::string> names, CRV_RVTLCViewItem* parent = nullptr) {
    std::vector<CRV_RVTLCViewItem*> out;
    for (const std::string& name : names) {
      auto* item = new NamedItem(name, &gone_);
      if (parent) {
        box_.InsertItemBefore(item, parent, nullptr);
      } else {
        box_.AddItem(item);
      }
      out.push_back(item);
    }
    return out;
  }
  CRVTreeListCtrl* Control() { return static_cast<CRVTreeListCtrl*>(view_.GetControl()); }
  // The centre of the item's row in the control's client coordinates.
  POINT Centre(CRV_RVTLCViewItem* item) {
    // The middle is rounded down: a row from 17 to 34 gives y = 25.
    RECT r{};
    view_.GetItemRect(item, &r);
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  }
  POINT Screen(POINT client) {
    Control()->ClientToScreen(&client);
    return client;
  }
  // Sent rather than posted, so the control has finished with the click when the call returns.
  void Press(POINT p) {
    ::SendMessage(Control()->GetSafeHwnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(p.x, p.y));
  }
  void Release(POINT p) { ::SendMessage(Control()->GetSafeHwnd(), WM_LBUTTONUP, 0, MAKELPARAM(p.x, p.y)); }
  void MoveHeld(POINT p) {
    ::SendMessage(Control()->GetSafeHwnd(), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(p.x, p.y));
  }
  void Click(CRV_RVTLCViewItem* item) {
    Press(Centre(item));
    Release(Centre(item));
  }
  // Walks the tree in row order, so the names come out in that order whatever the order of
  // selection.
  std::vector<std::string> Selected() {
    std::vector<std::string> out;
    for (CRV_RVTLCViewItem* i = box_.GetFirstChildItem(nullptr); i; i = box_.GetNextItem(i))
      if (view_.IsItemSelected(i)) out.push_back(i->text);
    return out;
  }
  std::vector<std::string> Order(CRV_RVTLCViewItem* parent = nullptr) {
    std::vector<std::string> out;
    for (CRV_RVTLCViewItem* i = box_.GetFirstChildItem(parent); i; i = box_.GetNextSiblingItem(i))
      out.push_back(i->text);
    return out;
  }
  // Posted commands reach the owner only once this has emptied the queue. Keys are not translated,
  // so no WM_CHAR arises.
  static void Pump() {
    MSG message;
    while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&message);
  }

  platform::TestClock clock_;
  OwnerWindow owner_;
  CRV_RVTLCView view_;
  Box box_;
  // As the last member this is destroyed before box_ and view_, so items must be gone by the end
  // of TearDown.
  std::vector<std::string> gone_;
};

}  // namespace treelist_test
