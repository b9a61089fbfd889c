#pragma once
// A colour palette of 768 entries (blue, green, red) indexed by a pixel's
// brightness, read from a 768 x 1 24-bit BMP in the program's folder. The
// file's pixels are stored reversed: entry i is pixel 767 - i.

#include <array>
#include <cstdint>

#include "platform/base/WinTypes.h"

class CVidEffPalette {
 public:
  static constexpr int kEntries = 768;

  struct Colour {
    BYTE blue = 0, green = 0, red = 0;
  };

  // `relativeName` below the program's folder, e.g. "Palette\\Fire.bmp".
  bool Load(const char* relativeName);
  // The same from a full drive-form path.
  bool LoadFile(const char* path);
  bool IsLoaded() const { return m_loaded != 0; }
  // Index 0-767; others give black.
  Colour Entry(int index) const;
  const Colour* Entries() const { return m_entries.data(); }

 private:
  std::array<Colour, kEntries> m_entries{};
  int32_t m_loaded = 0;
};
