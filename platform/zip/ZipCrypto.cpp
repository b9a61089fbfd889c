/*
 * Keeps three 32-bit keys that the password sets up and every plain byte then changes, so data
 * must be decrypted in exactly the order in which they were encrypted.
 */
#include "platform/zip/ZipCrypto.h"

#include <zlib.h>

namespace platform {

namespace {

uint32_t CrcStep(uint32_t crc, uint8_t byte) {
  static const z_crc_t* const table = get_crc_table();
  return static_cast<uint32_t>(table[(crc ^ byte) & 0xFF]) ^ (crc >> 8);
}

}  // namespace

ZipCrypto::ZipCrypto(std::string_view password) : m_keys{305419896u, 591751049u, 878082192u} {
  for (char c : password) Update(static_cast<uint8_t>(c));
}

uint8_t ZipCrypto::KeyByte() const {
  const uint32_t temp = (m_keys[2] & 0xFFFFu) | 2u;
  return static_cast<uint8_t>((temp * (temp ^ 1u)) >> 8);
}

void ZipCrypto::Update(uint8_t plain) {
  m_keys[0] = CrcStep(m_keys[0], plain);
  m_keys[1] = (m_keys[1] + (m_keys[0] & 0xFFu)) * 134775813u + 1u;
  m_keys[2] = CrcStep(m_keys[2], static_cast<uint8_t>(m_keys[1] >> 24));
}

void ZipCrypto::Encrypt(uint8_t* data, size_t size) {
  for (size_t i = 0; i < size; ++i) {
    const uint8_t key = KeyByte();
    // The keys advance on the plain byte, so this must run before the byte is overwritten;
    // Decrypt() restores the byte first for the same reason.
    Update(data[i]);
    data[i] ^= key;
  }
}

void ZipCrypto::Decrypt(uint8_t* data, size_t size) {
  for (size_t i = 0; i < size; ++i) {
    data[i] ^= KeyByte();
    Update(data[i]);
  }
}

}  // namespace platform
