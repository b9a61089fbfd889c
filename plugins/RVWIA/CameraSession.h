#pragma once
// One opened camera shared by the module object and every item wrapper made
// from it: wrappers may be used from any thread, so each call on the camera
// holds the session's lock.

#include <memory>
#include <mutex>
#include <string>

#include "platform/devices/GphotoCamera.h"

namespace rvwia {

struct CameraSession {
  std::unique_ptr<platform::GphotoCamera> camera;
  std::mutex lock;
};

// "gphoto2:<model>@<port>" split at its last '@' (models may hold one, ports
// don't); false for any other form.
bool ParseDeviceId(const std::string& id, std::string& model, std::string& port);
std::string MakeDeviceId(const std::string& model, const std::string& port);

// A camera path ("/DCIM/a.jpg") split into folder ("/DCIM") and name ("a.jpg").
void SplitItemPath(const std::string& path, std::string& folder, std::string& name);
std::string JoinItemPath(const std::string& folder, const std::string& name);

}  // namespace rvwia
