#pragma once
// How registry keys and values are spelled in the hive files. A key is a
// section named by its path ("Software\Tavik\Common"); a value a line
// "name=type:data", the default value named "@". Names escape the bytes an
// ini line cannot hold as %HH. Strings are kept as quoted text, a 4-byte
// REG_DWORD as hexadecimal, everything else as a list of hexadecimal bytes,
// so that what is read back is exactly the bytes that were set.

#include <string>
#include <string_view>
#include <vector>

#include "platform/base/WinTypes.h"

namespace platform {

class RegistryCodec {
 public:
  static std::string EncodeKeyPath(std::string_view path);
  static std::string DecodeKeyPath(std::string_view section);
  static std::string EncodeValueName(std::string_view name);
  static std::string DecodeValueName(std::string_view key);
  static std::string EncodeData(DWORD type, const BYTE* data, size_t size);
  // False for text that no encoder wrote.
  static bool DecodeData(std::string_view text, DWORD& type, std::vector<BYTE>& data);
};

}  // namespace platform
