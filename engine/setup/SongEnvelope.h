#pragma once
// The envelope of a song file (also the visual setups, ".vis"): a RIFF form
// "MAKE" holding a "PROJ" chunk and the LIST "STUP" with the song's chunks.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace songenvelope {

// Song files are a few hundred kilobytes; anything far larger is not one.
constexpr size_t kMaxSongFileBytes = 64u << 20;

// Wraps the LIST "STUP" body in the form.
std::vector<uint8_t> Wrap(const std::vector<uint8_t>& listBody);
// The LIST "STUP" body inside a form "MAKE"; false when the bytes are no
// such form or hold no such list (chunks before it are skipped).
bool FindSongList(const uint8_t* data, size_t size, const uint8_t*& body, size_t& bodySize);

// Reads a song file whole (bounded); false when it cannot be read.
bool ReadSongFile(const char* path, std::vector<uint8_t>& data);
// Writes a song file through the multimedia file functions, which replace
// the old file only once the new one is written whole.
bool WriteSongFile(const char* path, const std::vector<uint8_t>& data);

}  // namespace songenvelope
