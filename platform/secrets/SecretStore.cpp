#include "platform/secrets/SecretStore.h"

#include <fcntl.h>
#include <libsecret/secret.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <map>
#include <mutex>

#include "platform/files/FileSecurity.h"
#include "platform/files/PathConversion.h"
#include "platform/files/ReplaceFile.h"
#include "platform/files/SpecialFolders.h"

namespace platform {

namespace {

constexpr size_t kMaxFileSize = 1 << 20;

const SecretSchema* Schema() {
  static const SecretSchema schema = [] {
    SecretSchema s{};
    s.name = "org.lumira.Secret";
    s.flags = SECRET_SCHEMA_NONE;
    s.attributes[0] = {"name", SECRET_SCHEMA_ATTRIBUTE_STRING};
    return s;
  }();
  return &schema;
}

// Once the service failed to answer, the process keeps to the file.
std::atomic<bool> g_serviceGone{false};
// One writer of the file at a time within the process; the file itself is
// replaced by a rename, so that a reader never sees half of it.
std::mutex g_fileLock;

bool ValidName(const std::string& name) {
  return !name.empty() && name.find_first_of("\n\r\t=") == std::string::npos;
}

std::string ToHex(const std::string& bytes) {
  static const char digits[] = "0123456789abcdef";
  std::string out;
  for (unsigned char c : bytes) {
    out += digits[c >> 4];
    out += digits[c & 15];
  }
  return out;
}

bool FromHex(const std::string& hex, std::string& bytes) {
  if (hex.size() % 2) return false;
  bytes.clear();
  for (size_t i = 0; i < hex.size(); i += 2) {
    int value = 0;
    for (size_t j = i; j < i + 2; ++j) {
      const char c = hex[j];
      const int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
      if (digit < 0) return false;
      value = value * 16 + digit;
    }
    bytes += static_cast<char>(value);
  }
  return true;
}

// Lines "name=hex"; lines that do not parse are skipped.
std::map<std::string, std::string> ReadEntries(const std::string& path) {
  std::map<std::string, std::string> entries;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return entries;
  struct stat status {};
  std::string text;
  if (fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && static_cast<size_t>(status.st_size) <= kMaxFileSize) {
    char buffer[4096];
    ssize_t got = 0;
    while ((got = ::read(fd, buffer, sizeof buffer)) > 0 && text.size() <= kMaxFileSize) text.append(buffer, got);
  }
  ::close(fd);
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(start, end - start);
    start = end + 1;
    const size_t equals = line.find('=');
    std::string secret;
    if (equals == std::string::npos || !FromHex(line.substr(equals + 1), secret)) continue;
    const std::string name = line.substr(0, equals);
    if (ValidName(name)) entries[name] = secret;
  }
  return entries;
}

// The folder of `path`, made for the user alone where it is missing.
bool MakeFolder(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos || slash == 0) return true;
  return CreateFolderTree(ToDrivePath(path.substr(0, slash)), 0700);
}

// Readable by the user alone; a link in the secrets' place is refused.
bool WriteEntries(const std::string& path, const std::map<std::string, std::string>& entries) {
  if (!MakeFolder(path)) return false;
  std::string text;
  for (const auto& [name, secret] : entries) text += name + "=" + ToHex(secret) + "\n";
  ReplaceOptions options;
  options.mode = 0600;
  options.refuseLinks = true;
  return ReplaceFileContents(path, text, options);
}

bool ServiceStore(const std::string& name, const std::string& secret) {
  if (g_serviceGone) return false;
  GError* error = nullptr;
  const std::string label = "Lumira: " + name;
  const gboolean stored = secret_password_store_sync(Schema(), SECRET_COLLECTION_DEFAULT, label.c_str(),
                                                     secret.c_str(), nullptr, &error, "name", name.c_str(), nullptr);
  if (error) {
    g_serviceGone = true;
    g_error_free(error);
    return false;
  }
  return stored;
}

// 1 found, 0 not found, -1 no answer.
int ServiceLookup(const std::string& name, std::string& secret) {
  if (g_serviceGone) return -1;
  GError* error = nullptr;
  gchar* found = secret_password_lookup_sync(Schema(), nullptr, &error, "name", name.c_str(), nullptr);
  if (error) {
    g_serviceGone = true;
    g_error_free(error);
    return -1;
  }
  if (!found) return 0;
  secret = found;
  secret_password_free(found);
  return 1;
}

bool ServiceRemove(const std::string& name) {
  if (g_serviceGone) return true;
  GError* error = nullptr;
  secret_password_clear_sync(Schema(), nullptr, &error, "name", name.c_str(), nullptr);
  if (!error) return true;
  g_serviceGone = true;
  g_error_free(error);
  return true;
}

}  // namespace

SecretStore& SecretStore::User() {
  static SecretStore store(SpecialLinuxFolder(CSIDL_APPDATA) + "/lumira/secrets", true);
  return store;
}

SecretStore::SecretStore(std::string filePath, bool useService)
    : filePath_(std::move(filePath)), useService_(useService) {}

bool SecretStore::Store(const std::string& name, const std::string& secret) {
  if (!ValidName(name) || secret.find('\0') != std::string::npos) return false;
  std::lock_guard guard(g_fileLock);
  auto entries = ReadEntries(filePath_);
  if (useService_ && ServiceStore(name, secret)) {
    // The service holds it now: no older copy stays in the file.
    if (entries.erase(name)) WriteEntries(filePath_, entries);
    return true;
  }
  entries[name] = secret;
  return WriteEntries(filePath_, entries);
}

bool SecretStore::StoreWithConsent(const std::string& name, const std::string& secret, const FileConsent& consent) {
  if (!ValidName(name) || secret.find('\0') != std::string::npos) return false;
  const bool inService = useService_ && ServiceStore(name, secret);
  // The question may stay on screen for long: no lock is held meanwhile.
  const bool inFile = !inService && consent && consent();
  std::lock_guard guard(g_fileLock);
  auto entries = ReadEntries(filePath_);
  if (inFile) {
    entries[name] = secret;
    return WriteEntries(filePath_, entries);
  }
  if (entries.erase(name)) WriteEntries(filePath_, entries);
  return inService;
}

std::string SecretStore::NamePart(const std::string& text) {
  std::string part;
  for (unsigned char c : text) {
    if (c == '%' || c == '=' || c < 0x20) {
      char escaped[4];
      std::snprintf(escaped, sizeof escaped, "%%%02X", c);
      part += escaped;
    } else {
      part += static_cast<char>(c);
    }
  }
  return part;
}

bool SecretStore::Lookup(const std::string& name, std::string& secret) {
  if (!ValidName(name)) return false;
  if (useService_ && ServiceLookup(name, secret) == 1) return true;
  std::lock_guard guard(g_fileLock);
  const auto entries = ReadEntries(filePath_);
  const auto it = entries.find(name);
  if (it == entries.end()) return false;
  secret = it->second;
  return true;
}

bool SecretStore::Remove(const std::string& name) {
  if (!ValidName(name)) return false;
  if (useService_) ServiceRemove(name);
  std::lock_guard guard(g_fileLock);
  auto entries = ReadEntries(filePath_);
  if (!entries.erase(name)) return true;
  return WriteEntries(filePath_, entries);
}

}  // namespace platform
