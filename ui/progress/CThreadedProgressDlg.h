#pragma once
// A progress dialog that any thread may drive: each IProgressDlg operation
// becomes a command carried out on the GUI thread in posting order, and the
// worker never waits for the GUI; it sees a Cancel click through
// IsCancelled. The locked variant sends its commands instead, so that each
// call returns after the GUI thread has carried it out. Dialogs are
// reference counted and freed on the GUI thread once the last command for
// them has run.
//
// A worker: CreateThreadedProgressDlg, AddRef, Create, texts and positions,
// IsCancelled between steps, RequestClose, Release. Close,
// CloseIfCancelled and PumpMessages act on the window directly and belong
// to the GUI thread.

#include <atomic>

#include "ui/progress/CProgressMessageDlg.h"

class CThreadedProgressCommandParam;

class CThreadedProgressDlg : public CProgressMessageDlg {
 public:
  CThreadedProgressDlg(UINT dialogId, CWnd* parent);

  using CProgressMessageDlg::Create;
  BOOL Create(UINT dialogId, CWnd* parent) override;
  void SetText(LPCTSTR text) override;
  void SetTextById(UINT stringId) override;
  void SetSubText(LPCTSTR text) override;
  void SetSubTextById(UINT stringId) override;
  void SetPos(int percent) override;
  void SetSubPos(int percent) override;
  void EnableCancel(BOOL enable) override;
  void ShowCancel(int showCommand) override;

  virtual LONG AddRef();
  // Deletes the dialog when the count reaches 0; a window still open then
  // is closed on the GUI thread first.
  virtual LONG Release();
  virtual void RequestRedraw();
  virtual BOOL RequestClose();
  // Null when memory runs out.
  virtual CThreadedProgressCommandParam* CreateCommand();

  // The operations of the plain dialog, for the commands on the GUI thread.
  BOOL CreateWindowNow(UINT dialogId, CWnd* parent);
  void SetTextNow(LPCTSTR text) { CProgressMessageDlg::SetText(text); }
  void SetTextByIdNow(UINT stringId) { CProgressMessageDlg::SetTextById(stringId); }
  void SetSubTextNow(LPCTSTR text) { CProgressMessageDlg::SetSubText(text); }
  void SetSubTextByIdNow(UINT stringId) { CProgressMessageDlg::SetSubTextById(stringId); }
  void SetPosNow(int percent) { CProgressMessageDlg::SetPos(percent); }
  void SetSubPosNow(int percent) { CProgressMessageDlg::SetSubPos(percent); }
  void EnableCancelNow(BOOL enable) { CProgressMessageDlg::EnableCancel(enable); }
  void ShowCancelNow(int showCommand) { CProgressMessageDlg::ShowCancel(showCommand); }

 protected:
  ~CThreadedProgressDlg() override;

 private:
  using CRV_ControlBase::SetText;  // as in CProgressMessageDlg
  template <typename Fill>
  BOOL Send(Fill fill);

  std::atomic<LONG> m_refs{0};
};

class CLockedThreadedProgressDlg : public CThreadedProgressDlg {
 public:
  using CThreadedProgressDlg::CThreadedProgressDlg;
  CThreadedProgressCommandParam* CreateCommand() override;
};

// A new threaded dialog (layout 3091, no parent) with no reference yet;
// null when memory runs out.
CThreadedProgressDlg* CreateThreadedProgressDlg();
// The main window's handler of message 1405: wParam a command, carried out
// and let go (1); wParam 0 with lParam 1 a new locked dialog made here on
// the GUI thread (its address, 0 when memory runs out); else 1.
LRESULT HandleProgressCommand(WPARAM wParam, LPARAM lParam);
