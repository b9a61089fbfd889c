/*
 * Plays a portable player behind the session and source interfaces by keeping its files and
 * folders in one flat list, where a node names its storage and parent by id. Calls that add,
 * rename, delete or format edit that list, and listing a folder filters it. Reads, writes,
 * playlists and formatted storages are also logged in public vectors for a test to inspect.
 * ListedPlayers finds a tree by player name and hands it out as a shared session, so the test sees
 * what the code under test did to it.
 */
#pragma once
// A player made by the tests: storages and folders held in memory, the
// formats it lists, switches that make deleting or writing fail, and a
// progress clock that reports every write in four steps of 50 of 200.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "plugins/IRvP_WmDevice/IWmDeviceSource.h"

namespace lumira::test {

class WmDeviceTree : public IWmDeviceSession {
 public:
  struct Node {
    WmEntry entry;
    uint32_t storage = 0;
    uint32_t parent = 0;
  };
  // Storages and nodes draw their ids from one counter that starts at 1, so a storage and a folder
  // cannot share an id: on a fresh tree the first storage gets 1 and a folder added next gets 2.
  uint32_t AddStorage(const std::string& name) {
    storages.push_back({m_nextId, name, true, 0});
    return m_nextId++;
  }
  // Neither the storage nor the parent is looked up, and a name may occur twice in one folder.
  uint32_t Add(uint32_t storage, uint32_t parent, const std::string& name, bool folder) {
    nodes.push_back({{m_nextId, name, folder, 0}, storage, parent});
    return m_nextId++;
  }

  std::vector<WmEntry> ListStorages() override { return storages; }
  // Gives direct children in the order they were added. An unknown parent is not an error: the
  // list comes back empty and the result is true.
  bool ListChildren(uint32_t storage, uint32_t parent, std::vector<WmEntry>& out) override {
    out.clear();
    for (const Node& node : nodes)
      if (node.storage == storage && node.parent == parent) out.push_back(node.entry);
    return true;
  }
  bool GetSpace(uint32_t, uint64_t& total, uint64_t& free) override {
    total = 1000;
    free = 250;
    return true;
  }
  // Takes out just the one node; nodes that name it as parent stay listed under its id. Returning
  // at once matters, since erase invalidates the loop's iterator.
  bool DeleteObject(uint32_t id) override {
    if (failDeletes) return false;
    for (auto node = nodes.begin(); node != nodes.end(); ++node)
      if (node->entry.id == id) {
        nodes.erase(node);
        return true;
      }
    return false;
  }
  bool CreateFolder(uint32_t storage, uint32_t parent, const std::string& name) override {
    Add(storage, parent, name, true);
    return true;
  }

  // WriteContent has to be set before a file is read, because calling an empty std::function
  // throws. The target is logged first, so a read whose writing fails is logged too.
  bool ReadFile(uint32_t id, const std::string& target) override {
    for (const Node& node : nodes)
      if (node.entry.id == id && !node.entry.folder) {
        reads.push_back(target);
        return WriteContent(target, node.entry.name);
      }
    return false;
  }
  bool Rename(uint32_t id, const std::string& name) override {
    for (Node& node : nodes)
      if (node.entry.id == id) {
        node.entry.name = name;
        return true;
      }
    return false;
  }

  std::vector<uint32_t> Formats() override { return formats; }
  std::vector<std::string> MimeTypes() override { return mimeTypes; }
  // Progress runs before failWrites is looked at, so a failing write still reports 50 to 200
  // first. A callback that refuses at 100 ends the write after two reports, with no node added and
  // the id untouched.
  WmWriteResult WriteFile(const WmWriteRequest& request, const WmProgress& progress, uint32_t& id,
                          std::string& error) override {
    for (uint64_t done = 50; done <= 200; done += 50)
      if (progress && !progress(done, 200)) return WmWriteResult::kCancelled;
    if (failWrites) {
      error = "The device is full.";
      return WmWriteResult::kFailed;
    }
    id = Add(request.storage, request.parent, request.name, false);
    writes.push_back(request);
    return WmWriteResult::kWritten;
  }
  bool CreatePlaylist(uint32_t storage, uint32_t parent, const std::string& name,
                      const std::vector<uint32_t>& entries) override {
    Add(storage, parent, name, false);
    playlists.push_back({name, entries});
    return true;
  }
  // A negative level means that none can be told: the result is false, though percent is still
  // set.
  bool GetBattery(int& percent) override {
    percent = battery;
    return battery >= 0;
  }
  bool FormatStorage(uint32_t storage) override {
    if (failFormat) return false;
    formatted.push_back(storage);
    std::erase_if(nodes, [storage](const Node& node) { return node.storage == storage; });
    return true;
  }
  std::string NameOf(uint32_t id) const {
    for (const Node& node : nodes)
      if (node.entry.id == id) return node.entry.name;
    return "";
  }

  struct Playlist {
    std::string name;
    std::vector<uint32_t> entries;
  };
  std::vector<uint32_t> formats;
  std::vector<std::string> mimeTypes;
  std::vector<WmWriteRequest> writes;
  std::vector<Playlist> playlists;
  bool failWrites = false;
  int battery = -1;

  // Writes the file a read gives (its name as content).
  std::function<bool(const std::string&, const std::string&)> WriteContent;
  std::vector<std::string> reads;
  // The thumbnails the device keeps, by object.
  std::map<uint32_t, std::vector<uint8_t>> thumbnails;
  // No entry and an entry without bytes look the same to the caller: empty data and false.
  bool ReadThumbnail(uint32_t id, std::vector<uint8_t>& data) override {
    const auto found = thumbnails.find(id);
    data = found == thumbnails.end() ? std::vector<uint8_t>() : found->second;
    return !data.empty();
  }
  std::vector<WmEntry> storages;
  std::vector<Node> nodes;
  bool failDeletes = false;
  bool failFormat = false;
  std::vector<uint32_t> formatted;

 private:
  uint32_t m_nextId = 1;
};

// The players the test says are connected, each with its tree.
class ListedPlayers : public IWmDeviceSource {
 public:
  std::vector<WmDeviceId> ListDevices() override { return devices; }
  // A player in the device list that has no tree under its name opens as null. Opening the same
  // name twice gives the same tree, with its earlier changes.
  std::shared_ptr<IWmDeviceSession> Open(const WmDeviceId& id) override {
    auto found = trees.find(id.name);
    return found == trees.end() ? nullptr : found->second;
  }
  std::vector<WmDeviceId> devices;
  std::map<std::string, std::shared_ptr<WmDeviceTree>> trees;
};

}  // namespace lumira::test
