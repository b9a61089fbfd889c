#pragma once
// The acquisition module's border: the device records, the item wrappers and
// the operations the host reaches through CreateRVWIA. The module is loaded
// by name (RVWIA.so); the tables below keep their slot order because hosts
// call them by position. Every string is ANSI in the system code page.
//
// Device ids: "gphoto2:<model>@<port>" for cameras and card readers.

#include "platform/base/WinTypes.h"
#include "platform/com/Ole.h"

// Device type codes of TRVWIADeviceInfo::type and of the event sink.
enum : LONG { RVWIA_TYPE_OTHER = 0, RVWIA_TYPE_CAMERA = 1, RVWIA_TYPE_SCANNER = 2, RVWIA_TYPE_VIDEO = 3 };

// wParam of the messages to the notify window.
enum : WPARAM { RVWIA_NOTIFY_PROGRESS = 0, RVWIA_NOTIFY_CONNECTED = 1, RVWIA_NOTIFY_DISCONNECTED = 2 };

struct TRVWIADeviceInfo {
  DWORD reserved;
  LONG type;
  char name[128];
  char id[1024];
  LONG picturesTaken;
  LONG picturesRemaining;
};

// Item kinds of IRVWIAItem::GetKind.
enum : LONG { RVWIA_KIND_NONE = 0, RVWIA_KIND_CONTAINER = 1, RVWIA_KIND_IMAGE = 2, RVWIA_KIND_AUDIO = 3, RVWIA_KIND_VIDEO = 4 };

// One item on the selected device; the receiver owns it and calls Release.
struct IRVWIAItem {
  virtual void Release() = 0;
  virtual LONG GetKind() = 0;
  virtual LONG GetFormat() = 0;
  virtual const char* GetName() = 0;
  virtual const char* GetFullName() = 0;
  virtual const char* GetExtension() = 0;
  virtual LONG GetThumbWidth() = 0;
  virtual LONG GetThumbHeight() = 0;
  virtual LONG GetThumbSize() = 0;
  virtual const BYTE* GetThumbData() = 0;
  virtual const BYTE* GetThumbDIB() = 0;
  virtual BOOL GetImageSize(LONG* pixelsPerLine, LONG* lines) = 0;
  virtual BOOL GetItemTime(SYSTEMTIME* time) = 0;
  virtual LONG GetItemSize() = 0;

 protected:
  ~IRVWIAItem() = default;
};

// The handlers registered for a device's arrival.
struct IRVWIAHandlerList {
  virtual void Release() = 0;
  virtual const char* GetDeviceId() = 0;
  virtual LONG GetCount() = 0;
  virtual const char* GetName(LONG index) = 0;
  virtual const char* GetDescription(LONG index) = 0;
  virtual const char* GetIcon(LONG index) = 0;
  virtual const char* GetCommandLine(LONG index) = 0;
  virtual const GUID* GetGuid(LONG index) = 0;
  virtual BOOL IsDefault(LONG index) = 0;
  virtual ~IRVWIAHandlerList() = default;
};

// The host's sink for device arrivals (the host adapts it to its own camera
// event callback); the strings live only during the call.
class IRVWiaEventSink {
 public:
  virtual HRESULT OnWiaEvent(DWORD reserved, const char* eventDescription, const char* deviceId,
                             const char* deviceDescription, LONG deviceType, const char* fullItemName) = 0;

 protected:
  ~IRVWiaEventSink() = default;
};

// The event side of the module object: what the device watcher calls when a
// device comes or goes.
struct IRVWiaEventCallback : IUnknown {
  virtual HRESULT ImageEventCallback(const GUID* eventGuid, const char* eventDescription, const char* deviceId,
                                     const char* deviceDescription, LONG deviceType, const char* fullItemName,
                                     ULONG* eventType, ULONG reserved) = 0;

 protected:
  ~IRVWiaEventCallback() = default;
};

// Told the percent (0 to 100) of each file a transfer reads, on the
// transferring thread. A host loaded beside the module needs it: the
// module keeps a window table of its own, so its messages to the notify
// window reach only windows made through the module.
class IRVWiaProgressSink {
 public:
  virtual void OnTransferProgress(LONG percent) = 0;

 protected:
  ~IRVWiaProgressSink() = default;
};

// The module object's progress side, reached through the event callback's
// QueryInterface; null withdraws the sink.
struct IRVWiaProgress : IUnknown {
  virtual void SetProgressSink(IRVWiaProgressSink* sink) = 0;

 protected:
  ~IRVWiaProgress() = default;
};
inline constexpr GUID IID_IRVWiaProgress = {
    0x6f1d2b3a, 0x8c47, 0x4e15, {0x9a, 0x0b, 0x3e, 0x52, 0x71, 0xc4, 0x8d, 0x26}};

// The arrival and removal events.
inline constexpr GUID RVWIA_EVENT_DEVICE_CONNECTED = {
    0xa28bbade, 0x64b6, 0x11d2, {0xa2, 0x31, 0x00, 0xc0, 0x4f, 0xa3, 0x18, 0x09}};
inline constexpr GUID RVWIA_EVENT_DEVICE_DISCONNECTED = {
    0x143e4e83, 0x6497, 0x11d2, {0xa2, 0x31, 0x00, 0xc0, 0x4f, 0xa3, 0x18, 0x09}};

struct IRVWIA {
  virtual LONG CountDevicesOfType(LONG type) = 0;
  virtual LONG GetDeviceCount() = 0;
  virtual LONG GetDeviceType(LONG index) = 0;
  virtual BOOL GetDeviceInfoById(const char* id, TRVWIADeviceInfo* info) = 0;
  virtual BOOL GetDeviceInfo(LONG index, TRVWIADeviceInfo* info) = 0;
  virtual BOOL SelectDevice(const char* id) = 0;
  virtual IRVWIAItem* GetFirstItem() = 0;
  virtual IRVWIAItem* GetNextItem() = 0;
  virtual void SetCurrentItem(IRVWIAItem* item) = 0;
  virtual BOOL IsAtRoot() = 0;
  virtual IRVWIAItem* FindItem(const char* fullName) = 0;
  virtual BOOL TransferItem(const char* fullName, const char* targetPath) = 0;
  virtual BOOL DeleteItem(const char* fullName) = 0;
  // Kept for the table's order; it never saves anything and answers E_NOTIMPL.
  virtual HRESULT TestImageDialog(HWND parent) = 0;
  virtual HWND SetNotifyWindow(HWND window, UINT message) = 0;
  virtual HRESULT RegisterEventClsid(const GUID* classId, const char* name, const char* description, const char* icon,
                                     BOOL unregister) = 0;
  virtual HRESULT RegisterEventProgram(const char* commandLine, const char* name, const char* description,
                                       const char* icon, BOOL unregister) = 0;
  virtual IRVWIAHandlerList* GetEventHandlerList(const char* id) = 0;
  virtual IRVWiaEventCallback* SetEventSink(IRVWiaEventSink* sink) = 0;

 protected:
  ~IRVWIA() = default;
};

// The module's two exports.
extern "C" {
using CreateRVWIAFunction = IRVWIA* (*)();
using DestroyRVWIAFunction = BOOL (*)(IRVWIA*);
}
