#pragma once
// The "Search for files and folders" dialog: one page per kind of search in
// a tab control, what happens with the results and how many are kept. On
// "Start search" the current page makes a search description; hard-disk,
// EXIF and database searches run at once under the main window's progress
// box, as does the similar-photo page's (offered when the face recognition
// registered it). The explorer lists a database search's hits by running
// its query again.

#include <memory>
#include <vector>

#include "fileinfo/search/CDBSearchDlg.h"
#include "fileinfo/search/CEXIFSearchPage.h"
#include "fileinfo/search/CFileSearchExSys.h"
#include "fileinfo/search/ISearchPage.h"
#include "ui/dialogs/CTessoDlg.h"

class CFileSearchDescription;
class CFileSearchDescriptionBase;
class CFileSearchDescriptionHD;

class CFileSearchEx : public CTessoDlg {
 public:
  static constexpr UINT kTemplateId = 980;
  enum Control : int {
    kTab = 4917, kAimList = 4918, kAimAdd = 4629, kAimBrowse = 4632, kMaxResults = 4614,
  };
  static constexpr int kMinResults = 1, kMaxResultsLimit = 99999;

  // Takes a reference on `input` (may be null).
  CFileSearchEx(CFileSearchDescriptionBase* input, CWnd* parent);
  ~CFileSearchEx() override;

  const char* GetIniFileName() const override { return "Dialogs\\FileSearchEx.ini"; }
  BOOL OnInitDialog() override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  void OnOK() override;

  // After OK: borrowed (the caller takes its own reference), null without one.
  CFileSearchDescription* GetResult() const { return m_result; }
  int GetAim() const { return m_aim; }
  void SelectPage(int pageId);
  // The page ids of the tabs, in order.
  std::vector<int> PageIds() const;
  CFileSearchExSys& HardDiskPage() { return m_hardDiskPage; }
  CDBSearchDlg& DatabasePage() { return m_databasePage; }
  CEXIFSearchPage& ExifPage() { return m_exifPage; }
  // Null without a registered similar-photo page.
  ISearchPage* SimilarPhotoPage() { return m_similarPage.get(); }

  // Set before the dialog opens; 0 chooses by the input description.
  int m_requestedPage = 0;
  int m_aim = 0;
  int m_maxResults = 50;

 protected:
  // The program's information box.
  virtual void ShowMessage(const CString& text);

 private:
  void AddPage(UINT titleId, const char* title, int pageId, UINT templateId, CSubPageBase& page);
  CSubPageBase* PageWindow(int pageId);
  void ShowPage(int pageId);
  void SetResult(CFileSearchDescription* result);
  bool TakeData();
  int ChooseFirstPage() const;
  bool RunSimilarPhotoSearch();
  void RunHardDiskSearch(CFileSearchDescriptionHD* search);
  bool TakeDatabaseSearch();

  CFileSearchDescriptionBase* m_input;
  CFileSearchDescription* m_result = nullptr;
  CDBSearchDlg m_databasePage;
  CFileSearchExSys m_hardDiskPage;
  CEXIFSearchPage m_exifPage;
  std::unique_ptr<ISearchPage> m_similarPage;
  int m_currentPage = 0;
};
