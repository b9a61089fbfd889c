#pragma once
// A menu bar of four skinned buttons (File, Edit, Database, Security) on a
// dialog of its own, and a listener that logs the popups it fills and the
// commands chosen in them.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "gfx/dib/CRV_DIB.h"
#include "skin/controls/button/CRV_UniButton.h"
#include "skin/core/menus/CRV_Menu.h"
#include "ui/menus/CRV_MainMenu.h"

class TestMenuBar : public CRV_MainMenu {
 public:
  struct Button {
    UINT id;
    const char* caption;
  };
  static constexpr Button kButtons[] = {{6426, "&File"}, {6427, "&Edit"}, {5323, "Data&base"}, {5324, "S&ecurity"}};

  TestMenuBar();
  ~TestMenuBar() override;
  bool Make(int x, int y);
  std::string GetLayoutFolder() override { return ""; }
  BOOL OnInitDialog() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  CRV_UniButton& ButtonAt(size_t index) { return *m_made[index]; }
  // Runs once at the first idle moment of each popup, with the number of
  // popups opened so far.
  std::function<void(int popups)> onPopupIdle;
  int popups = 0;

 private:
  std::vector<BYTE> m_template;
  std::unique_ptr<CRV_DIB> m_face;
  std::vector<std::unique_ptr<CRV_UniButton>> m_made;
  int m_idledFor = 0;
};

class MenuLog : public IRV_MainMenu {
 public:
  explicit MenuLog(TestMenuBar& bar) : m_bar(bar) {}
  void OnFillMenu(CRV_MainMenu*, UINT buttonId, CRV_Menu* menu, CRV_Menu*) override {
    ++m_bar.popups;
    filled.push_back(buttonId);
    menu->AppendItem(100 + buttonId % 100, "One", 0);
    menu->AppendItem(200 + buttonId % 100, "Two", 0);
  }
  void OnMenuCommand(CRV_MainMenu*, UINT buttonId, UINT command) override {
    chosen.push_back(std::to_string(buttonId) + ":" + std::to_string(command));
  }
  std::vector<UINT> filled;
  std::vector<std::string> chosen;

 private:
  TestMenuBar& m_bar;
};
