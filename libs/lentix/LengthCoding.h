#pragma once
// Base-128 lengths: 7-bit groups, most significant first, bit 7 set on
// every byte but the last (300 is 82 2C; 0 is the single byte 00).

#include <cstddef>
#include <cstdint>
#include <istream>
#include <ostream>

namespace lentix {

std::size_t LengthSize(uint32_t value);
// Writes into out (which holds at least LengthSize(value) bytes).
std::size_t WriteLength(unsigned char* out, uint32_t value);
std::size_t WriteLength(std::ostream& out, uint32_t value);
// Reads from [*cursor, end), advancing *cursor. False when the bytes run
// out before the last group, or the value needs more than 32 bits.
bool ReadLength(const unsigned char** cursor, const unsigned char* end, uint32_t& value);
bool ReadLength(std::istream& in, uint32_t& value);

}  // namespace lentix
