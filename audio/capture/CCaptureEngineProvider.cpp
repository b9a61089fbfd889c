/*
 * Creates the capture device manager and the capture engine on first request and publishes the
 * first provider built, so that GetCaptureDeviceManager can reach it without being handed one. The
 * engine keeps a plain pointer to the manager, so the manager is made first and destroyed last.
 */
#include "audio/capture/CCaptureEngineProvider.h"

#include <atomic>
#include <mutex>

#include "app/core/CKestruneApp.h"
#include "audio/capture/CDSCaptureEngine.h"
#include "audio/capture/CDSDeviceManager.h"
#include "audio/capture/IRecordingPlayEngine.h"

namespace {
std::atomic<CCaptureEngineProvider*> g_provider{nullptr};
}

CDSDeviceManager* GetCaptureDeviceManager() {
  CCaptureEngineProvider* provider = g_provider;
  return provider ? provider->GetDeviceManager() : nullptr;
}

CCaptureEngineProvider::CCaptureEngineProvider(CKestruneApp* app) : m_app(app) {
  CCaptureEngineProvider* none = nullptr;
  // The exchange succeeds only from null, so a second provider leaves the registered one in place.
  g_provider.compare_exchange_strong(none, this);
}

CCaptureEngineProvider::~CCaptureEngineProvider() {
  ReleaseCaptureEngine();
  CCaptureEngineProvider* self = this;
  g_provider.compare_exchange_strong(self, nullptr);
}

CDSDeviceManager* CCaptureEngineProvider::GetDeviceManager() {
  if (!m_manager) {
    m_manager = std::make_unique<CDSDeviceManager>(m_app);
    // Loaded before anything can save it: the manager writes both choices
    // when it goes.
    m_manager->LoadOutputSelection();
  }
  return m_manager.get();
}

CDSCaptureEngine* CCaptureEngineProvider::GetCaptureEngine() {
  if (m_engine) return m_engine.get();
  CDSDeviceManager* manager = GetDeviceManager();
  manager->LoadCaptureSelection();
  // 352800 bytes are two seconds of sound at 176400 bytes per second.
  const int bufferSize = m_app ? m_app->GetSettingInt("DSound", "DSBufferSize", 352800) : 352800;
  m_engine = std::make_unique<CDSCaptureEngine>(bufferSize, m_app, manager);
  if (IRecordingPlayEngine* engine = GetRecordingPlayEngine()) engine->SetCaptureEngine(m_engine.get());
  // A failed creation still leaves the engine stored, so later calls return it at once without
  // another try.
  if (m_engine->IsEnabled() && m_engine->CreateCaptureLocked()) {
    m_engine->Start();
    if (IRecordingPlayEngine* engine = GetRecordingPlayEngine()) engine->SetInputActive(TRUE);
  }
  return m_engine.get();
}

bool CCaptureEngineProvider::IsCaptureEnabled() { return m_engine && m_engine->IsEnabled(); }

void CCaptureEngineProvider::ReleaseCaptureEngine() {
  if (!m_engine) {
    m_manager.reset();
    return;
  }
  std::lock_guard lock(m_engine->GetPlayerLock());
  // The play engine loses its pointer before the engine it points to is destroyed.
  if (IRecordingPlayEngine* engine = GetRecordingPlayEngine()) engine->SetCaptureEngine(nullptr);
  m_engine->ReleaseCapture();
  m_engine.reset();
  m_manager.reset();
}
