/*
 * Mounts and unmounts network shares through GIO and hands out enumerations of the mapped network
 * drives. Connecting and cancelling both turn the UNC name into an smb URI and then run one
 * asynchronous GIO call to its end on a private main context, with a MountCall on the caller's
 * stack carrying the outcome back from the callbacks. Enumerations are snapshots of the drive map,
 * registered in a locked set so that a handle can be checked before it is used. Calls for the
 * network neighbourhood are passed on to the browse module.
 */
#include "platform/net/NetworkConnections.h"

#include <gio/gio.h>

#include <atomic>
#include <cstring>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "platform/files/DriveMap.h"
#include "platform/net/NetworkBrowse.h"

namespace {

// Read once as each mount or unmount starts, so a change leaves a running call's limit alone;
// 30000 is half a minute.
std::atomic<DWORD> g_timeout{30000};

// "\\server\share[\...]" as "smb://server/share/"; false for anything else.
bool ShareUri(const char* name, std::string& uri) {
  if (!name) return false;
  std::string text = name;
  while (text.size() > 2 && (text.back() == '\\' || text.back() == '/')) text.pop_back();
  // Five characters is the shortest possible share, as in "\\a\b".
  if (text.size() < 5 || text[0] != '\\' || text[1] != '\\') return false;
  const size_t slash = text.find('\\', 2);
  if (slash == std::string::npos || slash == 2 || slash + 1 >= text.size()) return false;
  const size_t end = text.find('\\', slash + 1);
  const std::string server = text.substr(2, slash - 2);
  const std::string share = text.substr(slash + 1, end == std::string::npos ? std::string::npos : end - slash - 1);
  gchar* escapedServer = g_uri_escape_string(server.c_str(), nullptr, FALSE);
  gchar* escapedShare = g_uri_escape_string(share.c_str(), nullptr, FALSE);
  uri = std::string("smb://") + escapedServer + "/" + escapedShare + "/";
  g_free(escapedServer);
  g_free(escapedShare);
  return true;
}

// The state one GIO call shares with its callbacks, which hold a bare pointer to it;
// RunOnOwnContext therefore must not return before done is set.
struct MountCall {
  GMainLoop* loop = nullptr;
  GError* error = nullptr;
  bool done = false;
  std::string user;
  std::string password;
  // Counts the password requests; more than one means a refusal, which WNetAddConnection3 reports
  // whatever error GIO gives.
  int asked = 0;
};

void OnAskPassword(GMountOperation* operation, const gchar*, const gchar*, const gchar*, GAskPasswordFlags flags,
                   gpointer data) {
  auto* call = static_cast<MountCall*>(data);
  // The credentials are offered once; asking again means they were refused.
  if (call->asked++ > 0) {
    g_mount_operation_reply(operation, G_MOUNT_OPERATION_ABORTED);
    return;
  }
  // A guest login needs both a server that offers it and an empty user name; otherwise the name
  // and password are sent as they are, even when empty.
  if ((flags & G_ASK_PASSWORD_ANONYMOUS_SUPPORTED) && call->user.empty()) {
    g_mount_operation_set_anonymous(operation, TRUE);
  } else {
    g_mount_operation_set_username(operation, call->user.c_str());
    g_mount_operation_set_password(operation, call->password.c_str());
  }
  g_mount_operation_set_password_save(operation, G_PASSWORD_SAVE_NEVER);
  // The reply comes last because it tells the backend that the answers set above are ready to be
  // read.
  g_mount_operation_reply(operation, G_MOUNT_OPERATION_HANDLED);
}

void OnMounted(GObject* source, GAsyncResult* result, gpointer data) {
  auto* call = static_cast<MountCall*>(data);
  g_file_mount_enclosing_volume_finish(G_FILE(source), result, &call->error);
  // Set before quitting the loop: if the callback came before the loop ran, the quit would be lost
  // and this flag alone prevents an endless wait.
  call->done = true;
  g_main_loop_quit(call->loop);
}

void OnUnmounted(GObject* source, GAsyncResult* result, gpointer data) {
  auto* call = static_cast<MountCall*>(data);
  g_mount_unmount_with_operation_finish(G_MOUNT(source), result, &call->error);
  call->done = true;
  g_main_loop_quit(call->loop);
}

// Does not end the loop itself. Cancelling makes the pending call finish with an error, and its
// callback then quits the loop, so no callback can arrive after MountCall is gone.
gboolean OnTimeout(gpointer data) {
  g_cancellable_cancel(static_cast<GCancellable*>(data));
  return G_SOURCE_REMOVE;
}

// Runs one asynchronous GIO call on a main context of its own, so that the
// caller's thread needs no GLib loop; cancelled after the time-out.
template <typename Start>
void RunOnOwnContext(MountCall& call, Start start) {
  GMainContext* context = g_main_context_new();
  // GIO delivers a result to the context that is the thread's default when the call starts, so
  // this must precede start().
  g_main_context_push_thread_default(context);
  call.loop = g_main_loop_new(context, FALSE);
  GCancellable* cancellable = g_cancellable_new();
  GSource* timer = g_timeout_source_new(g_timeout.load());
  g_source_set_callback(timer, OnTimeout, cancellable, nullptr);
  g_source_attach(timer, context);
  start(cancellable);
  if (!call.done) g_main_loop_run(call.loop);
  // The timer holds the cancellable without a reference of its own, so it has to go first.
  g_source_destroy(timer);
  g_source_unref(timer);
  g_object_unref(cancellable);
  g_main_loop_unref(call.loop);
  g_main_context_pop_thread_default(context);
  g_main_context_unref(context);
}

DWORD ErrorOf(const GError* error) {
  if (!error) return NO_ERROR;
  // Error codes have a meaning only within their domain, so foreign domains are sorted out before
  // the switch.
  if (error->domain != G_IO_ERROR) return ERROR_BAD_NET_NAME;
  switch (error->code) {
    case G_IO_ERROR_ALREADY_MOUNTED: return NO_ERROR;
    case G_IO_ERROR_PERMISSION_DENIED:
    case G_IO_ERROR_FAILED_HANDLED: return ERROR_LOGON_FAILURE;
    case G_IO_ERROR_NOT_SUPPORTED:
    case G_IO_ERROR_DBUS_ERROR: return ERROR_NO_NETWORK;
    case G_IO_ERROR_NOT_MOUNTED: return ERROR_NOT_CONNECTED;
    // A call cancelled by the time-out ends here too.
    default: return ERROR_BAD_NET_NAME;
  }
}

// The drives as they were at opening; next is the first entry not yet handed out and keeps its
// place between calls.
struct ConnectionEnumeration {
  std::vector<std::pair<std::string, std::string>> entries;  // local, remote
  size_t next = 0;
};

std::mutex g_enumerationsLock;
// The open handles are these pointers. Membership is tested before a pointer is followed, so a
// null, foreign or closed handle yields ERROR_INVALID_HANDLE.
std::set<ConnectionEnumeration*> g_enumerations;

}  // namespace

void SetNetworkConnectTimeout(DWORD milliseconds) { g_timeout = milliseconds; }

DWORD WNetAddConnection3(HWND, LPNETRESOURCE resource, LPCSTR password, LPCSTR userName, DWORD) {
  std::string uri;
  if (!resource || (resource->dwType != RESOURCETYPE_DISK && resource->dwType != RESOURCETYPE_ANY))
    return ERROR_INVALID_PARAMETER;
  if (!ShareUri(resource->lpRemoteName, uri)) return ERROR_BAD_NET_NAME;
  MountCall call;
  call.user = userName ? userName : "";
  call.password = password ? password : "";
  GFile* file = g_file_new_for_uri(uri.c_str());
  GMountOperation* operation = g_mount_operation_new();
  g_signal_connect(operation, "ask-password", G_CALLBACK(OnAskPassword), &call);
  RunOnOwnContext(call, [&](GCancellable* cancellable) {
    g_file_mount_enclosing_volume(file, G_MOUNT_MOUNT_NONE, operation, cancellable, OnMounted, &call);
  });
  // The password does not outlive the call.
  std::fill(call.password.begin(), call.password.end(), '\0');
  g_object_unref(operation);
  g_object_unref(file);
  const DWORD result = call.asked > 1 ? ERROR_LOGON_FAILURE : ErrorOf(call.error);
  if (call.error) g_error_free(call.error);
  if (result == NO_ERROR) platform::DriveMap::Instance().Invalidate();
  return result;
}

DWORD WNetCancelConnection2(LPCSTR name, DWORD, BOOL) {
  std::string uri;
  if (!ShareUri(name, uri)) return ERROR_NOT_CONNECTED;
  GFile* file = g_file_new_for_uri(uri.c_str());
  // This lookup is synchronous and gets no cancellable, so the time-out does not cover it.
  GMount* mount = g_file_find_enclosing_mount(file, nullptr, nullptr);
  g_object_unref(file);
  if (!mount) return ERROR_NOT_CONNECTED;
  MountCall call;
  RunOnOwnContext(call, [&](GCancellable* cancellable) {
    g_mount_unmount_with_operation(mount, G_MOUNT_UNMOUNT_NONE, nullptr, cancellable, OnUnmounted, &call);
  });
  g_object_unref(mount);
  const DWORD result = call.error ? ERROR_NOT_CONNECTED : NO_ERROR;
  if (call.error) g_error_free(call.error);
  platform::DriveMap::Instance().Invalidate();
  return result;
}

DWORD WNetOpenEnum(DWORD scope, DWORD type, DWORD, const NETRESOURCE* container, HANDLE* enumeration) {
  if (!enumeration) return ERROR_INVALID_PARAMETER;
  *enumeration = nullptr;
  // The neighbourhood; only disk shares exist here, so asking for disks
  // changes nothing.
  if (scope == RESOURCE_GLOBALNET) return platform::OpenNetworkBrowse(container, enumeration);
  if ((scope != RESOURCE_REMEMBERED && scope != RESOURCE_CONNECTED) ||
      (type != RESOURCETYPE_DISK && type != RESOURCETYPE_ANY))
    return ERROR_NOT_SUPPORTED;
  auto* state = new ConnectionEnumeration;
  for (const platform::DriveInfo& drive : platform::DriveMap::Instance().Drives()) {
    // Drives without a UNC root are left out of the list.
    const std::string unc = platform::UncRootOf(drive);
    if (!unc.empty()) state->entries.emplace_back(std::string(1, drive.letter) + ":", unc);
  }
  // Taken only now, so that reading the drive map does not hold up other enumerations.
  std::lock_guard lock(g_enumerationsLock);
  g_enumerations.insert(state);
  *enumeration = reinterpret_cast<HANDLE>(state);
  return NO_ERROR;
}

DWORD WNetEnumResource(HANDLE enumeration, LPDWORD count, LPVOID buffer, LPDWORD bufferSize) {
  if (platform::IsNetworkBrowse(enumeration)) return platform::EnumNetworkBrowse(enumeration, count, buffer, bufferSize);
  if (!count || !bufferSize || (!buffer && *bufferSize)) return ERROR_INVALID_PARAMETER;
  // Held until the return, so that a WNetCloseEnum on another thread cannot delete the state
  // during the copying.
  std::lock_guard lock(g_enumerationsLock);
  auto* state = reinterpret_cast<ConnectionEnumeration*>(enumeration);
  if (!g_enumerations.count(state)) return ERROR_INVALID_HANDLE;
  if (state->next >= state->entries.size()) return ERROR_NO_MORE_ITEMS;
  // Records first, their texts packed from the end of the buffer.
  const DWORD wanted = *count == 0xFFFFFFFF ? 0xFFFFFFFF : *count;
  DWORD written = 0;
  size_t recordsEnd = 0;
  size_t textStart = *bufferSize;
  auto* bytes = static_cast<char*>(buffer);
  while (state->next < state->entries.size() && written < wanted) {
    const auto& [local, remote] = state->entries[state->next];
    const size_t texts = local.size() + 1 + remote.size() + 1;
    // Records grow upwards and texts downwards until they would meet. With 48-byte records, "Z:"
    // and "\\nas\docs" take 48 + 14 = 62 bytes, so a 200-byte buffer holds three such entries.
    if (recordsEnd + sizeof(NETRESOURCE) + texts > textStart) break;
    textStart -= texts;
    char* localText = bytes + textStart;
    std::memcpy(localText, local.c_str(), local.size() + 1);
    char* remoteText = localText + local.size() + 1;
    std::memcpy(remoteText, remote.c_str(), remote.size() + 1);
    NETRESOURCE record{};
    record.dwScope = RESOURCE_REMEMBERED;
    record.dwType = RESOURCETYPE_DISK;
    // Both pointers lead into the caller's buffer and are good only as long as it is.
    record.lpLocalName = localText;
    record.lpRemoteName = remoteText;
    // Copied bytewise because the caller's buffer need not be aligned for the structure.
    std::memcpy(bytes + recordsEnd, &record, sizeof record);
    recordsEnd += sizeof(NETRESOURCE);
    ++written;
    ++state->next;
  }
  if (written == 0) {
    // The position has not moved, so the caller can repeat the call with a buffer of the size
    // reported here and get this entry.
    const auto& [local, remote] = state->entries[state->next];
    *bufferSize = static_cast<DWORD>(sizeof(NETRESOURCE) + local.size() + remote.size() + 2);
    return ERROR_MORE_DATA;
  }
  *count = written;
  return NO_ERROR;
}

DWORD WNetCloseEnum(HANDLE enumeration) {
  if (platform::IsNetworkBrowse(enumeration)) return platform::CloseNetworkBrowse(enumeration);
  std::lock_guard lock(g_enumerationsLock);
  auto* state = reinterpret_cast<ConnectionEnumeration*>(enumeration);
  // Erased under the lock before the delete, so a second close finds nothing to free.
  if (!g_enumerations.erase(state)) return ERROR_INVALID_HANDLE;
  delete state;
  return NO_ERROR;
}
