#include "foundation/threads/CRVGuiThread.h"

#include "foundation/threads/IRvThreadEnvironment.h"
#include "platform/diag/Exceptions.h"

CRVGuiThread::CRVGuiThread(LPCSTR name) : CRVThread(nullptr, nullptr, name) {}

BOOL CRVGuiThread::StartGui(int priority, UINT stackSize, DWORD creationFlags, LPSECURITY_ATTRIBUTES security,
                            CRVExceptionHandler* handler, IRvThreadEnvironment* environment) {
  m_pExceptionHandler = handler;
  m_pEnvironment = environment;
  m_pfnThreadProc = nullptr;
  m_pThreadParams = nullptr;
  return CreateAndRun(&CRVGuiThread::GuiEntry, priority, stackSize, creationFlags, security);
}

DWORD CRVGuiThread::GuiEntry(LPVOID parameter) {
  auto* self = static_cast<CRVGuiThread*>(parameter);
  platform::AltSignalStack faultStack;
  self->EnterThread();
  const int exitCode = self->InitInstance() ? self->Run() : self->ExitInstance(0);
  platform::SetThreadFaultFilter(nullptr, nullptr);
  if (self->m_bAutoDelete) delete self;
  return static_cast<DWORD>(exitCode);
}

int CRVGuiThread::Run() {
  BOOL idle = TRUE;
  LONG idleCount = 0;
  MSG message{};
  for (;;) {
    if (m_pEnvironment) m_pEnvironment->OnThreadStart();
    while (idle && !PeekMessage(&message, nullptr, 0, 0, PM_NOREMOVE)) {
      if (!OnIdle(idleCount++)) idle = FALSE;
    }
    do {
      if (!GetMessage(&message, nullptr, 0, 0)) {
        if (m_pEnvironment) m_pEnvironment->OnThreadEnd();
        return ExitInstance(static_cast<int>(message.wParam));
      }
      DispatchThreadMessage(message);
      if (IsIdleMessage(message)) {
        idle = TRUE;
        idleCount = 0;
      }
    } while (PeekMessage(&message, nullptr, 0, 0, PM_NOREMOVE));
  }
}

BOOL CRVGuiThread::OnIdle(LONG) { return FALSE; }

void CRVGuiThread::DispatchThreadMessage(const MSG&) {}

BOOL CRVGuiThread::IsIdleMessage(const MSG& message) { return message.message != WM_TIMER; }
