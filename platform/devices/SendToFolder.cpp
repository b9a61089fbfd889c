/*
 * Lists the desktop entries in Thunar's "sendto" folders as targets for files, and starts one of
 * them with chosen files through GIO. Listing walks the user's folder first, then the system data
 * folders, and keeps entries that GIO loads and whose program is found. Starting loads the entry
 * again from its path, so nothing is shared between the two calls.
 */
#include "platform/devices/SendToFolder.h"

#include <gio/gdesktopappinfo.h>
#include <gio/gio.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <system_error>

#include "platform/files/SpecialFolders.h"

namespace platform {

namespace {

// GObjects are counted references, so the pointer gives up its reference instead of deleting.
// unique_ptr does not call this for null.
struct Unref {
  void operator()(gpointer object) const { g_object_unref(object); }
};
using DesktopEntry = std::unique_ptr<GDesktopAppInfo, Unref>;

std::vector<std::string> SendToFolders() {
  std::vector<std::string> folders{SpecialLinuxFolder(CSIDL_LOCAL_APPDATA) + "/Thunar/sendto"};
  for (const std::string& data : DesktopDataFolders()) folders.push_back(data + "/Thunar/sendto");
  return folders;
}

// The desktop files of one folder, by name; at most `maxCount`.
std::vector<std::string> DesktopFilesIn(const std::string& folder, size_t maxCount) {
  std::vector<std::string> files;
  std::error_code error;
  // A folder that is missing or unreadable sets `error` and yields an empty list instead of
  // throwing. A successful increment clears the error, so one entry that cannot be examined does
  // not end the walk.
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end && files.size() < maxCount;
       it.increment(error)) {
    if (it->path().extension() == ".desktop" && it->is_regular_file(error)) files.push_back(it->path().string());
  }
  std::sort(files.begin(), files.end());
  return files;
}

}  // namespace

std::vector<SendToEntry> SendToEntries(size_t maxCount) {
  std::vector<SendToEntry> entries;
  for (const std::string& folder : SendToFolders()) {
    for (const std::string& file : DesktopFilesIn(folder, maxCount)) {
      if (entries.size() >= maxCount) return entries;
      // GIO refuses an entry that is hidden or whose TryExec is missing.
      DesktopEntry info(g_desktop_app_info_new_from_filename(file.c_str()));
      if (!info) continue;
      const char* executable = g_app_info_get_executable(G_APP_INFO(info.get()));
      // Gives a newly allocated path, or null when the program is not found, which drops the
      // entry. `executable` and `name` still belong to `info`.
      gchar* program = executable ? g_find_program_in_path(executable) : nullptr;
      const char* name = g_app_info_get_name(G_APP_INFO(info.get()));
      if (program && name) entries.push_back({file, name, program});
      g_free(program);
    }
  }
  return entries;
}

bool StartSendToEntry(const std::string& entryPath, const std::vector<std::string>& files) {
  DesktopEntry info(g_desktop_app_info_new_from_filename(entryPath.c_str()));
  if (!info || files.empty()) return false;
  GList* list = nullptr;
  // Each GFile is a new reference owned by this list. The launch does not take it over, so it is
  // released below whether or not the start succeeded.
  for (const std::string& file : files) list = g_list_append(list, g_file_new_for_path(file.c_str()));
  GError* error = nullptr;
  const gboolean started = g_app_info_launch(G_APP_INFO(info.get()), list, nullptr, &error);
  g_list_free_full(list, g_object_unref);
  if (error) g_error_free(error);
  return started != FALSE;
}

}  // namespace platform
