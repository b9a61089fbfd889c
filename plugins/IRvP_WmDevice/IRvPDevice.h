#pragma once
// One connected device and what it hands out: the entries of a folder, a
// capability object, a playlist recorder and, for a device that is also a
// drive, its drive letter. An object handed out carries one reference that
// belongs to the receiver.

#include "plugins/IRvP_WmDevice/IRvPFileInfo.h"

class CUserInterfaceCallback;

class IRvPObject : public virtual IRvPInterface {
 public:
  virtual ~IRvPObject() = default;
  virtual int32_t GetFileInfo(IRvPFileInfo* info, int32_t reserved) = 0;
  // flags bit 2: copy as a folder.
  virtual int32_t CopyToLocal(IRvPFileInfo* destination, CUserInterfaceCallback* progress, int32_t flags) = 0;
  virtual int32_t Rename(const char* name, CUserInterfaceCallback* progress) = 0;
  // `*out` receives an IRvPAttachedData of the kind (below), with one
  // reference; RVP_NOT_SUPPORTED when the object has none of that kind.
  virtual int32_t GetAttachedObject(void** out, int32_t kind) {
    (void)out;
    (void)kind;
    return RVP_NOT_SUPPORTED;
  }
};

// What IRvPObject::GetAttachedObject hands out, by kind: a preview of the
// object (the encoded picture the device keeps, JPEG as a rule), or the
// path of a local file that holds the object (drive form, zero-ended).
enum : int32_t { RVP_ATTACHED_PREVIEW = 0, RVP_ATTACHED_LOCAL_FILE = 2 };

class IRvPAttachedData : public virtual IRvPInterface {
 public:
  virtual const uint8_t* GetData() = 0;
  virtual uint32_t GetSize() = 0;

 protected:
  ~IRvPAttachedData() = default;
};

class IRvPObjectEnum : public virtual IRvPInterface {
 public:
  virtual ~IRvPObjectEnum() = default;
  virtual int32_t First(IRvPObject** out) = 0;
  virtual int32_t Next(IRvPObject** out) = 0;
  virtual int32_t Reset() = 0;
};

class IRvPDeviceCap : public virtual IRvPInterface {
 public:
  virtual int32_t Capability1() { return RVP_NOT_SUPPORTED; }
  virtual int32_t Capability2() { return RVP_NOT_SUPPORTED; }
  virtual int32_t Capability3() { return RVP_NOT_SUPPORTED; }
  virtual int32_t Capability4() { return RVP_NOT_SUPPORTED; }
  virtual int32_t CapabilityValue(double*) { return RVP_NOT_SUPPORTED; }
  virtual int32_t CapabilityCount(int32_t*) { return RVP_NOT_SUPPORTED; }

 protected:
  ~IRvPDeviceCap() = default;
};

class IRvPPlaylistRecorder : public virtual IRvPInterface {
 public:
  virtual ~IRvPPlaylistRecorder() = default;
  virtual int32_t Clear() = 0;
  virtual int32_t Begin() = 0;
  virtual int32_t WritePlaylist(IRvPFileInfo* name) = 0;
};

class IRvPLocalPath : public virtual IRvPInterface {
 public:
  virtual ~IRvPLocalPath() = default;
  virtual int32_t GetLocalPath(char* letter) = 0;
  virtual int32_t Reserved(void*) { return RVP_NOT_SUPPORTED; }
  virtual int32_t GetRootText(const char** text) {
    (void)text;
    return RVP_NOT_SUPPORTED;
  }
};

// write flags
inline constexpr int32_t kRvPWriteOverwrite = 1;
inline constexpr int32_t kRvPWriteQuiet = 2;

class IRvPDevice : public virtual IRvPInterface {
 public:
  virtual ~IRvPDevice() = default;
  virtual int32_t GetCurrentFolder(const char**) { return RVP_NOT_SUPPORTED; }
  virtual int32_t ChangeFolder(const char*) { return RVP_NOT_SUPPORTED; }
  virtual int32_t SetCurrentFolder(const char*) { return RVP_NOT_SUPPORTED; }
  virtual int32_t EnumObjects(IRvPObjectEnum** out) = 0;
  virtual int32_t GetObject(IRvPObject** out, const char* name) = 0;
  virtual int32_t QueryDeviceInfo() { return RVP_NOT_SUPPORTED; }
  virtual int32_t ShowDeviceInfo() { return RVP_NOT_SUPPORTED; }
  virtual int32_t QueryFormat() { return RVP_NOT_SUPPORTED; }
  virtual int32_t FormatStorage() { return RVP_NOT_SUPPORTED; }
  virtual int32_t DeleteObject(const char* name) = 0;
  virtual int32_t WriteFile(IRvPFileInfo* source, int32_t flags) = 0;
  virtual int32_t CreateFolder(const char*) { return RVP_NOT_SUPPORTED; }
  virtual int32_t GetCapabilities(IRvPDeviceCap** out) = 0;
  virtual int32_t GetNames(const char** displayName, const char** canonicalName) = 0;
  // 0 refused; 1 as it is; 2 this kind but another format: convert first.
  virtual int32_t CanAcceptFile(IRvPFileInfo* file) = 0;
  virtual int32_t GetSpace(uint64_t* total, uint64_t* used) = 0;
  virtual int32_t GetPlaylistRecorder(IRvPPlaylistRecorder**) { return RVP_NOT_SUPPORTED; }
  // Kept without a reference; the caller keeps it alive until replaced.
  virtual int32_t SetProgressCallback(CUserInterfaceCallback* progress) = 0;
};
