#include "app/core/CDialogApplication.h"

#include "app/core/CKestruneApp.h"
#include "app/startup/IApplicationCalls.h"
#include "foundation/config/ICRMHelp.h"
#include "platform/kernel/Threads.h"

CString CDialogApplication::GetSkinFolderPath() { return ApplicationCalls().GetSkinFolderPath().c_str(); }

CString CDialogApplication::GetProductName() { return m_app.GetProductName(); }

void CDialogApplication::ShowHelp(const ICRMHelp* caller, UINT topic) {
  const CString name = caller ? caller->GetHelpName() : CString();
  m_app.ShowHelp(name.IsEmpty() ? nullptr : name.GetString(), topic);
}

void CDialogApplication::CloseSplash() {
  if (GetCurrentThreadId() == m_app.m_nThreadID) m_app.CloseSplash();
}

bool CDialogApplication::IsRunning() { return m_app.IsRunning(); }
