#include <cstring>
#include <string>

#include "platform/files/FileSupport.h"
#include "platform/files/PathConversion.h"
#include "platform/files/Volumes.h"

using namespace platform;

DWORD WNetGetUniversalName(LPCSTR localPath, DWORD infoLevel, LPVOID buffer, LPDWORD bufferSize) {
  if (!localPath || !bufferSize || (!buffer && *bufferSize != 0)) return ERROR_INVALID_PARAMETER;
  if (infoLevel != UNIVERSAL_NAME_INFO_LEVEL) return ERROR_NOT_SUPPORTED;
  std::string full;
  // Only a path on a drive letter can stand for a network share.
  if (!FullWindowsPath(localPath, full) || full.rfind("\\\\", 0) == 0) return ERROR_NOT_CONNECTED;
  const auto drive = DriveMap::Instance().Drive(full[0]);
  const std::string root = drive ? UncRootOf(*drive) : std::string();
  if (root.empty()) return ERROR_NOT_CONNECTED;
  const std::string name = root + full.substr(2);
  // The record's pointer refers to the text stored right behind it.
  const size_t needed = sizeof(UNIVERSAL_NAME_INFO) + name.size() + 1;
  if (*bufferSize < needed) {
    *bufferSize = static_cast<DWORD>(needed);
    return ERROR_MORE_DATA;
  }
  char* text = static_cast<char*>(buffer) + sizeof(UNIVERSAL_NAME_INFO);
  std::memcpy(text, name.c_str(), name.size() + 1);
  static_cast<UNIVERSAL_NAME_INFO*>(buffer)->lpUniversalName = text;
  return NO_ERROR;
}
