#pragma once
// A blend of two 24-bit pictures at a level 0..255: every byte of the
// target becomes target * level / 256 + source * (255 - level) / 256, each
// term truncated.

#include <cstddef>
#include <cstdint>

class CFadeMix {
 public:
  explicit CFadeMix(int level) : m_level(level < 0 ? 0 : (level > 255 ? 255 : level)) {}
  // Both blocks hold the padded rows of a `width` x `height` picture.
  void Mix(uint8_t* target, const uint8_t* source, int width, int height) const;

 private:
  int m_level;
};
