#pragma once
// The aligners of the panorama engine: each places a list of photos against
// its neighbours. The engine owns one and calls Run once per stitch.

#include <vector>

namespace seamjoin {

class PanoImage;

class GlobalAlign {
 public:
  virtual ~GlobalAlign() = default;
  // Nonzero on success.
  virtual int Run(const std::vector<PanoImage*>& photos) = 0;
};

}  // namespace seamjoin
