#pragma once
// The base of the online services' tab dialogs: a row of tab buttons over a
// sheet in which one page shows. A page ends the dialog through message
// 32868 (wParam its result) and reports a running operation through 32869;
// while one runs, Cancel, closing and ending do nothing.

#include "ui/dialogs/CTessoDlg.h"

class CWLBTabsBase : public CTessoDlg {
 public:
  static constexpr UINT kTemplateId = 32616;
  static constexpr int kSheet = 6597, kTab1 = 6598, kTab2 = 6599, kTab3 = 6600, kBox = 5867;
  static constexpr UINT kPageEnds = 32868;
  static constexpr UINT kPageBusy = 32869;
  // Bits of LayoutTabButtons.
  static constexpr unsigned kShowTab1 = 1, kShowTab2 = 2, kShowTab3 = 4;

  CWLBTabsBase(UINT templateId, CWnd* parent);

  void RegisterControls() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  // -1 until a page ended the dialog.
  int GetResult() const { return m_result; }
  bool IsBusy() const { return m_busy; }
  // Hides the tabs whose bit is clear; the shown ones, each as wide as the
  // widest, overlap by one pixel and are centred on the dialog.
  void LayoutTabButtons(unsigned flags);

 protected:
  // The sheet's area in the dialog's client coordinates.
  bool SheetRect(RECT& rect);

 private:
  bool m_busy = false;
  int m_result = -1;
};
