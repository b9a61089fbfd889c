#pragma once
// What long operations tell the progress window. The skinned dialog, its
// thread-safe variant and the feedback window of time-sliced jobs implement
// it, so that code reporting progress runs unchanged in all three. Work runs
// on the GUI thread and calls PumpMessages between steps, which keeps the
// window alive and lets the user press Cancel.

#include <atomic>

#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

class CWnd;

class IProgressDlg {
 public:
  virtual ~IProgressDlg() = default;
  // Makes the modeless window from dialog template `dialogId`.
  virtual BOOL Create(UINT dialogId, CWnd* parent) = 0;
  virtual void SetText(LPCTSTR text) = 0;
  virtual void SetTextById(UINT stringId) = 0;
  virtual void SetSubText(LPCTSTR text) = 0;
  virtual void SetSubTextById(UINT stringId) = 0;
  // Percent of the main bar and of the second bar.
  virtual void SetPos(int percent) = 0;
  virtual void SetSubPos(int percent) = 0;
  virtual void EnableCancel(BOOL enable) = 0;
  virtual void ShowCancel(int showCommand) = 0;
  virtual BOOL IsCancelled() = 0;
  virtual void Close() = 0;
  virtual void CloseIfCancelled() = 0;
  // Handles the calling thread's pending messages.
  virtual void PumpMessages() = 0;
  virtual void SetTextString(LPCTSTR text) { SetText(text); }
  virtual void SetTextResource(UINT stringId) { SetTextById(stringId); }

 protected:
  // The last text given to SetText or SetSubText.
  CString m_strText;
  // Set by Cancel, cleared when the window is initialised. Written on the
  // GUI thread; a worker reporting through a thread-safe dialog reads it.
  std::atomic<LONG> m_bCancelled{0};
  // Whether this dialog disabled its owner, and which window that was.
  LONG m_bOwnerDisabled = 0;
  HWND m_hDisabledOwner = nullptr;
  // The window that had the focus when the dialog window was initialised.
  HWND m_hPreviousFocus = nullptr;
};
