#pragma once
// A pixman region that starts empty and is freed at the end of its scope.

#include <pixman.h>

namespace lumira::gdi {

struct ScopedRegion {
  ScopedRegion() { pixman_region32_init(&region); }
  ~ScopedRegion() { pixman_region32_fini(&region); }
  ScopedRegion(const ScopedRegion&) = delete;
  ScopedRegion& operator=(const ScopedRegion&) = delete;
  pixman_region32_t region;
};

}  // namespace lumira::gdi
