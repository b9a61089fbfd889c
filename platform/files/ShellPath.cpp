/*
 * Takes Windows paths apart and rebuilds them as plain text; only the last two functions ask the
 * file system. RootLength decides where the root ends, and the functions that compare or rebuild
 * paths split the rest into elements and join them with backslashes. Both kinds of slash separate
 * elements on input. Finished paths for a caller's buffer must fit in MAX_PATH characters, the NUL
 * included.
 */
#include "platform/files/ShellPath.h"

#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/NoCase.h"
#include "platform/files/FileApi.h"
#include "platform/files/FileSupport.h"
#include "platform/files/FoldCase.h"

using utf8::EqualNoCase;

namespace {

bool IsSlash(char c) { return c == '\\' || c == '/'; }

bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// Length of the root at the start of `p`: "X:\" 3, "X:" 2, "\" 1,
// "\\server\share\" up to and with the backslash after the share; 0 when
// the path has no root.
size_t RootLength(std::string_view p) {
  // Two slashes are tested before one, or a server path would get a root of length 1. In
  // "\\srv\sh\a" the next slashes are at 5 and 8, so the root is 9 long; without a share the whole
  // text is root.
  if (p.size() >= 2 && IsSlash(p[0]) && IsSlash(p[1])) {
    size_t i = p.find_first_of("\\/", 2);
    if (i == std::string_view::npos) return p.size();
    i = p.find_first_of("\\/", i + 1);
    return i == std::string_view::npos ? p.size() : i + 1;
  }
  if (p.size() >= 2 && IsLetter(p[0]) && p[1] == ':') return p.size() >= 3 && IsSlash(p[2]) ? 3 : 2;
  if (!p.empty() && IsSlash(p[0])) return 1;
  return 0;
}

std::vector<std::string_view> Elements(std::string_view p) { return platform::SplitElements(p, "\\/"); }

bool CopyOut(const std::string& text, LPSTR out) {
  if (!out) return false;
  // size() does not count the NUL, hence >=. A result that is too long leaves an empty string
  // rather than a cut path.
  if (text.size() >= MAX_PATH) {
    out[0] = '\0';
    return false;
  }
  std::memcpy(out, text.c_str(), text.size() + 1);
  return true;
}

std::string RootText(std::string_view p) {
  // Closing slashes are dropped so that "\\srv\sh\" and "\\srv\sh" compare equal. "C:\" keeps its
  // own and so stays different from "C:".
  std::string root(p.substr(0, RootLength(p)));
  while (root.size() > 1 && IsSlash(root.back()) && !(root.size() == 3 && root[1] == ':')) root.pop_back();
  return root;
}

}  // namespace

BOOL PathIsUNC(LPCSTR path) {
  // The tests stop at the first character that is no slash, the NUL included, so a short string is
  // not read past its end.
  if (!path || !IsSlash(path[0]) || !IsSlash(path[1])) return FALSE;
  // "\\?\" names a local long path unless it goes on with "UNC\".
  return path[2] != '?' || std::strncmp(path, "\\\\?\\UNC\\", 8) == 0;
}

BOOL PathIsUNCServer(LPCSTR path) {
  return PathIsUNC(path) && !std::strpbrk(path + 2, "\\/");
}

BOOL PathIsUNCServerShare(LPCSTR path) {
  if (!PathIsUNC(path)) return FALSE;
  const char* slash = std::strpbrk(path + 2, "\\/");
  // "\\srv\sh" passes; "\\srv", "\\srv\" and "\\srv\sh\" do not.
  return slash && slash > path + 2 && slash[1] && !std::strpbrk(slash + 1, "\\/");
}

BOOL PathIsRoot(LPCSTR path) {
  if (!path) return FALSE;
  std::string_view p(path);
  if (p.size() == 1 && IsSlash(p[0])) return TRUE;
  if (p.size() == 3 && IsLetter(p[0]) && p[1] == ':' && IsSlash(p[2])) return TRUE;
  if (PathIsUNC(path)) {
    while (p.size() > 2 && IsSlash(p.back())) p.remove_suffix(1);
    // A server alone, or with its share, is a root; a third element lies below one.
    return Elements(p).size() <= 2;
  }
  return FALSE;
}

BOOL PathIsURL(LPCSTR path) {
  if (!path || !IsLetter(path[0])) return FALSE;
  size_t i = 1;
  while (IsLetter(path[i]) || (path[i] >= '0' && path[i] <= '9') || path[i] == '+' || path[i] == '-' || path[i] == '.') ++i;
  // A single letter before the colon is a drive: i ends at 1 for "C:\a" but at 5 for "https:".
  return i >= 2 && path[i] == ':';
}

BOOL PathIsSameRoot(LPCSTR path1, LPCSTR path2) {
  if (!path1 || !path2) return FALSE;
  const std::string a = RootText(path1), b = RootText(path2);
  // Two relative paths both have an empty root, which does not count as a shared one.
  return !a.empty() && EqualNoCase(a, b);
}

LPCSTR PathSkipRoot(LPCSTR path) {
  if (!path) return nullptr;
  const size_t root = RootLength(path);
  // A drive without a backslash ("C:a") has no root to skip.
  if (root == 0 || (root == 2 && path[1] == ':')) return nullptr;
  return path + root;
}

int PathGetDriveNumber(LPCSTR path) {
  if (!path || !IsLetter(path[0]) || path[1] != ':') return -1;
  return platform::AsciiUpper(path[0]) - 'A';
}

LPCSTR PathFindFileName(LPCSTR path) {
  if (!path) return nullptr;
  const char* name = path;
  // A separator starts a new name only when something other than a slash follows, so "C:\a\b\"
  // gives "b\".
  for (const char* p = path; *p; ++p)
    if ((IsSlash(*p) || *p == ':') && p[1] && !IsSlash(p[1])) name = p + 1;
  return name;
}

LPCSTR PathFindExtension(LPCSTR path) {
  if (!path) return nullptr;
  const char* dot = nullptr;
  const char* p = path;
  for (; *p; ++p) {
    // A dot before a slash or a space is no extension: "a.b\c" has none.
    if (IsSlash(*p) || *p == ' ') dot = nullptr;
    else if (*p == '.') dot = p;
  }
  // Without an extension the result points at the closing NUL. PathRemoveExtension can then write
  // there with no effect, and PathAddExtension can test the first character.
  return dot ? dot : p;
}

void PathRemoveExtension(LPSTR path) {
  if (!path) return;
  char* ext = const_cast<char*>(PathFindExtension(path));
  *ext = '\0';
}

BOOL PathAddExtension(LPSTR path, LPCSTR extension) {
  if (!path) return FALSE;
  if (*PathFindExtension(path)) return TRUE;
  const char* added = extension ? extension : ".exe";
  const size_t length = std::strlen(path);
  // The buffer must hold MAX_PATH characters; a longer result leaves the path unchanged.
  if (length + std::strlen(added) >= MAX_PATH) return FALSE;
  std::strcpy(path + length, added);
  return TRUE;
}

LPSTR PathBuildRoot(LPSTR root, int drive) {
  // A drive outside 0 to 25 leaves the buffer untouched.
  if (root && drive >= 0 && drive < 26) {
    root[0] = static_cast<char>('A' + drive);
    root[1] = ':';
    root[2] = '\\';
    root[3] = '\0';
  }
  return root;
}

BOOL PathCanonicalize(LPSTR out, LPCSTR path) {
  if (!out || !path) return FALSE;
  const std::string_view p(path);
  const size_t rootLength = RootLength(p);
  std::string result(p.substr(0, rootLength));
  std::vector<std::string> parts;
  for (std::string_view e : Elements(p.substr(rootLength))) {
    if (e == ".") continue;
    if (e == "..") {
      // At the root ".." has nothing to take back and is dropped: "C:\a\..\..\b" gives "C:\b".
      if (!parts.empty()) parts.pop_back();
      continue;
    }
    parts.emplace_back(e);
  }
  for (size_t i = 0; i < parts.size(); ++i) {
    if (i > 0 || (!result.empty() && !IsSlash(result.back()))) result += '\\';
    result += parts[i];
  }
  if (!parts.empty() && IsSlash(p.back())) result += '\\';
  // A relative path that cancels itself out, such as "a\..", becomes a single backslash.
  if (result.empty()) result.push_back('\\');
  return CopyOut(result, out) ? TRUE : FALSE;
}

int PathCommonPrefix(LPCSTR path1, LPCSTR path2, LPSTR out) {
  if (out) out[0] = '\0';
  if (!path1 || !path2) return 0;
  const std::string_view a(path1), b(path2);
  const size_t rootA = RootLength(a), rootB = RootLength(b);
  if (!EqualNoCase(a.substr(0, rootA), b.substr(0, rootB))) return 0;
  std::string prefix(a.substr(0, rootA));
  const auto ea = Elements(a.substr(rootA)), eb = Elements(b.substr(rootB));
  size_t i = 0;
  // Whole elements are compared, so "C:\ab" and "C:\ac" share only "C:\", length 3.
  while (i < ea.size() && i < eb.size() && EqualNoCase(ea[i], eb[i])) {
    if (i > 0 || (!prefix.empty() && !IsSlash(prefix.back()))) prefix += '\\';
    prefix += ea[i];
    ++i;
  }
  // The length is returned even when the prefix does not fit and `out` stays empty.
  if (out && prefix.size() < MAX_PATH) std::memcpy(out, prefix.c_str(), prefix.size() + 1);
  return static_cast<int>(prefix.size());
}

BOOL PathRelativePathTo(LPSTR out, LPCSTR from, DWORD attributesFrom, LPCSTR to, DWORD) {
  if (!out || !from || !to) return FALSE;
  out[0] = '\0';
  if (!PathIsSameRoot(from, to)) return FALSE;
  const std::string_view f(from), t(to);
  auto ef = Elements(f.substr(RootLength(f)));
  const auto et = Elements(t.substr(RootLength(t)));
  // Steps are counted from a folder, so the name of a starting file is dropped first.
  if (!(attributesFrom & FILE_ATTRIBUTE_DIRECTORY) && !ef.empty()) ef.pop_back();
  size_t common = 0;
  while (common < ef.size() && common < et.size() && EqualNoCase(ef[common], et[common])) ++common;
  // From folder "C:\a\b" to "C:\a\c\d" one element is common, giving "..\c\d". From folder "C:\a"
  // to "C:\a\b" nothing has to be climbed, giving ".\b".
  std::string result = common == ef.size() ? "." : "";
  for (size_t i = common; i < ef.size(); ++i) result += i == common ? ".." : "\\..";
  for (size_t i = common; i < et.size(); ++i) {
    result += '\\';
    result += et[i];
  }
  return CopyOut(result, out) ? TRUE : FALSE;
}

BOOL PathFileExists(LPCSTR path) { return path && GetFileAttributes(path) != INVALID_FILE_ATTRIBUTES; }

BOOL PathIsDirectory(LPCSTR path) {
  if (!path) return FALSE;
  const DWORD attributes = GetFileAttributes(path);
  // Success is the attribute bit, 16 and not 1, so callers must test for nonzero rather than
  // compare with TRUE.
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) ? FILE_ATTRIBUTE_DIRECTORY : FALSE;
}
