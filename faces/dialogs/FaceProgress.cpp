/*
 * Puts a text into the main window's progress box for a scope; m_opened records whether this
 * object opened the box, so a nested one leaves the outer box open.
 */
#include "faces/dialogs/FaceProgress.h"

#include "mainwnd/window/CKestruneDlg.h"
#include "ui/progress/CProgressMessageDlg.h"

FaceProgress::FaceProgress(const char* text) {
  CKestruneDlg* main = CKestruneDlg::GetMainDlg();
  if (!main || !text) return;
  if (CProgressMessageDlg* shown = main->GetProgressMessage()) {
    shown->SetText(text);
    return;
  }
  m_opened = main->ShowProgressMessageText(text, CKestruneDlg::kPlainWaitTemplate, FALSE) != 0;
}

FaceProgress::~FaceProgress() {
  if (!m_opened) return;
  if (CKestruneDlg* main = CKestruneDlg::GetMainDlg()) main->CloseProgressMessage();
}
