/*
 * Shows a progress box for a running search, preferring the main window's and creating its own
 * otherwise, and polls that box for cancellation between steps. The destructor closes whichever
 * box was used.
 */
#include "fileinfo/search/SearchProgress.h"

#include "files/ops/IMainWindowProgress.h"
#include "foundation/progress/IProgressDlg.h"
#include "platform/user/User.h"
#include "ui/progress/CProgressMessageDlg.h"

SearchProgress::SearchProgress(const char* text, UINT templateId, CWnd* dialog) : m_window(GetMainWindowProgress()) {
  m_box = m_window ? m_window->ShowProgressMessageText(text, templateId, TRUE) : nullptr;
  if (m_box) return;
  m_window = nullptr;
  m_own = std::make_unique<CProgressMessageDlg>(templateId, dialog);
  if (!m_own->Create(templateId, dialog)) return;
  m_own->CenterWindow(dialog);
  if (text && *text) m_own->SetText(text);
  m_own->ShowWindow(SW_SHOW);
  m_own->EnableCancel(TRUE);
  m_own->ShowCancel(SW_SHOW);
  m_box = m_own.get();
}

SearchProgress::~SearchProgress() {
  if (m_own) {
    // When Create failed, the object exists without a window and Box() stays null.
    if (m_own->GetSafeHwnd()) m_own->DestroyWindow();
  } else if (m_window) {
    m_window->CloseProgressMessage();
  }
}

bool SearchProgressStep(IProgressDlg* progress, const char* text, int percent) {
  if (!progress) return true;
  progress->SetText(text);
  progress->SetSubPos(percent);
  // Messages are pumped before IsCancelled is asked, so that a click on Cancel counts in this same
  // step.
  progress->PumpMessages();
  // The first call clears the pressed-since-last-call bit.
  GetAsyncKeyState(VK_ESCAPE);
  if (GetAsyncKeyState(VK_ESCAPE) & 0x8000) return false;
  return !progress->IsCancelled();
}
