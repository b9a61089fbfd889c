#pragma once
// The base of the dialogs that show one of several child pages under a row
// of tab buttons. A page reports a running operation with kPageBusy (wParam
// non-zero while it runs: Cancel and the close request then do nothing)
// and ends the dialog with kPageDone, whose wParam becomes the result.

#include "ui/dialogs/CTessoDlg.h"

class CWLBTabsBase : public CTessoDlg {
 public:
  static constexpr UINT kPageDone = 32868;
  static constexpr UINT kPageBusy = 32869;
  static constexpr int kTab1 = 6598, kTab2 = 6599, kTab3 = 6600, kSheet = 6597, kBox = 5867;
  // A fourth tab, after the third, for a dialog with one page more.
  static constexpr int kTab4 = 6601;
  // Bits of LayoutTabButtons.
  static constexpr int kShowTab1 = 1, kShowTab2 = 2, kShowTab3 = 4, kShowTab4 = 8;

  CWLBTabsBase(UINT templateId, CWnd* parent);

  // The tabs, the sheet, the line under the tabs and Cancel, by their skin
  // names.
  void RegisterControls() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnCancel() override;

  // -1 until a page ended the dialog.
  int GetResult() const { return m_result; }
  bool IsBusy() const { return m_busy; }
  // Shows the tabs whose bits are set (1 the first, 2 the second, 4 the
  // third, 8 the fourth), each as wide as the widest, side by side with one pixel shared
  // between neighbours, the row centred on the dialog.
  void LayoutTabButtons(int flags);

 protected:
  // The sheet's rectangle in the dialog's client coordinates.
  bool GetSheetRect(RECT& area);

 private:
  bool m_busy = false;
  int m_result = -1;
};
