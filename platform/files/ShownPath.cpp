/*
 * Translates paths between the drive form kept inside the program and the Linux form shown on
 * screen. ShownPath is the one conversion outwards: ShownDriveName and ShownText both pass through
 * it, the latter once it has found where a path begins and ends. TypedDrivePath goes the other
 * way, picking a conversion by how the typed text starts. No state is kept between calls.
 */
#include "platform/files/ShownPath.h"

#include <algorithm>

#include "platform/files/PathConversion.h"
#include "platform/files/SpecialFolders.h"

namespace platform {

namespace {
namespace shown_path {

constexpr std::string_view kShareScheme = "smb://";

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

bool IsUnc(std::string_view path) { return path.size() >= 2 && IsSeparator(path[0]) && IsSeparator(path[1]); }

// Looks at two characters only, so "C:" and "C:name" pass too; StartsPath tests for the backslash
// itself.
bool IsDriveForm(std::string_view path) {
  const bool letter = !path.empty() && ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z'));
  return letter && path.size() >= 2 && path[1] == ':';
}

std::string_view Trimmed(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

std::string WithSlashes(std::string_view path) {
  std::string out(path);
  std::replace(out.begin(), out.end(), '\\', '/');
  return out;
}

// A drive-form path of a Linux path, keeping the separator that ends it:
// "/home/ann/" names the folder, as "C:\home\ann\" does.
std::string DriveFormOf(const std::string& linuxPath) {
  std::string drive = ToDrivePath(linuxPath);
  if (linuxPath.size() > 1 && linuxPath.back() == '/' && drive.back() != '\\') drive += '\\';
  return drive;
}

bool StartsPath(std::string_view text, size_t at) {
  if (at > 0) {
    const char before = text[at - 1];
    if (before != ' ' && before != '\t' && before != '\n' && before != '\r' && before != '"' && before != '\'' &&
        before != '(' && before != '[' && before != '<')
      return false;
  }
  const std::string_view rest = text.substr(at);
  if (IsDriveForm(rest)) return rest.size() >= 3 && rest[2] == '\\';
  // IsUnc takes slashes as well, so the first character is tested again and "//server" stays plain
  // text. A bare "\\" with no name after it is no share either.
  return IsUnc(rest) && rest[0] == '\\' && rest.size() > 2 && rest[2] != '\\' && rest[2] != ' ';
}

}  // namespace shown_path
}  // namespace

namespace sp = shown_path;

std::string ShownPath(std::string_view drivePath) {
  std::string linuxPath;
  if (ResolveLinuxPath(drivePath, linuxPath)) return linuxPath;
  if (sp::IsUnc(drivePath)) return std::string(sp::kShareScheme) + sp::WithSlashes(drivePath.substr(2));
  return sp::WithSlashes(drivePath);
}

std::string ShownDriveName(std::string_view label, std::string_view rootDrivePath) {
  std::string folder = ShownPath(rootDrivePath);
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  const std::string_view name = sp::Trimmed(label);
  if (name.empty()) return folder;
  return std::string(name) + " (" + folder + ")";
}

std::string ShownText(std::string_view text) {
  std::string out;
  size_t at = 0;
  while (at < text.size()) {
    if (!sp::StartsPath(text, at)) {
      out += text[at++];
      continue;
    }
    const char opener = at > 0 ? text[at - 1] : '\0';
    // In `Open "C:\a b.jpg" now` the quote before the path is also its closer, so the path ends
    // after "jpg". With no opener the path runs on to the end of the line.
    const char closer = opener == '"' || opener == '\'' ? opener : opener == '(' ? ')' : opener == '[' ? ']'
                        : opener == '<' ? '>' : '\0';
    size_t end = at;
    while (end < text.size() && text[end] != '\n' && text[end] != '\r' && (closer == '\0' || text[end] != closer))
      ++end;
    out += ShownPath(text.substr(at, end - at));
    // The closer is not consumed; the next pass copies it like other text. StartsPath has matched
    // at least two characters that cannot end the path, so the loop moves forward.
    at = end;
  }
  return out;
}

std::string TypedDrivePath(std::string_view typed) {
  const std::string_view text = sp::Trimmed(typed);
  if (text.empty()) return {};
  if (text.rfind(sp::kShareScheme, 0) == 0) {
    std::string unc = "\\\\" + std::string(text.substr(sp::kShareScheme.size()));
    std::replace(unc.begin(), unc.end(), '/', '\\');
    return unc;
  }
  // Stands before the test for '/', since IsUnc also accepts "//server", which is thus returned as
  // typed.
  if (sp::IsUnc(text) || sp::IsDriveForm(text)) return std::string(text);
  if (text[0] == '/') return sp::DriveFormOf(std::string(text));
  if (text == "~" || text.rfind("~/", 0) == 0) {
    std::string home = SpecialLinuxFolder(CSIDL_PROFILE);
    if (home.empty()) home = "/";
    // Only the "~" is dropped: "~/Pictures" adds "/Pictures" to the home folder, and "~" alone
    // adds nothing.
    return sp::DriveFormOf(home + std::string(text.substr(1)));
  }
  return std::string(text);
}

}  // namespace platform
