#pragma once
// Asks what an import does with files whose names already exist in the
// target folder: overwrite them, skip them or stop. A layout that adds a
// rename button gets its answer too.

#include "ui/dialogs/CTessoDlg.h"

class CNameConflictDlg : public CTessoDlg {
 public:
  static constexpr UINT kTemplateId = 32502;
  static constexpr int kInfoIconId = 4758;
  // The answers, which are the buttons' ids.
  static constexpr int kOverwrite = 5111;
  static constexpr int kSkip = 4950;
  static constexpr int kRename = 4894;

  explicit CNameConflictDlg(CWnd* parent);

  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
};
