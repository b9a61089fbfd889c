/*
 * Decides from the name alone whether a path carries a camera RAW extension, by cutting the text
 * from its last dot and comparing it with a fixed list.
 */
#include "files/model/RawPictureNames.h"

#include <cctype>

#include "platform/base/NoCase.h"

namespace {

constexpr std::string_view kRawExtensions[] = {".crw", ".cr2", ".mrw", ".nef", ".tif", ".thm", ".bay", ".erf",
                                               ".raf", ".raw", ".k25", ".kdc", ".dcr", ".dng", ".orf", ".pef",
                                               ".rdc", ".x3f", ".cs1", ".sti", ".sr2", ".srf"};

}  // namespace

bool HasRawPictureExtension(std::string_view path) {
  const size_t dot = path.rfind('.');
  if (dot == std::string_view::npos) return false;
  const size_t slash = path.find_last_of("\\/:");
  // A dot before the last separator belongs to a folder: "D:\shots.raw\img" has no extension of
  // its own.
  if (slash != std::string_view::npos && slash > dot) return false;
  const std::string_view extension = path.substr(dot);
  for (std::string_view raw : kRawExtensions)
    if (ascii::EqualNoCase(extension, raw)) return true;
  return false;
}
