// The four exports of the MTP device plug-in, over libmtp's device list.

#include "IRvP_WmDevice/CIRvPWmDeviceApp.h"
#include "platform/devices/MtpDevices.h"

#define IRVP_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

class MtpDeviceSource : public IWmDeviceSource {
 public:
  std::vector<WmDeviceId> ListDevices() override {
    std::vector<WmDeviceId> devices;
    for (const platform::MtpDeviceName& device : platform::ListMtpDevices())
      devices.push_back({device.name, device.serial});
    return devices;
  }
};

CIRvPWmDeviceApp& App() {
  static MtpDeviceSource source;
  static CIRvPWmDeviceApp app(source);
  return app;
}

}  // namespace

IRVP_EXPORT int32_t IRvPInitialize(IRvPAppInfo** plugin, IRvPAppInfo* host) { return App().Initialize(plugin, host); }
IRVP_EXPORT int32_t GetDeviceManager(IRvPDeviceManager** manager) { return App().GetDeviceManager(manager); }
IRVP_EXPORT int32_t IRvPCanUnloadNow() { return App().CanUnloadNow(); }
// No COM here; the program's identity object goes when the library unloads.
IRVP_EXPORT void IRvPExit() {}
