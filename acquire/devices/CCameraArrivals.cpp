/*
 * Registers a sink with the acquisition module and passes each arrival on to the camera event
 * router. One process-wide instance, driven by WatchCameraArrivals, holds the module's object from
 * Start to Stop.
 */
#include "acquire/devices/CCameraArrivals.h"

#include "app/events/CameraEvents.h"

bool CCameraArrivals::Start() {
  if (m_started) return true;
  IRVWIA* module = m_module.Get();
  if (!module) return false;
  module->SetEventSink(this);
  m_started = true;
  return true;
}

void CCameraArrivals::Stop() {
  if (!m_started) return;
  // The sink is withdrawn while the module's object still exists; Release gives that object up.
  if (IRVWIA* module = m_module.Get()) module->SetEventSink(nullptr);
  m_module.Release();
  m_started = false;
}

HRESULT CCameraArrivals::OnWiaEvent(DWORD, const char*, const char* deviceId, const char* deviceDescription, LONG,
                                    const char*) {
  // Without an id the arrival could not be matched to a source.
  if (!deviceId) return E_POINTER;
  // The id travels as the parameter, as the module's own window message
  // carries it.
  CCameraEventRouter().OnWiaEvent(0, deviceId, reinterpret_cast<LPARAM>(deviceId),
                                  deviceDescription ? deviceDescription : "");
  return S_OK;
}

void WatchCameraArrivals(bool watch) {
  static CCameraArrivals arrivals;
  if (watch)
    arrivals.Start();
  else
    arrivals.Stop();
}
