#include "skin/core/controlbase/CTFLFont.h"

#include <cstring>

#include "platform/gdi/FontFamilies.h"

bool CTFLFont::IsTavikFont(const char* face) {
  if (!face) return false;
  LOGFONT request{};
  request.lfCharSet = DEFAULT_CHARSET;
  std::strncpy(request.lfFaceName, face, LF_FACESIZE - 1);
  bool installed = false;
  EnumFontFamiliesEx(
      nullptr, &request,
      [](const LOGFONT*, const TEXTMETRIC*, DWORD, LPARAM found) {
        *reinterpret_cast<bool*>(found) = true;
        return 0;
      },
      reinterpret_cast<LPARAM>(&installed), 0);
  return !installed;
}

bool CTFLFont::IsTavikFontAvailable() { return false; }
