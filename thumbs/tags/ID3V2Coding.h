#pragma once
// Byte-level codings of ID3v2 tags: synchsafe numbers (7 bits a byte) and
// unsynchronisation (a zero byte after every FF, so that no false MPEG sync
// appears inside a tag).

#include <vector>

#include "platform/base/WinTypes.h"

namespace ID3V2 {

DWORD ReadSynchsafe(const BYTE* bytes);
// Drops the zero byte that follows each FF.
void RemoveUnsynchronisation(std::vector<BYTE>& data);

}  // namespace ID3V2
