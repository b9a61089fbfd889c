/*
 * Picks a crossfade by id or at random; the list keeps ownership.
 */
#include "effects/crossfade/CCrossfadeList.h"

IVideoCrossfade* CCrossfadeList::Choose(int selectedId) {
  if (m_list.empty()) return nullptr;
  if (selectedId != 0) {
    for (const auto& crossfade : m_list)
      if (crossfade->GetID() == selectedId) return crossfade.get();
    return m_list.front().get();
  }
  // Both bounds are inclusive; the empty check above keeps size() - 1 from wrapping.
  std::uniform_int_distribution<size_t> pick(0, m_list.size() - 1);
  return m_list[pick(m_random)].get();
}
