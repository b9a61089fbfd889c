#include "mainwnd/window/CMainWindowPresence.h"

#include "mainwnd/window/CKestruneDlg.h"

CMainWindowPresence::~CMainWindowPresence() { Unregister(); }

void CMainWindowPresence::Register() {
  m_registered = true;
  RegisterMainWindowPresence(this);
}

// Only the window that registered gives the place back.
void CMainWindowPresence::Unregister() {
  if (!m_registered.exchange(false)) return;
  m_initialized = false;
  RegisterMainWindowPresence(nullptr);
}

CWnd* CMainWindowPresence::GetMainWindow() { return m_registered ? &m_window : nullptr; }
