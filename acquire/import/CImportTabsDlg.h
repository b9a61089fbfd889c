#pragma once
// The import window: its pages behind tab buttons: the external devices,
// while the online services offer it the online content (the album
// manager), and the folder page that adds a folder to the media database.

#include <memory>
#include <string>

#include "ui/dialogs/CWLBTabsBase.h"

class CCameraImportDlg;
class CDBScanDlg;
class ITabPage;

class CImportTabsDlg : public CWLBTabsBase {
 public:
  // Not the print window's 32616: both layouts live in one resource table,
  // and the import's tabs, sheet and size are its own.
  static constexpr UINT kTemplateId = 32626;
  enum Page { kDevices = 1, kOnline = 2, kFolder = 3 };

  // `source`: what the device page shows first (a source id or a folder).
  CImportTabsDlg(int startPage, const std::string& source, CWnd* parent);
  ~CImportTabsDlg() override;

  const char* GetIniFileName() const override { return "Dialogs\\WLBTabs_import.ini"; }
  // The folder page's two texts, before the window opens: the program's
  // name (the product name by default) and the folder it starts with.
  void SetFolderTexts(const std::string& first, const std::string& second) {
    m_folderTexts[0] = first;
    m_folderTexts[1] = second;
  }
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

  // The result code and the page shown last.
  int GetResult(int& page) const {
    page = m_currentPage;
    return CWLBTabsBase::GetResult();
  }
  CCameraImportDlg* GetDevicePage() const { return m_devicePage.get(); }
  CDBScanDlg* GetFolderPage() const { return m_folderPage.get(); }
  // Null while the online services offer no page.
  ITabPage* GetOnlinePage() const { return m_onlinePage.get(); }
  void OnTab();

 private:
  int m_startPage;
  int m_currentPage = 0;
  bool m_devicePageActivated = false;
  bool m_onlinePageActivated = false;
  bool m_folderPageActivated = false;
  std::string m_folderTexts[2];
  std::unique_ptr<CCameraImportDlg> m_devicePage;
  std::unique_ptr<ITabPage> m_onlinePage;
  std::unique_ptr<CDBScanDlg> m_folderPage;
};
