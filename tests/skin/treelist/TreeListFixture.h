/*
 * Gives tree-list tests a headless display, a clock they control and a recording parent window.
 * The clock is installed before SetUp opens the display and creates the parent; a test then calls
 * Make for a control of its own, whose notifications arrive in NotifyParent::WindowProc. TearDown
 * removes the control first, then its parent and the display.
 */
#pragma once
// A headless parent window that records the tree-list notifications it
// receives (message 1024: the code and, for element records, the element),
// and a control made inside it.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "platform/display/Display.h"
#include "platform/kernel/Clock.h"
#include "platform/kernel/TestClock.h"
#include "platform/mfc/Mfc.h"
#include "platform/user/User.h"
#include "skin/treelist/CRVTreeListCtrl.h"

namespace treelist_test {

constexpr UINT kNotifyMessage = 1024;

// Values copied out of the notification record, so a test can check them after the message is
// over.
struct Notice {
  int code;
  TreeElement* element;  // the first element of a single-element record
  TreeElement* reference = nullptr;
  int count = 0;
};

class NotifyParent : public CWnd {
 public:
  bool Make(int width, int height) {
    const char* cls = AfxRegisterWndClass(0, nullptr, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    return CreateEx(0, cls, "", WS_POPUP | WS_VISIBLE, 0, 0, width, height, nullptr, nullptr) != FALSE;
  }
  std::vector<int> Codes() const {
    std::vector<int> out;
    for (const Notice& n : notices) out.push_back(n.code);
    return out;
  }
  int CountOf(int code) const {
    int count = 0;
    for (const Notice& n : notices) count += n.code == code;
    return count;
  }
  std::vector<Notice> notices;
  // Runs inside each notification, as an owner's handler would.
  std::function<void(int, LPARAM)> onNotice;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == kNotifyMessage) {
      const int code = static_cast<int>(wParam);
      TreeElement* element = nullptr;
      // Only these codes are read as a selection record; for others lParam is not touched. The
      // range test relies on the codes from TLCN_LBUTTONDOWN to TLCN_EXPANDED being numbered
      // together.
      const bool single = (code >= TLCN_LBUTTONDOWN && code <= TLCN_EXPANDED) || code == TLCN_MOVING ||
                          code == TLCN_MOVED || code == TLCN_SELCHANGED || code == TLCN_REMOVED;
      TreeElement* reference = nullptr;
      int count = 0;
      if (single && lParam) {
        const auto* record = reinterpret_cast<const tagsTLCNSelection*>(lParam);
        // An empty record leaves the element null instead of reading past the list.
        if (record->count > 0) element = record->elements[0];
        reference = record->reference;
        count = record->count;
      }
      notices.push_back(Notice{code, element, reference, count});
      // Called after recording, so the handler already finds its own notice. The answer is 0
      // whatever it does.
      if (onNotice) onNotice(code, lParam);
      return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

class TreeListTest : public ::testing::Test {
 protected:
  TreeListTest() : clock_(100000) { platform::Clock::Install(&clock_); }
  ~TreeListTest() override { platform::Clock::Install(nullptr); }

  void SetUp() override {
    lumira::display::StartDisplay(lumira::display::DisplayKind::Headless);
    ASSERT_TRUE(parent_.Make(400, 300));
  }
  void TearDown() override {
    // The control goes while its parent window still exists.
    control_.reset();
    parent_.DestroyWindow();
    lumira::display::StopDisplay();
  }
  // A control of `style` over `rect` whose notifications reach the parent.
  CRVTreeListCtrl* Make(DWORD style, RECT rect = RECT{0, 0, 200, 150}) {
    // A second call replaces, and so destroys, the earlier control; pointers from the first call
    // are then dead.
    control_ = std::make_unique<CRVTreeListCtrl>(parent_.GetSafeHwnd(), style, 0x000000, 0xFFFFFF);
    // EXPECT rather than ASSERT, because ASSERT cannot be used in a function that returns a value.
    EXPECT_TRUE(control_->CreateControl(&parent_, rect, 77));
    control_->SetNotifyTarget(kNotifyMessage, nullptr);
    return control_.get();
  }
  static void Pump() {
    MSG message;
    while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&message);
  }

  platform::TestClock clock_;
  NotifyParent parent_;
  std::unique_ptr<CRVTreeListCtrl> control_;
};

}  // namespace treelist_test
