#include "platform/devices/MtpDevices.h"

#include <dlfcn.h>
#include <libmtp.h>

#include <cstdlib>
#include <mutex>

namespace platform {

namespace {

std::string TakeText(char* text) {
  std::string result = text ? text : "";
  std::free(text);
  return result;
}

}  // namespace

std::vector<MtpDeviceName> ListMtpDevices() {
  static std::once_flag initialised;
  std::call_once(initialised, [] {
    LIBMTP_Init();
    // libmtp and libusb keep state and exit handlers of their own once
    // started: they stay mapped when the plug-in that started them is
    // unloaded, or the end of the process would call into freed code.
    if (Dl_info info{}; dladdr(reinterpret_cast<void*>(&LIBMTP_Init), &info) && info.dli_fname)
      dlopen(info.dli_fname, RTLD_NOW | RTLD_NODELETE | RTLD_NOLOAD);
  });
  std::vector<MtpDeviceName> names;
  LIBMTP_raw_device_t* raw = nullptr;
  int count = 0;
  if (LIBMTP_Detect_Raw_Devices(&raw, &count) != LIBMTP_ERROR_NONE || !raw) return names;
  for (int i = 0; i < count; ++i) {
    LIBMTP_mtpdevice_t* device = LIBMTP_Open_Raw_Device_Uncached(&raw[i]);
    if (!device) continue;
    MtpDeviceName entry;
    entry.name = TakeText(LIBMTP_Get_Friendlyname(device));
    if (entry.name.empty()) entry.name = TakeText(LIBMTP_Get_Modelname(device));
    entry.serial = TakeText(LIBMTP_Get_Serialnumber(device));
    LIBMTP_Release_Device(device);
    names.push_back(std::move(entry));
  }
  std::free(raw);
  return names;
}

}  // namespace platform
