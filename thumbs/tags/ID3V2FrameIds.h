#pragma once
// The vocabulary of ID3v2 frames: which frame ids each tag version knows,
// how 3-character ids of version 2.2 become 4-character ones, and the
// genre names of ID3v1 with the Winamp extensions.

#include <string>

namespace ID3V2 {

// Ids of 3 characters for version 2, of 4 for versions 3 and 4; the id must
// hold no zero byte and be listed or start with X, Y or Z.
bool IsValidFrameId(const char* id, int version);
// Whether an id has the shape of a frame id of the version: 3 (version 2)
// or 4 (versions 3 and 4) characters A-Z and 0-9. Taggers write many such
// ids outside the lists (TCMP, TSO2, CHAP, GRP1, ...); a tag holding one is
// still a tag, and its frames are kept as they are.
bool IsWellFormedFrameId(const char* id, int version);
// The 4-character id of a version 2.2 id, or empty when there is none.
std::string ConvertV22Id(const char* id);

}  // namespace ID3V2

// 0 to 125 when `text` equals a genre name exactly, else -1.
int GenreIndex(const std::string& text);
// The name of a genre index, or null outside 0 to 125.
const char* GenreName(int index);

using ID3V2::IsValidFrameId;
using ID3V2::IsWellFormedFrameId;
