/*
 * Keeps resource bytes in a map keyed by kind and number, filled by registration or, on first
 * lookup, from a file. A lookup that finds no file stores nothing, so the next one tries again.
 * Pointers handed out stay valid until the same key is registered again or forgotten.
 */
#include "platform/user/ResourceTable.h"

#include <filesystem>

#include "platform/base/ResourceStrings.h"
#include "platform/base/SmallFile.h"

namespace lumira::user {

ResourceTable& ResourceTable::Instance() {
  static ResourceTable table;
  return table;
}

std::string ResourceTable::Folder() const {
  return std::filesystem::path(ResourceStrings::Instance().GetPath()).parent_path().string();
}

void ResourceTable::Register(Kind kind, UINT id, std::vector<BYTE> data) {
  std::lock_guard lock(mutex_);
  items_[{static_cast<int>(kind), id}] = std::make_unique<Item>(Item{kind, id, std::move(data)});
}

void ResourceTable::Forget(Kind kind, UINT id) {
  std::lock_guard lock(mutex_);
  items_.erase({static_cast<int>(kind), id});
}

const ResourceTable::Item* ResourceTable::Find(Kind kind, UINT id) {
  // Held through the file read too, so two threads cannot load the same item twice.
  std::lock_guard lock(mutex_);
  auto key = std::make_pair(static_cast<int>(kind), id);
  auto it = items_.find(key);
  if (it != items_.end()) return it->second.get();
  // Both arrays are indexed by Kind and must follow its order: Bitmap is 2, so number 7 is read
  // from bitmaps/7.png.
  static const char* const folders[] = {"dialogs", "menus", "bitmaps", "animations"};
  static const char* const extensions[] = {".dlg", ".mnu", ".png", ".ms"};
  const auto path = std::filesystem::path(Folder()) / folders[static_cast<int>(kind)] /
                    (std::to_string(id) + extensions[static_cast<int>(kind)]);
  // Resources are the program's own files; the bound only keeps a broken
  // installation from filling memory.
  std::vector<BYTE> data;
  bool whole = false;
  if (!platform::ReadSmallFile(path.string(), data, size_t{64} << 20, &whole) || !whole) return nullptr;
  auto& slot = items_[key];
  slot = std::make_unique<Item>(Item{kind, id, std::move(data)});
  return slot.get();
}

}  // namespace lumira::user
