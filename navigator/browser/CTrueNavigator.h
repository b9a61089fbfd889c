#pragma once
// A navigator that shows one element at a time over its whole area and
// switches between elements by an element id; the concrete navigator says
// which element an id stands for and makes it on first need.

#include "navigator/base/CNavigator.h"

class INavigatorElement;

class CTrueNavigator : public CNavigator {
 public:
  explicit CTrueNavigator(CWnd* parent);

  void OnInitDone() override {}
  BOOL RestoreState() override;
  BOOL StoreState() override;
  CRV_RVTLCBaseListbox* GetListbox(int listId) override;
  BOOL CreateHeader() override { return 0; }
  BOOL CreateMenu() override { return 0; }
  BOOL CreateFooter() override { return 0; }
  void DestroyHeader() override {}
  void DestroyMenu() override {}
  void DestroyFooter() override {}

  virtual const char* GetStateSection() const { return nullptr; }
  virtual void Relayout();
  virtual bool GetElement(int elementId, INavigatorElement*& element) = 0;
  virtual void HideElement(INavigatorElement* element) = 0;

  // Remembers the id also when the switch fails.
  bool SwitchElement(int elementId);
  int GetCurrentElementId() const { return m_currentId; }
  INavigatorElement* GetCurrentElement() const { return m_current; }

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  int m_currentId = 0;

 private:
  INavigatorElement* m_current = nullptr;
};
