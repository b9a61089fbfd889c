#include "platform/net/NetworkBrowse.h"

#include <strings.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "platform/base/WinError.h"
#include "platform/net/SmbClientLibrary.h"

namespace {

// How long the client waits for a server's answer, and how many entries one
// listing may bring; both bound what another machine can make us do.
constexpr int kTimeoutMs = 8000;
constexpr size_t kMaxEntries = 4096;

// The remote name is in the form that ListingOf accepts when a caller passes the entry back as the
// parent of the next level.
struct Entry {
  DWORD type;
  DWORD displayType;
  DWORD usage;
  std::string remoteName;
};

struct Enumeration {
  std::vector<Entry> entries;
  size_t next = 0;
};

std::mutex g_lock;
// The set owns its enumerations: a handle is valid exactly while its address is in here, and
// CloseNetworkBrowse deletes it.
std::set<Enumeration*> g_open;

void NoCredentials(SMBCCTX*, const char*, const char*, char* workgroup, int, char* user, int userSize,
                   char* password, int passwordSize) {
  // Anonymous: the workgroup as the client's configuration has it.
  (void)workgroup;
  // The buffers belong to the client library; empty strings in both ask for an anonymous session.
  if (userSize > 0) user[0] = '\0';
  if (passwordSize > 0) password[0] = '\0';
}

std::string Trimmed(const std::string& text) {
  const size_t first = text.find_first_not_of(" \t\r");
  // Text of blanks alone must leave here, because substr would throw on npos. For " smb ports "
  // the positions are 1 and 9, giving 9 characters.
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// The first port of "smb ports" in the [global] section of the user's
// ~/.smb/smb.conf, 0 when none. The client library reads that file but, in
// the versions Debian ships, connects to 445 and 139 whatever it says.
int UserSmbPort() {
  const char* home = std::getenv("HOME");
  if (!home || !*home) return 0;
  FILE* file = std::fopen((std::string(home) + "/.smb/smb.conf").c_str(), "r");
  if (!file) return 0;
  int port = 0;
  bool global = false;
  char line[1024];
  // The line count bounds the work on a huge file. A line longer than the buffer arrives in
  // several pieces, each treated as a line.
  for (int lines = 0; lines < 10000 && std::fgets(line, sizeof line, file); ++lines) {
    const std::string text = Trimmed(line[0] ? std::string(line, std::strcspn(line, "\n")) : std::string());
    if (text.empty() || text[0] == '#' || text[0] == ';') continue;
    if (text[0] == '[') {
      // Any other section header switches this off again, so a "smb ports" line in a share's
      // section is ignored.
      global = strncasecmp(text.c_str(), "[global]", 8) == 0;
      continue;
    }
    const size_t equals = text.find('=');
    if (!global || equals == std::string::npos || strcasecmp(Trimmed(text.substr(0, equals)).c_str(), "smb ports") != 0)
      continue;
    // strtol stops at the first character that is no digit: "1445 139" gives 1445, while 70000 is
    // out of range and gives 0. A later matching line replaces an earlier one.
    const long value = std::strtol(Trimmed(text.substr(equals + 1)).c_str(), nullptr, 10);
    port = value > 0 && value < 65536 ? static_cast<int>(value) : 0;
  }
  std::fclose(file);
  return port;
}

struct ContextDeleter {
  const platform::SmbClientLibrary* smb;
  // The 1 asks the library to shut down the context's connections as well, which is meant for
  // contexts that were initialised.
  void operator()(SMBCCTX* context) const { smb->freeContext(context, 1); }
};

using Context = std::unique_ptr<SMBCCTX, ContextDeleter>;

Context NewContext(const platform::SmbClientLibrary& smb) {
  Context context(smb.newContext(), ContextDeleter{&smb});
  if (!context) return context;
  smb.setDebug(context.get(), 0);
  smb.setTimeout(context.get(), kTimeoutMs);
  smb.setOptionUseCCache(context.get(), 0);
  smb.setFunctionAuthDataWithContext(context.get(), NoCredentials);
  if (const int port = UserSmbPort()) smb.setPort(context.get(), static_cast<uint16_t>(port));
  // release() takes the context from its deleter, so it is freed once, and the caller receives
  // null.
  if (!smb.initContext(context.get())) {
    // A context whose initialisation failed must not be shut down.
    smb.freeContext(context.release(), 0);
  }
  return context;
}

std::string UrlPart(const platform::SmbClientLibrary& smb, const std::string& name) {
  // An encoded byte takes at most three characters, plus the final zero: "My Group" has 8 bytes,
  // gets a buffer of 25 and becomes "My%20Group".
  std::vector<char> encoded(name.size() * 3 + 1);
  std::string source = name;
  smb.urlencode(encoded.data(), source.data(), static_cast<int>(encoded.size()));
  return encoded.data();
}

// What a parent lists: the URL to open and the directory entry kind wanted.
bool ListingOf(const platform::SmbClientLibrary& smb, const NETRESOURCE& parent, std::string& url, unsigned& kind) {
  const std::string remote = parent.lpRemoteName ? parent.lpRemoteName : "";
  switch (parent.dwDisplayType) {
    case RESOURCEDISPLAYTYPE_NETWORK:
      url = "smb://";
      kind = SMBC_WORKGROUP;
      return true;
    case RESOURCEDISPLAYTYPE_DOMAIN:
      // A separator would add another level to the address, so such a name is no workgroup.
      if (remote.empty() || remote.find_first_of("\\/") != std::string::npos) return false;
      url = "smb://" + UrlPart(smb, remote) + "/";
      kind = SMBC_SERVER;
      return true;
    case RESOURCEDISPLAYTYPE_SERVER: {
      if (remote.size() < 3 || remote.compare(0, 2, "\\\\") != 0) return false;
      const std::string server = remote.substr(2);
      if (server.find_first_of("\\/") != std::string::npos) return false;
      url = "smb://" + UrlPart(smb, server) + "/";
      kind = SMBC_FILE_SHARE;
      return true;
    }
    default:
      return false;
  }
}

// Appends the wanted entries to `entries`. The context lives only for this call and is released on
// each way out.
DWORD ReadListing(const platform::SmbClientLibrary& smb, const std::string& url, unsigned kind,
                  const std::string& parentRemote, std::vector<Entry>& entries) {
  Context context = NewContext(smb);
  if (!context) return ERROR_NO_NETWORK;
  SMBCFILE* folder = smb.getFunctionOpendir(context.get())(context.get(), url.c_str());
  if (!folder) return url == "smb://" ? ERROR_NO_NETWORK : ERROR_BAD_NETPATH;
  // Counts the entries kept, not those skipped. At the limit the listing simply ends and still
  // succeeds.
  while (entries.size() < kMaxEntries) {
    const smbc_dirent* entry = smb.getFunctionReaddir(context.get())(context.get(), folder);
    if (!entry) break;
    // A server's listing also brings printers and the IPC share, which are not disk shares.
    if (entry->smbc_type != kind) continue;
    // The name is cut at its first zero or at the stated length; when that length is 0, at most
    // 256 bytes are looked at.
    const std::string name(entry->name, strnlen(entry->name, entry->namelen ? entry->namelen : 256));
    if (name.empty()) continue;
    if (kind == SMBC_WORKGROUP) {
      entries.push_back({RESOURCETYPE_ANY, RESOURCEDISPLAYTYPE_DOMAIN, RESOURCEUSAGE_CONTAINER, name});
    } else if (kind == SMBC_SERVER) {
      entries.push_back({RESOURCETYPE_ANY, RESOURCEDISPLAYTYPE_SERVER, RESOURCEUSAGE_CONTAINER, "\\\\" + name});
    } else if (name.back() != '$') {
      // Names ending in "$", such as "C$", are hidden shares by Windows convention and were left
      // out by the test above.
      entries.push_back({RESOURCETYPE_DISK, RESOURCEDISPLAYTYPE_SHARE, RESOURCEUSAGE_CONNECTABLE,
                         parentRemote + "\\" + name});
    }
  }
  // The folder belongs to the context and must be closed before the context is freed on return.
  smb.getFunctionClosedir(context.get())(context.get(), folder);
  return NO_ERROR;
}

// The caller must hold g_lock. The handle is only compared with the set and not followed, so a
// closed or foreign value gives null.
Enumeration* Find(HANDLE handle) {
  auto* enumeration = reinterpret_cast<Enumeration*>(handle);
  return g_open.count(enumeration) ? enumeration : nullptr;
}

}  // namespace

namespace platform {

DWORD OpenNetworkBrowse(const NETRESOURCE* parent, HANDLE* handle) {
  if (!handle) return ERROR_INVALID_PARAMETER;
  *handle = nullptr;
  auto enumeration = std::make_unique<Enumeration>();
  // Without a parent the answer is the single root entry, which needs neither the client library
  // nor the network.
  if (!parent) {
    enumeration->entries.push_back(
        {RESOURCETYPE_ANY, RESOURCEDISPLAYTYPE_NETWORK, RESOURCEUSAGE_CONTAINER, kMicrosoftNetwork});
  } else {
    if (!(parent->dwUsage & RESOURCEUSAGE_CONTAINER)) return ERROR_NOT_CONTAINER;
    const SmbClientLibrary* smb = OpenSmbClientLibrary();
    if (!smb) return ERROR_NO_NETWORK;
    std::string url;
    unsigned kind = 0;
    if (!ListingOf(*smb, *parent, url, kind)) return ERROR_NOT_CONTAINER;
    const DWORD read =
        ReadListing(*smb, url, kind, parent->lpRemoteName ? parent->lpRemoteName : "", enumeration->entries);
    if (read != NO_ERROR) return read;
  }
  // Taken only after the listing has been read, so a slow server does not hold up calls on other
  // handles.
  std::lock_guard guard(g_lock);
  // Inserted before release(), so that the enumeration is still freed if the insertion throws.
  g_open.insert(enumeration.get());
  *handle = reinterpret_cast<HANDLE>(enumeration.release());
  return NO_ERROR;
}

DWORD EnumNetworkBrowse(HANDLE handle, DWORD* count, void* buffer, DWORD* bufferSize) {
  if (!count || !buffer || !bufferSize) return ERROR_INVALID_PARAMETER;
  std::lock_guard guard(g_lock);
  Enumeration* enumeration = Find(handle);
  if (!enumeration) return ERROR_INVALID_HANDLE;
  if (enumeration->next >= enumeration->entries.size()) {
    *count = 0;
    return ERROR_NO_MORE_ITEMS;
  }
  // Records first, their texts from the end of the buffer downwards.
  auto* base = static_cast<BYTE*>(buffer);
  // A count of -1 asks for as many entries as fit.
  const DWORD wanted = *count;
  DWORD records = 0;
  size_t textEnd = *bufferSize;
  const size_t providerSize = sizeof kMicrosoftNetwork;
  while (enumeration->next < enumeration->entries.size() && (wanted == static_cast<DWORD>(-1) || records < wanted)) {
    const Entry& entry = enumeration->entries[enumeration->next];
    const size_t remoteSize = entry.remoteName.size() + 1;
    const size_t recordEnd = (records + 1) * sizeof(NETRESOURCE);
    // Records grow up and texts grow down, and they must not meet. With 100 bytes, 48-byte records
    // and 30 bytes of text each, the first fits (78 <= 100) and leaves textEnd at 70; the second
    // needs 126 and has to wait for the next call.
    if (recordEnd + remoteSize + providerSize > textEnd) {
      // Not even one entry fits: the size it needs is reported and the position stays, so a call
      // with a larger buffer gets the same entry.
      if (records == 0) {
        *bufferSize = static_cast<DWORD>(sizeof(NETRESOURCE) + remoteSize + providerSize);
        return ERROR_MORE_DATA;
      }
      break;
    }
    textEnd -= providerSize;
    char* provider = reinterpret_cast<char*>(base + textEnd);
    std::memcpy(provider, kMicrosoftNetwork, providerSize);
    textEnd -= remoteSize;
    char* remote = reinterpret_cast<char*>(base + textEnd);
    std::memcpy(remote, entry.remoteName.c_str(), remoteSize);
    // The pointers lead into the caller's own buffer, so the texts outlive the handle but not a
    // move of the buffer.
    NETRESOURCE record{RESOURCE_GLOBALNET, entry.type, entry.displayType, entry.usage, nullptr, remote, nullptr,
                       provider};
    // Copied bytewise because the caller's buffer need not be aligned for a NETRESOURCE.
    std::memcpy(base + records * sizeof(NETRESOURCE), &record, sizeof record);
    ++records;
    ++enumeration->next;
  }
  *count = records;
  return NO_ERROR;
}

DWORD CloseNetworkBrowse(HANDLE handle) {
  std::lock_guard guard(g_lock);
  Enumeration* enumeration = Find(handle);
  if (!enumeration) return ERROR_INVALID_HANDLE;
  // Erased under the same lock as the lookup, so a second close of the handle finds nothing and
  // returns ERROR_INVALID_HANDLE.
  g_open.erase(enumeration);
  delete enumeration;
  return NO_ERROR;
}

bool IsNetworkBrowse(HANDLE handle) {
  std::lock_guard guard(g_lock);
  return Find(handle) != nullptr;
}

}  // namespace platform
