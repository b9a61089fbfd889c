#pragma once
// The in-place calendar on a folder of the folder list: changes the day of
// the folder's date (its time of day stays) and regroups the folder.

#include "browser/columnedit/IFolderDateList.h"
#include "ui/columnedit/CColumnEditDlg.h"

class CCEOnFolderDate : public CColumnEditDlg {
 public:
  // Holds a reference on `item` and on `dateList`; `list` is the list's window.
  CCEOnFolderDate(IFolderDateItem* item, const RECT& cell, IFolderDateList* dateList, CWnd* list);
  ~CCEOnFolderDate() override;

 protected:
  void PrepareEditor(RECT& rect) override;
  void CommitValue() override;

 private:
  IFolderDateItem* m_item;
  IFolderDateList* m_dateList;
  SYSTEMTIME m_folderDate{};  // local time
};
