#pragma once
// The preview of the multi-rename dialog: one row per file with its old
// name, its new name and its tags under a header; clicking a header sorts
// the rows and numbers them again from the top, so the counter token
// follows the order the user sees.

#include "browser/lists/CTessoBaseListbox.h"

class CRenameEx;

class CMultiRenameListbox : public CTessoBaseListbox {
 public:
  void SetupColumns();
  // The engine whose clashes the rows show; not owned.
  void SetEngine(CRenameEx* engine) { m_engine = engine; }
  void OnHeaderClick(int column) override;
  // The rows' new names are made again at the next paint; the rows whose
  // names clash are marked anew first.
  void RedrawAllRows();

 private:
  CRenameEx* m_engine = nullptr;
};
