#pragma once
// The main window's side of camera arrivals: an open import window's device
// page is told of the camera (1373); otherwise the camera becomes the
// source the next import window shows first, and the window is asked to
// open it (34240). Any thread may call.

#include "app/events/CameraEvents.h"

class CMainCameraEventTarget : public ICameraEventTarget {
 public:
  // Registers the target for `window`; null unregisters it.
  void Attach(HWND window);

  bool HasCameraList() override;
  void SendToCameraList(UINT message, WPARAM wParam, LPARAM lParam) override;
  void DescribeCamera(const char* deviceId, LPARAM parameter, const char* deviceName) override;
  void PostCommand(UINT command) override;

 private:
  HWND m_window = nullptr;
};
