/*
 * Draws under a mutex, then scales the draw by pure arithmetic outside it.
 */
#include "playback/playlist/RandomBelow.h"

#include <cstdint>
#include <mutex>
#include <random>

namespace {
constexpr int kDrawRange = 32768;
}  // namespace

int RandomBelow(int n, int draw) {
  if (n < 1) return 0;
  // Going through unsigned folds negatives too: -1 becomes 32767. With n = 10 that gives 327670 /
  // 32768 = 9; 64 bits hold the product for large n.
  const int64_t folded = static_cast<int64_t>(static_cast<uint32_t>(draw) % kDrawRange);
  return static_cast<int>(folded * n / kDrawRange);
}

int RandomBelow(int n) {
  static std::mutex lock;
  static std::minstd_rand source{std::random_device{}()};
  int draw = 0;
  {
    std::lock_guard hold(lock);
    draw = static_cast<int>(source() % kDrawRange);
  }
  return RandomBelow(n, draw);
}
