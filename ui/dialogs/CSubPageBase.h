#pragma once
// A program dialog that also serves as a page inside an owner window (a tab
// of the file information dialog, a search page). Once the owner sets the
// host window, the page hands upward what belongs to the host: OK and
// Cancel (the page stays open), the commands it does not handle itself,
// the focus losses of its edit and combo boxes, and the Up and Down keys.
// Without a host it is an ordinary dialog.

#include "ui/dialogs/CRVTessoDialog.h"

class CSubPageBase : public CRVTessoDialog {
 public:
  // Sent to the host with a forwarded Up or Down key: wParam the virtual
  // key, lParam the address of the MSG record. Non-zero consumes the key.
  static constexpr UINT kForwardKeyMessage = 1372;

  CSubPageBase(UINT templateId, CWnd* parent);

  void SetHost(HWND host, UINT notificationMessage) {
    m_host = host;
    m_hostNotification = notificationMessage;
  }
  HWND GetHost() const { return m_host; }
  // The message derived pages send the host with IDOK or IDCANCEL to report
  // their own closing decisions; 0 for none.
  UINT GetHostNotification() const { return m_hostNotification; }

  BOOL PreTranslateMessage(MSG* message) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnOK() override;
  void OnCancel() override;

 private:
  LRESULT OnForwardedKey(WPARAM wParam, LPARAM lParam);

  HWND m_host = nullptr;
  UINT m_hostNotification = 0;
};
