#include "mainwnd/window/CMainWindowProgress.h"

#include "mainwnd/window/CKestruneDlg.h"
#include "ui/progress/CProgressMessageDlg.h"

CMainWindowProgress::~CMainWindowProgress() { Unregister(); }

void CMainWindowProgress::Register() { SetMainWindowProgress(this); }

void CMainWindowProgress::Unregister() {
  if (GetMainWindowProgress() == this) SetMainWindowProgress(nullptr);
}

IProgressDlg* CMainWindowProgress::GetProgressBox() {
  CProgressMessageDlg* box = m_window.GetProgressMessage();
  return box && box->GetSafeHwnd() ? box : nullptr;
}

IProgressDlg* CMainWindowProgress::ShowProgressMessageText(const char* text, UINT templateId, BOOL cancel) {
  m_window.ShowProgressMessageText(text, templateId, cancel);
  return GetProgressBox();
}

void CMainWindowProgress::CloseProgressMessage() { m_window.CloseProgressMessage(); }

CWnd* CMainWindowProgress::ShowConvertDialog() { return m_window.ShowConvertDialog(); }
