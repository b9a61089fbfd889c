/*
 * Collects the installed family names into a sorted set, then hands them one at a time to the
 * caller's callback. ListFamilies does its fontconfig listing under TextLock() and releases the
 * lock when it returns, so the callback runs without that lock held. The set compares names
 * without regard to case, so the several styles of one family, or spellings that differ only in
 * case, are reported once.
 */
#include "platform/gdi/FontFamilies.h"

#include <fontconfig/fontconfig.h>

#include <cstring>
#include <set>
#include <string>

#include "platform/base/CRT.h"
#include "platform/gdi/FontFace.h"

namespace {

// The family names fontconfig lists for the pattern (all when `face` is empty).
std::set<std::string, bool (*)(const std::string&, const std::string&)> ListFamilies(const std::string& face) {
  std::set<std::string, bool (*)(const std::string&, const std::string&)> families(
      [](const std::string& a, const std::string& b) { return _stricmp(a.c_str(), b.c_str()) < 0; });
  if (!lumira::gdi::FontconfigReady()) return families;
  std::lock_guard lock(lumira::gdi::TextLock());
  FcPattern* pattern = FcPatternCreate();
  if (!face.empty()) FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(face.c_str()));
  FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, nullptr);
  FcFontSet* fonts = FcFontList(nullptr, pattern, objects);
  if (fonts) {
    for (int i = 0; i < fonts->nfont; ++i) {
      FcChar8* family = nullptr;
      // A font may carry its family in several languages; the first is its own name.
      if (FcPatternGetString(fonts->fonts[i], FC_FAMILY, 0, &family) == FcResultMatch && family)
        families.insert(reinterpret_cast<const char*>(family));
    }
    FcFontSetDestroy(fonts);
  }
  FcObjectSetDestroy(objects);
  FcPatternDestroy(pattern);
  return families;
}

}  // namespace

int EnumFontFamiliesEx(HDC, LPLOGFONT request, FONTENUMPROC callback, LPARAM param, DWORD) {
  if (!callback) return 0;
  const std::string face = request ? std::string(request->lfFaceName, strnlen(request->lfFaceName, LF_FACESIZE)) : "";
  int answer = 1;
  for (const std::string& family : ListFamilies(face)) {
    LOGFONT font{};
    if (request) font = *request;
    // The name field is cleared first and strncpy stops one short of LF_FACESIZE, so a long family
    // name is cut but still ends in a zero.
    std::memset(font.lfFaceName, 0, sizeof font.lfFaceName);
    std::strncpy(font.lfFaceName, family.c_str(), LF_FACESIZE - 1);
    const TEXTMETRIC metrics{};
    answer = callback(&font, &metrics, TRUETYPE_FONTTYPE, param);
    if (!answer) break;
  }
  return answer;
}
