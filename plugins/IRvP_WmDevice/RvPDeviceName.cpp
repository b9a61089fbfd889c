#include "plugins/IRvP_WmDevice/RvPDeviceName.h"

#include <cstring>

#include "plugins/IRvP_WmDevice/IRvPInterface.h"

int32_t RvPDriveLetterOfName(const char* displayName, char* letter) {
  if (!displayName) return RVP_NOT_SUPPORTED;
  const size_t length = std::strlen(displayName);
  const size_t from = std::strstr(displayName, "WMD2:") ? 5 : 0;
  if (from >= length) return RVP_NOT_SUPPORTED;
  const char* colon = std::strchr(displayName + from, ':');
  if (!colon || colon == displayName) return RVP_NOT_SUPPORTED;
  // The ranges the plug-in has always taken: every letter, and the few
  // signs that sit beside them in the code table.
  const auto code = static_cast<unsigned char>(colon[-1]);
  if (!((code >= 0x41 && code <= 0x5B) || (code >= 0x61 && code <= 0x7F))) return RVP_FAILED;
  if (letter) *letter = static_cast<char>(code);
  return RVP_OK;
}
