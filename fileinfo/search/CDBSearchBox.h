#pragma once
// The database search page on its own, for a dialog that asks the user for
// a search of the catalogue without starting one (the print and export
// dialog's "User defined:" source). OK runs the search the page built
// under the search's progress box and keeps it with its number of matches.

#include "fileinfo/search/CDBSearchDlg.h"
#include "mediadb/catalogue/IUserDatabaseSearch.h"
#include "ui/dialogs/CTessoDlg.h"

class CDBSearchBox : public CTessoDlg {
 public:
  static constexpr UINT kTemplateId = 843;

  // `current` (may be null) fills the page.
  CDBSearchBox(CFileSearchDescriptionBase* current, CWnd* parent);

  BOOL OnInitDialog() override;
  void OnOK() override;
  CDBSearchDlg& Page() { return m_page; }
  // After OK: the files the search found, at most its maximum.
  int Matches() const { return m_matches; }

 protected:
  // The program's information box.
  virtual void ShowMessage(const CString& text);

 private:
  CFileSearchDescriptionBase* m_current;
  CDBSearchDlg m_page;
  int m_matches = 0;
};

// The registered search of the "User defined:" source.
class UserDatabaseSearchBox : public IUserDatabaseSearch {
 public:
  bool Run(CWnd* parent, filemodel::CBrowseFileInfo* current, UserDatabaseSearch& result) override;
};
