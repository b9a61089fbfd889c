#include "browser/stores/CFileDialogEx.h"

#include "platform/mfc/MessageMap.h"
#include "platform/user/User.h"

BEGIN_MESSAGE_MAP(CFileDialogEx, CFileDialog)
ON_MESSAGE(CFileDialogEx::kAdjustMessage, OnAdjust)
END_MESSAGE_MAP()

CFileDialogEx::CFileDialogEx(BOOL openFileDialog, LPCSTR defaultExtension, LPCSTR fileName, DWORD flags, LPCSTR filter,
                             CWnd* parent)
    : CFileDialog(openFileDialog, defaultExtension, fileName, flags, filter, parent) {}

void CFileDialogEx::OnInitDone() { PostMessage(kAdjustMessage, 0, 0); }

LRESULT CFileDialogEx::OnAdjust(WPARAM, LPARAM) {
  // The dialog is its own frame here: there is no outer window around it.
  HWND frame = m_hWnd;
  if (!frame) return 0;
  if (m_viewMode == kThumbnailView) {
    if (HWND view = ::GetDlgItem(frame, kFileListId)) ::SendMessage(view, WM_COMMAND, kThumbnailViewCommand, 0);
  }
  const int width = m_windowRect.right - m_windowRect.left;
  const int height = m_windowRect.bottom - m_windowRect.top;
  if (width > 0 && height > 0) ::MoveWindow(frame, m_windowRect.left, m_windowRect.top, width, height, TRUE);
  return 0;
}
