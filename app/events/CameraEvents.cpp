/*
 * Holds one process-wide target pointer and passes device events to it, without taking ownership.
 */
#include "app/events/CameraEvents.h"

#include <atomic>

namespace {

std::atomic<ICameraEventTarget*> g_target{nullptr};

}  // namespace

ICameraEventTarget* GetCameraEventTarget() { return g_target.load(); }

void SetCameraEventTarget(ICameraEventTarget* target) { g_target.store(target); }

void CCameraEventRouter::OnWiaEvent(int reserved, const char* deviceId, LPARAM parameter, const char* deviceName) {
  // Loaded once, so the whole event goes to one target even if another thread replaces the pointer
  // meanwhile.
  ICameraEventTarget* target = g_target.load();
  if (reserved != 0 || !target) return;
  if (target->HasCameraList()) {
    target->SendToCameraList(ICameraEventTarget::kCameraListMessage, 1, parameter);
    return;
  }
  target->DescribeCamera(deviceId, parameter, deviceName);
  target->PostCommand(ICameraEventTarget::kCameraImportCommand);
}
