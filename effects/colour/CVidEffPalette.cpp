/*
 * Reads a palette file whole, checks its headers and size, and only then fills the entries. Load
 * puts the program's data folder in front of the name and leaves the rest to LoadFile.
 */
#include "effects/colour/CVidEffPalette.h"

#include <string>
#include <vector>

#include "platform/imaging/CodecFiles.h"
#include "platform/files/SpecialFolders.h"

namespace {

constexpr size_t kFileHeader = 14;
constexpr size_t kInfoRead = 44;
constexpr size_t kPixelBytes = CVidEffPalette::kEntries * 3;
// A palette file is 2,358 bytes; anything far larger is not one.
constexpr size_t kFileLimit = 1 << 20;

// The top byte is cast before the shift, since as an int it could be shifted into the sign bit.
uint32_t U32(const BYTE* p) { return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24; }
uint16_t U16(const BYTE* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }


}  // namespace

bool CVidEffPalette::Load(const char* relativeName) {
  m_loaded = 0;
  if (!relativeName) return false;
  const std::string path = platform::GetProgramDataFolder() + "\\" + relativeName;
  return LoadFile(path.c_str());
}

bool CVidEffPalette::LoadFile(const char* path) {
  // Cleared first, so a failed reload leaves the palette unloaded even though the old entries
  // remain; callers of Entries must ask IsLoaded.
  m_loaded = 0;
  std::vector<uint8_t> file;
  if (!path || !lumira::imaging::codec::ReadWholeFile(path, file, kFileLimit)) return false;
  // Guarantees 58 bytes, which covers all the header fields read below.
  if (file.size() < kFileHeader + kInfoRead) return false;
  const BYTE* header = file.data();
  const BYTE* info = header + kFileHeader;
  const auto width = static_cast<int32_t>(U32(info + 4));
  const auto height = static_cast<int32_t>(U32(info + 8));
  if (U16(info + 14) != 24 || U32(info + 16) != 0 || height != 1 || width != kEntries)
    return false;
  const size_t offset = U32(header + 10);
  // The first test keeps the subtraction from wrapping; adding offset and length instead could
  // overflow where size_t has 32 bits.
  if (offset > file.size() || file.size() - offset < kPixelBytes) return false;
  const BYTE* pixels = header + offset;
  for (int i = 0; i < kEntries; ++i) {
    // Entry 0 comes from byte 2,301 of the pixels and entry 767 from byte 0.
    const BYTE* p = pixels + static_cast<size_t>(kEntries - 1 - i) * 3;
    m_entries[static_cast<size_t>(i)] = Colour{p[0], p[1], p[2]};
  }
  m_loaded = 1;
  return true;
}

CVidEffPalette::Colour CVidEffPalette::Entry(int index) const {
  return index >= 0 && index < kEntries ? m_entries[static_cast<size_t>(index)] : Colour{};
}
