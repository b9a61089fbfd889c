#include "platform/kernel/Modules.h"

#include <dirent.h>
#include <dlfcn.h>
#include <link.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/base/CRT.h"
#include "platform/base/NoCase.h"
#include "platform/base/ProgramFile.h"
#include "platform/base/WinError.h"
#include "platform/kernel/BuiltInModules.h"

namespace {

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

// "C:\x\y" and "C:/x/y" are "/x/y": drive C: is the root of the file system.
std::string LinuxPath(const std::string& path) {
  std::string result = path;
  if (result.size() >= 2 && (result[0] == 'C' || result[0] == 'c') && result[1] == ':') result.erase(0, 2);
  std::replace(result.begin(), result.end(), '\\', '/');
  return result;
}

std::string DrivePath(const std::string& path) {
  std::string result = "C:" + path;
  std::replace(result.begin(), result.end(), '/', '\\');
  return result;
}

std::string ModuleFolder() {
  const std::string folder = platform::ProgramModuleLinuxFolder();
  return folder.empty() || folder.back() == '/' ? folder : folder + '/';
}

// The paths to try, in order: each name in the program's module folder, then each
// name as the system's loader finds it.
std::vector<std::string> Candidates(const std::string& name) {
  if (name.find_first_of("/\\") != std::string::npos || (name.size() >= 2 && name[1] == ':'))
    return {LinuxPath(name)};
  std::vector<std::string> names{name};
  std::string base;
  if (ascii::EndsWithNoCase(name, ".dll"))
    base = name.substr(0, name.size() - 4);
  else if (name.find('.') == std::string::npos)
    base = name;
  if (!base.empty()) {
    for (const std::string& candidate : {"lib" + base + ".so", "lib" + Lower(base) + ".so"})
      if (std::find(names.begin(), names.end(), candidate) == names.end()) names.push_back(candidate);
  }
  std::vector<std::string> result;
  const std::string folder = ModuleFolder();
  for (const std::string& candidate : names) result.push_back(folder + candidate);
  for (const std::string& candidate : names) result.push_back(candidate);
  return result;
}

// Names made for Windows come in any letter case: a path that does not
// exist as written is looked up case-insensitively within its folder.
std::string ExistingPath(const std::string& path) {
  if (access(path.c_str(), F_OK) == 0) return path;
  const size_t slash = path.rfind('/');
  const std::string folder = path.substr(0, slash + 1);
  const std::string wanted = Lower(path.substr(slash + 1));
  DIR* directory = opendir(folder.empty() ? "." : folder.c_str());
  if (!directory) return {};
  std::string found;
  while (dirent* entry = readdir(directory)) {
    if (Lower(entry->d_name) == wanted) {
      found = folder + entry->d_name;
      break;
    }
  }
  closedir(directory);
  return found;
}

void* Open(const std::string& name, int extraFlags) {
  for (std::string candidate : Candidates(name)) {
    if (candidate.find('/') != std::string::npos) {
      candidate = ExistingPath(candidate);
      if (candidate.empty()) continue;
    }
    if (void* handle = dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL | extraFlags)) return handle;
  }
  return nullptr;
}

}  // namespace

HMODULE LoadLibrary(LPCSTR name) { return LoadLibraryEx(name, nullptr, 0); }

HMODULE LoadLibraryEx(LPCSTR name, HANDLE, DWORD flags) {
  if (!name || !*name) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  if (flags & (LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE)) {
    SetLastError(ERROR_NOT_SUPPORTED);
    return nullptr;
  }
  if (HMODULE builtIn = platform::builtin::Find(name)) {
    platform::builtin::AddReference(builtIn);
    return builtIn;
  }
  void* handle = Open(name, 0);
  if (!handle) SetLastError(ERROR_MOD_NOT_FOUND);
  return static_cast<HMODULE>(handle);
}

BOOL FreeLibrary(HMODULE module) {
  if (platform::builtin::IsBuiltIn(module)) {
    if (platform::builtin::Release(module)) return TRUE;
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  if (!module || dlclose(module) != 0) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  return TRUE;
}

FARPROC GetProcAddress(HMODULE module, LPCSTR name) {
  // Names below 0x10000 are ordinals, which shared objects do not have.
  if (!module || reinterpret_cast<uintptr_t>(name) < 0x10000) {
    SetLastError(ERROR_PROC_NOT_FOUND);
    return nullptr;
  }
  if (platform::builtin::IsBuiltIn(module)) {
    FARPROC entry = platform::builtin::Entry(module, name);
    if (!entry) SetLastError(ERROR_PROC_NOT_FOUND);
    return entry;
  }
  dlerror();
  void* symbol = dlsym(module, name);
  if (!symbol) {
    SetLastError(ERROR_PROC_NOT_FOUND);
    return nullptr;
  }
  return reinterpret_cast<FARPROC>(symbol);
}

HMODULE GetModuleHandle(LPCSTR name) {
  if (!name) return static_cast<HMODULE>(dlopen(nullptr, RTLD_NOW));
  if (HMODULE builtIn = platform::builtin::Find(name)) {
    if (platform::builtin::Loaded(builtIn)) return builtIn;
    SetLastError(ERROR_MOD_NOT_FOUND);
    return nullptr;
  }
  void* handle = Open(name, RTLD_NOLOAD);
  if (!handle) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return nullptr;
  }
  // RTLD_NOLOAD still counts a reference; this call takes none.
  dlclose(handle);
  return static_cast<HMODULE>(handle);
}

DWORD GetModuleFileName(HMODULE module, LPSTR fileName, DWORD size) {
  std::string path;
  link_map* map = nullptr;
  if (platform::builtin::IsBuiltIn(module)) {
    // Served by the platform: the program's own file holds it.
    module = nullptr;
  }
  if (module && dlinfo(module, RTLD_DI_LINKMAP, &map) == 0 && map && map->l_name && *map->l_name)
    path = map->l_name;
  else if (module && !map) {
    SetLastError(ERROR_INVALID_HANDLE);
    return 0;
  } else
    path = platform::ProgramLinuxFile();
  const std::string drivePath = DrivePath(path);
  if (size == 0 || !fileName) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  if (drivePath.size() >= size) {
    std::memcpy(fileName, drivePath.data(), size - 1);
    fileName[size - 1] = '\0';
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return size;
  }
  std::memcpy(fileName, drivePath.c_str(), drivePath.size() + 1);
  SetLastError(ERROR_SUCCESS);
  return static_cast<DWORD>(drivePath.size());
}
