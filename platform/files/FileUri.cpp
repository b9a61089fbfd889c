/*
 * Converts between absolute Linux paths and file URIs, and cuts a URI list into its lines.
 * Encoding and decoding both work byte by byte, so the bytes of a UTF-8 name pass through without
 * being interpreted. The decoder builds its result aside and hands it over only once the whole URI
 * has been accepted.
 */
#include "platform/files/FileUri.h"

#include "platform/base/NoCase.h"

namespace platform {
namespace {

bool Unreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
         c == '_' || c == '~' || c == '/';
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::string PathToFileUri(std::string_view linuxPath) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string uri = "file://";
  // The unsigned type keeps c >> 4 within the 16 digits for bytes above 127: 0xC3 becomes "%C3".
  for (unsigned char c : linuxPath) {
    if (Unreserved(c)) {
      uri += static_cast<char>(c);
    } else {
      uri += '%';
      uri += kHex[c >> 4];
      uri += kHex[c & 15];
    }
  }
  return uri;
}

bool FileUriToPath(std::string_view uri, std::string& linuxPath) {
  linuxPath.clear();
  if (!ascii::StartsWithNoCase(uri, "file:")) return false;
  uri.remove_prefix(5);
  if (uri.substr(0, 2) == "//") {
    uri.remove_prefix(2);
    const size_t slash = uri.find('/');
    if (slash == std::string_view::npos) return false;
    const std::string_view host = uri.substr(0, slash);
    if (!host.empty() && !ascii::StartsWithNoCase(host, "localhost")) return false;
    // Together with the prefix test this demands exactly "localhost", in any case; "localhost2"
    // has 10 characters and fails.
    if (!host.empty() && host.size() != 9) return false;
    uri.remove_prefix(slash);
  }
  if (uri.empty() || uri[0] != '/') return false;
  std::string path;
  for (size_t i = 0; i < uri.size(); ++i) {
    if (uri[i] != '%') {
      path += uri[i];
      continue;
    }
    // An escape cut short by the end of the text yields -1 and is refused, as "%4" is; "%41" gives
    // 4 * 16 + 1 = 65, an "A".
    const int high = i + 1 < uri.size() ? HexValue(uri[i + 1]) : -1;
    const int low = i + 2 < uri.size() ? HexValue(uri[i + 2]) : -1;
    if (high < 0 || low < 0 || (high == 0 && low == 0)) return false;
    path += static_cast<char>(high * 16 + low);
    i += 2;
  }
  linuxPath = std::move(path);
  return true;
}

std::vector<std::string> SplitUriList(std::string_view list, size_t maxUris) {
  std::vector<std::string> uris;
  while (!list.empty() && uris.size() < maxUris) {
    const size_t end = list.find('\n');
    std::string_view line = list.substr(0, end);
    list = end == std::string_view::npos ? std::string_view() : list.substr(end + 1);
    while (!line.empty() && (line.back() == '\r' || line.back() == '\0')) line.remove_suffix(1);
    // Skipped lines do not count towards maxUris.
    if (line.empty() || line[0] == '#') continue;
    uris.emplace_back(line);
  }
  return uris;
}

}  // namespace platform
