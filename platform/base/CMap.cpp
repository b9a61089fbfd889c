#include "platform/base/CMap.h"

UINT HashText(LPCTSTR key) {
  // FNV-1a over the bytes.
  UINT hash = 2166136261u;
  for (const char* p = key ? key : ""; *p; ++p) hash = (hash ^ static_cast<unsigned char>(*p)) * 16777619u;
  return hash;
}
