#include "mainwnd/window/CMainCameraEventTarget.h"

#include "mainwnd/window/ICameraImportDialog.h"
#include "platform/user/User.h"

void CMainCameraEventTarget::Attach(HWND window) {
  // The router stops seeing the target before the window goes.
  if (!window) SetCameraEventTarget(nullptr);
  m_window = window;
  if (window) SetCameraEventTarget(this);
}

void CMainCameraEventTarget::SendToCameraList(UINT, WPARAM, LPARAM) {}

void CMainCameraEventTarget::DescribeCamera(const char* deviceId, LPARAM, const char*) {
  if (deviceId && *deviceId) SetPendingImportSource(deviceId);
}

void CMainCameraEventTarget::PostCommand(UINT command) {
  if (m_window) ::PostMessage(m_window, WM_COMMAND, command, 0);
}
