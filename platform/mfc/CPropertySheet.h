#pragma once
// A property sheet: pages shown one at a time under tabs, with OK, Cancel
// and Apply. Leaving a page asks it (PSN_KILLACTIVE), OK and Apply ask
// every page made so far (PSN_APPLY), Cancel tells them (PSN_RESET).

#include <vector>

#include "platform/mfc/CDialog.h"
#include "platform/mfc/CPropertyPage.h"
#include "platform/mfc/CTabCtrl.h"

constexpr int ID_APPLY_NOW = 0x3021;
constexpr int AFX_IDC_TAB_CONTROL = 0x3020;

class CPropertySheet : public CDialog {
 public:
  explicit CPropertySheet(LPCSTR caption = "", CWnd* parent = nullptr, UINT selectPage = 0);

  void AddPage(CPropertyPage* page);
  int GetPageCount() const { return static_cast<int>(m_pages.size()); }
  CPropertyPage* GetPage(int index) const;
  CPropertyPage* GetActivePage() const;
  int GetActiveIndex() const { return m_active; }
  // Shows another page, asking the one shown first; FALSE when it refused.
  // Before the sheet runs, it chooses the page the sheet opens on.
  BOOL SetActivePage(int index);
  BOOL SetActivePage(CPropertyPage* page);
  CTabCtrl* GetTabControl() { return &m_tabs; }

  INT_PTR DoModal() override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;

 private:
  friend class CPropertyPage;
  LRESULT Tell(CPropertyPage* page, UINT code);
  bool ApplyAll();
  void PageChanged();
  RECT PageArea();
  void FitPages();

  CString m_caption;
  std::vector<CPropertyPage*> m_pages;
  int m_active = -1;
  UINT m_firstPage = 0;
  CTabCtrl m_tabs;
  std::vector<BYTE> m_sheetTemplate;
};
