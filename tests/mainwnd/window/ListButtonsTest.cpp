// The burn and export buttons follow the active list: each is enabled
// while the list's command-state record allows its work, and never when
// the window cannot do that work at all.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "browser/lists/CTessoBaseListbox.h"
#include "mainwnd/window/IMainListFactory.h"
#include "tests/mainwnd/window/MainWindowFixture.h"

namespace {

using mainwnd_test::MainWindow;

// A list whose record holds what the test puts there.
class StatedList : public CTessoBaseListbox {
 public:
  void GetCommandStates(int* states, int defaultState) override {
    CTessoBaseListbox::GetCommandStates(states, defaultState);
    states[CKestruneDlg::kExportSelectedState] = exportState;
    states[CKestruneDlg::kBurnSelectedState] = burnState;
  }
  int exportState = 0, burnState = 0;
};

class WindowWithStatedList : public CTessoGUI_Vistorb {
 public:
  // One list stands for each list that a selection may make active.
  CRV_RVTLCBaseListbox* GetListbox(int listId) override {
    if (!list) return CTessoGUI_Vistorb::GetListbox(listId);
    return listId == 2950 || listId == 2951 || listId == 2954 || listId == 2957 ? list : nullptr;
  }
  bool OffersButtonWork(int id) const override { return id == kBurnButton ? burning : exporting; }
  StatedList* list = nullptr;
  bool burning = true, exporting = true;
};

// The explorer list as the window's list area makes it.
class StatedLists : public IMainListFactory {
 public:
  std::unique_ptr<CRV_RVTLCBaseListbox> CreateList(int listId, int, CWnd* parent) override {
    if (listId != 2950) return nullptr;
    // The area holds one reference and gives it back, as for the
    // program's lists.
    auto* made = new StatedList;
    made->AddRef();
    std::unique_ptr<CRV_RVTLCBaseListbox> owned(made);
    if (made->CreateWithView(parent, static_cast<UINT>(listId), RECT{0, 0, 10, 10}, 0, 0, 0) != 0) {
      owned.release();
      made->Release();
      return nullptr;
    }
    list = made;
    return owned;
  }
  StatedList* list = nullptr;
};

class ListButtons : public MainWindow {
 protected:
  void TearDown() override {
    if (list_) {
      if (list_->GetSafeHwnd()) list_->DestroyWindow();
      list_->Release();
    }
    MainWindow::TearDown();
  }
  WindowWithStatedList& Window() { return *static_cast<WindowWithStatedList*>(window_.get()); }
  bool Enabled(int id) {
    CWnd* button = window_->GetDlgItem(id);
    return button && button->IsWindowEnabled();
  }
  StatedList* list_ = nullptr;
  StatedLists lists_;
};

TEST_F(ListButtons, BurnAndExportFollowTheActiveListsStates) {
  Open<WindowWithStatedList>();
  ASSERT_NE(window_->GetDlgItem(CTessoGUI_Vistorb::kBurnButton), nullptr);
  ASSERT_NE(window_->GetDlgItem(CTessoGUI_Vistorb::kExportButton), nullptr);
  list_ = new StatedList;
  list_->AddRef();
  ASSERT_EQ(list_->CreateWithView(window_.get(), 2950, RECT{0, 0, 200, 200}, 0, 0, 0), 0);
  Window().list = list_;
  controller_->SetActiveListId(2950);

  // 0 enabled, 1 grayed, 2 disabled, 512 removed: only 0 lets the work run.
  const struct {
    const char* what;
    int burnState, exportState;
    bool burning, exporting;
    bool burnEnabled, exportEnabled;
  } cases[] = {
      {"a photo chosen: both allowed", 0, 0, true, true, true, true},
      {"a folder chosen: no burn, export", 1, 0, true, true, false, true},
      {"export grayed", 0, 1, true, true, true, false},
      {"both disabled", 2, 2, true, true, false, false},
      {"both removed", 512, 512, true, true, false, false},
      {"allowed, but nothing burns here", 0, 0, false, true, false, true},
      {"allowed, but nothing exports here", 0, 0, true, false, true, false},
      {"allowed again after a refusal", 0, 0, true, true, true, true},
  };
  for (const auto& c : cases) {
    list_->burnState = c.burnState;
    list_->exportState = c.exportState;
    Window().burning = c.burning;
    Window().exporting = c.exporting;
    window_->UpdateListButtonsFromActive();
    EXPECT_EQ(Enabled(CTessoGUI_Vistorb::kBurnButton), c.burnEnabled) << c.what;
    EXPECT_EQ(Enabled(CTessoGUI_Vistorb::kExportButton), c.exportEnabled) << c.what;
  }

  // Without an active list the buttons keep what they show.
  list_->burnState = list_->exportState = 2;
  controller_->SetActiveListId(2963);
  window_->UpdateListButtonsFromActive();
  EXPECT_TRUE(Enabled(CTessoGUI_Vistorb::kBurnButton));
  EXPECT_TRUE(Enabled(CTessoGUI_Vistorb::kExportButton));
}

// A new selection in any list refreshes the buttons, whichever window the
// list reports to first; the notification's code without a list window is
// a command and leaves them.
TEST_F(ListButtons, ASelectionChangeRefreshesThem) {
  Open<WindowWithStatedList>();
  list_ = new StatedList;
  list_->AddRef();
  ASSERT_EQ(list_->CreateWithView(window_.get(), 2950, RECT{0, 0, 200, 200}, 0, 0, 0), 0);
  Window().list = list_;
  controller_->SetActiveListId(2950);
  window_->UpdateListButtonsFromActive();
  ASSERT_TRUE(Enabled(CTessoGUI_Vistorb::kBurnButton));
  const LPARAM control = reinterpret_cast<LPARAM>(list_->GetControlWindow()->GetSafeHwnd());
  const struct {
    const char* what;
    int listId;
    LPARAM from;
    bool refreshed;
  } cases[] = {
      {"the explorer list", 2950, control, true},
      {"the desktop tree of the navigator", 2957, control, true},
      {"the database tree", 2954, control, true},
      {"the album list", 2951, control, true},
      {"a command of the same number", 2950, 0, false},
      {"a control that is no list", 1200, control, false},
  };
  bool allowed = true;
  for (const auto& c : cases) {
    // A list made active again refreshes the buttons by itself: that comes
    // first, then each row flips what the list allows, so that only a
    // refresh by the notification shows it.
    controller_->SetActiveListId(2950);
    allowed = !allowed;
    list_->burnState = list_->exportState = allowed ? 0 : 1;
    const bool before = Enabled(CTessoGUI_Vistorb::kBurnButton);
    window_->SendMessage(WM_COMMAND, MAKEWPARAM(c.listId, CRV_RVTLCBaseListbox::kSelectionChanged), c.from);
    EXPECT_EQ(Enabled(CTessoGUI_Vistorb::kBurnButton), c.refreshed ? allowed : before) << c.what;
    EXPECT_EQ(Enabled(CTessoGUI_Vistorb::kExportButton), c.refreshed ? allowed : before) << c.what;
    window_->UpdateListButtonsFromActive();
  }
}

// The explorer list lives in the window's list area: its new selection
// reaches the window all the same.
TEST_F(ListButtons, ASelectionInTheListAreaRefreshesThem) {
  SetMainListFactory(&lists_);
  Open<WindowWithStatedList>();
  ASSERT_NE(lists_.list, nullptr);
  ASSERT_EQ(window_->GetListbox(2950), lists_.list);
  CWnd* area = lists_.list->GetParent();
  ASSERT_NE(area, window_.get());
  controller_->SetActiveListId(2950);
  const LPARAM control = reinterpret_cast<LPARAM>(lists_.list->GetControlWindow()->GetSafeHwnd());
  for (int state : {1, 0, 2}) {
    lists_.list->burnState = lists_.list->exportState = state;
    area->SendMessage(WM_COMMAND, MAKEWPARAM(2950, CRV_RVTLCBaseListbox::kSelectionChanged), control);
    EXPECT_EQ(Enabled(CTessoGUI_Vistorb::kBurnButton), state == 0) << state;
    EXPECT_EQ(Enabled(CTessoGUI_Vistorb::kExportButton), state == 0) << state;
  }
}

}  // namespace
