#include "platform/devices/MediaHandlers.h"

#include <gio/gio.h>

namespace platform {

namespace {

std::string TextOf(const char* text) { return text ? text : ""; }

MediaHandler HandlerOf(GAppInfo* info) {
  MediaHandler handler;
  handler.name = TextOf(g_app_info_get_name(info));
  handler.description = TextOf(g_app_info_get_description(info));
  handler.commandLine = TextOf(g_app_info_get_commandline(info));
  handler.entryId = TextOf(g_app_info_get_id(info));
  if (GIcon* icon = g_app_info_get_icon(info)) {
    gchar* serialised = g_icon_to_string(icon);
    handler.icon = TextOf(serialised);
    g_free(serialised);
  }
  return handler;
}

}  // namespace

std::vector<MediaHandler> MediaHandlersOf(const std::string& contentType, size_t maxCount) {
  std::vector<MediaHandler> handlers;
  if (contentType.empty()) return handlers;
  GAppInfo* fallback = g_app_info_get_default_for_type(contentType.c_str(), FALSE);
  GList* all = g_app_info_get_all_for_type(contentType.c_str());
  bool defaultSeen = false;
  for (GList* link = all; link && handlers.size() < maxCount; link = link->next) {
    auto* info = static_cast<GAppInfo*>(link->data);
    MediaHandler handler = HandlerOf(info);
    if (fallback && !defaultSeen && g_app_info_equal(info, fallback)) {
      handler.isDefault = true;
      defaultSeen = true;
    }
    handlers.push_back(std::move(handler));
  }
  // The default can be an entry that does not declare the type itself.
  if (fallback && !defaultSeen && handlers.size() < maxCount) {
    MediaHandler handler = HandlerOf(fallback);
    handler.isDefault = true;
    handlers.push_back(std::move(handler));
  }
  g_list_free_full(all, g_object_unref);
  if (fallback) g_object_unref(fallback);
  return handlers;
}

}  // namespace platform
