/*
 * Sorts a command line into a drive import, a drive to browse, a path or nothing. The switches are
 * tried first, and text without one is taken whole as a path.
 */
#include "mainwnd/window/StartRequest.h"

#include <cctype>

#include "platform/files/DriveMap.h"

namespace {

// The switch's text after one of its three prefixes, or false.
bool AfterSwitch(const std::string& text, const char* name, std::string& rest) {
  for (const char* prefix : {"/", "--", "-"}) {
    // The space belongs to the match, and case counts: "/k" alone or "/K E:\" is treated as a
    // path.
    const std::string start = std::string(prefix) + name + " ";
    if (text.size() >= start.size() && text.compare(0, start.size(), start) == 0) {
      rest = text.substr(start.size());
      return true;
    }
  }
  return false;
}

}  // namespace

char DriveLetterBeforeRoot(const std::string& text) {
  const size_t at = text.find(":\\");
  if (at == std::string::npos || at == 0) return 0;
  // isalpha and toupper are undefined for negative values, which a plain char above 127 can have.
  const unsigned char letter = static_cast<unsigned char>(text[at - 1]);
  return std::isalpha(letter) ? static_cast<char>(std::toupper(letter)) : 0;
}

StartRequest ParseStartRequest(const std::string& text, UINT (*driveType)(const char* root)) {
  StartRequest request;
  if (text.empty()) return request;
  std::string rest;
  const bool import = AfterSwitch(text, "k", rest);
  if (import || AfterSwitch(text, "exp", rest)) {
    const char letter = DriveLetterBeforeRoot(rest);
    if (!letter) return request;
    // Only the root is kept: "e:\DCIM" becomes "E:\".
    const std::string root = std::string(1, letter) + ":\\";
    if (import) {
      // Without a callback the type is unknown, so an import is turned down.
      const UINT type = driveType ? driveType(root.c_str()) : DRIVE_UNKNOWN;
      if (type != DRIVE_REMOVABLE && type != DRIVE_CDROM) return request;
    }
    request.kind = import ? StartRequest::kImportFromDrive : StartRequest::kExploreDrive;
    request.target = root;
    return request;
  }
  request.kind = StartRequest::kPath;
  request.target = text;
  return request;
}
