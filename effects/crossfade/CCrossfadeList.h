#pragma once
// The crossfades the engine loaded at its creation, and the choice of one
// for a picture change: the first with the asked id (the first of all when
// none has it), or for id 0 ("Random") one picked uniformly. An empty list
// offers none: the pictures then change without a crossfade.

#include <memory>
#include <random>
#include <vector>

#include "effects/crossfade/IVideoCrossfade.h"

class CCrossfadeList {
 public:
  CCrossfadeList() = default;
  explicit CCrossfadeList(std::vector<std::unique_ptr<IVideoCrossfade>> list) : m_list(std::move(list)) {}

  IVideoCrossfade* Choose(int selectedId);
  size_t GetCount() const { return m_list.size(); }
  const IVideoCrossfade* GetAt(size_t index) const { return index < m_list.size() ? m_list[index].get() : nullptr; }

 private:
  std::vector<std::unique_ptr<IVideoCrossfade>> m_list;
  std::minstd_rand m_random{std::random_device{}()};
};
