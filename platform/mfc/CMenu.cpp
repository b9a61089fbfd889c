#include "platform/mfc/CMenu.h"

#include <map>
#include <memory>

#include "platform/mfc/AfxThreadState.h"
#include "platform/mfc/CWnd.h"

namespace {

thread_local std::map<HMENU, std::unique_ptr<CMenu>> t_temporary;
// Submenus are searched this deep at most, so that a menu that contains
// itself cannot loop.
constexpr int kMaxMenuDepth = 32;
thread_local std::map<HMENU, CMenu*> t_permanent;

void ForgetPermanent(const CMenu* object, HMENU menu) {
  auto it = t_permanent.find(menu);
  if (it != t_permanent.end() && it->second == object) t_permanent.erase(it);
}

}  // namespace

CMenu::~CMenu() {
  if (!m_hMenu) return;
  ForgetPermanent(this, m_hMenu);
  ::DestroyMenu(m_hMenu);
}

CMenu* CMenu::FromHandle(HMENU menu) {
  if (!menu) return nullptr;
  auto& slot = t_temporary[menu];
  if (!slot) {
    slot = std::make_unique<CMenu>();
    slot->m_hMenu = menu;
  }
  return slot.get();
}

CMenu* CMenu::FromHandlePermanent(HMENU menu) {
  auto it = t_permanent.find(menu);
  return it == t_permanent.end() ? nullptr : it->second;
}

void CMenu::DeleteTempMap() {
  for (auto& [menu, object] : t_temporary) object->m_hMenu = nullptr;  // never owned
  t_temporary.clear();
}

BOOL CMenu::Attach(HMENU menu) {
  if (!menu || m_hMenu) return FALSE;
  m_hMenu = menu;
  t_permanent[menu] = this;
  return TRUE;
}

HMENU CMenu::Detach() {
  HMENU menu = m_hMenu;
  if (menu) ForgetPermanent(this, menu);
  m_hMenu = nullptr;
  return menu;
}

BOOL CMenu::CreateMenu() { return Attach(::CreateMenu()); }
BOOL CMenu::CreatePopupMenu() { return Attach(::CreatePopupMenu()); }

BOOL CMenu::DestroyMenu() {
  if (!m_hMenu) return FALSE;
  return ::DestroyMenu(Detach());
}

int CMenu::GetMenuString(UINT item, CString& text, UINT flags) const {
  const int length = ::GetMenuString(m_hMenu, item, nullptr, 0, flags);
  const int copied = ::GetMenuString(m_hMenu, item, text.GetBufferSetLength(length), length + 1, flags);
  text.ReleaseBuffer();
  return copied;
}

BOOL CMenu::TrackPopupMenu(UINT flags, int x, int y, CWnd* owner, LPCRECT rect) {
  _AFX_THREAD_STATE* state = AfxGetThreadState();
  const _AFX_THREAD_STATE previous = *state;
  state->m_hTrackingWindow = owner ? owner->m_hWnd : nullptr;
  state->m_hTrackingMenu = m_hMenu;
  const BOOL result = ::TrackPopupMenu(m_hMenu, flags, x, y, 0, owner ? owner->m_hWnd : nullptr, rect);
  *state = previous;
  return result;
}

void CMenu::DrawItem(LPDRAWITEMSTRUCT) {}
void CMenu::MeasureItem(LPMEASUREITEMSTRUCT) {}

namespace {

CMenu* FindMenuOfItemBelow(CMenu* menu, UINT id, int depth) {
  if (!menu || !menu->m_hMenu || depth > kMaxMenuDepth) return nullptr;
  const HMENU handle = menu->m_hMenu;
  const int count = ::GetMenuItemCount(handle);
  for (int i = 0; i < count; ++i) {
    if (HMENU sub = ::GetSubMenu(handle, i)) {
      if (CMenu* object = CMenu::FromHandlePermanent(sub)) {
        if (static_cast<UINT>(reinterpret_cast<UINT_PTR>(sub)) == id) return menu;
        if (CMenu* found = FindMenuOfItemBelow(object, id, depth + 1)) return found;
        continue;
      }
    }
    if (::GetMenuItemID(handle, i) == id) return menu;
  }
  return nullptr;
}

}  // namespace

CMenu* CMenu::FindMenuOfItem(CMenu* menu, UINT id) { return FindMenuOfItemBelow(menu, id, 0); }

bool CMenu::RouteDrawItem(LPDRAWITEMSTRUCT draw) {
  if (!draw || draw->CtlType != ODT_MENU) return false;
  CMenu* menu = FromHandlePermanent(reinterpret_cast<HMENU>(draw->hwndItem));
  if (!menu) return false;
  menu->DrawItem(draw);
  return true;
}

bool CMenu::RouteMeasureItem(HWND owner, LPMEASUREITEMSTRUCT measure) {
  if (!owner || !measure || measure->CtlType != ODT_MENU) return false;
  const _AFX_THREAD_STATE* state = AfxGetThreadState();
  const HMENU start = state->m_hTrackingWindow == owner ? state->m_hTrackingMenu : ::GetMenu(owner);
  CMenu* found = FindMenuOfItem(FromHandlePermanent(start), measure->itemID);
  if (!found) return false;
  found->MeasureItem(measure);
  return true;
}
