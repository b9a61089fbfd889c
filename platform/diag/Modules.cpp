#include <dlfcn.h>
#include <elf.h>
#include <link.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/diag/ProcessModules.h"

namespace {

// One line of /proc/self/maps: "start-end perms offset dev inode   path".
bool ParseMapsLine(const char* line, DWORD64& start, DWORD64& end, const char*& path) {
  char* rest = nullptr;
  start = std::strtoull(line, &rest, 16);
  if (!rest || *rest != '-') return false;
  end = std::strtoull(rest + 1, &rest, 16);
  path = std::strchr(rest, '/');
  return path != nullptr;
}

void AddRange(platform::ModuleRange* modules, int max, int& count, DWORD64 start, DWORD64 end, const char* path) {
  for (int i = 0; i < count; ++i) {
    if (std::strcmp(modules[i].path, path) == 0) {
      const DWORD64 top = modules[i].base + modules[i].size;
      if (start < modules[i].base) modules[i].base = start;
      modules[i].size = (end > top ? end : top) - modules[i].base;
      return;
    }
  }
  if (count >= max) return;
  platform::ModuleRange& module = modules[count++];
  module.base = start;
  module.size = end - start;
  // Copied by hand: printf's family may allocate.
  const std::size_t length = std::min(std::strlen(path), sizeof module.path - 1);
  std::memcpy(module.path, path, length);
  module.path[length] = '\0';
}

// Calls `visit` (start, end, path) for each mapping of a file in
// /proc/self/maps, in address order, until it answers false. Reads into
// fixed buffers only: a fault report calls it.
template <typename Visit>
void ForEachMapping(Visit visit) {
  const int fd = open("/proc/self/maps", O_RDONLY | O_CLOEXEC);
  if (fd < 0) return;
  char buffer[4096];
  char line[512];
  std::size_t used = 0;
  ssize_t got;
  bool more = true;
  while (more && (got = read(fd, buffer, sizeof buffer)) > 0) {
    for (ssize_t i = 0; more && i < got; ++i) {
      if (buffer[i] != '\n') {
        if (used + 1 < sizeof line) line[used++] = buffer[i];
        continue;
      }
      line[used] = '\0';
      used = 0;
      DWORD64 start, end;
      const char* path;
      if (ParseMapsLine(line, start, end, path)) more = visit(start, end, path);
    }
  }
  close(fd);
}

}  // namespace

namespace platform {

int SnapshotModules(ModuleRange* modules, int max) {
  if (!modules || max <= 0) return 0;
  int count = 0;
  ForEachMapping([&](DWORD64 start, DWORD64 end, const char* path) {
    AddRange(modules, max, count, start, end, path);
    return true;
  });
  return count;
}

bool FindMappedFile(DWORD64 address, char* path, std::size_t size) {
  bool found = false;
  ForEachMapping([&](DWORD64 start, DWORD64 end, const char* file) {
    if (address < start || address >= end) return true;
    found = true;
    if (path && size) {
      const std::size_t length = std::min(std::strlen(file), size - 1);
      std::memcpy(path, file, length);
      path[length] = '\0';
    }
    return false;
  });
  return found;
}

bool FindModuleSegment(DWORD64 address, char* path, std::size_t size, int& segment, DWORD64& offset) {
  struct Search {
    DWORD64 address;
    const char* name = nullptr;
    int segment = 0;
    DWORD64 offset = 0;
  } search{address};
  dl_iterate_phdr(
      [](dl_phdr_info* info, std::size_t, void* data) -> int {
        auto* s = static_cast<Search*>(data);
        int number = 0;
        for (ElfW(Half) i = 0; i < info->dlpi_phnum; ++i) {
          const ElfW(Phdr)& header = info->dlpi_phdr[i];
          if (header.p_type != PT_LOAD) continue;
          ++number;
          const DWORD64 start = info->dlpi_addr + header.p_vaddr;
          const DWORD64 length = header.p_memsz > header.p_filesz ? header.p_memsz : header.p_filesz;
          if (s->address < start || s->address >= start + length) continue;
          s->name = info->dlpi_name;
          s->segment = number;
          s->offset = s->address - start;
          return 1;
        }
        return 0;
      },
      &search);
  if (!search.name) return false;
  segment = search.segment;
  offset = search.offset;
  if (path && size) {
    // The program itself is listed without a name.
    if (*search.name) {
      std::snprintf(path, size, "%s", search.name);
    } else {
      const ssize_t length = readlink("/proc/self/exe", path, size - 1);
      path[length > 0 ? length : 0] = '\0';
    }
  }
  return true;
}

bool DescribeCodeAddress(DWORD64 address, char* text, std::size_t size) {
  if (!text || size == 0) return false;
  text[0] = '\0';
  // dladdr takes no allocation; its lock is the loader's recursive one, held
  // only briefly by other threads. Formatted by hand: a fault report calls
  // this, and printf's family may allocate.
  Dl_info info{};
  if (!dladdr(reinterpret_cast<void*>(address), &info) || !info.dli_fname) return false;
  const char* slash = std::strrchr(info.dli_fname, '/');
  const char* module = slash ? slash + 1 : info.dli_fname;
  std::size_t used = 0;
  const auto append = [&](const char* part) {
    while (*part && used + 1 < size) text[used++] = *part++;
    text[used] = '\0';
  };
  const auto appendHex = [&](DWORD64 value) {
    char digits[17];
    int n = 0;
    do {
      digits[n++] = "0123456789abcdef"[value & 15];
      value >>= 4;
    } while (value);
    append("0x");
    while (n > 0 && used + 1 < size) text[used++] = digits[--n];
    text[used] = '\0';
  };
  append(module);
  if (info.dli_sname && info.dli_saddr) {
    append("!");
    append(info.dli_sname);
    append("+");
    appendHex(address - reinterpret_cast<DWORD64>(info.dli_saddr));
  } else {
    append("+");
    appendHex(address - reinterpret_cast<DWORD64>(info.dli_fbase));
  }
  return true;
}

}  // namespace platform
