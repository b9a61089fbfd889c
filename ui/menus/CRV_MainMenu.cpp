#include "ui/menus/CRV_MainMenu.h"

#include <algorithm>
#include <cctype>
#include <memory>

#include "platform/user/User.h"
#include "skin/controls/button/CRV_UniButton.h"
#include "skin/core/listeners/CRV_Sender.h"
#include "skin/core/menus/CRV_Menu.h"

namespace {

bool Visible(const CRV_UniButton* button) { return button && button->GetSafeHwnd() && button->IsWindowVisible(); }

// The letter after the first "&" of a caption, upper case; 0 for none.
char AccessLetter(const CString& caption) {
  const std::string text = caption.GetString();
  const size_t amp = text.find('&');
  if (amp == std::string::npos || amp + 1 >= text.size()) return 0;
  return static_cast<char>(std::toupper(static_cast<unsigned char>(text[amp + 1])));
}

}  // namespace

CRV_MainMenu::CRV_MainMenu(UINT templateId, CWnd* parent) : CRVTessoDialog(templateId, parent) {}

CRV_MainMenu::~CRV_MainMenu() { StopTracking(); }

BOOL CRV_MainMenu::OnInitDialog() {
  const BOOL result = CRVTessoDialog::OnInitDialog();
  if (const char* iniFile = GetIniFileName()) {
    RegisterControls();
    if (LoadDesign(GetLayoutFolder().c_str(), iniFile, this)) CollectButtons();
  }
  return result;
}

void CRV_MainMenu::CollectButtons() {
  m_buttons.clear();
  for (HWND child = ::GetWindow(GetSafeHwnd(), GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
    auto* button = dynamic_cast<CRV_UniButton*>(CWnd::FromHandlePermanent(child));
    if (!button) continue;
    button->CRV_UniButtonListenerAccu::RegisterListener(static_cast<CRV_UniButtonListener*>(this), 0);
    m_buttons.push_back(button);
  }
}

CRV_UniButton* CRV_MainMenu::FindButton(UINT commandId) const {
  for (CRV_UniButton* button : m_buttons)
    if (button->GetCommandId() == commandId) return button;
  return nullptr;
}

LRESULT CRV_MainMenu::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_TIMER:
      if (wParam == kTrackingTimer) {
        OnTrackingTick();
        return 0;
      }
      break;
    case WM_MENUSELECT:
      m_menuSelectSeen = true;
      break;
    case kOpenButtonMessage:
      ShowButtonMenu(FindButton(static_cast<UINT>(wParam)));
      return 0;
    default:
      break;
  }
  return CRVTessoDialog::WindowProc(message, wParam, lParam);
}

void CRV_MainMenu::OnButtonClicked(const CRV_Sender& sender, UINT flags, const CPoint& point) {
  CRVTessoDialog::OnButtonClicked(sender, flags, point);
  if (CRV_UniButton* button = FindButton(static_cast<UINT>(sender.GetExtra()))) ShowButtonMenu(button);
}

bool CRV_MainMenu::HandleMenuKey(UINT virtualKey, UINT, UINT keyFlags) {
  if (!(keyFlags & KF_ALTDOWN)) return false;
  const char key = static_cast<char>(std::toupper(static_cast<int>(virtualKey & 0xFF)));
  for (CRV_UniButton* button : m_buttons) {
    if (AccessLetter(button->GetText()) != key || !key) continue;
    OpenButtonMenu(button);
    return true;
  }
  return false;
}

void CRV_MainMenu::CloseMenu() {
  SendMessage(WM_CANCELMODE, 0, 0);
  if (m_currentButton) m_currentButton->SetCheck(FALSE, TRUE);
  SetCurrent(nullptr, nullptr);
}

void CRV_MainMenu::OpenButtonMenu(CRV_UniButton* button) {
  if (!button) return;
  SendMessage(WM_CANCELMODE, 0, 0);
  PostMessage(kOpenButtonMessage, button->GetCommandId(), 0);
}

void CRV_MainMenu::ShowButtonMenu(CRV_UniButton* button) {
  if (!button || !button->GetSafeHwnd()) return;
  const UINT buttonId = button->GetCommandId();
  CRV_Menu* menu = nullptr;
  CRV_Menu* submenus = nullptr;
  bool deleteMenu = true;
  bool deleteSubmenus = true;
  CListenerAccu<IRV_MainMenu>::ForEachLocked([&](IRV_MainMenu* listener) {
    listener->OnPrepareMenu(this, buttonId, &menu, &submenus, &deleteMenu, &deleteSubmenus);
  });
  if (!menu) menu = new CRV_Menu();
  if (!submenus && GetSubmenuCount() > 0) submenus = new CRV_Menu[static_cast<size_t>(GetSubmenuCount())];
  CListenerAccu<IRV_MainMenu>::ForEachLocked([&](IRV_MainMenu* listener) { listener->OnFillMenu(this, buttonId, menu, submenus); });

  button->SetCheck(TRUE, TRUE);
  SetCurrent(button, menu);
  ClearKeyStates();
  StartTracking();
  RECT rect{};
  button->GetWindowRect(&rect);
  const UINT command = static_cast<UINT>(
      menu->TrackPopupMenu(TPM_RETURNCMD | TPM_NONOTIFY | TPM_LEFTALIGN, rect.left, rect.bottom, this));
  StopTracking();
  SetCurrent(nullptr, nullptr);
  if (button->GetSafeHwnd()) button->SetCheck(FALSE, TRUE);
  if (deleteSubmenus) delete[] submenus;
  if (deleteMenu) delete menu;
  if (command >= 2)
    CListenerAccu<IRV_MainMenu>::ForEachLocked([&](IRV_MainMenu* listener) { listener->OnMenuCommand(this, buttonId, command); });
}

void CRV_MainMenu::SetCurrent(CRV_UniButton* button, CMenu* menu) {
  m_currentButton = button;
  m_currentMenu = menu;
}

void CRV_MainMenu::ClearKeyStates() {
  // Reading the keys resets what they report as pressed since.
  GetAsyncKeyState(VK_LEFT);
  GetAsyncKeyState(VK_RIGHT);
  m_leftKey = m_rightKey = 0;
}

void CRV_MainMenu::StartTracking() {
  if (!m_trackingTimer && GetSafeHwnd()) m_trackingTimer = SetTimer(kTrackingTimer, kTrackingPeriod);
}

void CRV_MainMenu::StopTracking() {
  if (m_trackingTimer && GetSafeHwnd()) KillTimer(m_trackingTimer);
  m_trackingTimer = 0;
}

CRV_UniButton* CRV_MainMenu::NextVisibleButton(bool forward) const {
  const auto current = std::find(m_buttons.begin(), m_buttons.end(), m_currentButton);
  if (current == m_buttons.end()) return nullptr;
  const size_t count = m_buttons.size();
  const size_t at = static_cast<size_t>(current - m_buttons.begin());
  for (size_t step = 1; step < count; ++step) {
    const size_t index = forward ? (at + step) % count : (at + count - step) % count;
    if (Visible(m_buttons[index])) return m_buttons[index];
  }
  return nullptr;
}

void CRV_MainMenu::OnTrackingTick() {
  if (!m_currentMenu) return;
  m_leftKey = GetAsyncKeyState(VK_LEFT);
  m_rightKey = GetAsyncKeyState(VK_RIGHT);
  // Arrow keys that moved inside the popup do not switch buttons.
  if (m_menuSelectSeen) {
    m_leftKey = m_rightKey = 0;
    m_menuSelectSeen = false;
  }
  if (!m_leftKey && !m_rightKey) {
    POINT cursor{};
    GetCursorPos(&cursor);
    if (cursor.x == m_lastCursor.x && cursor.y == m_lastCursor.y) return;
    m_lastCursor = cursor;
    for (CRV_UniButton* button : m_buttons) {
      if (!Visible(button)) continue;
      RECT rect{};
      button->GetWindowRect(&rect);
      if (!PtInRect(&rect, cursor)) continue;
      if (button != m_currentButton) OpenButtonMenu(button);
      break;
    }
    return;
  }
  if (CRV_UniButton* next = NextVisibleButton(m_rightKey != 0)) OpenButtonMenu(next);
  m_leftKey = m_rightKey = 0;
}
