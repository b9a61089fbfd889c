#include "engine/picture/CCrossfade.h"

#include <algorithm>

void CFadeMix::Mix(BYTE* frame, const BYTE* second, size_t bytes, int position) {
  if (!frame || !second) return;
  const unsigned first = static_cast<unsigned>(std::clamp(position, 0, 255));
  const unsigned other = 255 - first;
  for (size_t i = 0; i < bytes; ++i) frame[i] = static_cast<BYTE>((frame[i] * first + second[i] * other + 127) / 255);
}

std::vector<std::unique_ptr<CCrossfade>> MakeCrossfadeList() {
  std::vector<std::unique_ptr<CCrossfade>> list;
  list.push_back(std::make_unique<CFadeMix>());
  return list;
}
