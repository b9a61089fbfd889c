#include "faces/detection/MirvoDetection.h"

#include <algorithm>

int NextPhotoIndex(bool forward, int current, std::vector<char>& visited) {
  const int count = static_cast<int>(visited.size());
  bool backwardFailed = false;
  for (int round = 0; round < 3; ++round) {
    if (forward) {
      for (int i = std::max(current, 0); i < count; ++i)
        if (!visited[i]) {
          visited[i] = 1;
          return i;
        }
      if (backwardFailed) return -1;
    }
    for (int i = std::min(current, count - 1); i >= 0; --i)
      if (!visited[i]) {
        visited[i] = 1;
        return i;
      }
    backwardFailed = true;
    forward = true;
  }
  return -1;
}

bool AddDetectedRect(std::list<TMirvoRect>& list, const TMirvoRect& r) {
  for (auto it = list.begin(); it != list.end(); ++it) {
    if (!r.CentresInside(*it)) continue;
    if (it->Area() < r.Area()) return false;
    list.erase(it);
    return true;
  }
  return true;
}

int MinimumFaceSize(int width, int height) { return std::max(std::min(width, height) / 20, 40); }
