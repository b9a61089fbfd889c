#pragma once
// Steps forward and back through the rows of the last database search
// without fetching them all: rows are fetched as the cursor first reaches
// them and kept for stepping back.

#include <list>

namespace rvdba {
class IRVDBDataSet;
class IRVDBRead;
}  // namespace rvdba

class CListboxFilter;

class CDBHitCursor {
 public:
  CDBHitCursor();
  ~CDBHitCursor();
  CDBHitCursor(const CDBHitCursor&) = delete;
  CDBHitCursor& operator=(const CDBHitCursor&) = delete;

  // Any filter of the lists: a database filter or a search.
  void Start(CListboxFilter* filter);
  // The row handed out carries a reference for the caller; the one `row`
  // held before is released.
  bool Next(rvdba::IRVDBDataSet** row);
  bool Previous(rvdba::IRVDBDataSet** row);
  void Reset();

 private:
  static void HandOut(rvdba::IRVDBDataSet* found, rvdba::IRVDBDataSet** row);

  std::list<rvdba::IRVDBDataSet*> m_rows;
  // end() stands before the first and after the last row.
  std::list<rvdba::IRVDBDataSet*>::iterator m_position;
  rvdba::IRVDBRead* m_read = nullptr;
};
