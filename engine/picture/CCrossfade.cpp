#include "engine/picture/CCrossfade.h"

#include <algorithm>

#include "effects/core/CFadeMix.h"

void CVCFFade::Mix(BYTE* frame, const BYTE* second, int width, int height, int position) {
  // The effects' blend: the same bytes wherever two frames are mixed.
  CFadeMix(std::clamp(position, 0, 255)).Mix(frame, second, width, height);
}

std::vector<std::unique_ptr<CCrossfade>> MakeCrossfadeList() {
  std::vector<std::unique_ptr<CCrossfade>> list;
  list.push_back(std::make_unique<CVCFFade>());
  return list;
}
