/*
 * Decides whether a text may be opened as a web address or as a file in the program folder; null
 * and empty texts are refused.
 */
#include "mainwnd/messages/LinkTargets.h"

#include <cstring>

#include "platform/base/CRT.h"
#include "platform/files/ContainedPath.h"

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
  if (!relative || !*relative) return false;
  return platform::ResolveFileInsideFolder(programFolder, relative, drivePath);
}

}  // namespace linktargets
