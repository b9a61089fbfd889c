#pragma once
// One operation of a threaded progress dialog on its way to the GUI thread.
// A worker fills it through one setter; Dispatch posts it to the main window
// (message 1405), whose handler carries it out (HandleProgressCommand) and
// lets it go. The command holds a reference to its dialog for its whole
// life, so that no dialog is freed while a command for it is pending.

#include <atomic>

#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

class CThreadedProgressDlg;
class CWnd;

class CThreadedProgressCommandParam {
 public:
  enum Kind : LONG {
    kNone = 0, kCreate, kSetTextById, kSetText, kSetSubTextById, kSetSubText, kSetPos, kSetSubPos,
    kEnableCancel, kShowCancel, kClose, kRedraw
  };

  explicit CThreadedProgressCommandParam(CThreadedProgressDlg* dialog);
  CThreadedProgressCommandParam(const CThreadedProgressCommandParam&) = delete;
  CThreadedProgressCommandParam& operator=(const CThreadedProgressCommandParam&) = delete;

  virtual LONG AddRef();
  // Deletes the command when the count reaches 0.
  virtual LONG Release();
  // Each stores its kind and arguments and dispatches; Create and Close
  // answer 1.
  virtual BOOL Create(UINT dialogId, CWnd* parent);
  virtual void SetTextById(UINT stringId);
  virtual void SetText(LPCTSTR text);
  virtual void SetSubTextById(UINT stringId);
  virtual void SetSubText(LPCTSTR text);
  virtual void SetPos(int percent);
  virtual void SetSubPos(int percent);
  virtual void EnableCancel(BOOL enable);
  virtual void ShowCancel(int showCommand);
  virtual BOOL Close();
  virtual void Redraw();
  // Hands the command to the GUI thread; dropped while there is no main
  // window.
  virtual void Dispatch();

  // GUI thread: carries the command out on its dialog.
  void Execute();
  Kind GetKind() const { return m_kind; }

 protected:
  virtual ~CThreadedProgressCommandParam();
  // Posts (or sends, with `wait`) the command to the main window.
  void Deliver(bool wait);

 private:
  std::atomic<LONG> m_refs{0};
  Kind m_kind = kNone;
  UINT m_dialogId = 0;
  CWnd* m_parent = nullptr;
  UINT m_stringId = 0;
  CString m_text;
  int m_position = 0;
  BOOL m_enable = FALSE;
  int m_show = 0;
  CThreadedProgressDlg* m_dialog;
};

// The same command delivered synchronously: Dispatch returns once the GUI
// thread has carried it out.
class CLockedThreadedProgressCommandParam : public CThreadedProgressCommandParam {
 public:
  using CThreadedProgressCommandParam::CThreadedProgressCommandParam;
  void Dispatch() override;
};
