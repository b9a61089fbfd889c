#pragma once
// The base of the main window's tabs: a skinned child dialog made from its
// template id, with the toggle that opens and closes the album panel beside
// the browser. Commands and the lists' drop messages it does not handle go
// on to the window that holds it.

#include "ui/dialogs/CRVTessoDialog.h"

class CMasterTab : public CRVTessoDialog {
 public:
  static constexpr UINT kDropMessage = 0x4DE, kDropDoneMessage = 0x4DF;
  static constexpr UINT kDestinationToggle = 5848;

  CMasterTab(UINT templateId, CWnd* parent);
  bool CloseOnEscape() const override { return false; }
  // Made modeless on `parent`.
  virtual bool CreateTab(CWnd* parent);
  // The album panel opens (`shown`) or closes through the main window when
  // the toggle showed otherwise; returns what the toggle showed before.
  bool SetDestinationToggle(bool shown);
  // The toggle follows the panel, without telling the main window.
  void ShowDestinationToggle(bool shown);

 protected:
  LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  // The toggle's click: the panel closes when it was open, else it opens.
  void OnDestinationToggle();
};
