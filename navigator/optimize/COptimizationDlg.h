#pragma once
// The base of the optimisation panels: a skinned dialog that never closes
// on Escape but tells its listeners when Escape is released; other keys go
// to the main window's keyboard handler as in every program dialog.

#include "foundation/listeners/CListenerAccu.h"
#include "navigator/optimize/IOptimizationDlg.h"
#include "ui/dialogs/CRVTessoDialog.h"

class COptimizationDlg : public CRVTessoDialog {
 public:
  COptimizationDlg(UINT templateId, CWnd* parent, const char* helpName);

  bool CloseOnEscape() const override { return false; }
  LRESULT HandleKeyMessage(const MSG& message) override;
  const char* GetHelpName() const { return m_helpName; }
  CListenerAccu<IOptimizationDlg>& GetEscapeListeners() { return m_escape; }

 private:
  CListenerAccu<IOptimizationDlg> m_escape;
  const char* m_helpName;
};
