/*
 * Converts between a 16-byte identifier and its five-field text, and derives identifiers from
 * display names. Both directions take the bytes low byte first, so text written here reads back to
 * the same bytes.
 */
#include "video/exclusive/DeviceText.h"

#include <cstdint>
#include <cstdio>

namespace {

uint32_t Word(const DeviceGuid& guid, int at) {
  // The top byte is widened first: as a plain int, a value from 0x80 up would be shifted into the
  // sign bit.
  return guid[at] | guid[at + 1] << 8 | guid[at + 2] << 16 | static_cast<uint32_t>(guid[at + 3]) << 24;
}

void PutWord(DeviceGuid* guid, int at, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) (*guid)[at + i] = static_cast<BYTE>(value >> (8 * i));
}

}  // namespace

CString DeviceTextFromGuid(const DeviceGuid& guid) {
  const uint32_t second = Word(guid, 4);
  CString text;
  // Bytes 34 12 78 56 at offset 4 form the word 0x56781234 and print as "1234-5678".
  text.Format("%x-%x-%x-%x-%x", Word(guid, 0), second & 0xFFFF, second >> 16, Word(guid, 8), Word(guid, 12));
  return text;
}

bool GuidFromDeviceText(const char* text, DeviceGuid* guid) {
  if (!text) return false;
  unsigned int first = 0, fourth = 0, fifth = 0;
  unsigned short second = 0, third = 0;
  if (std::sscanf(text, "%x-%hx-%hx-%x-%x", &first, &second, &third, &fourth, &fifth) != 5) return false;
  PutWord(guid, 0, first, 4);
  PutWord(guid, 4, second, 2);
  PutWord(guid, 6, third, 2);
  PutWord(guid, 8, fourth, 4);
  PutWord(guid, 12, fifth, 4);
  return true;
}

DeviceGuid GuidForDisplayName(const std::string& name) {
  // Two FNV-1a runs with different starts fill the 16 bytes.
  DeviceGuid guid{};
  uint64_t halves[2] = {0xcbf29ce484222325ull, 0x84222325cbf29ce4ull};
  for (uint64_t& half : halves)
    for (const unsigned char c : name) half = (half ^ c) * 0x100000001b3ull;
  // Saved settings hold these bytes, so changing the hash or the byte order would stop them from
  // matching their display.
  for (int i = 0; i < 16; ++i) guid[i] = static_cast<BYTE>(halves[i / 8] >> (8 * (i % 8)));
  return guid;
}
