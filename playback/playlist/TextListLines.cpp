/*
 * Turns the bytes of a text playlist into decoded lines, and the paths found in them into the
 * program's drive form. ReadLines only adds the file access to SplitLines; FolderOf yields a
 * prefix in the form ResolveListPath expects.
 */
#include "playback/playlist/TextListLines.h"

#include <algorithm>

#include "foundation/ini/CRVIniFileIO.h"
#include "platform/base/Utf8.h"
#include "platform/base/WinError.h"
#include "platform/files/PathConversion.h"

namespace textlist {

bool ReadLines(const char* path, size_t maxLine, std::vector<std::string>& lines) {
  std::string data;
  if (!path || CRVIniFileIO::ReadFile(path, data, kMaxListBytes) != ERROR_SUCCESS) return false;
  SplitLines(data, maxLine, lines);
  return true;
}

void SplitLines(const std::string& data, size_t maxLine, std::vector<std::string>& lines) {
  // The encoding is judged once for the whole text, so a single invalid byte makes every line
  // Windows-1252.
  const std::string text = utf8::IsValid(data.data(), data.size()) ? data : utf8::FromWindows1252(data.data(), data.size());
  size_t start = text.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    size_t length = end - start;
    if (length && text[end - 1] == '\r') --length;
    length = utf8::FitLength(text.data() + start, length, maxLine);
    // Appends without clearing the caller's vector. Blank lines are kept as empty strings, but a
    // final line feed adds no extra line.
    lines.emplace_back(text, start, length);
    start = end + 1;
  }
}

std::string FolderOf(const std::string& path) {
  const size_t slash = path.find_last_of('\\');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string ResolveListPath(const std::string& text, const std::string& folder, bool cutExtension, bool& relative) {
  if (text.empty()) return text;
  // A double slash is let through, to become a UNC prefix once the slashes are turned.
  if (text[0] == '/' && (text.size() < 2 || text[1] != '/')) return platform::ToDrivePath(text);
  std::string path = text;
  std::replace(path.begin(), path.end(), '/', '\\');
  const bool drive = path.size() >= 2 && path[1] == ':';
  const bool unc = path.compare(0, 2, "\\\\") == 0;
  if (drive || unc) return path;
  const size_t slash = path.find_last_of('\\');
  if (cutExtension) {
    // Keeps the dot and three characters: "a.mp3,12" becomes "a.mp3". A dot inside a folder name
    // does not count.
    const size_t dot = path.find_last_of('.');
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash) && path.size() > dot + 4)
      path.erase(dot + 4);
  }
  // Set but never cleared, so one flag can gather the answer over a whole list.
  if (slash != std::string::npos) relative = true;
  while (!path.empty() && path[0] == '\\') path.erase(0, 1);
  return folder + path;
}

}  // namespace textlist
