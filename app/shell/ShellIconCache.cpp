#include "app/shell/ShellIconCache.h"

#include <array>
#include <cstring>
#include <map>
#include <mutex>
#include <string>

#include "app/shell/CShellIcon.h"
#include "platform/files/FoldCase.h"

namespace {

std::mutex g_lock;
std::map<std::string, CShellIcon*> g_byExtension;
std::array<std::array<CShellIcon*, 2>, CShellIcon::kStockKinds> g_stock{};

bool IsDriveRoot(const std::string& path) {
  return (path.size() == 2 || (path.size() == 3 && path[2] == '\\')) && path[1] == ':';
}

CShellIcon* Fresh(CShellIcon* icon) {
  icon->AddRef();
  return icon;
}

}  // namespace

CShellIcon* GetShellIconForPath(const char* path, bool large, bool open, bool ghosted) {
  if (!path) return nullptr;
  const std::string text = path;
  if (IsDriveRoot(text)) return Fresh(new CShellIcon((text.substr(0, 2) + "\\").c_str(), nullptr, large, open, false, ghosted));
  if (CShellIcon::IsDesktopPath(text)) return Fresh(new CShellIcon(path, nullptr, large, open, false, ghosted));
  const size_t dot = text.find_last_of('.');
  const size_t slash = text.find_last_of('\\');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash) || text.back() == '\\')
    return GetStockShellIcon(large ? 1 : open ? 2 : 0, ghosted);
  // Extensions compare without case, as file names do: ".JPG" and ".jpg"
  // share one icon.
  const std::string key =
      std::to_string((large ? 1 : 0) + (open ? 2 : 0) + (ghosted ? 4 : 0)) + platform::FoldCase(text.substr(dot));
  {
    std::lock_guard guard(g_lock);
    const auto found = g_byExtension.find(key);
    if (found != g_byExtension.end()) return Fresh(found->second);
  }
  // Built outside the lock: a ghost asks the cache for its normal icon.
  CShellIcon* icon = Fresh(new CShellIcon(path, nullptr, large, open, true, ghosted));
  std::lock_guard guard(g_lock);
  const auto [slot, added] = g_byExtension.emplace(key, icon);
  if (!added) {
    icon->Release();
    return Fresh(slot->second);
  }
  return Fresh(icon);
}

CShellIcon* GetStockShellIcon(int kind, bool ghosted) {
  if (kind < 0 || kind >= CShellIcon::kStockKinds) return nullptr;
  {
    std::lock_guard guard(g_lock);
    if (CShellIcon* cached = g_stock[static_cast<size_t>(kind)][ghosted ? 1 : 0]) return Fresh(cached);
  }
  CShellIcon* icon = Fresh(new CShellIcon(kind, ghosted));
  std::lock_guard guard(g_lock);
  CShellIcon*& slot = g_stock[static_cast<size_t>(kind)][ghosted ? 1 : 0];
  if (slot) {
    icon->Release();
    return Fresh(slot);
  }
  slot = icon;
  return Fresh(icon);
}

void ClearShellIconCaches() {
  std::map<std::string, CShellIcon*> byExtension;
  std::array<std::array<CShellIcon*, 2>, CShellIcon::kStockKinds> stock{};
  {
    std::lock_guard guard(g_lock);
    byExtension.swap(g_byExtension);
    stock.swap(g_stock);
  }
  for (auto& [key, icon] : byExtension) icon->Release();
  for (auto& pair : stock)
    for (CShellIcon* icon : pair)
      if (icon) icon->Release();
}
