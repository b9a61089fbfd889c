#include "platform/mfc/CWinThread.h"

#include "platform/kernel/Threads.h"
#include "platform/mfc/CDC.h"
#include "platform/mfc/CGdiObject.h"
#include "platform/mfc/CImageList.h"
#include "platform/mfc/CMenu.h"
#include "platform/mfc/CWnd.h"

namespace {

thread_local CWinThread* t_thread = nullptr;

}  // namespace

CWinThread::CWinThread() {
  m_nThreadID = GetCurrentThreadId();
  if (!t_thread) t_thread = this;
}

CWinThread::~CWinThread() {
  if (t_thread == this) t_thread = nullptr;
}

BOOL CWinThread::InitInstance() { return FALSE; }

int CWinThread::ExitInstance() { return m_exitCode; }

BOOL CWinThread::PreTranslateMessage(MSG* message) {
  if (CWnd::WalkPreTranslateTree(nullptr, message)) return TRUE;
  CWnd* main = GetMainWnd();
  if (main && main->m_hWnd && message->hwnd != main->m_hWnd && main->PreTranslateMessage(message)) return TRUE;
  return FALSE;
}

BOOL CWinThread::PumpMessage() {
  if (!::GetMessage(&m_msgCur, nullptr, 0, 0)) {
    m_exitCode = static_cast<int>(m_msgCur.wParam);
    return FALSE;
  }
  if (!PreTranslateMessage(&m_msgCur)) {
    ::TranslateMessage(&m_msgCur);
    ::DispatchMessage(&m_msgCur);
  }
  return TRUE;
}

BOOL CWinThread::OnIdle(LONG count) {
  if (count == 0) {
    CWnd::DeleteTempMap();
    CDC::DeleteTempMap();
    CMenu::DeleteTempMap();
    CGdiObject::DeleteTempMap();
    CImageList::DeleteTempMap();
  }
  return FALSE;
}

int CWinThread::Run() {
  LONG idleCount = 0;
  bool idle = true;
  for (;;) {
    MSG peek;
    while (idle && !::PeekMessage(&peek, nullptr, 0, 0, PM_NOREMOVE))
      if (!OnIdle(idleCount++)) idle = false;
    do {
      if (!PumpMessage()) return ExitInstance();
      if (m_msgCur.message != WM_PAINT && m_msgCur.message != WM_TIMER) idle = true, idleCount = 0;
    } while (::PeekMessage(&peek, nullptr, 0, 0, PM_NOREMOVE));
  }
}

CWnd* CWinThread::GetMainWnd() { return m_pMainWnd; }

CWinThread* AfxGetThread() { return t_thread; }

CWnd* AfxGetMainWnd() {
  CWinThread* thread = AfxGetThread();
  return thread ? thread->GetMainWnd() : nullptr;
}
