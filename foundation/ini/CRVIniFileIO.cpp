#include "foundation/ini/CRVIniFileIO.h"

#include <atomic>
#include <filesystem>
#include <fstream>
#include <random>
#include <system_error>

#include "foundation/ini/CSecurityAttributes.h"
#include "platform/base/WinError.h"
#include "platform/files/PathConversion.h"

namespace fs = std::filesystem;

namespace {

DWORD ErrorOf(const std::error_code& ec) {
  switch (static_cast<std::errc>(ec.value())) {
    case std::errc::no_such_file_or_directory: return ERROR_FILE_NOT_FOUND;
    case std::errc::not_a_directory: return ERROR_PATH_NOT_FOUND;
    case std::errc::permission_denied:
    case std::errc::operation_not_permitted:
    case std::errc::read_only_file_system: return ERROR_ACCESS_DENIED;
    case std::errc::no_space_on_device: return ERROR_DISK_FULL;
    case std::errc::is_a_directory: return ERROR_ACCESS_DENIED;
    default: return ERROR_GEN_FAILURE;
  }
}

std::string TemporaryName(const std::string& linuxPath) {
  static std::atomic<unsigned> counter{0};
  thread_local std::mt19937 random{std::random_device{}()};
  char suffix[40];
  std::snprintf(suffix, sizeof suffix, ".~%08x%04x.tmp", static_cast<unsigned>(random()), counter++ & 0xFFFFu);
  return linuxPath + suffix;
}

}  // namespace

bool CRVIniFileIO::FileExists(const char* path) {
  std::string linuxPath;
  if (!path || !platform::ResolveLinuxPath(path, linuxPath)) return false;
  std::error_code ec;
  return fs::is_regular_file(linuxPath, ec);
}

bool CRVIniFileIO::HasReadOnlyAttribute(const char* path) {
  std::string linuxPath;
  if (!path || !platform::ResolveLinuxPath(path, linuxPath)) return false;
  std::error_code ec;
  const auto status = fs::status(linuxPath, ec);
  if (ec || !fs::exists(status)) return false;
  constexpr auto kWrite = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
  return (status.permissions() & kWrite) == fs::perms::none;
}

bool CRVIniFileIO::RemoveFile(const char* path) {
  std::string linuxPath;
  if (!path || !platform::ResolveLinuxPath(path, linuxPath)) return false;
  std::error_code ec;
  fs::remove(linuxPath, ec);
  return !fs::exists(fs::symlink_status(linuxPath, ec));
}

bool CRVIniFileIO::IsAbsolute(const char* path) {
  if (!path) return false;
  const auto isSep = [](char c) { return c == '\\' || c == '/'; };
  if (((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z')) && path[1] == ':' && isSep(path[2]))
    return true;
  return isSep(path[0]) && isSep(path[1]);
}

std::string CRVIniFileIO::FolderOf(const std::string& path) {
  const size_t slash = path.find_last_of("\\/");
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

DWORD CRVIniFileIO::ReadFile(const char* path, std::string& data) {
  std::string linuxPath;
  if (!path || !platform::ResolveLinuxPath(path, linuxPath)) return ERROR_PATH_NOT_FOUND;
  std::error_code ec;
  const auto status = fs::status(linuxPath, ec);
  if (ec) return ErrorOf(ec);
  if (!fs::is_regular_file(status)) return ERROR_ACCESS_DENIED;
  std::ifstream in(linuxPath, std::ios::binary);
  if (!in) return ERROR_ACCESS_DENIED;
  data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (in.bad()) return ERROR_READ_FAULT;
  return ERROR_SUCCESS;
}

DWORD CRVIniFileIO::WriteFileAtomically(const char* path, const std::string& data,
                                        const SECURITY_ATTRIBUTES* attributes) {
  std::string linuxPath;
  if (!path || !platform::ResolveLinuxPath(path, linuxPath)) return ERROR_PATH_NOT_FOUND;
  const std::string temporary = TemporaryName(linuxPath);
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out) return ERROR_ACCESS_DENIED;
    out.write(data.data(), static_cast<std::streamsize>(data.size()));
    out.flush();
    if (!out) {
      std::error_code ignored;
      fs::remove(temporary, ignored);
      return ERROR_WRITE_FAULT;
    }
  }
  std::error_code ec;
  const auto old = fs::status(linuxPath, ec);
  unsigned bits = 0;
  const CSecurityAttributes* security = CSecurityAttributes::FromRecord(attributes);
  if (!ec && fs::exists(old))
    fs::permissions(temporary, old.permissions(), fs::perm_options::replace, ec);
  else if (security && security->GetPermissionBits(false, bits))
    fs::permissions(temporary, static_cast<fs::perms>(bits), fs::perm_options::replace, ec);
  fs::rename(temporary, linuxPath, ec);
  if (ec) {
    std::error_code ignored;
    fs::remove(temporary, ignored);
    return ErrorOf(ec);
  }
  return ERROR_SUCCESS;
}
