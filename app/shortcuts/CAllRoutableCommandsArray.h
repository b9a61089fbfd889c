#pragma once
// Every key-to-command map of the program, in the order the maps were made:
// the shortcut page walks them. A map joins when it is made and leaves when
// it goes; each map keeps owning its own commands.
#include <cstddef>
#include <vector>

class CKeyToCommandMap;

class CAllRoutableCommandsArray {
 public:
  static CAllRoutableCommandsArray& Instance();

  void Add(CKeyToCommandMap* map);
  void Remove(const CKeyToCommandMap* map);
  size_t GetCount() const { return m_maps.size(); }
  // Null when out of range.
  CKeyToCommandMap* GetAt(size_t index) const { return index < m_maps.size() ? m_maps[index] : nullptr; }

 private:
  CAllRoutableCommandsArray() = default;
  std::vector<CKeyToCommandMap*> m_maps;
};
