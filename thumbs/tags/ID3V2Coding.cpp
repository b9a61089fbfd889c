/*
 * Decodes the two ID3v2 byte codings, the second in place with a write index that never passes the
 * read index.
 */
#include "thumbs/tags/ID3V2Coding.h"

namespace ID3V2 {

DWORD ReadSynchsafe(const BYTE* p) {
  // The top bit of each byte is ignored: 00 00 02 01 gives 2 * 128 + 1 = 257.
  return (static_cast<DWORD>(p[0] & 0x7F) << 21) | ((p[1] & 0x7F) << 14) | ((p[2] & 0x7F) << 7) | (p[3] & 0x7F);
}

void RemoveUnsynchronisation(std::vector<BYTE>& data) {
  size_t out = 0;
  for (size_t i = 0; i < data.size(); ++i) {
    data[out++] = data[i];
    if (data[i] == 0xFF && i + 1 < data.size() && data[i + 1] == 0) ++i;
  }
  data.resize(out);
}

}  // namespace ID3V2
