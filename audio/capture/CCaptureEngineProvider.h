#pragma once
// The capture engine and the capture device list as the application object
// holds them: made on first demand with "DSound"/"DSBufferSize", the capture
// selection loaded first, and the capture objects created at once when
// audio input is enabled. The program's entry registers it with the
// application object.

#include <memory>

#include "app/core/ICaptureEngineProvider.h"

class CDSCaptureEngine;
class CDSDeviceManager;
class CKestruneApp;

class CCaptureEngineProvider : public ICaptureEngineProvider {
 public:
  explicit CCaptureEngineProvider(CKestruneApp* app);
  ~CCaptureEngineProvider() override;

  CDSCaptureEngine* GetCaptureEngine() override;
  bool IsCaptureEnabled() override;
  void ReleaseCaptureEngine() override;
  CDSDeviceManager* GetDeviceManager();

 private:
  CKestruneApp* m_app;
  std::unique_ptr<CDSDeviceManager> m_manager;
  std::unique_ptr<CDSCaptureEngine> m_engine;
};

// The registered provider's device manager; null before the registration.
CDSDeviceManager* GetCaptureDeviceManager();
