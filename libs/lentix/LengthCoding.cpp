/*
 * Converts 32-bit lengths to and from one to five bytes, for memory and for streams. The writers
 * share LengthSize and the readers share Accumulate, so both forms keep the same format and
 * limits.
 */
#include "libs/lentix/LengthCoding.h"

namespace lentix {

std::size_t LengthSize(uint32_t value) {
  if (value < (1u << 7)) {
    return 1;
  }
  if (value < (1u << 14)) {
    return 2;
  }
  if (value < (1u << 21)) {
    return 3;
  }
  if (value < (1u << 28)) {
    return 4;
  }
  return 5;
}

std::size_t WriteLength(unsigned char* out, uint32_t value) {
  const std::size_t size = LengthSize(value);
  for (std::size_t i = 0; i < size; ++i) {
    // The highest group goes first: 128 needs two bytes, shift 7 gives 1 with the continuation
    // bit, shift 0 gives 0, so the bytes are 81 00.
    const unsigned shift = static_cast<unsigned>(7 * (size - 1 - i));
    out[i] = static_cast<unsigned char>(((value >> shift) & 0x7F) | (i + 1 < size ? 0x80 : 0));
  }
  return size;
}

std::size_t WriteLength(std::ostream& out, uint32_t value) {
  unsigned char bytes[5];
  const std::size_t size = WriteLength(bytes, value);
  out.write(reinterpret_cast<const char*>(bytes), static_cast<std::streamsize>(size));
  return size;
}

namespace {

// Five groups carry 35 bits: a value that needs more is refused rather
// than wrapped.
bool Accumulate(uint64_t& value, unsigned char byte, int groups) {
  // The group limit also stops an endless run of 80 bytes, whose value would stay 0. Shorter
  // padding is accepted: 80 01 reads as 1.
  value = (value << 7) | (byte & 0x7F);
  return groups <= 5 && value <= UINT32_MAX;
}

}  // namespace

// The cursor and the value are written only on success, so a caller can retry from the same place.
bool ReadLength(const unsigned char** cursor, const unsigned char* end, uint32_t& value) {
  uint64_t total = 0;
  const unsigned char* p = *cursor;
  for (int groups = 1;; ++groups) {
    if (p >= end) {
      return false;
    }
    const unsigned char byte = *p++;
    if (!Accumulate(total, byte, groups)) {
      return false;
    }
    if ((byte & 0x80) == 0) {
      break;
    }
  }
  *cursor = p;
  value = static_cast<uint32_t>(total);
  return true;
}

// On failure the value is untouched, but the bytes already taken from the stream are not put back.
bool ReadLength(std::istream& in, uint32_t& value) {
  uint64_t total = 0;
  for (int groups = 1;; ++groups) {
    const int c = in.get();
    if (c == std::char_traits<char>::eof()) {
      return false;
    }
    const auto byte = static_cast<unsigned char>(c);
    if (!Accumulate(total, byte, groups)) {
      return false;
    }
    if ((byte & 0x80) == 0) {
      break;
    }
  }
  value = static_cast<uint32_t>(total);
  return true;
}

}  // namespace lentix
