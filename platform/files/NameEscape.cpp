/*
 * Translates single names between their Linux and in-program spelling, byte by byte. For the names
 * EscapedName accepts, UnescapedName gives back the original.
 */
#include "platform/files/NameEscape.h"

namespace platform {

namespace {

// U+F05C and U+F03A in UTF-8.
constexpr std::string_view kEscapedBackslash = "\xEF\x81\x9C";
constexpr std::string_view kEscapedColon = "\xEF\x80\xBA";

}  // namespace

bool EscapedName(std::string_view linuxName, std::string& windowsName) {
  // Checked before windowsName is touched, so a refusal leaves the caller's string as it was.
  if (linuxName.find(kEscapedBackslash) != std::string_view::npos ||
      linuxName.find(kEscapedColon) != std::string_view::npos)
    return false;
  windowsName.clear();
  windowsName.reserve(linuxName.size());
  for (char c : linuxName) {
    if (c == '\\') {
      windowsName += kEscapedBackslash;
    } else if (c == ':') {
      windowsName += kEscapedColon;
    } else {
      windowsName += c;
    }
  }
  return true;
}

std::string UnescapedName(std::string_view windowsName) {
  std::string out;
  out.reserve(windowsName.size());
  // Advances by a whole three-byte sequence or by one byte: the five bytes of "a", U+F03A, "b"
  // become "a:b".
  for (size_t i = 0; i < windowsName.size();) {
    const std::string_view rest = windowsName.substr(i);
    if (rest.substr(0, kEscapedBackslash.size()) == kEscapedBackslash) {
      out += '\\';
      i += kEscapedBackslash.size();
    } else if (rest.substr(0, kEscapedColon.size()) == kEscapedColon) {
      out += ':';
      i += kEscapedColon.size();
    } else {
      out += windowsName[i++];
    }
  }
  return out;
}

}  // namespace platform
