#pragma once
// The description of one file as it crosses the plug-in boundary. Getters
// hand texts out as pointers that live as long as the object; 64-bit
// setters take the low half first.

#include "plugins/IRvP_WmDevice/IRvPInterface.h"

class IRvPFileInfo : public virtual IRvPInterface {
 public:
  virtual ~IRvPFileInfo() = default;
  virtual const char* GetName() = 0;
  virtual void SetName(const char* name) = 0;
  virtual const char* GetPath() = 0;
  virtual void SetPath(const char* path) = 0;
  virtual int32_t GetSize(uint64_t* size) {
    (void)size;
    return RVP_NOT_SUPPORTED;
  }
  virtual void SetSize(DWORD, DWORD) {}
  virtual int32_t GetFileTimes(FILETIME*, FILETIME*, FILETIME*) { return RVP_NOT_SUPPORTED; }
  virtual void SetFileTimes(FILETIME, FILETIME, FILETIME) {}
  virtual int32_t GetMediaType() = 0;
  virtual void SetMediaType(int32_t type) = 0;
  virtual int32_t GetTags(const char**, const char**, const char**, int32_t*, const char**, const char**) {
    return RVP_NOT_SUPPORTED;
  }
  // Null texts and year 0 leave a tag as it is.
  virtual void SetTags(const char*, const char*, const char*, int32_t, const char*, const char*) {}
  virtual int32_t GetAudioFormat(double*, int32_t*, uint64_t*, int32_t*) { return RVP_NOT_SUPPORTED; }
  virtual void SetAudioFormat(double, int32_t, uint64_t, int32_t) {}
  // Lengths are samples at 44,100 Hz.
  virtual int32_t GetDuration(uint64_t*) { return RVP_NOT_SUPPORTED; }
  virtual int32_t SetDuration(DWORD, DWORD) { return RVP_NOT_SUPPORTED; }
  virtual int32_t GetImageSize(int32_t*, int32_t*, int32_t*) { return RVP_NOT_SUPPORTED; }
  virtual void SetImageSize(int32_t, int32_t, int32_t) {}
};
