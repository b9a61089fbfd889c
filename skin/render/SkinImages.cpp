/*
 * Composes a Windows path from folder, name and extension, finds which of two folders holds the
 * file, and loads it into a new CRV_DIB that the caller then owns. LoadSkinImage ties the steps
 * together: it looks in both folders first, then chooses the loader by extension. The loaders
 * differ in what a failed load leaves in *dib. The rectangle checks are separate from loading and
 * accept only non-empty areas within an image.
 */
#include "skin/render/SkinImages.h"

#include <cstdlib>
#include <cstring>
#include <memory>

#include "gfx/dib/CRV_DIB.h"
#include "platform/base/CRT.h"
#include "platform/files/FileApi.h"

namespace {

bool FileExists(const std::string& path) {
  const DWORD attributes = GetFileAttributes(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace

std::string ComposeSkinPath(const char* folder, const char* name, const char* extension) {
  std::string path = folder ? folder : "";
  if (!path.empty()) {
    const char last = path.back();
    if (last != '\\' && last != '/' && last != ':') path += '\\';
  }
  path += name ? name : "";
  if (extension && *extension) {
    if (*extension != '.') path += '.';
    path += extension;
  }
  return path;
}

bool LoadDibFromPath(const char* path, CRV_DIB** dib) {
  if (!dib) return false;
  // The pointer owns the image until the load has succeeded, so a failed load frees it.
  auto image = std::make_unique<CRV_DIB>();
  if (!path || !image->LoadFromFile(path)) {
    *dib = nullptr;
    return false;
  }
  *dib = image.release();
  return true;
}

bool LoadDibKeepOnFailure(const char* path, CRV_DIB** dib) {
  if (!dib) return false;
  *dib = new CRV_DIB;
  return path && (*dib)->LoadFromFile(path);
}

bool LoadDibFromJpgFile(const char* name, const char* folder, CRV_DIB** dib) {
  return LoadDibFromPath(ComposeSkinPath(folder, name, "jpg").c_str(), dib);
}

bool LoadSkinImage(const char* name, const char* folder, const char* fallbackFolder, const char* extension,
                   CRV_DIB** dib) {
  if (!dib) return false;
  const char* found = nullptr;
  if (FileExists(ComposeSkinPath(folder, name, extension)))
    found = folder;
  else if (FileExists(ComposeSkinPath(fallbackFolder, name, extension)))
    found = fallbackFolder;
  if (!found) return false;
  const char* ext = extension ? extension : "";
  if (*ext == '.') ++ext;
  // The dot and letter case of the extension do not matter here. A bmp that fails to load leaves
  // an empty image in *dib, while the jpg route leaves null.
  if (_stricmp(ext, "bmp") == 0) return LoadDibKeepOnFailure(ComposeSkinPath(found, name, "bmp").c_str(), dib);
  return LoadDibFromJpgFile(name, found, dib);
}

bool IsRectInsideDib(const CRV_DIB* dib, const RECT* rect) {
  if (!dib || !rect) return false;
  if (rect->right <= rect->left || rect->bottom <= rect->top) return false;
  // Right and bottom are exclusive, so they may equal the image's size; a negative height counts
  // by its magnitude.
  return rect->left >= 0 && rect->top >= 0 && rect->right <= dib->GetWidth() &&
         rect->bottom <= std::abs(dib->GetHeight());
}

bool ValidateDibRect(RECT* target, const CRV_DIB* dib, const RECT* source) {
  if (!target) return false;
  // Without a source the target is checked against itself; a failed check leaves it unchanged.
  const RECT candidate = source ? *source : *target;
  if (!IsRectInsideDib(dib, &candidate)) return false;
  *target = candidate;
  return true;
}
