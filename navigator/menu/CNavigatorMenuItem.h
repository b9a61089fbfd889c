#pragma once
// The standard topic of the navigator's menu: a plain child window that
// holds a header toolbar above a content page. Both dialogs are made on
// first need, laid out to the item's size and owned by the item; commands
// and list drops from them go up to the menu while it is shown.

#include <memory>

#include "navigator/menu/CNavigatorMenuItemBase.h"
#include "platform/mfc/CWnd.h"

class CDialog;

class CNavigatorMenuItem : public CWnd, public CNavigatorMenuItemBase {
 public:
  // Takes `header` and `page` (either may be null, then its id is 0).
  CNavigatorMenuItem(CNavigatorMenu& menu, CDialog* header, UINT headerId, CDialog* page, UINT pageId);
  ~CNavigatorMenuItem() override;

  bool CreateTopic(const CString& title, bool open, bool fills, int topicId, int sheetHeight, int helpId) override;
  bool MayOpen() override;
  void OnClosed() override;
  int GetOpenHeight() override;
  CRV_RVTLCBaseListbox* GetListbox(int listId) override;
  CRV_RVTLCBaseListbox* GetListboxEx(int, int, int) override { return nullptr; }
  CWnd* GetWindow() override { return this; }

  CDialog* GetHeader() const { return m_header.get(); }
  CDialog* GetPage() const { return m_page.get(); }
  // Makes the windows of the dialogs that have none; true when one was made.
  bool EnsureDialogs();
  void Layout();

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  std::unique_ptr<CDialog> m_header;
  std::unique_ptr<CDialog> m_page;
  UINT m_headerId;
  UINT m_pageId;
};
