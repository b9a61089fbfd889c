#pragma once
// The preview of the multi-rename dialog: one row per file with its old
// name, its new name and its tags under a header; clicking a header sorts
// the rows and numbers them again from the top, so the counter token
// follows the order the user sees.

#include "browser/lists/CTessoBaseListbox.h"

class CMultiRenameListbox : public CTessoBaseListbox {
 public:
  void SetupColumns();
  void OnHeaderClick(int column) override;
  // The rows' new names are made again at the next paint.
  void RedrawAllRows();
};
