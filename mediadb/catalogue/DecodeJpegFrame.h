#pragma once
// Decodes one JPEG frame held in memory into the frame holder's cached
// bitmap, reusing it while the frame size stays the same.

#include <cstddef>
#include <cstdint>

#include "platform/base/WinTypes.h"

namespace mediadb {

class CJpegFrameHolder;

// TRUE with the cached bitmap in *out; FALSE (and *out unchanged) when the
// bytes are no JPEG or out is null.
BOOL DecodeJpegFrame(CJpegFrameHolder& holder, const uint8_t* jpegBytes, size_t jpegSize, uint8_t** out);

}  // namespace mediadb
