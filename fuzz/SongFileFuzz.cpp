// Feeds arbitrary bytes, as found in song files and visual setups, to the
// song setup's list reader, as a whole song and as a slot range. Neither
// may crash, hang or read past the bytes; what was read must save and read
// back.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "playback/setup/CTessoSetup.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CTessoSetup whole;
  whole.ReadSongList(data, size, TRUE, 0, CTessoSetup::kSlots - 1);
  std::vector<uint8_t> list;
  if (!whole.WriteSongList(list)) std::abort();
  CTessoSetup again;
  if (!again.ReadSongList(list.data(), list.size(), TRUE, 0, CTessoSetup::kSlots - 1)) std::abort();

  CTessoSetup range;
  range.ReadSongList(data, size, FALSE, 16, 17);
  return 0;
}
