/*
 * Cuts paths into root, folder part and last component, partly by searching the text and partly
 * through RvPath, and tells file paths from folder paths. The functions share no state.
 */
#include "rvdba/mirror/RVDBMirrorPaths.h"

#include "foundation/paths/RvPath.h"
#include "platform/base/CString.h"

namespace rvdba {

namespace {

std::string Backslashed(std::string text) {
  for (char& c : text)
    if (c == '/') c = '\\';
  return text;
}

}  // namespace

std::string LastComponentOf(const std::string& path) {
  const std::string text = Backslashed(path);
  // The colon cuts too, so "C:a.jpg" gives "a.jpg"; a path that ends in a separator gives an empty
  // name.
  const size_t cut = text.find_last_of("\\:");
  return cut == std::string::npos ? text : text.substr(cut + 1);
}

std::string WithoutLastComponent(const std::string& path) {
  const std::string text = Backslashed(path);
  const size_t cut = text.find_last_of('\\');
  // "C:\a.jpg" gives "C:", and a text without any separator gives an empty one.
  return cut == std::string::npos ? std::string() : text.substr(0, cut);
}

std::string FolderPartOf(const std::string& path) {
  return Backslashed(RvOSAL::RvPath(path.c_str()).GetDirectoryString().str());
}

std::string RootOf(const std::string& path) { return RvOSAL::RvPath(path.c_str()).GetDriveString().str(); }

bool NamesFile(const std::string& path) {
  const RvOSAL::RvPath parts(path.c_str());
  return parts.HasFileTitle() || parts.HasExtension();
}

bool HasTitleAndExtension(const std::string& path) {
  const RvOSAL::RvPath parts(path.c_str());
  return parts.HasFileTitle() && parts.HasExtension();
}

}  // namespace rvdba
