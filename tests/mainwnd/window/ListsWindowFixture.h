#pragma once
// The main window with lists the test makes and places in it, each handed
// out under its list id, on the real database of the media tests.

#include <map>
#include <vector>

#include "browser/lists/CTessoBaseListbox.h"
#include "platform/user/InputInjection.h"
#include "tests/mainwnd/window/MainWindowFixture.h"
#include "tests/mediadb/support/MediaDbTestEnv.h"

namespace mainwnd_test {

using mediadb::test::MediaDbTestEnv;
using mediadb::test::Record;

// A list that notes the drops it is handed.
class RecordingList : public CTessoBaseListbox {
 public:
  void OnDropped(CRV_RVTLCDropContainer*) override { ++drops; }
  void DeleteSelectedItems() override { ++removals; }
  int drops = 0;
  int removals = 0;
};

class WindowWithLists : public CTessoGUI_Vistorb {
 public:
  CRV_RVTLCBaseListbox* GetListbox(int listId) override {
    const auto found = lists.find(listId);
    return found == lists.end() ? nullptr : found->second;
  }
  void UpdateListButtonsFromActive() override { ++stateRefreshes; }
  std::map<int, CRV_RVTLCBaseListbox*> lists;
  int stateRefreshes = 0;
  // Pressed in the next menu the window opens, once it waits for input.
  std::vector<int> menuKeys;
  int menusShown = 0;
  // Where that menu's window stood, on the screen.
  RECT menuRect{};

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_ENTERIDLE && wParam == MSGF_MENU && !menuKeys.empty()) {
      ++menusShown;
      ::GetWindowRect(reinterpret_cast<HWND>(lParam), &menuRect);
      for (int key : menuKeys) {
        lumira::user::InjectKey(key, true);
        lumira::user::InjectKey(key, false);
      }
      menuKeys.clear();
      return 0;
    }
    return CTessoGUI_Vistorb::WindowProc(message, wParam, lParam);
  }
};

class ListsWindow : public MainWindow {
 protected:
  void SetUp() override {
    MainWindow::SetUp();
    Open<WindowWithLists>();
    window_->MoveWindow(0, 0, 700, 500);
    window_->ShowWindow(SW_SHOW);
  }
  void TearDown() override {
    Window().lists.clear();
    for (CTessoBaseListbox* list : made_) {
      if (list->GetSafeHwnd()) list->DestroyWindow();
      list->Release();
    }
    MainWindow::TearDown();
  }
  WindowWithLists& Window() { return *static_cast<WindowWithLists*>(window_.get()); }
  template <typename List>
  List* Add(int id, RECT rect) {
    auto* list = new List;
    list->AddRef();
    EXPECT_EQ(list->CreateWithView(window_.get(), static_cast<UINT>(id), rect, 0, 0, 0), 0);
    list->ShowWindow(SW_SHOW);
    made_.push_back(list);
    Window().lists[id] = list;
    return list;
  }
  static POINT Centre(CRV_RVTLCBaseListbox& list) {
    RECT rect{};
    list.GetControlWindow()->GetClientRect(&rect);
    POINT p{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    list.GetControlWindow()->ClientToScreen(&p);
    return p;
  }

  MediaDbTestEnv env_;
  std::vector<CTessoBaseListbox*> made_;
};

}  // namespace mainwnd_test
