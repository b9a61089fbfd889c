#pragma once
// The source navigator of the browser. On the database side it shows the
// database element, which holds the browser's topic menu; on the folder
// side it shows no element. It keeps the last element under
// "WendalSourceNavigator" and, through the element, the topics' states.

#include <memory>

#include "navigator/browser/CTrueNavigator.h"

class CDBNaviElement;

class CExplorerSourceNavi : public CTrueNavigator {
 public:
  static constexpr int kFolderMode = 0, kDatabaseMode = 1;
  static constexpr int kDatabaseElement = 34267;

  explicit CExplorerSourceNavi(int mode);
  ~CExplorerSourceNavi() override;

  const char* GetStateSection() const override { return "WendalSourceNavigator"; }
  bool GetElement(int elementId, INavigatorElement*& element) override;
  void HideElement(INavigatorElement* element) override;
  CRV_RVTLCBaseListbox* ActivateList(int listId, int kind, int flag) override;
  void OpenAdjacentTopic(int) override {}
  bool GetOpenTopicListId(int& listId) override;
  BOOL StoreState() override;

  // Made (with its window and its topics' states) on first need; null in
  // folder mode.
  CDBNaviElement* GetDatabaseElement();
  CDBNaviElement* FindDatabaseElement() const { return m_database.get(); }
  bool IsPreviewTopicOpen() const;
  CWnd* GetPreviewWindow() const;
  int GetMode() const { return m_mode; }

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  std::unique_ptr<CDBNaviElement> m_database;
  int m_mode;
};
