#include "files/paths/LocalizedNames.h"

#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "foundation/paths/CTessoPath.h"
#include "platform/base/CRT.h"
#include "platform/base/CString.h"
#include "platform/base/Utf8.h"
#include "platform/files/ShellPath.h"
#include "platform/files/SpecialFolders.h"

namespace {

std::mutex& CacheLock() {
  static std::mutex lock;
  return lock;
}

// Lower-case folder path → localized name ("" when the folder has none).
std::unique_ptr<std::map<std::string, std::string>>& Cache() {
  static std::unique_ptr<std::map<std::string, std::string>> cache;
  return cache;
}

bool LocalizedNamesIsSeparator(char c) { return c == '\\' || c == '/'; }

std::string TrimTrailingSeparators(std::string text) {
  while (!text.empty() && LocalizedNamesIsSeparator(text.back())) text.pop_back();
  return text;
}

std::string TrimSeparators(const std::string& text) {
  size_t first = 0;
  while (first < text.size() && LocalizedNamesIsSeparator(text[first])) ++first;
  return TrimTrailingSeparators(text.substr(first));
}

bool IsRemote(LPCSTR path) { return PathIsURL(path) || PathIsUNC(path); }

// The name the desktop gives `key` (a lower-case folder without trailing
// separators): the folder's own name when it is one of the user folders.
std::string LookUp(const std::string& key) {
  static constexpr int kUserFolders[] = {CSIDL_PERSONAL,         CSIDL_MYPICTURES, CSIDL_MYMUSIC,
                                         CSIDL_MYVIDEO,          CSIDL_TEMPLATES,  CSIDL_COMMON_DOCUMENTS,
                                         CSIDL_DESKTOPDIRECTORY};
  for (const int csidl : kUserFolders) {
    char folder[MAX_PATH];
    if (SHGetFolderPath(nullptr, csidl, nullptr, 0, folder) != S_OK) continue;
    const std::string path = TrimTrailingSeparators(folder);
    if (utf8::ToLower(path) != key) continue;
    const size_t slash = path.find_last_of("\\/");
    return slash == std::string::npos ? path : path.substr(slash + 1);
  }
  return {};
}

}  // namespace

BOOL InitLocalizedNames() {
  std::lock_guard<std::mutex> guard(CacheLock());
  if (!Cache()) Cache() = std::make_unique<std::map<std::string, std::string>>();
  return Cache() != nullptr;
}

void FreeLocalizedNames() {
  std::lock_guard<std::mutex> guard(CacheLock());
  Cache().reset();
}

BOOL GetLocalizedName(LPCSTR folder, CString& out) {
  if (!folder || !InitLocalizedNames() || IsRemote(folder)) return FALSE;
  const std::string key = utf8::ToLower(TrimTrailingSeparators(folder));
  std::lock_guard<std::mutex> guard(CacheLock());
  auto& cache = Cache();
  if (!cache) return FALSE;
  auto found = cache->find(key);
  if (found == cache->end()) found = cache->emplace(key, LookUp(key)).first;
  out = found->second.c_str();
  return !found->second.empty();
}

BOOL GetLocalizedPath(LPCSTR path, CString& out) {
  out = "";
  if (!path || !InitLocalizedNames() || IsRemote(path)) return FALSE;
  std::string current = TrimTrailingSeparators(path);
  const std::string drive = current.size() >= 2 && current[1] == ':' ? current.substr(0, 2) : std::string();
  std::string text;
  BOOL result = FALSE;
  while (!current.empty()) {
    const size_t slash = current.rfind('\\');
    const std::string component = slash == std::string::npos ? current : current.substr(slash + 1);
    CString name;
    const bool localized = GetLocalizedName(current.c_str(), name);
    if (localized) result = TRUE;
    text.insert(0, TrimSeparators(localized ? std::string(name.GetString()) : component) + "\\");
    if (slash == std::string::npos || (!drive.empty() && _stricmp(current.c_str(), drive.c_str()) == 0)) break;
    current.resize(slash);
  }
  if (result) out = text.c_str();
  return result;
}

BOOL GetLocalizedNameOfPath(const CTessoPath& path, CTessoPath& out) {
  CString name;
  if (!GetLocalizedName(path.GetFullPathString().GetString(), name)) return FALSE;
  out.SetPathText(name.GetString());
  return TRUE;
}
