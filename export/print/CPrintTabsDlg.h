#pragma once
// The print window: the pages of local printing and of the online print
// services behind tab buttons. The online pages (ordering prints, a photo
// book) show only when the online services registered them; otherwise
// their tabs stay hidden.

#include <memory>

#include "export/print/CPhotoPrint.h"
#include "ui/dialogs/CTessoDlg.h"

class CPhotoPrintDlg;
class ITabPage;

class CPrintTabsDlg : public CTessoDlg {
 public:
  static constexpr UINT kTemplateId = 32616;
  static constexpr int kTab1 = 6598, kTab2 = 6599, kTab3 = 6600, kSheet = 6597, kBox = 5867;
  // Posted by a page: wParam 1 for OK, 2 for Cancel.
  static constexpr UINT kPageNotify = 32868;
  static constexpr UINT kPageBusy = 32869;

  CPrintTabsDlg(int firstTab, CPhotoPrint* driver, PRINTDLG* setup, CWnd* parent);
  ~CPrintTabsDlg() override;

  const char* GetIniFileName() const override { return "Dialogs\\WLBTabs_print.ini"; }
  void RegisterControls() override;
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  CPhotoPrintDlg* GetLocalPage() const { return m_localPage.get(); }
  // The online page of tab 2 (prints) or 3 (book), or null.
  ITabPage* GetOnlinePage(int tab) const;
  // Handed to the print page when it is made.
  void SetPageState(const TPhotoPrintDlgState& state) { m_pageState = state; }
  int GetCurrentTab() const { return m_shownTab; }
  int GetResultCode() const { return m_resultCode; }
  void OnTabChanged();

 private:
  bool CreatePages();

  std::unique_ptr<CPhotoPrintDlg> m_localPage;
  std::unique_ptr<ITabPage> m_onlinePages[2];
  int m_firstTab;
  int m_chosenTab;
  int m_shownTab = 0;
  int m_resultCode = 0;
  bool m_busy = false;
  TPhotoPrintDlgState m_pageState;
  CPhotoPrint* m_driver;
  PRINTDLG* m_setup;
};
