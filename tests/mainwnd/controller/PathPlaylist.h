#pragma once
// A playlist of paths alone, as the controller's transport sees one: an
// entry per path, the position slots, and a list file that brings the
// entries the test gives it.

#include <string>
#include <vector>

#include "playback/service/IPlaybackServices.h"

namespace mainwnd_test {

class PathPlaylist : public ISetupPlaylist {
 public:
  explicit PathPlaylist(int id) : m_id(id) {}
  int GetListId() const override { return m_id; }
  int GetEntryTotal() const override { return static_cast<int>(paths.size()); }
  int AddPathEntry(const char* path) override {
    for (size_t i = 0; i < paths.size(); ++i)
      if (paths[i] == path) return static_cast<int>(i);
    paths.emplace_back(path);
    return static_cast<int>(paths.size()) - 1;
  }
  int GetSlotEntry(int slot) const override { return slots[slot]; }
  void SetSlotEntry(int slot, int index) override { slots[slot] = index; }
  void MoveSlotEntry(int slot, int delta) override {
    const int count = GetEntryTotal();
    if (count == 0) return;
    slots[slot] = ((slots[slot] + delta) % count + count) % count;
  }
  void RemoveAllEntries() override { paths.clear(); }
  int LoadListFile(const char* path) override {
    loaded.emplace_back(path);
    paths = fileEntries;
    return static_cast<int>(paths.size());
  }

  std::vector<std::string> paths;
  // What a list file read by LoadListFile holds.
  std::vector<std::string> fileEntries;
  std::vector<std::string> loaded;
  int slots[3] = {-1, -1, -1};

 private:
  int m_id;
};

}  // namespace mainwnd_test
