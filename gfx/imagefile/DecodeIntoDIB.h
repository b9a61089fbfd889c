#pragma once
// Runs a platform decoder into memory allocated as a loader record: a
// 40-byte header (room for 256 colours) and the pixel rows.

#include <cstdint>
#include <functional>

struct DIBData;

using DibDecoder = std::function<bool(const std::function<uint8_t*(int, int, int)>&)>;

bool DecodeIntoDIB(const DibDecoder& decode, int bitCount, DIBData& data);
