#pragma once
// The filter of a file list box: something that can make a database read
// for its files and count them. A combined filter keeps its two parts.

#include "files/model/CBrowseFileInfo.h"

namespace rvdba {
class IRVDBRead;
}

class CDatabaseFilter;

class CListboxFilter : public filemodel::CBrowseFileInfo {
 public:
  static constexpr int OperatorOr = 1;

  CListboxFilter() = default;
  // Takes a reference on each part.
  CListboxFilter(CDatabaseFilter* first, CDatabaseFilter* second, int op);
  ~CListboxFilter() override;
  CListboxFilter(const CListboxFilter&) = delete;
  CListboxFilter& operator=(const CListboxFilter&) = delete;

  virtual BOOL CreateRead(rvdba::IRVDBRead** read) = 0;
  virtual BOOL CountRows(int* count) = 0;

 protected:
  CDatabaseFilter* m_first = nullptr;
  CDatabaseFilter* m_second = nullptr;
  int m_operator = 0;
};
