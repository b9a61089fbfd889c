#pragma once
// The skinned dialog base of a navigator element. Commands and the list
// drops of its controls go on to the navigator that holds it, so that the
// main window sees them as the navigator's.

#include "navigator/base/INavigatorElement.h"
#include "ui/dialogs/CRVTessoDialog.h"

class CNavigatorElement : public CRVTessoDialog, public INavigatorElement {
 public:
  CNavigatorElement(UINT dialogId, CWnd* parent);

  UINT GetDialogId() const override { return m_dialogId; }
  const char* GetIniFileName() const override { return "Dialogs\\NavigatorElement.ini"; }
  bool CloseOnEscape() const override { return false; }

  // Makes the element's window as a child of `parent`.
  virtual BOOL CreateElement(CWnd* parent);
  virtual void DestroyElement();

  void SetRect(const RECT& rect) override;
  void Redraw(const RECT* rect) override;
  using CRVTessoDialog::Show;
  void Show() override;
  void Hide() override;

 protected:
  LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  // The element redraws a part of itself; the control base's whole-window
  // redraw is not one of its operations.
  using CRV_ControlBase::Redraw;
  UINT m_dialogId;
};

// Sends WM_COMMAND and the list drops (1246, 1247) synchronously to
// `target`; true (with the answer) when `message` is one of them.
bool ForwardNavigatorMessage(CWnd* target, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
