#pragma once
// The program's skinned popup menu, which tells its owner (when it has one)
// that it was made, is about to be shown and is going.
#include "skin/core/menus/CRV_Menu.h"

class IRVTessoMenuListener;

class CRVTessoMenu : public CRV_Menu {
 public:
  CRVTessoMenu(int menuId, IRVTessoMenuListener* owner);
  ~CRVTessoMenu() override;
  CRVTessoMenu(const CRVTessoMenu&) = delete;
  CRVTessoMenu& operator=(const CRVTessoMenu&) = delete;

  BOOL TrackPopupMenu(UINT flags, int x, int y, CWnd* window, LPCRECT rect = nullptr);
  int GetMenuId() const { return m_menuId; }
  IRVTessoMenuListener* GetOwner() const { return m_owner; }

 private:
  int m_menuId;
  IRVTessoMenuListener* m_owner;
};
