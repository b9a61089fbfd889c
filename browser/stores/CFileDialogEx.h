#pragma once
// The open and save dialog with two settings its callers make before it is
// shown: the view of its file list (5 asks for thumbnails) and the screen
// rectangle the dialog moves to once it is up. Both are applied from a
// message the dialog posts to itself, so that they act on the laid-out
// dialog. The program opens files with view 5 at (100, 100, 800, 600).

#include "platform/mfc/CFileDialog.h"

class CFileDialogEx : public CFileDialog {
 public:
  static constexpr int kThumbnailView = 5;
  static constexpr UINT kAdjustMessage = 1025;

  CFileDialogEx(BOOL openFileDialog, LPCSTR defaultExtension = nullptr, LPCSTR fileName = nullptr,
                DWORD flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, LPCSTR filter = nullptr, CWnd* parent = nullptr);

  void SetViewMode(int mode) { m_viewMode = mode; }
  int GetViewMode() const { return m_viewMode; }
  // Used only when width and height are both positive.
  void SetWindowRect(const RECT& rect) { m_windowRect = rect; }

  void OnInitDone() override;
  afx_msg LRESULT OnAdjust(WPARAM wParam, LPARAM lParam);

 private:
  int m_viewMode = 0;
  RECT m_windowRect{};

  DECLARE_MESSAGE_MAP()
};
