#pragma once
// Text encodings of ID3v2 frames: 0 ISO-8859-1, 1 UTF-16 with a byte-order
// mark, 2 UTF-16 big-endian, 3 UTF-8. Program texts are UTF-8.

#include <cstddef>
#include <string>

#include "platform/base/WinTypes.h"

namespace ID3V2 {

// The first text of `bytes` (up to its terminator) in UTF-8.
std::string DecodeText(BYTE encoding, const BYTE* bytes, size_t size);
// Bytes after a zero-terminated string of the encoding; `size` when the
// terminator is missing.
size_t SkipTerminated(BYTE encoding, const BYTE* bytes, size_t size);
// The encoding byte and bytes to store `text` in a tag of `version`.
BYTE EncodeText(const std::string& text, int version, std::string& bytes);
// A terminator of the encoding.
std::string Terminator(BYTE encoding);

}  // namespace ID3V2
