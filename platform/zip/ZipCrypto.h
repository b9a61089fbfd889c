#pragma once
// The classic ZIP encryption ("traditional PKWARE"), which the system's
// minizip is built without. It keeps out a casual reader only: known
// attacks recover the keys from a few bytes of known content. It is here
// because `unzip -P` and every other ZIP tool read it.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace platform {

class ZipCrypto {
 public:
  static constexpr size_t kHeaderSize = 12;

  explicit ZipCrypto(std::string_view password);

  void Encrypt(uint8_t* data, size_t size);
  void Decrypt(uint8_t* data, size_t size);

 private:
  uint8_t KeyByte() const;
  void Update(uint8_t plain);

  uint32_t m_keys[3];
};

}  // namespace platform
