#include "gfx/dib/CRV_DIB.h"

#include <string>

IMPLEMENT_SERIAL(CRV_DIB, CRV_DIBBase, 0)

namespace {

// The extension of the last path component, lower-cased ASCII, at most 255
// characters.
std::string ExtensionOf(const std::string& path) {
  const size_t slash = path.find_last_of("\\/:");
  const size_t dot = path.find_last_of('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
  std::string ext = path.substr(dot, 255);
  for (char& c : ext)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return ext;
}

}  // namespace

bool CRV_DIB::LoadFromFile(const char* path) {
  if (!path) return false;
  const std::string ext = ExtensionOf(path);
  bool ok = false;
  if (ext == ".jpg" || ext == ".jpeg")
    ok = LoadJPG(path);
  else if (ext == ".bmp")
    ok = LoadBMP(path);
  else if (ext == ".png")
    ok = LoadViaGdiPlus(path, 6);
  SetName(path);
  SetPlacement(RECT{0, 0, IsEmpty() ? -1 : GetWidth(), IsEmpty() ? 1 : GetHeight()});
  return ok;
}
