// The services the main window offers other subsystems: its progress box,
// the loading message, enabling the whole window, centring a rectangle,
// finding the control under a point and playing a video file.
#include <cstdio>

#include "files/model/MediaTypes.h"
#include "mainwnd/window/CKestruneDlg.h"
#include "audio/convert/IConversionService.h"
#include "platform/base/CRT.h"
#include "platform/kernel/Errors.h"
#include "platform/user/User.h"
#include "skin/treelist/CRV_RVTLCBaseListbox.h"
#include "ui/progress/CProgressMessageDlg.h"

namespace {

constexpr int kFirstControlId = 2500;
constexpr int kLastControlId = 2998;
constexpr int kNoControl = 2999;

bool HoldsPoint(const RECT& rect, POINT point) {
  return point.x >= rect.left && point.x < rect.right && point.y >= rect.top && point.y < rect.bottom;
}

}  // namespace

int CKestruneDlg::ShowProgressMessage(UINT templateId, UINT textId, BOOL cancel) {
  const int result = ShowProgressMessageText(nullptr, templateId, cancel);
  if (textId && m_progress && m_progress->GetSafeHwnd()) m_progress->SetTextById(textId);
  return result;
}

int CKestruneDlg::ShowProgressMessageText(const char* text, UINT templateId, BOOL cancel) {
  // The template is fixed until the box is closed: a later call with
  // another one reuses the box.
  if (!m_progress) m_progress = std::make_unique<CProgressMessageDlg>(templateId, this);
  if (m_progress->GetSafeHwnd()) {
    m_progress->ShowWindow(SW_SHOW);
    return 0;
  }
  if (!m_progress->Create(m_progress->GetDialogId(), this)) return 0;
  RECT rect;
  m_progress->GetWindowRect(&rect);
  CentreRectOnWindow(rect);
  m_progress->SetWindowPos(nullptr, rect.left, rect.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  m_progress->ShowWindow(SW_SHOW);
  m_progress->EnableCancel(cancel);
  m_progress->SetText(text ? text : "");
  m_progress->ShowCancel(cancel ? SW_SHOW : SW_HIDE);
  return 1;
}

int CKestruneDlg::CloseProgressMessage() {
  if (!m_progress) return 0;
  if (m_progress->GetSafeHwnd()) m_progress->DestroyWindow();
  m_progress.reset();
  return 1;
}

CWnd* CKestruneDlg::ShowConvertDialog() {
  // A window the user closed is made afresh.
  if (m_convertDialog && !m_convertDialog->GetSafeHwnd()) m_convertDialog.reset();
  if (!m_convertDialog) {
    IConversionService* service = GetConversionService();
    if (service) m_convertDialog = service->MakeConvertDialog(this);
    if (!m_convertDialog) return nullptr;
  }
  m_convertDialog->ShowWindow(SW_SHOW);
  m_convertDialog->CenterWindow();
  return m_convertDialog.get();
}

BOOL CKestruneDlg::PumpProgressMessage() {
  if (!m_progress || !m_progress->GetSafeHwnd()) return FALSE;
  m_progress->PumpMessages();
  return m_progress->IsCancelled();
}

void CKestruneDlg::ShowLoadingMessage(int number, int) {
  char line[64];
  std::snprintf(line, sizeof line, "#Disp: ShowLoadingMessage(%d)\n", number);
  OutputDebugString(line);
}

void CKestruneDlg::EnableMainWindow(BOOL enable) {
  EnableWindow(enable);
  if (enable) UpdateListButtonsFromActive();
}

void CKestruneDlg::CentreRectOnWindow(RECT& rect) {
  RECT window{};
  GetWindowRect(&window);
  const int width = rect.right - rect.left;
  const int height = rect.bottom - rect.top;
  rect.left = window.left + (window.right - window.left - width) / 2;
  rect.top = window.top + (window.bottom - window.top - height) / 2;
  rect.right = rect.left + width;
  rect.bottom = rect.top + height;
  const int maximum = GetSystemMetrics(SM_CYMAXIMIZED);
  if (maximum > 0 && rect.bottom > maximum) {
    rect.top -= rect.bottom - maximum;
    rect.bottom = maximum;
  }
}

int CKestruneDlg::GetControlIdAtPoint(POINT screenPoint) {
  POINT client = screenPoint;
  ScreenToClient(&client);
  const HWND child = ::ChildWindowFromPoint(m_hWnd, client);
  if (!child) return 0;
  if (child == m_hWnd) {
    for (int id = kFirstControlId; id <= kLastControlId; ++id) {
      CWnd* item = GetDlgItem(id);
      if (!item) continue;
      RECT rect;
      item->GetWindowRect(&rect);
      if (HoldsPoint(rect, screenPoint)) return id;
    }
    return kNoControl;
  }
  char className[32] = {};
  GetClassName(child, className, sizeof className);
  if (_stricmp(className, "Static") == 0) return ::GetDlgCtrlID(child);
  for (int id = kFirstListId; id <= kLastListId; ++id) {
    CRV_RVTLCBaseListbox* list = GetListbox(id);
    CWnd* window = list ? list->GetControlWindow() : nullptr;
    if (!window || !window->GetSafeHwnd()) continue;
    RECT rect;
    window->GetWindowRect(&rect);
    if (HoldsPoint(rect, screenPoint)) return id;
  }
  return 0;
}
