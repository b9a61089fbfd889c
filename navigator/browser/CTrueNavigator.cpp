/*
 * Keeps one element at a time filling the client area: m_currentId holds the wanted id, m_current
 * the element on show. Creating the window reads the stored id and switches to it; later size and
 * move messages fit the element again. List lookups go to the shown element alone.
 */
#include "navigator/browser/CTrueNavigator.h"

#include "app/mode/IMainWindowHost.h"
#include "navigator/base/CNavigatorElement.h"
#include "navigator/base/INavigatorElement.h"
#include "platform/user/User.h"

namespace {
constexpr const char* kElementKey = "LastOpenElement";
}

CTrueNavigator::CTrueNavigator(CWnd* parent) : CNavigator(parent) { m_fadingEnabled = true; }

BOOL CTrueNavigator::RestoreState() {
  const char* section = GetStateSection();
  IMainWindowHost* host = GetMainWindowHost();
  // Without a section nothing is read, so m_currentId keeps the value a derived constructor gave
  // it.
  if (!section) return FALSE;
  if (host) m_currentId = host->GetSettingInt(section, kElementKey, m_currentId);
  return TRUE;
}

BOOL CTrueNavigator::StoreState() {
  const char* section = GetStateSection();
  IMainWindowHost* host = GetMainWindowHost();
  if (!section) return FALSE;
  if (host) host->WriteSettingInt(section, kElementKey, m_currentId);
  return TRUE;
}

CRV_RVTLCBaseListbox* CTrueNavigator::GetListbox(int listId) {
  return m_current ? m_current->GetListbox(listId) : nullptr;
}

void CTrueNavigator::Relayout() {
  if (!m_current || !GetSafeHwnd()) return;
  RECT client{};
  GetClientRect(&client);
  m_current->SetRect(client);
}

// GetElement is asked before anything is hidden, so an unknown id leaves the old element on show.
// It may also succeed with a null element: the old one is then hidden and nothing takes its place.
bool CTrueNavigator::SwitchElement(int elementId) {
  m_currentId = elementId;
  INavigatorElement* element = nullptr;
  if (!GetElement(elementId, element)) return false;
  if (element != m_current) HideElement(m_current);
  m_current = element;
  Relayout();
  if (m_current) m_current->Show();
  return true;
}

LRESULT CTrueNavigator::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SIZE:
    case WM_MOVE: {
      const LRESULT result = CNavigator::WindowProc(message, wParam, lParam);
      Relayout();
      return result;
    }
    case WM_CREATE: {
      const LRESULT result = CNavigator::WindowProc(message, wParam, lParam);
      // -1 means the window was not created, so no element is made for it.
      if (result != -1) {
        RestoreState();
        SwitchElement(m_currentId);
      }
      return result;
    }
    default:
      return CNavigator::WindowProc(message, wParam, lParam);
  }
}

LRESULT CTrueNavigator::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  if (ForwardNavigatorMessage(GetParent(), message, wParam, lParam, &result)) return result;
  return CNavigator::DefWindowProc(message, wParam, lParam);
}
