#pragma once
// Progress and cancel callback of long operations: the position goes from
// 0 to 100; Continue pumps the caller's messages and answers 0 once the
// user cancelled. A progress window behind it may also take texts, a range
// of its own (Begin, then SetPos and Step in that range), and questions;
// the defaults of those answer E_FAIL and do nothing. Objects of it cross
// into device plug-ins, so its layout is part of their interface.

#include "platform/base/WinTypes.h"

struct THostedDialog;

class CUserInterfaceCallback {
 public:
  virtual ~CUserInterfaceCallback() = default;
  virtual void SetPosition(int position) = 0;
  virtual BOOL Continue() = 0;

  virtual HRESULT SetText(LPCSTR) { return E_FAIL; }
  virtual HRESULT Begin(LPCSTR, int, int) { return E_FAIL; }
  virtual HRESULT SetPos(int) { return E_FAIL; }
  virtual HRESULT DisableCancel() { return E_FAIL; }
  virtual HRESULT Close() { return E_FAIL; }
  virtual int MessageBox(LPCSTR) { return 0; }
  virtual HRESULT SetValues(int, int, int) { return E_FAIL; }
  virtual HRESULT SetDetailText(LPCSTR text) { return SetText(text); }
  virtual HRESULT Step(int) { return E_FAIL; }
  virtual HRESULT Reset() { return E_FAIL; }
  // Runs a dialog of a caller that has no windows of its own modally and
  // answers the id of the button that closed it; -1 when this callback
  // shows no dialogs.
  virtual INT_PTR RunHostedDialog(const THostedDialog&) { return -1; }
};
