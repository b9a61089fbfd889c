#pragma once
// One connected player as the program sees it: "WMD2: " and its name, its
// canonical name (the serial, else the display name) and, when its name
// carries one, the drive it is also reachable as. Folders, transfers and
// the device dialog are not here yet: those operations answer failure.

#include <string>

#include "IRvP_WmDevice/CRvPInterface.h"
#include "IRvP_WmDevice/IRvPDevice.h"
#include "IRvP_WmDevice/IWmDeviceSource.h"

class CRvWMDevice : public IRvPDevice, public IRvPLocalPath, public CRvPInterface {
 public:
  explicit CRvWMDevice(const WmDeviceId& id);

  static std::string DisplayNameOf(const WmDeviceId& id);
  static std::string CanonicalNameOf(const WmDeviceId& id);

  LONG AddRef() override { return CRvPInterface::AddRef(); }
  LONG Release() override { return CRvPInterface::Release(); }
  HRESULT QueryInterface(const RvPInterfaceId* id, void** out) override;

  int32_t EnumObjects(IRvPObjectEnum**) override { return RVP_FAILED; }
  int32_t GetObject(IRvPObject**, const char*) override { return RVP_FAILED; }
  int32_t QueryDeviceInfo() override { return RVP_OK; }
  int32_t QueryFormat() override { return RVP_OK; }
  int32_t DeleteObject(const char*) override { return RVP_FAILED; }
  int32_t WriteFile(IRvPFileInfo*, int32_t) override { return RVP_FAILED; }
  int32_t GetCapabilities(IRvPDeviceCap**) override { return RVP_NOT_SUPPORTED; }
  int32_t GetNames(const char** displayName, const char** canonicalName) override;
  int32_t CanAcceptFile(IRvPFileInfo*) override { return RVP_FAILED; }
  int32_t GetSpace(uint64_t*, uint64_t*) override { return RVP_FAILED; }
  int32_t SetProgressCallback(CUserInterfaceCallback* progress) override;

  int32_t GetLocalPath(char* letter) override;

 private:
  std::string m_displayName;
  std::string m_canonicalName;
  CUserInterfaceCallback* m_progress = nullptr;
};
