#include "ui/progress/CThreadedProgressDlg.h"

#include <new>

#include "platform/kernel/Threads.h"
#include "platform/user/User.h"
#include "ui/progress/CThreadedProgressCommandParam.h"
#include "ui/progress/IMainWindowPresence.h"
#include "ui/progress/ProgressIds.h"

CThreadedProgressDlg::CThreadedProgressDlg(UINT dialogId, CWnd* parent) : CProgressMessageDlg(dialogId, parent) {}

CThreadedProgressDlg::~CThreadedProgressDlg() = default;

LONG CThreadedProgressDlg::AddRef() { return ++m_refs; }

LONG CThreadedProgressDlg::Release() {
  const LONG left = --m_refs;
  if (left != 0) return left;
  // A window may only be destroyed by its own thread: a worker that lets go
  // of a dialog whose window is still open has it closed there; the close
  // command holds the last reference and frees the dialog on its way out.
  HWND window = GetSafeHwnd();
  if (window && ::GetWindowThreadProcessId(window, nullptr) != ::GetCurrentThreadId() && GetProgressMainWindow()) {
    if (CThreadedProgressCommandParam* command = CreateCommand()) {
      command->AddRef();
      command->Close();
      command->Release();
      return 0;
    }
  }
  delete this;
  return 0;
}

CThreadedProgressCommandParam* CThreadedProgressDlg::CreateCommand() {
  return new (std::nothrow) CThreadedProgressCommandParam(this);
}

CThreadedProgressCommandParam* CLockedThreadedProgressDlg::CreateCommand() {
  return new (std::nothrow) CLockedThreadedProgressCommandParam(this);
}

template <typename Fill>
BOOL CThreadedProgressDlg::Send(Fill fill) {
  CThreadedProgressCommandParam* command = CreateCommand();
  if (!command) return FALSE;
  command->AddRef();
  fill(*command);
  command->Release();
  return TRUE;
}

BOOL CThreadedProgressDlg::Create(UINT dialogId, CWnd* parent) {
  return Send([&](CThreadedProgressCommandParam& c) { c.Create(dialogId, parent); });
}

void CThreadedProgressDlg::SetText(LPCTSTR text) {
  Send([&](CThreadedProgressCommandParam& c) { c.SetText(text); });
}

void CThreadedProgressDlg::SetTextById(UINT stringId) {
  Send([&](CThreadedProgressCommandParam& c) { c.SetTextById(stringId); });
}

void CThreadedProgressDlg::SetSubText(LPCTSTR text) {
  Send([&](CThreadedProgressCommandParam& c) { c.SetSubText(text); });
}

void CThreadedProgressDlg::SetSubTextById(UINT stringId) {
  Send([&](CThreadedProgressCommandParam& c) { c.SetSubTextById(stringId); });
}

void CThreadedProgressDlg::SetPos(int percent) {
  Send([&](CThreadedProgressCommandParam& c) { c.SetPos(percent); });
}

void CThreadedProgressDlg::SetSubPos(int percent) {
  Send([&](CThreadedProgressCommandParam& c) { c.SetSubPos(percent); });
}

void CThreadedProgressDlg::EnableCancel(BOOL enable) {
  Send([&](CThreadedProgressCommandParam& c) { c.EnableCancel(enable); });
}

void CThreadedProgressDlg::ShowCancel(int showCommand) {
  Send([&](CThreadedProgressCommandParam& c) { c.ShowCancel(showCommand); });
}

void CThreadedProgressDlg::RequestRedraw() {
  Send([](CThreadedProgressCommandParam& c) { c.Redraw(); });
}

BOOL CThreadedProgressDlg::RequestClose() {
  Send([](CThreadedProgressCommandParam& c) { c.Close(); });
  return TRUE;
}

BOOL CThreadedProgressDlg::CreateWindowNow(UINT dialogId, CWnd* parent) {
  if (!CProgressMessageDlg::Create(dialogId, parent)) return FALSE;
  if (CWnd* main = GetProgressMainWindow()) CenterWindow(main);
  ShowWindow(SW_SHOW);
  ModifyStyle(WS_POPUP, WS_CHILD);
  return TRUE;
}

CThreadedProgressDlg* CreateThreadedProgressDlg() {
  return new (std::nothrow) CThreadedProgressDlg(progress_ids::kSimplest, nullptr);
}

LRESULT HandleProgressCommand(WPARAM wParam, LPARAM lParam) {
  if (wParam) {
    auto* command = reinterpret_cast<CThreadedProgressCommandParam*>(wParam);
    command->Execute();
    command->Release();
    return 1;
  }
  if (lParam == 1) {
    return reinterpret_cast<LRESULT>(
        static_cast<CThreadedProgressDlg*>(new (std::nothrow) CLockedThreadedProgressDlg(progress_ids::kSimplest, nullptr)));
  }
  return 1;
}
