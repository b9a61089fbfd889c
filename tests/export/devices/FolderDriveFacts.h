#pragma once
// Drives made of the test's own folders: each letter given a folder, a
// label and whether it counts as a removable medium.

#include <map>
#include <string>

#include "export/devices/IDriveFacts.h"
#include "platform/files/PathConversion.h"

namespace lumira::test {

class FolderDriveFacts : public IDriveFacts {
 public:
  struct Drive {
    std::string linuxFolder;
    std::string label;
    bool removable = false;
  };

  void Add(char letter, Drive drive) { m_drives[letter - 'A'] = std::move(drive); }

  unsigned int GetDriveMask() override {
    unsigned int mask = 0;
    for (const auto& [number, drive] : m_drives) mask |= 1u << number;
    return mask;
  }
  std::string GetRoot(int number) override {
    auto found = m_drives.find(number);
    return found == m_drives.end() ? std::string() : platform::ToDrivePath(found->second.linuxFolder) + "\\";
  }
  std::string GetLabel(int number) override {
    auto found = m_drives.find(number);
    return found == m_drives.end() ? std::string() : found->second.label;
  }
  bool IsRemovableMedium(int number) override {
    auto found = m_drives.find(number);
    return found != m_drives.end() && found->second.removable;
  }

 private:
  std::map<int, Drive> m_drives;
};

}  // namespace lumira::test
