#pragma once
// The device-change broadcast: WM_DEVICECHANGE with a volume record when a
// drive or a disc arrives or goes.

#include "platform/base/WinTypes.h"

constexpr UINT WM_DEVICECHANGE = 0x0219;
constexpr WPARAM DBT_CONFIGCHANGED = 0x0018;
constexpr WPARAM DBT_DEVICEARRIVAL = 0x8000;
constexpr WPARAM DBT_DEVICEQUERYREMOVE = 0x8001;
constexpr WPARAM DBT_DEVICEREMOVEPENDING = 0x8003;
constexpr WPARAM DBT_DEVICEREMOVECOMPLETE = 0x8004;
constexpr WPARAM DBT_DEVICETYPESPECIFIC = 0x8005;
constexpr DWORD DBT_DEVTYP_VOLUME = 2;
constexpr WORD DBTF_MEDIA = 0x0001;
constexpr WORD DBTF_NET = 0x0002;

struct DEV_BROADCAST_HDR {
  DWORD dbch_size;
  DWORD dbch_devicetype;
  DWORD dbch_reserved;
};

struct DEV_BROADCAST_VOLUME {
  DWORD dbcv_size;
  DWORD dbcv_devicetype;
  DWORD dbcv_reserved;
  DWORD dbcv_unitmask;
  WORD dbcv_flags;
};
using PDEV_BROADCAST_HDR = DEV_BROADCAST_HDR*;
using PDEV_BROADCAST_VOLUME = DEV_BROADCAST_VOLUME*;
