#include "mainwnd/window/CMainCameraEventTarget.h"

#include "mainwnd/window/ICameraImportDialog.h"
#include "platform/user/User.h"

void CMainCameraEventTarget::Attach(HWND window) {
  // The router stops seeing the target before the window goes.
  if (!window) SetCameraEventTarget(nullptr);
  m_window = window;
  if (window) SetCameraEventTarget(this);
}

bool CMainCameraEventTarget::HasCameraList() {
  ICameraImportDialog* import = GetCameraImportDialog();
  return import && import->GetOpenDevicePage();
}

void CMainCameraEventTarget::SendToCameraList(UINT message, WPARAM wParam, LPARAM lParam) {
  ICameraImportDialog* import = GetCameraImportDialog();
  // Sent: the device id the parameter points at lives only for the call.
  if (HWND page = import ? import->GetOpenDevicePage() : nullptr) ::SendMessage(page, message, wParam, lParam);
}

void CMainCameraEventTarget::DescribeCamera(const char* deviceId, LPARAM, const char*) {
  if (deviceId && *deviceId) SetPendingImportSource(deviceId);
}

void CMainCameraEventTarget::PostCommand(UINT command) {
  if (m_window) ::PostMessage(m_window, WM_COMMAND, command, 0);
}
