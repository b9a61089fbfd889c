#include "ui/menus/CRVTessoMenu.h"

#include "ui/menus/IRVTessoMenuListener.h"

CRVTessoMenu::CRVTessoMenu(int menuId, IRVTessoMenuListener* owner) : m_menuId(menuId), m_owner(owner) {
  if (m_owner) m_owner->OnMenuCreated(this);
}

CRVTessoMenu::~CRVTessoMenu() {
  if (m_owner) m_owner->OnMenuDestroyed(this);
}

BOOL CRVTessoMenu::TrackPopupMenu(UINT flags, int x, int y, CWnd* window, LPCRECT rect) {
  if (m_owner) m_owner->OnMenuTrack(this);
  return CMenu::TrackPopupMenu(flags, x, y, window, rect);
}
