#include "mainwnd/messages/LinkTargets.h"

#include <cstring>
#include <filesystem>
#include <system_error>

#include "platform/base/CRT.h"
#include "platform/files/PathConversion.h"

namespace linktargets {

bool IsWebAddress(const char* text) {
  if (!text) return false;
  size_t prefix = 0;
  if (_strnicmp(text, "http://", 7) == 0)
    prefix = 7;
  else if (_strnicmp(text, "https://", 8) == 0)
    prefix = 8;
  else
    return false;
  if (!text[prefix]) return false;
  for (const char* at = text; *at; ++at)
    if (static_cast<unsigned char>(*at) <= ' ' || *at == 0x7F) return false;
  return true;
}

bool ResolveProgramFile(const std::string& programFolder, const char* relative, std::string& drivePath) {
  if (!relative || !*relative || programFolder.empty()) return false;
  std::string folder;
  std::string file;
  if (!platform::ToLinuxPath(programFolder, folder)) return false;
  if (!platform::ResolveLinuxPath(programFolder + "\\" + relative, file)) return false;
  std::error_code error;
  const std::filesystem::path root = std::filesystem::canonical(folder, error);
  if (error) return false;
  const std::filesystem::path target = std::filesystem::canonical(file, error);
  if (error || !std::filesystem::is_regular_file(target, error)) return false;
  const std::filesystem::path inside = target.lexically_relative(root);
  if (inside.empty() || *inside.begin() == "..") return false;
  drivePath = platform::ToDrivePath(target.string());
  return true;
}

}  // namespace linktargets
