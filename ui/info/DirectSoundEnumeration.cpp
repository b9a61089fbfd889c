/*
 * Each callback reads the atomic manager pointer once, so its null check and its call use the same
 * manager even if SetSoundDeviceManager runs meanwhile. The manager is not owned here and must
 * outlive its registration.
 */
#include "ui/info/DirectSoundEnumeration.h"

#include <atomic>

namespace {

std::atomic<ISoundDeviceManager*> g_manager{nullptr};

}  // namespace

void SetSoundDeviceManager(ISoundDeviceManager* manager) { g_manager = manager; }

ISoundDeviceManager* GetSoundDeviceManager() { return g_manager; }

BOOL DSEnumOutputCallback(GUID* guid, LPCSTR description, LPCSTR, void* context) {
  ISoundDeviceManager* manager = g_manager;
  return manager && manager->AddOutputDevice(guid, description, context) ? TRUE : FALSE;
}

BOOL DSEnumCaptureCallback(GUID* guid, LPCSTR description, LPCSTR, void* context) {
  ISoundDeviceManager* manager = g_manager;
  return manager && manager->AddCaptureDevice(guid, description, context) ? TRUE : FALSE;
}
