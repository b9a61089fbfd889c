#pragma once
// The side panel of the photo browser: a skinned child dialog that hosts
// one animated topic menu, or one element that fills it. Derived
// navigators decide what they show and what they store; this base runs
// their hooks in order when the window is made and destroyed.

#include <memory>

#include "skin/core/assistant/CRV_AssistantWndListener.h"
#include "ui/dialogs/CRVTessoDialog.h"

class CNavigatorMenu;
class CRV_RVTLCBaseListbox;

class CNavigator : public CRVTessoDialog, public CRV_AssistantWndListener {
 public:
  static constexpr UINT kDialogId = 1116;

  explicit CNavigator(CWnd* parent);
  ~CNavigator() override;

  UINT GetDialogId() const override { return kDialogId; }
  bool CloseOnEscape() const override { return false; }
  BOOL OnInitDialog() override;

  virtual void OnInitDone() = 0;
  virtual BOOL RestoreState() = 0;
  virtual BOOL StoreState() = 0;
  virtual CRV_RVTLCBaseListbox* GetListbox(int listId) = 0;
  virtual CRV_RVTLCBaseListbox* ActivateList(int listId, int kind, int flag) = 0;
  virtual void OpenAdjacentTopic(int direction) = 0;
  virtual bool GetOpenTopicListId(int& listId) = 0;
  // Creates `menu`'s window over this navigator's client area inside
  // `parent`, fills its topics and lays them out; false when either fails.
  virtual BOOL CreateMenuWindow(CNavigatorMenu& menu, CWnd* parent, BOOL visible);
  virtual BOOL CreateHeader() = 0;
  virtual BOOL CreateMenu() = 0;
  virtual BOOL CreateFooter() = 0;
  virtual void DestroyHeader() = 0;
  virtual void DestroyMenu() = 0;
  virtual void DestroyFooter() = 0;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  // Runs the destruction hooks; WM_DESTROY calls it.
  void OnDestroyNavigator();

  // A derived navigator's menu or element, destroyed with the window.
  std::unique_ptr<CWnd> m_owned;
};
