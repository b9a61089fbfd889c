#include "tests/ui/menus/MenuBarFixture.h"

#include <cstring>

#include "platform/user/DialogTemplate.h"
#include "platform/user/User.h"
#include "skin/core/templates/tagsRVBTemplate.h"

TestMenuBar::TestMenuBar() : CRV_MainMenu(0, nullptr) {
  lumira::user::DialogDescription d;
  d.style = WS_POPUP | WS_VISIBLE;
  d.cx = 300, d.cy = 20;
  m_template = d.Build();
  m_face = std::make_unique<CRV_DIB>();
  m_face->Create(50, 20, 24, 0);
  m_face->Fill(RGB(40, 40, 60));
}

TestMenuBar::~TestMenuBar() {
  if (GetSafeHwnd()) DestroyWindow();
}

bool TestMenuBar::Make(int x, int y) {
  if (!CreateIndirect(m_template.data())) return false;
  SetWindowPos(nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  return true;
}

BOOL TestMenuBar::OnInitDialog() {
  const BOOL result = CRV_MainMenu::OnInitDialog();
  int left = 0;
  for (const Button& b : kButtons) {
    tagsRVBTemplate t;
    t.options = RVB_OPT_CREATE | RVB_OPT_INIT;
    t.style = WS_CHILD | WS_VISIBLE;
    t.rect = RECT{left, 0, left + 50, 20};
    std::strcpy(t.text, b.caption);
    t.standardDib = m_face.get();
    t.pressedDib = m_face.get();
    t.placement = RECT{0, 0, 50, 20};
    auto button = std::make_unique<CRV_UniButton>();
    if (button->CreateFromTemplate(this, b.id, &t)) m_made.push_back(std::move(button));
    left += 60;
  }
  CollectButtons();
  return result;
}

LRESULT TestMenuBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_ENTERIDLE && popups > m_idledFor) {
    m_idledFor = popups;
    if (onPopupIdle) onPopupIdle(popups);
  }
  return CRV_MainMenu::WindowProc(message, wParam, lParam);
}
