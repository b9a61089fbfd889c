#pragma once
// The database side of the source navigator: one element that holds the
// browser's topic menu over its whole area and answers list questions
// through it.

#include "navigator/base/CNavigatorElement.h"
#include "navigator/browser/CKDTDBNaviMenu.h"

class CNavigator;

class CDBNaviElement : public CNavigatorElement {
 public:
  static constexpr UINT kDialogId = 32577;

  explicit CDBNaviElement(CNavigator& navigator);
  ~CDBNaviElement() override;

  // The element's window inside the navigator, then the menu's window
  // inside the element; false when either fails.
  virtual BOOL CreateIn(CNavigator& navigator);
  virtual bool GetOpenTopicListId(int& listId) { return m_menu.GetOpenTopicListId(listId); }
  CKDTDBNaviMenu& GetTopicMenu() { return m_menu; }

  bool OnInitSkinDialog() override;
  bool OnExitSkinDialog() override;
  void DestroyElement() override;
  CRV_RVTLCBaseListbox* GetListbox(int listId) override;
  CRV_RVTLCBaseListbox* ActivateList(int listId, int kind, int flag) override;
  void SetRect(const RECT& rect) override;
  using CNavigatorElement::Show;
  void Show() override;
  void Hide() override;

 private:
  CKDTDBNaviMenu m_menu;
};
