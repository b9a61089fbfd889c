#pragma once
// Camera and scanner events of the acquisition subsystem, handed to the main
// window: to its camera list when it shows one (message 1373), else as the
// camera-import command (34240) after the device was described. The main
// window registers what it offers; while none is registered (or the
// acquisition subsystem is not part of the build) events find no window
// and are dropped.

#include "platform/base/WinTypes.h"

class CRVWiaEventCallback {
 public:
  virtual ~CRVWiaEventCallback() = default;
  virtual void OnWiaEvent(int reserved, const char* deviceId, LPARAM parameter, const char* deviceName) = 0;
};

class ICameraEventTarget {
 public:
  static constexpr UINT kCameraListMessage = 1373;
  static constexpr UINT kCameraImportCommand = 34240;

  virtual ~ICameraEventTarget() = default;
  virtual bool HasCameraList() = 0;
  virtual void SendToCameraList(UINT message, WPARAM wParam, LPARAM lParam) = 0;
  // Fills the process-wide camera description.
  virtual void DescribeCamera(const char* deviceId, LPARAM parameter, const char* deviceName) = 0;
  virtual void PostCommand(UINT command) = 0;
};

ICameraEventTarget* GetCameraEventTarget();
void SetCameraEventTarget(ICameraEventTarget* target);

class CCameraEventRouter : public CRVWiaEventCallback {
 public:
  void OnWiaEvent(int reserved, const char* deviceId, LPARAM parameter, const char* deviceName) override;
};
