/*
 * Creates the navigator's three child windows on demand, keeps them laid out and ties the two
 * strips to the hub. SetMode(0) has EnsureElements make missing parts and link the strips, then
 * shows the parts; Relayout, which also runs on WM_SIZE, sizes the menu between the strips and
 * ends in PlaceFooter. The menu calls PlaceFooter again when its topics move. m_hubLinked holds
 * one link state for both strips, and the link is undone before a strip's window is destroyed.
 */
#include "navigator/optimize/CKDTNavigator.h"

#include <algorithm>

#include "engine/executor/CVazazORShortcutManager.h"
#include "platform/user/User.h"

namespace {

void ShowPart(CWnd& part, bool show) {
  if (part.GetSafeHwnd()) part.ShowWindow(show ? SW_SHOW : SW_HIDE);
}

int KDTNavigatorHeightOf(CWnd& part) {
  RECT rect{};
  part.GetWindowRect(&rect);
  return rect.bottom - rect.top;
}

}  // namespace

CKDTNavigator::CKDTNavigator(CWnd* parent) : CNavigator(parent), m_menu(this) {
  m_menu.SetTopicsMovedAction([this] { PlaceFooter(); });
}

CKDTNavigator::~CKDTNavigator() {
  // The hub is given the addresses of m_header and m_footer, so the registrations must be taken
  // back while both members still exist.
  LinkHub(false);
  if (m_footer.GetSafeHwnd()) m_footer.DestroyWindow();
  if (m_menu.GetSafeHwnd()) m_menu.DestroyWindow();
  if (m_header.GetSafeHwnd()) m_header.DestroyWindow();
}

bool CKDTNavigator::LinkStripsToHub(CKDTNavigatorHeaderOptimizer& header, CKDTNavigatorFooterOptimize& footer,
                                    bool on) {
  CVazazORShortcutManager* hub = CVazazORShortcutManager::GetInstance();
  if (!hub) return false;
  CPhotoFXRefreshManager& refresh = hub->GetRefreshManager();
  if (on) {
    header.GetListeners().AddListener(hub);
    refresh.AddUndoListener(&header);
    refresh.AddDestructiveModeListener(&header);
    footer.GetListeners().AddListener(hub);
    refresh.AddDestructiveModeListener(&footer);
    refresh.AddUndoListener(&footer);
  } else {
    footer.GetListeners().RemoveListener(hub);
    refresh.RemoveDestructiveModeListener(&footer);
    refresh.RemoveUndoListener(&footer);
    header.GetListeners().RemoveListener(hub);
    refresh.RemoveUndoListener(&header);
    refresh.RemoveDestructiveModeListener(&header);
  }
  return true;
}

// Repeated calls do nothing. Without a hub the flag stays as it was, so a later call tries again.
void CKDTNavigator::LinkHub(bool on) {
  if (on == m_hubLinked) return;
  if (LinkStripsToHub(m_header, m_footer, on)) m_hubLinked = on;
}

BOOL CKDTNavigator::OnInitDialog() {
  if (m_hasInitialRect)
    MoveWindow(m_initialRect.left, m_initialRect.top, m_initialRect.right - m_initialRect.left,
               m_initialRect.bottom - m_initialRect.top, FALSE);
  return CNavigator::OnInitDialog();
}

BOOL CKDTNavigator::RestoreState() {
  SetMode(0);
  return TRUE;
}

BOOL CKDTNavigator::StoreState() {
  if (m_menu.GetSafeHwnd()) m_menu.SaveTopicStates();
  return TRUE;
}

void CKDTNavigator::OpenAdjacentTopic(int direction) {
  if (m_mode == 0 && m_menu.GetSafeHwnd()) m_menu.OpenAdjacentTopic(direction);
}

bool CKDTNavigator::GetOpenTopicListId(int& listId) { return m_mode == 0 && m_menu.GetOpenTopicListId(listId); }

void CKDTNavigator::DestroyHeader() {
  // One flag covers both strips, so this cuts the footer's link too, until LinkHub(true) runs
  // again.
  LinkHub(false);
  if (m_header.GetSafeHwnd()) m_header.DestroyWindow();
}

void CKDTNavigator::DestroyMenu() {
  m_menu.RemoveAllTopics();
  if (m_menu.GetSafeHwnd()) m_menu.DestroyWindow();
}

void CKDTNavigator::DestroyFooter() {
  LinkHub(false);
  if (m_footer.GetSafeHwnd()) m_footer.DestroyWindow();
}

void CKDTNavigator::SetMode(int mode) {
  ShowPart(m_header, false);
  ShowPart(m_menu, false);
  ShowPart(m_footer, false);
  const int previous = m_mode;
  m_mode = mode;
  if (mode == 0) {
    if (!m_menu.GetSafeHwnd() || !m_footer.GetSafeHwnd()) EnsureElements();
    ShowPart(m_header, true);
    ShowPart(m_menu, true);
    ShowPart(m_footer, true);
  }
  Relayout();
  // Listeners get the old mode as argument, while GetMode() already gives the new one. They are
  // told even when the mode is set to its present value.
  m_listeners.ForEachLocked([&](IKDTNavigatorListener* listener) { listener->OnNavigatorModeChanged(this, previous); });
}

// False means that the navigator has no window or the menu could not be made. A missing header or
// footer is tolerated, because the other methods check for its window.
bool CKDTNavigator::EnsureElements() {
  if (!GetSafeHwnd()) return false;
  if (!m_header.GetSafeHwnd() && m_header.Create(CKDTNavigatorHeaderOptimizer::kDialogId, this)) {
    ShowPart(m_header, false);
    if (CWnd* minimize = m_header.GetDlgItem(static_cast<int>(CKDTNavigatorHeaderOptimizer::kMinimize)))
      minimize->ShowWindow(SW_HIDE);
  }
  if (!m_menu.GetSafeHwnd()) {
    if (!CreateMenuWindow(m_menu, this, FALSE)) return false;
    m_menu.LoadTopicStates();
    m_menu.ApplyAnimationSetting();
    m_menu.Relayout(true);
  }
  if (!m_footer.GetSafeHwnd() && m_footer.Create(CKDTNavigatorFooterOptimize::kDialogId, this))
    ShowPart(m_footer, false);
  LinkHub(true);
  return true;
}

// The strips keep their own heights and the menu gets the rest. With a client height of 800, a
// header of 40 and a footer of 50, the menu starts at 40 and is 710 high. When the strips leave no
// room, its height is 0 instead of negative.
void CKDTNavigator::Relayout() {
  if (!GetSafeHwnd()) return;
  RECT client{};
  GetClientRect(&client);
  const int width = client.right - client.left;
  int top = client.top, bottom = client.bottom;
  if (m_header.GetSafeHwnd()) {
    const int height = KDTNavigatorHeightOf(m_header);
    m_header.MoveWindow(client.left, top, width, height, TRUE);
    top += height;
  }
  if (m_footer.GetSafeHwnd()) bottom -= KDTNavigatorHeightOf(m_footer);
  if (m_menu.GetSafeHwnd()) m_menu.MoveWindow(client.left, top, width, bottom > top ? bottom - top : 0, TRUE);
  PlaceFooter();
}

void CKDTNavigator::PlaceFooter() {
  if (!GetSafeHwnd() || !m_footer.GetSafeHwnd()) return;
  RECT client{};
  GetClientRect(&client);
  const int height = KDTNavigatorHeightOf(m_footer);
  int top = client.bottom - height;
  // This reads the menu's own visible bit; IsWindowVisible would also be false while a parent is
  // hidden.
  if (m_menu.GetSafeHwnd() && (::GetWindowLongPtr(m_menu.GetSafeHwnd(), GWL_STYLE) & WS_VISIBLE)) {
    RECT menu{};
    m_menu.GetWindowRect(&menu);
    ScreenToClient(&menu);
    // With a client height of 800 and a footer of 50 the limit is 750. A menu at 40 whose topics
    // end at 300 puts the footer at 340; topics ending at 900 would give 940, so it stays at 750.
    top = std::min(top, menu.top + m_menu.GetTopicsEnd());
  }
  RECT now{};
  m_footer.GetWindowRect(&now);
  ScreenToClient(&now);
  // Skips needless moves and repaints. The height needs no test, as it was just read from the
  // footer itself.
  if (now.top == top && now.right - now.left == client.right - client.left) return;
  // Over the menu's lower part, which the footer covers while the topics
  // leave it free.
  m_footer.SetWindowPos(&CWnd::wndTop, client.left, top, client.right - client.left, height, SWP_NOACTIVATE);
  m_footer.UpdateWindow();
}

BOOL CKDTNavigator::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT code = HIWORD(static_cast<DWORD>(wParam));
  if (LOWORD(static_cast<DWORD>(wParam)) == CKDTNavigatorHeaderOptimizer::kClose && (code == 0 || code == BN_CLICKED)) {
    if (m_close) m_close();
    return TRUE;
  }
  return CNavigator::OnCommand(wParam, lParam);
}

LRESULT CKDTNavigator::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  const LRESULT result = CNavigator::WindowProc(message, wParam, lParam);
  // The base class handles the message first, so this layout has the last word on the parts.
  if (message == WM_SIZE) Relayout();
  return result;
}
