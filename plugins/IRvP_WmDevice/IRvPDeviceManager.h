#pragma once
// What a plug-in library offers the program: its identity object, its
// device manager and the four exports, with the version handshake that
// both sides run.

#include "plugins/IRvP_WmDevice/IRvPDevice.h"

class IRvPDeviceEnum : public virtual IRvPInterface {
 public:
  // Reset, then Next when the reset answered 1.
  virtual int32_t First(IRvPDevice** out) = 0;
  virtual int32_t Next(IRvPDevice** out) = 0;
  virtual int32_t Reset() = 0;

 protected:
  ~IRvPDeviceEnum() = default;
};

class IRvPDeviceManager : public virtual IRvPInterface {
 public:
  virtual ~IRvPDeviceManager() = default;
  // flags bit 0: the platform's newer enumeration. Null on failure.
  virtual IRvPDeviceEnum* EnumDevices(int32_t flags) = 0;
  virtual int32_t GetDevice(IRvPDevice**, const char*) { return RVP_NOT_SUPPORTED; }
  virtual int32_t Reinitialize() { return RVP_OK; }
};

// Derives from the base directly, so its table starts with the three base
// operations.
class IRvPAppInfo : public virtual IRvPInterface {
 public:
  virtual ~IRvPAppInfo() = default;
  virtual int32_t GetVersion(uint32_t* version, const char** name) = 0;
  // No credentials: 2 with all four set to 0.
  virtual int32_t GetChannelCredentials(const BYTE** certificate, int32_t* certificateLength, const BYTE** key,
                                        int32_t* keyLength) = 0;
};

inline constexpr uint32_t kRvPVersion = 0x50001u;
inline constexpr const char* kRvPIdentityName = "IRvPWMDll";

// The plug-in's rule for the host: 0x50001 to 0x5FFFF (0x50000 refused).
inline bool IsAcceptedHostVersion(uint32_t version) {
  return version >= 0x50000u && version < 0x60000u && (version & 0xFFFFu) != 0;
}
// The host's looser rule for a plug-in: the upper half is exactly 5.
inline bool IsAcceptedPluginVersion(uint32_t version) { return (version >> 16) == 5u; }

// The exports, looked up by these names.
extern "C" {
using IRvPInitializeFunction = int32_t (*)(IRvPAppInfo** pluginIdentity, IRvPAppInfo* hostIdentity);
using GetDeviceManagerFunction = int32_t (*)(IRvPDeviceManager** manager);
using IRvPCanUnloadNowFunction = int32_t (*)();
using IRvPExitFunction = void (*)();
}
inline constexpr const char* kIRvPInitializeExport = "IRvPInitialize";
inline constexpr const char* kGetDeviceManagerExport = "GetDeviceManager";
inline constexpr const char* kIRvPCanUnloadNowExport = "IRvPCanUnloadNow";
inline constexpr const char* kIRvPExitExport = "IRvPExit";
