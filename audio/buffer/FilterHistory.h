#pragma once
// The play engine's two-channel filter record: sixteen 32-bit words, the
// coefficients in words 0 to 7 and the history of both channels in words 8
// to 15.

#include <cstdint>

constexpr int kFilterRecordWords = 16;

// Forgets what the filter has heard, keeping its coefficients, so a channel
// that starts again does not ring with the end of its last sound.
void ClearFilterHistory(int32_t* record);
