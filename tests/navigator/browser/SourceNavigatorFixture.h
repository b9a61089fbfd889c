/*
 * Puts the main window at a test's disposal and leads from it to the navigator's topic menu.
 * Navigator() asks the window's pane afresh, Menu() goes through Navigator(), and the topic lists
 * and clicks go through Menu(), so no pointer is kept here when a test destroys the window and
 * opens it again. A test first calls OpenShown(), then acts, then pumps messages until the topics
 * have reached the state it expects.
 */
#pragma once
// The main window built headless from the program's skin with the browser's
// lists and the source navigator registered, as the program makes them.

#include <functional>
#include <vector>

#include "browser/items/CYVTessoItem.h"
#include "mainwnd/window/CBrowserListFactory.h"
#include "mainwnd/window/ISourceNavigator.h"
#include "navigator/browser/CDBNaviElement.h"
#include "navigator/browser/CExplorerSourceNavi.h"
#include "navigator/browser/NavigatorRegistration.h"
#include "navigator/menu/CNavigatorMenuItemBase.h"
#include "skin/core/assistant/CRV_AssistantButton.h"
#include "skin/core/assistant/CRV_AssistantTopic.h"
#include "tests/mainwnd/window/MainWindowFixture.h"
#include "tests/support/WaitUntil.h"

namespace navigator_test {

class SourceNavigator : public mainwnd_test::MainWindow {
 protected:
  void SetUp() override {
    MainWindow::SetUp();
    RegisterBrowserLists();
    RegisterSourceNavigator();
  }
  // Undoes SetUp in reverse: the base teardown runs while the lists and the navigator are still
  // registered.
  void TearDown() override {
    MainWindow::TearDown();
    UnregisterSourceNavigator();
    UnregisterBrowserLists();
    // The lists' icons and fonts are kept for the process.
    ReleaseItemResources();
  }
  void OpenShown() {
    Open();
    window_->ShowWindow(SW_SHOW);
    Pump();
  }
  static void Pump() {
    MSG message;
    while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&message);
  }
  // Null when the pane has no navigator or its window is of another class; Menu() then gives null
  // and the id lists come back empty.
  CExplorerSourceNavi* Navigator() {
    ISourceNavigator* source = window_->GetNavigatorPane().GetNavigator();
    return source ? dynamic_cast<CExplorerSourceNavi*>(source->GetWindow()) : nullptr;
  }
  CKDTDBNaviMenu* Menu() {
    CExplorerSourceNavi* navigator = Navigator();
    CDBNaviElement* element = navigator ? navigator->FindDatabaseElement() : nullptr;
    return element ? &element->GetTopicMenu() : nullptr;
  }
  std::vector<int> TopicIds() {
    std::vector<int> ids;
    if (CKDTDBNaviMenu* menu = Menu())
      for (CNavigatorMenuItemBase* item : menu->GetItems()) ids.push_back(item->GetTopicId());
    return ids;
  }
  // Ids come in menu order, so a result equal to {21} also proves that the other topics are
  // closed.
  std::vector<int> OpenTopics() {
    std::vector<int> ids;
    if (CKDTDBNaviMenu* menu = Menu())
      for (CNavigatorMenuItemBase* item : menu->GetItems())
        if (item->IsOpen()) ids.push_back(item->GetTopicId());
    return ids;
  }
  // A click on a topic's title as the mouse makes it.
  void ClickTitle(int topicId) {
    // A failed ASSERT returns from this helper alone and the test runs on, so callers check the
    // topics afterwards.
    CNavigatorMenuItemBase* item = Menu() ? Menu()->FindItem(topicId) : nullptr;
    ASSERT_NE(item, nullptr) << topicId;
    CRV_AssistantButton* button = item->GetTopic()->GetButton();
    ASSERT_NE(button, nullptr);
    const LPARAM inside = MAKELPARAM(4, 4);
    button->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, inside);
    button->SendMessage(WM_LBUTTONUP, 0, inside);
    Pump();
  }
  bool PumpUntil(const std::function<bool()>& done) {
    return lumira::test::WaitUntil([&] {
      Pump();
      return done();
    });
  }
};

}  // namespace navigator_test
