/*
 * Pairs menu handles with objects, thread by thread. Attach records an object as permanent so that
 * FromHandlePermanent finds it, and CreateMenu and CreatePopupMenu go through it; Detach and the
 * destructor remove that record. FromHandle hands out temporary objects instead, which
 * DeleteTempMap clears. TrackPopupMenu runs a menu with its handle and owner noted in the thread
 * state.
 */
#include "platform/mfc/CMenu.h"

#include <map>
#include <memory>

#include "platform/mfc/AfxThreadState.h"
#include "platform/mfc/CWnd.h"

namespace {

// Both maps go together when the thread ends: the temporary objects let
// go of their handles first (they never owned them), and a menu object that
// outlives the maps (a static one) no longer looks itself up.
thread_local bool t_mapsGone = false;
struct MenuMaps {
  std::map<HMENU, CMenu*> permanent;
  std::map<HMENU, std::unique_ptr<CMenu>> temporary;
  ~MenuMaps() {
    CMenu::DeleteTempMap();
    t_mapsGone = true;
  }
};
thread_local MenuMaps t_maps;

void ForgetPermanent(const CMenu* object, HMENU menu) {
  if (t_mapsGone) return;
  auto it = t_maps.permanent.find(menu);
  // Erased only if the entry is still this object's, since another object may have attached the
  // same handle later and replaced it.
  if (it != t_maps.permanent.end() && it->second == object) t_maps.permanent.erase(it);
}

}  // namespace

CMenu::~CMenu() {
  if (!m_hMenu) return;
  ForgetPermanent(this, m_hMenu);
  ::DestroyMenu(m_hMenu);
}

CMenu* CMenu::FromHandle(HMENU menu) {
  if (!menu) return nullptr;
  auto& slot = t_maps.temporary[menu];
  if (!slot) {
    slot = std::make_unique<CMenu>();
    slot->m_hMenu = menu;
  }
  return slot.get();
}

CMenu* CMenu::FromHandlePermanent(HMENU menu) {
  auto it = t_maps.permanent.find(menu);
  return it == t_maps.permanent.end() ? nullptr : it->second;
}

void CMenu::DeleteTempMap() {
  for (auto& [menu, object] : t_maps.temporary) object->m_hMenu = nullptr;  // never owned
  t_maps.temporary.clear();
}

BOOL CMenu::Attach(HMENU menu) {
  if (!menu || m_hMenu) return FALSE;
  m_hMenu = menu;
  t_maps.permanent[menu] = this;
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
  // Detach first drops the map entry and the member, so the destructor will not destroy the menu
  // again.
  return ::DestroyMenu(Detach());
}

int CMenu::GetMenuString(UINT item, CString& text, UINT flags) const {
  // A null buffer makes this call return only the length; the second gets length + 1 to fit the
  // terminator.
  const int length = ::GetMenuString(m_hMenu, item, nullptr, 0, flags);
  const int copied = ::GetMenuString(m_hMenu, item, text.GetBufferSetLength(length), length + 1, flags);
  text.ReleaseBuffer();
  return copied;
}

BOOL CMenu::TrackPopupMenu(UINT flags, int x, int y, CWnd* owner, LPCRECT rect) {
  _AFX_THREAD_STATE* state = AfxGetThreadState();
  // A menu tracked while another is running overwrites the state, so this copy brings back the
  // outer menu and owner when the inner one closes.
  const _AFX_THREAD_STATE previous = *state;
  state->m_hTrackingWindow = owner ? owner->m_hWnd : nullptr;
  state->m_hTrackingMenu = m_hMenu;
  const BOOL result = ::TrackPopupMenu(m_hMenu, flags, x, y, 0, owner ? owner->m_hWnd : nullptr, rect);
  *state = previous;
  return result;
}

void CMenu::DrawItem(LPDRAWITEMSTRUCT) {}
void CMenu::MeasureItem(LPMEASUREITEMSTRUCT) {}
