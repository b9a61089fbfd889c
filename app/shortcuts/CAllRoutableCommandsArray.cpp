#include "app/shortcuts/CAllRoutableCommandsArray.h"

#include <algorithm>

// Made on first use, so that maps made before main register safely.
CAllRoutableCommandsArray& CAllRoutableCommandsArray::Instance() {
  static CAllRoutableCommandsArray instance;
  return instance;
}

void CAllRoutableCommandsArray::Add(CKeyToCommandMap* map) {
  if (map && std::find(m_maps.begin(), m_maps.end(), map) == m_maps.end()) m_maps.push_back(map);
}

void CAllRoutableCommandsArray::Remove(const CKeyToCommandMap* map) {
  m_maps.erase(std::remove(m_maps.begin(), m_maps.end(), map), m_maps.end());
}
