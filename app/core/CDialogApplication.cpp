/*
 * Answers the dialogs' calls by forwarding them to the application object, its static functions or
 * the start-up's call interface, turning standard strings into CString on the way.
 */
#include "app/core/CDialogApplication.h"

#include "app/core/CKestruneApp.h"
#include "app/startup/IApplicationCalls.h"
#include "foundation/config/ICRMHelp.h"
#include "platform/kernel/Threads.h"

CString CDialogApplication::GetSkinFolderPath() { return ApplicationCalls().GetSkinFolderPath().c_str(); }

CString CDialogApplication::GetProductName() { return m_app.GetProductName(); }

void CDialogApplication::ShowHelp(const ICRMHelp* caller, UINT topic) {
  const CString name = caller ? caller->GetHelpName() : CString();
  // A missing caller and a caller with an empty help name both arrive as null, so the application
  // has one case to handle; the local name keeps the text alive during the call.
  m_app.ShowHelp(name.IsEmpty() ? nullptr : name.GetString(), topic);
}

void CDialogApplication::CloseSplash() {
  // From another thread the call is dropped, not queued: the application's CloseSplash resets
  // m_splash without a lock.
  if (GetCurrentThreadId() == m_app.m_nThreadID) m_app.CloseSplash();
}

bool CDialogApplication::IsRunning() { return m_app.IsRunning(); }

CString CDialogApplication::GetVersionText() { return CKestruneApp::GetProgramVersion().c_str(); }

CString CDialogApplication::GetDefaultSkinFolderPath() { return CKestruneApp::GetDefaultSkinFolder().c_str(); }

int CDialogApplication::GetAppSettingInt(LPCSTR section, LPCSTR key, int defaultValue) {
  return m_app.GetSettingInt(section, key, defaultValue);
}

CString CDialogApplication::GetAppSettingString(LPCSTR section, LPCSTR key, LPCSTR defaultValue) {
  return m_app.GetSettingString(section, key, defaultValue);
}

BOOL CDialogApplication::WriteAppSettingInt(LPCSTR section, LPCSTR key, int value) {
  return m_app.WriteSettingInt(section, key, value);
}
