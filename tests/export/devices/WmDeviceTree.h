#pragma once
// A player made by the tests: storages and folders held in memory, with a
// switch that makes deleting fail.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "IRvP_WmDevice/IWmDeviceSource.h"

namespace lumira::test {

class WmDeviceTree : public IWmDeviceSession {
 public:
  struct Node {
    WmEntry entry;
    uint32_t storage = 0;
    uint32_t parent = 0;
  };
  uint32_t AddStorage(const std::string& name) {
    storages.push_back({m_nextId, name, true, 0});
    return m_nextId++;
  }
  uint32_t Add(uint32_t storage, uint32_t parent, const std::string& name, bool folder) {
    nodes.push_back({{m_nextId, name, folder, 0}, storage, parent});
    return m_nextId++;
  }

  std::vector<WmEntry> ListStorages() override { return storages; }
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

  // Writes the file a read gives (its name as content).
  std::function<bool(const std::string&, const std::string&)> WriteContent;
  std::vector<std::string> reads;
  std::vector<WmEntry> storages;
  std::vector<Node> nodes;
  bool failDeletes = false;

 private:
  uint32_t m_nextId = 1;
};

// The players the test says are connected, each with its tree.
class ListedPlayers : public IWmDeviceSource {
 public:
  std::vector<WmDeviceId> ListDevices() override { return devices; }
  std::shared_ptr<IWmDeviceSession> Open(const WmDeviceId& id) override {
    auto found = trees.find(id.name);
    return found == trees.end() ? nullptr : found->second;
  }
  std::vector<WmDeviceId> devices;
  std::map<std::string, std::shared_ptr<WmDeviceTree>> trees;
};

}  // namespace lumira::test
