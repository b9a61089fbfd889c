#pragma once
// A file as the program hands it to a device or receives it from one: the
// description the device interfaces read and fill, with the mapping
// between the program's media type codes and the devices' codes and
// between 100-ns lengths and sample counts at 44,100 Hz.

#include <string>

#include "IRvP_WmDevice/CRvPInterface.h"
#include "IRvP_WmDevice/IRvPFileInfo.h"

class CPortableFileInfo : public IRvPFileInfo, public CRvPInterface {
 public:
  CPortableFileInfo() = default;


  const char* GetName() override { return m_name.c_str(); }
  void SetName(const char* name) override { m_name = name ? name : ""; }
  const char* GetPath() override { return m_path.c_str(); }
  // "__\" at the start stands for a path of the device's root: the two
  // underscores go. The name follows the path.
  void SetPath(const char* path) override;
  int32_t GetSize(uint64_t* size) override;
  void SetSize(DWORD low, DWORD high) override { m_size = (static_cast<uint64_t>(high) << 32) | low; }
  int32_t GetMediaType() override;
  void SetMediaType(int32_t type) override { m_hostType = InterfaceToHostType(type); }
  int32_t GetDuration(uint64_t* samples) override;
  int32_t SetDuration(DWORD low, DWORD high) override;

  // The program's own record facts.
  DWORD GetHostType() const { return m_hostType; }
  void SetHostType(DWORD type) { m_hostType = type; }
  void SetProtected(bool isProtected) { m_protected = isProtected; }
  // 100-ns units; negative when not known.
  void SetLength(int64_t length) { m_length = length; }
  int64_t GetLength() const { return m_length; }

  static int32_t HostToInterfaceType(DWORD hostType, const char* path, bool isProtected);
  static DWORD InterfaceToHostType(int32_t type);
  // The program's type code for a file of that name (0 when unknown).
  static DWORD HostTypeOfName(const char* path);

 private:
  std::string m_name;
  std::string m_path;
  std::string m_prefix;
  uint64_t m_size = 0;
  DWORD m_hostType = 0;
  bool m_protected = false;
  int64_t m_length = -1;
};
